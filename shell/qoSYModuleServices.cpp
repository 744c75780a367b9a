#include "shell/qoSYModuleServices.h"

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
