#pragma once
#include "forms/qoReportForm.h"

class TDBMCurrency;
class TDBMSup;
namespace qoAP {
class TDBTRef;
}

// "Laporan Hutang Jatuh Tempo": the open payable items due on or before the end date, each in
// its own currency and valued at that currency's rate of the end date, grouped by due date,
// supplier or currency. What is paid counts whatever the payment's date.
class TFormqoAPLHutJT : public TFormqoReport {
    Q_OBJECT
public:
    TFormqoAPLHutJT(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);

    qoAP::TDBTRef* DBTRef;
    TDBMSup* DBMSup;
    TDBMCurrency* DBMCurrency;
    QComboBox* ComboBoxJenis;

    void FormShow() override;
    void GetMasterSQL(QStringList& Sql) override;
    void GetSettingSQL(QStringList& Sql) override;
    void BeforeShow() override;
};
