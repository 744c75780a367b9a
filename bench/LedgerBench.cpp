// The ledger reports on 1,000,000 and 3,000,000 ledger rows (12 and 36 posted months ending in
// December 2023, 200 accounts, documents of four lines of six kinds, the period and year
// closes). Each report is run four ways, interleaved:
//   old   the statement the report had before, read into the report's data set as the report
//         window reads it, with TZ unset as the program ran then;
//   new   the table class's statement, read the same way;
//   own   the table class's statement run bare (every column read, nothing kept);
//   best  the statement a MariaDB developer would write for the same rows and columns, bare;
//         checked to give own's columns and rows in own's order before the timing.
// own/best compares two bare reads; new/own is what reading into the window adds.
// Needs the private server of scripts/db (OMBRIT_DB_* in the environment); the data is
// generated once into ombrit_bench_ledger_1m and _3m and reused while it holds the rows.
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>

#include "bench/BenchSupport.h"
#include "forms/qoListParts.h"
#include "foundation/qoGLPosting.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "forms/qoStdCtrls.h"
#include "ledger/qoGLLJurnalHrn.h"
#include "ledger/qoGLLJurnalHrnForm.h"
#include "platform/report/ReportMemoryDataset.h"
#include "platform/report/ReportPreview.h"
#include "foundation/qoSYMUser.h"
#include "tests/support/FormerLedgerSQL.h"

