#pragma once
#include "forms/qoMasterInputMultiTabsForm.h"
#include "inventory/qoINMBrg.h"
#include "inventory/qoINMKategoriBrg.h"

class QLabel;
class TDBMPrk;
class TDBMSales;
class TqoIntegerEdit;
class TqoLookupField;

// The entry window of a stocked item ("Master Barang"): unit, category and brand on "Detail
// Barang", the stock limits and the two accounts on "Informasi Umum". A new item's code is
// drawn from its category when the code reads "<AUTO GENERATE>"; choosing a category hands
// its accounts down to the item (an item opened shows its own). Its opening-stock row comes
// with it. Offers Save As; writes no log row.
class TFormqoINMBrgInput : public TFormqoMasterInputMultiTabs {
    Q_OBJECT
public:
    // The menus whose add right shows each add button.
    static constexpr int StnMenuId = 101;
    static constexpr int KategoriBrgMenuId = 103;
    static constexpr int MerkMenuId = 104;
    static constexpr int PrkMenuId = 906;

    TFormqoINMBrgInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TMBrg* Record,
                       int Mode);

    TMBrg* Record;
    TDBMBrg* DBMBrg;
    TDBMStn* DBMStn;
    TDBMKategoriBrg* DBMKategoriBrg;
    TDBMMerk* DBMMerk;
    TDBMPrk* DBMPrk;
    TDBMSales* DBMSales;
    // The category as chosen: its sales manager and accounts.
    TMKategoriBrg MKategoriBrg;

    QWidget* TabDetailBarang;
    QWidget* TabInformasiUmum;
    TqoLookupField* MStn;
    TqoLookupField* MKategori;
    TqoLookupField* MMerk;
    TqoLookupField* MPrkPersediaan;
    TqoLookupField* MPrkHPP;
    TqoEdit* EditKdMStn;
    TqoEdit* EditKdMKategoriBrg;
    TqoEdit* EditKdMMerk;
    TqoEdit* EditKdMPrkPersediaan;
    TqoEdit* EditKdMPrkHPP;
    QLabel* LabelNmMSalesManager;
    TqoMemo* EditTipeBrg;
    TqoIntegerEdit* EditMinStock;
    TqoIntegerEdit* EditMaxStock;

    void LoadData() override;
    bool ValidateData() override;
    // The category the field names now: its sales manager shown and, with HandDown, its two
    // accounts put into the item's account fields (emptied where it has none).
    void ShowMKategoriBrg(bool HandDown);

protected:
    void CopyToRecord() override;
};
