#include "receivables/qoARWindows.h"

#include "receivables/qoARMCustForm.h"
#include "receivables/qoARMSalesForm.h"
#include "receivables/qoARTBPiutForm.h"
#include "receivables/qoARTDPCustForm.h"
#include "receivables/qoARTSACustForm.h"
#include "shell/MainFormRegistry.h"

void RegisterReceivablesModule()
{
    RegisterMainWindow<TFormqoARTSACust>(23);
    RegisterMainWindow<TFormqoARMSales>(301);
    RegisterMainWindow<TFormqoARMCust>(302);
    RegisterMainWindow<TFormqoARTDPCust>(321);
    RegisterMainWindow<TFormqoARTBPiut>(322);
}
