#pragma once
#include "inventory/qoINLStockReportForm.h"

class QCheckBox;
class TDBMUser;

// "Laporan Stock": the stock of every stocked item as of one date, optionally with the open
// orders and the minimum stock, or only the items below their minimum. Opened by the
// automatic reminders after a log-in (AutoShow) it runs at once on the items below minimum.
class TFormqoINLPosStock : public TFormqoINLStockReport {
    Q_OBJECT
public:
    TFormqoINLPosStock(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                       bool AutoShow = false);

    const bool AutoShow;
    TDBMUser* DBUser;
    QCheckBox *CheckBoxShowAdaStockSaja, *CheckBoxShowSOPO, *CheckBoxShowIncludeLPBSJ,
        *CheckBoxShowMinStock, *CheckBoxShowLowerThanMinStockSaja,
        *CheckBoxReminderMinStockAutoShow;

    void FormShow() override;
    void GetMasterSQL(QStringList& Sql) override;
    void BeforeShow() override;
    // The template BeforeShow loads for the ticked options.
    QString TemplateName() const;

private:
    // The check box's state stored at once; it is company-wide, so only a user with the edit
    // right on this menu may change it.
    void ReminderClicked(bool Checked);
};
