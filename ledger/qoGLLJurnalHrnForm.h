#pragma once
#include "ledger/qoGLLReportForm.h"

class QCheckBox;
class TqoEdit;

// "Laporan Jurnal Harian": every ledger line of a date range, by date and document.
class TFormqoGLLJurnalHrn : public TFormqoGLLReport {
    Q_OBJECT
public:
    TFormqoGLLJurnalHrn(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);

    TqoEdit* EditKeterangan;
    QCheckBox* CheckBoxShowAdaValueSaja;
    QCheckBox* CheckBoxShowJurnalMemoOnly;
    QCheckBox* CheckBoxShowNmMPrk;

    void FormShow() override;
    void GetMasterSQL(QStringList& Sql) override;
    void BeforeShow() override;
};
