#pragma once
#include "purchasing/qoAPPricedDocInputForm.h"
#include "purchasing/qoAPTPO.h"
#include "sales/qoARTPenawaran.h"
#include "sales/qoARTSO.h"

class QPushButton;
class TqoIntegerEdit;

// The entry window of a purchase order ("PO Out / PO Ke Supplier"): the supplier with his
// terms, currency and rate, lines typed or drawn from a customer's sales order or from a
// quotation (their quantities, prices entered here), the priced item document's arithmetic,
// and a warning before a line would bring a stocked item above its maximum stock. The rate is
// above 0, and 1 for the default currency.
class TFormqoAPTPOInput : public TFormqoAPPricedDocInput {
    Q_OBJECT
public:
    TFormqoAPTPOInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TTPO* Record, int Mode);

    TTPO* Record;  // the list's record: a saved order's values come back in it
    TDBTPO* DBTPO;
    TDBTPOD* DBTPOD;
    TDBTSO* DBTSO;
    TDBTPenawaran* DBTPenawaran;
    TTSO TSO;                // the sales order drawn from (cleared: none)
    TTPenawaran TPenawaran;  // the quotation drawn from, or the sales order's

    TqoEdit* EditBuktiTSO;
    QPushButton* ButtonBrowseTSO;
    TqoEdit* EditBuktiTPenawaran;
    QPushButton* ButtonBrowseTPenawaran;
    TqoEdit* EditCP;
    TqoEdit* EditNoRef;
    TqoIntegerEdit* EditDeliveryTime;

    void SetMode(int mode) override;
    void LoadData() override;
    bool ValidateData() override;
    void BrowseField() override;
    QList<std::pair<QWidget*, QString>> ColumnEditors() const override;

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

protected:
    void CopyToRecord() override;
    // No stock document carries the order's code: nothing of the stock is left out.
    int DocumentId() const override { return Record->IdTPO; }

private:
    void chooseSource(bool FromTSO, const QString& Bukti);
    void showSources();
};
