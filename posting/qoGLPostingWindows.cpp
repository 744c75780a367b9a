#include "posting/qoGLPostingWindows.h"

#include "cashbank/qoKBWindows.h"
#include "deliveries/qoDLWindows.h"
#include "inventory/qoINWindows.h"
#include "ledger/qoGLWindows.h"
#include "payables/qoAPWindows.h"
#include "posting/qoGLBatalPostingForm.h"
#include "posting/qoGLPostingForm.h"
#include "purchasing/qoPUWindows.h"
#include "receivables/qoARWindows.h"
#include "reports/qoRPWindows.h"
#include "sales/qoSAWindows.h"
#include "shell/MainFormRegistry.h"
#include "shell/qoSYWindows.h"

void RegisterPostingModule()
{
    RegisterMainWindow<TFormqoGLPosting>(901);
    RegisterMainWindow<TFormqoGLBatalPosting>(902);
}

void RegisterEveryModule()
{
    RegisterShellWindows();
    RegisterLedgerModule();
    RegisterInventoryModule();
    RegisterCashBankModule();
    RegisterReceivablesModule();
    RegisterSalesModule();
    RegisterPayablesModule();
    RegisterPurchasingModule();
    RegisterDeliveriesModule();
    RegisterReportsModule();
    RegisterPostingModule();
}
