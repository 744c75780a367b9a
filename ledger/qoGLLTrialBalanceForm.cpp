/*
 * Gives the shared period report its trial balance statement, window name and title, and writes
 * the chosen period into the heading.
 */
#include "ledger/qoGLLTrialBalanceForm.h"

#include <QComboBox>

#include "ledger/qoGLLJurnalHrn.h"

TFormqoGLLTrialBalance::TFormqoGLLTrialBalance(QWidget* Owner, TqoGlobal* Global, TMUser* User,
                                               int MenuId)
    : TFormqoGLLPeriodReport(Owner, Global, User, MenuId,
                             QStringLiteral("FormqoGLLTrialBalance"),
                             QStringLiteral("Trial Balance"), &TDBLJurnalHrn::TrialBalanceReportSQL)
{
}

void TFormqoGLLTrialBalance::BeforeShow()
{
    LoadTemplateOrBuiltIn(QStringLiteral("qoGLLTrialBalance"));
    SetCompanyTexts();
    // One period text is enough, as this report has no column for an older period.
    SetText(QStringLiteral("MemoPeriode"), ComboBoxPeriode->currentText());
}