namespace {

// Generation gives each of the five account types 40 consecutive ids, 1 + (id - 1) DIV 40, so 200
// accounts fill types 1 to 5 exactly. A larger number would create accounts of a type 6 that has
// no row in qoGLMJenisPrk.
constexpr int Accounts = 200;
// 12 months of 20,834 documents give 1,000,032 lines, just over the million; 20,833 would fall
// short at 999,984.
constexpr int DocumentsPerPeriod = 20834;  // four lines each: 83,336 rows a month
// Both are type 3 accounts, ids 81 to 120. Earnings is also the boundary of the month's close,
// which takes each id above it as revenue or expense, so it has to stay the last id before 121.
constexpr int Earnings = 120, Retained = 119;

// The last period's number as well as the count, since periods are numbered from 1: 12 or 36, both
// December 2023.
int periods(int millions)
{
    return 12 * millions;
}

// The document lines alone, without the closes. ledger() relies on that: a count above this number
// means that close rows were added too.
qint64 rowsOf(int millions)
{
    return qint64(periods(millions)) * DocumentsPerPeriod * 4;
}

// The size is part of the name, so both databases can stand side by side: 1 gives
// ombrit_bench_ledger_1m.
QString databaseOf(int millions)
{
    return QStringLiteral("ombrit_bench_ledger_%1m").arg(millions);
}

// Account types, the live chart and each period's snapshot, the base currency, the posted
// months, the documents from a sequence, then each month's close and each year's.
bool generate(QSqlDatabase& db, int millions, QString& error)
{
    // The steps below build on each other, and a later one reads the rows of an earlier one.
    const int n = periods(millions);
    // Counted back from January 2024 so that each size ends in December 2023: 12 months start on
    // 2023-01-01, 36 on 2021-01-01.
    const QString start = QDate(2024, 1, 1).addMonths(-n).toString(QStringLiteral("yyyy-MM-dd"));
    // Shared by the documents and the four closes. Their SELECT lists are matched to these columns
    // by position, so a new column has to be added at the same place in each of them.
    const QString columns = QStringLiteral(
        "INSERT INTO qoGLLJurnalHrn (Periode, IdMPrk, JenisTrans, IdTrans, IdTransD, BuktiTrans, "
        "TglTrans, TglCreate, OrderBy, Jml, IdMCurrency, Kurs, Keterangan) ");
    const QStringList steps{
        "INSERT INTO qoGLMJenisPrk (IdMJenisPrk, KdMJenisPrk, NmMJenisPrk, TipePrk, Aktif) "
        "SELECT seq, seq, ELT(seq, 'Aktiva', 'Hutang', 'Modal', 'Pendapatan', 'Biaya'), seq, 1 "
        "FROM seq_1_to_5",
        QString("INSERT INTO qoGLMPrk (Periode, IdMPrk, KdMPrk, NmMPrk, IdMJenisPrk, Aktif) "
                "SELECT p.seq, a.seq, CONCAT(1 + (a.seq - 1) DIV 40, '-', LPAD(a.seq, 4, '0')), "
                "CONCAT('Perkiraan ', a.seq), 1 + (a.seq - 1) DIV 40, 1 "
                "FROM seq_0_to_%1 p, seq_1_to_%2 a")
            .arg(n)
            .arg(Accounts),
        "INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency, IsDefault, Aktif) "
        "VALUES (1, 'IDR', 'Rupiah', 1, 1)",
        QString("INSERT INTO qoGLPosting (Periode, Tgl, Prepared, Posted) "
                "SELECT seq, DATE_ADD('%1', INTERVAL seq - 1 MONTH), 1, 1 FROM seq_1_to_%2")
            .arg(start)
            .arg(n),
        // Document d has two debit lines and the two matching credit lines.
        columns + QString("SELECT x.p, 1 + (x.d * 31 + x.l * 17) MOD %3, "
                          "ELT(1 + x.d MOD 6, 'GTJ', 'KTR', 'RJL', 'PBL', 'IPB', 'ISJ'), x.d + 1, x.n, "
                          "CONCAT('JM-', x.d + 1), x.t, x.t, IF(x.l < 2, 1, 2), "
                          "IF(x.l < 2, 1, -1) * ((x.d * 7919 + (x.l MOD 2) * 104729) MOD 1000000 + 1) / 100, "
                          "1, 1, CONCAT('Jurnal ', x.d + 1) "
                          "FROM (SELECT s.n, s.d, (s.n - 1) MOD 4 as l, 1 + s.d DIV %2 as p, "
                          "DATE_ADD('%4', INTERVAL s.d DIV %2 MONTH) + INTERVAL s.d MOD 28 DAY "
                          "+ INTERVAL (s.d * 37) MOD 86400 SECOND as t "
                          "FROM (SELECT CAST(seq AS SIGNED) as n, CAST((seq - 1) DIV 4 AS SIGNED) as d "
                          "FROM seq_1_to_%1) s) x")
                      .arg(rowsOf(millions))
                      .arg(DocumentsPerPeriod)
                      .arg(Accounts)
                      .arg(start),
        // Revenue and expense (accounts 121 to 200) back to zero at each month's end.
        columns + QString("SELECT L.Periode, L.IdMPrk, 'TTB', 0, 0, 'TUTUP PERIODE', "
                          "LAST_DAY(P.Tgl), LAST_DAY(P.Tgl), 1, -SUM(L.Jml), 1, 1, 'Tutup periode' "
                          "FROM qoGLLJurnalHrn L JOIN qoGLPosting P ON (P.Periode = L.Periode) "
                          "WHERE L.IdMPrk > %1 GROUP BY L.Periode, L.IdMPrk")
                      .arg(Earnings),
        columns + QString("SELECT Periode, %1, 'TTB', 0, 0, 'TUTUP PERIODE', MAX(TglTrans), "
                          "MAX(TglTrans), 2, -SUM(Jml), 1, 1, 'Tutup periode' FROM qoGLLJurnalHrn "
                          "WHERE JenisTrans = 'TTB' GROUP BY Periode")
                      .arg(Earnings),
        columns + QString("SELECT MAX(Periode), %1, 'TTH', 0, 0, 'TUTUP TAHUN', MAX(TglTrans), "
                          "MAX(TglTrans), 1, -SUM(Jml), 1, 1, 'Tutup tahun' FROM qoGLLJurnalHrn "
                          "WHERE JenisTrans = 'TTB' AND IdMPrk = %1 GROUP BY YEAR(TglTrans)")
                      .arg(Earnings),
        columns + QString("SELECT Periode, %1, 'TTH', 0, 0, 'TUTUP TAHUN', TglTrans, TglCreate, 2, "
                          "-Jml, 1, 1, 'Tutup tahun' FROM qoGLLJurnalHrn "
                          "WHERE JenisTrans = 'TTH' AND IdMPrk = %2")
                      .arg(Retained)
                      .arg(Earnings),
        "ANALYZE TABLE qoGLLJurnalHrn, qoGLMPrk, qoGLPosting"};
    // Stops at the first failing step, as the following ones would close or analyze incomplete
    // rows; error then tells ledger() why.
    for (const QString& s : steps)
        if (!bench::exec(db, s, error))
            return false;
    return true;
}

// A context on one generated database. When global is null the benchmark has to skip, and error
// holds the text to skip with.
struct Ledger {
    QString error;
    std::unique_ptr<TqoGlobal> global;
};

// The database of that size, generated when it does not hold the rows, and a context on it.
Ledger& ledger(int millions)
{
    // One entry per size for the whole run, so the eleven report benchmarks and the window share
    // one connection for each size. References into the entries stay valid while other sizes are
    // added.
    static std::map<int, std::unique_ptr<Ledger>> made;
    auto& slot = made[millions];
    // A failed attempt is kept as well: later benchmarks of that size get the same error at once
    // instead of trying to generate again.
    if (slot)
        return *slot;
    // made[millions] has just added the empty slot, so a size of 1 means the first ledger of the
    // run, and the cleanup is registered once, not once per size.
    if (made.size() == 1)
        bench::atExit([] { made.clear(); });
    // Filled before anything can fail, so each return below leaves an entry whose error can be
    // read.
    slot = std::make_unique<Ledger>();
    Ledger& l = *slot;
    if (!bench::haveServer()) {
        l.error = "no database server: start one with scripts/db start DIR and load DIR/env";
        return l;
    }
    const QString database = databaseOf(millions);
    {
        // The handle lives in its own block because Qt wants no QSqlDatabase left on a connection
        // when removeDatabase is called for it.
        QSqlDatabase db = bench::rawConnection(QStringLiteral("bench_ledger_setup"));
        if (!db.open()) {
            l.error = "cannot connect";
            return l;
        }
        // The generated rows and the closes: more than the documents' lines alone.
        if (bench::rowCount(db, database, QStringLiteral("qoGLLJurnalHrn")) <= rowsOf(millions)) {
            std::fprintf(stderr, "generating %lld ledger rows into %s ...\n", rowsOf(millions),
                         qPrintable(database));
            QElapsedTimer t;
            t.start();
            // The || keeps generate from running when the database could not be created; either
            // one leaves its reason in l.error.
            if (!bench::createDatabase(db, database, l.error) || !generate(db, millions, l.error))
                return l;
            std::fprintf(stderr, "generated in %.1f s\n", double(t.elapsed()) / 1000.0);
        }
        db.close();
    }
    // The setup connection is finished with here; the reports run over the context's own
    // connection, opened next.
    QSqlDatabase::removeDatabase(QStringLiteral("bench_ledger_setup"));
    // This can fail too, so callers test global and not just error.
    l.global = bench::connect(database, l.error);
    return l;
}

// The report as its window reads it: the statement into the report's data set, every column.
qint64 readWindow(TqoGlobal* global, const QString& text)
{
    // Returns the number of rows that reached the data set, or -1 when the statement fails, so an
    // empty report (0) and a failed one can be told apart.
    TqoGridQuery query(nullptr, global->Connection);
    if (!query.OpenSQL(text))
        return -1;
    ReportMemoryDataset data;
    query.FillDataset(data);
    query.Close();
    return data.rowCount();
}

// The benchmarks fill this by position: now, before, best. Swapping two of them still compiles and
// would put the times under the wrong labels.
struct Statements {
    QString now, before, best;
};

// The common path of the report benchmarks: get the ledger of the size in range(0), check that the
// statements agree, then time the four ways of reading. When there is no ledger or the check
// fails, nothing is timed.
void runReport(benchmark::State& state, const Statements& s)
{
    const int millions = int(state.range(0));
    Ledger& l = ledger(millions);
    if (!l.global) {
        state.SkipWithError(l.error.toStdString().c_str());
        return;
    }
    TqoGlobal* g = l.global.get();
    // Runs ahead of compare because a ratio between statements with different rows would mean
    // nothing. s.before takes no part in this check.
    if (!bench::sameResult(state, g->Connection, {s.now, s.best}))
        return;
    // new and own share s.now and differ in the reader alone. The lambdas hold s by reference;
    // callers pass a temporary, which lives until runReport returns.
    bench::compare(state,
                   {{"old",
                     [g, &s] {
                         // Scoped to one call of this lambda, because the four ways are
                         // interleaved and the other three have to run with TZ as it was.
                         const bench::UnsetTimeZone formerZone;
                         return readWindow(g, s.before);
                     }},
                    {"new", [g, &s] { return readWindow(g, s.now); }},
                    {"own", [g, &s] { return bench::readBare(g->Connection, s.now); }},
                    {"best", [g, &s] { return bench::readBare(g->Connection, s.best); }}},
                   "own", {{"own", "best"}, {"new", "own"}, {"old", "new"}});
}

// The last generated month, the same for both sizes. bestBook and bestJournal write these dates
// out in their text, so the two places have to change together.
const QDate From(2023, 12, 1), To(2023, 12, 31);

// ---- the best statements, written for these reports' rows and columns -----------------

QString bestCase(const QString& type, const char* const* values)
{
    // values needs six entries: types 1 to 5 and then the ELSE. They go into the text as they are,
    // so strings bring their own quotes. order1 of the trial balance gives CASE A.TipePrk WHEN 1
    // THEN 0 WHEN 2 THEN 1 WHEN 3 THEN 1 WHEN 4 THEN 3 WHEN 5 THEN 4 ELSE 9 END.
    QString text = QStringLiteral("CASE ") + type;
    for (int t = 0; t < 5; ++t)
        text += QStringLiteral(" WHEN %1 THEN %2").arg(t + 1).arg(QLatin1String(values[t]));
    return text + QStringLiteral(" ELSE ") + QLatin1String(values[5]) + QStringLiteral(" END");
}

// Per account and type of the period's snapshot: Sums over the ledger's sums per period and
// account (Where on the ledger, Having on the account), joined to the chart of Shown.
// The ledger's sums per period and account of the rows of Where, with LedgerSums added.
QString ledgerSums(const QString& Where, const QString& LedgerSums = QString())
{
    // Grouping before the chart is joined keeps that join small: 12 periods of 200 accounts leave
    // at most 2,400 rows of a million. Where may not be empty, and LedgerSums has to start with a
    // comma.
    return QStringLiteral("SELECT Periode, IdMPrk, SUM(Jml) Jml") + LedgerSums +
           QStringLiteral(" FROM qoGLLJurnalHrn WHERE ") + Where + QStringLiteral(" GROUP BY Periode, IdMPrk");
}

// The inner query takes an account's type from the chart of the ledger row's own period, the outer
// one its code and name from the chart of Shown. An account whose type changed between periods
// therefore gets one row per type. Sums starts with a comma, and Having uses the names that Sums
// defines. ExtraJoin comes after the inner joins, so it can refer to S, M and J.
QString bestGrouped(const QString& Select, const QString& Ledger, const QString& Sums,
                    const QString& TypeWhere, const QString& Having, const QString& Shown,
                    const QString& Order, const QString& ExtraJoin = QString())
{
    return QStringLiteral("SELECT ") + Select +
           QStringLiteral("\nFROM (SELECT S.IdMPrk, M.IdMJenisPrk, J.TipePrk") + Sums +
           QStringLiteral("\n  FROM (") + Ledger +
           QStringLiteral(") S\n"
                          "  JOIN qoGLMPrk M ON (M.Periode = S.Periode AND M.IdMPrk = S.IdMPrk)\n"
                          "  JOIN qoGLMJenisPrk J ON (J.IdMJenisPrk = M.IdMJenisPrk)\n") +
           ExtraJoin + QStringLiteral("  WHERE ") + TypeWhere +
           QStringLiteral(" GROUP BY S.IdMPrk, M.IdMJenisPrk, J.TipePrk HAVING ") + Having +
           QStringLiteral(") A\nJOIN qoGLMPrk C ON (C.Periode = ") + Shown +
           QStringLiteral(" AND C.IdMPrk = A.IdMPrk)\n"
                          "JOIN qoGLMJenisPrk J ON (J.IdMJenisPrk = A.IdMJenisPrk)\nORDER BY ") +
           Order;
}

// The aliases are those of bestGrouped's outer query: A the sums, C the chart of Shown, J the
// account type.
const QString Ids = QStringLiteral(
    "A.IdMPrk, C.KdMPrk, C.NmMPrk, A.IdMJenisPrk, J.KdMJenisPrk, J.NmMJenisPrk, A.TipePrk");

// Types 1 to 3 run on from earlier periods; types 4 and 5 count in period p alone, so their
// opening balance is 0 and their closing balance is the month's movement.
QString bestTrialBalance(int p)
{
    // The first level puts types 2 and 3 together under Pasiva (1 and 1); the second, in order2,
    // separates them again as 1 and 2.
    const char* order1[] = {"0", "1", "1", "3", "4", "9"};
    const char* str1[] = {"'Aktiva'", "'Pasiva'", "'Pasiva'", "'Pendapatan'", "'Biaya'", "''"};
    const char* order2[] = {"0", "1", "2", "3", "4", "9"};
    const char* str2[] = {"'Aktiva'", "'Hutang'", "'Modal'", "'Pendapatan'", "'Biaya'", "''"};
    const QString t = QStringLiteral("A.TipePrk");
    const QString P = QString::number(p);
    // An account of type 1 with 100 from earlier periods, debits of 30 and credits of -50 has Awal
    // 100, D 30, K -50 and Akhir 80, shown as 100 and 0, 30 and 50, 80 and 0. Earlier periods keep
    // their closes, which belong to the opening balance; those of period p are left out, as they
    // would hide the month's revenue and expense.
    return bestGrouped(
        Ids + QStringLiteral(", ") + bestCase(t, order1) + QStringLiteral(" OrderGroup1, ") +
            bestCase(t, str1) + QStringLiteral(" StrGroup1, ") + bestCase(t, order2) +
            QStringLiteral(" OrderGroup2, ") + bestCase(t, str2) +
            QStringLiteral(" StrGroup2"
                           ", IF(ROUND(A.Awal, 2) >= 0, A.Awal, 0) SaldoAwalDebit"
                           ", IF(ROUND(A.Awal, 2) < 0, -A.Awal, 0) SaldoAwalKredit"
                           ", A.D MutasiDebit, -A.K MutasiKredit"
                           ", IF(ROUND(A.Akhir, 2) >= 0, A.Akhir, 0) SaldoAkhirDebit"
                           ", IF(ROUND(A.Akhir, 2) < 0, -A.Akhir, 0) SaldoAkhirKredit"),
        // Earlier periods only summed, the current one split without its closes: two ranges
        // of the covering index, each grouped in its order.
        ledgerSums(QStringLiteral("Periode < ") + P, QStringLiteral(", 0 D, 0 K")) +
            QStringLiteral(" UNION ALL ") +
            ledgerSums(QStringLiteral("Periode = %1 AND JenisTrans NOT IN ('TTB', 'TTH')").arg(P),
                       QStringLiteral(", SUM(IF(Jml >= 0, Jml, 0)) D, SUM(IF(Jml < 0, Jml, 0)) K")),
        QStringLiteral(", SUM(IF(S.Periode < %1, S.Jml, 0)) Awal, SUM(S.D) D, SUM(S.K) K, SUM(S.Jml) Akhir")
            .arg(P),
        QStringLiteral("(J.TipePrk IN (1, 2, 3) OR (J.TipePrk IN (4, 5) AND S.Periode = %1))").arg(P),
        QStringLiteral("ROUND(Awal, 2) <> 0 OR ROUND(D, 2) <> 0 OR ROUND(K, 2) <> 0 OR ROUND(Akhir, 2) <> 0"),
        P, QStringLiteral("OrderGroup1, OrderGroup2, J.KdMJenisPrk, C.KdMPrk"));
}

// Jml1 is the balance up to and including p, Jml2 the balance up to the month before. The closes
// stay in, since they carry the result into the equity accounts.
QString bestBalanceSheet(int p)
{
    const QString P = QString::number(p);
    // Types 2 and 3 hold credits as negative sums, and JmlNeraca turns them round: -150 before p
    // and -50 in p give Jml1 -200 and Jml2 -150, shown as 200 and 150.
    return bestGrouped(
        P + QStringLiteral(" Periode, ") + Ids +
            QStringLiteral(", IF(A.TipePrk = 1, 0, 1) OrderGroup1"
                           ", IF(A.TipePrk = 1, 'Aktiva', 'Pasiva') StrGroup1"
                           ", IF(A.TipePrk = 1, 0, IF(A.TipePrk = 2, 1, 2)) OrderGroup2"
                           ", IF(A.TipePrk = 1, 'Aktiva', IF(A.TipePrk = 2, 'Hutang', 'Modal')) StrGroup2"
                           ", A.Jml1, A.Jml2, IF(A.TipePrk = 1, A.Jml1, -A.Jml1) JmlNeraca1"
                           ", IF(A.TipePrk = 1, A.Jml2, -A.Jml2) JmlNeraca2"),
        ledgerSums(QStringLiteral("Periode <= ") + P),
        QStringLiteral(", SUM(S.Jml) Jml1, SUM(IF(S.Periode < %1, S.Jml, 0)) Jml2").arg(P),
        QStringLiteral("J.TipePrk IN (1, 2, 3)"),
        QStringLiteral("ROUND(Jml1, 2) <> 0 OR ROUND(Jml2, 2) <> 0"), P,
        QStringLiteral("OrderGroup1, OrderGroup2, J.KdMJenisPrk, C.KdMPrk"));
}

// Shared by the month's and the year's report; both have to supply Jml1 and Jml2 in their Sums.
// Revenue is a negative sum in the ledger, so type 4 changes sign: -500 shows as 500, while an
// expense of 300 stays 300.
const QString ProfitLossColumns = QStringLiteral(
    ", IF(A.TipePrk = 4, 0, 1) OrderGroup, IF(A.TipePrk = 4, 'Pendapatan', 'Biaya') StrGroup"
    ", A.Jml1, A.Jml2, IF(A.TipePrk = 4, -A.Jml1, A.Jml1) JmlLR1, IF(A.TipePrk = 4, -A.Jml2, A.Jml2) JmlLR2");

// Month p in Jml1 beside the month before in Jml2; for p = 12 the ledger is read from 11 to 12.
// The closes have to be left out: they bring each revenue and expense account to zero, and HAVING
// would then drop its row.
QString bestProfitLoss(int p)
{
    const QString P = QString::number(p), before = QString::number(p - 1);
    return bestGrouped(P + QStringLiteral(" Periode, ") + Ids + ProfitLossColumns,
                       ledgerSums(QStringLiteral("Periode BETWEEN %1 AND %2 AND JenisTrans NOT IN ('TTB', 'TTH')")
                                      .arg(before, P)),
                       QStringLiteral(", SUM(IF(S.Periode = %1, S.Jml, 0)) Jml1, SUM(IF(S.Periode = %2, S.Jml, 0)) Jml2")
                           .arg(P, before),
                       QStringLiteral("J.TipePrk IN (4, 5)"),
                       QStringLiteral("ROUND(Jml1, 2) <> 0 OR ROUND(Jml2, 2) <> 0"), P,
                       QStringLiteral("OrderGroup, J.KdMJenisPrk, C.KdMPrk"));
}

// The year in Jml1 beside the year before in Jml2. For 2023 the periods dated from 2022-01-01 to
// before 2024-01-01 are read: 24 of the 36 at the larger size, but just the 12 of 2023 at the
// smaller one, where Jml2 is 0.
QString bestProfitLossYear(int year, int lastPeriode)
{
    // The ledger's sums carry a period but no year, so qoGLPosting is joined through ExtraJoin to
    // sort each period into its year.
    return bestGrouped(
        QString::number(year) + QStringLiteral(" Periode, ") + Ids + ProfitLossColumns,
        ledgerSums(QStringLiteral("Periode IN (SELECT Periode FROM qoGLPosting WHERE Tgl >= '%1-01-01' AND "
                                  "Tgl < '%2-01-01') AND JenisTrans NOT IN ('TTB', 'TTH')")
                       .arg(year - 1)
                       .arg(year + 1)),
        QStringLiteral(", SUM(IF(YEAR(G.Tgl) = %1, S.Jml, 0)) Jml1, SUM(IF(YEAR(G.Tgl) = %2, S.Jml, 0)) Jml2")
            .arg(year)
            .arg(year - 1),
        QStringLiteral("J.TipePrk IN (4, 5)"), QStringLiteral("ROUND(Jml1, 2) <> 0 OR ROUND(Jml2, 2) <> 0"),
        QString::number(lastPeriode), QStringLiteral("OrderGroup, J.KdMJenisPrk, C.KdMPrk"),
        QStringLiteral("  JOIN qoGLPosting G ON (G.Periode = S.Periode)\n"));
}

// The ledger book of December: its period is the last one, so its chart gives the codes.
QString bestBook(int lastPeriode, const QString& code)
{
    const QString P = QString::number(lastPeriode);
    // STRAIGHT_JOIN makes the server read the matching accounts first and then look up their
    // ledger rows. The code is matched anywhere in KdMPrk; with the generated codes 1-0001 finds a
    // single account. Both values go in with one arg call, so a percent sign in the code is not
    // taken for a place marker.
    const QString accounts =
        code.isEmpty() ? QString()
                       : QStringLiteral("(SELECT IdMPrk FROM qoGLMPrk WHERE Periode = %1 AND KdMPrk LIKE '%%2%') A "
                                        "STRAIGHT_JOIN ")
                             .arg(P, code);
    // Goes with accounts: both are empty or both are filled, as the condition names the alias A
    // that accounts brings in.
    const QString on = code.isEmpty() ? QString() : QStringLiteral(" ON (L.IdMPrk = A.IdMPrk)");
    // These columns follow O.* in the first half of the union and L.* in the second, and need the
    // aliases that joins sets up.
    const QString account = QStringLiteral(
        ", C.KdMPrk, C.NmMPrk, M.IdMJenisPrk, J.KdMJenisPrk, J.NmMJenisPrk, J.TipePrk, "
        "Cur.KdMCurrency, Cur.NmMCurrency");
    // The chart is joined twice: C at the last period for code and name, M at the row's own period
    // for the type. LEFT JOIN keeps a ledger row that finds no match, as with the opening row,
    // whose currency 0 is not among the generated ones.
    const auto joins = [&P](const char* alias) {
        return QStringLiteral(" LEFT JOIN qoGLMPrk C ON (C.Periode = %1 AND C.IdMPrk = %2.IdMPrk)"
                              " LEFT JOIN qoGLMPrk M ON (M.Periode = %2.Periode AND M.IdMPrk = %2.IdMPrk)"
                              " LEFT JOIN qoGLMJenisPrk J ON (J.IdMJenisPrk = M.IdMJenisPrk)"
                              " LEFT JOIN qoGLMCurrency Cur ON (Cur.IdMCurrency = %2.IdMCurrency)")
            .arg(P, QLatin1String(alias));
    };
    // OrderTrans sorts the month's close after the documents and the year's close after that. An
    // amount of -50 gives K with JmlD 0 and JmlK 50; an amount of zero takes the usual side of its
    // account type.
    const auto side = [](const char* a) {
        return QStringLiteral(", IF(%1.JenisTrans = 'TTH', 2, IF(%1.JenisTrans = 'TTB', 1, 0)) OrderTrans"
                              ", IF(%1.Jml > 0, 'D', IF(%1.Jml < 0, 'K', IF(J.TipePrk IN (1, 5), 'D', "
                              "IF(J.TipePrk IN (2, 3, 4), 'K', '')))) DK"
                              ", IF(%1.Jml > 0, %1.Jml, 0) JmlD, IF(%1.Jml < 0, -%1.Jml, 0) JmlK")
            .arg(QLatin1String(a));
    };
    // One opening row per account, then December's rows. UNION ALL pairs columns by position, so
    // the opening half lists its values in the order of the ledger's columns. Its Periode is the
    // account's earliest, which sorts it ahead of December's period. The upper limit is before
    // 2024-01-01, so rows with a time of day on 31 December still count.
    return QStringLiteral("SELECT O.*") + account + side("O") +
           QStringLiteral(" FROM (SELECT MIN(L.Periode) Periode, L.IdMPrk, '' JenisTrans, 0 IdTrans, "
                          "0 IdTransD, '' BuktiTrans, CAST('2023-12-01' AS DATE) TglTrans, "
                          "CAST('2023-12-01' AS DATE) TglCreate, 0 OrderBy, SUM(L.Jml) Jml, 0 IdMCurrency, "
                          "0 Kurs, 'Saldo Awal per 1 Des 2023' Keterangan FROM ") +
           accounts + QStringLiteral("qoGLLJurnalHrn L FORCE INDEX (idx_qoGLLJurnalHrn_PrkTgl)") + on +
           QStringLiteral(" WHERE L.TglTrans < '2023-12-01' GROUP BY L.IdMPrk HAVING ROUND(SUM(L.Jml), 2) <> 0) O") +
           joins("O") + QStringLiteral("\nUNION ALL\nSELECT L.*") + account + side("L") +
           QStringLiteral(" FROM ") + accounts + QStringLiteral("qoGLLJurnalHrn L") + on + joins("L") +
           QStringLiteral(" WHERE L.TglTrans >= '2023-12-01' AND L.TglTrans < '2024-01-01' AND "
                          "ROUND(L.Jml, 2) <> 0\nORDER BY KdMPrk, IdMPrk, Periode, OrderTrans, TglTrans, "
                          "Time(TglCreate), IdTrans, JenisTrans, IdTransD, OrderBy");
}

QString bestJournal()
{
    // Unlike the book, codes and names come from the chart of the row's own period, and zero
    // amounts are kept. The last sort keys also differ: OrderBy stands before IdTransD here and
    // after it in the book. runReport compares the order of the rows, so the keys cannot be
    // swapped.
    return QStringLiteral(
        "SELECT L.*, M.KdMPrk, M.NmMPrk, M.IdMJenisPrk, J.KdMJenisPrk, J.NmMJenisPrk, J.TipePrk, "
        "Cur.KdMCurrency, Cur.NmMCurrency"
        ", IF(L.JenisTrans = 'TTH', 2, IF(L.JenisTrans = 'TTB', 1, 0)) OrderTrans"
        ", IF(L.Jml > 0, 'D', IF(L.Jml < 0, 'K', IF(J.TipePrk IN (1, 5), 'D', "
        "IF(J.TipePrk IN (2, 3, 4), 'K', '')))) DK"
        ", IF(L.Jml > 0, L.Jml, 0) JmlD, IF(L.Jml < 0, -L.Jml, 0) JmlK "
        "FROM qoGLLJurnalHrn L LEFT JOIN qoGLMPrk M ON (M.Periode = L.Periode AND M.IdMPrk = L.IdMPrk) "
        "LEFT JOIN qoGLMJenisPrk J ON (J.IdMJenisPrk = M.IdMJenisPrk) "
        "LEFT JOIN qoGLMCurrency Cur ON (Cur.IdMCurrency = L.IdMCurrency) "
        "WHERE L.TglTrans >= '2023-12-01' AND L.TglTrans < '2024-01-01' "
        "ORDER BY L.Periode, OrderTrans, L.TglTrans, Time(L.TglCreate), L.IdTrans, L.JenisTrans, "
        "L.OrderBy, L.IdTransD");
}

namespace former = ombrit::former;

// Like the benchmarks after it, this reports on the last period, so the larger size has 35 earlier
// months to sum instead of 11.
void BM_TrialBalance(benchmark::State& s)
{
    const int p = periods(int(s.range(0)));
    runReport(s, {TDBLJurnalHrn::TrialBalanceReportSQL(p), former::TrialBalanceReportSQL(p), bestTrialBalance(p)});
}

void BM_BalanceSheet(benchmark::State& s)
{
    const int p = periods(int(s.range(0)));
    runReport(s, {TDBLJurnalHrn::NeracaReportSQL(p), former::NeracaReportSQL(p), bestBalanceSheet(p)});
}

void BM_ProfitLoss(benchmark::State& s)
{
    const int p = periods(int(s.range(0)));
    runReport(s, {TDBLJurnalHrn::LabaRugiReportSQL(p), former::LabaRugiReportSQL(p), bestProfitLoss(p)});
}

// The program's statements take the year alone; p is there for the hand-written one, which needs a
// period whose chart gives codes and names.
void BM_ProfitLossYear(benchmark::State& s)
{
    const int p = periods(int(s.range(0)));
    runReport(s, {TDBLJurnalHrn::LabaRugiTahunanReportSQL(2023), former::LabaRugiTahunanReportSQL(2023),
                  bestProfitLossYear(2023, p)});
}

// With no code, bestBook leaves out the account list and reads the ledger for all accounts.
void BM_LedgerBook(benchmark::State& s)
{
    const int p = periods(int(s.range(0)));
    runReport(s, {TDBLJurnalHrn::BukuBesarReportSQL(From, To, "", "", "", false),
                  former::BukuBesarReportSQL(From, To, "", "", "", false), bestBook(p, QString())});
}

// 1-0001 is the code generated for account 1, so this measures the lookup of one account among
// 200.
void BM_LedgerBookOneAccount(benchmark::State& s)
{
    const int p = periods(int(s.range(0)));
    runReport(s, {TDBLJurnalHrn::BukuBesarReportSQL(From, To, "1-0001", "", "", false),
                  former::BukuBesarReportSQL(From, To, "1-0001", "", "", false),
                  bestBook(p, QStringLiteral("1-0001"))});
}

void BM_DailyJournal(benchmark::State& s)
{
    runReport(s, {TDBLJurnalHrn::JurnalHarianReportSQL(From, To, "", false, false),
                  former::JurnalHarianReportSQL(From, To, "", false, false), bestJournal()});
}

// The kept figures of every posted month before the last, written as the posting run writes
// them (each month from the one before), once. Empty when they stand.
QString keepMonths(TqoGlobal* g, int last)
{
    // Continues from the latest month already kept, so a run that was cut short is picked up where
    // it ended. With 12 periods and month 11 kept, the loop would start at 12 and does nothing.
    TDBLJurnalHrn ledger(nullptr, g);
    TDBPosting posting(nullptr, g->Connection);
    TClosing kept;
    if (!ledger.ClosingBefore(last, kept))
        return QStringLiteral("cannot read the kept months");
    // Ascending order is required because each month's figures are built on those of the month
    // before. The last month stays out, as it is the one the reports have to add from the ledger.
    for (int p = kept.Periode + 1; p < last; ++p) {
        TPosting month;
        if (!posting.GetByPeriode(p, month))
            return QStringLiteral("no period %1").arg(p);
        // Tgl is reduced to the first of its month, then one month on and one day back gives the
        // month's end: 2023-02-01 becomes 2023-02-28.
        const QDate first = month.Tgl.date();
        // The mark is inserted after the figures, and the || skips it when writing them fails, so
        // a month without figures is not marked as kept.
        if (!ledger.WriteClosing(p, QDate(first.year(), first.month(), 1).addMonths(1).addDays(-1)) ||
            !ledger.ExecSQL(QStringLiteral("INSERT INTO ") + TDBPosting::ClosingMarkTable() +
                            QStringLiteral(" (Periode, Nama) VALUES (%1, '%2')").arg(p).arg(TDBLJurnalHrn::ClosingName())))
            return QStringLiteral("cannot keep period %1").arg(p);
    }
    return QString();
}

// The report from the kept figures of the month before (new, own) against the same statement
// over every row (old) and the best statement over every row.
void runKept(benchmark::State& s, const std::function<Statements(const TClosing&)>& Make,
             const std::function<bool(TDBLJurnalHrn&, TClosing&)>& Kept)
{
    // Writing and looking up the kept month happens ahead of runReport, so neither is part of the
    // timed reads.
    Ledger& l = ledger(int(s.range(0)));
    if (!l.global) {
        s.SkipWithError(l.error.toStdString().c_str());
        return;
    }
    const QString error = keepMonths(l.global.get(), periods(int(s.range(0))));
    TDBLJurnalHrn ledger(nullptr, l.global.get());
    TClosing kept;
    // keepMonths' error is tested first, so Kept does not run after a failure. A lookup that
    // succeeds but finds no month also skips, since the benchmark would otherwise not measure kept
    // figures at all.
    if (!error.isEmpty() || !Kept(ledger, kept) || !kept.Exists()) {
        s.SkipWithError(error.isEmpty() ? "no kept month" : error.toStdString().c_str());
        return;
    }
    // Shows in the results which month the new statement started from.
    s.counters["kept_periode"] = kept.Periode;
    runReport(s, Make(kept));
}

void BM_TrialBalanceKept(benchmark::State& s)
{
    const int p = periods(int(s.range(0)));
    runKept(
        s,
        [p](const TClosing& Kept) {
            // As now is the statement with the kept month and best reads all the rows, runReport's
            // check also proves that the kept figures lead to the same report.
            return Statements{TDBLJurnalHrn::TrialBalanceReportSQL(p, Kept), TDBLJurnalHrn::TrialBalanceReportSQL(p),
                              bestTrialBalance(p)};
        },
        [p](TDBLJurnalHrn& L, TClosing& Kept) { return L.ClosingBefore(p, Kept); });
}

void BM_BalanceSheetKept(benchmark::State& s)
{
    const int p = periods(int(s.range(0)));
    // Neraca needs the balance up to p and up to p - 1, so the kept month before p serves both of
    // its columns.
    runKept(
        s,
        [p](const TClosing& Kept) {
            return Statements{TDBLJurnalHrn::NeracaReportSQL(p, Kept), TDBLJurnalHrn::NeracaReportSQL(p),
                              bestBalanceSheet(p)};
        },
        [p](TDBLJurnalHrn& L, TClosing& Kept) { return L.ClosingBefore(p, Kept); });
}

// Shared by the book of all accounts and that of one. The kept month is looked up by the date From
// here, not by a period number, because the book is asked for by dates.
void ledgerBookKept(benchmark::State& s, const QString& Code)
{
    const int p = periods(int(s.range(0)));
    runKept(
        s,
        [p, Code](const TClosing& Kept) {
            return Statements{TDBLJurnalHrn::BukuBesarReportSQL(From, To, Code, "", "", false, Kept),
                              TDBLJurnalHrn::BukuBesarReportSQL(From, To, Code, "", "", false), bestBook(p, Code)};
        },
        [](TDBLJurnalHrn& L, TClosing& Kept) { return L.ClosingBefore(From, Kept); });
}

void BM_LedgerBookKept(benchmark::State& s)
{
    ledgerBookKept(s, QString());
}

void BM_LedgerBookOneAccountKept(benchmark::State& s)
{
    ledgerBookKept(s, QStringLiteral("1-0001"));
}

}  // namespace

