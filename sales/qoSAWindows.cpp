#include "sales/qoSAWindows.h"

#include "shell/MainFormRegistry.h"

void RegisterSalesModule()
{
}
