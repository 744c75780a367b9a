// What is left of one means of payment on generated money data (3 years: 20,000 receipts and
// payments a year with 1-3 means lines, 3,000 cash/bank documents, 2,000 giros a side,
// customers' down payments), each side by side with one hand-written query for the same
// figure, interleaved:
//   BM_GiroSaldo  GetSaldo of one incoming giro (and the full list statement of that giro
//                 alone) against a correlated-sum query.
//   BM_DPSaldo    GetSaldo of one customer's down payment against a correlated-sum query.
//   BM_Picker     the whole means list of the customer side (every row read), alone.
// Needs the private server of scripts/db (OMBRIT_DB_* in the environment); the data is
// generated once into ombrit_bench_means and reused.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

#include "bench/BenchSupport.h"
#include "cashbank/qoKBMRef.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoQuery.h"

namespace {

const QString kDatabase = QStringLiteral("ombrit_bench_means");

// Line kinds cycle G, K, B, D; a G line names giro (n % 2000) + 1, a D line DP (n % 2000) + 1.
bool generate(QSqlDatabase& db, QString& error)
{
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
    for (const char* s : statements)
        if (!bench::exec(db, QString::fromUtf8(s), error))
            return false;
    return true;
}

struct Means {
    QString error;
    std::unique_ptr<TqoGlobal> global;
    std::unique_ptr<TDBMRef> ref;
    std::unique_ptr<TqoQuery> hand;
};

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
        if (bench::rowCount(db, kDatabase, QStringLiteral("qoKBTTransfer")) != 9000) {
            std::fprintf(stderr, "generating money data into %s ...\n", qPrintable(kDatabase));
            if (!bench::createDatabase(db, kDatabase, m.error) || !generate(db, m.error))
                return m;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench_means_setup"));
    m.global = bench::connect(kDatabase, m.error);
    if (!m.global)
        return m;
    m.ref = std::make_unique<TDBMRef>(nullptr, m.global.get(), 1, true, true, true);
    m.hand = std::make_unique<TqoQuery>(nullptr, m.global->Connection);
    return m;
}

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
    return QStringLiteral("COALESCE((SELECT SUM(%4) FROM %1 d JOIN %2 m ON m.%3 = d.%3 WHERE m.Hapus = 0 AND "
                          "m.Void = 0 AND %5), 0)")
        .arg(QLatin1String(Lines), QLatin1String(Header), QLatin1String(Key), QLatin1String(Value), Where);
}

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
    bench::compare(state,
                   {{"GetSaldo", [&] { m.ref->GetSaldo(kind, id, QString(), -1); return qint64(1); }},
                    {"union", [&] { return bench::readBare(m.global->Connection, statement); }},
                    {"hand", [&] { return handOne(*m.hand, hand); }}},
                   "GetSaldo", {{"GetSaldo", "hand"}, {"union", "hand"}, {"GetSaldo", "union"}}, 9);
}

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

void BM_Picker(benchmark::State& state)
{
    Means& m = means();
    if (!m.error.isEmpty()) {
        state.SkipWithError(qPrintable(m.error));
        return;
    }
    QString sql;
    m.ref->BuildRefSql(QString(), -1, QString(), -1, sql);
    bench::compare(state, {{"list", [&] { return bench::readBare(m.global->Connection, "SELECT * FROM (" + sql + ") MRef"); }}},
                   "list", {}, 3);
}

}  // namespace

BENCHMARK(BM_GiroSaldo)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DPSaldo)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Picker)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
