/*
 * Builds the filters and the SQL of three partner balance reports: the position on a day, the
 * ledger card and the summary over a period. The constructor chooses the controls by Report, and
 * GetMasterSQL reads them, takes the bare balance statement from a subclass and has Wrap enclose
 * it with the partner, currency and rate columns. BeforeShow then works on the loaded rows:
 * WarnMissingRates reads the AdaKurs flag that Wrap selected, and the template is loaded after it.
 * Column names tie the steps together, so a statement must deliver the partner id and the Jml...
 * columns that the joins and filters name.
 */
#include "forms/qoPartyBalanceForm.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "forms/qoStdCtrls.h"
#include "foundation/qoDateText.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/query/qoSQLLike.h"

namespace {

// The short form goes into both the template name and the window's object name, so changing one
// here renames both. The position's is "Pos", not its enum name.
QString kindName(TFormqoPartyBalance::Kind K)
{
    return K == TFormqoPartyBalance::Posisi ? QStringLiteral("Pos")
           : K == TFormqoPartyBalance::Kartu ? QStringLiteral("Kartu")
                                             : QStringLiteral("Rekap");
}

}  // namespace

// Side is kept as a reference, not a copy, so the descriptor passed in must outlive the window.
// The subclass's virtuals cannot be called from here, so no statement or base currency is asked
// for until the report runs.
TFormqoPartyBalance::TFormqoPartyBalance(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                                         const TqoPartyReportSide& Side_, Kind Report_)
    : TFormqoReport(Owner, Global, User, MenuId), Side(Side_), Report(Report_)
{
    // mid(2) drops the leading "qo", as "Formqo" already ends in it: "qoARLKartuPiut" gives
    // "FormqoARLKartuPiut".
    setObjectName(QStringLiteral("Formqo") + TemplateName().mid(2));
    setWindowTitle(Report == Posisi  ? QStringLiteral("Laporan Saldo ") + Side.Word
                   : Report == Kartu ? QStringLiteral("Kartu ") + Side.Word
                                     : QStringLiteral("Rekapitulasi ") + Side.Word);
    GroupBox1->setTitle(Side.Party);
    GroupBox2->setTitle(QStringLiteral("Mata Uang"));
    // Each partner in his own currency: where no currency filter is offered, none applies.
    GroupBox2->setVisible(Side.CurrencyGroup);
    HideGroupChoice();
    // A position is a balance as of the end date alone; GetMasterSQL passes PosisiStatement no
    // start date.
    if (Report == Posisi)
        HideStartDate();
    // The order of the captions is a contract: WithDP and WithCredit test the buttons by index, 1
    // for DP and 2 for the credit. For the position the list stays empty, which both read as no
    // restriction.
    if (Report != Posisi)
        RadioGroupFilter = NewOptionGroup(QStringLiteral("Tampilkan"), {QStringLiteral("Semua"), QStringLiteral("DP"), Side.Word},
                                          RadioButtons, nullptr);
    // The card gets the note editor and the other two the balance check box. The pointer of the
    // control not made stays null, so code shared by the reports tests it first.
    if (Report != Kartu) {
        CheckBoxShowAdaSaldoSaja = new QCheckBox(QStringLiteral("Tampilkan Saldo <> 0 saja"), this);
        CheckBoxShowAdaSaldoSaja->setObjectName(QStringLiteral("CheckBoxShowAdaSaldoSaja"));
        FilterBox()->addWidget(CheckBoxShowAdaSaldoSaja);
    } else {
        EditKeterangan = NewFilterEdit("EditKeterangan");
        auto* note = new QGridLayout;
        note->addWidget(new QLabel(QStringLiteral("Keterangan :"), this), 0, 0);
        note->addWidget(EditKeterangan, 0, 1);
        FilterBox()->addLayout(note);
    }
}

