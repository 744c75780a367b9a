#include "inventory/qoINWindows.h"

#include "inventory/qoINLKartuStockForm.h"
#include "inventory/qoINLPosStockForm.h"
#include "inventory/qoINLRekapStockForm.h"
#include "inventory/qoINLTLPBHrnForm.h"
#include "inventory/qoINLTPenyesuaianHrnForm.h"
#include "inventory/qoINLTSJHrnForm.h"
#include "inventory/qoINTPenyesuaianForm.h"
#include "inventory/qoINTSABrgForm.h"
#include "shell/MainFormRegistry.h"

void RegisterInventoryModule()
{
    RegisterMainWindow<TFormqoINTSABrg>(21);
    RegisterMainWindow<TFormqoINTPenyesuaian>(113);
    RegisterMainWindow<TFormqoINLTLPBHrn>(131);
    RegisterMainWindow<TFormqoINLTSJHrn>(132);
    RegisterMainWindow<TFormqoINLTPenyesuaianHrn>(133);
    // The automatic reminders open the stock report in its minimum-stock mode.
    RegisterMainWindow(151, [](const TMainWindowRequest& r) -> QDialog* {
        return CreateForm<TFormqoINLPosStock>(r.Owner, r.Global, r.User, r.MenuId, r.AutoShow);
    });
    RegisterMainWindow<TFormqoINLKartuStock>(152);
    RegisterMainWindow<TFormqoINLRekapStock>(153);
}
