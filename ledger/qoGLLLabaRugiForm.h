#pragma once
#include "ledger/qoGLLReportForm.h"

class QComboBox;
class QRadioButton;

// "Laporan Laba Rugi": revenue and expense of a month ("Bulanan") or a year ("Tahunan"),
// next to the month or year before.
class TFormqoGLLLabaRugi : public TFormqoGLLReport {
    Q_OBJECT
public:
    TFormqoGLLLabaRugi(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);

    QRadioButton* RadioButtonBulanan;
    QComboBox* ComboBoxPeriodeBulanan;
    QRadioButton* RadioButtonTahunan;
    QComboBox* ComboBoxPeriodeTahunan;

    void FormShow() override;
    void GetMasterSQL(QStringList& Sql) override;
    void BeforeShow() override;
};