// With Mod "AR", Credit "Piut" and the card this gives "qoARLKartuPiut". It relies on Side and
// Report being set, which the constructor's initializer list does before its body calls it.
QString TFormqoPartyBalance::TemplateName() const
{
    return QStringLiteral("qo") + Side.Mod + u'L' + kindName(Report) + Side.Credit;
}

// Tests that the opposite choice is not made, so "Semua" leaves both this and WithCredit true.
// "DP" turns off only WithCredit, and the credit's own button turns off only this one.
bool TFormqoPartyBalance::WithDP() const
{
    return RadioButtons.isEmpty() || !RadioButtons[2]->isChecked();
}

bool TFormqoPartyBalance::WithCredit() const
{
    return RadioButtons.isEmpty() || !RadioButtons[1]->isChecked();
}

void TFormqoPartyBalance::FormShow()
{
    // Cleared first, so showing the window again does not add the two entries twice. Wrap takes
    // index 1 as order by name and any other index as order by code.
    ComboBoxOrder->clear();
    ComboBoxOrder->addItems({QStringLiteral("Kode ") + Side.Party, QStringLiteral("Nama ") + Side.Party});
    TFormqoReport::FormShow();
    if (!RadioButtons.isEmpty())
        RadioButtons[0]->setChecked(true);
    // The position lists only what is owed at first, the summary every partner.
    if (CheckBoxShowAdaSaldoSaja)
        CheckBoxShowAdaSaldoSaja->setChecked(Report == Posisi);
}

// The bound is "before the next day" so that a rate with a time of day still counts: for 31 March
// the test is < 1 April, which takes in 31 March 15:00. Both levels test Hapus; without the inner
// test a deleted newer rate would supply the Max day, the outer query would find no live row
// there, and the older valid rate would be lost.
QString TFormqoPartyBalance::RateJoinSql(const QString& IdMCurrencyColumn, const QDate& Tgl)
{
    // One live rate per currency and day, so the newest day names one row.
    return QStringLiteral("LEFT OUTER JOIN (SELECT TKurs.IdMCurrency, TKurs.TglTKurs, TKurs.Kurs \n"
                          "    FROM qoGLTKurs TKurs \n"
                          "   WHERE TKurs.Hapus = %1 \n"
                          "     AND TKurs.TglTKurs = (SELECT Max(LastKurs.TglTKurs) FROM qoGLTKurs LastKurs \n"
                          "                            WHERE LastKurs.IdMCurrency = TKurs.IdMCurrency \n"
                          "                              AND LastKurs.Hapus = %1 \n"
                          "                              AND LastKurs.TglTKurs < %2)) TKurs ON (%3 = TKurs.IdMCurrency) ")
        .arg(SqlBool(false), SqlDate(Tgl.addDays(1)), IdMCurrencyColumn);
}

