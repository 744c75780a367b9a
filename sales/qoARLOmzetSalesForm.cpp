/*
 * Reports sales turnover per salesman or per manager. FormShow fills the choices, GetMasterSQL
 * puts them in a filter and wraps the query of receivable documents in the turnover query, and
 * BeforeShow picks the template. The grouping choice is read by both queries and must be read
 * alike.
 */
#include "sales/qoARLOmzetSalesForm.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>

#include "forms/qoStdCtrls.h"
#include "foundation/query/qoSQLFormat.h"
#include "ledger/qoGLMCurrency.h"
#include "receivables/qoARTRef.h"
#include "sales/qoARLSales.h"

TFormqoARLOmzetSales::TFormqoARLOmzetSales(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
    : TFormqoARLSalesReport(Owner, Global, User, MenuId), DBTRef(new qoAR::TDBTRef(this, Global, false))
{
    setObjectName(QStringLiteral("FormqoARLOmzetSales"));
    setWindowTitle(QStringLiteral("Laporan Omzet Sales"));
    ComboBoxJenis = NewSettingCombo("ComboBoxJenis", QStringLiteral("Tampilkan :"));
    CheckBoxExcPPN = new QCheckBox(QStringLiteral("Tampilkan Tanpa PPN"), this);
    CheckBoxExcPPN->setObjectName(QStringLiteral("CheckBoxExcPPN"));
    FilterBox()->addWidget(CheckBoxExcPPN);
}

void TFormqoARLOmzetSales::FormShow()
{
    ComboBoxJenis->clear();
    ComboBoxJenis->addItems({QStringLiteral("Semua"), QStringLiteral("Penjualan"), QStringLiteral("Retur Penjualan")});
    ComboBoxGroup->clear();
    ComboBoxGroup->addItems({QStringLiteral("Sales Manager"), QStringLiteral("Sales")});
    ComboBoxOrder->clear();
    ComboBoxOrder->addItems({QStringLiteral("Tanggal Transaksi"), QStringLiteral("Tanggal Jatuh tempo"),
                             QStringLiteral("No. Bukti"), QStringLiteral("Kode Customer")});
    TFormqoReport::FormShow();
    // Set after the base FormShow so that these starting values stand: all documents, grouped by
    // salesman, amounts without PPN.
    ComboBoxJenis->setCurrentIndex(0);
    ComboBoxGroup->setCurrentIndex(1);
    CheckBoxExcPPN->setChecked(true);
}

void TFormqoARLOmzetSales::GetMasterSQL(QStringList& Sql)
{
    using namespace qoARL;
    TOmzetSalesFilter f;
    f.From = EditTglAwal->date();
    f.To = EditTglAkhir->date();
    f.KdMSalesManager = EditKode1->text();
    f.NmMSalesManager = EditNama1->text();
    f.KdMSales = EditKode2->text();
    f.NmMSales = EditNama2->text();
    f.Show = TOmzetShow(qMax(0, ComboBoxJenis->currentIndex()));
    // Index 0 is "Sales Manager"; any other value, even -1 for no selection, means by salesman.
    // GetSettingSQL makes the same test, so rows and group key stay in step.
    f.ByManager = ComboBoxGroup->currentIndex() == 0;
    f.Order = TOmzetOrder(qMax(0, ComboBoxOrder->currentIndex()));
    f.IdMCurrencyDefault = DBMCurrency->DefaultId();
    f.KdMCurrencyDefault = DBMCurrency->DefaultCode();
    // The document query is passed in as text, and the period and the names travel in the filter.
    Sql << BuildOmzetSalesSql(DBTRef->BuildRefSql(QString(), -1, QString(), 0), f);
}

void TFormqoARLOmzetSales::GetSettingSQL(QStringList& Sql)
{
    Sql << QStringLiteral("SELECT ") +
               SqlStr(ComboBoxGroup->currentIndex() == 0 ? QStringLiteral("MSalesManager") : QStringLiteral("MSales")) +
               QStringLiteral(" as SettingGroup ")
        << QStringLiteral("     , ") + SqlStr(DBMCurrency->DefaultCode()) + QStringLiteral(" as KdMCurrencyDefault ");
}

void TFormqoARLOmzetSales::BeforeShow()
{
    // The checkbox changes only the template. The query does not read it, so its rows must serve
    // both layouts.
    LoadTemplateOrBuiltIn(CheckBoxExcPPN->isChecked() ? QStringLiteral("qoARLOmzetSalesExcPPN")
                                                      : QStringLiteral("qoARLOmzetSales"));
    SetCompanyTexts();
    SetPeriodText();
}
