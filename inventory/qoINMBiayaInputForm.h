#pragma once
#include "forms/qoMasterInputMultiTabsForm.h"
#include "inventory/qoINMBrg.h"

class QLabel;
class TDBMPrk;
class TqoLookupField;

// The entry window of a cost item ("Master Biaya"): code, name and its expense account (none
// when blank) on "Informasi Umum". The table writes no stock columns for it. Offers Save As;
// writes no log row.
class TFormqoINMBiayaInput : public TFormqoMasterInputMultiTabs {
    Q_OBJECT
public:
    static constexpr int PrkMenuId = 906;

    TFormqoINMBiayaInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TMBrg* Record,
                         int Mode);

    TMBrg* Record;
    TDBMBrg* DBMBrg;
    TDBMPrk* DBMPrk;
    TqoLookupField* MPrkBiaya;
    TqoEdit* EditKdMPrkBiaya;
    QLabel* LabelNmMPrkBiaya;

    void LoadData() override;
    bool ValidateData() override;

protected:
    void CopyToRecord() override;
};
