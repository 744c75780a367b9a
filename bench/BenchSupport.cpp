/*
 * Prepares what a benchmark needs around its timed code: a database loaded from the schema, a
 * connected context that asks no user, and the checking and timing of rival ways to do one
 * operation. Failures come back as false, -1, a null pointer or an error text, and dialogs().last
 * carries the latest message to connect and compare. Objects that must end early are registered
 * with atExit and ended by runAtExit in reverse order, so what was registered first is still there
 * for the later ones.
 */
#include "bench/BenchSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <ctime>
#include <map>

#include "foundation/config/qoSetting.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYMUser.h"
#include "foundation/query/qoDBMySQL.h"

namespace bench {

QString env(const char* name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

bool haveServer()
{
    return !env("OMBRIT_DB_SOCKET").isEmpty() || !env("OMBRIT_DB_PORT").isEmpty();
}

// Reuses the connection of that name when there is one; false keeps database() from opening it.
// The connection is not opened here: the caller does that, and the values set count from the next
// open().
QSqlDatabase rawConnection(const QString& name, const QString& database)
{
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    // The client library takes the socket only for the host "localhost".
    const bool socket = !env("OMBRIT_DB_SOCKET").isEmpty();
    db.setHostName(socket ? QStringLiteral("localhost")
                          : env("OMBRIT_DB_HOST").isEmpty() ? QStringLiteral("127.0.0.1") : env("OMBRIT_DB_HOST"));
    db.setPort(env("OMBRIT_DB_PORT").toInt());
    db.setUserName(env("OMBRIT_DB_USER").isEmpty() ? QStringLiteral("root") : env("OMBRIT_DB_USER"));
    db.setPassword(env("OMBRIT_DB_PASSWORD"));
    db.setDatabaseName(database);
    if (!env("OMBRIT_DB_SOCKET").isEmpty())
        db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + env("OMBRIT_DB_SOCKET"));
    return db;
}

// The statement is cut at 200 characters so that a long one does not bury the server's message.
// error is left alone on success.
bool exec(QSqlDatabase& db, const QString& sql, QString& error)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    error = q.lastError().text() + QStringLiteral(" in: ") + sql.left(200);
    return false;
}

// Whatever a database of this name held is lost. A failure part way returns false and leaves what
// was made so far; the next call drops it.
bool createDatabase(QSqlDatabase& db, const QString& database, QString& error)
{
    if (!exec(db, QStringLiteral("DROP DATABASE IF EXISTS ") + database, error) ||
        !exec(db, QStringLiteral("CREATE DATABASE ") + database + QStringLiteral(" CHARACTER SET utf8mb4 COLLATE utf8mb4_uca1400_ai_ci"), error) ||
        !exec(db, QStringLiteral("USE ") + database, error))
        return false;
    // The schema files hold no ";" at a line's end inside a statement, and comments only as
    // whole lines or line ends.
    const QDir schema(QStringLiteral(OMBRIT_SOURCE_DIR "/schema"));
    // Files run in name order, so one that needs another's tables must sort after it.
    const QStringList files = schema.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    if (files.isEmpty()) {
        error = QStringLiteral("no schema in ") + schema.path();
        return false;
    }
    for (const QString& name : files) {
        QFile file(schema.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("cannot read ") + file.fileName();
            return false;
        }
        QString text;
        // Each line gets its line break back after the comment is cut, because the split below
        // looks for ";\n". "A;\nB;" becomes "A;\nB;\n" and splits into A, B and an empty piece,
        // which is skipped.
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
            const int comment = line.indexOf(QStringLiteral("--"));
            text += (comment < 0 ? line : line.left(comment)) + u'\n';
        }
        for (const QString& statement : text.split(QStringLiteral(";\n")))
            if (!statement.trimmed().isEmpty() && !exec(db, statement, error))
                return false;
    }
    return true;
}

qint64 rowCount(QSqlDatabase& db, const QString& database, const QString& table)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + database + u'.' + table) || !q.next())
        return -1;
    return q.value(0).toLongLong();
}

// Other kinds leave last as it was, so it keeps the latest error or warning text. Answering at
// once keeps a run from waiting for a user.
int QuietDialogs::Message(Kind kind, const QString&, const QString& text, int)
{
    if (kind == Error || kind == Warning)
        last = text;
    return No;
}

// Made and installed at the first call and deleted by runAtExit, so the reference must not be used
// after that. SetDialogs(nullptr) comes before the delete so that no deleted object stays
// installed.
QuietDialogs& dialogs()
{
    static QuietDialogs* d = [] {
        auto* quiet = new QuietDialogs;
        SetDialogs(quiet);
        atExit([quiet] {
            SetDialogs(nullptr);
            delete quiet;
        });
        return quiet;
    }();
    return *d;
}

