#include "dbtool/qoDbLoad.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "dbtool/qoDbBackupText.h"
#include "dbtool/qoDbServer.h"
#include "dbtool/qoDbStop.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/query/qoSQLName.h"

namespace {

// A session of the command's own opened like Admin (a clone of it), as scripts/db's client is:
// NO_BACKSLASH_ESCAPES, so that SqlStr's doubled quote is the whole escape. Used in the thread
// that opens it, and removed when it goes.
class TSession {
public:
    explicit TSession(const QString& Admin)
        : FName(QStringLiteral("ombrit-load-%1").arg(QRandomGenerator::global()->generate64(), 0, 16))
    {
        Db = QSqlDatabase::cloneDatabase(Admin, FName);
        if (Db.open())
            QSqlQuery(Db).exec(QStringLiteral("SET SESSION sql_mode = CONCAT_WS(',', NULLIF(@@sql_mode, ''), "
                                              "'NO_BACKSLASH_ESCAPES')"));
    }
    ~TSession()
    {
        Db.close();
        Db = QSqlDatabase();
        QSqlDatabase::removeDatabase(FName);
    }
    QSqlDatabase Db;

private:
    QString FName;
};

// The server answers no more: killed or stopped under the load.
bool ServerGone(const QSqlDatabase& Admin)
{
    const TSession s(Admin.connectionName());
    return !s.Db.isOpen();
}

// The watch of the load, in a thread of its own on a connection of its own: it holds nothing
// of the command's and ends with the load. Each look finds the loader's running statement; a
// look stands for the time since the last. A statement seen running Bound seconds is ended; so
// is the load once the looks that found a statement sleeping or waiting (whatever the server
// calls it: a user sleep or lock, MASTER_GTID_WAIT, a lock of a table or row), or running what
// the load did not mark as a dump's plain work (a SET that calls a function, a SELECT, rows
// computed by functions), stand for Bound seconds in all: many short waits are found as surely
// as one long one, for the looks fall where the time goes.
class TLoadWatch {
public:
    enum TVerdict { None, Statement, InAll };

