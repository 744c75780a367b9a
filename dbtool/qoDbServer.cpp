/*
 * Opens the command's sessions with the MariaDB server over its local socket and does the work
 * that concerns the server as a whole: looking up, listing and dropping databases and accounts,
 * running the client tools, and telling a server in trouble from a bad statement. AdminConnection
 * and AccountConnection both go through session(), which prepares the session before anyone uses
 * it. The other database functions borrow an open connection and mostly send their statements
 * through DbExec, DbColumn or DbValue, so a refused statement leaves them as a thrown TqoDbStop.
 * Beyond Qt's register of named connections, nothing is kept between calls.
 */
#include "dbtool/qoDbServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

#include <cerrno>
#include <cstdio>
#include <sys/statvfs.h>

#include "dbtool/qoDbStop.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/query/qoSQLName.h"

namespace {

// An empty value counts as unset. Exit code 2 sets a wrong call apart from a failed command, which
// ends with the default 1.
QString setting(const char* Name, bool Needed = true)
{
    const QString value = qEnvironmentVariable(Name);
    if (value.isEmpty() && Needed)
        throw TqoDbStop{QStringLiteral("%1 is not set: ombrit-db is run by scripts/db").arg(QLatin1String(Name)), 2};
    return value;
}

// Name is the key in Qt's register of connections. A second call with the same name takes the
// registered connection over, so handles got earlier under that name are closed and then speak for
// the new session.
QSqlDatabase session(const TqoDbSetup& Setup, const QString& Name, const QString& User, const QString& Password,
                     const QString& Database)
{
    // The false keeps Qt from opening the registered connection with its old settings.
    QSqlDatabase db = QSqlDatabase::contains(Name) ? QSqlDatabase::database(Name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), Name);
    db.close();
    // For the client library "localhost" means the Unix socket given in the options below, not
    // TCP.
    db.setHostName(QStringLiteral("localhost"));
    db.setUserName(User);
    db.setPassword(Password);
    db.setDatabaseName(Database);
    // A machine busy with other work may take seconds to answer a login.
    db.setConnectOptions(QStringLiteral("UNIX_SOCKET=%1;MYSQL_OPT_CONNECT_TIMEOUT=60").arg(Setup.Socket));
    // A command paused during its log-in longer than the server waits for one (connect_timeout)
    // finds the session closed: once more, while the server answers.
    if (!db.open() && !ServerGone(Setup)) db.open();
    if (!db.isOpen()) throw TqoDbStop{QStringLiteral("the server in %1 does not answer: %2").arg(Setup.Dir, db.lastError().text())};
    // CONCAT_WS skips a NULL, and NULLIF makes one of an empty mode, so no stray comma arises: ''
    // becomes 'NO_BACKSLASH_ESCAPES' and 'A,B' becomes 'A,B,NO_BACKSLASH_ESCAPES'. It holds for
    // this session alone, hence on each opening.
    DbExec(db, QStringLiteral("SET SESSION sql_mode = CONCAT_WS(',', NULLIF(@@sql_mode, ''), 'NO_BACKSLASH_ESCAPES')"));
    // On a cluster node a command reads and writes the node only once it has applied what the
    // cluster committed before: a command on another node (or a workstation there) may just have
    // made a table, a row or a grant that this one reads.
    if (DbValue(db, QStringLiteral("SELECT @@wsrep_on")) == QLatin1String("1"))
        DbExec(db, QStringLiteral("SET SESSION wsrep_sync_wait = 15"));
    return db;
}

}  // namespace

TqoDbSetup DbSetupFromEnvironment(const QString& Dir)
{
    TqoDbSetup s;
    s.Dir = Dir;
    s.Socket = setting("OMBRIT_DBTOOL_SOCKET");
    s.AdminUser = setting("OMBRIT_DBTOOL_ADMIN");
    s.Client = setting("OMBRIT_DBTOOL_CLIENT");
    s.Dump = setting("OMBRIT_DBTOOL_DUMP");
    s.Source = setting("OMBRIT_DBTOOL_SOURCE");
    s.Script = setting("OMBRIT_DBTOOL_SCRIPT");
    s.BackupFolder = setting("OMBRIT_DBTOOL_BACKUP_DIR");
    s.LoaderPrefix = setting("OMBRIT_DBTOOL_LOADER_PREFIX");
    // The one setting that may be missing: this process's own pid then stands in for it.
    s.CommandPid = setting("OMBRIT_DBTOOL_PID", false);
    if (s.CommandPid.isEmpty()) s.CommandPid = QString::number(QCoreApplication::applicationPid());
    return s;
}

