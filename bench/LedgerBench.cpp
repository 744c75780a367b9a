// The ledger reports over a year of 1,000,000 ledger rows (12 periods, 200 accounts, documents
// of four lines): the trial balance, the ledger book of the last month with its opening rows
// and the daily journal of the last month, each run through TDBLJurnalHrn and read field by
// field as a report window reads it, next to the same text run bare on the same connection.
// Needs the private server of scripts/db (OMBRIT_DB_* in the environment); the data is
// generated once into the database ombrit_bench_ledger and reused while it holds the rows.
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "foundation/config/qoSetting.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "platform/ui/qoDialogService.h"
#include "ledger/qoGLLJurnalHrn.h"

namespace {

constexpr int Rows = 1000000;
constexpr int Accounts = 200;
const char* const Database = "ombrit_bench_ledger";

QString env(const char* name) { return QString::fromLocal8Bit(qgetenv(name)); }

bool exec(QSqlDatabase& db, const QString& sql, QString& error)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    error = q.lastError().text() + " in: " + sql.left(200);
    return false;
}

// The schema files of this source tree, statement by statement (they hold no ';' in text).
bool loadSchema(QSqlDatabase& db, QString& error)
{
    QDir dir(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + "/../schema");
    for (const QString& f : dir.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(f));
        if (!file.open(QIODevice::ReadOnly)) {
            error = "cannot read " + file.fileName();
            return false;
        }
        QString text = QString::fromUtf8(file.readAll());
        text.remove(QRegularExpression("--[^\n]*"));
        for (const QString& stmt : text.split(';'))
            if (!stmt.trimmed().isEmpty() && !exec(db, stmt, error))
                return false;
    }
    return true;
}

// Account types, 200 accounts in the live chart and the 12 period snapshots, the base
// currency, the 12 posted months of 2023, and the ledger rows from a sequence.
bool generate(QSqlDatabase& db, QString& error)
{
    const QStringList steps{
        "INSERT INTO qoGLMJenisPrk (IdMJenisPrk, KdMJenisPrk, NmMJenisPrk, TipePrk, Aktif) "
        "SELECT seq, seq, ELT(seq, 'Aktiva', 'Hutang', 'Modal', 'Pendapatan', 'Biaya'), seq, 1 "
        "FROM seq_1_to_5",
        QString("INSERT INTO qoGLMPrk (Periode, IdMPrk, KdMPrk, NmMPrk, IdMJenisPrk, Aktif) "
                "SELECT p.seq, a.seq, CONCAT(1 + (a.seq - 1) DIV 40, '-', LPAD(a.seq, 4, '0')), "
                "CONCAT('Perkiraan ', a.seq), 1 + (a.seq - 1) DIV 40, 1 "
                "FROM seq_0_to_12 p, seq_1_to_%1 a")
            .arg(Accounts),
        "INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency, IsDefault, Aktif) "
        "VALUES (1, 'IDR', 'Rupiah', 1, 1)",
        "INSERT INTO qoGLPosting (Periode, Tgl, Prepared, Posted) "
        "SELECT seq, DATE_ADD('2023-01-01', INTERVAL seq - 1 MONTH), 1, 1 FROM seq_1_to_12",
        // Document d = (n - 1) DIV 4 has two debit lines and the two matching credit lines.
        QString("INSERT INTO qoGLLJurnalHrn (Periode, IdMPrk, JenisTrans, IdTrans, IdTransD, "
                "BuktiTrans, TglTrans, TglCreate, OrderBy, Jml, IdMCurrency, Kurs, Keterangan) "
                "SELECT x.p, 1 + (x.d * 31 + x.l * 17) MOD %2, 'GTJ', x.d + 1, x.n, "
                "CONCAT('JM-', x.d + 1), x.t, x.t, IF(x.l < 2, 1, 2), "
                "IF(x.l < 2, 1, -1) * ((x.d * 7919 + (x.l MOD 2) * 104729) MOD 1000000 + 1) / 100, "
                "1, 1, CONCAT('Jurnal ', x.d + 1) "
                "FROM (SELECT s.n, s.d, (s.n - 1) MOD 4 as l, 1 + s.d DIV 20834 as p, "
                "DATE_ADD('2023-01-01', INTERVAL s.d DIV 20834 MONTH) + INTERVAL s.d MOD 28 DAY "
                "+ INTERVAL (s.d * 37) MOD 86400 SECOND as t "
                "FROM (SELECT CAST(seq AS SIGNED) as n, CAST((seq - 1) DIV 4 AS SIGNED) as d "
                "FROM seq_1_to_%1) s) x")
            .arg(Rows)
            .arg(Accounts),
        "ANALYZE TABLE qoGLLJurnalHrn, qoGLMPrk"};
    for (const QString& s : steps)
        if (!exec(db, s, error))
            return false;
    return true;
}

