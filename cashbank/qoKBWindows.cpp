#include "cashbank/qoKBWindows.h"

#include "cashbank/qoKBMBankForm.h"
#include "cashbank/qoKBTTransferForm.h"
#include "cashbank/qoKBMRek.h"
#include "shell/MainFormRegistry.h"
#include "shell/qoSYModuleServices.h"

void RegisterCashBankModule()
{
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
}
