#include "ledger/qoGLLTrialBalanceForm.h"

#include <QComboBox>

#include "ledger/qoGLLJurnalHrn.h"

TFormqoGLLTrialBalance::TFormqoGLLTrialBalance(QWidget* Owner, TqoGlobal* Global, TMUser* User,
                                               int MenuId)
    : TFormqoGLLReport(Owner, Global, User, MenuId)
{
    setObjectName(QStringLiteral("FormqoGLLTrialBalance"));
    setWindowTitle(QStringLiteral("Trial Balance"));
    ShapeFilter->hide();
    HideDateRange();
    ComboBoxPeriode = NewPeriodeCombo("ComboBoxPeriode", QStringLiteral("Periode :"), 0);
}

void TFormqoGLLTrialBalance::FormShow()
{
    FillPeriodes(ComboBoxPeriode);
    TFormqoGLLReport::FormShow();
}

void TFormqoGLLTrialBalance::GetMasterSQL(QStringList& Sql)
{
    Sql << TDBLJurnalHrn::TrialBalanceReportSQL(ChosenNumber(ComboBoxPeriode));
}

void TFormqoGLLTrialBalance::BeforeShow()
{
    LoadLedgerTemplate(QStringLiteral("qoGLLTrialBalance"));
    SetCompanyTexts();
    SetText(QStringLiteral("MemoPeriode"), ComboBoxPeriode->currentText());
}
