#pragma once
#include "ledger/qoGLLReportForm.h"

class QComboBox;

// "Trial Balance": per account the opening balance, the debit and credit movement and the
// closing balance of a period, without the period's own closing entries.
class TFormqoGLLTrialBalance : public TFormqoGLLReport {
    Q_OBJECT
public:
    TFormqoGLLTrialBalance(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);

    QComboBox* ComboBoxPeriode;

    void FormShow() override;
    void GetMasterSQL(QStringList& Sql) override;
    void BeforeShow() override;
};
