// The stock figures on the generated trading company (bench/StockData), 1 and 3 years, each
// side by side with the hand-written SQL a MariaDB developer would write for the same figure,
// timed in one run and alternating which side runs first:
//   BM_StockQty     GetStockQty of 200 random stocked items (build, open, read) against one
//                   aggregate query for that item, in 7 rounds after a warm-up round, the side
//                   first moving on each item; p50, p95 and min of each and their ratios. The
//                   figures must agree item by item, and (the check) the one-item statement
//                   must give Qty, QtyReal and Total exactly as the every-item statement over
//                   the remainder tables gives them for that item.
//   BM_PosAllItems  the stock position of every item as of a date (temporary tables, the
//                   statement, every row read) against the best hand-written aggregate.
#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/StockData.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoQuery.h"
#include "inventory/qoINMBrg.h"

namespace {

// The figures of one item as a statement gives them.
struct Figures {
    int Qty = 0;
    int QtyReal = 0;
    qint64 Total = 0;  // ten-thousandths
    bool operator==(const Figures&) const = default;
};

// "COALESCE((SELECT SUM(d.Qty) FROM <lines> d JOIN <header> m ... WHERE <cond>), 0)" for one
// item over the live documents of a kind.
QString sumOf(const char* Lines, const char* Header, const char* Key, const QString& Where,
              int Item)
{
    return QStringLiteral("COALESCE((SELECT SUM(d.Qty) FROM %1 d JOIN %2 m ON m.%3 = d.%3 "
                          "WHERE d.IdMBrg = %4 AND m.Hapus = 0 AND m.Void = 0%5), 0)")
        .arg(QLatin1String(Lines), QLatin1String(Header), QLatin1String(Key))
        .arg(Item)
        .arg(Where.isEmpty() ? QString() : QStringLiteral(" AND ") + Where);
}

// The physical stock of one item over all dates, written by hand: the invoiced documents,
// the open receipts less what invoiced them, the loans returned while their note is open, the
// open notes less what invoiced them. Correlated sums by index, one statement.
QString handQty(int Item)
{
    const auto consumed = [Item](const char* Lines, const char* Header, const char* Key,
                                 const char* Ref, const char* Outer) {
        return QStringLiteral("COALESCE((SELECT SUM(cd.Qty) FROM %1 cd JOIN %2 cm ON cm.%3 = cd.%3 "
                              "WHERE cd.IdMBrg = %4 AND cm.Hapus = 0 AND cm.Void = 0 AND cm.%5 = %6.%5), 0)")
            .arg(QLatin1String(Lines), QLatin1String(Header), QLatin1String(Key))
            .arg(Item)
            .arg(QLatin1String(Ref), QLatin1String(Outer));
    };
    const QString item = QString::number(Item);
    return QStringLiteral("SELECT ") + item + QStringLiteral(" AS IdMBrg, ") +
           QStringLiteral("COALESCE((SELECT SUM(Qty) FROM qoINTSABrg WHERE IdMBrg = ") + item +
           QStringLiteral("), 0)\n + ") + sumOf("qoAPTBeliD", "qoAPTBeli", "IdTBeli", {}, Item) +
           QStringLiteral("\n + ") + sumOf("qoARTRJualD", "qoARTRJual", "IdTRJual", {}, Item) +
           QStringLiteral("\n - ") + sumOf("qoARTJualD", "qoARTJual", "IdTJual", {}, Item) +
           QStringLiteral("\n - ") + sumOf("qoAPTRBeliD", "qoAPTRBeli", "IdTRBeli", {}, Item) +
           QStringLiteral("\n + ") +
           sumOf("qoINTPenyesuaianD", "qoINTPenyesuaian", "IdTPenyesuaian", {}, Item) +
           QStringLiteral("\n + COALESCE((SELECT SUM(GREATEST(d.Qty - ") +
           consumed("qoAPTBeliD", "qoAPTBeli", "IdTBeli", "IdTLPB", "m") + QStringLiteral(" - ") +
           consumed("qoARTRJualD", "qoARTRJual", "IdTRJual", "IdTLPB", "m") +
           QStringLiteral(", 0)) FROM qoINTLPBD d JOIN qoINTLPB m ON m.IdTLPB = d.IdTLPB "
                          "WHERE d.IdMBrg = ") +
           item +
           QStringLiteral(" AND m.Hapus = 0 AND m.Void = 0 AND m.StatusTLPB = 0 AND m.JenisTLPB <> 2), 0)"
                          "\n + COALESCE((SELECT SUM(d.Qty) FROM qoINTLPBD d JOIN qoINTLPB m ON m.IdTLPB = d.IdTLPB "
                          "WHERE d.IdMBrg = ") +
           item +
           QStringLiteral(" AND m.Hapus = 0 AND m.Void = 0 AND m.JenisTLPB = 2 AND EXISTS (SELECT 1 FROM "
                          "qoINTSJD sd JOIN qoINTSJ s ON s.IdTSJ = sd.IdTSJ WHERE s.IdTSJ = m.IdTSJ AND "
                          "sd.IdMBrg = ") +
           item +
           QStringLiteral(" AND s.Hapus = 0 AND s.Void = 0 AND s.StatusTSJ = 0)), 0)"
                          "\n - COALESCE((SELECT SUM(IF(o.Qty - o.L - o.J - o.R >= 0, o.Qty - o.J - o.R, o.L)) "
                          "FROM (SELECT d.Qty, ") +
           consumed("qoINTLPBD", "qoINTLPB", "IdTLPB", "IdTSJ", "m") + QStringLiteral(" AS L, ") +
           consumed("qoARTJualD", "qoARTJual", "IdTJual", "IdTSJ", "m") + QStringLiteral(" AS J, ") +
           consumed("qoAPTRBeliD", "qoAPTRBeli", "IdTRBeli", "IdTSJ", "m") +
           QStringLiteral(" AS R FROM qoINTSJD d JOIN qoINTSJ m ON m.IdTSJ = d.IdTSJ WHERE d.IdMBrg = ") +
           item +
           QStringLiteral(" AND m.Hapus = 0 AND m.Void = 0 AND m.StatusTSJ = 0) o), 0) AS Qty");
}

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// The figures of every row of Sql (IdMBrg, Qty, QtyReal, Total; absent columns read 0).
bool readFigures(TqoQuery& q, const QString& Sql, std::map<int, Figures>& Out)
{
    if (!q.OpenSQL(Sql))
        return false;
    const bool real = q.FieldExists("QtyReal"), total = q.FieldExists("Total");
    for (; !q.Eof(); q.Next())
        Out[q.FieldByName("IdMBrg").AsInteger()] = {
            q.FieldByName("Qty").AsInteger(), real ? q.FieldByName("QtyReal").AsInteger() : 0,
            total ? q.FieldByName("Total").AsCurrency().raw() : 0};
    q.Close();
    return true;
}

void BM_StockQty(benchmark::State& state)
{
    bench::StockData& data = bench::stockData(int(state.range(0)));
    if (!data.error.isEmpty())
        return state.SkipWithError(data.error.toStdString().c_str());
    TDBMBrg brg(nullptr, data.global.get(), 0);
    TqoQuery q(nullptr, data.global->Connection);
    std::vector<int> items;
    if (!q.OpenSQL("SELECT IdMBrg FROM qoINMBrg WHERE HasStock = 1 AND Hapus = 0 "
                   "ORDER BY CRC32(CONCAT('pick', IdMBrg)) LIMIT 200"))
        return state.SkipWithError("no items");
    for (; !q.Eof(); q.Next())
        items.push_back(q.FieldByName("IdMBrg").AsInteger());
    q.Close();

    // The check: the one-item statement against the every-item one over the remainder tables.
    const QDate far = TDBMBrg::FarDate();
    QString all;
    std::map<int, Figures> every;
    if (!brg.BuildPosStockSql(true, -1, far, far, QString(), 0, all) || !readFigures(q, all, every))
        return state.SkipWithError("every item's position failed");
    int mismatches = 0;
    for (int item : items) {
        QString one;
        std::map<int, Figures> single;
        if (!brg.BuildPosStockSql(true, item, far, far, QString(), 0, one) ||
            !readFigures(q, one, single))
            return state.SkipWithError("one item's position failed");
        if (single[item] != every[item])
            ++mismatches;
    }

    std::vector<double> engine, hand;
    int differ = 0;
    for (auto _ : state) {
        for (int round = -1; round < bench::MinRounds; ++round)  // one warm-up round, then the counted
            for (size_t i = 0; i < items.size(); ++i) {
                const int item = items[i];
                qint64 qty = 0, handQtyValue = 0;
                double a = 0, b = 0;
                const auto runEngine = [&] {
                    QElapsedTimer t;
                    t.start();
                    const bool ok = brg.GetStockQty(item, QString(), 0, qty);
                    a = double(t.nsecsElapsed()) / 1e6;
                    return ok;
                };
                const auto runHand = [&] {
                    QElapsedTimer t;
                    t.start();
                    const bool ok = q.OpenSQL(handQty(item));
                    if (ok) {
                        handQtyValue = q.FieldByName("Qty").AsLargeInt();
                        q.Close();
                    }
                    b = double(t.nsecsElapsed()) / 1e6;
                    return ok;
                };
                const bool ok = (i + size_t(round + 1)) % 2 ? (runEngine() && runHand())
                                                             : (runHand() && runEngine());
                if (!ok)
                    return state.SkipWithError(bench::dialogs().last.toStdString().c_str());
                if (qty != handQtyValue)
                    ++differ;
                if (round >= 0) {
                    engine.push_back(a);
                    hand.push_back(b);
                }
            }
        state.SetIterationTime(percentile(engine, 0.5) / 1000.0);
    }
    state.counters["engine_p50_ms"] = percentile(engine, 0.5);
    state.counters["engine_p95_ms"] = percentile(engine, 0.95);
    state.counters["hand_p50_ms"] = percentile(hand, 0.5);
    state.counters["hand_p95_ms"] = percentile(hand, 0.95);
    state.counters["engine/hand_p50"] = percentile(engine, 0.5) / percentile(hand, 0.5);
    state.counters["engine/hand_p95"] = percentile(engine, 0.95) / percentile(hand, 0.95);
    state.counters["engine/hand_min"] = percentile(engine, 0) / percentile(hand, 0);
    state.counters["items"] = double(items.size());
    state.counters["hand_differs"] = differ;
    state.counters["one_vs_every_mismatches"] = mismatches;
    state.counters["lines"] = double(data.documentLines());
    if (differ || mismatches)
        state.SkipWithError("the figures disagree");
}

void BM_PosAllItems(benchmark::State& state)
{
    bench::StockData& data = bench::stockData(int(state.range(0)));
    if (!data.error.isEmpty())
        return state.SkipWithError(data.error.toStdString().c_str());
    TDBMBrg brg(nullptr, data.global.get(), 0);
    TqoDBMySQL* connection = data.global->Connection;
    const QDate asOf(2023, 12, 31);
    // The rows, columns and order must agree before they are timed (the engine's statement
    // reads the remainder tables it has just built on this connection).
    {
        QString sql;
        if (!brg.BuildPosStockSql(true, -1, asOf, asOf, QString(), 0, sql))
            return state.SkipWithError(bench::dialogs().last.toStdString().c_str());
        if (!bench::sameResult(state, connection, {sql, bench::handStockPosition(asOf)}))
            return;
    }
    // Where the engine's time goes: building the remainder tables, then the statement.
    {
        QElapsedTimer t;
        t.start();
        QString sql;
        brg.BuildPosStockSql(true, -1, asOf, asOf, QString(), 0, sql);
        state.counters["engine_build_ms"] = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        bench::readBare(connection, sql);
        state.counters["engine_statement_ms"] = double(t.nsecsElapsed()) / 1e6;
    }
    bench::compare(state,
                   {{"engine",
                     [&] {
                         QString sql;
                         return brg.BuildPosStockSql(true, -1, asOf, asOf, QString(), 0, sql)
                                    ? bench::readBare(connection, sql)
                                    : qint64(-1);
                     }},
                    {"hand", [&] { return bench::readBare(connection, bench::handStockPosition(asOf)); }}},
                   "engine", {{"engine", "hand"}});
    state.counters["lines"] = double(data.documentLines());
}

}  // namespace

BENCHMARK(BM_StockQty)->Arg(1)->Arg(3)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PosAllItems)->Arg(1)->Arg(3)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
