#pragma once
#include "receivables/qoARSettleInput.h"
#include "receivables/qoARTDPCust.h"

class TDBMCust;

// The entry window of a customer down payment ("Penerimaan Pembayaran DP Customer"): the
// customer side of the down-payment window, in the default currency.
class TFormqoARTDPCustInput : public TFormqoDownPaymentInput {
    Q_OBJECT
public:
    TFormqoARTDPCustInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TTDPCust* Record, int Mode);

    TTDPCust* Record;
    TDBTDPCust* DBTDPCust;
    TDBTDPCustD* DBTDPCustD;
    TDBMCust* DBMCust;
    TqoLookupField* Customer;

    void LoadData() override;

protected:
    int DocumentId() const override { return Record->IdTDPCust; }
    void CopyToRecord() override;
};
