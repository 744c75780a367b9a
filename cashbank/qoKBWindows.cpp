#include "cashbank/qoKBWindows.h"

#include "cashbank/qoKBAccountForm.h"
#include "cashbank/qoKBAccountInputForm.h"
#include "cashbank/qoKBMGiroForm.h"
#include "cashbank/qoKBTSAForm.h"

#include "cashbank/qoKBMBankForm.h"
#include "cashbank/qoKBMRek.h"
#include "shell/MainFormRegistry.h"
#include "shell/qoSYModuleServices.h"

void RegisterCashBankRegisters();

void RegisterCashBankModule()
{
    RegisterCashBankRegisters();
    RegisterMainWindow<TFormqoKBMBank>(802);
    TCompanyAccountServices& accounts = CompanyAccountServices();
    accounts.CreateTable = [](QWidget* Owner, TqoGlobal* Global) { return new TDBMRek(Owner, Global); };
    // The table object, a child of Owner, keeps the picker it made until Owner closes.
    accounts.CreateBrowse = [](QWidget* Owner, TqoGlobal* Global) {
        return (new TDBMRek(Owner, Global))->Browse();
    };
}

// Cash and bank accounts, giros and the opening balances of the accounts.
void RegisterCashBankRegisters()
{
    RegisterMainWindow<TFormqoKBMKas>(801);
    RegisterMainWindow<TFormqoKBMRek>(803);
    RegisterMainWindow<TFormqoKBMGiroM>(804);
    RegisterMainWindow<TFormqoKBMGiroK>(805);
    RegisterMainWindow<TFormqoKBTSAKas>(24);
    RegisterMainWindow<TFormqoKBTSARek>(25);
    RegisterAddMasterWindow(803, [](QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId) {
        TMRek record;
        std::unique_ptr<TFormqoKBMRekInput> form(CreateForm<TFormqoKBMRekInput>(Owner, Global, User, MenuId, &record, 1));
        form->exec();
    });
}
