#pragma once
#include <QLabel>
#include <QVBoxLayout>
#include <functional>

#include "forms/qoMasterForm.h"
#include "forms/qoPartyOpening.h"
#include "foundation/query/qoSQLFormat.h"
#include "platform/data/qoDataGridModel.h"

// The opening rows of one partner (a customer's, a supplier's) with what is left of each: the
// partner's name above the list; New, Edit and Delete only until the first month is posted
// (a state that cannot be read counts as posted); Edit of a row a later document uses, void
// ones too, only for viewing, and its Delete refused with the use. The side's window gives
// the columns and, with Rows, its table, entry window and a new row's defaults.
template <class R>
class TFormqoOpeningDetailOf : public TFormqoMaster {
public:
    TFormqoOpeningDetailOf(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const QString& Name,
                           int PartyId, const QString& PartyName, const QList<TqoDataGridColumn>& Columns)
        : TFormqoMaster(Owner, Global, User, MenuId, Name), PartyId(PartyId)
    {
        LabelParty = new QLabel(PartyName, this);
        if (auto* box = qobject_cast<QVBoxLayout*>(layout()))
            box->insertWidget(0, LabelParty);
        DataSource->SetColumns(Columns);
        DefaultFilterFieldIdx1 = 0;
        DefaultFilterFieldIdx2 = 0;
        DefaultOrderFieldIdx = 0;
        const bool open = Global->NextPostingPeriode() == 1;
        AllowNew = AllowEdit = AllowDelete = open;
        resize(900, 520);
    }

    const int PartyId;
    QLabel* LabelParty;

    void GetSQL(QStringList& SQL) override
    {
        const TqoOpeningSide& s = rows_->Side;
        SQL = QStringList{QStringLiteral("SELECT * FROM (") + OpeningDetailSql(s, false) + QStringLiteral(") ") +
                          s.Alias + QStringLiteral(" WHERE Id") + s.PartyKey + QStringLiteral(" = ") +
                          SqlInt(PartyId)};
    }

protected:
    template <class TInput>
    void Rows(TqoOpeningTableOf<R>* Table, int R::*IdMember, std::function<void(R&)> Preset)
    {
        rows_ = Table;
        ListOf<TInput>(Table, IdMember, QStringLiteral("No. Bukti"), [Table, IdMember, Preset](R& Record, int& Mode) {
            if (Mode == 1) {
                Preset(Record);
                return true;
            }
            QString message;
            if (Mode == 2 && Table->CheckInUse(Record.*IdMember, Record.*Table->KodeMember(), true, message))
                Mode = 3;
            return true;
        });
    }
    bool CheckDelete(const TqoRef& Row, QString& Message) override
    {
        return rows_->CheckInUse(Row.Id, Row.Kode, true, Message);
    }

private:
    TqoOpeningTableOf<R>* rows_ = nullptr;
};
