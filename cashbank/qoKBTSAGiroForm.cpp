/*
 * Binds the opening-state list of giros to the incoming and the outgoing register. Each
 * constructor passes its record's id member and its side; the base template takes the title and
 * the register's own columns from that side.
 */
#include "cashbank/qoKBTSAGiroForm.h"

#include "cashbank/qoKBTSAGiroKInputForm.h"
#include "cashbank/qoKBTSAGiroMInputForm.h"

TFormqoKBTSAGiroM::TFormqoKBTSAGiroM(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                                     const QString& Name)
    : TFormqoKBTSAGiroListOf(Owner, Global, User, MenuId, Name, &TTSAGiroM::IdTSAGiroM, TqoGiroSide::Masuk())
{
}

TFormqoKBTSAGiroK::TFormqoKBTSAGiroK(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                                     const QString& Name)
    : TFormqoKBTSAGiroListOf(Owner, Global, User, MenuId, Name, &TTSAGiroK::IdTSAGiroK, TqoGiroSide::Keluar())
{
}
