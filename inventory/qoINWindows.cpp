#include "inventory/qoINWindows.h"

#include "inventory/qoINTPenyesuaianForm.h"
#include "inventory/qoINTSABrgForm.h"
#include "inventory/qoINTLPBForm.h"
#include "inventory/qoINTSJForm.h"
#include "shell/MainFormRegistry.h"
#include "inventory/qoINMStnForm.h"
#include "inventory/qoINMKategoriBrgForm.h"
#include "inventory/qoINMBrgForm.h"
#include "inventory/qoINMBiayaForm.h"

void RegisterInventoryModule()
{
    RegisterMainWindow<TFormqoINTSABrg>(21);
    RegisterMainWindow<TFormqoINTPenyesuaian>(113);
    RegisterMainWindow<TFormqoINTLPB>(111);
    RegisterMainWindow<TFormqoINTSJ>(112);
    RegisterMainWindow<TFormqoINMStn>(101);
    RegisterMainWindow<TFormqoINMJenisBrg>(102);
    RegisterMainWindow<TFormqoINMKategoriBrg>(103);
    RegisterMainWindow<TFormqoINMMerk>(104);
    RegisterMainWindow<TFormqoINMBrg>(105);
    RegisterMainWindow<TFormqoINMBiaya>(106);
}
