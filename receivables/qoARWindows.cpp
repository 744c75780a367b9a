#include "receivables/qoARWindows.h"

#include "receivables/qoARMCustForm.h"
#include "shell/MainFormRegistry.h"

void RegisterReceivablesModule()
{
    RegisterMainWindow<TFormqoARMCust>(302);
}
