#include "inventory/qoINWindows.h"

#include "inventory/qoINTPenyesuaianForm.h"
#include "inventory/qoINTSABrgForm.h"
#include "inventory/qoINTLPBForm.h"
#include "inventory/qoINTSJForm.h"
#include "shell/MainFormRegistry.h"

void RegisterInventoryModule()
{
    RegisterMainWindow<TFormqoINTSABrg>(21);
    RegisterMainWindow<TFormqoINTPenyesuaian>(113);
    RegisterMainWindow<TFormqoINTLPB>(111);
    RegisterMainWindow<TFormqoINTSJ>(112);
}