// No window may wait for an answer in a benchmark: messages are kept and shown as the error.
class BenchDialogs : public TqoDialogService {
public:
    QString last;
    int Message(Kind, const QString&, const QString& text, int) override
    {
        last = text;
        return Cancel;
    }
    bool Input(const QString&, const QString&, QString&) override { return false; }
    QString SaveFileName(const TqoFileDialogOptions&) override { return QString(); }
    QString OpenFileName(const TqoFileDialogOptions&) override { return QString(); }
};

struct Bench {
    BenchDialogs dialogs;
    QString error;
    QTemporaryDir configDir;
    std::unique_ptr<TqoGlobal> global;
    std::unique_ptr<TDBLJurnalHrn> ledger;
};

// The database and the connection, made once for every benchmark of this file.
Bench& bench()
{
    static Bench b;
    static const bool ready = [] {
        SetDialogs(&b.dialogs);
        const QString socket = env("OMBRIT_DB_SOCKET");
        int port = env("OMBRIT_DB_PORT").toInt();
        if (socket.isEmpty() && port == 0) {
            b.error = "no database server: start one with scripts/db start DIR and load DIR/env "
                      "(OMBRIT_DB_SOCKET or OMBRIT_DB_PORT)";
            return true;
        }
        QString host = env("OMBRIT_DB_HOST"), user = env("OMBRIT_DB_USER"),
                password = env("OMBRIT_DB_PASSWORD");
        if (host.isEmpty())
            host = "127.0.0.1";
        if (user.isEmpty())
            user = "root";
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QMYSQL", "bench_ledger_setup");
            db.setHostName(host);
            db.setPort(port);
            db.setUserName(user);
            db.setPassword(password);
            if (!socket.isEmpty())
                db.setConnectOptions("UNIX_SOCKET=" + socket);
            if (!db.open()) {
                b.error = "cannot connect: " + db.lastError().text();
                return true;
            }
            QSqlQuery q(db);
            const bool loaded =
                q.exec(QString("SELECT COUNT(*) FROM %1.qoGLLJurnalHrn").arg(Database)) &&
                q.next() && q.value(0).toInt() == Rows;
            if (!loaded) {
                std::fprintf(stderr, "generating %d ledger rows into %s ...\n", Rows, Database);
                QElapsedTimer t;
                t.start();
                if (!exec(db, QString("DROP DATABASE IF EXISTS %1").arg(Database), b.error) ||
                    !exec(db,
                          QString("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE "
                                  "utf8mb4_uca1400_ai_ci")
                              .arg(Database),
                          b.error) ||
                    !exec(db, QString("USE %1").arg(Database), b.error) ||
                    !loadSchema(db, b.error) || !generate(db, b.error))
                    return true;
                std::fprintf(stderr, "generated in %.1f s\n", t.elapsed() / 1000.0);
            }
            db.close();
        }
        QSqlDatabase::removeDatabase("bench_ledger_setup");

        auto* setting = new TqoSetting(b.configDir.filePath("ombrit"), nullptr, b.configDir.path());
        setting->Database.HostName = host;
        setting->Database.Port = port;
        setting->Database.UserName = user;
        setting->Database.Password = password;
        setting->Database.DatabaseName = Database;
        b.global = std::make_unique<TqoGlobal>(setting, nullptr);
        TqoDBMySQL* c = b.global->Connection;
        c->SetUnixSocket(socket);
        // A lost connection is retried with the same values a few times, then the run ends.
        c->SetPrompt([](TqoDBSettingValues&) {
            static int prompts = 0;
            if (++prompts > 5) {
                std::fprintf(stderr, "the connection cannot be reopened\n");
                std::exit(3);
            }
            return true;
        });
        QString d = Database;
        if (!c->Connect(d, host, user, password, port, true)) {
            b.error = "cannot open the system's connection";
            return true;
        }
        b.ledger = std::make_unique<TDBLJurnalHrn>(nullptr, b.global.get());
        return true;
    }();
    (void)ready;
    return b;
}

