/*
 * Enters the ledger's windows in the program's registry under their menu numbers, along with the
 * window for adding an account and the seed of the default currency.
 */
#include "ledger/qoGLWindows.h"


#include "ledger/qoGLLBukuBesarForm.h"
#include "ledger/qoGLLJurnalHrnForm.h"
#include "ledger/qoGLLLabaRugiForm.h"
#include "ledger/qoGLLNeracaForm.h"
#include "ledger/qoGLLTrialBalanceForm.h"
#include "ledger/qoGLMCurrency.h"
#include "ledger/qoGLMCurrencyForm.h"
#include "ledger/qoGLMFixedAssetForm.h"
#include "ledger/qoGLMJenisPrkForm.h"
#include "ledger/qoGLMPrkForm.h"
#include "ledger/qoGLMPrkInputForm.h"
#include "ledger/qoGLMTemplateForm.h"
#include "ledger/qoGLTJurnalForm.h"
#include "ledger/qoGLTKursForm.h"
#include "ledger/qoGLTSAPrkForm.h"
#include "shell/MainFormRegistry.h"
#include "shell/qoSYModuleServices.h"

void RegisterLedgerModule()
{
    // The number ties a window to its menu entry, so it must agree with the menu. Number 906 is
    // used twice, for the list of accounts here and for the account entry window below.
    RegisterMainWindow<TFormqoGLMCurrency>(903);
    RegisterMainWindow<TFormqoGLTKurs>(904);
    RegisterMainWindow<TFormqoGLMJenisPrk>(905);
    RegisterMainWindow<TFormqoGLMPrk>(906);
    RegisterMainWindow<TFormqoGLMFixedAsset>(907);
    RegisterMainWindow<TFormqoGLMTemplate>(908);
    RegisterMainWindow<TFormqoGLTJurnal>(911);
    RegisterMainWindow<TFormqoGLTSAPrk>(28);
    RegisterMainWindow<TFormqoGLLJurnalHrn>(931);
    RegisterMainWindow<TFormqoGLLBukuBesar>(932);
    RegisterMainWindow<TFormqoGLLLabaRugi>(933);
    RegisterMainWindow<TFormqoGLLNeraca>(934);
    RegisterMainWindow<TFormqoGLLTrialBalance>(935);

    // Customers and suppliers offer to add an account.
    RegisterAddMasterForm<TFormqoGLMPrkInput, TMPrk>(906);

    // The seed takes the Global it is called with and captures nothing, so it does not depend on
    // any state from the time of registration. The table object has no owner and lives just for
    // this call, whose result goes back to the caller.
    RegisterConnectSeed(QStringLiteral("qoGLMCurrency"), [](TqoGlobal* Global) {
        return TDBMCurrency(nullptr, Global).SeedDefault();
    });
}
