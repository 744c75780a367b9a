#pragma once
#include <QHash>

#include "forms/qoTakenLines.h"
#include "inventory/qoINTLPB.h"
#include "purchasing/qoAPPricedDocInputForm.h"
#include "purchasing/qoAPTBeli.h"
#include "purchasing/qoAPTPO.h"

class QLabel;
class QPushButton;

// The entry window of a purchase invoice ("Nota Pembelian"): drawn from a goods receipt (its
// open quantities at the receipt's reference prices; its order and supplier come with it) or
// from a purchase order without a receipt (its open quantities at the order's prices, each
// line and the header recomputed from them), or typed. Each line's unit cost in the default
// currency (HPP) is computed when the invoice is validated; a kept line whose quantity,
// amount, header discount and rate did not change keeps the cost the cost run gave it. A used
// invoice opened again with the re-edit right (InUse) keeps its sources, supplier and rate,
// keeps every line a return or delivery note names at least at what they took, and Netto at
// least at what was paid. Saved in one transaction with its stock hooks and the log row; what
// it takes of its receipt or order is weighed again there.
class TFormqoAPTBeliInput : public TFormqoAPPricedDocInput {
    Q_OBJECT
public:
    TFormqoAPTBeliInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TTBeli* Record, int Mode);

    TTBeli* Record;  // the list's record: a saved invoice's values come back in it
    TDBTBeli* DBTBeli;
    TDBTBeliD* DBTBeliD;
    TTLPB TLPB;  // the goods receipt drawn from (cleared: none)
    TDBTLPB* DBTLPB;
    TDBTLPBD* DBTLPBD;
    TTPO TPO;  // the order: the receipt's, or drawn from directly
    TDBTPO* DBTPO;
    // Opened in mode 2 on an invoice later documents use (the list asked the re-edit right).
    bool InUse = false;

    TqoEdit* EditBuktiTLPB;
    QPushButton* ButtonBrowseTLPB;
    TqoEdit* EditBuktiTPO;
    QPushButton* ButtonBrowseTPO;
    QLabel* LabelNoRef;

    void FormShow() override;
    void SetMode(int mode) override;
    void LoadData() override;
    bool ValidateData() override;
    void BrowseField() override;

    // Blank: none; else the receipt of a supplier not yet invoiced in full (the order, one
    // not yet realised and at most a month older than the invoice when no receipt is chosen),
    // this invoice left out; a void one refused.
    bool CheckTLPB(const QString& Bukti);
    bool CheckTPO(const QString& Bukti);
    // The receipt's open quantities at its reference prices; the order and supplier from the
    // receipt, rate and terms from the order (else from the supplier), the header percents
    // from the order.
    void LoadFromTLPB();
    // The order's open quantities at its prices, each line and the header recomputed from
    // them with the order's percents: an invoice of part of an order bills only that part.
    void LoadFromTPO();
    void BrowseTLPB();
    void BrowseTPO();
    // Each line's HPP and HPPTotal from its amount less its share of the header discount, at
    // the rate (qoItemCalc::LineCosts); a stored line whose quantity and cost stay keeps the
    // cost run's unit cost.
    void CalcHPP();

protected:
    int DocumentId() const override { return Record->IdTBeli; }
    bool RateFixed() const override { return Mode == 3 || InUse; }
    bool CheckDetail(QString& Message) override;
    void CopyToRecord() override;
    bool ReverseEffects() override;
    bool ApplyEffects() override;

private:
    void chooseTLPB(const QString& Bukti);
    void chooseTPO(const QString& Bukti);
    void showSources();
    void showTPO();
    bool readTaken();
    // A line later documents named that is gone, changed or below what they took, Netto
    // below what was paid, or (inside the save) more drawn than the source has left: the
    // refusal shown; false then.
    bool takenHolds();
    // Ctrl+Del and the grid's delete: a line a later document names stays (InUse).
    bool mayDeleteLine();
    // The invoice as stored: an edit takes back the stock it moved, whatever the edit changes.
    TTBeli stored_;
    // Each stored line's quantity and cost as loaded.
    struct TStoredCost {
        qint64 Qty = 0;
        Currency HPP, HPPTotal;
    };
    QHash<int, TStoredCost> storedCosts_;
    TqoTakenLines taken_{QStringLiteral("IdTBeliD")};
};
