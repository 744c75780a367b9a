#pragma once
#include "ledger/qoGLLReportForm.h"

// "Neraca": the balance-sheet accounts at the end of a period and of the period before.
class TFormqoGLLNeraca : public TFormqoGLLPeriodReport {
    Q_OBJECT
public:
    TFormqoGLLNeraca(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);

    void BeforeShow() override;
};
