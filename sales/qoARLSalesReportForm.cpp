/*
 * Sets up the filter groups of the salesman reports: four fields, code and name for manager and
 * salesman, all picking from the one salesman list.
 */
#include "sales/qoARLSalesReportForm.h"

#include <QGroupBox>

#include "ledger/qoGLMCurrency.h"
#include "parties/qoARMSales.h"

TFormqoARLSalesReport::TFormqoARLSalesReport(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
    : TFormqoReport(Owner, Global, User, MenuId),
      DBMSales(new TDBMSales(this, Global)),
      DBMCurrency(new TDBMCurrency(this, Global))
{
    GroupBox1->setTitle(QStringLiteral("Sales Manager"));
    GroupBox2->setTitle(QStringLiteral("Sales"));
    // One lambda serves both groups, so a manager is picked from the same list as a salesman.
    auto sales = [this] { return DBMSales->Browse(); };
    AddPicker(EditKode1, ButtonBrowseKode1, sales, 0);
    AddPicker(EditNama1, ButtonBrowseNama1, sales, 1, true);
    AddPicker(EditKode2, ButtonBrowseKode2, sales, 0);
    AddPicker(EditNama2, ButtonBrowseNama2, sales, 1, true);
}
