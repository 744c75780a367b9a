// The FIFO cost run on the generated trading company (bench/StockData, ending in December
// 2023), from the first of December (a month, over one and three years of history) and from
// the first of January 2023 (a whole year), against its floor: what a MariaDB developer
// would write for the same work. The floor reads what the run reads (the layers open at the
// start, the transaction list, the lines of the invoices the sales returns name and the cost
// rows of the returned items), then in one transaction removes what the run removes (every
// layer, the pieces of the range) and writes every row the run writes, in bulk: pieces,
// layers, the cost of each line of the range once (0 where the run leaves none) and the day of
// the run. Timed in one run, alternating which side goes first; the run is checked to leave
// the same rows each time.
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
    // An adjustment's price and amount are its cost.
    const QString set = Table == QLatin1String("qoINTPenyesuaianD")
                            ? QStringLiteral("t.HrgStn = v.HPP, t.SubTotal = v.HPPTotal, t.HPP = v.HPP, t.HPPTotal = v.HPPTotal")
                            : QStringLiteral("t.HPP = v.HPP, t.HPPTotal = v.HPPTotal");
    for (qsizetype i = 0; i < Rows.size(); i += 2000) {
        QStringList part = Rows.mid(i, 2000);
        for (QString& r : part)
            r.prepend(QStringLiteral("SELECT "));
        part[0] = QStringLiteral("SELECT 0 AS Id, CAST(0 AS DECIMAL(19,4)) AS HPP, CAST(0 AS DECIMAL(19,4)) AS HPPTotal "
                                 "FROM DUAL WHERE 1 = 0 UNION ALL ") + part[0];
        if (!run(Connection, QStringLiteral("UPDATE ") + Table + QStringLiteral(" t INNER JOIN (") +
                                 part.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") v ON (t.") + Key +
                                 QStringLiteral(" = v.Id) SET ") + set))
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
        const char* Scope;
    };
    // Scope: the lines of the range the run clears (none: it only writes the costed ones).
    const Written kinds[] = {
        {"qoARTJualDF", "qoARTJualD", "IdTJual", "qoARTJual", "TglTJual", "d.Qty <> 0", "1"},
        {"qoAPTRBeliDF", "qoAPTRBeliD", "IdTRBeli", "qoAPTRBeli", "TglTRBeli", "d.Qty <> 0", "1"},
        {"qoINTPenyesuaianDF", "qoINTPenyesuaianD", "IdTPenyesuaian", "qoINTPenyesuaian", "TglTPenyesuaian",
         "d.Qty < 0", "d.Qty < 0"},
        {nullptr, "qoARTRJualD", "IdTRJual", "qoARTRJual", "TglTRJual", "d.Qty <> 0", nullptr}};
    struct Rows {
        QString Table, Key;
        QStringList Values;
    };
    std::vector<Rows> pieces, costs;
    QStringList clear;  // the statements removing the range's pieces and the costs of its other lines
    qint64 rows = 0;
    for (const Written& k : kinds) {
        const QString key = QLatin1String(k.Key);
        const QString ofRange = QStringLiteral("%1 IN (SELECT %1 FROM %2 WHERE %3 >= %4)")
                                    .arg(key, QLatin1String(k.Header), QLatin1String(k.Tgl), from);
        if (k.Pieces) {
            pieces.push_back({QLatin1String(k.Pieces), QString(),
                              valueRows(connection, QStringLiteral("SELECT * FROM ") + QLatin1String(k.Pieces) +
                                                        QStringLiteral(" WHERE ") + ofRange)});
            rows += pieces.back().Values.size();
            clear << QStringLiteral("DELETE FROM ") + QLatin1String(k.Pieces) + QStringLiteral(" WHERE ") + ofRange;
        }
        const QString costed = QStringLiteral("m.Hapus = 0 AND m.Void = 0 AND ") + QLatin1String(k.Qty);
        costs.push_back({QLatin1String(k.Lines), key + u'D',
                         valueRows(connection, QStringLiteral("SELECT d.%1D, d.HPP, d.HPPTotal FROM %2 d INNER JOIN %3 m "
                                                              "ON (d.%1 = m.%1) WHERE m.%4 >= %5 AND %6")
                                                   .arg(key, QLatin1String(k.Lines), QLatin1String(k.Header),
                                                        QLatin1String(k.Tgl), from, costed))});
        rows += costs.back().Values.size();
        if (k.Scope)
            clear << QStringLiteral("UPDATE %1 d INNER JOIN %2 m ON (d.%3 = m.%3) SET d.HPP = 0, d.HPPTotal = 0 "
                                    "WHERE m.%4 >= %5 AND %6 AND NOT (%7)")
                         .arg(QLatin1String(k.Lines), QLatin1String(k.Header), key, QLatin1String(k.Tgl), from,
                              QLatin1String(k.Scope), costed);
    }
    // What the returns are costed by: the lines of the invoices they name, and every cost row
    // (opening stock, purchases, adjustments but those the run costs) of the returned items.
    const QString returned = QStringLiteral("SELECT d.IdMBrg FROM qoARTRJualD d INNER JOIN qoARTRJual m ON "
                                            "(d.IdTRJual = m.IdTRJual) WHERE m.TglTRJual >= ") + from;
    const QString invoiceLines = QStringLiteral("SELECT d.IdTJual, d.IdTJualD, d.IdMBrg, d.HPP FROM qoARTJualD d "
                                                "INNER JOIN qoARTJual m ON (d.IdTJual = m.IdTJual) WHERE m.Hapus = 0 "
                                                "AND m.Void = 0 AND d.IdTJual IN (SELECT IdTJual FROM qoARTRJual "
                                                "WHERE TglTRJual >= ") + from + QStringLiteral(" AND IdTJual <> 0)");
    const QString lastCosts =
        QStringLiteral("SELECT IdMBrg, TglTrans, HPP FROM ("
                       "SELECT s.IdMBrg, IF(s.Qty <> 0, 0, 2) Urut, s.TglTSABrg TglTrans, s.IdTSABrg IdTransD, s.HPP "
                       "FROM qoINTSABrg s INNER JOIN qoINMBrg b ON (b.IdMBrg = s.IdMBrg) WHERE b.Hapus = 0 AND "
                       "s.HPP <> 0 UNION ALL "
                       "SELECT d.IdMBrg, 0, m.TglTBeli, d.IdTBeliD, d.HPP FROM qoAPTBeliD d INNER JOIN qoAPTBeli m ON "
                       "(m.IdTBeli = d.IdTBeli) WHERE m.Hapus = 0 AND m.Void = 0 AND d.Qty <> 0 AND d.HPP <> 0 "
                       "UNION ALL "
                       "SELECT d.IdMBrg, 1, m.TglTPenyesuaian, d.IdTPenyesuaianD, d.HPP FROM qoINTPenyesuaianD d "
                       "INNER JOIN qoINTPenyesuaian m ON (m.IdTPenyesuaian = d.IdTPenyesuaian) WHERE m.Hapus = 0 "
                       "AND m.Void = 0 AND d.Qty <> 0 AND d.HPP <> 0 AND NOT (d.Qty < 0 AND m.TglTPenyesuaian >= ") +
        from + QStringLiteral(")) c WHERE IdMBrg IN (") + returned + QStringLiteral(") AND TglTrans < '2024-01-01' ORDER BY IdMBrg, Urut, TglTrans DESC, IdTransD DESC");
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
                  bench::readBare(connection, invoiceLines) < 0 || bench::readBare(connection, lastCosts) < 0 ||
                  !connection->StartTransaction())
                  return qint64(-1);
              bool written = run(connection, QStringLiteral("DELETE FROM qoINLFIFO"));
              for (const QString& c : clear)
                  written = written && run(connection, c);
              for (const Rows& r : pieces)
                  written = written && bulkInsert(connection, r.Table, r.Values);
              for (const Rows& r : costs)
                  written = written && bulkUpdate(connection, r.Table, r.Key, r.Values);
              written = written && bulkInsert(connection, QStringLiteral("qoINLFIFO (IdMBrg, IdTrans, IdTransD, "
                                                                         "JenisTrans, TglTrans, Qty, HPP)"),
                                              layers) &&
                        run(connection, QStringLiteral("UPDATE qoSYSettingInfo SET Value = DATE_FORMAT(NOW(), '%Y%m%d') "
                                                       "WHERE Item = 'TglRunFIFO'"));
              if (!(written && connection->Commit())) {
                  connection->Rollback();
                  return qint64(-1);
              }
              return rows;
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
