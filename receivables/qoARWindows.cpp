#include "receivables/qoARWindows.h"

#include "receivables/qoARMCustForm.h"
#include "receivables/qoARMSalesForm.h"
#include "shell/MainFormRegistry.h"
#include "receivables/qoARMSales.h"
#include "receivables/qoARMSalesInputForm.h"
#include "shell/qoSYModuleServices.h"

#include <memory>

void RegisterReceivablesModule()
{
    RegisterMainWindow<TFormqoARMSales>(301);
    RegisterMainWindow<TFormqoARMCust>(302);

    // Item categories offer to add their sales manager.
    RegisterAddMasterWindow(301, [](QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId) {
        TMSales record;
        std::unique_ptr<TFormqoARMSalesInput> form(
            CreateForm<TFormqoARMSalesInput>(Owner, Global, User, MenuId, &record, 1));
        form->exec();
    });
}
