/*
 * Holds the registries through which modules hand their services, connect seeds and add windows to
 * the shell. Each registry is a static inside its accessor, built at first use, so a module may
 * register at any time without depending on the order of static initialization.
 */
#include "shell/qoSYModuleServices.h"

#include <QHash>

#include "forms/qoEntryForm.h"
#include "forms/qoLookupField.h"

TReminderSources& ReminderSources()
{
    static TReminderSources sources;
    return sources;
}

TRepairServices& RepairServices()
{
    static TRepairServices services;
    return services;
}

namespace {

QList<QPair<QString, TConnectSeed>>& seeds()
{
    static QList<QPair<QString, TConnectSeed>> list;
    return list;
}

}  // namespace

void RegisterConnectSeed(const QString& Name, TConnectSeed Seed)
{
    // Replacing in place keeps the entry's position, and with it the order in which the seeds run.
    for (auto& entry : seeds())
        if (entry.first == Name) {
            entry.second = std::move(Seed);
            return;
        }
    seeds().append({Name, std::move(Seed)});
}

const QList<QPair<QString, TConnectSeed>>& ConnectSeeds()
{
    return seeds();
}

TCompanyAccountServices& CompanyAccountServices()
{
    static TCompanyAccountServices services;
    return services;
}

namespace {

QHash<int, TAddMasterWindow>& addMasterWindows()
{
    static QHash<int, TAddMasterWindow> windows;
    return windows;
}

}  // namespace

void RegisterAddMasterWindow(int MenuId, TAddMasterWindow Open)
{
    addMasterWindows().insert(MenuId, std::move(Open));
}

void OpenAddMasterWindow(int MenuId, QWidget* Owner, TqoGlobal* Global, TMUser* User)
{
    // An unknown menu number yields an empty function, which must be tested because calling it
    // would throw.
    const TAddMasterWindow open = addMasterWindows().value(MenuId);
    if (open)
        open(Owner, Global, User, MenuId);
}

void OfferRegisteredAddMaster(TFormqoEntry* Window, TqoLookupField* Field, int MasterMenuId)
{
    Field->MasterMenuId = MasterMenuId;
    // The right and the acting user are read from Window when the action runs, so Window must
    // outlive the field's use of it.
    Field->AddMaster = [Window, MasterMenuId] {
        if (Window->MayAddMaster(MasterMenuId))
            OpenAddMasterWindow(MasterMenuId, Window, Window->Global, Window->ActiveUser);
    };
}
