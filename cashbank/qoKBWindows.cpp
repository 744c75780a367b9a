#include "cashbank/qoKBWindows.h"

#include "cashbank/qoKBMBankForm.h"
#include "cashbank/qoKBMRek.h"
#include "shell/MainFormRegistry.h"
#include "shell/qoSYModuleServices.h"

void RegisterCashBankModule()
{
    RegisterMainWindow<TFormqoKBMBank>(802);
    TCompanyAccountServices& accounts = CompanyAccountServices();
    accounts.CreateTable = [](QWidget* Owner, TqoGlobal* Global) { return new TDBMRek(Owner, Global); };
    // The table object, a child of Owner, keeps the picker it made until Owner closes.
    accounts.CreateBrowse = [](QWidget* Owner, TqoGlobal* Global) {
        return (new TDBMRek(Owner, Global))->Browse();
    };
}
