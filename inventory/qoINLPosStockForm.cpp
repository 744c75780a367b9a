/*
 * Turns an as-of date and a few ticks into one stock query and one of four report templates. The
 * orders tick decides which engine query is built, and with it the quantity columns the later
 * filters may name; together with the minimum stock tick it also picks the template. FormShow sets
 * the starting ticks once the base has shown the window, and with AutoShow queues the run. The
 * reminder box stands apart from the report: a click on it stores a setting.
 */
#include "inventory/qoINLPosStockForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLayout>
#include <QTimer>

#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYGlobalInfo.h"
#include "foundation/qoSYMUser.h"
#include "inventory/qoINMBrg.h"

TFormqoINLPosStock::TFormqoINLPosStock(QWidget* Owner, TqoGlobal* Global, TMUser* User,
                                       int MenuId, bool AutoShow)
    : TFormqoINLStockReport(Owner, Global, User, MenuId),
      AutoShow(AutoShow),
      DBUser(new TDBMUser(this, Global))
{
    setObjectName(QStringLiteral("FormqoINLPosStock"));
    setWindowTitle(QStringLiteral("Laporan Stock"));
    // Only the as-of date: "Mulai Tgl :" and its picker are left out.
    if (auto* grid = ShapePeriode->findChild<QGridLayout*>())
        for (int col = 0; col < 2; ++col)
            if (QLayoutItem* item = grid->itemAtPosition(0, col); item && item->widget())
                item->widget()->hide();
    CheckBoxShowAdaStockSaja =
        NewCheckBox("CheckBoxShowAdaStockSaja", QStringLiteral("Tampilkan Stock <> 0 saja"), 0);
    CheckBoxShowSOPO =
        NewCheckBox("CheckBoxShowSOPO", QStringLiteral("Tampilkan PO In && PO Out"), 1);
    CheckBoxShowIncludeLPBSJ =
        NewCheckBox("CheckBoxShowIncludeLPBSJ",
                    QStringLiteral("Termasuk LPB && SJ yg belum Terealisasi"), 2);
    CheckBoxShowMinStock =
        NewCheckBox("CheckBoxShowMinStock", QStringLiteral("Tampilkan Minimal Stock"), 3);
    CheckBoxShowLowerThanMinStockSaja =
        NewCheckBox("CheckBoxShowLowerThanMinStockSaja",
                    QStringLiteral("Tampilkan Stock < Minimal Stock saja"), 4);
    CheckBoxReminderMinStockAutoShow =
        NewCheckBox("CheckBoxReminderMinStockAutoShow",
                    QStringLiteral("Tampilkan laporan saat program pertama kali dijalankan"), 5);
    // clicked comes from the user only, not from setChecked. Were toggled used, the setChecked
    // calls in FormShow and the roll-backs in ReminderClicked would land here and store the
    // setting again.
    connect(CheckBoxReminderMinStockAutoShow, &QCheckBox::clicked, this,
            [this](bool checked) { ReminderClicked(checked); });
}

void TFormqoINLPosStock::FormShow()
{
    TFormqoINLStockReport::FormShow();
    // Off for the reminder, because an item with stock 0 and a minimum of 5 is just what it has to
    // list.
    CheckBoxShowAdaStockSaja->setChecked(!AutoShow);
    CheckBoxShowSOPO->setChecked(false);
    CheckBoxShowIncludeLPBSJ->setChecked(false);
    CheckBoxShowMinStock->setChecked(AutoShow);
    CheckBoxShowLowerThanMinStockSaja->setChecked(AutoShow);
    CheckBoxReminderMinStockAutoShow->setChecked(
        Global->SettingInfo->GetReminderMinStockAutoShow() == 1);
    CheckBoxReminderMinStockAutoShow->setEnabled(DBUser->CanEdit(*User, MenuId));
    // After the show has finished, so that the window is on screen under its report.
    if (AutoShow)
        QTimer::singleShot(0, this, [this] { Run(0); });
}

void TFormqoINLPosStock::ReminderClicked(bool Checked)
{
    // The right is asked again at the click and not inferred from the enabled state FormShow left.
    // By now the box has already changed, so a refusal, like a failed store below, has to turn it
    // back.
    if (!DBUser->CanEdit(*User, MenuId)) {
        CheckBoxReminderMinStockAutoShow->setChecked(!Checked);
        Global->ShowError(QStringLiteral("Anda tidak berhak mengubah setting ini."));
        return;
    }
    if (!Global->SettingInfo->SetReminderMinStockAutoShow(Checked ? 1 : 0))
        CheckBoxReminderMinStockAutoShow->setChecked(!Checked);
}

void TFormqoINLPosStock::GetMasterSQL(QStringList& Sql)
{
    const bool orders = CheckBoxShowSOPO->isChecked();
    const bool countOpen = CheckBoxShowIncludeLPBSJ->isChecked();
    const QDate asOf = EditTglAkhir->date();
    QString stock;
    // The filters below follow the same orders flag: they name QtyReal, QtySO, QtyPO and QtyTotal
    // for the first query and Qty for the second. The single date serves as both ends of the
    // period.
    const bool built = orders ? DBMBrg->BuildAvailabilitySql(countOpen, asOf, asOf, stock)
                              : DBMBrg->BuildPosStockSql(countOpen, -1, asOf, asOf, QString(), 0,
                                                         stock);
    if (!built)
        return;  // the error has been shown; nothing to open
    Sql << QStringLiteral("SELECT TableAll.*") << ItemColumns(true) << QStringLiteral("FROM ( ")
        << stock << ItemJoins();
    // Writes the WHERE, so the option conditions, which start with AND, can only come after it,
    // and the ORDER BY last.
    ItemFilters(Sql);
    // With orders shown, an item with QtyReal 0 and QtyPO 10 stays in the list, since one figure
    // other than zero is enough.
    if (CheckBoxShowAdaStockSaja->isChecked())
        Sql << (orders ? QStringLiteral("  AND ((TableAll.QtyReal <> 0) OR (TableAll.QtySO <> 0) "
                                        "OR (TableAll.QtyPO <> 0) OR (TableAll.QtyTotal <> 0))")
                       : QStringLiteral("  AND TableAll.Qty <> 0"));
    // Strictly below: an item exactly at its minimum is not listed. With orders, QtyTotal is
    // weighed instead of the real stock, so QtyReal 2 with QtyTotal 12 and a minimum of 5 is left
    // out.
    if (CheckBoxShowLowerThanMinStockSaja->isChecked())
        Sql << (orders ? QStringLiteral("  AND TableAll.QtyTotal < MBrg.MinStock")
                       : QStringLiteral("  AND TableAll.Qty < MBrg.MinStock"));
    CategoryOrder(Sql);
}

QString TFormqoINLPosStock::TemplateName() const
{
    // This tick changes only the template; GetMasterSQL selects MinStock either way.
    const bool minStock = CheckBoxShowMinStock->isChecked();
    if (CheckBoxShowSOPO->isChecked())
        return minStock ? QStringLiteral("qoINLPosStockSOPOMinStock")
                        : QStringLiteral("qoINLPosStockSOPO");
    return minStock ? QStringLiteral("qoINLPosStockMinStock") : QStringLiteral("qoINLPosStock");
}

void TFormqoINLPosStock::BeforeShow()
{
    // Loaded first, because the calls after it fill in texts of the loaded template.
    LoadTemplateOrBuiltIn(TemplateName());
    SetCompanyTexts();
    SetValuesNote();
    SetPeriodText(true);
}
