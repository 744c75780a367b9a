#pragma once
#include "forms/qoReportForm.h"

class TDBLCashBalance;
class TDBMCurrency;
class TDBMCust;
class TDBMSup;
struct TCashBalanceFilter;

// "Laporan Kas Balance": the money to come in (open receivables, incoming giros) and to go
// out (open payables, outgoing giros) as of one day, in ten weekly buckets by due date.
class TFormqoKBLCashBalance : public TFormqoReport {
    Q_OBJECT
public:
    TFormqoKBLCashBalance(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);

    TDBMSup* DBMSup;
    TDBMCust* DBMCust;
    TDBMCurrency* DBMCurrency;
    TDBLCashBalance* DBLCashBalance;

    // The window's choices as the statement takes them.
    TCashBalanceFilter Filter() const;

    void FormShow() override;
    // Empty (the run stops) when a foreign currency of the open items has no rate as of the
    // day: the warning names it.
    void GetMasterSQL(QStringList& Sql) override;
    void GetSettingSQL(QStringList& Sql) override;
    void ShowReport() override;
    void ExportToExcel() override;
};
