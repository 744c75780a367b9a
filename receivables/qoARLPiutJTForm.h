#pragma once
#include "receivables/qoARLRefReportForm.h"

// "Laporan Piutang Jatuh Tempo": the items due on or before the end date.
class TFormqoARLPiutJT : public TFormqoARLRefReport {
    Q_OBJECT
public:
    TFormqoARLPiutJT(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);

    void FormShow() override;
    void BeforeShow() override;

protected:
    qoAR::TRefFilter Items() const override;
    QString OrderBy() const override;
    QStringList SettingGroups() const override;
};
