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
