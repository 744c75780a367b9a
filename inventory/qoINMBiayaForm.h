#pragma once
#include "inventory/qoINMBrgForm.h"

// The list of cost items ("Master Biaya"): the item list over the rows without stock, with
// their expense account and Change Code.
class TFormqoINMBiaya : public TFormqoINMBrg {
    Q_OBJECT
public:
    TFormqoINMBiaya(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId);
};
