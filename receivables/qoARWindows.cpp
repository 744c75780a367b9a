#include "receivables/qoARWindows.h"

#include "receivables/qoARMCustForm.h"
#include "receivables/qoARMSalesForm.h"
#include "shell/MainFormRegistry.h"

void RegisterReceivablesModule()
{
    RegisterMainWindow<TFormqoARMSales>(301);
    RegisterMainWindow<TFormqoARMCust>(302);
}
