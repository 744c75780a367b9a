#include "reports/qoRPWindows.h"

#include "reports/qoKBLCashBalanceForm.h"
#include "shell/MainFormRegistry.h"

void RegisterReportsModule()
{
    // The cash balance projected from the open receivables, payables and giros.
    RegisterMainWindow<TFormqoKBLCashBalance>(853);
}
