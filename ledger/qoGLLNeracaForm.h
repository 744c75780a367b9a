#pragma once
#include "ledger/qoGLLReportForm.h"

class QComboBox;

// "Neraca": the balance-sheet accounts at the end of a period and of the period before.
class TFormqoGLLNeraca : public TFormqoGLLReport {
    Q_OBJECT
public:
    TFormqoGLLNeraca(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);

    QComboBox* ComboBoxPeriode;

    void FormShow() override;
    void GetMasterSQL(QStringList& Sql) override;
    void BeforeShow() override;
};
