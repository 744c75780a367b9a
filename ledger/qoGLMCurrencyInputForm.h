#pragma once
#include "forms/qoMasterInputSimpleForm.h"

struct TMCurrency;
class TDBMCurrency;

// The entry window of a currency: code, name, note, active. Offers Save As; a copy is never
// the base currency.
class TFormqoGLMCurrencyInput : public TFormqoMasterInputSimple {
    Q_OBJECT
public:
    TFormqoGLMCurrencyInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                            TMCurrency* Record, int Mode);

    TMCurrency* Record;
    TDBMCurrency* DBMCurrency;

    void LoadData() override;
    bool ValidateData() override;

protected:
    void CopyToRecord() override;
};
