#pragma once
#include "payables/qoAPTKorHut.h"
#include "receivables/qoARSettleList.h"

// The payable corrections ("CN/DN Hutang"), void ones included, with what payments left of
// each, and the correction's slip.
class TFormqoAPTKorHut : public TFormqoARSettleList {
    Q_OBJECT
public:
    TFormqoAPTKorHut(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                     const QString& Name = QString());

    TDBTKorHut* DBTKorHut;

    void GetSQL(QStringList& SQL) override;
    void PrintRecord(int Mode) override;
};