// Statement must deliver the column named by Side.Id, which joins it to the partner table. The
// text ends in the ORDER BY list with nothing after it, so a caller may append further sort keys.
QString TFormqoPartyBalance::Wrap(const QString& Columns, const QString& Statement, const QString& Keep,
                                  bool ByCurrency) const
{
    const QString a = Side.Alias;
    // IdMCurrencyDefault in the result is the base currency, while the partner's column of that
    // same name comes out as IdMCurrency. A missing rate becomes 1, and AdaKurs 0 tells it from a
    // real rate of 1. Statement is concatenated instead of going through arg(), so percent signs
    // in its LIKE or date texts are left alone. The test on the partner's Hapus also drops rows
    // whose partner is not found, since NULL fails it.
    QStringList sql{Columns,
                    QStringLiteral("     , %1.%2, %1.%3 ").arg(a, Side.Kode, Side.Nama),
                    QStringLiteral("     , %1 as IdMCurrencyDefault, %2 as KdMCurrencyDefault ")
                        .arg(SqlInt(DefaultCurrencyId()), SqlStr(DefaultCurrencyCode())),
                    QStringLiteral("     , %1.IdMCurrencyDefault as IdMCurrency, Coalesce(MCurrency.KdMCurrency, '') as "
                                   "KdMCurrency, Coalesce(MCurrency.NmMCurrency, '') as NmMCurrency ")
                        .arg(a),
                    QStringLiteral("     , Coalesce(TKurs.TglTKurs, STR_TO_DATE('2000-1-1', '%Y-%m-%d')) as TglKurs "
                                   ", Coalesce(TKurs.Kurs, 1) as NilaiKurs, IF(TKurs.IdMCurrency IS NULL, 0, 1) as AdaKurs "),
                    QStringLiteral("FROM ( \n") + Statement + QStringLiteral(") TableAll "),
                    QStringLiteral("LEFT OUTER JOIN %1 %2 ON (TableAll.%3 = %2.%3) ").arg(Side.Table, a, Side.Id),
                    QStringLiteral("LEFT OUTER JOIN qoGLMCurrency MCurrency ON (%1.IdMCurrencyDefault = MCurrency.IdMCurrency) ").arg(a),
                    RateJoinSql(a + QStringLiteral(".IdMCurrencyDefault"), EditTglAkhir->date()),
                    QStringLiteral("WHERE %1.Hapus = ").arg(a) + SqlBool(false)};
    AddLikeFilter(sql, QStringLiteral("  AND %1.%2 like ").arg(a, Side.Kode), EditKode1->text());
    AddLikeFilter(sql, QStringLiteral("  AND %1.%2 like ").arg(a, Side.Nama), EditNama1->text());
    // A partner whose currency row is missing or deleted is still shown, unless a currency
    // is asked for.
    if (!EditKode2->text().trimmed().isEmpty() || !EditNama2->text().trimmed().isEmpty()) {
        AddLikeFilter(sql, QStringLiteral("  AND MCurrency.KdMCurrency like "), EditKode2->text());
        AddLikeFilter(sql, QStringLiteral("  AND MCurrency.NmMCurrency like "), EditNama2->text());
        sql << QStringLiteral("  AND MCurrency.Hapus = ") + SqlBool(false);
    }
    // Keep continues the WHERE clause, so it has to begin with AND and come before the ORDER BY.
    if (!Keep.isEmpty())
        sql << Keep;
    // The id after the name keeps two partners of one name apart.
    const QString party = QStringLiteral("%1.%2, %1.%3").arg(a, ComboBoxOrder->currentIndex() == 1 ? Side.Nama : Side.Kode, Side.Id);
    sql << QStringLiteral("ORDER BY ") + (ByCurrency ? QStringLiteral("MCurrency.KdMCurrency, ") : QString()) + party;
    return sql.join(u'\n');
}

