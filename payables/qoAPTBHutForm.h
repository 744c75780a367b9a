#pragma once
#include "payables/qoAPTBHut.h"
#include "receivables/qoARSettleList.h"

// The payments of payables ("Pembayaran Hutang"), void ones included, and the payment's slip
// with its paid items and its means ("frxDBDatasetDetailBayar").
class TFormqoAPTBHut : public TFormqoARSettleList {
    Q_OBJECT
public:
    TFormqoAPTBHut(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const QString& Name = QString());

    TDBTBHut* DBTBHut;

    void GetSQL(QStringList& SQL) override;
    void PrintRecord(int Mode) override;
};
