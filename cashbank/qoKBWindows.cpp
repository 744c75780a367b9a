#include "cashbank/qoKBWindows.h"

#include "cashbank/qoKBAccountForm.h"
#include "cashbank/qoKBAccountInputForm.h"
#include "cashbank/qoKBLCashFlowForm.h"
#include "cashbank/qoKBLStatusGiroForm.h"
#include "cashbank/qoKBMGiroForm.h"
#include "cashbank/qoKBMGiroInputForm.h"
#include "cashbank/qoKBTSAForm.h"
#include "cashbank/qoKBTSAGiroForm.h"

#include "cashbank/qoKBMBankForm.h"
#include "cashbank/qoKBTTransferForm.h"
#include "cashbank/qoKBMRek.h"
#include "cashbank/qoKBTCairGiroForm.h"
#include "cashbank/qoKBLKartuKBForm.h"
#include "cashbank/qoKBLTTransferHrnForm.h"
#include "cashbank/qoKBTGantiGiroForm.h"
#include "cashbank/qoKBTTolakGiroForm.h"
#include "shell/MainFormRegistry.h"
#include "shell/qoSYModuleServices.h"

void RegisterCashBankRegisters();

namespace {

// A list window of one direction per menu: incoming (MK 1) on MenuMasuk, outgoing on MenuKeluar.
template <class TForm>
void registerDirections(int MenuMasuk, int MenuKeluar)
{
    for (const auto& [menu, mk] : {std::pair{MenuMasuk, 1}, std::pair{MenuKeluar, 0}})
        RegisterMainWindow(menu, [mk](const TMainWindowRequest& r) -> QDialog* {
            return CreateForm<TForm>(r.Owner, r.Global, *r.User, r.MenuId, mk);
        });
}

}  // namespace

void RegisterCashBankModule()
{
    RegisterCashBankRegisters();
    // Receipts and payments.
    registerDirections<TFormqoKBTTransfer>(811, 812);
    RegisterMainWindow<TFormqoKBMBank>(802);
    TCompanyAccountServices& accounts = CompanyAccountServices();
    accounts.CreateTable = [](QWidget* Owner, TqoGlobal* Global) { return new TDBMRek(Owner, Global); };
    // The table object, a child of Owner, keeps the picker it made until Owner closes.
    accounts.CreateBrowse = [](QWidget* Owner, TqoGlobal* Global) {
        return (new TDBMRek(Owner, Global))->Browse();
    };
    // The giro documents: clearings, bounces and the replacements of bounced giros.
    registerDirections<TFormqoKBTCairGiro>(813, 814);
    registerDirections<TFormqoKBTTolakGiro>(815, 816);
    registerDirections<TFormqoKBTGantiGiro>(817, 818);
    // The daily register of receipts and payments, and the ledger card.
    RegisterMainWindow<TFormqoKBLTTransferHrn>(831);
    RegisterMainWindow<TFormqoKBLKartuKB>(851);
    RegisterMainWindow<TFormqoKBLStatusGiro>(852);
    RegisterMainWindow<TFormqoKBLCashFlow>(854);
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
    RegisterMainWindow<TFormqoKBTSAGiroM>(26);
    RegisterMainWindow<TFormqoKBTSAGiroK>(27);
    // The masters other windows offer to add (Shift+F3): bank accounts and giros.
    RegisterAddMasterForm<TFormqoKBMRekInput, TMRek>(803);
    RegisterAddMasterForm<TFormqoKBMGiroMInput, TMGiroM>(804);
    RegisterAddMasterForm<TFormqoKBMGiroKInput, TMGiroK>(805);
}
