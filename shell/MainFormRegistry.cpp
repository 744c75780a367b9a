#include "shell/MainFormRegistry.h"

#include "shell/qoSYWindows.h"

#include <QMap>
#include <utility>

#include "ledger/qoGLAccountWindows.h"
#include "ledger/qoGLReportWindows.h"
#include "ledger/qoGLJurnalWindows.h"

namespace {

QMap<int, TMainWindowFactory>& windows()
{
    static QMap<int, TMainWindowFactory> map;
    return map;
}

}  // namespace

void RegisterMainWindow(int MenuId, TMainWindowFactory Factory)
{
    windows().insert(MenuId, std::move(Factory));
}

void UnregisterMainWindow(int MenuId)
{
    windows().remove(MenuId);
}

TMainWindowFactory MainWindowFactory(int MenuId)
{
    return windows().value(MenuId);
}

void RegisterModuleWindows()
{
    // One line per subsystem, e.g. RegisterLedgerWindows(); as their windows arrive.
    RegisterShellWindows();
    RegisterLedgerAccountWindows();
    RegisterLedgerReportWindows();
    RegisterGLJurnalWindows();
}
