/*
 * Sets up the two giro lists by giving the shared list template each register's table, id member,
 * and the fields and captions for what a giro is drawn on and for its party.
 */
#include "cashbank/qoKBMGiroForm.h"

#include "cashbank/qoKBMGiroInputForm.h"

// The table is made without a parent because the template's constructor makes the window its
// parent.
TFormqoKBMGiroM::TFormqoKBMGiroM(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const QString& Name)
    : TFormqoKBMGiroListOf(Owner, Global, User, MenuId, Name, new TDBMGiroM(nullptr, Global), &TMGiroM::IdMGiroM,
                           QStringLiteral("KdMBank"), QStringLiteral("Bank"), QStringLiteral("NmMCust"),
                           QStringLiteral("Customer"))
{
    DefaultOrderFieldIdx = 2;
}

TFormqoKBMGiroK::TFormqoKBMGiroK(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const QString& Name)
    : TFormqoKBMGiroListOf(Owner, Global, User, MenuId, Name, new TDBMGiroK(nullptr, Global), &TMGiroK::IdMGiroK,
                           QStringLiteral("KdMRek"), QStringLiteral("Rek"), QStringLiteral("NmMSup"),
                           QStringLiteral("Supplier"))
{
    DefaultOrderFieldIdx = 1;
}
