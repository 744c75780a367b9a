// The cash balance projection as of the last day of the generated receivables, next to one
// hand-written aggregate that gives the same rows and columns from the invoices and receipts
// (the generated book has no opening notes, returns, corrections, payables or giros: their
// branches run on empty tables).
#include <QDate>
#include <QString>
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "bench/ReceivableData.h"
#include "reports/qoKBLCashBalance.h"
#include "foundation/qoGlobal.h"

namespace {

const QDate kAsOf(2023, 12, 31);

// The open invoices as of the day, each in the week bucket of its due date, by hand.
QString handProjection()
{
    const QDate w = TDBLCashBalance::StartOfTheWeek(kAsOf);
    const auto day = [](const QDate& d) { return QStringLiteral("'%1'").arg(d.toString(QStringLiteral("yyyy-MM-dd"))); };
    QString buckets = QStringLiteral(", IF(x.TglJT < %1, x.Saldo, 0) b0").arg(day(w));
    for (int k = 1; k <= 8; ++k)
        buckets += QStringLiteral(", IF(x.TglJT >= %1 AND x.TglJT < %2, x.Saldo, 0) b%3")
                       .arg(day(w.addDays(7 * (k - 1))), day(w.addDays(7 * k)))
                       .arg(k);
    buckets += QStringLiteral(", IF(x.TglJT >= %1, x.Saldo, 0) b9").arg(day(w.addDays(56)));
    for (int k = 0; k < 10; ++k)
        buckets += QStringLiteral(", 0 h%1").arg(k);
    return QStringLiteral(
               "SELECT 1 IsPiut, 'Piutang - T' Jenis, x.BuktiTJual BuktiTrans, x.TglTJual TglTrans, x.TglJT%1, "
               "Concat(c.NmMCust, ' - ', c.KdMCust) SupCust, '' Keterangan FROM (SELECT j.BuktiTJual, j.TglTJual, "
               "j.IdMCust, IF(j.CaraBayar IN (1, 2), Date_Add(j.TglTJual, Interval j.CaraBayarTempo Day), "
               "j.TglTJual) TglJT, j.Netto - Coalesce(p.Jml, 0) Saldo FROM qoARTJual j LEFT JOIN (SELECT d.IdTRef, "
               "sum(d.Jml) Jml FROM qoARTBPiutDI d JOIN qoARTBPiut m ON (d.IdTBPiut = m.IdTBPiut) WHERE "
               "d.JenisTRef = 'T' AND m.Hapus = 0 AND m.Void = 0 AND m.TglTBPiut < %2 GROUP BY d.IdTRef) p ON "
               "(p.IdTRef = j.IdTJual) WHERE j.Hapus = 0 AND j.Void = 0 AND j.TglTJual < %2) x LEFT JOIN qoARMCust c "
               "ON (c.IdMCust = x.IdMCust) WHERE x.Saldo <> 0 ORDER BY TglTrans, BuktiTrans")
        .arg(buckets, day(kAsOf.addDays(1)));
}

void BM_CashBalanceProjection(benchmark::State& state)
{
    auto& data = bench::receivableData();
    if (!data.error.isEmpty())
        return state.SkipWithError(data.error.toStdString().c_str());
    TqoDBMySQL* connection = data.global->Connection;
    TDBLCashBalance projection(nullptr, data.global.get());
    const QString engine = projection.BuildSql({.AsOf = kAsOf});
    const QString hand = handProjection();
    bench::compare(state,
                   {{"engine",
                     [&] {
                         // The window's whole path: the rate check, then the statement.
                         QString message;
                         return projection.CheckRates(kAsOf, message) ? bench::readBare(connection, engine)
                                                                      : qint64(-1);
                     }},
                    {"hand", [&] { return bench::readBare(connection, hand); }}},
                   "engine", {{"engine", "hand"}});
}

}  // namespace

BENCHMARK(BM_CashBalanceProjection)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
