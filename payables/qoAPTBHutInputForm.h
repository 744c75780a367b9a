#pragma once
#include "payables/qoAPTBHut.h"
#include "receivables/qoARSettleInput.h"

class TDBMSup;
class TqoSupplierRate;

// The entry window of a payment of payables ("Pembayaran Hutang"): the supplier side of the
// settlement window, in the supplier's currency at the payment's rate. A giro's balance,
// held in the default currency, is offered and weighed at that rate; each paid item shows
// its own rate ("Kurs Nota"), which the saved line keeps beside the payment's.
class TFormqoAPTBHutInput : public TFormqoSettleInput {
    Q_OBJECT
public:
    TFormqoAPTBHutInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TTBHut* Record, int Mode);

    TTBHut* Record;
    TDBTBHut* DBTBHut;
    TDBTBHutDI* DBTBHutDI;
    TDBMSup* DBMSup;
    TqoLookupField* Supplier;
    TqoSupplierRate* Rate;

    void LoadData() override;
    void SetMode(int mode) override;
    bool ValidateData() override;
    void ShowTotals() override;

protected:
    int DocumentId() const override { return Record->IdTBHut; }
    void CopyToRecord() override;
    bool CheckSettlement(QString& Message) override { return DBTBHut->CheckSettlement(*Record, Message); }
};