void TFormqoPartyBalance::GetMasterSQL(QStringList& Sql)
{
    const QDate from = EditTglAwal->date(), to = EditTglAkhir->date();
    // The card has no such check box and counts as unfiltered.
    const bool nonZero = CheckBoxShowAdaSaldoSaja && CheckBoxShowAdaSaldoSaja->isChecked();
    const QString credit = QStringLiteral("TableAll.Jml") + Side.Credit;
    if (Report == Posisi) {
        // Either balance keeps the partner: a DP of 100 with a credit of 0 is still listed.
        Sql << Wrap(QStringLiteral("SELECT TableAll.* "), PosisiStatement(to),
                    nonZero ? QStringLiteral("  AND (TableAll.JmlDP <> 0 OR %1 <> 0)").arg(credit) : QString(), true);
    } else if (Report == Kartu) {
        QStringList keep;
        if (Side.FindByBukti) {
            if (!EditKeterangan->text().trimmed().isEmpty()) {
                // The parentheses in the condition below matter: AND binds tighter than OR, so
                // without them a matching document number would get past the partner filters.
                const QString like = SqlLikeText(QStringLiteral("%"), EditKeterangan->text().trimmed(), QStringLiteral("%"));
                keep << QStringLiteral("  AND (TableAll.Keterangan like %1 OR TableAll.BuktiTrans like %1)").arg(like);
            }
        } else {
            AddLikeFilter(keep, QStringLiteral("  AND TableAll.Keterangan like "), EditKeterangan->text());
        }
        // Splits the signed amount into two columns that are never negative: 150 gives debit 150
        // and credit 0, -40 gives debit 0 and credit 40. The order is by partner without the
        // currency in front, and the keys appended below sort the rows within a partner.
        const QString sql = Wrap(QStringLiteral("SELECT TableAll.* \n     , IF(TableAll.Jml >= 0, TableAll.Jml, 0) as JmlDebit \n"
                                                "     , IF(TableAll.Jml >= 0, 0, -1 * TableAll.Jml) as JmlKredit "),
                                 KartuStatement(WithDP(), WithCredit(), from, to), keep.join(u'\n'), false);
        // The opening row heads its partner's rows: an opening note dated in the period is
        // entered earlier than the period starts.
        Sql << sql + QStringLiteral(", IF(TableAll.IdTrans = 0, 0, 1), TableAll.TglTrans, Time(TableAll.TglUpdate), "
                                    "TableAll.IdTrans, TableAll.IdTransD ");
    } else {
        // The movements are tested along with the balances, so a partner who starts and ends at 0
        // but had 500 in and 500 out stays in the summary. The DP and credit columns are both
        // named whatever "Tampilkan" says, so RekapStatement must deliver them all even when one
        // part is switched off.
        QStringList any;
        for (const QString& c : QStringList{"JmlSaldoAwalDP", "JmlBayarDP", "JmlPakaiDP", "JmlSaldoAwal" + Side.Credit} +
                                    Side.Movements + QStringList{"JmlSaldoAkhirDP", "JmlSaldoAkhir" + Side.Credit})
            any << QStringLiteral("TableAll.") + c + QStringLiteral(" <> 0");
        Sql << Wrap(QStringLiteral("SELECT TableAll.* "), RekapStatement(WithDP(), WithCredit(), from, to),
                    nonZero ? QStringLiteral("  AND (") + any.join(QStringLiteral(" OR ")) + u')' : QString(), true);
    }
}

// Needs the report's rows in frxDBDataset already. Rows in the base currency are passed over, as
// they need no rate.
void TFormqoPartyBalance::WarnMissingRates()
{
    QStringList missing;
    for (int row = 0; row < frxDBDataset.rowCount(); ++row) {
        const int id = frxDBDataset.value(row, QStringLiteral("IdMCurrency")).toInt();
        if (id == frxDBDataset.value(row, QStringLiteral("IdMCurrencyDefault")).toInt() ||
            frxDBDataset.value(row, QStringLiteral("AdaKurs")).toInt() != 0)
            continue;
        // The code is empty when the currency row was not found; the id then stands in, as in "(Id
        // 7)". A currency shared by many partners is named once.
        QString code = frxDBDataset.value(row, QStringLiteral("KdMCurrency")).toString();
        if (code.isEmpty())
            code = QStringLiteral("(Id %1)").arg(id);
        if (!missing.contains(code))
            missing << code;
    }
    if (missing.isEmpty())
        return;
    Global->ShowWarning(QStringLiteral("Kurs mata uang %1 per tanggal %2 belum ada.\nSaldonya dinilai dengan kurs 1.")
                            .arg(missing.join(QStringLiteral(", ")),
                                 DateText(EditTglAkhir->date(), QStringLiteral("d MMMM yyyy"))));
}

// The warning comes first, so the user has read which balances are valued at 1 before the report
// is prepared. The period text is told when it is a position, which has no start date.
void TFormqoPartyBalance::BeforeShow()
{
    WarnMissingRates();
    LoadTemplateOrBuiltIn(TemplateName());
    SetCompanyTexts();
    SetPeriodText(Report == Posisi);
}
