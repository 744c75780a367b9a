#pragma once
#include "forms/qoMasterForm.h"

class TDBTSABrg;

// The list of opening stock ("Saldo Awal Barang"): edit and view only, since every item gets
// its row when it is created; once a period is posted, view only.
class TFormqoINTSABrg : public TFormqoMaster {
    Q_OBJECT
public:
    TFormqoINTSABrg(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                    const QString& Name = QString());

    TDBTSABrg* DBTSABrg;

    void FormShow() override;
    void GetSQL(QStringList& SQL) override;
};
