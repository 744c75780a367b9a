#include "shell/MainFormRegistry.h"

#include <QMap>
#include <utility>

namespace {

QMap<int, TMainWindowFactory>& windows()
{
    static QMap<int, TMainWindowFactory> map;
    return map;
}

QList<std::pair<QString, TStartupSeed>>& seeds()
{
    static QList<std::pair<QString, TStartupSeed>> list;
    return list;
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

void RegisterStartupSeed(const QString& Name, TStartupSeed Seed)
{
    for (auto& entry : seeds()) {
        if (entry.first == Name) {
            entry.second = std::move(Seed);
            return;
        }
    }
    seeds().append({Name, std::move(Seed)});
}

void UnregisterStartupSeed(const QString& Name)
{
    seeds().removeIf([&](const auto& entry) { return entry.first == Name; });
}

QList<TStartupSeed> StartupSeeds()
{
    QList<TStartupSeed> out;
    for (const auto& entry : std::as_const(seeds()))
        out << entry.second;
    return out;
}

void RegisterModuleWindows()
{
    // One line per subsystem, e.g. RegisterLedgerWindows(); as their windows arrive.
}
