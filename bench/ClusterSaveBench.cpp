// Six clerks saving journals at the same time, on one server and on the three nodes of a
// Galera cluster (two clerks a node), side by side: saves per second, and where a cluster
// save's time goes: the statements (round trips) of a save, the saves run again after a
// conflict, the nodes' certification failures, brute-force aborts and flow-control pauses.
// A save is the journal entry window's: in one transaction (run again after a conflict), the
// month checked (the posting run's lease row and the last posted period), the number drawn
// from its series, the header, its two lines in one statement and the log row. The month is
// checked as the save does it now ("server", "cluster": on a cluster with its reference to the
// run's row), and with the shared lock alone ("server_former", "cluster_former"), the sides
// in alternating rounds; without a cluster the two of one server.
//   one server:  OMBRIT_DB_* (scripts/db env)
//   the cluster: OMBRIT_BENCH_CLUSTER_ENV, the env file of scripts/cluster start
// Each clerk draws from a series of its own (unrelated documents: nothing to wait for) or all
// from one series (every save competes for the next number).
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QSqlQuery>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <map>

#include "bench/BenchSupport.h"
#include "foundation/qoGLPosting.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoQuery.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/query/qoTransaction.h"

namespace {

constexpr int kClerks = 6;
constexpr int kSavesEach = 40;
const QString kDatabase = QStringLiteral("ombrit_bench_saves");

struct Server {
    std::string name;
    QString user, password;
    QStringList sockets;  // one per node
    bool former = false;  // the month checked as before: the run's row locked shared alone
};

QMap<QString, QString> readEnv(const QString& path)
{
    QMap<QString, QString> values;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return values;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromLocal8Bit(raw).trimmed();
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0) {
            QString v = line.mid(eq + 1);
            if (v.size() >= 2 && v.startsWith(u'\'') && v.endsWith(u'\''))
                v = v.mid(1, v.size() - 2);
            values.insert(line.left(eq), v);
        }
    }
    return values;
}

std::vector<Server> servers()
{
    std::vector<Server> s;
    s.push_back({"server", bench::env("OMBRIT_DB_USER"), bench::env("OMBRIT_DB_PASSWORD"),
                 {bench::env("OMBRIT_DB_SOCKET")}});
    const auto c = readEnv(bench::env("OMBRIT_BENCH_CLUSTER_ENV"));
    Server cluster{"cluster", c.value("OMBRIT_DB_USER"), c.value("OMBRIT_DB_PASSWORD"), {}};
    for (const QString& node : c.value("OMBRIT_DB_NODES").split(u' ', Qt::SkipEmptyParts))
        cluster.sockets << node.section(u'|', 0, 0);
    if (cluster.sockets.size() >= 3)
        s.push_back(cluster);
    for (size_t i = 0, n = s.size(); i < n; ++i) {
        Server former = s[i];
        former.name += "_former";
        former.former = true;
        s.push_back(former);
    }
    return s;
}

QSqlDatabase raw(const Server& s, int node, const QString& database)
{
    const QString name = QStringLiteral("bench-saves-%1-%2").arg(QString::fromStdString(s.name)).arg(node);
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    db.setHostName(QStringLiteral("localhost"));
    db.setUserName(s.user);
    db.setPassword(s.password);
    db.setDatabaseName(database);
    db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + s.sockets[node]);
    if (!db.isOpen())
        db.open();
    return db;
}

// The clerks run in threads: the dialogs they may meet are told one at a time.
class LockedDialogs : public TqoDialogService {
public:
    QMutex mutex;
    int Message(Kind kind, const QString& caption, const QString& text, int buttons) override
    {
        QMutexLocker l(&mutex);
        return bench::dialogs().Message(kind, caption, text, buttons);
    }
    bool Input(const QString&, const QString&, QString&) override { return false; }
    QString SaveFileName(const TqoFileDialogOptions&) override { return {}; }
    QString OpenFileName(const TqoFileDialogOptions&) override { return {}; }
};

struct Tally {
    std::atomic<qint64> saves{0}, attempts{0}, told{0}, statements{0}, failed{0};
};

qint64 status(QSqlDatabase db, const char* name)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SHOW GLOBAL STATUS LIKE '%1'").arg(QLatin1String(name))) && q.next()
               ? q.value(1).toLongLong()
               : 0;
}

qint64 sessionQuestions(TqoDBMySQL& c)
{
    QSqlQuery q(c.Handle());
    return q.exec(QStringLiteral("SHOW SESSION STATUS LIKE 'Questions'")) && q.next() ? q.value(1).toLongLong() : 0;
}

