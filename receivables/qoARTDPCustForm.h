#pragma once
#include "receivables/qoARSettleList.h"
#include "receivables/qoARTDPCust.h"

// The customers' down payments ("Penerimaan Pembayaran DP Customer"), void ones included,
// with what is left of each, and the down payment's slip.
class TFormqoARTDPCust : public TFormqoARSettleList {
    Q_OBJECT
public:
    TFormqoARTDPCust(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const QString& Name = QString());

    TDBTDPCust* DBTDPCust;

    void GetSQL(QStringList& SQL) override;
    void PrintRecord(int Mode) override;
};
