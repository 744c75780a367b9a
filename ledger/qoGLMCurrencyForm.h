#pragma once
#include "forms/qoMasterForm.h"

class TDBMCurrency;

// The list of currencies ("Master Mata Uang"), active or not; the base currency cannot be
// deleted, nor a currency that other rows use.
class TFormqoGLMCurrency : public TFormqoMaster {
    Q_OBJECT
public:
    TFormqoGLMCurrency(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId);

    TDBMCurrency* DBMCurrency;

    void GetSQL(QStringList& SQL) override;
};
