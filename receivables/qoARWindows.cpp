#include "receivables/qoARWindows.h"

#include "receivables/qoARMCustForm.h"
#include "receivables/qoARMSalesForm.h"
#include "receivables/qoARTBPiutForm.h"
#include "receivables/qoARTDPCustForm.h"
#include "receivables/qoARTSACustForm.h"
#include "shell/MainFormRegistry.h"
#include "receivables/qoARMSales.h"
#include "receivables/qoARMSalesInputForm.h"
#include "shell/qoSYModuleServices.h"

#include <memory>

void RegisterReceivablesModule()
{
    RegisterMainWindow<TFormqoARTSACust>(23);
    RegisterMainWindow<TFormqoARMSales>(301);
    RegisterMainWindow<TFormqoARMCust>(302);

    // Item categories offer to add their sales manager.
    RegisterAddMasterWindow(301, [](QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId) {
        TMSales record;
        std::unique_ptr<TFormqoARMSalesInput> form(
            CreateForm<TFormqoARMSalesInput>(Owner, Global, User, MenuId, &record, 1));
        form->exec();
    });
    RegisterMainWindow<TFormqoARTDPCust>(321);
    RegisterMainWindow<TFormqoARTBPiut>(322);
}
