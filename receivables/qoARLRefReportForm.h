#pragma once
#include <QDate>

#include "forms/qoReportForm.h"
#include "receivables/qoARTRef.h"

class TDBMCurrency;
class TDBMCust;
class TDBMSales;
class TDBTKurs;

// The reports of the open receivable items that still have a balance (due list, ageing):
// the kind choice, the salesman and customer filters, the rate of each item's currency as of
// the end date and the default currency. A window adds its columns, date condition and the
// order of its group and order choices.
class TFormqoARLRefReport : public TFormqoReport {
    Q_OBJECT
public:
    TFormqoARLRefReport(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);

    qoAR::TDBTRef* DBTRef;
    TDBMSales* DBMSales;
    TDBMCust* DBMCust;
    TDBMCurrency* DBMCurrency;
    TDBTKurs* DBTKurs;
    QComboBox* ComboBoxJenis;

    void FormShow() override;
    // Empty (the run stops) when the currency of a listed item has no rate as of the end
    // date: the warning names it.
    void GetMasterSQL(QStringList& Sql) override;
    void GetSettingSQL(QStringList& Sql) override;

protected:
    // Columns ahead of the common ones ("     , ... as Name").
    virtual QStringList ExtraColumns() const { return {}; }
    // The window's dates: which items (still open, by their date or due date) it lists.
    virtual qoAR::TRefFilter Items() const = 0;
    // The ORDER BY list of the group and order chosen.
    virtual QString OrderBy() const = 0;
    // The SettingGroup value of each group, in the order of ComboBoxGroup.
    virtual QStringList SettingGroups() const = 0;
    // The template, the company and period memos.
    void ShowTemplate(const QString& Name);
    // The ORDER BY list of the choice, from a table of keys by group (rows) and order (columns).
    QString Choice(const QList<QList<QStringList>>& Table) const;
};
