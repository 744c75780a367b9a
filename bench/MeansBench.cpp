// What is left of one means of payment on generated money data (3 years: 20,000 receipts and
// payments a year with 1-3 means lines, 3,000 cash/bank documents, 2,000 giros a side,
// customers' down payments), each side by side with one hand-written query for the same
// figure, interleaved:
//   BM_GiroSaldo  GetSaldo of one incoming giro (and the full list statement of that giro
//                 alone) against a correlated-sum query.
//   BM_DPSaldo    GetSaldo of one customer's down payment against a correlated-sum query.
//   BM_Picker     the whole means list of the customer side (every row read) against one
//                 hand-written statement for the same rows and columns: each document table
//                 summed once per means (kind, id), joined to the union of the means' own rows.
// Needs the private server of scripts/db (OMBRIT_DB_* in the environment); the data is
// generated once into ombrit_bench_means and reused.
#include <benchmark/benchmark.h>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "bench/BenchSupport.h"
#include "cashbank/qoKBMRef.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoQuery.h"
#include "foundation/query/qoSQLFormat.h"
#include "ledger/qoGLMCurrency.h"
#include "ledger/qoGLTKurs.h"

namespace {

const QString kDatabase = QStringLiteral("ombrit_bench_means");

// Line kinds cycle G, K, B, D; a G line names giro (n % 2000) + 1, a D line DP (n % 2000) + 1.
bool generate(QSqlDatabase& db, QString& error)
{
    // Run in this order on a fresh database. Most inserts leave out the id, and later ones refer
    // to rows by seq, so they count on ids running from 1 in insertion order. A receipt has 1 +
    // seq % 3 lines: receipt 3 has one, of kind G since (3 + 1) % 4 = 0, naming giro (3 * 3 + 1) %
    // 2000 + 1 = 11. Every fifth down payment is in currency 2 at rate 15000.
    const char* const statements[] = {
        "INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, IsDefault) VALUES (1, 'IDR', 1), (2, 'USD', 0)",
        "INSERT INTO qoKBMKas (KdMKas, NmMKas) SELECT CONCAT('KAS-', seq), CONCAT('Kas ', seq) FROM seq_1_to_5",
        "INSERT INTO qoKBMRek (KdMRek, NmMRek, IdMBank) SELECT CONCAT('REK-', seq), 'PT Kita', 1 FROM seq_1_to_10",
        "INSERT INTO qoKBMBank (KdMBank, NmMBank) VALUES ('BCA', 'Bank BCA')",
        "INSERT INTO qoARMCust (KdMCust, NmMCust) SELECT CONCAT('C-', seq), CONCAT('Toko ', seq) FROM seq_1_to_500",
        "INSERT INTO qoKBMGiroM (KdMGiroM, IdMCust, IdMBank, Nominal, TglJT) "
        "SELECT CONCAT('GM-', seq), seq % 500 + 1, 1, 1000000, '2024-01-01' + INTERVAL (seq % 1000) DAY FROM seq_1_to_2000",
        "INSERT INTO qoKBTSAGiroM (IdMGiroM) SELECT seq FROM seq_1_to_2000",
        "INSERT INTO qoKBMGiroK (KdMGiroK, IdMSup, IdMRek, Nominal) SELECT CONCAT('GK-', seq), 1, 1, 1000000 FROM seq_1_to_2000",
        "INSERT INTO qoKBTSAGiroK (IdMGiroK) SELECT seq FROM seq_1_to_2000",
        "INSERT INTO qoARTDPCust (BuktiTDPCust, IdMCust, IdMCurrency, Kurs, Total, TglTDPCust) "
        "SELECT CONCAT('DP-', seq), seq % 500 + 1, IF(seq % 5 = 0, 2, 1), IF(seq % 5 = 0, 15000, 1), 500000, "
        "'2023-01-01' + INTERVAL (seq % 1000) DAY FROM seq_1_to_2000",
        "INSERT INTO qoARTBPiut (BuktiTBPiut, IdMCust, Kurs, TglTBPiut) SELECT CONCAT('R-', seq), seq % 500 + 1, 1, "
        "'2022-01-01' + INTERVAL (seq % 1095) DAY FROM seq_1_to_30000",
        "INSERT INTO qoARTBPiutDB (IdTBPiut, JenisMRef, IdMRef, Jml) SELECT r.seq, ELT(1 + (r.seq + l.seq) % 4, 'G', 'K', "
        "'B', 'D'), IF((r.seq + l.seq) % 4 IN (1, 2), 1, (r.seq * 3 + l.seq) % 2000 + 1), 1000 "
        "FROM seq_1_to_30000 r, seq_1_to_3 l WHERE l.seq <= 1 + r.seq % 3",
        "INSERT INTO qoAPTBHut (BuktiTBHut, IdMSup, Kurs, TglTBHut) SELECT CONCAT('P-', seq), 1, 1, "
        "'2022-01-01' + INTERVAL (seq % 1095) DAY FROM seq_1_to_30000",
        "INSERT INTO qoAPTBHutDB (IdTBHut, JenisMRef, IdMRef, Jml) SELECT r.seq, IF(l.seq = 1, 'G', 'K'), "
        "(r.seq + l.seq) % 2000 + 1, 1000 FROM seq_1_to_30000 r, seq_1_to_3 l WHERE l.seq <= 1 + r.seq % 3",
        "INSERT INTO qoKBTTransfer (BuktiTTransfer, MK, JenisMRef, IdMRef, Total, Kurs, TglTTransfer) "
        "SELECT CONCAT('T-', seq), seq % 2, ELT(1 + seq % 3, 'K', 'B', 'G'), seq % 2000 + 1, 2000, 1, "
        "'2022-01-01' + INTERVAL (seq % 1095) DAY FROM seq_1_to_9000",
        "INSERT INTO qoKBTTransferD (IdTTransfer, JenisMRef, IdMRef, Jml, Kurs) SELECT t.seq, ELT(1 + (t.seq + l.seq) % 3, "
        "'P', 'D', 'G'), (t.seq * 7 + l.seq) % 2000 + 1, 1000, 1 FROM seq_1_to_9000 t, seq_1_to_2 l",
        "ANALYZE TABLE qoARTBPiutDB, qoAPTBHutDB, qoKBTTransfer, qoKBTTransferD, qoKBMGiroM, qoARTDPCust"};
    // Stops at the first failing statement, since later ones build on the rows of earlier ones;
    // error then holds the message from bench::exec.
    for (const char* s : statements)
        if (!bench::exec(db, QString::fromUtf8(s), error))
            return false;
    return true;
}

// An empty error means that all three objects exist. ref and hand work on global and its
// connection, and being declared after it they are destroyed before it.
struct Means {
    QString error;
    std::unique_ptr<TqoGlobal> global;
    std::unique_ptr<TDBMRef> ref;
    std::unique_ptr<TqoQuery> hand;
};

// Sets up the connection and both query objects once and gives the same ones to all three
// benchmarks. A failed setup is kept as well, so each benchmark skips with the same message.
Means& means()
{
    static std::unique_ptr<Means> made;
    if (made)
        return *made;
    made = std::make_unique<Means>();
    bench::atExit([] { made.reset(); });
    Means& m = *made;
    if (!bench::haveServer()) {
        m.error = "no database server: start one with scripts/db start DIR and load DIR/env";
        return m;
    }
    {
        QSqlDatabase db = bench::rawConnection(QStringLiteral("bench_means_setup"));
        if (!db.open()) {
            m.error = "cannot connect";
            return m;
        }
        // qoKBTTransfer is among the last tables filled, so its 9000 rows also speak for the
        // receipts, payments and means inserted before it. Change this number together with
        // seq_1_to_9000 in generate, or the data is built anew on every run.
        if (bench::rowCount(db, kDatabase, QStringLiteral("qoKBTTransfer")) != 9000) {
            std::fprintf(stderr, "generating money data into %s ...\n", qPrintable(kDatabase));
            if (!bench::createDatabase(db, kDatabase, m.error) || !generate(db, m.error))
                return m;
        }
        db.close();
    }
    // Has to come after the block, when db is gone, because Qt expects no open handle on a
    // connection that is being removed.
    QSqlDatabase::removeDatabase(QStringLiteral("bench_means_setup"));
    m.global = bench::connect(kDatabase, m.error);
    if (!m.global)
        return m;
    // handPicker writes out the customer side by hand, so these arguments and its kinds belong
    // together; if one changes alone, BM_Picker finds different rows and skips.
    m.ref = std::make_unique<TDBMRef>(nullptr, m.global.get(), 1, true, true, true);
    m.hand = std::make_unique<TqoQuery>(nullptr, m.global->Connection);
    return m;
}

// Reads one balance the way a caller would: open, fetch, convert to Currency, close. The value is
// dropped, but reading it keeps the conversion inside the measured time. Returns -1 when the
// statement fails, otherwise the number of rows seen, 0 or 1.
qint64 handOne(TqoQuery& q, const QString& sql)
{
    if (!q.OpenSQL(sql))
        return -1;
    const qint64 n = q.Eof() ? 0 : 1;
    (void)q.FieldByName(QStringLiteral("Saldo")).AsCurrency();
    q.Close();
    return n;
}

// The live, non-void lines of one kind naming the means, summed.
QString used(const char* Lines, const char* Header, const char* Key, const char* Value, const QString& Where)
{
    // Lines gets the alias d and Header the alias m, and Value and Where must use them. Key is the
    // column that links the two tables and has the same name in both. SUM over no rows is NULL,
    // which would turn the whole balance into NULL, so COALESCE makes it 0. All five texts are put
    // in by one arg call, so a percent sign inside one of them is not taken for a placeholder.
    return QStringLiteral("COALESCE((SELECT SUM(%4) FROM %1 d JOIN %2 m ON m.%3 = d.%3 WHERE m.Hapus = 0 AND "
                          "m.Void = 0 AND %5), 0)")
        .arg(QLatin1String(Lines), QLatin1String(Header), QLatin1String(Key), QLatin1String(Value), Where);
}

// Checks one means and then times it three ways: the program's GetSaldo, the list statement
// narrowed to this means, and the hand-written query. hand must return one row with a column named
// Saldo.
void run(benchmark::State& state, const QString& kind, int id, const QString& hand)
{
    Means& m = means();
    if (!m.error.isEmpty()) {
        state.SkipWithError(qPrintable(m.error));
        return;
    }
    // "union": the full list statement of the one means (what GetById reads), built once and
    // read bare; GetSaldo runs a balance-only statement of its own.
    QString sql;
    m.ref->BuildRefSql(kind, id, QString(), -1, sql);
    const QString statement = QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") MRef");
    // The balance must be the hand-written one before it is timed.
    if (!m.hand->OpenSQL(hand) || m.hand->Eof() ||
        m.hand->FieldByName(QStringLiteral("Saldo")).AsCurrency() != m.ref->GetSaldo(kind, id, QString(), -1)) {
        // The query object is shared with the other benchmarks, so it is closed on this path too.
        m.hand->Close();
        state.SkipWithError("the hand-written balance disagrees");
        return;
    }
    // handOne opens the same object again during the timing, so the checked result is closed
    // first.
    m.hand->Close();
    // The lambdas capture by reference; statement, hand and id are locals or parameters of run and
    // live until compare returns. The GetSaldo entry reports a fixed 1 because a balance has no
    // row count.
    bench::compare(state,
                   {{"GetSaldo", [&] { m.ref->GetSaldo(kind, id, QString(), -1); return qint64(1); }},
                    {"union", [&] { return bench::readBare(m.global->Connection, statement); }},
                    {"hand", [&] { return handOne(*m.hand, hand); }}},
                   "GetSaldo", {{"GetSaldo", "hand"}, {"union", "hand"}, {"GetSaldo", "union"}}, 9);
}

