#include "inventory/qoINWindows.h"

#include "inventory/qoINTSABrgForm.h"
#include "shell/MainFormRegistry.h"

void RegisterInventoryModule()
{
    RegisterMainWindow<TFormqoINTSABrg>(21);
}
