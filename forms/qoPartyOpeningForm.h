#pragma once
#include <QLabel>
#include <QVBoxLayout>
#include <QDateTimeEdit>
#include <functional>

#include "foundation/qoGlobal.h"

#include "forms/qoBusyScope.h"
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
    // Preset fills a new row's partner; the base dates it on the opening, due by the
    // partner's terms.
    template <class TInput>
    void Rows(TqoOpeningTableOf<R>* Table, int R::*IdMember, QDateTime R::*TglNota, QDateTime R::*TglJT,
              std::function<void(R&)> Preset)
    {
        rows_ = Table;
        ListOf<TInput>(Table, IdMember, QStringLiteral("No. Bukti"), [this, Table, IdMember, TglNota, TglJT,
                                                                     Preset](R& Record, int& Mode) {
            if (Mode == 1) {
                Preset(Record);
                const QDate opening = OpeningDay(*Global);
                if (!opening.isValid())
                    return false;
                Record.*TglNota = opening.startOfDay();
                Record.*TglJT = opening.addDays(Table->TermDays(PartyId)).startOfDay();
                return true;
            }
            QString message;
            if (Mode == 2 && Table->CheckInUse(Record.*IdMember, Record.*Table->KodeMember(), true, message))
                OpenForViewing(Mode, message);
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

// The dates of an opening row's entry window: the note is dated on the opening or before (a
// later date is refused, naming the field), and a note date typed moves the due date by the
// partner's terms, as a document's date moves its due date; a due date typed after it stands.
class TqoOpeningDates : public QObject {
public:
    TqoOpeningDates(QWidget* Window, TqoGlobal* Global, QDateTimeEdit* TglNota, QDateTimeEdit* TglJT)
        : QObject(Window), global_(Global), nota_(TglNota), jt_(TglJT)
    {
        connect(TglNota, &QDateTimeEdit::dateChanged, this, [this](const QDate& Day) {
            if (!following_)
                return;
            TqoBusyScope moving(moving_);
            jt_->setDate(Day.addDays(termDays_));
        });
        // A due date the clerk typed is his: no later note date moves it.
        connect(TglJT, &QDateTimeEdit::dateChanged, this, [this] {
            if (!moving_)
                following_ = false;
        });
    }

    // Once the window shows its row: the due date follows the note date from now on, unless
    // the row's due date is not the one the terms give (typed by hand when it was saved).
    void Loaded(int TermDays)
    {
        termDays_ = TermDays;
        following_ = jt_->date() == nota_->date().addDays(TermDays);
    }
    // The note date against the opening; false (the warning shown, the note date focused)
    // when it is later or the opening cannot be read.
    bool Check()
    {
        const QDate opening = OpeningDay(*global_);
        if (!opening.isValid())
            return false;
        if (nota_->date() <= opening)
            return true;
        global_->ShowWarning(QStringLiteral("Tgl Nota harus lebih kecil dari atau sama dengan tanggal saldo awal %1.")
                                 .arg(opening.toString(QStringLiteral("dd/MM/yyyy"))));
        nota_->setFocus();
        return false;
    }

private:
    TqoGlobal* global_;
    QDateTimeEdit* nota_;
    QDateTimeEdit* jt_;
    int termDays_ = 0;
    bool following_ = false;
    bool moving_ = false;  // the due date is being moved with the note date
};
