#pragma once
#include "ledger/qoGLLReportForm.h"

class QCheckBox;
class TDBMPrk;
class TqoEdit;

// "Buku Besar": per account its balance at the start of the range and its movements.
class TFormqoGLLBukuBesar : public TFormqoGLLReport {
    Q_OBJECT
public:
    TFormqoGLLBukuBesar(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);

    TDBMPrk* DBMPrk;
    TqoEdit* EditKeterangan;
    QCheckBox* CheckBoxShowJurnalMemoOnly;

    void FormShow() override;
    void GetMasterSQL(QStringList& Sql) override;
    void BeforeShow() override;
};