// The arguments are the sizes in millions that ledger() takes. Manual time means the library uses
// the time that the benchmark itself reports, so checking the results and preparing the data do
// not count.
#define LEDGER_BENCHMARK(name) \
    BENCHMARK(name)->Arg(1)->Arg(3)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)
LEDGER_BENCHMARK(BM_TrialBalance);
LEDGER_BENCHMARK(BM_BalanceSheet);
LEDGER_BENCHMARK(BM_ProfitLoss);
LEDGER_BENCHMARK(BM_ProfitLossYear);
LEDGER_BENCHMARK(BM_LedgerBook);
LEDGER_BENCHMARK(BM_LedgerBookOneAccount);
LEDGER_BENCHMARK(BM_DailyJournal);
LEDGER_BENCHMARK(BM_TrialBalanceKept);
LEDGER_BENCHMARK(BM_BalanceSheetKept);
LEDGER_BENCHMARK(BM_LedgerBookKept);
LEDGER_BENCHMARK(BM_LedgerBookOneAccountKept);

// ---- the daily journal window: preview of a month, memory while and after ----------------

namespace {

// Show (F2) of the daily journal window for December: the preview opens on its first page,
// goes to its last and closes. Peak memory over the run, and what is still held after it.
void BM_DailyJournalWindow(benchmark::State& state)
{
    Ledger& l = ledger(int(state.range(0)));
    if (!l.global) {
        state.SkipWithError(l.error.toStdString().c_str());
        return;
    }
    TMUser user = bench::developer();
    std::unique_ptr<TFormqoGLLJurnalHrn> w(CreateForm<TFormqoGLLJurnalHrn>(nullptr, l.global.get(), &user, 301));
    w->show();
    w->CheckBoxShowAdaValueSaja->setChecked(false);
    w->EditTglAwal->setDate(From);
    w->EditTglAkhir->setDate(To);
    // Stays 0 when no preview opened, which the end of the function uses to tell a failed run.
    int pages = 0;
    double peakMb = 0;
    // Taken with the window already shown and the connection open, so the growth after it comes
    // from the preview.
    const double startMb = bench::statusMb("VmRSS:");
    for (auto _ : state) {
        // On Linux, writing 5 here resets the process's peak resident size to its present size.
        // Without it VmHWM could still show the peak of an earlier benchmark or of generating the
        // data. The temporary stream is closed, and so written out, at the end of the statement.
        std::ofstream("/proc/self/clear_refs") << "5";
        // Run does not return while the modal preview is open, so the timer has to work it from
        // within the preview's own event loop. Ticks before the preview is up, or while another
        // modal window is in front, do nothing.
        QTimer closer;
        closer.setInterval(50);
        QObject::connect(&closer, &QTimer::timeout, [&pages] {
            if (auto* preview = qobject_cast<ReportPreview*>(QApplication::activeModalWidget())) {
                // Pages are numbered from 0, so 31 pages would make 30 the last one.
                preview->showPage(preview->pageCount() - 1);
                pages = preview->pageCount();
                // Closes the preview, which lets Run return to the loop below.
                preview->accept();
            }
        });
        closer.start();
        w->Run(0);
        peakMb = bench::statusMb("VmHWM:");
    }
    state.counters["pages"] = pages;
    state.counters["start_MB"] = startMb;
    state.counters["peak_MB"] = peakMb;
    // Read while the window still exists, so this is what stays held once the preview has closed,
    // to be set against start_MB.
    state.counters["after_MB"] = bench::statusMb("VmRSS:");
    // With no preview, the text of the last dialog is given as the reason.
    if (pages == 0)
        state.SkipWithError(("no preview: " + bench::dialogs().last.toStdString()).c_str());
}

}  // namespace

// Runs at the smaller size, and without manual time: the library's own clock covers the whole
// pass, including the wait of up to about 50 ms for the timer's next tick.
BENCHMARK(BM_DailyJournalWindow)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
