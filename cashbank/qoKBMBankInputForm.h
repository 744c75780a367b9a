#pragma once
#include "forms/qoMasterInputSimpleForm.h"

struct TMBank;
class TDBMBank;

// The entry window of a bank ("Master Bank"): code, name, note, active. Offers Save As.
class TFormqoKBMBankInput : public TFormqoMasterInputSimple {
    Q_OBJECT
public:
    TFormqoKBMBankInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                        TMBank* Record, int Mode);

    TMBank* Record;
    TDBMBank* DBMBank;

    void LoadData() override;
    bool ValidateData() override;

protected:
    void CopyToRecord() override;
};
