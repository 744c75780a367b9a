#include "sales/qoSAWindows.h"

#include "sales/qoARTJualForm.h"
#include "sales/qoARTPenawaranForm.h"
#include "sales/qoARTRJualForm.h"
#include "sales/qoARTSOForm.h"
#include "shell/MainFormRegistry.h"

void RegisterSalesModule()
{
    RegisterMainWindow<TFormqoARTJual>(313);
    RegisterMainWindow<TFormqoARTPenawaran>(311);
    RegisterMainWindow<TFormqoARTSO>(312);
    RegisterMainWindow<TFormqoARTRJual>(314);
}