void Say(const QString& Words)
{
    const QByteArray line = (QStringLiteral("db: ") + Words + u'\n').toUtf8();
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
}

// No password and no database chosen: statements on this session name their database or come after
// a USE.
QSqlDatabase AdminConnection(const TqoDbSetup& Setup, const QString& Name)
{
    return session(Setup, Name, Setup.AdminUser, QString(), QString());
}

QSqlDatabase AccountConnection(const TqoDbSetup& Setup, const QString& Name, const QString& User,
                               const QString& Password, const QString& Database)
{
    return session(Setup, Name, User, Password, Database);
}

// Tries a log-in of its own under a fresh name, so the caller's connection is left as it is.
// Whatever makes the log-in fail counts as gone.
bool ServerGone(const TqoDbSetup& Setup)
{
    const QString name = QStringLiteral("ping-") + QUuid::createUuid().toString(QUuid::Id128);
    bool gone = false;
    {
        // The handle lives in a block of its own because removeDatabase below wants no handle of
        // the connection left.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        db.setHostName(QStringLiteral("localhost"));
        db.setUserName(Setup.AdminUser);
        db.setConnectOptions(QStringLiteral("UNIX_SOCKET=%1;MYSQL_OPT_CONNECT_TIMEOUT=30").arg(Setup.Socket));
        gone = !db.open();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return gone;
}

QString ServerName(QSqlDatabase& Db, const QString& Database)
{
    return DbValue(Db, QStringLiteral("SELECT @@lower_case_table_names")) == QLatin1String("0") ? Database
                                                                                               : Database.toLower();
}

// The query yields 1 or no row at all, and DbValue turns no row into an empty text. The binary
// casts keep a collation from taking names that differ in case or accent for the same one.
bool HasDatabase(QSqlDatabase& Db, const QString& Database)
{
    return !DbValue(Db, QStringLiteral("SELECT 1 FROM information_schema.SCHEMATA "
                                       "WHERE CAST(SCHEMA_NAME AS BINARY) = CAST(%1 AS BINARY)")
                            .arg(SqlStr(ServerName(Db, Database))))
                .isEmpty();
}

QStringList TablesOf(QSqlDatabase& Admin, const QString& Db)
{
    QStringList tables = DbColumn(Admin, QStringLiteral("SELECT LOWER(TABLE_NAME) FROM information_schema.TABLES "
                                                        "WHERE TABLE_SCHEMA = %1 AND TABLE_TYPE = 'BASE TABLE'")
                                             .arg(SqlStr(Db)));
    tables.sort();
    // A server that tells names apart by case may hold both Abc and abc, which LOWER() makes one
    // name.
    tables.removeDuplicates();
    return tables;
}

bool DropEmpty(QSqlDatabase& Admin, const QString& Db)
{
    const QString q = SqlStr(Db);
    // Views need no count of their own, since information_schema.TABLES lists them with the
    // tables. One table and two routines give 3, and the database stays.
    const QString held = DbValue(Admin, QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = %1) "
        "+ (SELECT COUNT(*) FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = %1) "
        "+ (SELECT COUNT(*) FROM information_schema.EVENTS WHERE EVENT_SCHEMA = %1)").arg(q));
    if (held != QLatin1String("0")) return false;
    DropDatabase(Admin, Db);
    return true;
}

// Unset, negative or no number gives 60; a plain 0 is kept as 0.
int LockWaitSeconds()
{
    bool ok = false;
    const int wait = qEnvironmentVariable("OMBRIT_DB_LOCK_WAIT").toInt(&ok);
    return ok && wait >= 0 ? wait : 60;
}

// Finds sessions by the database they have chosen, and leaves out the asking one. A session that
// reaches the tables by qualified names does not show here.
QStringList SessionsIn(QSqlDatabase& Admin, const QString& Database)
{
    QStringList out;
    for (const QString& c : DbColumn(Admin, QStringLiteral(
             "SELECT CONCAT(USER, '@', HOST, ' (connection ', ID, ')') FROM information_schema.PROCESSLIST "
             "WHERE CAST(DB AS BINARY) = CAST(%1 AS BINARY) AND ID <> CONNECTION_ID() ORDER BY ID")
             .arg(SqlStr(ServerName(Admin, Database)))))
        out << VisibleText(c);
    return out;
}