    TLoadWatch(const QString& Admin, const QString& Loader, const QByteArray& Mark, int Bound)
        : FAdmin(Admin), FLoader(Loader), FMark(Mark), FBound(Bound)
    {
        std::future<QString> ready = FReady.get_future();
        FThread = std::thread([this] { Run(); });
        FError = ready.get();
    }
    ~TLoadWatch() { Stop(); }
    // Empty when the watch looks; else why it cannot.
    const QString& Error() const { return FError; }
    void Stop()
    {
        {
            const std::lock_guard<std::mutex> lock(FLock);
            FStop = true;
        }
        FWake.notify_all();
        if (FThread.joinable()) FThread.join();
        // Waits that took the bound in all though no look found one to end: the load is
        // refused all the same.
        int none = None;
        if (FIdled > qint64(FBound) * 1000) FVerdict.compare_exchange_strong(none, InAll);
    }
    TVerdict Verdict() const { return TVerdict(FVerdict.load()); }

private:
    void Run()
    {
        const TSession s(FAdmin);
        if (!s.Db.isOpen()) {
            FReady.set_value(s.Db.lastError().text().isEmpty() ? QStringLiteral("no connection") : s.Db.lastError().text());
            return;
        }
        FReady.set_value(QString());
        const qint64 bound = qint64(FBound) * 1000;
        // Under a short bound the looks come often enough to find its share of it.
        const int step = std::clamp(FBound * 100, 100, 1000);
        const QString look = QStringLiteral(
            "SELECT ID, TIME_MS, IFNULL(STATE, ''), LEFT(INFO, 3) = '/*M' AND SUBSTRING(INFO, 12, %1) = BINARY %2, QUERY_ID, INFO IS NULL "
            "FROM information_schema.PROCESSLIST WHERE USER = %3 AND COMMAND <> 'Sleep' ORDER BY TIME_MS DESC LIMIT 1")
                                 .arg(FMark.size())
                                 .arg(SqlStr(QString::fromLatin1(FMark)), SqlStr(FLoader));
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0, lastId = -1, lastQuery = -1;
        // The waits reached the bound in all while the statement last found ran.
        bool held = false;
        std::atomic<qint64>& idled = FIdled;
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(FLock);
                if (FWake.wait_for(lock, std::chrono::milliseconds(step), [this] { return FStop; })) return;
            }
            QSqlQuery q(s.Db);
            const qint64 now = clock.elapsed();
            const qint64 since = now - last;
            last = now;
            if (!q.exec(look) || !q.next()) {
                lastId = -1;
                continue;
            }
            const qint64 id = q.value(0).toLongLong(), query = q.value(4).toLongLong();
            const QString state = q.value(2).toString();
            const bool plain = q.value(3).toInt() == 1;
            const bool same = id == lastId && query == lastQuery;
            lastId = id;
            lastQuery = query;
            // Between two statements the connection runs none.
            if (q.value(5).toInt() == 1) {
                lastId = -1;
                continue;
            }
            // On a cluster's node a plain row waits for the cluster too (certification, flow
            // control, the order of commits and of schema changes): no wait the file asked for.
            static const QStringList cluster{QStringLiteral("Waiting for certification"),
                                             QStringLiteral("Waiting for flow control"),
                                             QStringLiteral("Waiting for TOI DDL"),
                                             QStringLiteral("Waiting for prior transaction to commit"),
                                             QStringLiteral("Waiting for prior transaction to start commit")};
            const bool replication = cluster.contains(state, Qt::CaseInsensitive) ||
                                     state.startsWith(QStringLiteral("wsrep"), Qt::CaseInsensitive);
            const bool waits = !replication && (state.contains(QStringLiteral("sleep"), Qt::CaseInsensitive) ||
                               state.contains(QStringLiteral("wait"), Qt::CaseInsensitive) ||
                               state.compare(QStringLiteral("User lock"), Qt::CaseInsensitive) == 0 ||
                               state.compare(QStringLiteral("Locked"), Qt::CaseInsensitive) == 0);
            const bool counted = waits || !plain;
            if (counted) idled += since;
            TVerdict verdict = None;
            if (q.value(1).toDouble() >= double(bound)) verdict = Statement;
            // The single statement is said first: one found counted when the waits reach the bound
            // in all (a late look's time reaches back before it began) runs on to its own bound,
            // and the load is ended at the first look that finds another. Which of the two a file
            // is refused with is the file's, not how late a look came on a busy machine.
            else if (idled > bound) {
                if (!counted || (held && !same))
                    verdict = InAll;
                else
                    held = true;
            }
            if (verdict == None) continue;
            int none = None;
            FVerdict.compare_exchange_strong(none, verdict);
            QSqlQuery(s.Db).exec(QStringLiteral("KILL CONNECTION %1").arg(id));
        }
    }

    QString FAdmin, FLoader;
    QByteArray FMark;
    int FBound;
    std::promise<QString> FReady;
    QString FError;
    std::thread FThread;
    std::mutex FLock;
    std::condition_variable FWake;
    bool FStop = false;
    std::atomic<int> FVerdict{None};
    std::atomic<qint64> FIdled{0};
};

// What the client says on its error channel: its first megabyte, and its last lines.
class TClientWords {
public:
    void Add(const QByteArray& Bytes)
    {
        if (FHead.size() < kHead) {
            FHead += Bytes;
            return;
        }
        FTail += Bytes;
        if (FTail.size() > 2 * kTail) FTail = FTail.right(kTail);
        FCut = true;
    }
    QByteArray Text() const { return FCut ? FHead + "\n" + FTail.mid(FTail.indexOf('\n') + 1) : FHead; }

private:
    static constexpr qsizetype kHead = 1 << 20, kTail = 8192;
    QByteArray FHead, FTail;
    bool FCut = false;
};

