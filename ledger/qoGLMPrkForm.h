#pragma once
#include "forms/qoMasterForm.h"

class TDBMPrk;
class TqoTipePrkRadioGroup;

// The list of the live chart of accounts ("Master Akun"), filtered by type code, with Save
// to Excel through the chart's report template.
class TFormqoGLMPrk : public TFormqoMaster {
    Q_OBJECT
public:
    TFormqoGLMPrk(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                  const QString& Name = QString());

    TDBMPrk* DBMPrk;
    TqoTipePrkRadioGroup* RadioGroupTipePrk;

    void GetSQL(QStringList& SQL) override;
    void PrintRecord(int Mode) override;
    void ApplyColors() override;
};
