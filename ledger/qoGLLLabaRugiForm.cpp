/*
 * Reports revenue and expense by month or by year, with the period before as comparison. The
 * option buttons decide which of the two lists counts, and GetMasterSQL and BeforeShow must both
 * go by them, or the headings would name other periods than the figures.
 */
#include "ledger/qoGLLLabaRugiForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QRadioButton>

#include "ledger/qoGLLJurnalHrn.h"

TFormqoGLLLabaRugi::TFormqoGLLLabaRugi(QWidget* Owner, TqoGlobal* Global, TMUser* User,
                                       int MenuId)
    : TFormqoGLLReport(Owner, Global, User, MenuId)
{
    setObjectName(QStringLiteral("FormqoGLLLabaRugi"));
    setWindowTitle(QStringLiteral("Laporan Laba Rugi"));
    ShapeFilter->hide();
    HideDateRange();
    RadioButtonBulanan = new QRadioButton(QStringLiteral("Bulanan"), this);
    RadioButtonBulanan->setObjectName(QStringLiteral("RadioButtonBulanan"));
    RadioButtonTahunan = new QRadioButton(QStringLiteral("Tahunan"), this);
    RadioButtonTahunan->setObjectName(QStringLiteral("RadioButtonTahunan"));
    PeriodeLayout->addWidget(RadioButtonBulanan, 0, 0);
    PeriodeLayout->addWidget(RadioButtonTahunan, 1, 0);
    // The empty caption adds no label, which leaves column 0 of rows 0 and 1 to the option
    // buttons.
    ComboBoxPeriodeBulanan = NewPeriodeCombo("ComboBoxPeriodeBulanan", QString(), 0);
    ComboBoxPeriodeTahunan = NewPeriodeCombo("ComboBoxPeriodeTahunan", QString(), 1);
}

void TFormqoGLLLabaRugi::FormShow()
{
    // Both lists are filled whichever button is chosen, so switching between month and year needs
    // no further read.
    FillPeriodes(ComboBoxPeriodeBulanan);
    FillYears(ComboBoxPeriodeTahunan);
    TFormqoGLLReport::FormShow();
    RadioButtonBulanan->setChecked(true);
}

void TFormqoGLLLabaRugi::GetMasterSQL(QStringList& Sql)
{
    if (RadioButtonTahunan->isChecked())
        Sql << TDBLJurnalHrn::LabaRugiTahunanReportSQL(ChosenNumber(ComboBoxPeriodeTahunan));
    else
        Sql << TDBLJurnalHrn::LabaRugiReportSQL(ChosenNumber(ComboBoxPeriodeBulanan));
}

void TFormqoGLLLabaRugi::BeforeShow()
{
    LoadTemplateOrBuiltIn(QStringLiteral("qoGLLLabaRugi"));
    SetCompanyTexts();
    const bool years = RadioButtonTahunan->isChecked();
    const QComboBox* combo = years ? ComboBoxPeriodeTahunan : ComboBoxPeriodeBulanan;
    const QString prefix = years ? QStringLiteral("Tahun ") : QString();
    QString older;
    // With 2019 chosen above 2018 the older text is "2018". The oldest item has none below it, so
    // the name is worked out from period 1.
    if (!OlderItemText(combo, older))
        older = BeforeFirstPeriode(years);
    SetText(QStringLiteral("MemoPeriode1"), prefix + combo->currentText());
    // The "---" stands for no period and so takes no "Tahun " before it.
    SetText(QStringLiteral("MemoPeriode2"), older == QLatin1String("---") ? older : prefix + older);
}
