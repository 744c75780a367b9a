#include "tests/support/TestDatabase.h"
#include "tests/support/SessionNode.h"
#include "dbtool/qoDbSchema.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

namespace ombrit::test {

namespace {

[[noreturn]] void fatal(const QString& message)
{
    std::fprintf(stderr, "test database: %s\n", qPrintable(message));
    std::fflush(stderr);
    std::exit(2);
}

QString env(const char* name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

bool g_created = false;
int g_pinnedNode = -1;
// Pins a node for the lifetime of the object.
struct PinFor {
    int saved;
    explicit PinFor(int Node) : saved(g_pinnedNode) { g_pinnedNode = Node; }
    ~PinFor() { g_pinnedNode = saved; }
};

// The nodes of a cluster (scripts/test --cluster): one "socket|port" each.
QStringList clusterNodeList()
{
    return env("OMBRIT_DB_NODES").split(u' ', Qt::SkipEmptyParts);
}

const char* kSessionSetup[] = {
    "SET SESSION sql_mode = 'STRICT_TRANS_TABLES,NO_BACKSLASH_ESCAPES,NO_ENGINE_SUBSTITUTION'",
    "SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED",
    "SET time_zone = '+7:00'",
    "SET NAMES utf8mb4 COLLATE utf8mb4_uca1400_ai_ci",
};

QSqlDatabase serverConnection(const QString& name, const QString& database)
{
    const DbParams p = dbParams();
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase("QMYSQL", name);
    if (!db.isValid())
        fatal("the QMYSQL driver is not available");
    // An open connection keeps what it was opened with: a session cloned from it (a command's
    // own, cloneDatabase) opens where it is, not on the node the next call would answer.
    if (!db.isOpen()) {
        db.setHostName(p.host);
        db.setPort(p.port);
        db.setUserName(p.user);
        db.setPassword(p.password);
        db.setDatabaseName(database);
        QString options;
        if (!p.socket.isEmpty())
            options = "UNIX_SOCKET=" + p.socket;
        db.setConnectOptions(options);
        if (!db.open())
            fatal("cannot connect to the test server: " + db.lastError().text());
    }
    QSqlQuery q(db);
    for (const char* s : kSessionSetup)
        if (!q.exec(QString::fromLatin1(s)))
            fatal("session set-up failed: " + q.lastError().text());
    // On a cluster the tests' own statements of every kind see what any node committed
    // before them, as the program's reads do.
    if (clusterNodes() > 0 && !q.exec("SET SESSION wsrep_sync_wait = 15"))
        fatal("session set-up failed: " + q.lastError().text());
    return db;
}

void createDatabase(const QString& name)
{
    {
        QSqlDatabase admin = serverConnection("ombrit_test_admin", QString());
        QSqlQuery q(admin);
        if (!q.exec("DROP DATABASE IF EXISTS `" + name + "`") ||
            !q.exec("CREATE DATABASE `" + name + "` CHARACTER SET utf8mb4 COLLATE utf8mb4_uca1400_ai_ci"))
            fatal("cannot create the test database: " + q.lastError().text());
    }
    // On a cluster every node has it before any connection names it.
    for (int node = 0; node < clusterNodes(); ++node) {
        PinFor pin(node);
        QSqlDatabase n = serverConnection(QStringLiteral("ombrit_test_node%1").arg(node), QString());
        QSqlQuery q(n);
        if (!q.exec("SELECT 1 FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = '" + name + "'") || !q.next())
            fatal("node " + QString::number(node + 1) + " lacks the test database");
    }
    QSqlDatabase db = serverConnection("ombrit_test_loader", name);
    QDir schema(sourceDir() + "/schema");
    const QStringList files = schema.entryList({"*.sql"}, QDir::Files, QDir::Name);
    for (const QString& f : files) {
        QFile file(schema.filePath(f));
        if (!file.open(QIODevice::ReadOnly))
            fatal("cannot read " + file.fileName());
        QString error;
        if (!execSqlScript(db, QString::fromUtf8(file.readAll()), &error))
            fatal(f + ": " + error);
    }
    db.close();
    g_created = true;
}

}  // namespace

QString sourceDir()
{
    return QStringLiteral(OMBRIT_SOURCE_DIR);
}

QString serverFolder()
{
    QSqlDatabase admin = serverConnection("ombrit_test_admin", QString());
    QSqlQuery q(admin);
    if (!q.exec("SELECT @@datadir") || !q.next())
        fatal("cannot read the server's data folder: " + q.lastError().text());
    QDir data(q.value(0).toString());
    data.cdUp();
    return data.absolutePath();
}

QString createProgramAccount(const QString& database, const QString& user, const QString& password,
                             const QString& Folder)
{
    QProcess script;
    script.start(sourceDir() + "/scripts/db", {"account", Folder.isEmpty() ? serverFolder() : Folder, database, user});
    if (!script.waitForStarted())
        return script.errorString();
    script.write((password + '\n').toUtf8());
    script.closeWriteChannel();
    if (!script.waitForFinished(120000))
        return "scripts/db account did not finish";
    if (script.exitStatus() != QProcess::NormalExit || script.exitCode() != 0)
        return QString::fromLocal8Bit(script.readAllStandardError()) + "scripts/db account failed";
    return {};
}

namespace {
void reachEveryNode();
// The program accounts this process made, dropped with its database.
QStringList g_programUsers;
}  // namespace

ProgramAccount programAccount(const QString& Database)
{
    static QHash<QString, ProgramAccount> made;
    if (const auto it = made.constFind(Database); it != made.cend())
        return *it;
    // Named and keyed after the database, so that a child workstation finds its parent's
    // without being told; the key is as secret as the test account's own password.
    const QByteArray hash = QCryptographicHash::hash(Database.toUtf8(), QCryptographicHash::Sha256).toHex();
    ProgramAccount a;
    a.user = QStringLiteral("op_") + QString::fromLatin1(hash.left(20));
    a.password = QString::fromLatin1(
        QCryptographicHash::hash((env("OMBRIT_DB_PASSWORD") + u'|' + Database).toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(32));
    const bool parents = !env("OMBRIT_TEST_DATABASE").isEmpty() && Database == databaseName();
    if (!parents) {
        const QString error = createProgramAccount(Database, a.user, a.password);
        if (!error.isEmpty())
            fatal("cannot make the program's account: " + error);
        g_programUsers << a.user;
        reachEveryNode();
    }
    made.insert(Database, a);
    return a;
}

int clusterNodes()
{
    return int(clusterNodeList().size());
}

void pinNode(int Node)
{
    g_pinnedNode = Node;
}

int nodeOf(const QString& Socket)
{
    const QStringList nodes = clusterNodeList();
    for (int i = 0; i < nodes.size(); ++i)
        if (!Socket.isEmpty() && nodes[i].section(u'|', 0, 0) == Socket)
            return i;
    return -1;
}

DbParams dbParams(int Node)
{
    DbParams p;
    p.socket = env("OMBRIT_DB_SOCKET");
    p.host = env("OMBRIT_DB_HOST");
    p.port = env("OMBRIT_DB_PORT").toInt();
    const QStringList nodes = clusterNodeList();
    if (!nodes.isEmpty()) {
        // Node by node: each connection of the run may go to another one, the first of each
        // test program to a node of its own; of a child workstation, to the node StartTogether
        // gave it, so that two workstations racing are on two nodes.
        static int next = env("OMBRIT_TEST_NODE").isEmpty() ? int(::getpid()) : env("OMBRIT_TEST_NODE").toInt();
        if (Node < 0)
            Node = g_pinnedNode >= 0 ? g_pinnedNode : next++;
        const QStringList node = nodes[Node % nodes.size()].split(u'|');
        p.socket = node.value(0);
        p.port = node.value(1).toInt();
    }
    p.user = env("OMBRIT_DB_USER");
    p.password = env("OMBRIT_DB_PASSWORD");
    if (p.socket.isEmpty() && p.port == 0)
        fatal("no test server: OMBRIT_DB_SOCKET or OMBRIT_DB_PORT must be set "
              "(run the tests through scripts/test)");
    if (p.host.isEmpty())
        p.host = "127.0.0.1";
    if (p.user.isEmpty())
        p.user = "root";
    return p;
}

QString databaseName()
{
    static const QString name = [] {
        // A child workstation works on the database of the test that started it.
        const QString parents = env("OMBRIT_TEST_DATABASE");
        if (!parents.isEmpty())
            return parents;
        QString base = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        base.replace(QRegularExpression("[^A-Za-z0-9_]"), "_");
        const QString n = QString("ot_%1_%2").arg(base.left(40)).arg(::getpid());
        createDatabase(n);
        return n;
    }();
    return name;
}

void resetDatabase()
{
    const QString name = databaseName();
    for (const QString& c : QSqlDatabase::connectionNames())
        if (c != "ombrit_test_admin")
            QSqlDatabase::database(c, false).close();
    createDatabase(name);
}

void dropDatabase()
{
    if (!g_created && g_programUsers.isEmpty())
        return;
    QSqlDatabase admin = serverConnection("ombrit_test_admin", QString());
    QSqlQuery q(admin);
    for (const QString& user : std::as_const(g_programUsers))
        q.exec("DROP USER IF EXISTS '" + user + "'@'localhost', '" + user + "'@'127.0.0.1'");
    if (g_created)
        q.exec("DROP DATABASE IF EXISTS `" + databaseName() + "`");
}

QSqlDatabase openConnection(const QString& connectionName, const QString& database)
{
    return serverConnection(connectionName, database);
}

QSqlDatabase connectionOnNodeOf(const QSqlDatabase& Program, const QString& Name)
{
    QString socket;
    for (const QString& option : Program.connectOptions().split(u';'))
        if (option.startsWith(QLatin1String("UNIX_SOCKET=")))
            socket = option.section(u'=', 1);
    const int node = nodeOf(socket);
    if (clusterNodes() > 0 && node < 0)
        fatal(QStringLiteral("the program's session is on no node of the cluster"));
    PinFor pin(node >= 0 ? node : g_pinnedNode);
    return openConnection(Name + QString::number(node));
}

void killSession(const QSqlDatabase& Program)
{
    QSqlQuery id(Program);
    if (!id.exec(QStringLiteral("SELECT CONNECTION_ID()")) || !id.next())
        fatal(QStringLiteral("the session to end has no id: ") + id.lastError().text());
    // A session is ended on its own node: a cluster's KILL reaches no other.
    QSqlQuery kill(connectionOnNodeOf(Program, QStringLiteral("ombrit_killer")));
    if (!kill.exec(QStringLiteral("KILL ") + id.value(0).toString()))
        fatal(QStringLiteral("KILL failed: ") + kill.lastError().text());
}

void killProgramSessions(const QString& Database)
{
    const QString user = programAccount(Database).user;
    for (int node = 0; node < std::max(1, clusterNodes()); ++node) {
        PinFor pin(clusterNodes() > 0 ? node : g_pinnedNode);
        QSqlDatabase db = openConnection(QStringLiteral("ombrit_killer%1").arg(clusterNodes() > 0 ? node : -1));
        QSqlQuery ids(db);
        if (!ids.exec(QStringLiteral("SELECT ID FROM information_schema.PROCESSLIST WHERE USER = '") + user +
                      QStringLiteral("'")))
            fatal(QStringLiteral("the sessions to end cannot be listed: ") + ids.lastError().text());
        while (ids.next())
            // A session that ended meanwhile is no fault.
            QSqlQuery(db).exec(QStringLiteral("KILL ") + ids.value(0).toString());
    }
}

namespace {

// What the node of a connection that waited too long was doing, for the failure's text: the
// time, its sessions that are not idle, longest first, and which transaction waits for which.
// Read on a connection of its own, without waiting for the node to catch up.
QString nodeActivity(const QSqlDatabase& Db)
{
    const QString name = Db.connectionName() + QStringLiteral("_diag");
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::cloneDatabase(Db, name);
    if (!db.isOpen() && !db.open())
        return QStringLiteral("\n(no look at the node: ") + db.lastError().text() + u')';
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SET SESSION wsrep_sync_wait = 0")))
        return QStringLiteral("\n(no look at the node: ") + q.lastError().text() + u')';
    const auto rows = [&](const char* Title, const char* Sql) {
        return QStringLiteral("\n") + QLatin1String(Title) + QStringLiteral(":\n  ") +
               rowTexts(QLatin1String(Sql), db).join(QStringLiteral("\n  "));
    };
    return QStringLiteral("\nat ") + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) +
           rows("sessions", "SELECT ID, USER, DB, COMMAND, TIME, STATE, LEFT(INFO, 160) FROM information_schema.PROCESSLIST "
                            "WHERE COMMAND <> 'Sleep' ORDER BY TIME DESC LIMIT 25") +
           rows("lock waits", "SELECT requesting_trx_id, blocking_trx_id FROM information_schema.INNODB_LOCK_WAITS LIMIT 25") +
           rows("transactions", "SELECT trx_id, trx_state, trx_started, trx_mysql_thread_id, LEFT(trx_query, 160) "
                                "FROM information_schema.INNODB_TRX ORDER BY trx_started LIMIT 25");
}

// On a cluster a test's own statement is on every node before the test goes on: the
// program's writes wait for no node and would otherwise meet one that lacks it. A read of
// each node's own session (wsrep_sync_wait) waits until that node has applied it.
void reachEveryNode()
{
    for (int node = 0; node < clusterNodes(); ++node) {
        PinFor pin(node);
        const QString name = QStringLiteral("ombrit_test_sync%1").arg(node);
        {
            // A node restarted since (the cluster test kills one) is reached anew.
            QSqlDatabase old = QSqlDatabase::database(name, false);
            if (old.isOpen() && !QSqlQuery(old).exec(QStringLiteral("DO 0")))
                old.close();
        }
        const QSqlDatabase db = serverConnection(name, QString());
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT 1")))
            fatal("node " + QString::number(node + 1) + " did not catch up: " + q.lastError().text() +
                  nodeActivity(db));
    }
}

// A read of the test's own. On a cluster a change replicated from another node (another
// test's schema, on a node of its own) may abort a read that holds one of its tables, with
// a deadlock: read again, as a program's statement would be run again.
bool runRead(QSqlQuery& Q, const QString& Sql)
{
    for (int attempt = 0;; ++attempt) {
        if (Q.exec(Sql))
            return true;
        if (attempt == 4 || Q.lastError().nativeErrorCode() != QLatin1String("1213"))
            return false;
    }
}

}  // namespace

bool exec(const QString& Sql, const QSqlDatabase& Db)
{
    QSqlQuery q(Db);
    if (q.exec(Sql)) {
        reachEveryNode();
        return true;
    }
    // On a cluster a wait that timed out names what held it.
    const bool waited = clusterNodes() > 0 && q.lastError().nativeErrorCode() == QLatin1String("1205");
    ADD_FAILURE() << qPrintable(Sql) << ": " << qPrintable(q.lastError().text())
                  << qPrintable(waited ? nodeActivity(Db) : QString());
    return false;
}

bool clearTable(const QString& Table, const QSqlDatabase& Db)
{
    return exec((clusterNodes() > 0 ? QStringLiteral("DELETE FROM ") : QStringLiteral("TRUNCATE TABLE ")) + Table, Db);
}

QVariant scalar(const QString& Sql, const QSqlDatabase& Db)
{
    QSqlQuery q(Db);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!runRead(q, Sql)) {
        ADD_FAILURE() << qPrintable(Sql) << ": " << qPrintable(q.lastError().text());
        return QVariant();
    }
    return q.next() ? q.value(0) : QVariant();
}

QString scalarText(const QString& Sql, const QSqlDatabase& Db)
{
    const QVariant v = scalar(Sql, Db);
    return v.isValid() ? v.toString() : QStringLiteral("<none>");
}

QStringList rowTexts(const QString& Sql, const QSqlDatabase& Db)
{
    QSqlQuery q(Db);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    EXPECT_TRUE(runRead(q, Sql)) << qPrintable(Sql) << ": " << qPrintable(q.lastError().text());
    QStringList out;
    while (q.next()) {
        QStringList cols;
        for (int c = 0; c < q.record().count(); ++c)
            cols << q.value(c).toString();
        out << cols.join(u'|');
    }
    return out;
}

QStringList splitSqlScript(const QString& text)
{
    return SplitSqlScript(text);
}

bool execSqlScript(QSqlDatabase& db, const QString& text, QString* error)
{
    QSqlQuery q(db);
    for (const QString& stmt : splitSqlScript(text)) {
        if (!q.exec(stmt)) {
            if (error)
                *error = q.lastError().text() + "\nin: " + stmt.left(300);
            return false;
        }
    }
    return true;
}

QStringList tableNames(QSqlDatabase& db)
{
    QStringList names;
    QSqlQuery q(db);
    q.exec("SELECT LOWER(table_name) FROM information_schema.tables WHERE table_schema = DATABASE()");
    while (q.next())
        names << q.value(0).toString();
    return names;
}

}  // namespace ombrit::test
