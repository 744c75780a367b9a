#pragma once
#include "receivables/qoARSettleList.h"
#include "receivables/qoARTBPiut.h"

// The receipts of payment ("Pembayaran Piutang"), void ones included, and the receipt's slip
// with its settled items and its means ("frxDBDatasetDetailBayar").
class TFormqoARTBPiut : public TFormqoARSettleList {
    Q_OBJECT
public:
    TFormqoARTBPiut(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const QString& Name = QString());

    TDBTBPiut* DBTBPiut;

    void GetSQL(QStringList& SQL) override;
    void PrintRecord(int Mode) override;
};
