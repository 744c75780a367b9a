#pragma once
#include "forms/qoReportForm.h"
#include "sales/qoARLSales.h"

class QCheckBox;
class TDBMBrg;
class TDBMCust;
class TDBMCurrency;
class TDBMKategoriBrg;
class TDBMMerk;
class TDBMSales;
class TDBMSup;

// The sales summaries by item, by customer and item, and by salesman and item: the invoices
// and sales returns of the period, with the goods delivered or taken back but not yet
// invoiced or credited when asked (starred in the detail), listed per line ("Detail per
// Transaksi") or totalled per item and group ("Ringkasan per Barang"). Each window names its
// filter groups and pickers; the statement and the templates' names follow from By and the
// side (the purchase summaries are the same windows over the purchase side).
class TFormqoARLRekapJual : public TFormqoReport {
    Q_OBJECT
public:
    TFormqoARLRekapJual(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, qoARL::TRekapBy By,
                        const qoARL::TRekapSide& Side = qoARL::JualRekapSide());

    const qoARL::TRekapBy By;
    const qoARL::TRekapSide& Side;
    TDBMBrg* DBMBrg;
    TDBMCurrency* DBMCurrency;
    QComboBox* ComboBoxJenis;
    QCheckBox* CheckBoxShowIncludeLPBSJ;
    // The item window's third group.
    QGroupBox* GroupBox3 = nullptr;
    TqoEdit *EditKode3 = nullptr, *EditNama3 = nullptr;
    QPushButton *ButtonBrowseKode3 = nullptr, *ButtonBrowseNama3 = nullptr;

    void FormShow() override;
    void GetMasterSQL(QStringList& Sql) override;
    void GetSettingSQL(QStringList& Sql) override;
    void BeforeShow() override;

protected:
    // The item pickers on Kode and Nama.
    void AddItemPickers(TqoEdit* Kode, QPushButton* BrowseKode, TqoEdit* Nama, QPushButton* BrowseNama);
    // The filters in their order: column and editor.
    QList<std::pair<QString, TqoEdit*>> Filters;
    // "MBrg", "MCust", "MSales" or "MSup": the templates' names.
    QString Subject() const;
};

// "Rekapitulasi Penjualan Barang" (menu 341).
class TFormqoARLRekapJualMBrg : public TFormqoARLRekapJual {
    Q_OBJECT
public:
    TFormqoARLRekapJualMBrg(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);
    TDBMKategoriBrg* DBMKategoriBrg;
    TDBMMerk* DBMMerk;

protected:
    TFormqoARLRekapJualMBrg(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, const qoARL::TRekapSide& Side);
};

// "Rekapitulasi Penjualan Barang per Customer" (menu 342).
class TFormqoARLRekapJualMCust : public TFormqoARLRekapJual {
    Q_OBJECT
public:
    TFormqoARLRekapJualMCust(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);
    TDBMCust* DBMCust;
};

// "Rekapitulasi Penjualan Barang per Sales" (menu 343).
class TFormqoARLRekapJualMSales : public TFormqoARLRekapJual {
    Q_OBJECT
public:
    TFormqoARLRekapJualMSales(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);
    TDBMSales* DBMSales;
};

// The purchase summaries: the same windows over the purchase side. They stay with the sales
// summaries because they are these windows; the sales module registers them (menus 241,
// 242).

// "Rekapitulasi Pembelian Barang" (menu 241): per item, in the default currency.
class TFormqoAPLRekapBeliMBrg : public TFormqoARLRekapJualMBrg {
    Q_OBJECT
public:
    TFormqoAPLRekapBeliMBrg(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);
};

// "Rekapitulasi Pembelian Barang per Supplier" (menu 242): per supplier, in each document's
// currency.
class TFormqoAPLRekapBeliMSup : public TFormqoARLRekapJual {
    Q_OBJECT
public:
    TFormqoAPLRekapBeliMSup(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);
    TDBMSup* DBMSup;
};
