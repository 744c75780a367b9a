#pragma once
#include "inventory/qoINLStockReportForm.h"

class QCheckBox;

// "Rekapitulasi Stock": per stocked item the opening balance, each kind of movement and the
// closing balance of a period; shown through its template or saved as a workbook of its own
// columns (the outgoing ones turned positive by formulas, a total under each number).
class TFormqoINLRekapStock : public TFormqoINLStockReport {
    Q_OBJECT
public:
    TFormqoINLRekapStock(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);

    QCheckBox *CheckBoxShowAdaStockSaja, *CheckBoxShowIncludeLPBSJ;

    void FormShow() override;
    void GetMasterSQL(QStringList& Sql) override;
    void ShowReport() override;
    void ExportToExcel() override;
    // The workbook's columns, as ExportToExcel fills them.
    void FillExcelColumns();
};
