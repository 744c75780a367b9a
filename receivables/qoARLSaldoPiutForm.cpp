/*
 * Supplies the customers' half of a balance report whose flow lives in TFormqoPartyBalance. The
 * constructor hands the base a fixed description of the customer side, and the overrides answer
 * its requests for the default currency and for the position, ledger card and summary statements,
 * which TDBMCust writes.
 */
#include "receivables/qoARLSaldoPiutForm.h"

#include "foundation/qoGlobal.h"
#include "ledger/qoGLMCurrency.h"
#include "parties/qoARMCust.h"

namespace {

const TqoPartyReportSide& side()
{
    // Static, because the function returns a reference that must outlive the call.
    static const TqoPartyReportSide s{.Mod = "AR", .Party = "Customer", .Table = "qoARMCust", .Alias = "MCust",
                                      .Id = "IdMCust", .Kode = "KdMCust", .Nama = "NmMCust", .Credit = "Piut",
                                      .Word = "Piutang", .Movements = {"JmlJual", "JmlRJual", "JmlKorPiut", "JmlBPiut"}};
    return s;
}

}  // namespace

TFormqoARLSaldoPiut::TFormqoARLSaldoPiut(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, Kind Report)
    : TFormqoPartyBalance(Owner, Global, User, MenuId, side(), Report),
      DBMCust(new TDBMCust(this, Global)),
      DBMCurrency(new TDBMCurrency(this, Global))
{
    // The lambdas read the table pointers when they run, not here.
    AddGroupPickers([this] { return DBMCust->Browse(); }, [this] { return DBMCurrency->Browse(); });
}

int TFormqoARLSaldoPiut::DefaultCurrencyId() const
{
    return DBMCurrency->DefaultId();
}

QString TFormqoARLSaldoPiut::DefaultCurrencyCode() const
{
    return DBMCurrency->DefaultCode();
}

QString TFormqoARLSaldoPiut::PosisiStatement(const QDate& Tgl) const
{
    QString sql;
    TDBMCust::BuildPosisiSql(Global->Connection, -1, Tgl, sql);
    return sql;
}

QString TFormqoARLSaldoPiut::KartuStatement(bool DP, bool Credit, const QDate& From, const QDate& To) const
{
    QString sql;
    // The credit flag goes last here, after the dates, while BuildRekapSql takes both flags ahead
    // of them.
    TDBMCust::BuildKartuSql(Global->Connection, -1, DP, From, To, Credit, sql);
    return sql;
}

QString TFormqoARLSaldoPiut::RekapStatement(bool DP, bool Credit, const QDate& From, const QDate& To) const
{
    QString sql;
    TDBMCust::BuildRekapSql(Global->Connection, DP, Credit, From, To, sql);
    return sql;
}