// The month's check of a save as it was before the reference to the run's row: its two reads.
bool formerMonthCheck(TqoQuery& Q)
{
    for (const char* sql : {"SELECT Catatan, Pemegang, Sejak, Coalesce(Pemegang <> '' AND BerlakuSampai > Now(), 0) "
                            "FROM qoSYLock WHERE NamaLock = 'posting' LOCK IN SHARE MODE",
                            "SELECT * FROM qoGLPosting WHERE Periode = (SELECT Max(Periode) FROM qoGLPosting "
                            "WHERE Posted = 1)"}) {
        if (!Q.OpenSQL(QLatin1String(sql)))
            return false;
        Q.Close();
    }
    return true;
}

// One clerk: kSavesEach journals in month Month of 2019, each saved again after a conflict
// as the message asks.
void clerk(const Server& s, int node, int month, int who, Tally& t)
{
    TqoDBMySQL c;
    c.SetUnixSocket(s.sockets[node]);
    QString db = kDatabase, host = QStringLiteral("localhost"), user = s.user, pw = s.password;
    int port = 0;
    if (!c.Connect(db, host, user, pw, port, true)) {
        ++t.failed;
        return;
    }
    TqoQuery q(nullptr, &c);
    TDBPosting posting(nullptr, &c);
    const qint64 before = sessionQuestions(c);
    const QString prefix = QStringLiteral("JR/19/%1/").arg(month, 2, 10, QChar('0'));
    for (int i = 0; i < kSavesEach; ++i) {
        const QString tag = QStringLiteral("C%1-%2").arg(who).arg(i);
        const auto attempt = [&] {
            ++t.attempts;
            TqoTransaction tr(&c);
            QString message;
            const bool open = tr.Started() && (s.former ? formerMonthCheck(q) : posting.FirstOpenDate().isValid());
            const QString number = open ? q.DrawPrefixedNumber(QStringLiteral("qoGLTJurnal"),
                                                                      QStringLiteral("BuktiTJurnal"), prefix, 4,
                                                                      QString(), message)
                                                : QString();
            int id = 0;
            return !number.isEmpty() &&
                   q.InsertInto(QStringLiteral("qoGLTJurnal"), QStringLiteral("BuktiTJurnal, TglTJurnal, Total, Keterangan"),
                                SqlStr(number) + QStringLiteral(", '2019-%1-03', 10, ").arg(month, 2, 10, QChar('0')) +
                                    SqlStr(tag),
                                id) &&
                   q.InsertInto(QStringLiteral("qoGLTJurnalD"), QStringLiteral("IdTJurnal, IdMPrkD, IdMPrkK, JmlD, JmlK, Keterangan"),
                                SqlInt(id) + QStringLiteral(", 11, 0, 10, 0, ") + SqlStr(tag) + QStringLiteral("), (") +
                                    SqlInt(id) + QStringLiteral(", 0, 12, 0, 10, ") + SqlStr(tag)) &&
                   q.InsertInto(QStringLiteral("qoSYLogTrans"), QStringLiteral("JenisTrans, IdTrans, IdMUser, Tgl, Activity"),
                                QStringLiteral("'GTJ', ") + SqlInt(id) + QStringLiteral(", 1, Now(), 'Create'")) &&
                   tr.Commit();
        };
        bool saved = false;
        for (int tries = 0; tries < 1000 && !saved; ++tries) {
            c.ClearConflict();
            saved = RunSave(&c, attempt);
            if (!saved && !c.Conflict())
                break;
            if (!saved)
                ++t.told;
        }
        if (!saved) {
            ++t.failed;
            return;
        }
        ++t.saves;
    }
    // Less the two status reads themselves.
    t.statements += sessionQuestions(c) - before - 1;
}

struct Run {
    qint64 saves = 0, attempts = 0, told = 0, statements = 0;
    qint64 certFailures = 0, bfAborts = 0;
    double flowPausedNs = 0;
};

