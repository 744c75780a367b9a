#pragma once
#include "forms/qoMasterForm.h"

class TDBMKategoriBrg;

// The list of item categories ("Master Kategori Barang"), active or not, with their sales
// manager and accounts; a category a live item names cannot be deleted.
class TFormqoINMKategoriBrg : public TFormqoMaster {
    Q_OBJECT
public:
    TFormqoINMKategoriBrg(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId);

    TDBMKategoriBrg* DBMKategoriBrg;

    void GetSQL(QStringList& SQL) override;
};
