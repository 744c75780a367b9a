#pragma once
#include "receivables/qoARLSaldoPiutForm.h"

// "Kartu Piutang": per customer the opening balance of the period and each movement of the down payments, the receivable or both, in debit or credit.
class TFormqoARLKartuPiut : public TFormqoARLSaldoPiut {
    Q_OBJECT
public:
    TFormqoARLKartuPiut(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
        : TFormqoARLSaldoPiut(Owner, Global, User, MenuId, Kartu)
    {
    }
};
