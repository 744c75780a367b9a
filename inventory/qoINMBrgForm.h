#pragma once
#include "forms/qoMasterForm.h"

class TDBMBrg;

// The list of stocked items ("Master Barang"), active or not, with their classification,
// limits and accounts; an item a live document names cannot be deleted.
class TFormqoINMBrg : public TFormqoMaster {
    Q_OBJECT
public:
    TFormqoINMBrg(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId);

    TDBMBrg* DBMBrg;

    void GetSQL(QStringList& SQL) override;

protected:
    // The list of the item table's rows of Mode (1 stocked items, 2 cost items): the item
    // columns, shown only for stocked items, and the cost items' expense account after them.
    TFormqoINMBrg(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, int Mode);
};
