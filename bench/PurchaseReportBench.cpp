// The purchase summaries of one month (November 2023) on the generated three years, per item
// in base currency and per supplier in the documents' own, with the goods received or sent
// back but not yet invoiced or credited: each next to one hand-written statement giving the
// same rows and columns, run interleaved.
#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "bench/StockData.h"
#include "foundation/qoGlobal.h"
#include "inventory/qoINMBrg.h"
#include "sales/qoARLSales.h"

namespace {

// Builds one SQL text by hand and gets another from the report's own builder, checks that both
// give the same result, then times them against each other. The hand text grows in layers:
// handLines yields signed document lines, handRekap sums them by id and joins the names
// afterwards. rekapBeli sets the same month and grouping for both sides, so a change to the filter
// needs the matching change in the SQL here, where the dates are written out again.
const QDate kFrom(2023, 11, 1), kTo(2023, 11, 30);
// Half-open, so a time of day on 30 November still counts. The column name goes before the text
// and into %1, giving "m.TglTBeli >= '2023-11-01' AND m.TglTBeli < '2023-12-01'".
const QString kPeriod = QStringLiteral(" >= '2023-11-01' AND %1 < '2023-12-01'");

QString during(const QString& Column)
{
    return Column + kPeriod.arg(Column);
}

// The month's lines by hand: purchases, returns negative, and the open remainder of the
// month's receipts and return notes (what live purchases and returns dated up to the month's
// end took of each receipt's or note's item).
QString handLines(bool Base)
{
    // Empty for the supplier summary, which leaves amounts in the document's currency.
    const QString rate = Base ? QStringLiteral(" * m.Kurs") : QString();
    const QString net = QStringLiteral("(d.SubTotal - (d.SubTotal * m.DiscP / 100))");
    // The sign %3 goes on quantity and totals but not on the price, so Qty * HrgStn turns negative
    // once, not back to positive. With SubTotal 100,000, DiscP 10, PPNP 11 and Kurs 1, Total is
    // 90,000 and TotalwPPN 99,900; a return gives both negative.
    const QString doc = QStringLiteral(
        "SELECT m.%1 as TglTrans, m.IdMSup, m.Kurs, d.IdMBrg, %3d.Qty as Qty, d.HrgStn%4 as HrgStn, %3%5%4 as Total, "
        "%3(%5 + (%5 * m.PPNP / 100))%4 as TotalwPPN FROM %2D d JOIN %2 m ON (d.Id%6 = m.Id%6) "
        "WHERE m.Hapus = 0 AND m.Void = 0 AND %7 AND d.Qty <> 0");
    // Invoiced quantities are summed per receipt and item before the join, so several invoices do
    // not multiply a receipt's lines. Received 10 and invoiced 4 leaves 6; with nothing invoiced,
    // Coalesce keeps the full 10; 10 or more invoiced drops the row. A December invoice takes
    // nothing off. %8 stands both in the inner query, which has no alias h, and in the outer one,
    // so its columns are unqualified.
    const QString open = QStringLiteral(
        "SELECT h.%1 as TglTrans, h.IdMSup, 0 as Kurs, d.IdMBrg, %7IF(d.Qty - Coalesce(r.Qty, 0) >= 0, d.Qty - "
        "Coalesce(r.Qty, 0), 0) as Qty, 0 as HrgStn, 0 as Total, 0 as TotalwPPN FROM %2D d JOIN %2 h ON (d.%3 = h.%3) "
        "LEFT JOIN (SELECT m.%3, rd.IdMBrg, sum(rd.Qty) as Qty FROM %4D rd JOIN %4 m ON (rd.%5 = m.%5) WHERE m.Hapus = 0 "
        "AND m.Void = 0 AND m.%6 < '2023-12-01' AND m.%3 IN (SELECT %3 FROM %2 WHERE %8) GROUP BY m.%3, rd.IdMBrg) r "
        "ON (r.%3 = h.%3 AND r.IdMBrg = d.IdMBrg) WHERE h.Hapus = 0 AND h.Void = 0 AND %8 AND d.Qty - Coalesce(r.Qty, 0) > 0");
    // UNION ALL, because the rows carry no line id: a plain UNION would merge two equal lines and
    // lose a quantity. The four parts must keep the same column order.
    return doc.arg(QStringLiteral("TglTBeli"), QStringLiteral("qoAPTBeli"), QString(), rate, net, QStringLiteral("TBeli"),
                   during(QStringLiteral("m.TglTBeli"))) +
           QStringLiteral(" UNION ALL ") +
           doc.arg(QStringLiteral("TglTRBeli"), QStringLiteral("qoAPTRBeli"), QStringLiteral("-1 * "), rate, net,
                   QStringLiteral("TRBeli"), during(QStringLiteral("m.TglTRBeli"))) +
           QStringLiteral(" UNION ALL ") +
           open.arg(QStringLiteral("TglTLPB"), QStringLiteral("qoINTLPB"), QStringLiteral("IdTLPB"), QStringLiteral("qoAPTBeli"),
                    QStringLiteral("IdTBeli"), QStringLiteral("TglTBeli"), QString(),
                    QStringLiteral("StatusTLPB = 0 AND JenisTLPB = 0 AND ") + during(QStringLiteral("TglTLPB"))) +
           QStringLiteral(" UNION ALL ") +
           open.arg(QStringLiteral("TglTSJ"), QStringLiteral("qoINTSJ"), QStringLiteral("IdTSJ"), QStringLiteral("qoAPTRBeli"),
                    QStringLiteral("IdTRBeli"), QStringLiteral("TglTRBeli"), QStringLiteral("-1 * "),
                    QStringLiteral("StatusTSJ = 0 AND JenisTSJ = 1 AND ") + during(QStringLiteral("TglTSJ")));
}

// The month per item (BySup false) or per supplier and item, grouped by ids then named.
QString handRekap(bool BySup)
{
    // Open lines carry Kurs 0, so max(Kurs) takes a rate from the invoices or returns, and is 0
    // only where a group has none.
    const QString sums = QStringLiteral(
        "SELECT min(TglTrans) as TglTrans, %1IdMBrg, sum(Qty) as TotalQty, sum(Qty * HrgStn) as TotalHrgStn, "
        "sum(Total) as TotalwoPPN, sum(TotalwPPN) as TotalwPPN%2 FROM (%3) x GROUP BY %1IdMBrg")
                             .arg(BySup ? QStringLiteral("IdMSup, ") : QString(),
                                  BySup ? QStringLiteral(", max(Kurs) as Kurs") : QString(), handLines(!BySup));
    const QString party = BySup ? QStringLiteral(", s.IdMSup, su.KdMSup, su.NmMSup, su.IdMCurrencyDefault as IdMCurrency, "
                                                 "c.KdMCurrency, c.NmMCurrency, s.Kurs")
                                : QStringLiteral(", b.IdMKategoriBrg, Coalesce(k.KdMKategoriBrg, IF(b.HasStock, '-', 'BIAYA')) "
                                                 "as KdMKategoriBrg, Coalesce(k.NmMKategoriBrg, IF(b.HasStock, '-', 'Biaya')) "
                                                 "as NmMKategoriBrg, b.IdMMerk, Coalesce(mk.KdMMerk, '-') as KdMMerk, "
                                                 "Coalesce(mk.NmMMerk, '-') as NmMMerk");
    // The item joins read b, so they must follow the join of qoINMBrg in the final statement.
    const QString joins = BySup ? QStringLiteral(" LEFT JOIN qoAPMSup su ON (su.IdMSup = s.IdMSup) LEFT JOIN qoGLMCurrency c ON "
                                                 "(c.IdMCurrency = su.IdMCurrencyDefault)")
                                : QStringLiteral(" LEFT JOIN qoINMKategoriBrg k ON (k.IdMKategoriBrg = b.IdMKategoriBrg) "
                                                 "LEFT JOIN qoINMMerk mk ON (mk.IdMMerk = b.IdMMerk)");
    // Names are joined to the grouped rows, once per group instead of once per document line. The
    // left joins keep a group whose unit, category or brand is missing.
    return QStringLiteral("SELECT s.TglTrans%1, 0 as Id, s.IdMBrg, b.KdMBrg, b.NmMBrg, Coalesce(st.KdMStn, '-') as KdMStn, "
                          "Coalesce(st.NmMStn, '-') as NmMStn, s.TotalQty, s.TotalHrgStn, s.TotalwoPPN, s.TotalwPPN "
                          "FROM (%2) s LEFT JOIN qoINMBrg b ON (b.IdMBrg = s.IdMBrg) LEFT JOIN qoINMStn st ON "
                          "(st.IdMStn = b.IdMStn)%3 ORDER BY %4b.KdMBrg, b.KdMBrg, b.NmMBrg")
        .arg(party, sums, joins, BySup ? QStringLiteral("su.KdMSup, ") : QString());
}

void rekapBeli(benchmark::State& state, qoARL::TRekapBy By)
{
    bench::StockData& data = bench::stockData(3);
    if (!data.error.isEmpty())
        return state.SkipWithError(data.error.toStdString().c_str());
    TqoDBMySQL* connection = data.global->Connection;
    TDBMBrg brg(nullptr, data.global.get(), 0);
    qoARL::TRekapJualFilter f;
    f.By = By;
    f.Group = By == qoARL::TRekapBy::Brg ? 3 : 1;  // "Barang": per item over the month
    // Matches the two open parts of handLines; without it the results would differ wherever goods
    // are still uninvoiced.
    f.IncludeOpen = true;
    f.From = kFrom;
    f.To = kTo;
    const QString engine = qoARL::BuildRekapJualSql(brg, f, qoARL::BeliRekapSide());
    const QString hand = handRekap(By == qoARL::TRekapBy::Sup);
    // Compared before any timing, since times of statements with different results would say
    // nothing.
    if (!bench::sameResult(state, connection, {engine, hand}))
        return;
    bench::compare(state,
                   {{"engine", [&] { return bench::readBare(connection, engine); }},
                    {"hand", [&] { return bench::readBare(connection, hand); }}},
                   "engine", {{"engine", "hand"}});
    // Read once more after the comparison, so that counting the rows adds nothing to the times.
    state.counters["rows"] = double(bench::readBare(connection, engine));
}

void BM_RekapBeliMBrgMonth(benchmark::State& state) { rekapBeli(state, qoARL::TRekapBy::Brg); }
void BM_RekapBeliMSupMonth(benchmark::State& state) { rekapBeli(state, qoARL::TRekapBy::Sup); }

}  // namespace

// One iteration, as the repeated runs happen inside bench::compare; manual time reports the time
// set by the code instead of the whole loop with its setup.
BENCHMARK(BM_RekapBeliMBrgMonth)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RekapBeliMSupMonth)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
