#pragma once
#include "forms/qoPartyRegisterForm.h"

// "Laporan Pembayaran DP Supplier / Hutang Harian": the supplier down payments, payments of
// payables or payable corrections of a period, each with its lines (a payment also with its
// means of payment), the live or the void ones; grouped by date or by supplier.
class TFormqoAPLTBHutHrn : public TFormqoPartyRegister {
    Q_OBJECT
public:
    TFormqoAPLTBHutHrn(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);
};
