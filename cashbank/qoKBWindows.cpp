#include "cashbank/qoKBWindows.h"

#include "cashbank/qoKBMBankForm.h"
#include "cashbank/qoKBMRek.h"
#include "cashbank/qoKBTCairGiroForm.h"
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
    // Giro clearings: incoming giros on 813, outgoing on 814.
    for (const auto& [menu, mk] : {std::pair{813, 1}, std::pair{814, 0}})
        RegisterMainWindow(menu, [mk](const TMainWindowRequest& r) -> QDialog* {
            return CreateForm<TFormqoKBTCairGiro>(r.Owner, r.Global, *r.User, r.MenuId, mk);
        });
}
