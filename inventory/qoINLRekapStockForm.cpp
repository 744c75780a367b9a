/*
 * Sums up a period per item and gives the result two outlets that share one query. For the screen,
 * ShowReport loads the template, fills its texts and hands over to the base. For a workbook,
 * ExportToExcel passes the query text with a column table of its own to ReportExcel. The non-zero
 * filter and the column table name the fields of BuildRekapStockSql as plain text, so a field
 * renamed there has to be renamed here in both places.
 */
#include "inventory/qoINLRekapStockForm.h"

#include <QCheckBox>

#include "forms/qoStdCtrls.h"
#include "foundation/qoReportExcel.h"
#include "foundation/qoRowSource.h"
#include "inventory/qoINMBrg.h"

TFormqoINLRekapStock::TFormqoINLRekapStock(QWidget* Owner, TqoGlobal* Global, TMUser* User,
                                           int MenuId)
    : TFormqoINLStockReport(Owner, Global, User, MenuId)
{
    setObjectName(QStringLiteral("FormqoINLRekapStock"));
    setWindowTitle(QStringLiteral("Rekapitulasi Stock"));
    CheckBoxShowAdaStockSaja =
        NewCheckBox("CheckBoxShowAdaStockSaja", QStringLiteral("Tampilkan Stock <> 0 saja"), 0);
    CheckBoxShowIncludeLPBSJ = NewCheckBox(
        "CheckBoxShowIncludeLPBSJ", QStringLiteral("Termasuk LPB && SJ yg belum Terealisasi"), 1);
}

void TFormqoINLRekapStock::FormShow()
{
    TFormqoINLStockReport::FormShow();
    // Set at each showing, so ticks from an earlier one do not carry over.
    CheckBoxShowAdaStockSaja->setChecked(true);
    CheckBoxShowIncludeLPBSJ->setChecked(false);
}

void TFormqoINLRekapStock::GetMasterSQL(QStringList& Sql)
{
    QString rekap;
    if (!DBMBrg->BuildRekapStockSql(CheckBoxShowIncludeLPBSJ->isChecked(), EditTglAwal->date(),
                                    EditTglAkhir->date(), rekap))
        return;  // the error has been shown; nothing to open
    Sql << QStringLiteral("SELECT TableAll.* ") << ItemColumns(false) << QStringLiteral("FROM ( ")
        << rekap << ItemJoins();
    // The condition added after this is one AND with its ORs in brackets. Without the brackets the
    // first OR would end the AND chain, and deleted items or those outside the filters would come
    // back. An item that opens and closes at 0 but had 5 bought and 5 sold is kept through
    // QtyBeli; a value without a quantity keeps an item too.
    ItemFilters(Sql);
    // Goods receipts, delivery notes and loans alone do not keep an item in the list.
    if (CheckBoxShowAdaStockSaja->isChecked())
        Sql << QStringLiteral("  AND ((TableAll.QtySaldoAwal <> 0) OR (TableAll.TotalSaldoAwal <> 0) ")
            << QStringLiteral("    OR (TableAll.QtyBeli <> 0) OR (TableAll.TotalBeli <> 0) ")
            << QStringLiteral("    OR (TableAll.QtyRBeli <> 0) OR (TableAll.TotalRBeli <> 0) ")
            << QStringLiteral("    OR (TableAll.QtyJual <> 0) OR (TableAll.TotalJual <> 0) ")
            << QStringLiteral("    OR (TableAll.QtyRJual <> 0) OR (TableAll.TotalRJual <> 0) ")
            << QStringLiteral("    OR (TableAll.QtyPenyesuaianMasuk <> 0) OR "
                              "(TableAll.TotalPenyesuaianMasuk <> 0) ")
            << QStringLiteral("    OR (TableAll.QtyPenyesuaianKeluar <> 0) OR "
                              "(TableAll.TotalPenyesuaianKeluar <> 0) ")
            << QStringLiteral("    OR (TableAll.QtySaldoAkhir <> 0) OR (TableAll.TotalSaldoAkhir <> 0)) ");
    CategoryOrder(Sql);
}

