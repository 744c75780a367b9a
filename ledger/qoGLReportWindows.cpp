/*
 * Registers, for each menu number, a function that creates the matching window from a request. The
 * reports share one template because their constructors take the same arguments.
 * RegisterLedgerReportWindows has to run before these numbers are looked up.
 */
#include "ledger/qoGLReportWindows.h"

#include "ledger/qoGLLBukuBesarForm.h"
#include "ledger/qoGLLJurnalHrnForm.h"
#include "ledger/qoGLLLabaRugiForm.h"
#include "ledger/qoGLLNeracaForm.h"
#include "ledger/qoGLLTrialBalanceForm.h"
#include "ledger/qoGLMFixedAssetForm.h"
#include "shell/MainFormRegistry.h"

namespace {
template <class TForm>
void registerReport(int MenuId)
{
    RegisterMainWindow(MenuId, [](const TMainWindowRequest& r) -> QDialog* {
        return CreateForm<TForm>(r.Owner, r.Global, r.User, r.MenuId);
    });
}
}  // namespace

void RegisterLedgerReportWindows()
{
    // Registered by hand because this form takes the user by reference plus a name, unlike the
    // reports.
    RegisterMainWindow(907, [](const TMainWindowRequest& r) -> QDialog* {
        return CreateForm<TFormqoGLMFixedAsset>(r.Owner, r.Global, *r.User, r.MenuId, QString());
    });
    registerReport<TFormqoGLLJurnalHrn>(931);
    registerReport<TFormqoGLLBukuBesar>(932);
    registerReport<TFormqoGLLLabaRugi>(933);
    registerReport<TFormqoGLLNeraca>(934);
    registerReport<TFormqoGLLTrialBalance>(935);
}
