/*
 * Ties the shared opening-state window to the outgoing register's record and side, adding no
 * checks of its own.
 */
#include "cashbank/qoKBTSAGiroKInputForm.h"

TFormqoKBTSAGiroKInput::TFormqoKBTSAGiroKInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                                               TTSAGiroK* Record_, int Mode)
    : TFormqoKBTSAGiroInputOf(Owner, Global, User, MenuId, Record_, Mode, TqoGiroSide::Keluar())
{
}
