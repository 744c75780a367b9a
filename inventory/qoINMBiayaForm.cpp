/*
 * Passes the item list the same 2 that the entry window gives its TDBMBrg, and ties that window to
 * rows by IdMBrg.
 */
#include "inventory/qoINMBiayaForm.h"

#include "inventory/qoINMBiayaInputForm.h"
#include "inventory/qoINMBrg.h"

TFormqoINMBiaya::TFormqoINMBiaya(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId)
    : TFormqoINMBrg(Owner, Global, User, MenuId, 2)
{
    setWindowTitle(QStringLiteral("Master Biaya"));
    ListOf<TFormqoINMBiayaInput>(DBMBrg, &TMBrg::IdMBrg, QStringLiteral("Biaya"));
    AllowChangeCode = true;
}
