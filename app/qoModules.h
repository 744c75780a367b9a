#pragma once
// Every module joins the main window's menu and the connect's seeds: the program's start, and
// the tests that open every module's windows.
#include "cashbank/qoKBWindows.h"
#include "deliveries/qoDLWindows.h"
#include "inventory/qoINWindows.h"
#include "ledger/qoGLWindows.h"
#include "payables/qoAPWindows.h"
#include "posting/qoGLPostingWindows.h"
#include "purchasing/qoPUWindows.h"
#include "receivables/qoARWindows.h"
#include "reports/qoRPWindows.h"
#include "sales/qoSAWindows.h"
#include "shell/qoSYWindows.h"

inline void RegisterEveryModule()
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
