#include "cashbank/qoKBWindows.h"

#include "cashbank/qoKBAccountForm.h"
#include "cashbank/qoKBAccountInputForm.h"
#include "cashbank/qoKBMGiroForm.h"
#include "cashbank/qoKBMGiroInputForm.h"
#include "cashbank/qoKBTSAForm.h"

#include "cashbank/qoKBMBankForm.h"
#include "cashbank/qoKBTTransferForm.h"
#include "cashbank/qoKBMRek.h"
#include "cashbank/qoKBTCairGiroForm.h"
#include "shell/MainFormRegistry.h"
#include "shell/qoSYModuleServices.h"

void RegisterCashBankRegisters();

void RegisterCashBankModule()
{
    RegisterCashBankRegisters();
    // Receipts and payments: one list window, its direction bound per menu number.
    for (const std::pair<int, int>& menu : {std::pair{811, 1}, std::pair{812, 0}})
        RegisterMainWindow(menu.first, [mk = menu.second](const TMainWindowRequest& r) -> QDialog* {
            return CreateForm<TFormqoKBTTransfer>(r.Owner, r.Global, *r.User, r.MenuId, mk);
        });
    RegisterMainWindow<TFormqoKBMBank>(802);
    TCompanyAccountServices& accounts = CompanyAccountServices();
    accounts.CreateTable = [](QWidget* Owner, TqoGlobal* Global) { return new TDBMRek(Owner, Global); };
    // The table object, a child of Owner, keeps the picker it made until Owner closes.
    accounts.CreateBrowse = [](QWidget* Owner, TqoGlobal* Global) {
        return (new TDBMRek(Owner, Global))->Browse();
    };
    // Giro clearings: incoming giros on 813, outgoing on 814.
    for (const auto& [menu, mk] : {std::pair{813, 1}, std::pair{814, 0}})
        RegisterMainWindow(menu, [mk](const TMainWindowRequest& r) -> QDialog* {
            return CreateForm<TFormqoKBTCairGiro>(r.Owner, r.Global, *r.User, r.MenuId, mk);
        });
}

// A fresh record of a master in its entry window, mode 1.
template <class TForm, class R>
void addMaster(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
{
    R record;
    std::unique_ptr<TForm> form(CreateForm<TForm>(Owner, Global, User, MenuId, &record, 1));
    form->exec();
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
    // The masters other windows offer to add (Shift+F3): bank accounts and giros.
    RegisterAddMasterWindow(803, &addMaster<TFormqoKBMRekInput, TMRek>);
    RegisterAddMasterWindow(804, &addMaster<TFormqoKBMGiroMInput, TMGiroM>);
    RegisterAddMasterWindow(805, &addMaster<TFormqoKBMGiroKInput, TMGiroK>);
}