// Times the balance of one incoming giro, whose uses lie in receipts, transfers and giro
// exchanges.
void BM_GiroSaldo(benchmark::State& state)
{
    const int g = 777;
    const QString id = QString::number(g);
    const QString hand =
        "SELECT g.Nominal - (COALESCE(sa.JmlPakai, 0) + " +
        used("qoARTBPiutDB", "qoARTBPiut", "IdTBPiut", "d.Jml * m.Kurs", "d.JenisMRef = 'G' AND d.IdMRef = " + id) +
        " + COALESCE((SELECT SUM(Total) FROM qoKBTTransfer WHERE Hapus = 0 AND Void = 0 AND MK = 1 AND JenisMRef = 'G' "
        "AND IdMRef = " + id + "), 0) + " +
        used("qoKBTTransferD", "qoKBTTransfer", "IdTTransfer", "d.Jml", "m.MK = 0 AND d.JenisMRef = 'G' AND d.IdMRef = " + id) +
        " + " + used("qoKBTGantiGiroD", "qoKBTGantiGiro", "IdTGantiGiro", "d.Jml",
                     "m.MK = 1 AND d.JenisMRef = 'G' AND d.IdMRef = " + id) +
        ") AS Saldo FROM qoKBMGiroM g LEFT JOIN qoKBTSAGiroM sa ON sa.IdMGiroM = g.IdMGiroM WHERE g.IdMGiroM = " + id;
    run(state, QStringLiteral("G"), g, hand);
}

