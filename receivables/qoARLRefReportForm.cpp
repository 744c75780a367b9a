/*
 * Builds the query shared by the reports on receivable items and leaves the differences to the
 * derived report: Items says which items to draw, OrderBy how to sort them, ExtraColumns what to
 * add to the select and SettingGroups what the groupings are called. GetMasterSQL goes from the
 * filters through the last kept closing to the joined union, checks the currency rates and only
 * then writes to Sql, so an early return leaves Sql as it came.
 */
#include "receivables/qoARLRefReportForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "ledger/qoGLMCurrency.h"
#include "ledger/qoGLTKurs.h"
#include "parties/qoARMCust.h"
#include "parties/qoARMSales.h"
#include "receivables/qoARTRef.h"

TFormqoARLRefReport::TFormqoARLRefReport(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
    : TFormqoReport(Owner, Global, User, MenuId),
      DBTRef(new qoAR::TDBTRef(this, Global, true)),
      DBMSales(new TDBMSales(this, Global)),
      DBMCust(new TDBMCust(this, Global)),
      DBMCurrency(new TDBMCurrency(this, Global)),
      DBTKurs(new TDBTKurs(this, Global))
{
    // Box 1 with EditKode1 and EditNama1 is the salesman, box 2 with EditKode2 and EditNama2 the
    // customer. GetMasterSQL relies on this pairing, so titles, pickers and filters must be
    // changed together.
    GroupBox1->setTitle(QStringLiteral("Sales"));
    GroupBox2->setTitle(QStringLiteral("Customer"));
    ComboBoxJenis = NewKindChoice();
    const auto sales = [this] { return DBMSales->Browse(); };
    const auto customer = [this] { return DBMCust->Browse(); };
    AddGroupPickers(sales, customer);
}

void TFormqoARLRefReport::FormShow()
{
    ComboBoxJenis->clear();
    // The order matches the kinds array in GetMasterSQL, which is read by this index.
    ComboBoxJenis->addItems({QStringLiteral("Semua"), QStringLiteral("Penjualan"), QStringLiteral("Retur Penjualan"),
                             QStringLiteral("CN/DN Piutang")});
    ComboBoxJenis->setCurrentIndex(0);
    TFormqoReport::FormShow();
}

void TFormqoARLRefReport::GetMasterSQL(QStringList& Sql)
{
    const QDate end = EditTglAkhir->date();
    // The customer boxes narrow the items inside the union too.
    qoAR::TRefFilter items = Items();
    QStringList party;
    AddLikeFilter(party, QStringLiteral(" AND KdMCust like "), EditKode2->text());
    AddLikeFilter(party, QStringLiteral(" AND NmMCust like "), EditNama2->text());
    // The filters start with AND, so they need a condition in front: a code filter gives "Hapus =
    // 0 AND KdMCust like ...". With both boxes blank, Party stays as Items set it.
    if (!party.isEmpty())
        items.Party = QStringLiteral("Hapus = 0") + party.join(QString());
    TClosing kept;
    if (!DBTRef->LastKept(kept))
        return;
    // The outer joins keep an item that has no salesman or whose currency has no rate at the end
    // date. Settled items fall out on Saldo, while a negative balance stays.
    QStringList from{QStringLiteral("FROM ( ") + DBTRef->BuildRefSqlOf(items, kept) +
                         QStringLiteral(") TableAll "),
                     QStringLiteral("LEFT OUTER JOIN qoARMSales MSales ON (TableAll.IdMSales = MSales.IdMSales) "),
                     QStringLiteral("LEFT OUTER JOIN qoARMCust MCust ON (TableAll.IdMCust = MCust.IdMCust) "),
                     QStringLiteral("LEFT OUTER JOIN qoGLMCurrency MCurrency ON (TableAll.IdMCurrency = MCurrency.IdMCurrency) "),
                     QStringLiteral("LEFT OUTER JOIN (") + TDBTKurs::RateAtSql(end) +
                         QStringLiteral(") TKurs ON (TableAll.IdMCurrency = TKurs.IdMCurrency) "),
                     QStringLiteral("WHERE TableAll.Saldo <> 0 ")};
    // A blank filter adds nothing: an item without a salesman stays.
    AddLikeFilter(from, QStringLiteral("  AND Coalesce(MSales.KdMSales, '') like "), EditKode1->text());
    AddLikeFilter(from, QStringLiteral("  AND Coalesce(MSales.NmMSales, '') like "), EditNama1->text());
    // Without Coalesce the NULL of an item that has no salesman would fail the test and drop the
    // item. The customer test below has none, so an item needs an existing customer that is not
    // deleted.
    from << QStringLiteral("  AND Coalesce(MSales.Hapus, 0) = 0");
    AddLikeFilter(from, QStringLiteral("  AND MCust.KdMCust like "), EditKode2->text());
    AddLikeFilter(from, QStringLiteral("  AND MCust.NmMCust like "), EditNama2->text());
    from << QStringLiteral("  AND MCust.Hapus = 0");
    static const char* const kinds[] = {
        "", "  AND (TableAll.JenisTRef = 'S' OR TableAll.JenisTRef = 'T')", "  AND (TableAll.JenisTRef = 'R')",
        "  AND (TableAll.JenisTRef = 'K')"};
    // Index 0, and -1 for no selection, add no condition; 1 takes both 'S' and 'T'.
    if (const int k = ComboBoxJenis->currentIndex(); k > 0 && k < 4)
        from << QLatin1String(kinds[k]);

    // An item of a currency without a rate as of the end date would count 1:1: say so first.
    if (!DebugMode) {
        QString message;
        // The check reads the same joins and conditions as the report, so a currency that the
        // filters exclude cannot stop it. A failure without a message ends quietly.
        if (!DBTKurs->CheckRatesAt(QStringLiteral("SELECT TableAll.IdMCurrency ") + from.join(u'\n'), end, message)) {
            if (!message.isEmpty())
                Global->ShowWarning(message);
            return;
        }
    }
    // ExtraColumns stands between the first column and a line starting with a comma, so its own
    // lines must start with one too. A missing rate shows as 1, dated 1 January 2000.
    Sql << QStringLiteral("SELECT TableAll.* ") << ExtraColumns()
        << QStringLiteral("     , Coalesce(MSales.KdMSales, '') as KdMSales ")
        << QStringLiteral("     , Coalesce(MSales.NmMSales, '') as NmMSales ")
        << QStringLiteral("     , MCurrency.KdMCurrency ") << QStringLiteral("     , MCurrency.NmMCurrency ")
        << QStringLiteral("     , Coalesce(TKurs.TglTKurs, STR_TO_DATE('2000-1-1', '%Y-%m-%d')) as TglKurs ")
        << QStringLiteral("     , Coalesce(TKurs.Kurs, 1) as NilaiKurs ")
        << QStringLiteral("     , ") + SqlInt(DBMCurrency->DefaultId()) + QStringLiteral(" as IdMCurrencyDefault ")
        << QStringLiteral("     , ") + SqlStr(DBMCurrency->DefaultCode()) + QStringLiteral(" as KdMCurrencyDefault ")
        << from << QStringLiteral("ORDER BY ") + OrderBy();
}

void TFormqoARLRefReport::GetSettingSQL(QStringList& Sql)
{
    const QStringList groups = SettingGroups();
    // No selection (-1) counts as the first group. In the due-date report, index 2 gives 'MCust'.
    const int g = qBound(0, ComboBoxGroup->currentIndex(), int(groups.size()) - 1);
    Sql << QStringLiteral("SELECT ") + SqlStr(groups.value(g)) + QStringLiteral(" as SettingGroup ")
        << QStringLiteral("     , ") + SqlStr(DBMCurrency->DefaultCode()) + QStringLiteral(" as KdMCurrencyDefault ");
}

void TFormqoARLRefReport::ShowTemplate(const QString& Name)
{
    LoadTemplateOrBuiltIn(Name);
    SetCompanyTexts();
}

// Picks the sort keys by group, then by order, and joins them with commas for ORDER BY. An index
// below 0 is read as the first entry and one past the end as the last, so a table shorter than its
// list repeats its last entry instead of failing.
QString TFormqoARLRefReport::Choice(const QList<QList<QStringList>>& Table) const
{
    const QList<QStringList> row = Table.value(qBound(0, ComboBoxGroup->currentIndex(), int(Table.size()) - 1));
    return row.value(qBound(0, ComboBoxOrder->currentIndex(), int(row.size()) - 1)).join(QStringLiteral(", "));
}
