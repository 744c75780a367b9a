#pragma once
#include "forms/qoMasterInputSimpleForm.h"
#include "inventory/qoINTSABrg.h"

class QLabel;
class TqoFloatEdit;
class TqoIntegerEdit;

// The entry window of one item's opening stock: quantity, unit cost and note. The item's
// code and name are shown, never edited; once a period is posted it only shows the row.
class TFormqoINTSABrgInput : public TFormqoMasterInputSimple {
    Q_OBJECT
public:
    TFormqoINTSABrgInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                         TTSABrg* Record, int Mode);

    TTSABrg* Record;
    TDBTSABrg* DBTSABrg;
    TqoIntegerEdit* EditQty;
    TqoFloatEdit* EditHPP;
    QLabel* LabelSubTotal;

    void FormShow() override;
    void LoadData() override;
    void SetMode(int mode) override;
    bool ValidateData() override;

protected:
    void CopyToRecord() override;

private:
    // Qty x HPP as the editors hold them; nothing when it lies beyond the range of money.
    std::optional<Currency> subTotal() const;
    void showSubTotal();
};
