/*
 * Lists cash and bank movements over a period, each amount split into debit and credit. The
 * checked option button is the state everything follows: Filter() reads it anew for the pickers,
 * the group boxes and the query. FormShow starts on Semua and runs RadioGroupFilterClick, which
 * empties the editors that do not apply to the choice. GetMasterSQL depends on that clearing,
 * because it adds a condition for whatever text the editors hold. It wraps the rows from DBMRef
 * and joins the names of the accounts to them.
 */
#include "cashbank/qoKBLCashFlowForm.h"

#include <QGroupBox>
#include <QRadioButton>

#include "cashbank/qoKBMBank.h"
#include "cashbank/qoKBMKas.h"
#include "cashbank/qoKBMRef.h"
#include "cashbank/qoKBMRek.h"
#include "forms/qoStdCtrls.h"
#include "foundation/query/qoSQLFormat.h"

TFormqoKBLCashFlow::TFormqoKBLCashFlow(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
    : TFormqoReport(Owner, Global, User, MenuId),
      DBMKas(new TDBMKas(this, Global)),
      DBMBank(new TDBMBank(this, Global)),
      DBMRek(new TDBMRek(this, Global)),
      DBMRef(new TDBMRef(this, Global, 1, true, true, true))
{
    setObjectName(QStringLiteral("FormqoKBLCashFlow"));
    setWindowTitle(QStringLiteral("Laporan Cash Flow"));
    RadioGroupFilter = NewOptionGroup(QStringLiteral("Tampilkan"),
                                      {QStringLiteral("Kas"), QStringLiteral("Bank"), QStringLiteral("Semua")},
                                      RadioButtons, [this] { RadioGroupFilterClick(); });
    // Neither grouping nor order to choose.
    ShapeSetting->hide();
    // Filter() is read inside the lambda, so the browse returned follows the option checked at the
    // time of the call, and one registration serves both cash and bank accounts.
    const auto account = [this]() -> TFormqoBrowse* {
        return Filter() == Bank ? DBMRek->Browse() : DBMKas->Browse();
    };
    const auto bank = [this] { return DBMBank->Browse(); };
    AddPicker(EditKode1, ButtonBrowseKode1, account, 0);
    AddPicker(EditNama1, ButtonBrowseNama1, account, 1, true);
    AddPicker(EditKode2, ButtonBrowseKode2, bank, 0);
    AddPicker(EditNama2, ButtonBrowseNama2, bank, 1, true);
}

// A button's position in RadioButtons is its enum value, so the captions given to NewOptionGroup
// must keep the order Kas, Bank, Semua. With no button checked the result is Semua, the choice
// that narrows nothing.
int TFormqoKBLCashFlow::Filter() const
{
    for (int i = 0; i < RadioButtons.size(); ++i)
        if (RadioButtons[i]->isChecked())
            return i;
    return Semua;
}

void TFormqoKBLCashFlow::FormShow()
{
    TFormqoReport::FormShow();
    RadioButtons[Semua]->setChecked(true);
    // Called outright, so the captions and editors match the button without relying on a signal
    // from setChecked.
    RadioGroupFilterClick();
}

void TFormqoKBLCashFlow::RadioGroupFilterClick()
{
    const int f = Filter();
    GroupBox1->setTitle(f == Kas ? QStringLiteral("Kas") : f == Bank ? QStringLiteral("Rekening") : QString());
    GroupBox2->setTitle(f == Bank ? QStringLiteral("Bank") : QString());
    GroupBox1->setEnabled(f != Semua);
    GroupBox2->setEnabled(f == Bank);
    // A disabled group holds no text, so it narrows nothing.
    for (TqoEdit* e : {EditKode1, EditNama1})
        if (f == Semua)
            e->clear();
    // GetMasterSQL adds the MBank conditions whatever the choice is. MBank is joined for 'B' rows
    // only, so text left here under Kas would be compared with NULL and drop every cash row.
    if (f != Bank) {
        EditKode2->clear();
        EditNama2->clear();
    }
}

// JenisMRef is sorted descending, which puts the cash rows ('K') ahead of the bank rows ('B') when
// both are shown.
void TFormqoKBLCashFlow::GetMasterSQL(QStringList& Sql)
{
    const int f = Filter();
    QString rows;
    // If this returns false, Sql is left as it came in and nothing of the query is added.
    if (!DBMRef->BuildKartuSql(f == Kas ? QStringLiteral("K") : f == Bank ? QStringLiteral("B") : QString(), -1,
                               EditTglAwal->date(), EditTglAkhir->date(), rows))
        return;
    // IdMRef points into a different table for each JenisMRef, so every join from TableAll tests
    // the kind as well; without that, cash account 5 would also pick up the names of bank account
    // 5. The sign of Jml decides the side: -250 gives JmlDebit 0 and JmlKredit 250, while zero
    // counts as debit. The closing (1 = 1) lets each later filter start with AND.
    Sql << QStringLiteral("SELECT TableAll.JenisMRef ") << QStringLiteral("     , TableAll.IdMRef ")
        << QStringLiteral("     , TableAll.IdTrans ") << QStringLiteral("     , TableAll.IdTransD ")
        << QStringLiteral("     , TableAll.BuktiTrans ") << QStringLiteral("     , TableAll.TglTrans ")
        << QStringLiteral("     , TableAll.TglUpdate ") << QStringLiteral("     , TableAll.Jml as Jml")
        << QStringLiteral("     , TableAll.Keterangan ")
        << QStringLiteral("     , IF(TableAll.Jml >= 0, TableAll.Jml, 0) as JmlDebit ")
        << QStringLiteral("     , IF(TableAll.Jml >= 0, 0, -1 * TableAll.Jml) as JmlKredit ")
        << QStringLiteral("     , MKas.KdMKas, MKas.NmMKas ") << QStringLiteral("     , MRek.KdMRek, MRek.NmMRek ")
        << QStringLiteral("     , MBank.KdMBank, MBank.NmMBank ")
        << QStringLiteral("     , CASE TableAll.JenisMRef WHEN 'K' THEN MKas.KdMKas "
                          "WHEN 'B' THEN Concat(MBank.KdMBank, ' ', MRek.KdMRek) ELSE '' END as KdMRef ")
        << QStringLiteral("     , CASE TableAll.JenisMRef WHEN 'K' THEN MKas.NmMKas "
                          "WHEN 'B' THEN Concat(MBank.KdMBank, ' ', MRek.KdMRek) ELSE '' END as NmMRef ")
        << QStringLiteral("FROM ( ") + rows + QStringLiteral(") TableAll ")
        << QStringLiteral("LEFT OUTER JOIN qoKBMKas MKas ON (TableAll.JenisMRef = 'K' AND TableAll.IdMRef = MKas.IdMKas) ")
        << QStringLiteral("LEFT OUTER JOIN qoKBMRek MRek ON (TableAll.JenisMRef = 'B' AND TableAll.IdMRef = MRek.IdMRek) ")
        << QStringLiteral("LEFT OUTER JOIN qoKBMBank MBank ON (TableAll.JenisMRef = 'B' AND MRek.IdMBank = MBank.IdMBank) ")
        << QStringLiteral("WHERE (1 = 1) ");
    // The account and bank editors narrow the rows of the kind chosen (blank: no condition).
    const QString kode1 = f == Bank ? QStringLiteral("MRek.KdMRek") : QStringLiteral("MKas.KdMKas");
    // Semua falls to the cash columns here and above, which adds no condition because both editors
    // were emptied for that choice.
    const QString nama1 = f == Bank ? QStringLiteral("MRek.NmMRek") : QStringLiteral("MKas.NmMKas");
    AddLikeFilter(Sql, QStringLiteral("  AND ") + kode1 + QStringLiteral(" like "), EditKode1->text());
    AddLikeFilter(Sql, QStringLiteral("  AND ") + nama1 + QStringLiteral(" like "), EditNama1->text());
    AddLikeFilter(Sql, QStringLiteral("  AND MBank.KdMBank like "), EditKode2->text());
    AddLikeFilter(Sql, QStringLiteral("  AND MBank.NmMBank like "), EditNama2->text());
    // Each account one group, its opening row first, then its movements by day.
    Sql << QStringLiteral("ORDER BY TableAll.JenisMRef DESC, KdMRef, TableAll.IdMRef, TableAll.IdTrans = 0 DESC, "
                          "TableAll.TglTrans, Time(TableAll.TglUpdate), TableAll.IdTrans, TableAll.IdTransD ");
}

void TFormqoKBLCashFlow::BeforeShow()
{
    // One template serves all three choices, since the query returns the same columns for each.
    LoadTemplateOrBuiltIn(QStringLiteral("qoKBLCashFlow"));
    SetCompanyTexts();
    SetPeriodText();
}
