/*
 * Describes the customers' opening rows to the shared opening-balance code and leaves the work to
 * it. One side description names the tables, aliases and down payment SQL; the constructor and
 * both list statements use it, so they agree on what a row is. The column list ties record fields
 * to table columns, and the list of uses names the document lines that can refer to a row.
 */
#include "receivables/qoARTSACust.h"

#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "receivables/qoARTDPCust.h"

const TqoOpeningSide& TDBTSACust::CustomerSide()
{
    // Built on the first call and then shared, so its SQL helpers don't run during program
    // start-up. The salesman join is an outer one: a row with IdMSales 0 and no matching salesman
    // still appears, with '' as code and name.
    static const TqoOpeningSide side{
        .Table = "qoARTSACust",
        .Alias = "TSACust",
        .Party = "qoARMCust",
        .PartyAlias = "MCust",
        .PartyKey = "MCust",
        .Credit = "Piut",
        .Payment = "qoARTBPiut",
        .Noun = "customer",
        .DPSaldo = DownPaymentSaldoSql(QStringLiteral("TSACust.Jml")),
        .DPJoins = DownPaymentUseJoins(QStringLiteral("S"), QStringLiteral("TSACust.IdTSACust")),
        .ExtraColumns = "Coalesce(MSales.KdMSales, '') as KdMSales, Coalesce(MSales.NmMSales, '') as NmMSales, ",
        .ExtraJoins = "LEFT OUTER JOIN qoARMSales MSales ON (TSACust.IdMSales = MSales.IdMSales)\n"};
    return side;
}

// CustomerSide is called while the base is still being built, which works because it is static and
// touches no member. HasAktif is false as the record carries no active flag.
TDBTSACust::TDBTSACust(QObject* Owner, TqoGlobal* Global_)
    : TqoOpeningTableOf(CustomerSide(), Owner, Global_,
                        TqoTableInfo{.Table = "qoARTSACust", .Alias = "TSACust", .IdField = "IdTSACust",
                                     .KodeField = "BuktiTSACust", .Noun = "saldo awal customer",
                                     .KodeCaption = "No. Bukti", .HasAktif = false},
                        &TTSACust::IdTSACust, &TTSACust::BuktiTSACust)
{
}

QList<TqoColumn<TTSACust>> TDBTSACust::Columns() const
{
    using R = TTSACust;
    // The customer's code and name belong to the customer table, so they are marked Shown instead
    // of being listed as plain columns of this one.
    return QList<TqoColumn<R>>{Col("IdMCust", &R::IdMCust),
                               Col("IdMSales", &R::IdMSales),
                               Kept(Col("TglTSACust", &R::TglTSACust)),
                               Col("IsDP", &R::IsDP),
                               Col("BuktiTSACust", &R::BuktiTSACust),
                               Col("TglNota", &R::TglNota),
                               Col("TglJT", &R::TglJT),
                               Col("Jml", &R::Jml),
                               Col("IdMCurrency", &R::IdMCurrency),
                               Rate("Kurs", &R::Kurs)} +
           Stamps() +
           QList<TqoColumn<R>>{Col("Keterangan", &R::Keterangan), Shown(Col("KdMCust", &R::KdMCust)),
                               Shown(Col("NmMCust", &R::NmMCust))};
}

QString TDBTSACust::BuildListSql(bool ActiveOnly)
{
    return OpeningSummarySql(CustomerSide(), ActiveOnly);
}

QString TDBTSACust::BuildDetailSql(bool ActiveOnly)
{
    return OpeningDetailSql(CustomerSide(), ActiveOnly);
}

QList<TqoInUse> TDBTSACust::OpeningUses(bool CountVoid) const
{
    // Captures CountVoid so that the entries below all treat void documents alike.
    const auto use = [CountVoid](const char* Lines, const char* Header, const char* Ref, const char* Extra,
                                 const char* Message) {
        return OpeningUse(QLatin1String(Lines), QLatin1String(Header), QLatin1String(Ref), QLatin1String(Extra),
                          QLatin1String(Message), CountVoid);
    };
    // MRef lines use the row as a down payment, TRef lines settle or correct it as a note. The
    // receipt qoARTBPiut is listed twice because its DB lines can use up a down payment while its
    // DI lines pay a note. The MK conditions limit cash/bank transfers to 0 and giro replacements
    // to 1.
    return {use("qoKBTTransferD", "qoKBTTransfer", "MRef", " and m.MK = 0",
                "Saldo awal DP No. %1 sudah pernah digunakan pada transaksi detail penerimaan / pembayaran kas "
                "bank %2."),
            use("qoKBTGantiGiroD", "qoKBTGantiGiro", "MRef", " and m.MK = 1",
                "Saldo awal DP No. %1 sudah pernah digunakan pada transaksi penggantian giro %2."),
            use("qoARTBPiutDB", "qoARTBPiut", "MRef", "",
                "Saldo awal DP %1 sudah pernah digunakan pada transaksi detail pembayaran piutang customer %2."),
            use("qoARTBPiutDI", "qoARTBPiut", "TRef", "",
                "Saldo awal piutang %1 sudah pernah digunakan pada transaksi detail pembayaran piutang customer "
                "%2."),
            use("qoARTKorPiutD", "qoARTKorPiut", "TRef", "",
                "Saldo awal Piutang %1 sudah pernah digunakan pada transaksi detail CN/DN piutang customer %2.")};
}