// The client's first error: it stops at it, so what follows may be a statement's text the
// server's words quote, and no error of its own.
struct TClientError {
    int Code = 0;
    QString Message;
};
TClientError FirstError(const QByteArray& Errors)
{
    static const QRegularExpression error(QStringLiteral("^ERROR ([0-9]+) \\([^)]*\\)(?: at line [0-9]+)?: (.*)$"));
    for (const QByteArray& l : Errors.split('\n')) {
        const QRegularExpressionMatch m = error.match(QString::fromUtf8(l));
        if (m.hasMatch()) return {m.captured(1).toInt(), m.captured(2)};
    }
    return {};
}

// Control bytes (C0 and DEL) as blanks, as the words of scripts/db had them.
QByteArray Blanked(QByteArray S)
{
    for (char& c : S)
        if ((unsigned char)c < 0x20 || c == 0x7f) c = ' ';
    return S;
}

}  // namespace

int LoadBoundSeconds()
{
    bool ok = false;
    const int wait = qEnvironmentVariable("OMBRIT_DB_LOAD_WAIT").toInt(&ok);
    return ok && wait > 0 ? wait : 600;
}

QStringList PreparedXa(QSqlDatabase& Admin)
{
    QSqlQuery q = DbExec(Admin, QStringLiteral("XA RECOVER"));
    QStringList out;
    while (q.next()) {
        const qint64 format = q.value(0).toLongLong();
        const int gtrid = q.value(1).toInt(), bqual = q.value(2).toInt();
        const QByteArray data = q.value(3).toByteArray();
        if (gtrid < 0 || bqual < 0 || gtrid + bqual > data.size()) continue;
        out << QStringLiteral("X'%1',X'%2',%3")
                   .arg(QString::fromLatin1(data.left(gtrid).toHex().toUpper()),
                        QString::fromLatin1(data.mid(gtrid, bqual).toHex().toUpper()))
                   .arg(format);
    }
    out.sort();
    return out;
}

QString LoadError(const QString& File, const QByteArray& Errors)
{
    static const QRegularExpression refused(QStringLiteral("^ERROR [0-9]* \\([^)]*\\) at line ([0-9]*): "));
    QList<QByteArray> lines = Errors.split('\n');
    const bool ended = Errors.endsWith('\n');
    if (ended) lines.removeLast();
    for (const QByteArray& l : lines) {
        const QString line = QString::fromUtf8(l.left(400));
        const QRegularExpressionMatch m = refused.match(line);
        if (!m.hasMatch()) continue;
        const qint64 n = m.captured(1).toLongLong();
        QByteArray start;
        TqoBackupLines file(File);
        QByteArray text;
        while (file.Next(text))
            if (file.Number() == n) {
                start = text.left(80);
                break;
            }
        start.replace('\r', QByteArray()).replace('\n', QByteArray());
        return QStringLiteral("the server refused its statement at line %1, \"%2...\": %3")
            .arg(n)
            .arg(VisibleText(QString::fromUtf8(Blanked(start))), VisibleText(line.mid(line.indexOf(QStringLiteral(": ")) + 2)));
    }
    QByteArray last;
    for (qsizetype i = std::max<qsizetype>(0, lines.size() - 3); i < lines.size(); ++i)
        last += lines[i].left(200) + (i + 1 < lines.size() || ended ? "\n" : "");
    return QStringLiteral("loading it stopped: ") + VisibleText(QString::fromUtf8(Blanked(last)));
}

