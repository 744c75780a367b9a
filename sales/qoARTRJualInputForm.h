#pragma once
#include "inventory/qoINTLPB.h"
#include "sales/qoARItemDocInputForm.h"
#include "sales/qoARTJual.h"
#include "sales/qoARTRJual.h"

class QPushButton;

// The entry window of a sales return ("Retur Penjualan"): drawn from a customer-return goods
// receipt (its open quantities at the receipt's reference prices), from an invoice (its lines
// at Qty 0 and SubTotal 0: the clerk types what comes back, the header follows the lines), or
// typed. Saved in one transaction with its stock hooks and the log row; there each line's
// quantity is weighed against what its source line still has to return (this return left
// out) and must come from the return's own source.
class TFormqoARTRJualInput : public TFormqoARItemDocInput {
    Q_OBJECT
public:
    TFormqoARTRJualInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                         TTRJual* Record, int Mode);

    TTRJual* Record;  // the list's record: a saved return's values come back in it
    TDBTRJual* DBTRJual;
    TDBTRJualD* DBTRJualD;
    TTLPB TLPB;
    TDBTLPB* DBTLPB;
    TDBTLPBD* DBTLPBD;
    TTJual TJual;
    TDBTJual* DBTJual;
    TDBTJualD* DBTJualD;

    TqoEdit* EditBuktiTLPB;
    QPushButton* ButtonBrowseTLPB;
    TqoEdit* EditBuktiTJual;
    QPushButton* ButtonBrowseTJual;

    void SetMode(int mode) override;
    void LoadData() override;
    bool ValidateData() override;
    void BrowseField() override;

    bool CheckTLPB(const QString& Bukti);
    bool CheckTJual(const QString& Bukti);
    // The receipt's open quantities at its reference prices; parties from the receipt, terms
    // and the header percents from its invoice (none: the customer's terms, 0 % and 11 %).
    void LoadFromTLPB();
    // The invoice's lines at Qty 0 with its prices and discounts, parties, terms and percents.
    void LoadFromTJual();
    void BrowseTLPB();
    void BrowseTJual();

protected:
    void CopyToRecord() override;
    bool ReverseEffects() override;
    bool ApplyEffects() override;

private:
    void chooseTLPB(const QString& Bukti);
    void chooseTJual(const QString& Bukti);
    void showSources();
    // Inside the save, after the lines were written, under the sources' lock rows: the
    // return's check (foundation/query/qoReturnRefusal) as the refusal's text; empty when
    // none. False when unreadable.
    bool refusal(QString& Message);
    TTRJual stored_;  // as stored: an edit takes back the stock it moved
};