void TFormqoINLRekapStock::ShowReport()
{
    // A failed load returns before the base's ShowReport is reached; the texts need the template
    // loaded first.
    if (!LoadTemplateOrBuiltIn(QStringLiteral("qoINLRekapStock")))
        return;
    SetCompanyTexts();
    SetValuesNote();
    SetPeriodText();
    TFormqoINLStockReport::ShowReport();
}

void TFormqoINLRekapStock::FillExcelColumns()
{
    namespace FT = TqoFieldType;
    // A Field is either a column of the query or, when it starts with "=", a formula with the
    // column in angle brackets. Outgoing figures are negative in the query, so a QtySJ of -12
    // becomes 12 in the sheet. The closing balance is taken from the query and not worked out from
    // the columns before it.
    const struct {
        const char *Caption, *Field;
        int Type, Width;
    } columns[] = {
        {"Kode", "KdMBrg", FT::String, 16},
        {"Nama", "NmMBrg", FT::String, 48},
        {"Merk", "NmMMerk", FT::String, 12},
        {"Kategori", "NmMKategoriBrg", FT::String, 25},
        {"Stn", "KdMStn", FT::String, 10},
        {"Qty S.Aw", "QtySaldoAwal", FT::Integer, 12},
        {"Total S.Aw", "TotalSaldoAwal", FT::Float, 12},
        {"Qty LPB", "QtyLPB", FT::Integer, 12},
        {"Qty SJ", "= -1 * <QtySJ>", FT::Integer, 12},
        {"Qty Pinjam", "= -1 * <QtyPinjam>", FT::Integer, 12},
        {"Qty Kembali", "QtyKembali", FT::Integer, 12},
        {"Qty Beli", "QtyBeli", FT::Integer, 12},
        {"Total Beli", "TotalBeli", FT::Integer, 12},
        {"Qty RBeli", "= -1 * <QtyRBeli>", FT::Integer, 12},
        {"Total RBeli", "= -1 * <TotalRBeli>", FT::Integer, 12},
        {"Qty Jual", "= -1 * <QtyJual>", FT::Integer, 12},
        {"Total Jual", "= -1 * <TotalJual>", FT::Integer, 12},
        {"Qty RJual", "QtyRJual", FT::Integer, 12},
        {"Total RJual", "TotalRJual", FT::Integer, 12},
        {"Qty Peny Masuk", "QtyPenyesuaianMasuk", FT::Integer, 12},
        {"Total Peny Masuk", "TotalPenyesuaianMasuk", FT::Integer, 12},
        {"Qty Peny Keluar", "= -1 * <QtyPenyesuaianKeluar>", FT::Integer, 12},
        {"Total Peny Keluar", "= -1 * <TotalPenyesuaianKeluar>", FT::Integer, 12},
        {"Qty S.Ak", "QtySaldoAkhir", FT::Integer, 12},
        {"Total S.Ak", "TotalSaldoAkhir", FT::Float, 12},
    };
    // Without this a second fill would append the same 25 columns again.
    ReportExcel->Columns.Clear();
    // The type decides on the total: the five text columns get none, the twenty number columns get
    // one.
    for (const auto& c : columns)
        ReportExcel->Columns.AddWithTotal(QLatin1String(c.Caption), QLatin1String(c.Field), c.Type,
                                          c.Width, c.Type != FT::String);
}

void TFormqoINLRekapStock::ExportToExcel()
{
    ReportExcel->Title = QStringLiteral("Rekapitulasi Stock");
    ReportExcel->SubTitle = PeriodText();
    ReportExcel->Note = ValuesNote();
    // The text is taken as it stands and not built here, so MasterSQLText must already hold the
    // query for the current filters.
    ReportExcel->SQL = QStringList{MasterSQLText};
    ReportExcel->FileName = ExcelFileName(QDateTime::currentDateTime());
    // Columns and the properties above have to be in place before RunReportExcel, which comes last
    // for that reason.
    FillExcelColumns();
    RunReportExcel();
}
