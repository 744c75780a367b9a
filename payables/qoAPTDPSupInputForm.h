#pragma once
#include "payables/qoAPTDPSup.h"
#include "receivables/qoARSettleInput.h"

class TDBMSup;
class TqoSupplierRate;

// The entry window of a supplier down payment ("Pembayaran DP Supplier"): the supplier side
// of the down-payment window, in the supplier's currency at the document's rate.
class TFormqoAPTDPSupInput : public TFormqoDownPaymentInput {
    Q_OBJECT
public:
    TFormqoAPTDPSupInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TTDPSup* Record, int Mode);

    TTDPSup* Record;
    TDBTDPSup* DBTDPSup;
    TDBTDPSupD* DBTDPSupD;
    TDBMSup* DBMSup;
    TqoLookupField* Supplier;
    TqoSupplierRate* Rate;

    void LoadData() override;
    void SetMode(int mode) override;
    bool ValidateData() override;
    void ShowTotals() override;

protected:
    int DocumentId() const override { return Record->IdTDPSup; }
    void CopyToRecord() override;
};
