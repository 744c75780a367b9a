#pragma once
#include "forms/qoMasterForm.h"

class TDBMJenisPrk;
class TqoTipePrkRadioGroup;

// The list of account types ("Master Jenis Akun"), filtered by type code.
class TFormqoGLMJenisPrk : public TFormqoMaster {
    Q_OBJECT
public:
    TFormqoGLMJenisPrk(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                       const QString& Name = QString());

    TDBMJenisPrk* DBMJenisPrk;
    TqoTipePrkRadioGroup* RadioGroupTipePrk;

    void GetSQL(QStringList& SQL) override;
    void ApplyColors() override;
};