std::unique_ptr<TqoGlobal> connect(const QString& database, QString& error)
{
    // Comes first so that the dialogs are in place before anything can ask, and so that their
    // cleanup, registered before that of the folders, runs after it.
    dialogs();
    static std::vector<std::unique_ptr<QTemporaryDir>> dirs;  // emptied at exit
    auto dir = std::make_unique<QTemporaryDir>();
    auto* setting = new TqoSetting(dir->filePath(QStringLiteral("ombrit")), nullptr, dir->path());
    setting->Database.HostName = env("OMBRIT_DB_HOST").isEmpty() ? QStringLiteral("127.0.0.1") : env("OMBRIT_DB_HOST");
    setting->Database.Port = env("OMBRIT_DB_PORT").toInt();
    setting->Database.UserName = env("OMBRIT_DB_USER").isEmpty() ? QStringLiteral("root") : env("OMBRIT_DB_USER");
    setting->Database.Password = env("OMBRIT_DB_PASSWORD");
    setting->Database.DatabaseName = database;
    auto global = std::make_unique<TqoGlobal>(setting, nullptr);
    global->Connection->SetUnixSocket(env("OMBRIT_DB_SOCKET"));
    // A lost connection is retried with the same values a few times, then given up.
    global->Connection->SetPrompt([](TqoDBSettingValues&) { return false; });
    TqoDatabaseSetting& d = setting->Database;
    if (!global->Connection->Connect(d.DatabaseName, d.HostName, d.UserName, d.Password, d.Port, true)) {
        error = QStringLiteral("cannot connect: ") + dialogs().last;
        return nullptr;
    }
    // Registered once, with the first folder. A caller that registers the end of its context after
    // this returns has it run earlier, so the context ends while its folder is still there.
    if (dirs.empty())
        atExit([] { dirs.clear(); });
    dirs.push_back(std::move(dir));
    return global;
}

namespace {
std::vector<std::function<void()>>& exitList()
{
    static std::vector<std::function<void()>> list;
    return list;
}
}  // namespace

void atExit(std::function<void()> Done)
{
    exitList().push_back(std::move(Done));
}

void runAtExit()
{
    auto& list = exitList();
    // The entry is moved out and popped before its call, so a function that itself calls atExit
    // does not disturb the one running; its new entry runs next.
    while (!list.empty()) {
        auto done = std::move(list.back());
        list.pop_back();
        done();
    }
}

TMUser developer()
{
    TMUser user;
    user.IdMUser = TDBMUser::DeveloperId;
    user.KdMUser = QStringLiteral("dev");
    return user;
}

// key must include the colon: for "VmRSS:" the line "VmRSS: 204800 kB" leaves "204800 kB", and
// 204800 / 1024 gives 200. A key that no line starts with gives 0 too.
double statusMb(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// MariaDB holds this SET until the purge history is down to the given length, here 0. The error
// goes into dialogs().last because compare takes its message from there.
bool purged(TqoGlobal* Global)
{
    QSqlQuery q(Global->Connection->Handle());
    if (q.exec(QStringLiteral("SET GLOBAL innodb_max_purge_lag_wait = 0")))
        return true;
    dialogs().last = q.lastError().text();
    return false;
}

// Both settings must come before exec. Forward-only spares keeping rows already read, and
// HighPrecision gives decimals as text, not rounded to double. DoNotOptimize keeps the unused
// reads from being removed.
qint64 readBare(TqoDBMySQL* connection, const QString& text)
{
    QSqlQuery q(connection->Handle());
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.exec(text))
        return -1;
    const int columns = q.record().count();
    qint64 rows = 0;
    while (q.next()) {
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++rows;
    }
    return rows;
}

namespace {

struct Result {
    QStringList names;
    QList<QStringList> rows;
    QString error;
};

// Keeps the whole result in memory, so it serves the check and not the timing. Names are
// lower-cased so that aliases differing only in case match; NULL gets its own text to differ from
// an empty string.
Result readAll(TqoDBMySQL* connection, const QString& text)
{
    Result r;
    QSqlQuery q(connection->Handle());
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.exec(text)) {
        r.error = q.lastError().text();
        return r;
    }
    const QSqlRecord record = q.record();
    for (int c = 0; c < record.count(); ++c)
        r.names << record.fieldName(c).toLower();
    while (q.next()) {
        QStringList row;
        for (int c = 0; c < record.count(); ++c) {
            const QVariant v = q.value(c);
            QString s = v.isNull() ? QStringLiteral("<null>") : v.toString();
            // 12.50 and 12.5000 are one amount of columns declared with other scales.
            static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+\\.[0-9]*$"));
            // The pattern needs a point, so the whole number 100 keeps its zeros. "12.00" goes
            // through "12." to "12", and "-0.00" through "-0" to "0".
            if (decimal.match(s).hasMatch()) {
                while (s.endsWith(u'0'))
                    s.chop(1);
                if (s.endsWith(u'.'))
                    s.chop(1);
                if (s == QStringLiteral("-0"))
                    s = QStringLiteral("0");
            }
            row << s;
        }
        r.rows << row;
    }
    return r;
}

}  // namespace

