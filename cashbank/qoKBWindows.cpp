#include "cashbank/qoKBWindows.h"

#include "cashbank/qoKBMRek.h"
#include "shell/qoSYModuleServices.h"

namespace {

bool companyAccount(bool Found, const TMRek& Rek, TCompanyAccount& Account)
{
    if (Found)
        Account = {Rek.IdMRek, Rek.KdMRek, Rek.NmMRek, Rek.Aktif};
    return Found;
}

}  // namespace

void RegisterCashBankModule()
{
    TCompanyAccountServices& accounts = CompanyAccountServices();
    accounts.GetById = [](TqoGlobal* Global, int Id, TCompanyAccount& Account) {
        TMRek rek;
        return companyAccount(TDBMRek(nullptr, Global).GetById(Id, rek), rek, Account);
    };
    accounts.GetByKode = [](TqoGlobal* Global, const QString& Kode, TCompanyAccount& Account) {
        TMRek rek;
        return companyAccount(TDBMRek(nullptr, Global).GetByKode(Kode, rek), rek, Account);
    };
    // The table object, a child of Owner, keeps the picker it made until Owner closes.
    accounts.CreateBrowse = [](QWidget* Owner, TqoGlobal* Global) {
        return (new TDBMRek(Owner, Global))->Browse();
    };
}