// Times the balance of one down payment, which has no opening amount and no header transfers to
// count, unlike a giro.
void BM_DPSaldo(benchmark::State& state)
{
    const int dp = 555;
    const QString id = QString::number(dp);
    const QString hand =
        "SELECT p.Total - " +
        used("qoARTBPiutDB", "qoARTBPiut", "IdTBPiut", "d.Jml", "d.JenisMRef = 'D' AND d.IdMRef = " + id) + " - " +
        used("qoKBTTransferD", "qoKBTTransfer", "IdTTransfer", "IF(d.Kurs = 0, 0, d.Jml / d.Kurs)",
             "m.MK = 0 AND d.JenisMRef = 'D' AND d.IdMRef = " + id) +
        " - " +
        used("qoKBTGantiGiroD", "qoKBTGantiGiro", "IdTGantiGiro", "IF(d.Kurs = 0, 0, d.Jml / d.Kurs)",
             "m.MK = 1 AND d.JenisMRef = 'D' AND d.IdMRef = " + id) +
        " AS Saldo FROM qoARTDPCust p WHERE p.IdTDPCust = " + id;
    run(state, QStringLiteral("D"), dp, hand);
}

// The customer side's means list as a developer would write it by hand: the live, non-void
// lines of each document table summed once per means, joined to the means' own rows.
// Grouped: each document table summed once for every means and joined; else Correlated: each
// means' sums looked up by the (kind, id) index of the lines.
QString handPicker(const QString& idCur, const QString& kdCur, const QString& rate, bool Correlated)
{
    // Day, month name and year, as in 01 January 2024 with English month names. It ends up in the
    // description column, which is compared as text, so it must match the program's list exactly.
    const QString dmy = QStringLiteral("'%d %M %Y'");
    // Cash, bank, giro and account rows have no currency of their own here and take the default
    // currency and its rate. The opening and new down payments (S and D) select their own instead.
    const QString cur = idCur + " as IdMCurrency, " + kdCur + " as KdMCurrency, " + rate + " as Kurs";
    // The means' own rows, one SELECT per kind. A union matches columns by position and takes
    // their names from the first SELECT, so every branch must list the same 16 columns in the same
    // order. UNION ALL is enough, as the kind letter already keeps the branches apart. -1 stands
    // for no customer or no supplier, and the last three columns are filled for giros only.
    const QString own = "SELECT 'K' as JenisMRef, 'Kas' as LabelMRef, k.IdMKas as IdMRef, k.KdMKas as KdMRef, "
        "k.NmMKas as NmMRef, k.NmMKas as Ket, " + cur + ", 0 as Nominal, -1 as IdMCust, -1 as IdMSup, k.IdMPrk, "
        "NULL as SAPakai, NULL as SACair, NULL as SATolak FROM qoKBMKas k WHERE k.Hapus = 0 AND k.Aktif = 1\n"
        "UNION ALL SELECT 'B', 'Bank', r.IdMRek, r.KdMRek, r.NmMRek, Concat(b.NmMBank, ' a.n ', r.NmMRek), " + cur +
        ", 0, -1, -1, r.IdMPrk, NULL, NULL, NULL FROM qoKBMRek r LEFT JOIN qoKBMBank b ON b.IdMBank = r.IdMBank "
        "WHERE r.Hapus = 0 AND r.Aktif = 1\n"
        "UNION ALL SELECT 'G', 'Giro', g.IdMGiroM, g.KdMGiroM, g.NmMGiroM, Concat(c.NmMCust, ', ', b.KdMBank, ' JT. ', "
        "DATE_FORMAT(g.TglJT, " + dmy + ")), " + cur + ", g.Nominal, g.IdMCust, -1, g.IdMPrk, sa.JmlPakai, sa.IsCair, "
        "sa.IsTolak FROM qoKBMGiroM g LEFT JOIN qoKBMBank b ON b.IdMBank = g.IdMBank LEFT JOIN qoARMCust c ON "
        "c.IdMCust = g.IdMCust LEFT JOIN qoKBTSAGiroM sa ON sa.IdMGiroM = g.IdMGiroM WHERE g.Hapus = 0 AND g.Void = 0\n"
        "UNION ALL SELECT 'S', 'SA DP', s.IdTSACust, s.BuktiTSACust, s.BuktiTSACust, CONCAT('SA DP ', c.NmMCust, ', ', "
        "y.KdMCurrency, ', Tgl. ', DATE_FORMAT(s.TglTSACust, " + dmy + ")), s.IdMCurrency, y.KdMCurrency, s.Kurs, s.Jml, "
        "s.IdMCust, -1, c.IdMPrkDP, NULL, NULL, NULL FROM qoARTSACust s LEFT JOIN qoARMCust c ON c.IdMCust = s.IdMCust "
        "LEFT JOIN qoGLMCurrency y ON y.IdMCurrency = s.IdMCurrency WHERE s.Hapus = 0 AND s.IsDP = 1\n"
        "UNION ALL SELECT 'D', 'DP', t.IdTDPCust, t.BuktiTDPCust, t.BuktiTDPCust, CONCAT('DP ', c.NmMCust, ', ', "
        "y.KdMCurrency, ', Tgl. ', DATE_FORMAT(t.TglTDPCust, " + dmy + ")), t.IdMCurrency, y.KdMCurrency, t.Kurs, t.Total, "
        "t.IdMCust, -1, c.IdMPrkDP, NULL, NULL, NULL FROM qoARTDPCust t LEFT JOIN qoARMCust c ON c.IdMCust = t.IdMCust "
        "LEFT JOIN qoGLMCurrency y ON y.IdMCurrency = t.IdMCurrency WHERE t.Hapus = 0 AND t.Void = 0\n"
        "UNION ALL SELECT 'P', 'Akun', p.IdMPrk, p.KdMPrk, p.NmMPrk, p.NmMPrk, " + cur + ", 0, -1, -1, p.IdMPrk, NULL, "
        "NULL, NULL FROM qoGLMPrk p WHERE p.Hapus = 0 AND p.Aktif = 1 AND p.Periode = 0";
    // Lines in a foreign currency count toward a down payment at their own rate.
    const QString perKurs = QStringLiteral("IF(d.JenisMRef = 'G', d.Jml, IF(d.Kurs = 0, 0, d.Jml / d.Kurs))");
    // Builds a subquery with at most one row per (kind, id). That is what lets the joins below
    // attach sums without multiplying a means' row.
    const auto lines = [](const QString& Lines, const QString& Header, const QString& Key, const QString& Value,
                          const QString& Where) {
        return "(SELECT d.JenisMRef, d.IdMRef, SUM(" + Value + ") as Jml FROM " + Lines + " d JOIN " + Header +
               " m ON m." + Key + " = d." + Key + " WHERE m.Hapus = 0 AND m.Void = 0 AND " + Where +
               " GROUP BY d.JenisMRef, d.IdMRef)";
    };
    // Giros named by live documents with MK = 1. DISTINCT plays the part of the grouping above: a
    // giro named by two documents would otherwise appear twice in the list.
    const auto giros = [](const QString& Lines, const QString& Header, const QString& Key) {
        return "(SELECT DISTINCT d.IdMGiro FROM " + Lines + " d JOIN " + Header + " m ON m." + Key + " = d." + Key +
               " WHERE m.Hapus = 0 AND m.Void = 0 AND m.MK = 1)";
    };
    // The second form returns the same columns and rows, but looks the sums up for each means.
    // Both forms must be changed together, since BM_Picker compares each with the program's list.
    if (Correlated) {
        // r is the row of the surrounding query, so this text works only inside a SELECT over the
        // means under that alias. It gives NULL when no line matches; the callers wrap it in
        // Coalesce.
        const auto sum = [](const QString& Lines, const QString& Header, const QString& Key, const QString& Value,
                            const QString& Where) {
            return "(SELECT SUM(" + Value + ") FROM " + Lines + " d JOIN " + Header + " m ON m." + Key + " = d." + Key +
                   " WHERE m.Hapus = 0 AND m.Void = 0 AND " + Where +
                   " AND d.JenisMRef = r.JenisMRef AND d.IdMRef = r.IdMRef)";
        };
        const auto exists = [](const QString& Lines, const QString& Header, const QString& Key) {
            return "EXISTS (SELECT 1 FROM " + Lines + " d JOIN " + Header + " m ON m." + Key + " = d." + Key +
                   " WHERE m.Hapus = 0 AND m.Void = 0 AND m.MK = 1 AND d.IdMGiro = r.IdMRef)";
        };
        // Only giros and down payments have a balance. Receipts also hold K and B lines, and this
        // test keeps the sums from being looked up for those kinds.
        const QString dg = "r.JenisMRef IN ('G', 'S', 'D')";
        // Receipts, transfer lines and exchange lines added up. The receipts need no further
        // condition, so 1 = 1 fills the place after AND. The receipt's rate applies to giro lines
        // only, just as in BM_GiroSaldo and BM_DPSaldo.
        const QString used = "Coalesce(CASE WHEN " + dg + " THEN " +
            sum("qoARTBPiutDB", "qoARTBPiut", "IdTBPiut", "IF(d.JenisMRef = 'G', d.Jml * m.Kurs, d.Jml)", "1 = 1") +
            " END, 0) + Coalesce(CASE WHEN " + dg + " THEN " +
            sum("qoKBTTransferD", "qoKBTTransfer", "IdTTransfer", perKurs, "m.MK = 0") + " END, 0) + Coalesce(CASE WHEN " +
            dg + " THEN " + sum("qoKBTGantiGiroD", "qoKBTGantiGiro", "IdTGantiGiro", perKurs, "m.MK = 1") + " END, 0)";
        // A giro is also used up by its opening amount and by transfers with MK = 1 that name it
        // in their header. Down payments have neither, so dpSaldo leaves both out.
        const QString giroSaldo = "r.Nominal - (Coalesce(r.SAPakai, 0) + Coalesce((SELECT SUM(Total) FROM qoKBTTransfer "
            "t WHERE t.Hapus = 0 AND t.Void = 0 AND t.MK = 1 AND t.JenisMRef = 'G' AND t.IdMRef = r.IdMRef), 0) + " + used + ")";
        const QString dpSaldo = "r.Nominal - (" + used + ")";
        // The inner query names Saldo and Closed once so that the outer one can use Saldo both as
        // a column and in IsAvailable. A giro is available with a balance above 0 and no clearing
        // or rejection, a down payment with a balance above 0, and any other kind regardless of
        // its balance of 0.
        return "SELECT x.JenisMRef, x.LabelMRef, x.IdMRef, x.KdMRef, x.NmMRef, Cast(x.Ket as char(500)) as KeteranganMRef, "
               "x.IdMCurrency, x.KdMCurrency, x.Kurs, CAST(x.Nominal as DECIMAL(19,4)) as Nominal, CAST(x.Saldo as "
               "DECIMAL(19,4)) as Saldo, CASE x.JenisMRef WHEN 'G' THEN IF(x.Saldo > 0 AND NOT x.Closed, 1, 0) WHEN 'S' "
               "THEN IF(x.Saldo > 0, 1, 0) WHEN 'D' THEN IF(x.Saldo > 0, 1, 0) ELSE 1 END as IsAvailable, x.IdMCust, "
               "x.IdMSup, x.IdMPrk, p.KdMPrk, p.NmMPrk, CONCAT(p.KdMPrk, ' - ', p.NmMPrk) as KdNmMPrk\nFROM (SELECT r.*, "
               "CASE r.JenisMRef WHEN 'G' THEN " + giroSaldo + " WHEN 'S' THEN " + dpSaldo + " WHEN 'D' THEN " + dpSaldo +
               " ELSE 0 END as Saldo, r.JenisMRef = 'G' AND (Coalesce(r.SACair, 0) = 1 OR Coalesce(r.SATolak, 0) = 1 OR " +
               exists("qoKBTCairGiroD", "qoKBTCairGiro", "IdTCairGiro") + " OR " +
               exists("qoKBTTolakGiroD", "qoKBTTolakGiro", "IdTTolakGiro") + ") as Closed FROM (" + own + ") r) x\n"
               "LEFT JOIN qoGLMPrk p ON p.IdMPrk = x.IdMPrk AND p.Periode = 0";
    }
    // pay, trd and ggd are the aliases of the grouped subqueries joined at the end of the
    // statement. A means without lines finds no row there, hence Coalesce.
    const QString used = "Coalesce(pay.Jml, 0) + Coalesce(trd.Jml, 0) + Coalesce(ggd.Jml, 0)";
    const QString giroSaldo = "r.Nominal - (Coalesce(r.SAPakai, 0) + Coalesce(tr.Jml, 0) + " + used + ")";
    // Turns a + b + c into a - b - c, so the text reads Nominal - a - b - c and needs no brackets.
    // replace changes the string it is called on, so it works on a copy; used itself has already
    // gone into giroSaldo with its plus signs.
    const QString dpSaldo = "r.Nominal - " + QString(used).replace(" + ", " - ");
    // An alias cannot be used beside its own definition in one SELECT, so the balance expressions
    // are written out twice. A giro counts as open when the joins to cair and tolak find nothing,
    // which shows as IS NULL, and its opening flags are not set. Periode = 0 stands in the ON
    // clause, not in a WHERE, so that a means without an account stays in the list.
    return "SELECT r.JenisMRef, r.LabelMRef, r.IdMRef, r.KdMRef, r.NmMRef, Cast(r.Ket as char(500)) as KeteranganMRef, "
           "r.IdMCurrency, r.KdMCurrency, r.Kurs, CAST(r.Nominal as DECIMAL(19,4)) as Nominal, CAST(CASE r.JenisMRef "
           "WHEN 'G' THEN " + giroSaldo + " WHEN 'S' THEN " + dpSaldo + " WHEN 'D' THEN " + dpSaldo +
           " ELSE 0 END as DECIMAL(19,4)) as Saldo, CASE r.JenisMRef WHEN 'G' THEN IF(" + giroSaldo +
           " > 0 AND Coalesce(r.SACair, 0) = 0 AND cair.IdMGiro IS NULL AND Coalesce(r.SATolak, 0) = 0 AND "
           "tolak.IdMGiro IS NULL, 1, 0) WHEN 'S' THEN IF(" + dpSaldo + " > 0, 1, 0) WHEN 'D' THEN IF(" + dpSaldo +
           " > 0, 1, 0) ELSE 1 END as IsAvailable, r.IdMCust, r.IdMSup, r.IdMPrk, p.KdMPrk, p.NmMPrk, "
           "CONCAT(p.KdMPrk, ' - ', p.NmMPrk) as KdNmMPrk\nFROM (" + own + ") r\n"
           "LEFT JOIN " + lines("qoARTBPiutDB", "qoARTBPiut", "IdTBPiut", "IF(d.JenisMRef = 'G', d.Jml * m.Kurs, d.Jml)",
                                "d.JenisMRef IN ('G', 'S', 'D')") +
           " pay ON pay.JenisMRef = r.JenisMRef AND pay.IdMRef = r.IdMRef\n"
           "LEFT JOIN " + lines("qoKBTTransferD", "qoKBTTransfer", "IdTTransfer", perKurs,
                                "m.MK = 0 AND d.JenisMRef IN ('G', 'S', 'D')") +
           " trd ON trd.JenisMRef = r.JenisMRef AND trd.IdMRef = r.IdMRef\n"
           "LEFT JOIN " + lines("qoKBTGantiGiroD", "qoKBTGantiGiro", "IdTGantiGiro", perKurs,
                                "m.MK = 1 AND d.JenisMRef IN ('G', 'S', 'D')") +
           " ggd ON ggd.JenisMRef = r.JenisMRef AND ggd.IdMRef = r.IdMRef\n"
           "LEFT JOIN (SELECT IdMRef, SUM(Total) as Jml FROM qoKBTTransfer WHERE Hapus = 0 AND Void = 0 AND MK = 1 AND "
           "JenisMRef = 'G' GROUP BY IdMRef) tr ON r.JenisMRef = 'G' AND tr.IdMRef = r.IdMRef\n"
           "LEFT JOIN " + giros("qoKBTCairGiroD", "qoKBTCairGiro", "IdTCairGiro") +
           " cair ON r.JenisMRef = 'G' AND cair.IdMGiro = r.IdMRef\n"
           "LEFT JOIN " + giros("qoKBTTolakGiroD", "qoKBTTolakGiro", "IdTTolakGiro") +
           " tolak ON r.JenisMRef = 'G' AND tolak.IdMGiro = r.IdMRef\n"
           "LEFT JOIN qoGLMPrk p ON p.IdMPrk = r.IdMPrk AND p.Periode = 0";
}

