#pragma once
#include "forms/qoReportForm.h"

class QCheckBox;
class QGridLayout;
class TDBMBrg;
class TDBMKategoriBrg;
class TDBMMerk;

// What the stock position, stock card and stock summary share on the report window base: the
// category, brand and item filter groups with their pickers, the order choice by code or name,
// and the item, unit, brand and category columns joined to the stock engine's rows.
class TFormqoINLStockReport : public TFormqoReport {
    Q_OBJECT
public:
    TFormqoINLStockReport(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);

    TDBMKategoriBrg* DBMKategoriBrg;
    TDBMMerk* DBMMerk;
    TDBMBrg* DBMBrg;  // stocked items
    QGroupBox* GroupBoxBrg;
    TqoEdit *EditKodeBrg, *EditNamaBrg;
    QPushButton *ButtonBrowseKodeBrg, *ButtonBrowseNamaBrg;

    void FormShow() override;

protected:
    // Check boxes and other rows below the filter groups.
    QGridLayout* OptionLayout;
    QCheckBox* NewCheckBox(const char* Name, const QString& Caption, int Row);

    // ", MBrg.KdMBrg, ..., MKategoriBrg.NmMKategoriBrg" (WithMinStock adds MBrg.MinStock).
    static QStringList ItemColumns(bool WithMinStock);
    // ") TableAll LEFT OUTER JOIN qoINMBrg MBrg ..." with the unit, brand and category joins.
    static QStringList ItemJoins();
    // The live stocked items, narrowed by each filter text that is not empty. An item
    // without category or brand, or whose category or brand was deleted, still counts.
    void ItemFilters(QStringList& Sql) const;
    // "ORDER BY MKategoriBrg.KdMKategoriBrg, MBrg.KdMBrg " (or NmMBrg by the order choice).
    void CategoryOrder(QStringList& Sql) const;
    // What values rest on (the last FIFO cost run), so that no reader takes a value of a
    // document since then as final: "MemoNilaiFIFO" of a template that shows values, and the
    // line under a workbook's headings.
    QString ValuesNote() const;
    void SetValuesNote();
};
