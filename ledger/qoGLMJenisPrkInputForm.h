#pragma once
#include "forms/qoMasterInputSimpleForm.h"
#include "ledger/qoGLMJenisPrk.h"

class QComboBox;

// The entry window of one account type. It writes the saved values, and a new type's id,
// back into the record it was given, so that the caller can select the row.
class TFormqoGLMJenisPrkInput : public TFormqoMasterInputSimple {
    Q_OBJECT
public:
    TFormqoGLMJenisPrkInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                            TMJenisPrk* Record, int Mode);

    TMJenisPrk* Record;
    TDBMJenisPrk* DBMJenisPrk;
    QComboBox* EditTipePrk;

    void FormShow() override;
    void LoadData() override;
    void SetMode(int mode) override;
    bool ValidateData() override;

protected:
    void CopyToRecord() override;
};