// Every row of the statement, each as its columns' texts (a number by its value), sorted.
QStringList allRows(TqoDBMySQL* connection, const QString& text, QString& error)
{
    // On failure the result is empty and error is set. On success error is left alone, so
    // BM_Picker can pass one string through three calls and test it once at the end.
    QSqlQuery q(connection->Handle());
    q.setForwardOnly(true);
    // Has the driver hand over decimals as text, so no digits are lost before the formatting
    // below.
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.exec(text)) {
        error = q.lastError().text();
        return {};
    }
    QStringList rows;
    while (q.next()) {
        QStringList row;
        for (int c = 0; c < q.record().count(); ++c) {
            const QVariant v = q.value(c);
            bool number = false;
            const double d = v.toString().toDouble(&number);
            // Statements may give the same number with different scales; at six decimals 1000 and
            // 1000.0000 both become 1000.000000. NULL gets a text of its own and so differs from
            // an empty string.
            row << (v.isNull() ? QStringLiteral("<null>") : number ? QString::number(d, 'f', 6) : v.toString());
        }
        rows << row.join(u'|');
    }
    // None of the statements orders its rows, so sorting makes the comparison independent of the
    // order in which the server returns them. Duplicates stay, so a row that a join has doubled
    // still shows up as a difference.
    rows.sort();
    return rows;
}

