#pragma once
#include "ledger/qoGLLReportForm.h"

// "Trial Balance": per account the opening balance, the debit and credit movement and the
// closing balance of a period, without the period's own closing entries.
class TFormqoGLLTrialBalance : public TFormqoGLLPeriodReport {
    Q_OBJECT
public:
    TFormqoGLLTrialBalance(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);

    void BeforeShow() override;
};
