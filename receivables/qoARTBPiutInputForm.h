#pragma once
#include "receivables/qoARSettleInput.h"
#include "receivables/qoARTBPiut.h"

class TDBMCust;

// The entry window of a receipt of payment ("Pembayaran Piutang"): the customer side of the
// settlement window, in the default currency.
class TFormqoARTBPiutInput : public TFormqoSettleInput {
    Q_OBJECT
public:
    TFormqoARTBPiutInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TTBPiut* Record, int Mode);

    TTBPiut* Record;
    TDBTBPiut* DBTBPiut;
    TDBTBPiutDI* DBTBPiutDI;
    TDBMCust* DBMCust;
    TqoLookupField* Customer;

    void LoadData() override;

protected:
    int DocumentId() const override { return Record->IdTBPiut; }
    void CopyToRecord() override;
    bool CheckSettlement(QString& Message) override { return DBTBPiut->CheckSettlement(*Record, Message); }
};
