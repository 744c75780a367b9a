#pragma once
#include "receivables/qoARLSaldoPiutForm.h"

// "Rekapitulasi Piutang": per customer the opening balances, the period's movements by kind and the closing balances.
class TFormqoARLRekapPiut : public TFormqoARLSaldoPiut {
    Q_OBJECT
public:
    TFormqoARLRekapPiut(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
        : TFormqoARLSaldoPiut(Owner, Global, User, MenuId, Rekap)
    {
    }
};
