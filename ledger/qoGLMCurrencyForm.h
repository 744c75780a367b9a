#pragma once
#include "forms/qoMasterForm.h"

// The list of currencies ("Master Mata Uang"), active or not; the base currency cannot be
// deleted, nor a currency that other rows use.
class TFormqoGLMCurrency : public TFormqoMaster {
    Q_OBJECT
public:
    TFormqoGLMCurrency(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId);

    void FormShow() override;
    void GetSQL(QStringList& SQL) override;
    void NewRecord() override;
    void OpenRecord(int Mode) override;
    void DeleteRecord() override;
};
