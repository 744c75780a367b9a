#pragma once
#include "receivables/qoARLSaldoPiutForm.h"

// "Laporan Saldo Piutang": per customer the down payments held and the receivable owed as of the end date, by currency.
class TFormqoARLPosPiut : public TFormqoARLSaldoPiut {
    Q_OBJECT
public:
    TFormqoARLPosPiut(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
        : TFormqoARLSaldoPiut(Owner, Global, User, MenuId, Posisi)
    {
    }
};
