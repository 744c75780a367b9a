// The sales analyses of one month on the generated receivables: the salesman commission of
// November 2023 (its receipts pay invoices of September and October) and the summaries of
// November's sales by item and by salesman, each next to one hand-written aggregate giving
// the same rows. The generated data has neither salesmen nor costs: this file adds them once
// (40 salesmen under 4 managers on the invoices from August 2023, one purchase of every item
// and a FIFO piece from it for each of those invoice lines, and payouts to the salesmen).
#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "bench/ReceivableData.h"
#include "cashbank/qoKBTTransfer.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoQuery.h"
#include "inventory/qoINMBrg.h"
#include "sales/qoARLSales.h"

namespace {

// Written to qoSYSettingInfo by the last statement of supplement() and compared by prepare(): a
// stored value other than this one counts as not done, and the whole list runs again on whatever
// the tables then hold.
constexpr int Version = 1;
// First and last day of the month for the engine's filters. handKomisi() and handRekap() spell the
// same month out as literals ending before 2023-12-01, so a different month has to be changed in
// all three places or the results no longer match.
const QDate kFrom(2023, 11, 1), kTo(2023, 11, 30);

// The statements run in list order and lean on each other: invoices point at salesmen inserted
// first, pieces at purchase lines, payout lines at payout headers. The marker comes last, so it is
// written only once everything before it has succeeded.
QStringList supplement()
{
    // Salesmen, supplier, purchase and payouts take their ids from the tables, while other
    // statements refer to them as 1 to 40, 1, 1 and 1 to 2000. Salesman 5 gets manager 1 + 5 MOD 4
    // = 2, and invoice 100 gets salesman 5 + 100 MOD 36 = 33, so the managers 1 to 4 have no
    // invoices of their own. Purchase line and item share one number, which lets a piece use
    // d.IdMBrg as its IdTransD. Payout 20 has no salesman and is void.
    return {
        QStringLiteral("INSERT INTO qoARMSales (KdMSales, NmMSales, IdMSalesManager, Aktif) SELECT CONCAT('S', "
                       "LPAD(seq, 3, '0')), CONCAT('Sales ', seq), IF(seq <= 4, 0, 1 + seq MOD 4), 1 FROM seq_1_to_40"),
        QStringLiteral("UPDATE qoARTJual SET IdMSales = 5 + IdTJual MOD 36 WHERE TglTJual >= '2023-08-01'"),
        QStringLiteral("INSERT INTO qoAPMSup (KdMSup, NmMSup, Aktif) VALUES ('SUP1', 'Pemasok', 1)"),
        QStringLiteral("INSERT INTO qoAPTBeli (BuktiTBeli, TglTBeli, IdMSup, Kurs) VALUES ('PB-1', '2021-01-01', 1, 1)"),
        QStringLiteral("INSERT INTO qoAPTBeliD (IdTBeliD, IdTBeli, IdMBrg, Qty, HrgStn, SubTotal, HPP, HPPTotal) SELECT "
                       "seq, 1, seq, 100000, 700, 70000000, 700, 70000000 FROM seq_1_to_2000"),
        QStringLiteral("INSERT INTO qoARTJualDF (IdTJual, IdTJualD, IdMBrg, IdTrans, IdTransD, JenisTrans, TglTrans, Qty, "
                       "HPP) SELECT d.IdTJual, d.IdTJualD, d.IdMBrg, 1, d.IdMBrg, 'PBL', '2021-01-01', d.Qty, 700 FROM "
                       "qoARTJualD d JOIN qoARTJual j ON (j.IdTJual = d.IdTJual) WHERE j.TglTJual >= '2023-08-01'"),
        QStringLiteral("INSERT INTO qoKBTTransfer (BuktiTTransfer, TglTTransfer, MK, JenisMRef, Total, IdMSales, Void) "
                       "SELECT CONCAT('KK', LPAD(seq, 5, '0')), DATE_ADD('2023-08-01', INTERVAL seq MOD 150 DAY), 0, "
                       "'K', 100000, IF(seq MOD 5 = 0, 0, 5 + seq MOD 36), seq MOD 20 = 0 FROM seq_1_to_2000"),
        QStringLiteral("INSERT INTO qoKBTTransferD (IdTTransfer, JenisMRef, IdMRef, Jml, Keterangan) SELECT seq, 'K', 1, "
                       "100000, 'Komisi' FROM seq_1_to_2000"),
        QStringLiteral("INSERT INTO qoSYSettingInfo (Item, Value) VALUES ('BenchSalesReportData', %1)").arg(Version),
    };
}

// The salesmen and costs on the generated data, added once; an error text, or empty.
QString prepare(bench::ReceivableData& data)
{
    // Data that failed to generate is reported before anything is written to it.
    if (!data.error.isEmpty())
        return data.error;
    TqoQuery q(nullptr, data.global->Connection);
    if (!q.OpenSQL(QStringLiteral("SELECT Value FROM qoSYSettingInfo WHERE Item = 'BenchSalesReportData'")))
        return QStringLiteral("cannot read the marker");
    // Without a marker row Eof() is true and the field is not read, so a missing marker and one of
    // another version both lead to the inserts.
    const bool done = !q.Eof() && q.FieldByName(QStringLiteral("Value")).AsInteger() == Version;
    q.Close();
    if (done)
        return {};
    // The first failing statement ends the run, with its opening 60 characters in the message to
    // tell which one it was. The marker is then still unwritten, so the next call starts from the
    // first statement again.
    for (const QString& s : supplement())
        if (!q.ExecSQL(s))
            return QStringLiteral("cannot add the sales data: ") + s.left(60);
    return {};
}

// The commission of the month written by hand: the data's receipt lines settle invoices only.
QString handKomisi()
{
    // The half-open range also takes in receipts with a time of day on 30 November.
    const QString month = QStringLiteral("b.TglTBPiut >= '2023-11-01' AND b.TglTBPiut < '2023-12-01' AND b.Hapus = 0 AND "
                                         "b.Void = 0");
    // The cost of a line, looked up by its key: a grouped derived table of the month's pieces
    // was planned once per line on some statistics and took minutes.
    const QString cost = QStringLiteral(
        "(SELECT SUM(df.Qty * bd.HPP) FROM qoARTJualDF df JOIN qoAPTBeliD bd ON (df.IdTransD = bd.IdTBeliD) JOIN qoAPTBeli bh "
        "ON (bh.IdTBeli = bd.IdTBeli AND bh.Hapus = 0 AND bh.Void = 0) WHERE df.IdTJualD = jd.IdTJualD AND "
        "df.JenisTrans = 'PBL' AND df.Qty <> 0)");
    // One row per receipt line and invoice line: a payment on an invoice of three lines gives
    // three rows, each repeating JmlNota and JmlBayar. For a line of 100000 with 10 percent
    // discount and a cost of 70000 the profit is 90000 - 70000 = 20000; with Netto 99000 and 49500
    // paid, SubTotalLabaSesuaiBayar is half of it, 10000. No table has the alias p: p.Cost is a
    // placeholder that the final replace turns into the cost subquery in all three places.
    return QStringLiteral(
               "SELECT b.IdTBPiut, b.TglTBPiut, b.BuktiTBPiut, d.IdTBPiutDI, d.JenisTRef, 'Penjualan' as JenisTrans, j.BuktiTJual as BuktiTrans, "
               "j.TglTJual as TglTrans, s.KdMSales, s.NmMSales, Coalesce(m.KdMSales, '') as KdMSalesManager, "
               "Coalesce(m.NmMSales, '') as NmMSalesManager, c.NmMCust as Penerima, j.Netto as JmlNota, d.Jml as JmlBayar, "
               "jd.IdTJualD, br.NmMBrg, jd.Qty, jd.SubTotal * (100 - j.DiscP) / 100 * (100 + j.PPNP) / 100 as SubTotalwHPP, "
               "jd.SubTotal * (100 - j.DiscP) / 100 as SubTotalwoHPP, p.Cost as SubTotalHPP, jd.SubTotal * (100 - j.DiscP) / "
               "100 - p.Cost as SubTotalLaba, (jd.SubTotal * (100 - j.DiscP) / 100 - p.Cost) * (d.Jml / j.Netto) as "
               "SubTotalLabaSesuaiBayar "
               "FROM qoARTBPiut b JOIN qoARTBPiutDI d ON (d.IdTBPiut = b.IdTBPiut) "
               "JOIN qoARTJual j ON (d.JenisTRef = 'T' AND j.IdTJual = d.IdTRef) "
               "JOIN qoARTJualD jd ON (jd.IdTJual = j.IdTJual) "
               "LEFT JOIN qoARMSales s ON (s.IdMSales = j.IdMSales) LEFT JOIN qoARMSales m ON (m.IdMSales = s.IdMSalesManager) "
               "LEFT JOIN qoARMCust c ON (c.IdMCust = j.IdMCust) LEFT JOIN qoINMBrg br ON (br.IdMBrg = jd.IdMBrg) "
               "WHERE %1 ORDER BY b.TglTBPiut, b.BuktiTBPiut, d.IdTBPiutDI, jd.IdTJualD")
        .arg(month)
        .replace(QStringLiteral("p.Cost"), cost);
}

// The month's sales per item (or per salesman and item) written by hand in the report's
// columns and order: the data has no returns, open delivery notes or goods receipts.
QString handRekap(bool BySales)
{
    // The line after the invoice's discount: 100000 at 10 percent gives 90000, and with 10 percent
    // PPNP the statement below makes it 99000 in TotalwPPN.
    const QString net = QStringLiteral("(d.SubTotal - d.SubTotal * j.DiscP / 100)");
    // These columns use the aliases s, or k and mm, which the joins below supply, so both must be
    // chosen by the same flag. An item without a category shows '-' if it has stock and 'BIAYA' if
    // not.
    const QString kind = BySales ? QStringLiteral("j.IdMSales, s.KdMSales, s.NmMSales")
                                 : QStringLiteral(
                                       "b.IdMKategoriBrg, Coalesce(k.KdMKategoriBrg, IF(b.HasStock, '-', 'BIAYA')) as "
                                       "KdMKategoriBrg, Coalesce(k.NmMKategoriBrg, IF(b.HasStock, '-', 'Biaya')) as "
                                       "NmMKategoriBrg, b.IdMMerk, Coalesce(mm.KdMMerk, '-') as KdMMerk, "
                                       "Coalesce(mm.NmMMerk, '-') as NmMMerk");
    const QString joins = BySales ? QStringLiteral("LEFT JOIN qoARMSales s ON (s.IdMSales = j.IdMSales)")
                                  : QStringLiteral("LEFT JOIN qoINMKategoriBrg k ON (k.IdMKategoriBrg = b.IdMKategoriBrg) "
                                                   "LEFT JOIN qoINMMerk mm ON (mm.IdMMerk = b.IdMMerk)");
    // Places 2, 5 and 6 differ by report: only the item form multiplies amounts by j.Kurs, and
    // only the salesman form groups by j.IdMSales and sorts by KdMSales first. An item sold by two
    // salesmen is thus one row in the first and two in the second.
    return QStringLiteral("SELECT min(j.TglTJual) as TglTrans, %1, 0 as Id, d.IdMBrg, b.KdMBrg, b.NmMBrg, "
                          "Coalesce(st.KdMStn, '-') as KdMStn, Coalesce(st.NmMStn, '-') as NmMStn, sum(d.Qty) as TotalQty, "
                          "sum(d.Qty * d.HrgStn%2) as TotalHrgStn, sum(%3%2) as TotalwoPPN, sum((%3 + %3 * j.PPNP / 100)%2) "
                          "as TotalwPPN FROM qoARTJualD d JOIN qoARTJual j ON (j.IdTJual = d.IdTJual) LEFT JOIN qoINMBrg b ON "
                          "(b.IdMBrg = d.IdMBrg) LEFT JOIN qoINMStn st ON (st.IdMStn = b.IdMStn) %4 WHERE j.TglTJual >= "
                          "'2023-11-01' AND j.TglTJual < '2023-12-01' AND j.Hapus = 0 AND j.Void = 0 AND d.Qty <> 0 "
                          "GROUP BY %5d.IdMBrg ORDER BY %6KdMBrg, NmMBrg")
        .arg(kind, BySales ? QString() : QStringLiteral(" * j.Kurs"), net, joins,
             BySales ? QStringLiteral("j.IdMSales, ") : QString(), BySales ? QStringLiteral("KdMSales, ") : QString());
}

// Builds the engine's statement, checks its rows against handKomisi() and only then times the two.
void BM_KomisiSalesMonth(benchmark::State& state)
{
    auto& data = bench::receivableData();
    if (const QString error = prepare(data); !error.isEmpty())
        return state.SkipWithError(error.toStdString().c_str());
    TqoDBMySQL* connection = data.global->Connection;
    qoARL::TKomisiSalesFilter f;
    f.From = kFrom;
    f.To = kTo;
    TDBTTransfer payments(nullptr, data.global.get(), 0);
    const QString komisi = qoARL::BuildKomisiSql(f);
    const QString payouts = qoARL::BuildKasKeluarSalesSql(payments, f);
    // Times are worth comparing only for equal results, so a mismatch ends the benchmark before
    // any timing.
    if (!bench::sameResult(state, connection, {komisi, handKomisi()}))
        return;
    // The closing pair refers to the entries by their labels, so a renamed label must change there
    // too.
    bench::compare(state,
                   {{"engine", [&] { return bench::readBare(connection, komisi); }},
                    {"hand", [&] { return bench::readBare(connection, handKomisi()); }}},
                   "engine", {{"engine", "hand"}});
    // The payouts have no hand-written counterpart: they are read once, outside the comparison,
    // and only their row count is reported.
    state.counters["payouts_rows"] = double(bench::readBare(connection, payouts));
}

// Shared body of both summaries: By sets the engine's filter and also picks the form of
// handRekap(), so the two statements describe the same report.
void rekapMonth(benchmark::State& state, qoARL::TRekapBy By)
{
    auto& data = bench::receivableData();
    if (const QString error = prepare(data); !error.isEmpty())
        return state.SkipWithError(error.toStdString().c_str());
    TqoDBMySQL* connection = data.global->Connection;
    TDBMBrg brg(nullptr, data.global.get(), 0);
    qoARL::TRekapJualFilter f;
    f.By = By;
    // The number goes with By: 3 for items, 1 for salesmen, where handRekap() gives a row per
    // salesman and item.
    f.Group = By == qoARL::TRekapBy::Brg ? 3 : 1;  // "Barang": per item over the month
    // The engine's statement covers open documents as well, for which the hand-written one has no
    // branch; the two agree only while the data holds none.
    f.IncludeOpen = true;
    f.From = kFrom;
    f.To = kTo;
    const QString engine = qoARL::BuildRekapJualSql(brg, f);
    const QString hand = handRekap(By == qoARL::TRekapBy::Sales);
    if (!bench::sameResult(state, connection, {engine, hand}))
        return;
    bench::compare(state,
                   {{"engine", [&] { return bench::readBare(connection, engine); }},
                    {"hand", [&] { return bench::readBare(connection, hand); }}},
                   "engine", {{"engine", "hand"}});
}

void BM_RekapJualMBrgMonth(benchmark::State& state) { rekapMonth(state, qoARL::TRekapBy::Brg); }
void BM_RekapJualMSalesMonth(benchmark::State& state) { rekapMonth(state, qoARL::TRekapBy::Sales); }

}  // namespace

// With manual time the library reports the time set on the state instead of measuring the loop,
// and one iteration keeps it from choosing a repeat count itself; the repeats are left to
// bench::compare.
BENCHMARK(BM_KomisiSalesMonth)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RekapJualMBrgMonth)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RekapJualMSalesMonth)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
