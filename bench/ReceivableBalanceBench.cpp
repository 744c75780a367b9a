// The customers' balance statements on the generated receivables: the position of every
// customer next to one hand-written aggregate of the same rows, and one customer's ledger
// card of a year next to a hand-written union of the same rows.
#include <QDate>
#include <QString>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "bench/BenchSupport.h"
#include "bench/ReceivableData.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoQuery.h"
#include "parties/qoARMCust.h"

namespace {

constexpr int kCustomer = 2024;

// Every customer's down payments held and receivable owed at the end of 2023, each table
// summed by customer on its own and joined to the customers.
const QString kHandPosisi = QStringLiteral(
    "SELECT c.IdMCust \n"
    "     , Coalesce(sa.DP, 0) + Coalesce(dp.Jml, 0) - Coalesce(rf.Jml, 0) - Coalesce(db.Jml, 0) as JmlDP \n"
    "     , Coalesce(sa.Piut, 0) + Coalesce(j.Jml, 0) - Coalesce(r.Jml, 0) + Coalesce(k.Jml, 0) - Coalesce(b.Jml, 0) "
    "as JmlPiut \n"
    "  FROM qoARMCust c \n"
    "  LEFT JOIN (SELECT IdMCust, sum(IF(IsDP, Jml, 0)) DP, sum(IF(IsDP, 0, Jml)) Piut FROM qoARTSACust "
    "WHERE Hapus = 0 AND TglNota < '2024-01-01' GROUP BY IdMCust) sa ON (sa.IdMCust = c.IdMCust) \n"
    "  LEFT JOIN (SELECT IdMCust, sum(Total) Jml FROM qoARTDPCust WHERE Hapus = 0 AND Void = 0 "
    "AND TglTDPCust < '2024-01-01' GROUP BY IdMCust) dp ON (dp.IdMCust = c.IdMCust) \n"
    "  LEFT JOIN (SELECT IF(d.JenisMRef = 'S', s.IdMCust, p.IdMCust) IdMCust, sum(IF(d.Kurs = 0, 0, d.Jml / d.Kurs)) Jml "
    "FROM qoKBTTransferD d JOIN qoKBTTransfer t ON (t.IdTTransfer = d.IdTTransfer) "
    "LEFT JOIN qoARTSACust s ON (d.JenisMRef = 'S' AND s.IdTSACust = d.IdMRef) "
    "LEFT JOIN qoARTDPCust p ON (d.JenisMRef = 'D' AND p.IdTDPCust = d.IdMRef) "
    "WHERE t.Hapus = 0 AND t.Void = 0 AND t.MK = 0 AND d.JenisMRef IN ('S', 'D') AND t.TglTTransfer < '2024-01-01' "
    "GROUP BY 1) rf ON (rf.IdMCust = c.IdMCust) \n"
    "  LEFT JOIN (SELECT m.IdMCust, sum(d.Jml) Jml FROM qoARTBPiutDB d JOIN qoARTBPiut m ON (m.IdTBPiut = d.IdTBPiut) "
    "WHERE m.Hapus = 0 AND m.Void = 0 AND d.JenisMRef IN ('S', 'D') AND m.TglTBPiut < '2024-01-01' "
    "GROUP BY m.IdMCust) db ON (db.IdMCust = c.IdMCust) \n"
    "  LEFT JOIN (SELECT IdMCust, sum(Netto) Jml FROM qoARTJual WHERE Hapus = 0 AND Void = 0 "
    "AND TglTJual < '2024-01-01' GROUP BY IdMCust) j ON (j.IdMCust = c.IdMCust) \n"
    "  LEFT JOIN (SELECT IdMCust, sum(Netto) Jml FROM qoARTRJual WHERE Hapus = 0 AND Void = 0 "
    "AND TglTRJual < '2024-01-01' GROUP BY IdMCust) r ON (r.IdMCust = c.IdMCust) \n"
    "  LEFT JOIN (SELECT IdMCust, sum(TotalKoreksi) Jml FROM qoARTKorPiut WHERE Hapus = 0 AND Void = 0 "
    "AND TglTKorPiut < '2024-01-01' GROUP BY IdMCust) k ON (k.IdMCust = c.IdMCust) \n"
    "  LEFT JOIN (SELECT IdMCust, sum(TotalNota) Jml FROM qoARTBPiut WHERE Hapus = 0 AND Void = 0 "
    "AND TglTBPiut < '2024-01-01' GROUP BY IdMCust) b ON (b.IdMCust = c.IdMCust) \n"
    " WHERE c.Hapus = 0");

// The same customer's card of 2023 (the data holds invoices, receipts and down payments):
// the opening row, then the invoices, the settled lines of receipts and the down payments.
QString handKartu(int Id)
{
    return QStringLiteral(
               "SELECT %1 as IdMCust, 0 as IdTrans, '' as BuktiTrans, "
               "(SELECT Coalesce(sum(Netto), 0) FROM qoARTJual WHERE IdMCust = %1 AND Hapus = 0 AND Void = 0 "
               "AND TglTJual < '2023-01-01') - (SELECT Coalesce(sum(TotalNota), 0) FROM qoARTBPiut WHERE IdMCust = %1 "
               "AND Hapus = 0 AND Void = 0 AND TglTBPiut < '2023-01-01') - (SELECT Coalesce(sum(Total), 0) FROM "
               "qoARTDPCust WHERE IdMCust = %1 AND Hapus = 0 AND Void = 0 AND TglTDPCust < '2023-01-01') as Jml \n"
               "UNION ALL SELECT IdMCust, IdTJual, BuktiTJual, Netto FROM qoARTJual WHERE IdMCust = %1 AND Hapus = 0 "
               "AND Void = 0 AND TglTJual >= '2023-01-01' AND TglTJual < '2024-01-01' \n"
               "UNION ALL SELECT m.IdMCust, m.IdTBPiut, m.BuktiTBPiut, -d.Jml FROM qoARTBPiut m JOIN qoARTBPiutDI d "
               "ON (d.IdTBPiut = m.IdTBPiut) WHERE m.IdMCust = %1 AND m.Hapus = 0 AND m.Void = 0 "
               "AND m.TglTBPiut >= '2023-01-01' AND m.TglTBPiut < '2024-01-01' \n"
               "UNION ALL SELECT IdMCust, IdTDPCust, BuktiTDPCust, -Total FROM qoARTDPCust WHERE IdMCust = %1 "
               "AND Hapus = 0 AND Void = 0 AND TglTDPCust >= '2023-01-01' AND TglTDPCust < '2024-01-01'")
        .arg(Id);
}

// The server's plan of a statement, one line a table, printed once.
void explain(TqoDBMySQL* Connection, const char* Name, const QString& Sql)
{
    TqoQuery q(nullptr, Connection);
    if (!q.OpenSQL(QStringLiteral("EXPLAIN ") + Sql))
        return;
    std::fprintf(stderr, "EXPLAIN %s\n", Name);
    for (; !q.Eof(); q.Next())
        std::fprintf(stderr, "  %s %s type=%s key=%s rows=%s %s\n", qPrintable(q.FieldByName("select_type").AsString()),
                     qPrintable(q.FieldByName("table").AsString()), qPrintable(q.FieldByName("type").AsString()),
                     qPrintable(q.FieldByName("key").AsString()), qPrintable(q.FieldByName("rows").AsString()),
                     qPrintable(q.FieldByName("Extra").AsString()));
}

void BM_ARPosisiAllCustomers(benchmark::State& state)
{
    auto& data = bench::receivableData();
    if (!data.error.isEmpty())
        return state.SkipWithError(data.error.toStdString().c_str());
    TqoDBMySQL* connection = data.global->Connection;
    QString engine;
    TDBMCust::BuildPosisiSql(-1, QDate(2023, 12, 31), engine);
    explain(connection, "position", engine);
    explain(connection, "position by hand", kHandPosisi);
    bench::compare(state,
                   {{"engine", [&] { return bench::readBare(connection, engine); }},
                    {"hand", [&] { return bench::readBare(connection, kHandPosisi); }}},
                   "engine", {{"engine", "hand"}});
}

void BM_ARKartuOneCustomerYear(benchmark::State& state)
{
    auto& data = bench::receivableData();
    if (!data.error.isEmpty())
        return state.SkipWithError(data.error.toStdString().c_str());
    TqoDBMySQL* connection = data.global->Connection;
    QString engine;
    TDBMCust::BuildKartuSql(kCustomer, true, QDate(2023, 1, 1), QDate(2023, 12, 31), true, engine);
    explain(connection, "card", engine);
    const QString hand = handKartu(kCustomer);
    bench::compare(state,
                   {{"engine", [&] { return bench::readBare(connection, engine); }},
                    {"hand", [&] { return bench::readBare(connection, hand); }}},
                   "engine", {{"engine", "hand"}});
}

}  // namespace

BENCHMARK(BM_ARPosisiAllCustomers)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ARKartuOneCustomerYear)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
