#pragma once
#include "forms/qoMasterInputSimpleForm.h"
#include "inventory/qoINMKategoriBrg.h"

class QLabel;
class TDBMPrk;
class TDBMSales;
class TqoLookupField;

// The entry window of an item category ("Master Kategori Barang"): code, name, its sales
// manager (none when blank) and its two accounts, which a new category takes from the
// category saved last; every save stores its accounts as the next proposal, in the same
// transaction. Offers Save As; writes no log row.
class TFormqoINMKategoriBrgInput : public TFormqoMasterInputSimple {
    Q_OBJECT
public:
    // The salesmen's and the chart of accounts' windows, where the fields add a master.
    static constexpr int SalesMenuId = 301;
    static constexpr int PrkMenuId = 906;

    TFormqoINMKategoriBrgInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                               TMKategoriBrg* Record, int Mode);

    TMKategoriBrg* Record;
    TDBMKategoriBrg* DBMKategoriBrg;
    TDBMSales* DBMSales;
    TDBMPrk* DBMPrk;
    TqoLookupField* MSalesManager;
    TqoLookupField* MPrkPersediaan;
    TqoLookupField* MPrkHPP;
    TqoEdit* EditKdMSalesManager;
    TqoEdit* EditKdMPrkPersediaan;
    TqoEdit* EditKdMPrkHPP;
    QLabel* LabelNmMSalesManager;
    QLabel* LabelNmMPrkPersediaan;
    QLabel* LabelNmMPrkHPP;

    void LoadData() override;
    bool ValidateData() override;

protected:
    void CopyToRecord() override;
    bool SaveExtra() override;
};
