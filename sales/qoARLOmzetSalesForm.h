#pragma once
#include "sales/qoARLSalesReportForm.h"

class QCheckBox;
namespace qoAR {
class TDBTRef;
}

// "Laporan Omzet Sales": each salesman's (or sales manager's) opening notes, invoices and
// sales returns of the period with their amounts with and without PPN, what is still unpaid,
// due and settlement dates; grouped by salesman or manager.
class TFormqoARLOmzetSales : public TFormqoARLSalesReport {
    Q_OBJECT
public:
    TFormqoARLOmzetSales(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);

    qoAR::TDBTRef* DBTRef;  // without corrections
    QComboBox* ComboBoxJenis;
    QCheckBox* CheckBoxExcPPN;

    void FormShow() override;
    void GetMasterSQL(QStringList& Sql) override;
    void GetSettingSQL(QStringList& Sql) override;
    void BeforeShow() override;
};
