/*
 * Collects the commission data of a period and writes it to a workbook in two sections: settled
 * documents with their profit, then the payments booked to salesmen. The private filter method
 * reads the editors once for each query, so both sections follow the same period, manager and
 * salesman. FormShow turns the printed form off, which leaves ExportToExcel as the way out. That
 * method describes the columns of both sections and starts the export as its last step.
 */
#include "sales/qoARLKomisiSalesForm.h"

#include <QComboBox>
#include <QDateTime>

#include "cashbank/qoKBTTransfer.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoReportExcel.h"
#include "foundation/qoRowSource.h"
#include "foundation/query/qoSQLFormat.h"
#include "ledger/qoGLMCurrency.h"
#include "sales/qoARLSales.h"

TFormqoARLKomisiSales::TFormqoARLKomisiSales(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
    : TFormqoARLSalesReport(Owner, Global, User, MenuId), DBTTransfer(new TDBTTransfer(this, Global, 0))
{
    setObjectName(QStringLiteral("FormqoARLKomisiSales"));
    setWindowTitle(QStringLiteral("Laporan Komisi Sales"));
    // The rows have no grouping to choose, so the choice is hidden here and FormShow leaves its
    // combo empty.
    HideGroupChoice();
}

void TFormqoARLKomisiSales::FormShow()
{
    ComboBoxGroup->clear();
    ComboBoxOrder->clear();
    ComboBoxOrder->addItems({QStringLiteral("Tanggal Pembayaran"), QStringLiteral("Tanggal Transaksi"),
                             QStringLiteral("No. Bukti"), QStringLiteral("Kode Sales"), QStringLiteral("Kode Customer")});
    // No printed form: the workbook only.
    AllowShow = false;
    // Runs after AllowShow is set, so the base already finds the printed form turned off.
    TFormqoReport::FormShow();
    ComboBoxOrder->setCurrentIndex(0);
}

// Built anew from the editors on each call, so a query made later follows whatever they hold at
// that moment.
qoARL::TKomisiSalesFilter TFormqoARLKomisiSales::filter() const
{
    qoARL::TKomisiSalesFilter f;
    f.From = EditTglAwal->date();
    f.To = EditTglAkhir->date();
    f.KdMSalesManager = EditKode1->text();
    f.NmMSalesManager = EditNama1->text();
    f.KdMSales = EditKode2->text();
    f.NmMSales = EditNama2->text();
    // The item order in FormShow must match TKomisiOrder: "Kode Sales" is item 3 and becomes
    // TKomisiOrder(3). With no selection, -1 is raised to 0, the payment date.
    f.Order = qoARL::TKomisiOrder(qMax(0, ComboBoxOrder->currentIndex()));
    return f;
}

void TFormqoARLKomisiSales::GetMasterSQL(QStringList& Sql)
{
    Sql << qoARL::BuildKomisiSql(filter());
}

void TFormqoARLKomisiSales::GetDetail1SQL(QStringList& Sql)
{
    Sql << qoARL::BuildKasKeluarSalesSql(*DBTTransfer, filter());
}

void TFormqoARLKomisiSales::GetSettingSQL(QStringList& Sql)
{
    Sql << QStringLiteral("SELECT ") + SqlStr(QString()) + QStringLiteral(" as SettingGroup ")
        << QStringLiteral("     , ") + SqlStr(DBMCurrency->DefaultCode()) + QStringLiteral(" as KdMCurrencyDefault ");
}

void TFormqoARLKomisiSales::ExportToExcel()
{
    namespace FT = TqoFieldType;
    const QString title = QStringLiteral("Laporan Komisi Sales");
    ReportExcel->Title = title;
    ReportExcel->SubTitle = PeriodText();
    // The first section takes the master query text already held by the window, while SQL2 below
    // is built from the editors now. MasterSQLText therefore has to be filled before this method
    // runs.
    ReportExcel->SQL = QStringList{MasterSQLText};
    ReportExcel->FileName = ExcelFileName(QDateTime::currentDateTime());
    // OncePerLine marks values that belong to the settled document and so repeat on each of its
    // item rows. A payment of 300 on an invoice with two items would add up to 600 if every row
    // counted. Quantity, subtotals and profit belong to the item and are totalled row by row, so a
    // new column needs the flag that fits its level.
    const struct {
        const char *Caption, *Field;
        int Type, Width;
        bool Total, OncePerLine;
    } columns[] = {
        {"Id", "IdTBPiutDI", FT::Integer, 8, false, false},
        {"Tgl Bayar", "TglTBPiut", FT::Date, 16, false, true},
        {"No. Bayar", "BuktiTBPiut", FT::String, 16, false, true},
        {"Jenis Nota", "JenisTrans", FT::String, 16, false, true},
        {"No. Nota", "BuktiTrans", FT::String, 24, false, true},
        {"Tgl Nota", "TglTrans", FT::Date, 16, false, true},
        {"Sales", "NmMSales", FT::String, 24, false, true},
        {"Penerima", "Penerima", FT::String, 48, false, true},
        {"Nominal", "JmlNota", FT::Currency, 16, true, true},
        {"Jml Bayar", "JmlBayar", FT::Currency, 16, true, true},
        {"Barang", "NmMBrg", FT::String, 60, false, false},
        {"Qty", "Qty", FT::Integer, 8, true, false},
        {"SubTotal w/ HPP", "SubTotalwHPP", FT::Currency, 18, true, false},
        {"SubTotal w/o HPP", "SubTotalwoHPP", FT::Currency, 18, true, false},
        {"HPP", "SubTotalHPP", FT::Currency, 16, true, false},
        {"Laba", "SubTotalLaba", FT::Currency, 16, true, false},
        {"Laba (% Pembayaran)", "SubTotalLabaSesuaiBayar", FT::Currency, 20, true, false},
    };
    // ReportExcel outlives one export, so both column lists are emptied first; otherwise a second
    // run would append the same columns again.
    ReportExcel->Columns.Clear();
    for (const auto& c : columns)
        ReportExcel->Columns.AddWithTotalGroup(QLatin1String(c.Caption), QLatin1String(c.Field), c.Type, c.Width, c.Total,
                                               c.OncePerLine);
    ReportExcel->Title2 = QStringLiteral("Kas Keluar");
    ReportExcel->SubTitle2 = ReportExcel->SubTitle;
    // The same filter as for the detail query, so the cash section covers the same period and
    // people as the first.
    ReportExcel->SQL2 = QStringList{qoARL::BuildKasKeluarSalesSql(*DBTTransfer, filter())};
    ReportExcel->Columns2.Clear();
    ReportExcel->Columns2.Add(QStringLiteral("Id"), QStringLiteral("IdTTransferD"), FT::Integer, 8);
    ReportExcel->Columns2.Add(QStringLiteral("Tgl"), QStringLiteral("TglTTransfer"), FT::Date, 16);
    ReportExcel->Columns2.Add(QStringLiteral("No. BKK"), QStringLiteral("BuktiTTransfer"), FT::String, 16);
    ReportExcel->Columns2.Add(QStringLiteral("Sales"), QStringLiteral("NmMSales"), FT::String, 24);
    ReportExcel->Columns2.Add(QStringLiteral("Keterangan"), QStringLiteral("KeteranganMRefD"), FT::String, 48);
    ReportExcel->Columns2.AddWithTotal(QStringLiteral("Jumlah"), QStringLiteral("Jml"), FT::Currency, 16, true);
    // Has to come last, as titles, queries and columns of both sections must be set by then.
    RunReportExcel();
}
