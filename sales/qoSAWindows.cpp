#include "sales/qoSAWindows.h"

#include "sales/qoARTJualForm.h"
#include "shell/MainFormRegistry.h"

void RegisterSalesModule()
{
    RegisterMainWindow<TFormqoARTJual>(313);
}
