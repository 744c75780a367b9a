#pragma once
#include "receivables/qoARLRefReportForm.h"

// "Laporan Umur Piutang": the items dated in the period, with their age in days at the
// ageing date and whether they are due yet.
class TFormqoARLUmurPiut : public TFormqoARLRefReport {
    Q_OBJECT
public:
    TFormqoARLUmurPiut(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);

    TqoDateTimePicker* EditTglUmur;

    void FormShow() override;
    void BeforeShow() override;

protected:
    QStringList ExtraColumns() const override;
    qoAR::TRefFilter Items() const override;
    QString OrderBy() const override;
    QStringList SettingGroups() const override;
};
