#pragma once
#include "receivables/qoARLSaldoPiutForm.h"

// "Rekapitulasi Piutang": per customer the opening balances of the period, the movements by
// kind and the closing balances of the down payments and the receivable.
class TFormqoARLRekapPiut : public TFormqoARLSaldoPiut {
    Q_OBJECT
public:
    TFormqoARLRekapPiut(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);
    void GetMasterSQL(QStringList& Sql) override;
};
