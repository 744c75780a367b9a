#pragma once
#include "inventory/qoINLStockReportForm.h"

class QCheckBox;

// "Kartu Stock": per stocked item its opening balance as of the day before the period and
// every movement in it, split into incoming and outgoing quantity and cost.
class TFormqoINLKartuStock : public TFormqoINLStockReport {
    Q_OBJECT
public:
    TFormqoINLKartuStock(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);

    TqoEdit* EditKeterangan;
    QCheckBox *CheckBoxShowIncludeLPBSJ, *CheckBoxShowHPP, *CheckBoxSaveExcelHemat;

    void FormShow() override;
    void GetMasterSQL(QStringList& Sql) override;
    void BeforeShow() override;
};
