#include "sales/qoSAWindows.h"

#include "sales/qoARTPenawaranForm.h"
#include "sales/qoARTSOForm.h"
#include "shell/MainFormRegistry.h"

void RegisterSalesModule()
{
    RegisterMainWindow<TFormqoARTPenawaran>(311);
    RegisterMainWindow<TFormqoARTSO>(312);
}
