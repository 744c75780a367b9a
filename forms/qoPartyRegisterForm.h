#pragma once
#include <QList>
#include <functional>

#include "forms/qoReportForm.h"

class QCheckBox;

// A picker of the register's filters: made with the window (its table owned by Owner), it
// gives the table's picker when a browse button or F4 asks.
using TqoRegisterPicker = std::function<std::function<TFormqoBrowse*()>(QObject* Owner, TqoGlobal* Global)>;
template <class TTable>
TqoRegisterPicker RegisterPickerOf()
{
    return [](QObject* Owner, TqoGlobal* Global) -> std::function<TFormqoBrowse*()> {
        auto* table = new TTable(Owner, Global);
        return [table] { return table->Browse(); };
    };
}

// One kind of document of a partner side's daily register: its caption, the suffix of its
// alias and of its number and date columns ("TDPCust": TDPCust, BuktiTDPCust, TglTDPCust),
// its template, its statements (Means, the means of payment, only for a payment) and the
// picker of its numbers.
struct TqoRegisterKind {
    QString Caption;
    QString Suffix;
    QString Template;
    std::function<QString()> List, Lines, Means;
    TqoRegisterPicker Picker;
};

// A partner side of the daily register: the window's name and caption, the partner's word and
// alias ("Customer", "MCust": KdMCust, NmMCust and the group key) and picker, the kinds in the
// order of "Tampilkan :", the one chosen at every show, and the base currency's code.
struct TqoRegisterSide {
    QString Name, Title;
    QString Party, Alias;
    TqoRegisterPicker PartyPicker;
    QList<TqoRegisterKind> Kinds;
    int First = 1;
    std::function<QString(TqoGlobal*)> BaseCurrencyCode;
};

// The daily register of a partner side: the documents of one kind of a period, each with its
// lines (a payment also with its means), the live or the void ones, grouped by date or by
// partner. A side's window gives only its side.
class TFormqoPartyRegister : public TFormqoReport {
    Q_OBJECT
public:
    TFormqoPartyRegister(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, const TqoRegisterSide& Side);

    QComboBox* ComboBoxJenis;
    QCheckBox* CheckBoxShowVoid;

    // The chosen kind's index; the first kind's when none is chosen.
    int Jenis() const;

    void FormShow() override;
    void GetMasterSQL(QStringList& Sql) override;
    void GetDetail1SQL(QStringList& Sql) override;
    void GetDetail2SQL(QStringList& Sql) override;
    void GetSettingSQL(QStringList& Sql) override;
    void BeforeShow() override;
    // Group box 2 takes the kind's caption.
    void ComboBoxJenisChange();

protected:
    const TqoRegisterSide& Side;

private:
    QList<TLookupOf> Documents_;  // each kind's number picker

    const TqoRegisterKind& kind() const { return Side.Kinds.at(Jenis()); }
    // SELECT * over Statement with the void, partner, period lines and the order of the
    // grouping: the documents (Header: with the number line, as the kind's alias) or their
    // lines (as the alias + "D").
    QString registerSql(const QString& Statement, bool Header) const;
};
