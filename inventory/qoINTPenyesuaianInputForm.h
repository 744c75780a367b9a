#pragma once
#include "forms/qoTransInputForm.h"
#include "inventory/qoINMBrg.h"
#include "inventory/qoINStockGuard.h"
#include "inventory/qoINTPenyesuaian.h"
#include "platform/data/qoMemDataSetModel.h"

class QLabel;
class TDBMPrk;

// The entry window of a stock adjustment ("Penyesuaian Stock"): number, date, remark and
// lines that each take an item in or out at a unit cost (Qty, Hrg Stn) or change its value
// only (Nilai), against a counter-account. Stock falling below 0 is asked about, per line as
// it is posted and again, freshly read, when the document is saved.
class TFormqoINTPenyesuaianInput : public TFormqoTransInput {
    Q_OBJECT
public:
    TFormqoINTPenyesuaianInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                               TTPenyesuaian* Record, int Mode);

    TTPenyesuaian* Record;  // the list's record: a saved adjustment's values come back in it
    TDBTPenyesuaian* DBTPenyesuaian;
    TDBTPenyesuaianD* DBTPenyesuaianD;
    TDBMBrg* DBMBrg;  // stocked items
    TDBMPrk* DBMPrk;
    // The stock the lines take out: asked per item before the save, weighed again inside it
    // under the items' stock lock rows.
    TqoStockGuard Stock;
    TqoMemDataSetModel* Lines;  // looks item and account codes up as they are typed
    int TotalQty = 0;
    Currency TotalNilai;

    QLabel* LabelCaptionBruto;
    QLabel* LabelBruto;
    QLabel* LabelNmMPrk;

    void FormShow() override;
    void LoadData() override;
    bool ValidateData() override;
    void BrowseField() override;

    // The current line must name an item, an account and carry a remark.
    bool CheckDetail(QString& Message);
    void ShowTotals();
    // A code typed into the item or account column of the current line: the line takes the
    // item (its unit and last cost as of the header date) or the account. False, with the
    // warning shown, when the code is refused or could not be looked up.
    bool TakeItem(const QString& Kode);
    bool TakeAccount(const QString& Kode);
    // The rules between quantity, unit cost, value and sub total after Field changed.
    void AmountChanged(const QString& Field);

protected:
    void CopyToRecord() override;
    bool ReverseEffects() override;
    bool ApplyEffects() override;

private:
    bool validating = false;
    void newLine(TqoMemDataSet& Lines);
    // Asks the stock question for every item whose stock, this document left out, falls
    // below 0 with the lines' net quantity (only IdMBrg's when given). False when answered
    // No or when a stock could not be read.
    bool stockHolds(int IdMBrg = 0);
    TqoStockGuard::TItems itemsOut() const;
};
