#pragma once
#include "forms/qoPartyRegisterForm.h"

// "Laporan Pembayaran DP Customer / Piutang Harian": the customer down payments, receipts of
// payment or receivable corrections of a period, each with its lines (a receipt also with
// its means of payment), the live or the void ones; grouped by date or by customer.
class TFormqoARLTBPiutHrn : public TFormqoPartyRegister {
    Q_OBJECT
public:
    TFormqoARLTBPiutHrn(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);
};
