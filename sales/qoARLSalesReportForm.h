#pragma once
#include "forms/qoReportForm.h"

class TDBMCurrency;
class TDBMSales;

// What the salesman turnover and commission reports share: the groups "Sales Manager"
// (EditKode1, EditNama1) and "Sales" (EditKode2, EditNama2), each with the salesman picker
// on code and name, and the default currency.
class TFormqoARLSalesReport : public TFormqoReport {
    Q_OBJECT
public:
    TFormqoARLSalesReport(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);

    TDBMSales* DBMSales;
    TDBMCurrency* DBMCurrency;
};