// Builds the program's list and both hand-written forms, compares their full contents and only
// then times the three as bare reads.
void BM_Picker(benchmark::State& state)
{
    Means& m = means();
    if (!m.error.isEmpty()) {
        state.SkipWithError(qPrintable(m.error));
        return;
    }
    QString sql;
    // An empty kind and the id -1 ask for the whole list, where run() names one means.
    m.ref->BuildRefSql(QString(), -1, QString(), -1, sql);
    // The picker reads the default currency and today's rate before it runs; so does the hand side.
    TMCurrency def;
    TDBMCurrency(nullptr, m.global.get()).GetDefault(def);
    // Without a recorded rate the default currency counts at 1.
    const Currency rate = TDBTKurs(nullptr, m.global.get()).RateAt(def.IdMCurrency, QDateTime::currentDateTime()).value_or(1);
    const QString list = "SELECT * FROM (" + sql + ") MRef";
    // handPicker joins its arguments straight into the SQL, so they have to arrive as finished
    // literals.
    const QString hand = handPicker(SqlInt(def.IdMCurrency), SqlStr(def.KdMCurrency), SqlCurr(rate), false);
    const QString hand2 = handPicker(SqlInt(def.IdMCurrency), SqlStr(def.KdMCurrency), SqlCurr(rate), true);
    QString error;
    const QStringList a = allRows(m.global->Connection, list, error), b = allRows(m.global->Connection, hand, error);
    const QStringList c = allRows(m.global->Connection, hand2, error);
    // Three empty lists would agree with each other, so an empty one is refused as well: there
    // would be nothing to time.
    if (!error.isEmpty() || a.isEmpty() || a != b || a != c) {
        // Prints the first differing row to show where to look. The bound keeps a and b in range,
        // and value(i) gives an empty text when c is shorter. If the lists differ only in length,
        // nothing is printed here and the row counts in the message tell it.
        for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
            if (a[i] != b[i] || a[i] != c.value(i)) {
                std::fprintf(stderr, "list: %s\nhand: %s\ncorr: %s\n", qPrintable(a[i]), qPrintable(b[i]),
                             qPrintable(c.value(i)));
                break;
            }
        state.SkipWithError(qPrintable("the hand-written list differs: " + error + " rows " +
                                       QString::number(a.size()) + " / " + QString::number(b.size()) + " / " + QString::number(c.size())));
        return;
    }
    // The program's list stands on the left of both ratios, once against the grouped form and once
    // against the correlated one.
    bench::compare(state,
                   {{"list", [&] { return bench::readBare(m.global->Connection, list); }},
                    {"hand", [&] { return bench::readBare(m.global->Connection, hand); }},
                    {"hand_correlated", [&] { return bench::readBare(m.global->Connection, hand2); }}},
                   "list", {{"list", "hand"}, {"list", "hand_correlated"}}, 9);
}

}  // namespace

// No Args here: the amount of data is fixed by generate. One iteration is enough, as
// bench::compare does the repeated runs, and manual time lets it report its own measurement.
BENCHMARK(BM_GiroSaldo)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DPSaldo)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Picker)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
