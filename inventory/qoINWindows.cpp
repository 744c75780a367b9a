#include "inventory/qoINWindows.h"

#include "inventory/qoINTPenyesuaianForm.h"
#include "inventory/qoINTSABrgForm.h"
#include "shell/MainFormRegistry.h"

void RegisterInventoryModule()
{
    RegisterMainWindow<TFormqoINTSABrg>(21);
    RegisterMainWindow<TFormqoINTPenyesuaian>(113);
}
