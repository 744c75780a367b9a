#pragma once
#include "receivables/qoARSettleList.h"
#include "receivables/qoARTKorPiut.h"

// The receivable corrections ("CN/DN Piutang"), void ones included, with what receipts left of
// each, and the correction's slip.
class TFormqoARTKorPiut : public TFormqoARSettleList {
    Q_OBJECT
public:
    TFormqoARTKorPiut(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                      const QString& Name = QString());

    TDBTKorPiut* DBTKorPiut;

    void GetSQL(QStringList& SQL) override;
    void PrintRecord(int Mode) override;
};
