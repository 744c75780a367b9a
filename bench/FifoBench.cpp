// The FIFO cost run on the generated trading company (bench/StockData, ending in December
// 2023), from the first of December (a month, over one and three years of history) and from
// the first of January 2023 (a whole year), against its floor: reading the same two statements of the stock card the run
// reads (the layers open at the start and the transaction list) and writing as many piece,
// layer and cost rows as the run writes, in bulk and in one transaction. Timed in one run,
// alternating which side goes first; the run is checked to leave the same rows each time.
#include <QElapsedTimer>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "bench/StockData.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoQuery.h"
#include "inventory/qoRunFIFO.h"

namespace {

// Every row of Text as literal value lists, the way a bulk statement sends them.
QStringList valueRows(TqoDBMySQL* Connection, const QString& Text)
{
    QStringList out;
    QSqlQuery q(Connection->Handle());
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.exec(Text))
        return out;
    const int columns = q.record().count();
    while (q.next()) {
        QStringList v;
        for (int c = 0; c < columns; ++c)
            v << QLatin1Char('\'') + q.value(c).toString() + QLatin1Char('\'');
        out << v.join(QStringLiteral(", "));
    }
    return out;
}

bool run(TqoDBMySQL* Connection, const QString& Text)
{
    QSqlQuery q(Connection->Handle());
    return q.exec(Text);
}

// Rows inserted into Table in statements of 2000 rows, as the run writes.
bool bulkInsert(TqoDBMySQL* Connection, const QString& Table, const QStringList& Rows)
{
    for (qsizetype i = 0; i < Rows.size(); i += 2000)
        if (!run(Connection, QStringLiteral("INSERT INTO ") + Table + QStringLiteral(" VALUES (") +
                                 Rows.mid(i, 2000).join(QStringLiteral("), (")) + QStringLiteral(")")))
            return false;
    return true;
}

// Rows (line id, cost, total) written into Table's cost columns by Key, 2000 a statement.
bool bulkUpdate(TqoDBMySQL* Connection, const QString& Table, const QString& Key, const QStringList& Rows)
{
    for (qsizetype i = 0; i < Rows.size(); i += 2000) {
        QStringList part = Rows.mid(i, 2000);
        for (QString& r : part)
            r.prepend(QStringLiteral("SELECT "));
        part[0] = QStringLiteral("SELECT 0 AS Id, CAST(0 AS DECIMAL(19,4)) AS HPP, CAST(0 AS DECIMAL(19,4)) AS HPPTotal "
                                 "FROM DUAL WHERE 1 = 0 UNION ALL ") + part[0];
        if (!run(Connection, QStringLiteral("UPDATE ") + Table + QStringLiteral(" t INNER JOIN (") +
                                 part.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") v ON (t.") + Key +
                                 QStringLiteral(" = v.Id) SET t.HPP = v.HPP, t.HPPTotal = v.HPPTotal")))
            return false;
    }
    return true;
}

