#pragma once
#include "forms/qoMasterForm.h"

class TDBTSAPrk;

// The list of account opening balances ("Saldo Awal Akun"): edit and view only, since every
// account gets its row when it is created.
class TFormqoGLTSAPrk : public TFormqoMaster {
    Q_OBJECT
public:
    TFormqoGLTSAPrk(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                    const QString& Name = QString());

    TDBTSAPrk* DBTSAPrk;

    void GetSQL(QStringList& SQL) override;
};
