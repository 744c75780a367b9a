#pragma once
#include "payables/qoAPTDPSup.h"
#include "receivables/qoARSettleList.h"

// The suppliers' down payments ("Pembayaran DP Supplier"), void ones included, with what is
// left of each, and the down payment's slip (half a page).
class TFormqoAPTDPSup : public TFormqoARSettleList {
    Q_OBJECT
public:
    TFormqoAPTDPSup(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const QString& Name = QString());

    TDBTDPSup* DBTDPSup;

    void GetSQL(QStringList& SQL) override;
    void PrintRecord(int Mode) override;
};