void DropDatabase(QSqlDatabase& Admin, const QString& Db)
{
    const int wait = LockWaitSeconds();
    // Listed and said before the drop, because the drop itself may block for the whole wait.
    const QString who = Few(SessionsIn(Admin, Db));
    if (!who.isEmpty())
        Say(QStringLiteral("dropping %1 waits up to %2 s for the sessions that use it: %3").arg(VisibleText(Db)).arg(wait).arg(who));
    // DbRun rather than DbExec, so that the error number can be looked at before the words are
    // chosen. SET STATEMENT limits the changed timeout to this one statement.
    QSqlQuery q(Admin);
    if (DbRun(q, QStringLiteral("SET STATEMENT lock_wait_timeout = %1 FOR DROP DATABASE IF EXISTS %2").arg(wait).arg(SqlName(Db))))
        return;
    const QString server = q.lastError().databaseText().isEmpty() ? q.lastError().text() : q.lastError().databaseText();
    // 1205 is the server's lock wait timeout. Other errors are passed on in the server's own
    // words.
    if (q.lastError().nativeErrorCode() != QLatin1String("1205"))
        throw TqoDbStop{QStringLiteral("%1 could not be dropped: %2").arg(VisibleText(Db), server)};
    // A session that holds a table of it without having chosen it is named by no list of the server.
    const QString still = Few(SessionsIn(Admin, Db));
    throw TqoDbStop{QStringLiteral("%1 could not be dropped: a session held its tables for %2 s (%3); it is left as it is\n"
                                   "  (end that session and run the command again)")
                        .arg(VisibleText(Db))
                        .arg(wait)
                        .arg(still.isEmpty() ? QStringLiteral("one that does not use it by name") : still)};
}

// Locks, then ends sessions, then drops. IF EXISTS on both account statements lets an account that
// is already gone pass without an error.
void DropAccount(QSqlDatabase& Admin, const QString& User)
{
    const QString who = SqlStr(User) + QStringLiteral("@'localhost'");
    // Locked first, so that no new session comes while those it has end. The sessions are this
    // node's: a node of a cluster lists only its own, and the account logs in on its socket.
    DbExec(Admin, QStringLiteral("ALTER USER IF EXISTS %1 ACCOUNT LOCK").arg(who));
    for (const QString& id : DbColumn(Admin, QStringLiteral("SELECT ID FROM information_schema.PROCESSLIST WHERE "
                                                            "CAST(USER AS BINARY) = CAST(%1 AS BINARY) AND ID <> CONNECTION_ID()")
                                                 .arg(SqlStr(User))))
        QSqlQuery(Admin).exec(QStringLiteral("KILL CONNECTION %1").arg(id.toLongLong()));  // one that ended meanwhile is none
    DbExec(Admin, QStringLiteral("SET STATEMENT lock_wait_timeout = %1 FOR DROP USER IF EXISTS %2").arg(LockWaitSeconds()).arg(who));
}

// A clause ready to stand after the name in CREATE DATABASE. The collation ignores case and
// accents, so a unique key takes Café and CAFE for one value.
QString ProgramCharset()
{
    return QStringLiteral("CHARACTER SET utf8mb4 COLLATE utf8mb4_uca1400_ai_ci");
}

QString RandomWord(int Size)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString w;
    // bounded(36) gives 0 to 35, the 26 letters and 10 digits, and never reaches the array's
    // closing zero. The numbers come from the operating system's generator, as a password needs.
    for (int i = 0; i < Size; ++i) w += QChar::fromLatin1(letters[QRandomGenerator::system()->bounded(36)]);
    return w;
}

// A file that cannot be opened gives the same empty result as one without a line.
QByteArray LastLineOf(const QString& File)
{
    QFile f(File);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // Reads just the last 4096 bytes, however large the dump: of 10000 bytes it starts at 5904. A
    // last line longer than that comes back without its beginning.
    f.seek(qMax<qint64>(0, f.size() - 4096));
    QList<QByteArray> lines = f.readAll().split('\n');
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines.isEmpty() ? QByteArray() : lines.last();
}

