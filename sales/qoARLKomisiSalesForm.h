#pragma once
#include "sales/qoARLSalesReportForm.h"

class TDBTTransfer;
namespace qoARL {
struct TKomisiSalesFilter;
}

// "Laporan Komisi Sales": for every receipt of the period each settled document, and each
// line of a settled invoice with its profit and the share of it the payment collected; beside
// it the payments booked to a salesman ("Kas Keluar"). Written as an Excel workbook only.
class TFormqoARLKomisiSales : public TFormqoARLSalesReport {
    Q_OBJECT
public:
    TFormqoARLKomisiSales(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);

    TDBTTransfer* DBTTransfer;  // payments

    void FormShow() override;
    void GetMasterSQL(QStringList& Sql) override;
    void GetDetail1SQL(QStringList& Sql) override;
    void GetSettingSQL(QStringList& Sql) override;
    void ExportToExcel() override;

private:
    qoARL::TKomisiSalesFilter filter() const;
};
