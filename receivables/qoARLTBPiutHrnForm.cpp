/*
 * Describes the customers' payment register as data and leaves the work to TFormqoPartyRegister.
 * Each kind of document brings its caption, its names, its SQL builders and its picker, so the
 * constructor has nothing to do beyond passing the description on.
 */
#include "receivables/qoARLTBPiutHrnForm.h"

#include "ledger/qoGLMCurrency.h"
#include "parties/qoARMCust.h"
#include "receivables/qoARTBPiut.h"
#include "receivables/qoARTDPCust.h"
#include "receivables/qoARTKorPiut.h"

namespace {

const TqoRegisterSide& side()
{
    // Only the receipts fill the slot after the detail builder, with the query for their means of
    // payment; the other two kinds leave it empty. The list builders sit in lambdas that fix their
    // two arguments. The currency table has no owner and lives just for the one call.
    static const TqoRegisterSide s{
        .Name = "FormqoARLTBPiutHrn",
        .Title = "Laporan Pembayaran DP Customer / Piutang Harian",
        .Party = "Customer",
        .Alias = "MCust",
        .PartyPicker = RegisterPickerOf<TDBMCust>(),
        .Kinds = {{"Pembayaran DP Customer", "TDPCust", "qoARLTDPCustHrn",
                   [] { return TDBTDPCust::BuildListSql(false, true); }, &TDBTDPCust::BuildDetailSql, {},
                   RegisterPickerOf<TDBTDPCust>()},
                  {"Pembayaran Piutang", "TBPiut", "qoARLTBPiutHrn", [] { return TDBTBPiut::BuildListSql(false, true); },
                   &TDBTBPiut::BuildDetailSql, &TDBTBPiut::BuildDetailBayarSql, RegisterPickerOf<TDBTBPiut>()},
                  {"CN/DN Piutang", "TKorPiut", "qoARLTKorPiutHrn",
                   [] { return TDBTKorPiut::BuildListSql(false, true); }, &TDBTKorPiut::BuildDetailSql, {},
                   RegisterPickerOf<TDBTKorPiut>()}},
        .BaseCurrencyCode = [](TqoGlobal* g) { return TDBMCurrency(nullptr, g).DefaultCode(); }};
    return s;
}

}  // namespace

TFormqoARLTBPiutHrn::TFormqoARLTBPiutHrn(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
    : TFormqoPartyRegister(Owner, Global, User, MenuId, side())
{
}
