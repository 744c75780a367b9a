// The customers' balance statements on the generated receivables: the position of every
// customer next to one hand-written aggregate of the same rows, and one customer's ledger
// card of a year next to a hand-written union of the same rows.
#include <QDate>
#include <QString>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "bench/BenchSupport.h"
#include "bench/ReceivableData.h"
#include "foundation/qoDateText.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoQuery.h"
#include "foundation/query/qoSQLFormat.h"
#include "parties/qoARMCust.h"

namespace {

// A customer id, not a year, although it looks like one. It goes both to handKartu and to
// BuildKartuSql, so the two cards describe the same customer.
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

// The same customer's card of 2023 with the program's rows and columns, every kind of
// document written out: the opening row (the position of the day before, each kind summed
// along the customer's index), then the opening notes, down payments and their refunds and
// uses, invoices, returns, corrections and the settled lines of receipts, each described.
QString handKartu(int Id)
{
    // The %1 left in this text is for the column name. The templates write the column once before
    // their placeholder, and this range has to repeat it: "TglTDPCust %2" becomes "TglTDPCust >=
    // '2023-01-01' AND TglTDPCust < '2024-01-01'". The open upper end keeps a document stamped
    // late on 31 December inside the year, which "<= '2023-12-31'" would drop if the column
    // carries a time.
    const QString in = QStringLiteral(">= '2023-01-01' AND %1 < '2024-01-01'");
    // Ends exactly where the year's range begins, so a dated document counts either in the opening
    // row or as a line of the card, not in both. It needs no column name of its own, because it is
    // a single comparison.
    const QString before = QStringLiteral("< '2023-01-01'");
    // A down payment's refund by transfer (kind S: an opening note, D: a down payment),
    // reached from the customer's own notes.
    const auto refunds = [&](const QString& Cols, const QString& When) {
        // Both halves must offer the aliases a and p, since Cols may name columns of either. Each
        // half therefore left-joins the table it does not use on (1 = 0), which matches no row and
        // leaves that alias NULL. The arguments go in one after another, and a later arg() also
        // searches text put in earlier, so Cols must not contain a place marker such as %2 itself.
        return QStringLiteral("SELECT %1 FROM qoARTSACust a JOIN qoKBTTransferD d ON (d.JenisMRef = 'S' AND d.IdMRef = "
                              "a.IdTSACust) JOIN qoKBTTransfer t ON (t.IdTTransfer = d.IdTTransfer) LEFT JOIN qoARTDPCust p ON "
                              "(1 = 0) WHERE a.IdMCust = %2 AND t.Hapus = 0 AND t.Void = 0 AND t.MK = 0 AND t.TglTTransfer %3 "
                              "UNION ALL SELECT %1 FROM qoARTDPCust p JOIN qoKBTTransferD d ON (d.JenisMRef = 'D' AND "
                              "d.IdMRef = p.IdTDPCust) JOIN qoKBTTransfer t ON (t.IdTTransfer = d.IdTTransfer) LEFT JOIN "
                              "qoARTSACust a ON (1 = 0) WHERE p.IdMCust = %2 AND t.Hapus = 0 AND t.Void = 0 AND t.MK = 0 AND "
                              "t.TglTTransfer %3")
            .arg(Cols)
            .arg(Id)
            .arg(When);
    };
    // Turns the transfer's amount back by its rate: 300 at a Kurs of 1.5 gives 200. A zero Kurs
    // yields 0, because the division would give NULL and the card's row would lose its amount. The
    // opening total and the year's refund rows share this expression, so a refund weighs the same
    // on either side of 1 January.
    const QString refundJml = QStringLiteral("IF(d.Kurs = 0, 0, d.Jml / d.Kurs)");
    // The opening amount is one signed figure, receivable less down payments held: 500 owed with
    // 200 held gives 300. Every kind is summed in its own subquery, as joining the tables directly
    // would multiply rows. Each sum has a Coalesce, because a sum over no rows is NULL and a
    // single NULL would blank the whole balance. Selecting from qoARMCust gives a row even to a
    // customer without earlier documents. As the first SELECT of the union, this one names the
    // columns for all the others.
    const QString opening = QStringLiteral(
        "SELECT c.IdMCust, 0 as IdTrans, 0 as IdTransD, '' as BuktiTrans, Cast('2023-01-01' as Date) as TglTrans, "
        "Cast('2023-01-01' as Date) as TglUpdate, Cast('2023-01-01' as Date) as TglNota, Cast('2023-01-01' as Date) as TglJT, "
        "o.Piut - o.DP as Jml, c.IdMCurrencyDefault as IdMCurrency, 0 as Kurs, %1 as Keterangan FROM qoARMCust c JOIN (SELECT "
        "Coalesce((SELECT sum(IF(IsDP, 0, Jml)) FROM qoARTSACust WHERE IdMCust = %2 AND Hapus = 0 AND TglTSACust %3), 0) "
        "+ Coalesce((SELECT sum(Netto) FROM qoARTJual WHERE IdMCust = %2 AND Hapus = 0 AND Void = 0 AND TglTJual %3), 0) "
        "- Coalesce((SELECT sum(Netto) FROM qoARTRJual WHERE IdMCust = %2 AND Hapus = 0 AND Void = 0 AND TglTRJual %3), 0) "
        "+ Coalesce((SELECT sum(TotalKoreksi) FROM qoARTKorPiut WHERE IdMCust = %2 AND Hapus = 0 AND Void = 0 AND "
        "TglTKorPiut %3), 0) - Coalesce((SELECT sum(TotalNota) FROM qoARTBPiut WHERE IdMCust = %2 AND Hapus = 0 AND Void = 0 "
        "AND TglTBPiut %3), 0) as Piut, Coalesce((SELECT sum(IF(IsDP, Jml, 0)) FROM qoARTSACust WHERE IdMCust = %2 AND Hapus "
        "= 0 AND TglTSACust %3), 0) + Coalesce((SELECT sum(Total) FROM qoARTDPCust WHERE IdMCust = %2 AND Hapus = 0 AND "
        "Void = 0 AND TglTDPCust %3), 0) - Coalesce((SELECT sum(x.Jml) FROM (%4) x), 0) - Coalesce((SELECT sum(d.Jml) FROM "
        "qoARTBPiut m JOIN qoARTBPiutDB d ON (d.IdTBPiut = m.IdTBPiut) WHERE m.IdMCust = %2 AND m.Hapus = 0 AND m.Void = 0 "
        "AND m.TglTBPiut %3 AND d.JenisMRef IN ('S', 'D')), 0) as DP) o WHERE c.IdMCust = %2 \n");
    // Amounts on the card are signed from the receivable's side: what the customer owes is
    // positive, a down payment held is negative. An opening note of 500 thus shows as 500, but as
    // -500 when IsDP is set, and then its due date is simply the note's own date.
    const QString sa = QStringLiteral(
        "SELECT a.IdMCust, a.IdTSACust, 0, a.BuktiTSACust, a.TglTSACust, a.TglUpdate, a.TglNota, IF(a.IsDP, a.TglNota, a.TglJT), "
        "IF(a.IsDP, -a.Jml, a.Jml), a.IdMCurrency, a.Kurs, Concat(IF(a.IsDP, 'Saldo Awal DP No. ', 'Saldo Awal Piutang No. '), "
        "a.BuktiTSACust, ' ', c.KdMCust) FROM qoARTSACust a JOIN qoARMCust c ON (c.IdMCust = a.IdMCust) WHERE a.IdMCust = %1 "
        "AND a.Hapus = 0 AND a.TglTSACust %2 \n");
    // The branches match the opening row by position, twelve columns each, with 0 as IdTransD for
    // documents shown whole. Invoices, corrections, refunds and uses of a down payment keep their
    // sign; down payments, returns and settled lines are negated. A receipt settling 500 with 200
    // of down payment gives +200 and -500, together -300. CaraBayar 1 or 2 adds the term to the
    // due date: 10 March plus 30 days is 9 April. A return without an invoice needs the Coalesce,
    // since Concat with a NULL is NULL and would wipe the description.
    const QString rest = QStringLiteral(
        "UNION ALL SELECT IdMCust, IdTDPCust, 0, BuktiTDPCust, TglTDPCust, TglUpdate, TglTDPCust, TglTDPCust, -Total, "
        "IdMCurrency, Kurs, 'Pembayaran DP dari Customer ' FROM qoARTDPCust WHERE IdMCust = %1 AND Hapus = 0 AND Void = 0 AND "
        "TglTDPCust %2 \n"
        "UNION ALL %3 \n"
        "UNION ALL SELECT m.IdMCust, m.IdTBPiut, d.IdTBPiutDB, m.BuktiTBPiut, m.TglTBPiut, m.TglUpdate, m.TglTBPiut, "
        "m.TglTBPiut, d.Jml, m.IdMCurrency, m.Kurs, IF(d.JenisMRef = 'S', Concat('Pemakaian Saldo Awal DP No. ', "
        "(SELECT BuktiTSACust FROM qoARTSACust WHERE IdTSACust = d.IdMRef)), Concat('Pemakaian DP No. ', (SELECT BuktiTDPCust "
        "FROM qoARTDPCust WHERE IdTDPCust = d.IdMRef))) FROM qoARTBPiut m JOIN qoARTBPiutDB d ON (d.IdTBPiut = m.IdTBPiut AND "
        "d.JenisMRef IN ('S', 'D')) WHERE m.IdMCust = %1 AND m.Hapus = 0 AND m.Void = 0 AND m.TglTBPiut %4 \n"
        "UNION ALL SELECT j.IdMCust, j.IdTJual, 0, j.BuktiTJual, j.TglTJual, j.TglUpdate, j.TglTJual, IF(j.CaraBayar IN (1, 2), "
        "Date_Add(j.TglTJual, Interval j.CaraBayarTempo Day), j.TglTJual), j.Netto, j.IdMCurrency, j.Kurs, Concat('Penjualan "
        "kepada ', c.NmMCust) FROM qoARTJual j JOIN qoARMCust c ON (c.IdMCust = j.IdMCust) WHERE j.IdMCust = %1 AND j.Hapus = "
        "0 AND j.Void = 0 AND j.TglTJual %5 \n"
        "UNION ALL SELECT r.IdMCust, r.IdTRJual, 0, r.BuktiTRJual, r.TglTRJual, r.TglUpdate, r.TglTRJual, IF(r.CaraBayar IN (1, "
        "2), Date_Add(r.TglTRJual, Interval r.CaraBayarTempo Day), r.TglTRJual), -r.Netto, r.IdMCurrency, r.Kurs, "
        "Concat('Retur penjualan dari ', c.NmMCust, Coalesce(Concat(' untuk Invoice No. ', j.BuktiTJual), '')) FROM qoARTRJual "
        "r JOIN qoARMCust c ON (c.IdMCust = r.IdMCust) LEFT JOIN qoARTJual j ON (j.IdTJual = r.IdTJual) WHERE r.IdMCust = %1 "
        "AND r.Hapus = 0 AND r.Void = 0 AND r.TglTRJual %6 \n"
        "UNION ALL SELECT k.IdMCust, k.IdTKorPiut, d.IdTKorPiutD, k.BuktiTKorPiut, k.TglTKorPiut, k.TglUpdate, k.TglTKorPiut, "
        "k.TglTKorPiut, d.Jml, k.IdMCurrency, k.Kurs, CASE d.JenisTRef WHEN 'S' THEN Concat('CN/DN Piutang dari Saldo Awal "
        "Piutang Nota No. ', (SELECT BuktiTSACust FROM qoARTSACust WHERE IdTSACust = d.IdTRef), ' ', d.Keterangan) WHEN 'T' "
        "THEN Concat('CN/DN Piutang dari Invoice No. ', (SELECT BuktiTJual FROM qoARTJual WHERE IdTJual = d.IdTRef), ' ', "
        "d.Keterangan) WHEN 'R' THEN Concat('CN/DN Piutang dari Nota Retur No. ', (SELECT BuktiTRJual FROM qoARTRJual WHERE "
        "IdTRJual = d.IdTRef), ' ', d.Keterangan) ELSE d.Keterangan END FROM qoARTKorPiut k JOIN qoARTKorPiutD d ON "
        "(d.IdTKorPiut = k.IdTKorPiut) WHERE k.IdMCust = %1 AND k.Hapus = 0 AND k.Void = 0 AND k.TglTKorPiut %7 \n"
        "UNION ALL SELECT m.IdMCust, m.IdTBPiut, d.IdTBPiutDI, m.BuktiTBPiut, m.TglTBPiut, m.TglUpdate, m.TglTBPiut, "
        "m.TglTBPiut, -d.Jml, m.IdMCurrency, m.Kurs, CASE d.JenisTRef WHEN 'S' THEN Concat('Pembayaran dari Saldo Awal Piutang "
        "Nota No. ', (SELECT BuktiTSACust FROM qoARTSACust WHERE IdTSACust = d.IdTRef)) WHEN 'T' THEN Concat('Pembayaran dari "
        "Invoice No. ', (SELECT BuktiTJual FROM qoARTJual WHERE IdTJual = d.IdTRef)) WHEN 'R' THEN Concat('Pembayaran dari Nota "
        "Retur No. ', (SELECT BuktiTRJual FROM qoARTRJual WHERE IdTRJual = d.IdTRef)) WHEN 'K' THEN (SELECT Concat('Pembayaran "
        "dari Nota CN/DN No. ', k.BuktiTKorPiut, ' untuk Nota ', (SELECT GROUP_CONCAT(DISTINCT n.No ORDER BY n.No) FROM (SELECT "
        "kd.IdTKorPiut, CASE kd.JenisTRef WHEN 'S' THEN a.BuktiTSACust WHEN 'T' THEN j.BuktiTJual WHEN 'R' THEN r.BuktiTRJual "
        "ELSE '' END as No FROM qoARTKorPiutD kd LEFT JOIN qoARTSACust a ON (kd.JenisTRef = 'S' AND a.IdTSACust = kd.IdTRef) "
        "LEFT JOIN qoARTJual j ON (kd.JenisTRef = 'T' AND j.IdTJual = kd.IdTRef) LEFT JOIN qoARTRJual r ON (kd.JenisTRef = 'R' "
        "AND r.IdTRJual = kd.IdTRef)) n WHERE n.IdTKorPiut = k.IdTKorPiut)) FROM qoARTKorPiut k WHERE k.IdTKorPiut = d.IdTRef) "
        "ELSE '' END FROM qoARTBPiut m JOIN qoARTBPiutDI d ON (d.IdTBPiut = m.IdTBPiut) WHERE m.IdMCust = %1 AND m.Hapus = 0 "
        "AND m.Void = 0 AND m.TglTBPiut %8");
    // The same twelve columns in the same order as the other branches, with refundJml in the
    // amount's place. It stays positive, because money given back reduces the down payment held.
    // Each IF on JenisMRef reads the alias that was really joined in that half of refunds; the
    // other one is NULL there.
    const QString refundCols = QStringLiteral(
        "IF(d.JenisMRef = 'S', a.IdMCust, p.IdMCust), t.IdTTransfer, d.IdTTransferD, t.BuktiTTransfer, t.TglTTransfer, "
        "t.TglUpdate, t.TglTTransfer, t.TglTTransfer, ") + refundJml +
        QStringLiteral(", d.IdMCurrency, d.Kurs, IF(d.JenisMRef = 'S', Concat('Pemakaian Saldo Awal DP No. ', a.BuktiTSACust, ' ', "
                       "d.Keterangan), Concat('Pemakaian DP No. ', p.BuktiTDPCust, ' ', d.Keterangan))");
    // The order of the arguments carries the meaning, as arg() fills the lowest number still
    // present. After the caption and Id, opening has %3 and %4 left; after Id, rest has %2 to %8
    // for its seven texts, with m.TglTBPiut given twice, for uses and for settled lines. The long
    // texts go in through one call with several arguments, which does not search inserted text
    // again. The caption's %1 has no quotes in the template, so SqlStr must deliver a complete
    // literal.
    return opening.arg(SqlStr(QStringLiteral("Saldo Awal per ") + DateText(QDate(2023, 1, 1), QStringLiteral("d MMM yyyy"))))
               .arg(Id)
               .arg(before, refunds(refundJml + QStringLiteral(" as Jml"), before)) +
           QStringLiteral("UNION ALL ") + sa.arg(Id).arg(in.arg("a.TglTSACust")) +
           rest.arg(Id).arg(in.arg("TglTDPCust"), refunds(refundCols, in.arg("t.TglTTransfer")), in.arg("m.TglTBPiut"),
                            in.arg("j.TglTJual"), in.arg("r.TglTRJual"), in.arg("k.TglTKorPiut"), in.arg("m.TglTBPiut"));
}

// The server's plan of a statement, one line a table, printed once.
void explain(TqoDBMySQL* Connection, const char* Name, const QString& Sql)
{
    TqoQuery q(nullptr, Connection);
    // The plan is only information: if the server refuses the EXPLAIN, nothing is printed and the
    // benchmark carries on.
    if (!q.OpenSQL(QStringLiteral("EXPLAIN ") + Sql))
        return;
    // Goes to stderr so the plans stay out of the benchmark report, which the library writes to
    // stdout by default.
    std::fprintf(stderr, "EXPLAIN %s\n", Name);
    // The fields are read by the column names of the server's tabular EXPLAIN. The temporary
    // strings behind qPrintable live until the fprintf call ends, so they must not be kept in
    // pointers beyond it.
    for (; !q.Eof(); q.Next())
        std::fprintf(stderr, "  %s %s type=%s key=%s rows=%s %s\n", qPrintable(q.FieldByName("select_type").AsString()),
                     qPrintable(q.FieldByName("table").AsString()), qPrintable(q.FieldByName("type").AsString()),
                     qPrintable(q.FieldByName("key").AsString()), qPrintable(q.FieldByName("rows").AsString()),
                     qPrintable(q.FieldByName("Extra").AsString()));
}

void BM_ARPosisiAllCustomers(benchmark::State& state)
{
    auto& data = bench::receivableData();
    // Checked before data.global is used below, so a failed set-up is reported as a skipped
    // benchmark with its reason.
    if (!data.error.isEmpty())
        return state.SkipWithError(data.error.toStdString().c_str());
    TqoDBMySQL* connection = data.global->Connection;
    QString engine;
    // The date is the last day included, while kHandPosisi writes the same limit as "<
    // '2024-01-01'". Change one and the other has to follow, or the results stop matching.
    TDBMCust::BuildPosisiSql(connection, -1, QDate(2023, 12, 31), engine);
    // Both plans are asked for here, outside the callbacks given to compare, so they do not count
    // as part of either side's work.
    explain(connection, "position", engine);
    explain(connection, "position by hand", kHandPosisi);
    // SQL promises no row order without ORDER BY, so both statements are wrapped and sorted for
    // the check. IdMCust is enough as a key, since the hand-written side groups each table by
    // customer before joining and so gives one row a customer. On a mismatch the function returns
    // before compare, as timing two different answers would mean nothing.
    if (!bench::sameResult(state, connection,
                           {"SELECT * FROM (" + engine + ") e ORDER BY IdMCust", "SELECT * FROM (" + kHandPosisi + ") h ORDER BY IdMCust"}))
        return;
    // The callbacks run the bare statements, without the sorting wrapper of the check. They
    // capture engine and connection by reference, so both must outlive the call. The names in the
    // last two arguments refer to the labels given in the list.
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
    // Both dates are included in the range. handKartu takes only the customer as a parameter and
    // has the year written into its ranges, its date columns and its caption, so another period
    // means editing both places.
    TDBMCust::BuildKartuSql(connection, kCustomer, true, QDate(2023, 1, 1), QDate(2023, 12, 31), true, engine);
    explain(connection, "card", engine);
    // Built once before timing, so putting the long text together is not measured.
    const QString hand = handKartu(kCustomer);
    // The leading bracket closes the "SELECT * FROM (" added at the call. Ids come from different
    // tables, so an invoice and a return may both have IdTrans 7 and IdTransD 0; Jml then
    // separates them, say 500 from -200.
    const QString order = QStringLiteral(") x ORDER BY IdTrans, IdTransD, Jml");
    if (!bench::sameResult(state, connection, {"SELECT * FROM (" + engine + order, "SELECT * FROM (" + hand + order}))
        return;
    // As with the positions, the statements are timed without the ORDER BY that only the check
    // needs.
    bench::compare(state,
                   {{"engine", [&] { return bench::readBare(connection, engine); }},
                    {"hand", [&] { return bench::readBare(connection, hand); }}},
                   "engine", {{"engine", "hand"}});
}

}  // namespace

// The body has no loop over state and hands state to compare instead. With UseManualTime the
// library reports the time it is given rather than its own clock, and Iterations(1) keeps it from
// choosing a repeat count, which would run the set-up and the check again.
BENCHMARK(BM_ARPosisiAllCustomers)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ARKartuOneCustomerYear)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
