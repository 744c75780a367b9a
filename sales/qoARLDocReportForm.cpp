/*
 * Shared steps for the sales registers: it connects picker buttons to the salesman and customer
 * lists, extends the setting query and prepares the template. Derived windows call these helpers
 * with their own editors, group keys and template name.
 */
#include "sales/qoARLDocReportForm.h"

#include "foundation/query/qoSQLFormat.h"
#include "ledger/qoGLMCurrency.h"
#include "parties/qoARMCust.h"
#include "parties/qoARMSales.h"

TFormqoARLDocReport::TFormqoARLDocReport(QWidget* Owner, TqoGlobal* Global, TMUser* User,
                                         int MenuId)
    : TFormqoDocReport(Owner, Global, User, MenuId),
      DBMSales(new TDBMSales(this, Global)),
      DBMCust(new TDBMCust(this, Global)),
      DBMCurrency(new TDBMCurrency(this, Global))
{
}

void TFormqoARLDocReport::SalesPickers(TqoEdit* Kode, QPushButton* ButtonKode, TqoEdit* Nama,
                                       QPushButton* ButtonNama)
{
    // The lambda holds only this, so DBMSales is read when a picker asks for the list, not when
    // the picker is connected.
    auto sales = [this] { return DBMSales->Browse(); };
    AddPicker(Kode, ButtonKode, sales, 0);
    AddPicker(Nama, ButtonNama, sales, 1, true);
}

void TFormqoARLDocReport::CustPickers(TqoEdit* Kode, QPushButton* ButtonKode, TqoEdit* Nama,
                                      QPushButton* ButtonNama)
{
    auto cust = [this] { return DBMCust->Browse(); };
    AddPicker(Kode, ButtonKode, cust, 0);
    AddPicker(Nama, ButtonNama, cust, 1, true);
}

void TFormqoARLDocReport::SettingLines(QStringList& Sql, const QStringList& Keys)
{
    // SettingLine must run first: the line added below begins with a comma and can only continue a
    // SELECT that is already open.
    SettingLine(Sql, Keys);
    Sql << QStringLiteral("     , ") + SqlStr(DBMCurrency->DefaultCode()) +
               QStringLiteral(" as KdMCurrencyDefault ");
}

void TFormqoARLDocReport::ShowTemplate(const QString& Name)
{
    LoadTemplateOrBuiltIn(Name);
    SetCompanyTexts();
    SetPeriodText();
}
