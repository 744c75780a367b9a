#pragma once
#include "forms/qoPricedDocInputForm.h"
#include "parties/qoAPMSup.h"
#include "purchasing/qoAPTPO.h"
#include "sales/qoARTPenawaran.h"
#include "sales/qoARTSO.h"

class QPushButton;
class TDBMBrg;
class TDBMCurrency;
class TDBTKurs;
class TqoFloatEdit;
class TqoINBrgLines;
class TqoIntegerEdit;
class TqoLookupField;

// The entry window of a purchase order ("PO Out / PO Ke Supplier"): the supplier with his
// terms, currency and rate, lines typed or drawn from a customer's sales order or from a
// quotation (their quantities, prices entered here), the priced item document's arithmetic,
// and a warning before a line would bring a stocked item above its maximum stock. The rate is
// above 0, and 1 for the default currency.
class TFormqoAPTPOInput : public TFormqoPricedDocInput {
    Q_OBJECT
public:
    TFormqoAPTPOInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TTPO* Record, int Mode);

    TTPO* Record;  // the list's record: a saved order's values come back in it
    TDBTPO* DBTPO;
    TDBTPOD* DBTPOD;
    TDBTSO* DBTSO;
    TDBTPenawaran* DBTPenawaran;
    TDBMSup* DBMSup;
    TDBMBrg* DBMBrg;  // every item, stocked or not
    TDBMCurrency* DBMCurrency;
    TDBTKurs* DBTKurs;
    TqoINBrgLines* Lines;
    TTSO TSO;                // the sales order drawn from (cleared: none)
    TTPenawaran TPenawaran;  // the quotation drawn from, or the sales order's
    TMSup MSup;

    TqoEdit* EditBuktiTSO;
    QPushButton* ButtonBrowseTSO;
    TqoEdit* EditBuktiTPenawaran;
    QPushButton* ButtonBrowseTPenawaran;
    TqoLookupField* Supplier;
    QLabel* LabelKdMCurrency;
    TqoFloatEdit* EditKurs;
    QLabel* LabelKdMCurrencyDefault;
    QLabel* LabelKdMCurrencyDefaultNetto;
    QLabel* LabelNettoDefault;
    TqoEdit* EditCP;
    TqoEdit* EditNoRef;
    TqoIntegerEdit* EditDeliveryTime;

    void SetMode(int mode) override;
    void LoadData() override;
    bool ValidateData() override;
    void BrowseField() override;

    // Blank: none; else the live order or quotation of that number (void ones refused).
    bool CheckTSO(const QString& Bukti);
    bool CheckTPenawaran(const QString& Bukti);
    // The source's lines at their whole quantity, without prices; the header amounts back to
    // a new document's. The sales order brings its quotation.
    void LoadFromTSO();
    void LoadFromTPenawaran();
    void BrowseTSO();
    // Quotations valid on the order's date, new or accepted.
    void BrowseTPenawaran();
    // The supplier's currency, its rate on the order's date and his terms.
    void ApplySupplierDefaults();

protected:
    void CopyToRecord() override;
    // The base's line check, then the maximum-stock question.
    bool CheckDetail(QString& Message) override;

private:
    void chooseSource(bool FromTSO, const QString& Bukti);
    void showSupplier();
    void showNettoDefault();
    void showSources();
    bool defaultCurrency() const;
};
