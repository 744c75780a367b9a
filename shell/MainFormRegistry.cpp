#include "shell/MainFormRegistry.h"

#include <QMap>
#include <utility>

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
