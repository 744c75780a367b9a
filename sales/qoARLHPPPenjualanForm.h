#pragma once
#include "forms/qoReportForm.h"

class TDBMBrg;
class TDBMKategoriBrg;
class TDBMMerk;
class TDBMSales;
class TDBTJual;

// "Laporan HPP Penjualan": every invoice line of the period beside the FIFO cost of the goods
// that left with it, filtered by category, brand, item, invoice, manager and salesman; which
// lines (all, costed, not yet costed, sold at or below cost), grouped and ordered, on A4 or
// on A3 with the salesman's columns.
class TFormqoARLHPPPenjualan : public TFormqoReport {
    Q_OBJECT
public:
    TFormqoARLHPPPenjualan(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);

    TDBMKategoriBrg* DBMKategoriBrg;
    TDBMMerk* DBMMerk;
    TDBMBrg* DBMBrg;
    TDBTJual* DBTJual;
    TDBMSales* DBMSales;

    QGroupBox *GroupBox3, *GroupBoxTJual, *GroupBoxMSalesManager, *GroupBoxMSales;
    TqoEdit *EditKode3, *EditNama3, *EditKodeTJual, *EditKodeMSalesManager, *EditNamaMSalesManager,
        *EditKodeMSales, *EditNamaMSales;
    QPushButton *ButtonBrowseKode3, *ButtonBrowseNama3, *ButtonBrowseKodeTJual, *ButtonBrowseNamaTJual,
        *ButtonBrowseKodeMSalesManager, *ButtonBrowseNamaMSalesManager, *ButtonBrowseKodeMSales,
        *ButtonBrowseNamaMSales;
    QComboBox *ComboBoxTampilkan, *ComboBoxUkuran;

    void FormShow() override;
    void GetMasterSQL(QStringList& Sql) override;
    void GetSettingSQL(QStringList& Sql) override;
    void BeforeShow() override;
};