// Kind "own": each clerk its own month; "one": all in May.
bool runSide(const Server& s, bool ownSeries, Run& total)
{
    std::vector<QSqlDatabase> nodes;
    for (int n = 0; n < s.sockets.size(); ++n)
        nodes.push_back(raw(s, n, kDatabase));
    const auto node = [&](const char* name) {
        qint64 sum = 0;
        for (auto& db : nodes)
            sum += status(db, name);
        return sum;
    };
    const qint64 cert0 = node("wsrep_local_cert_failures"), bf0 = node("wsrep_local_bf_aborts");
    const qint64 paused0 = node("wsrep_flow_control_paused_ns");
    Tally t;
    std::vector<QThread*> threads;
    for (int i = 0; i < kClerks; ++i)
        threads.push_back(QThread::create(clerk, s, i % int(s.sockets.size()), ownSeries ? 1 + i : 5, i, std::ref(t)));
    for (QThread* th : threads)
        th->start();
    for (QThread* th : threads) {
        th->wait();
        delete th;
    }
    total.saves += t.saves;
    total.attempts += t.attempts;
    total.told += t.told;
    total.statements += t.statements;
    total.certFailures += node("wsrep_local_cert_failures") - cert0;
    total.bfAborts += node("wsrep_local_bf_aborts") - bf0;
    total.flowPausedNs += double(node("wsrep_flow_control_paused_ns") - paused0);
    return t.failed == 0;
}

bool emptyTables(const Server& s)
{
    QSqlDatabase db = raw(s, 0, kDatabase);
    QString error;
    // The posting run's row stays: every save refers to it.
    for (const char* statement : {"DELETE FROM qoGLTJurnal", "DELETE FROM qoGLTJurnalD", "DELETE FROM qoSYLogTrans",
                                  "DELETE FROM qoSYCounter", "DELETE FROM qoSYLockPakai",
                                  "DELETE FROM qoSYLock WHERE NamaLock <> 'posting'"})
        if (!bench::exec(db, QLatin1String(statement), error))
            return false;
    return true;
}

void BM_ClerksSave(benchmark::State& state, bool ownSeries)
{
    const std::vector<Server> all = servers();
    if (all[0].sockets[0].isEmpty()) {
        state.SkipWithError("needs OMBRIT_DB_* (one server); OMBRIT_BENCH_CLUSTER_ENV (scripts/cluster) adds the cluster");
        return;
    }
    LockedDialogs locked;
    SetDialogs(&locked);
    for (const Server& s : all) {
        if (s.former)
            continue;
        QSqlDatabase db = raw(s, 0, QString());
        QString error;
        if (!bench::createDatabase(db, kDatabase, error)) {
            state.SkipWithError((s.name + ": " + error.toStdString()).c_str());
            SetDialogs(&bench::dialogs());
            return;
        }
        db.close();
    }
    std::map<std::string, Run> runs;
    std::vector<bench::Side> sides;
    for (const Server& s : all)
        sides.push_back({s.name, [&, s]() -> qint64 { return runSide(s, ownSeries, runs[s.name]) ? kClerks * kSavesEach : -1; },
                         [s] { return emptyTables(s); }});
    // Without a cluster the server alone is measured.
    const bool cluster = std::any_of(all.begin(), all.end(), [](const Server& s) { return s.name == "cluster"; });
    std::vector<std::pair<std::string, std::string>> ratios{{"server", "server_former"}};
    if (cluster)
        ratios.insert(ratios.end(), {{"cluster", "server"}, {"cluster_former", "server_former"}, {"cluster", "cluster_former"}});
    bench::compare(state, sides, cluster ? "cluster" : "server", ratios);
    SetDialogs(&bench::dialogs());
    const double saves = kClerks * kSavesEach;
    for (const Server& s : all) {
        const Run& r = runs[s.name];
        if (r.saves == 0)
            continue;
        // Saves per second from the medians and the minima of the run times.
        state.counters[s.name + "_saves_per_s_med"] = saves / state.counters[s.name + "_med_ms"] * 1000.0;
        state.counters[s.name + "_saves_per_s_best"] = saves / state.counters[s.name + "_min_ms"] * 1000.0;
        state.counters[s.name + "_runs_per_save"] = double(r.attempts) / double(r.saves);
        state.counters[s.name + "_told_per_save"] = double(r.told) / double(r.saves);
        state.counters[s.name + "_statements_per_save"] = double(r.statements) / double(r.saves);
        if (s.name.rfind("cluster", 0) == 0) {
            state.counters[s.name + "_cert_failures_per_save"] = double(r.certFailures) / double(r.saves);
            state.counters[s.name + "_bf_aborts_per_save"] = double(r.bfAborts) / double(r.saves);
            state.counters[s.name + "_flow_paused_ms"] = r.flowPausedNs / 1e6;
        }
    }
}

void BM_ClerksSaveOwnSeries(benchmark::State& state) { BM_ClerksSave(state, true); }
void BM_ClerksSaveOneSeries(benchmark::State& state) { BM_ClerksSave(state, false); }

}  // namespace

BENCHMARK(BM_ClerksSaveOwnSeries)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClerksSaveOneSeries)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
