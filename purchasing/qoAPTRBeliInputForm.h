#pragma once
#include "inventory/qoINStockGuard.h"
#include "inventory/qoINTSJ.h"
#include "purchasing/qoAPPricedDocInputForm.h"
#include "purchasing/qoAPTBeli.h"
#include "purchasing/qoAPTRBeli.h"

class QPushButton;

// The entry window of a purchase return ("Retur Pembelian"): drawn from a delivery note of
// goods back to the supplier (its open quantities at the note's reference prices; its
// purchase and supplier come with it), from a purchase (its lines at Qty 0 and SubTotal 0:
// the clerk types what goes back, the header follows the lines), or typed. Without a delivery
// note the return takes the goods out itself, so a stocked line that would take the stock
// below 0 is asked about, and weighed again inside the save. Saved in one transaction with
// its stock hooks and the log row; there each line's quantity is weighed against what its
// source line still has to give back, under the sources' lock rows.
class TFormqoAPTRBeliInput : public TFormqoAPPricedDocInput {
    Q_OBJECT
public:
    TFormqoAPTRBeliInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TTRBeli* Record, int Mode);

    TTRBeli* Record;  // the list's record: a saved return's values come back in it
    TDBTRBeli* DBTRBeli;
    TDBTRBeliD* DBTRBeliD;
    TTSJ TSJ;  // the delivery note drawn from (cleared: none)
    TDBTSJ* DBTSJ;
    TDBTSJD* DBTSJD;
    TTBeli TBeli;  // the purchase: the note's, or drawn from directly
    TDBTBeli* DBTBeli;
    TDBTBeliD* DBTBeliD;
    TqoStockGuard Stock;

    TqoEdit* EditBuktiTSJ;
    QPushButton* ButtonBrowseTSJ;
    TqoEdit* EditBuktiTBeli;
    QPushButton* ButtonBrowseTBeli;

    void SetMode(int mode) override;
    void LoadData() override;
    bool ValidateData() override;
    void BrowseField() override;

    // Blank: none; else a delivery note back to a supplier not yet realised (this return left
    // out), or any purchase; a void one refused.
    bool CheckTSJ(const QString& Bukti);
    bool CheckTBeli(const QString& Bukti);
    // The note's open quantities at its reference prices; purchase and supplier from the note,
    // rate, terms and the header percents from the purchase (none: the supplier's rate and
    // terms, 0 % and 11 %). No note: nothing, rate 1, cash.
    void LoadFromTSJ();
    // The purchase's lines at Qty 0 with its prices and discounts; supplier, rate, terms and
    // percents from it.
    void LoadFromTBeli();
    void BrowseTSJ();
    void BrowseTBeli();

protected:
    int DocumentId() const override { return Record->IdTRBeli; }
    // The line checks, then the negative-stock question (not the maximum-stock one).
    bool CheckDetail(QString& Message) override;
    void CopyToRecord() override;
    bool ReverseEffects() override;
    bool ApplyEffects() override;

private:
    void chooseTSJ(const QString& Bukti);
    void chooseTBeli(const QString& Bukti);
    void showSources();
    // What the stocked lines take out per item; nothing when a delivery note moved the goods.
    TqoStockGuard::TItems itemsOut() const;
    TTRBeli stored_;  // as stored: an edit takes back the stock it moved
};
