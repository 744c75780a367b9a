/*
 * Gives the shared period report its balance sheet statement and writes the chosen period and the
 * one before it into the report's headings.
 */
#include "ledger/qoGLLNeracaForm.h"

#include <QComboBox>

#include "ledger/qoGLLJurnalHrn.h"

TFormqoGLLNeraca::TFormqoGLLNeraca(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
    : TFormqoGLLPeriodReport(Owner, Global, User, MenuId, QStringLiteral("FormqoGLLNeraca"),
                             QStringLiteral("Neraca"), &TDBLJurnalHrn::NeracaReportSQL)
{
}

void TFormqoGLLNeraca::BeforeShow()
{
    LoadTemplateOrBuiltIn(QStringLiteral("qoGLLNeraca"));
    SetCompanyTexts();
    QString older;
    // The oldest listed period has no older item, so the month before period 1 is named.
    if (!OlderItemText(ComboBoxPeriode, older))
        older = BeforeFirstPeriode(false);
    SetText(QStringLiteral("MemoPeriode1"), ComboBoxPeriode->currentText());
    SetText(QStringLiteral("MemoPeriode2"), older);
}
