/*
 * Defines the daily register of supplier down payments, payable payments and payable corrections
 * as a table of data, which the constructor hands to the shared register form. Each kind brings
 * its own title, template name, list and detail statements and picker.
 */
#include "payables/qoAPLTBHutHrnForm.h"

#include "ledger/qoGLMCurrency.h"
#include "parties/qoAPMSup.h"
#include "payables/qoAPTBHut.h"
#include "payables/qoAPTDPSup.h"
#include "payables/qoAPTKorHut.h"

namespace {

const TqoRegisterSide& side()
{
    // The list builders take arguments and so are wrapped in lambdas, while the detail builders
    // are passed as plain function pointers. The payable payment alone fills the second detail
    // slot, for its means of payment. The currency lookup uses a temporary object without owner,
    // gone once the code is returned.
    static const TqoRegisterSide s{
        .Name = "FormqoAPLTBHutHrn",
        .Title = "Laporan Pembayaran DP Supplier / Hutang Harian",
        .Party = "Supplier",
        .Alias = "MSup",
        .PartyPicker = RegisterPickerOf<TDBMSup>(),
        .Kinds = {{"Pembayaran DP Supplier", "TDPSup", "qoAPLTDPSupHrn", [] { return TDBTDPSup::BuildListSql(false, true); },
                   &TDBTDPSup::BuildDetailSql, {}, RegisterPickerOf<TDBTDPSup>()},
                  {"Pembayaran Hutang", "TBHut", "qoAPLTBHutHrn", [] { return TDBTBHut::BuildListSql(false, true); },
                   &TDBTBHut::BuildDetailSql, &TDBTBHut::BuildDetailBayarSql, RegisterPickerOf<TDBTBHut>()},
                  {"CN/DN Hutang", "TKorHut", "qoAPLTKorHutHrn", [] { return TDBTKorHut::BuildListSql(false, true); },
                   &TDBTKorHut::BuildDetailSql, {}, RegisterPickerOf<TDBTKorHut>()}},
        .BaseCurrencyCode = [](TqoGlobal* g) { return TDBMCurrency(nullptr, g).DefaultCode(); }};
    return s;
}

}  // namespace

TFormqoAPLTBHutHrn::TFormqoAPLTBHutHrn(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
    : TFormqoPartyRegister(Owner, Global, User, MenuId, side())
{
}
