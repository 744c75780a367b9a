#pragma once
#include "forms/qoMasterForm.h"

class TDBMBank;

// The list of banks ("Master Bank"), active or not; a bank that a live bank account or
// incoming giro names cannot be deleted.
class TFormqoKBMBank : public TFormqoMaster {
    Q_OBJECT
public:
    TFormqoKBMBank(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId);

    TDBMBank* DBMBank;

    void GetSQL(QStringList& SQL) override;
};