// Seven items give five names and " and 2 more". An empty list gives an empty text, which
// DropDatabase takes as "no sessions".
QString Few(const QStringList& Items)
{
    QString s = Items.mid(0, 5).join(QStringLiteral(", "));
    if (Items.size() > 5) s += QStringLiteral(" and %1 more").arg(Items.size() - 5);
    return s;
}

int RunTool(const QString& Program, const QStringList& Args, QByteArray* Output, QByteArray* Errors)
{
    QProcess p;
    // A stream without a buffer goes straight to our own; one with a buffer is captured and shown
    // nowhere.
    p.setProcessChannelMode(Output && Errors ? QProcess::SeparateChannels
                            : Output        ? QProcess::ForwardedErrorChannel
                            : Errors        ? QProcess::ForwardedOutputChannel
                                            : QProcess::ForwardedChannels);
    p.setInputChannelMode(QProcess::ForwardedInputChannel);
    p.start(Program, Args);
    if (!p.waitForStarted(-1)) return -1;
    const auto take = [&] {
        if (Output) *Output += p.readAllStandardOutput();
        if (Errors) *Errors += p.readAllStandardError();
    };
    // Waits without a time limit and drains the pipes meanwhile, so a tool that writes more than a
    // pipe holds can go on. The wait also returns when the tool ends.
    while (p.state() != QProcess::NotRunning) {
        p.waitForReadyRead(-1);
        take();
    }
    p.waitForFinished(-1);
    // Takes what came in between the last read and the end of the tool.
    take();
    // After a crash or a kill the exit code means nothing, so -1 is returned instead.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

bool DiskNearlyFull(const QString& Path)
{
    struct statvfs fs {};
    // A path that cannot be examined counts as not nearly full.
    if (::statvfs(QFile::encodeName(Path).constData(), &fs) != 0) return false;
    // f_bavail leaves out the blocks reserved for root. Both factors are multiplied in 64 bits,
    // which large disks need.
    const quint64 left = quint64(fs.f_bavail) * fs.f_frsize, all = quint64(fs.f_blocks) * fs.f_frsize;
    // Of 1 TiB with 5 GiB left, 500 is less than 1024: nearly full. Of 2 GiB with 100 MiB left,
    // neither test holds.
    return left < (quint64(64) << 20) || left * 100 < all;
}

// Goes by the server's error code first and by a system error number in the message second. A
// syntax error matches neither and gives an empty text.
QString ServerFailure(int Code, const QString& Message, const QString& DataDir)
{
    // The number of the system's error at the end of the words: ENOSPC, EDQUOT, ENOMEM.
    static const QRegularExpression systemError(QStringLiteral("\\((?:errno|Errcode): ([0-9]+)(?: \"[^\"]*\")?\\)\\s*$"));
    // The second form, tried when the first is not found: "Got error 28 ..." gives 28, which is
    // ENOSPC on Linux.
    static const QRegularExpression engineError(QStringLiteral("^Got error ([0-9]+) "));
    int system = 0;
    if (const QRegularExpressionMatch m = systemError.match(Message); m.hasMatch()) system = m.captured(1).toInt();
    else if (const QRegularExpressionMatch e = engineError.match(Message); e.hasMatch()) system = e.captured(1).toInt();
    const QString full = QStringLiteral("the disk is full"), memory = QStringLiteral("the server ran out of memory"),
                  lost = QStringLiteral("the connection to the server was lost");
    // A code listed here settles the answer; the number from the message counts for the remaining
    // codes.
    switch (Code) {
    case 1021:  // disk full
        return full;
    case 1114:  // a table is full (an engine's 135 below too)
        return DiskNearlyFull(DataDir) ? full : QString();
    case 5:     // out of memory
    case 1037:  // out of memory
    case 1038:  // out of sort memory
    case 1041:  // out of resources
    case 1135:  // no new thread
        return memory;
    case 2006:  // gone away
    case 2013:  // lost during a query
    case 1053:  // shutting down
    case 1927:  // connection killed
        return lost;
    default:
        break;
    }
    if (system == ENOSPC || system == EDQUOT) return full;
    // The engine's "no more room in record file": a table full, as above.
    if (system == 135) return DiskNearlyFull(DataDir) ? full : QString();
    if (system == ENOMEM) return memory;
    return QString();
}
