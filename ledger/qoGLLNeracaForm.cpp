#include "ledger/qoGLLNeracaForm.h"

#include <QComboBox>

#include "ledger/qoGLLJurnalHrn.h"

TFormqoGLLNeraca::TFormqoGLLNeraca(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
    : TFormqoGLLReport(Owner, Global, User, MenuId)
{
    setObjectName(QStringLiteral("FormqoGLLNeraca"));
    setWindowTitle(QStringLiteral("Neraca"));
    ShapeFilter->hide();
    HideDateRange();
    ComboBoxPeriode = NewPeriodeCombo("ComboBoxPeriode", QStringLiteral("Periode :"), 0);
}

void TFormqoGLLNeraca::FormShow()
{
    FillPeriodes(ComboBoxPeriode);
    TFormqoGLLReport::FormShow();
}

void TFormqoGLLNeraca::GetMasterSQL(QStringList& Sql)
{
    Sql << TDBLJurnalHrn::NeracaReportSQL(ChosenNumber(ComboBoxPeriode));
}

void TFormqoGLLNeraca::BeforeShow()
{
    LoadLedgerTemplate(QStringLiteral("qoGLLNeraca"));
    SetCompanyTexts();
    QString older;
    if (!OlderItemText(ComboBoxPeriode, older))
        older = BeforeFirstPeriode(false);
    SetText(QStringLiteral("MemoPeriode1"), ComboBoxPeriode->currentText());
    SetText(QStringLiteral("MemoPeriode2"), older);
}