void LoadBackup(const TqoLoad& Load, QSqlDatabase& Admin)
{
    const QStringList before = PreparedXa(Admin);
    // Known to this load alone: no file can claim it for its statements.
    QByteArray nonce(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(nonce.data()), nonce.size() / 4);
    const QByteArray mark = nonce.toHex();
    const QByteArray marked = "/*M!999999 " + mark + " */";

    TLoadWatch watch(Admin.connectionName(), Load.LoaderUser, mark, Load.BoundSeconds);
    if (!watch.Error().isEmpty()) {
        if (ServerGone(Admin)) throw TqoLoadGone{};
        throw TqoDbStop{QStringLiteral("its load could not be watched: ") + watch.Error()};
    }
    QProcess client;
    client.setStandardOutputFile(QProcess::nullDevice());
    // The client's own reading of the file's quotes is that of the load's marks: no character
    // set of the host's makes it read a byte 0x5c as part of another character.
    client.start(Load.Client, {QStringLiteral("--defaults-file=") + Load.OptionFile, QStringLiteral("--binary-mode"),
                               QStringLiteral("--local-infile=0"), QStringLiteral("--default-character-set=utf8mb4"),
                               QStringLiteral("--database=") + Load.Stage});
    if (!client.waitForStarted(-1))
        throw TqoDbStop{QStringLiteral("loading it stopped: %1 did not start: %2").arg(Load.Client, client.errorString())};
    TClientWords words;
    const auto hear = [&] { words.Add(client.readAllStandardError()); };
    // What waits for the pipe: a few megabytes, whatever the file's size.
    const auto feed = [&](QByteArray& Text, qint64 Keep) {
        client.write(Text);
        Text.clear();
        while (client.state() == QProcess::Running && client.bytesToWrite() > Keep) {
            client.waitForBytesWritten(200);
            hear();
        }
    };
    try {
        TqoBackupLines lines(Load.File);
        TqoBackupScan scan(TqoBackupScan::Load, {}, {}, Load.OwnDb, Load.Stage, marked);
        QByteArray text, line;
        while (client.state() == QProcess::Running && lines.Next(line)) {
            scan.Add(line, lines.Number(), &text);
            if (text.size() >= (1 << 20)) feed(text, 4 << 20);
        }
        scan.Finish(&text);
        feed(text, 0);
        client.closeWriteChannel();
        while (client.state() != QProcess::NotRunning) {
            client.waitForFinished(200);
            hear();
        }
        hear();
    } catch (...) {
        client.kill();
        client.waitForFinished(-1);
        throw;
    }
    watch.Stop();
    if (ServerGone(Admin)) throw TqoLoadGone{};

    // Nothing of the load outlives it: a transaction it left prepared is rolled back, once the
    // loader's connection is gone (it ends its transactions as it goes).
    for (int i = 0; i < 100; ++i) {
        if (DbValue(Admin, QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE USER = %1")
                               .arg(SqlStr(Load.LoaderUser))) == QStringLiteral("0"))
            break;
        QThread::msleep(100);
    }
    const auto left = [&] {
        QStringList now = PreparedXa(Admin);
        for (const QString& x : before) now.removeOne(x);
        return now;
    };
    const QStringList prepared = left();
    for (const QString& xid : prepared) {
        // The server may answer that the branch was rolled back: it is gone either way.
        QSqlQuery(Admin).exec(QStringLiteral("XA ROLLBACK ") + xid);
    }
    if (!prepared.isEmpty()) {
        if (!left().isEmpty())
            throw TqoDbStop{QStringLiteral("it leaves a transaction prepared (XA), which no dump does, and it could not be "
                                           "rolled back")};
        throw TqoDbStop{QStringLiteral("it leaves a transaction prepared (XA), which no dump does (it was rolled back)")};
    }
    const auto why = [&] { return LoadError(Load.File, words.Text()); };
    if (watch.Verdict() == TLoadWatch::InAll)
        throw TqoDbStop{QStringLiteral("its statements slept or waited for locks of their own %1 s in all, which no dump "
                                       "does, and were ended (OMBRIT_DB_LOAD_WAIT): %2")
                            .arg(Load.BoundSeconds)
                            .arg(why())};
    if (watch.Verdict() == TLoadWatch::Statement)
        throw TqoDbStop{QStringLiteral("a statement of it ran %1 s and was ended (OMBRIT_DB_LOAD_WAIT): %2")
                            .arg(Load.BoundSeconds)
                            .arg(why())};
    if (client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0) {
        const TClientError error = FirstError(words.Text());
        const QString failure = ServerFailure(error.Code, error.Message, Load.DataDir);
        if (!failure.isEmpty())
            throw TqoLoadServerFailure{failure, QStringLiteral("ERROR %1: %2").arg(error.Code).arg(VisibleText(error.Message.left(300)))};
        throw TqoDbStop{why()};
    }
}
