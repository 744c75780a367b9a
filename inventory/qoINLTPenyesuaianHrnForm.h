#pragma once
#include "forms/qoReportForm.h"

class QCheckBox;
class TDBTPenyesuaian;

// "Laporan Penyesuaian Stock Harian": the adjustments of a period with their lines, either
// the live ones or only the void ones.
class TFormqoINLTPenyesuaianHrn : public TFormqoReport {
    Q_OBJECT
public:
    TFormqoINLTPenyesuaianHrn(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);

    TDBTPenyesuaian* DBTPenyesuaian;
    TqoEdit* EditKeterangan;
    QCheckBox* CheckBoxShowVoid;

    void FormShow() override;
    void GetMasterSQL(QStringList& Sql) override;
    void GetDetail1SQL(QStringList& Sql) override;
    void GetSettingSQL(QStringList& Sql) override;
    void BeforeShow() override;

private:
    // "WHERE Void = ..." and the period, shared by headers and lines.
    void VoidAndPeriod(QStringList& Sql) const;
};