// Rows are compared by position, so each statement needs an ORDER BY that leaves no ties between
// differing rows.
bool sameResult(benchmark::State& state, TqoDBMySQL* connection, const QStringList& statements)
{
    const auto fail = [&state](const QString& why) {
        state.SkipWithError(why.toStdString().c_str());
        return false;
    };
    const Result first = readAll(connection, statements.value(0));
    if (!first.error.isEmpty())
        return fail(QStringLiteral("statement 1 failed: ") + first.error);
    for (int s = 1; s < statements.size(); ++s) {
        const Result other = readAll(connection, statements[s]);
        const QString which = QStringLiteral("statement %1").arg(s + 1);
        if (!other.error.isEmpty())
            return fail(which + QStringLiteral(" failed: ") + other.error);
        if (other.names != first.names)
            return fail(which + QStringLiteral(" has the columns ") + other.names.join(u',') +
                        QStringLiteral(", not ") + first.names.join(u','));
        // Equal row counts keep other.rows[r] below in range. Messages count statements from 1 but
        // rows from 0.
        if (other.rows.size() != first.rows.size())
            return fail(which + QStringLiteral(" gives %1 rows, not %2").arg(other.rows.size()).arg(first.rows.size()));
        for (int r = 0; r < first.rows.size(); ++r)
            if (other.rows[r] != first.rows[r])
                return fail(which + QStringLiteral(" row %1: ").arg(r) + other.rows[r].join(u'|') +
                            QStringLiteral(" not ") + first.rows[r].join(u'|'));
    }
    return true;
}

// wasSet_ tells an unset TZ from an empty one, since qgetenv gives an empty value for both. tzset
// makes the C library read the variable again, for the whole process.
UnsetTimeZone::UnsetTimeZone() : saved_(qgetenv("TZ")), wasSet_(qEnvironmentVariableIsSet("TZ"))
{
    qunsetenv("TZ");
    tzset();
}

UnsetTimeZone::~UnsetTimeZone()
{
    if (wasSet_)
        qputenv("TZ", saved_);
    tzset();
}

void compare(benchmark::State& state, const std::vector<Side>& sides, const std::string& measured,
             const std::vector<std::pair<std::string, std::string>>& ratios, int repetitions)
{
    std::map<std::string, std::vector<double>> ms;
    const auto failed = [&state](const std::string& why) {
        state.SkipWithError(why.c_str());
    };
    std::map<std::string, qint64> rows;
    for (auto _ : state) {
        // The warm-up round fills the buffer pool and the caches; it is not counted.
        const int rounds = std::max(repetitions, MinRounds);
        for (int r = -1; r < rounds; ++r) {
            for (size_t i = 0; i < sides.size(); ++i) {
                // Each round starts one side later, so no side keeps the favour of its place: A,
                // B, C run as ABC, BCA, CAB. max keeps the warm-up's r = -1 from becoming a huge
                // size_t.
                const Side& side = sides[(i + size_t(std::max(r, 0))) % sides.size()];
                QElapsedTimer t;
                t.start();
                const qint64 n = side.run();
                const double elapsed = double(t.nsecsElapsed()) / 1e6;
                if (n < 0)
                    return failed(side.name + " failed: " + dialogs().last.toStdString());
                if (side.after && !side.after())
                    return failed(side.name + " could not be undone: " + dialogs().last.toStdString());
                // The first run of a book sets its row count, already in the warm-up; later runs
                // must match it.
                const qint64 expected = rows.try_emplace(side.book, n).first->second;
                if (n != expected)
                    return failed(side.name + " gave " + std::to_string(n) + " rows, not " + std::to_string(expected));
                if (r >= 0)
                    ms[side.name].push_back(elapsed);
            }
        }
        // A measured name that is no side's gets an empty list here and fails below.
        std::vector<double> m = ms[measured];
        if (m.empty())
            return failed("no side named " + measured + " was run");
        std::sort(m.begin(), m.end());
        // The middle of the sorted times, the upper one of two for an even count: 7 rounds take
        // index 3, 8 take index 4. SetIterationTime wants seconds and counts only with
        // UseManualTime.
        state.SetIterationTime(m[m.size() / 2] / 1000.0);
    }
    std::map<std::string, std::pair<double, double>> stats;  // min, median
    for (auto& [name, v] : ms) {
        std::sort(v.begin(), v.end());
        stats[name] = {v.front(), v[v.size() / 2]};
        state.counters[name + "_min_ms"] = v.front();
        state.counters[name + "_med_ms"] = v[v.size() / 2];
    }
    for (const auto& [a, b] : ratios) {
        // Above 1 means a is the slower: medians of 30 and 20 ms give 1.5. Both must be names of
        // sides, as stats[] makes an entry of zeros for an unknown one.
        state.counters[a + "/" + b] = stats[a].second / stats[b].second;
        state.counters[a + "/" + b + "_min"] = stats[a].first / stats[b].first;
    }
    if (rows.size() == 1)
        state.counters["rows"] = double(rows.begin()->second);
    else
        for (const auto& [book, n] : rows)
            state.counters["rows_" + book] = double(n);
}

}  // namespace bench
