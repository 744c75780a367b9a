/*
 * Runs the cash balance window, from its filters to the printed report and the Excel sheet. The
 * choices become one TCashBalanceFilter, and GetMasterSQL turns it into the statement once the
 * rates have passed. The printed headings and the sheet's columns are built from the same bucket
 * names and captions, both taken from the day in EditTglAkhir, so that day drives the data and the
 * titles alike.
 */
#include "reports/qoKBLCashBalanceForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLocale>

#include "reports/qoKBLCashBalance.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoReportExcel.h"
#include "foundation/qoRowSource.h"
#include "foundation/query/qoSQLFormat.h"
#include "ledger/qoGLMCurrency.h"
#include "parties/qoAPMSup.h"
#include "parties/qoARMCust.h"

TFormqoKBLCashBalance::TFormqoKBLCashBalance(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
    : TFormqoReport(Owner, Global, User, MenuId),
      DBMSup(new TDBMSup(this, Global)),
      DBMCust(new TDBMCust(this, Global)),
      DBMCurrency(new TDBMCurrency(this, Global)),
      DBLCashBalance(new TDBLCashBalance(this, Global))
{
    setObjectName(QStringLiteral("FormqoKBLCashBalance"));
    setWindowTitle(QStringLiteral("Laporan Kas Balance"));
    GroupBox1->setTitle(QStringLiteral("Supplier"));
    GroupBox2->setTitle(QStringLiteral("Customer"));
    HideStartDate();
    HideGroupChoice();
    // The code and the name edit of a party share one browse.
    const auto supplier = [this] { return DBMSup->Browse(); };
    const auto customer = [this] { return DBMCust->Browse(); };
    AddPicker(EditKode1, ButtonBrowseKode1, supplier, 0);
    AddPicker(EditNama1, ButtonBrowseNama1, supplier, 1, true);
    AddPicker(EditKode2, ButtonBrowseKode2, customer, 0);
    AddPicker(EditNama2, ButtonBrowseNama2, customer, 1, true);
}

TCashBalanceFilter TFormqoKBLCashBalance::Filter() const
{
    // The index of the order list goes to BuildSql unchanged, so the list's entries must stay in
    // the sequence of its ORDER BY choices. An index of -1 (nothing chosen) is raised to 0 there.
    return {.AsOf = EditTglAkhir->date(),
            .KdMSup = EditKode1->text(),
            .NmMSup = EditNama1->text(),
            .KdMCust = EditKode2->text(),
            .NmMCust = EditNama2->text(),
            .Order = ComboBoxOrder->currentIndex()};
}

void TFormqoKBLCashBalance::FormShow()
{
    // Cleared first, since showing the window again would otherwise add the three orders a second
    // time.
    ComboBoxOrder->clear();
    ComboBoxOrder->addItems(
        {QStringLiteral("Tanggal Transaksi"), QStringLiteral("Tanggal Jatuh Tempo"), QStringLiteral("No. Bukti ")});
    TFormqoReport::FormShow();
    // Set after the base's FormShow, so today stands whatever day the base put there.
    EditTglAkhir->setDateTime(QDate::currentDate().startOfDay());
}

void TFormqoKBLCashBalance::GetMasterSQL(QStringList& Sql)
{
    // Shown only: the rate check runs with the statement.
    if (!DebugMode) {
        QString message;
        if (!DBLCashBalance->CheckRates(EditTglAkhir->date(), message)) {
            if (!message.isEmpty())
                Global->ShowWarning(message);
            // Leaves Sql without a statement.
            return;
        }
    }
    Sql << DBLCashBalance->BuildSql(Filter());
}

void TFormqoKBLCashBalance::GetSettingSQL(QStringList& Sql)
{
    // AwalPeriode is the Monday on which MingguIni starts: for a Wednesday, day 3, the day moves
    // by 1 - 3 = -2.
    Sql << QStringLiteral("SELECT Cast(") + SqlDate(TDBLCashBalance::StartOfTheWeek(EditTglAkhir->date())) +
               QStringLiteral(" as Date) as AwalPeriode ")
        << QStringLiteral("     , ") + SqlStr(DBMCurrency->DefaultCode()) + QStringLiteral(" as KdMCurrencyDefault ");
}

void TFormqoKBLCashBalance::ShowReport()
{
    if (!LoadTemplateOrBuiltIn(QStringLiteral("qoKBLCashBalance")))
        return;
    SetCompanyTexts();
    SetPeriodText(true);
    // The buckets' column headings carry their days.
    const QStringList names = TDBLCashBalance::BucketNames();
    // Names and captions run in step, ten of each, so a bucket added to one list must be added to
    // the other. The first pair fills HeaderMingguLalu with "< " and the Monday.
    const QStringList captions = TDBLCashBalance::BucketCaptions(EditTglAkhir->date());
    for (int b = 0; b < names.size(); ++b)
        SetText(QStringLiteral("Header") + names[b], captions[b]);
    TFormqoReport::ShowReport();
}

void TFormqoKBLCashBalance::ExportToExcel()
{
    namespace FT = TqoFieldType;
    ReportExcel->Title = QStringLiteral("Laporan Kas Balance");
    ReportExcel->SubTitle = PeriodText(true);
    ReportExcel->SQL = QStringList{MasterSQLText};
    ReportExcel->FileName = ExcelFileName(QDateTime::currentDateTime());
    TExcelColList& c = ReportExcel->Columns;
    // The column list outlives one export; without this a second run would append to the first
    // run's columns.
    c.Clear();
    c.Add(QStringLiteral("Jenis"), QStringLiteral("Jenis"), FT::String, 8);
    c.Add(QStringLiteral("No. Bukti"), QStringLiteral("BuktiTrans"), FT::String, 20);
    c.Add(QStringLiteral("Supplier/Customer"), QStringLiteral("SupCust"), FT::String, 24);
    c.Add(QStringLiteral("Tgl"), QStringLiteral("TglTrans"), FT::Date, 12);
    c.Add(QStringLiteral("Jatuh Tempo"), QStringLiteral("TglJT"), FT::Date, 12);
    const QStringList names = TDBLCashBalance::BucketNames();
    const QStringList captions = TDBLCashBalance::BucketCaptions(EditTglAkhir->date());
    for (int b = 0; b < names.size(); ++b) {
        // Two columns per bucket, receivable then payable, with the day caption on the second. The
        // field names must match those BuildSql composes, such as Minggu1Piut and Minggu1Hut.
        c.AddWithTotal(QString(), names[b] + QStringLiteral("Piut"), FT::Currency, 12, true);
        c.AddWithTotal(captions[b], names[b] + QStringLiteral("Hut"), FT::Currency, 12, true);
    }
    RunReportExcel();
}