void BM_FifoRun(benchmark::State& state)
{
    bench::StockData& data = bench::stockData(int(state.range(1)));
    if (!data.error.isEmpty())
        return state.SkipWithError(data.error.toStdString().c_str());
    TqoGlobal* global = data.global.get();
    TqoDBMySQL* connection = global->Connection;
    const QDate start = state.range(0) == 1 ? QDate(2023, 12, 1) : QDate(2023, 1, 1);
    TRunFIFO fifo(nullptr, global);

    // A first run leaves the costs of the range; what it wrote is what the floor writes.
    QElapsedTimer t;
    t.start();
    if (!fifo.Run(QString(), false, false, start))
        return state.SkipWithError(bench::dialogs().last.toStdString().c_str());
    state.counters["first_run_ms"] = double(t.nsecsElapsed()) / 1e6;
    const QString from = QStringLiteral("'") + start.toString(Qt::ISODate) + QStringLiteral("'");
    struct Written {
        const char* Pieces;
        const char* Lines;
        const char* Key;
        const char* Header;
        const char* Tgl;
        const char* Qty;  // the lines the run costs
    };
    const Written kinds[] = {
        {"qoARTJualDF", "qoARTJualD", "IdTJual", "qoARTJual", "TglTJual", "d.Qty <> 0"},
        {"qoAPTRBeliDF", "qoAPTRBeliD", "IdTRBeli", "qoAPTRBeli", "TglTRBeli", "d.Qty <> 0"},
        {"qoINTPenyesuaianDF", "qoINTPenyesuaianD", "IdTPenyesuaian", "qoINTPenyesuaian", "TglTPenyesuaian", "d.Qty < 0"},
        {nullptr, "qoARTRJualD", "IdTRJual", "qoARTRJual", "TglTRJual", "d.Qty <> 0"}};
    struct Rows {
        QString Table, Key;
        QStringList Values;
    };
    std::vector<Rows> pieces, costs;
    qint64 rows = 0;
    for (const Written& k : kinds) {
        const QString key = QLatin1String(k.Key);
        if (k.Pieces) {
            pieces.push_back({QLatin1String(k.Pieces), QString(),
                              valueRows(connection, QStringLiteral("SELECT * FROM %1 WHERE %2 IN (SELECT %2 FROM %3 "
                                                                   "WHERE %4 >= %5)")
                                                        .arg(QLatin1String(k.Pieces), key, QLatin1String(k.Header),
                                                             QLatin1String(k.Tgl), from))});
            rows += pieces.back().Values.size();
        }
        costs.push_back({QLatin1String(k.Lines), key + u'D',
                         valueRows(connection, QStringLiteral("SELECT d.%1D, d.HPP, d.HPPTotal FROM %2 d INNER JOIN %3 m "
                                                              "ON (d.%1 = m.%1) WHERE m.%4 >= %5 AND m.Hapus = 0 AND "
                                                              "m.Void = 0 AND %6")
                                                   .arg(key, QLatin1String(k.Lines), QLatin1String(k.Header),
                                                        QLatin1String(k.Tgl), from, QLatin1String(k.Qty)))});
        rows += costs.back().Values.size();
    }
    const QStringList layers = valueRows(connection, QStringLiteral("SELECT IdMBrg, IdTrans, IdTransD, JenisTrans, "
                                                                    "TglTrans, Qty, HPP FROM qoINLFIFO"));
    rows += layers.size();
    state.counters["pieces_costs_layers"] = double(rows);
    bool ok = false;
    const QString open = fifo.OpenLayersSql(QString(), start, ok);
    const QString list = fifo.TransactionListSql(QString(), start, ok);
    if (!ok)
        return state.SkipWithError("the card's statements could not be built");
    state.counters["card_rows"] = double(bench::readBare(connection, list));

    bench::compare(
        state,
        {{"fifo", [&] { return fifo.Run(QString(), false, false, start) ? rows : qint64(-1); }},
         {"floor",
          [&] {
              if (bench::readBare(connection, open) < 0 || bench::readBare(connection, list) < 0 ||
                  !connection->StartTransaction())
                  return qint64(-1);
              bool written = true;
              for (const Rows& r : pieces)
                  written = written && bulkInsert(connection, r.Table, r.Values);
              for (const Rows& r : costs)
                  written = written && bulkUpdate(connection, r.Table, r.Key, r.Values);
              written = written && bulkInsert(connection, QStringLiteral("qoINLFIFO (IdMBrg, IdTrans, IdTransD, "
                                                                         "JenisTrans, TglTrans, Qty, HPP)"),
                                              layers);
              return written && connection->Commit() ? rows : qint64(-1);
          }}},
        "fifo", {{"fifo", "floor"}});
    // The floor's copies go with a last run, which must leave what the first one did.
    if (!fifo.Run(QString(), false, false, start) ||
        valueRows(connection, QStringLiteral("SELECT IdMBrg, IdTrans, IdTransD, JenisTrans, TglTrans, Qty, HPP "
                                             "FROM qoINLFIFO")) != layers)
        state.SkipWithError("the last run did not leave the layers of the first");
    state.counters["lines"] = double(data.documentLines());
}

}  // namespace

BENCHMARK(BM_FifoRun)->ArgNames({"months", "years"})->Args({1, 1})->Args({12, 1})->Args({1, 3})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
