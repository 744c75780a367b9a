#pragma once
#include "forms/qoDocReportForm.h"

class TDBMCurrency;
class TDBMCust;
class TDBMSales;

// What the sales registers add to the document registers: the salesman and customer
// pickers, the setting row with the base currency's code, and the template shown with the
// company and the period.
class TFormqoARLDocReport : public TFormqoDocReport {
    Q_OBJECT
public:
    TFormqoARLDocReport(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);

    TDBMSales* DBMSales;
    TDBMCust* DBMCust;
    TDBMCurrency* DBMCurrency;

protected:
    // The salesman (or customer) picker on a code editor and a name editor.
    void SalesPickers(TqoEdit* Kode, QPushButton* ButtonKode, TqoEdit* Nama, QPushButton* ButtonNama);
    void CustPickers(TqoEdit* Kode, QPushButton* ButtonKode, TqoEdit* Nama, QPushButton* ButtonNama);
    // The group key of the chosen group, then the base currency's code as KdMCurrencyDefault.
    void SettingLines(QStringList& Sql, const QStringList& Keys);
    // The template Name (the report folder's, else the built-in one) with the company name and
    // the period.
    void ShowTemplate(const QString& Name);
};
