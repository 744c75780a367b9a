#pragma once
#include "forms/qoMasterForm.h"
#include "inventory/qoINTPenyesuaian.h"

// The list of stock adjustments ("Penyesuaian Stock"), void ones included: new, edit, view,
// void, delete, and the adjustment's slip (print, preview, Excel).
class TFormqoINTPenyesuaian : public TFormqoMaster {
    Q_OBJECT
public:
    TFormqoINTPenyesuaian(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                          const QString& Name = QString());

    TDBTPenyesuaian* DBTPenyesuaian;

    void FormShow() override;
    void GetSQL(QStringList& SQL) override;
    // Both take the adjustment's stock back first; a void one has none left to take.
    bool VoidRow(int Id) override;
    bool DeleteRow(int Id) override;
    void PrintRecord(int Mode) override;
};