// The report through the table class, read the way a report window binds its columns.
qint64 readClass(TDBLJurnalHrn& q, const QString& text, const QStringList& columns)
{
    qint64 n = 0;
    if (!q.OpenSQL(text))
        return -1;
    for (; !q.Eof(); q.Next()) {
        for (const QString& c : columns)
            benchmark::DoNotOptimize(q.FieldByName(c).AsString());
        ++n;
    }
    q.Close();
    return n;
}

// The same text on the same connection, bare.
qint64 readBare(TqoDBMySQL* c, const QString& text, int columns)
{
    QSqlQuery q(c->Handle());
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.exec(text))
        return -1;
    qint64 n = 0;
    while (q.next()) {
        for (int i = 0; i < columns; ++i)
            benchmark::DoNotOptimize(q.value(i).toString());
        ++n;
    }
    return n;
}

void runReport(benchmark::State& state, const QString& text, const QStringList& columns)
{
    Bench& b = bench();
    if (!b.error.isEmpty()) {
        state.SkipWithError(b.error.toStdString().c_str());
        return;
    }
    // The bare side reads as many columns, from the front of the row.
    const int width = columns.size();
    double classMs = 0, bareMs = 0;
    qint64 rows = 0;
    readBare(b.global->Connection, text, width);  // warm the buffer pool
    bool bareFirst = true;  // alternated, so neither side always runs on a warmer cache
    for (auto _ : state) {
        QElapsedTimer t;
        qint64 bare = 0;
        double bareOne = 0, classOne = 0;
        for (int side = 0; side < 2; ++side) {
            t.start();
            if ((side == 0) == bareFirst) {
                bare = readBare(b.global->Connection, text, width);
                bareOne = t.nsecsElapsed() / 1e6;
            } else {
                rows = readClass(*b.ledger, text, columns);
                classOne = t.nsecsElapsed() / 1e6;
            }
        }
        bareFirst = !bareFirst;
        if (rows < 0 || bare != rows) {
            const std::string why = "the report failed or the two runs disagree: bare " +
                                    std::to_string(bare) + " rows, class " +
                                    std::to_string(rows) + " " + b.dialogs.last.toStdString();
            state.SkipWithError(why.c_str());
            return;
        }
        bareMs += bareOne;
        classMs += classOne;
        state.SetIterationTime(classOne / 1000.0);
    }
    const double n = double(state.iterations());
    state.counters["rows"] = double(rows);
    state.counters["class_ms"] = classMs / n;
    state.counters["bare_ms"] = bareMs / n;
    state.counters["ratio"] = classMs / bareMs;
}

const QDate From(2023, 12, 1), To(2023, 12, 31);

void BM_TrialBalance(benchmark::State& s)
{
    runReport(s, TDBLJurnalHrn::TrialBalanceReportSQL(12),
              {"KdMPrk", "NmMPrk", "StrGroup2", "SaldoAwalDebit", "SaldoAwalKredit",
               "MutasiDebit", "MutasiKredit", "SaldoAkhirDebit", "SaldoAkhirKredit"});
}

void BM_LedgerBook(benchmark::State& s)
{
    runReport(s, TDBLJurnalHrn::BukuBesarReportSQL(From, To, "", "", "", false),
              {"KdMPrk", "NmMPrk", "TglTrans", "BuktiTrans", "Keterangan", "DK", "JmlD",
               "JmlK"});
}

void BM_DailyJournal(benchmark::State& s)
{
    runReport(s, TDBLJurnalHrn::JurnalHarianReportSQL(From, To, "", false, false),
              {"TglTrans", "BuktiTrans", "KdMPrk", "NmMPrk", "Keterangan", "DK", "JmlD",
               "JmlK"});
}

}  // namespace

BENCHMARK(BM_TrialBalance)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_LedgerBook)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_DailyJournal)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
