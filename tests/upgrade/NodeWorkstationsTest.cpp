// The workstations of every node of scripts/test --cluster, run on its own: a restore on node 1
// names the connections to the database on node 2 before its load and at its swap, or, where
// it cannot ask a node, says so; the program's Back Up on node 2 that meets node 1's swap says
// in its own words that the database was being replaced.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QDeadlineTimer>
#include <QSqlError>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

#include <csignal>
#include <unistd.h>

#include <gtest/gtest.h>

#include "foundation/qoBackUpMySQL.h"
#include "foundation/query/qoDBMySQL.h"
#include "tests/support/DbScript.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/HeldNode.h"
#include "tests/support/TestDatabase.h"
#include "tests/upgrade/UpgradeSupport.h"

using namespace ombrit::test;
using namespace ombrit::test::upgrade;

namespace {

const QString kPassword = QStringLiteral("Rahasia#2026");

class NodeWorkstations : public Upgrade {
protected:
    void SetUp() override
    {
        pinNode(0);
        Upgrade::SetUp();
        user = QStringLiteral("op_%1_ws").arg(::getpid());
    }
    void TearDown() override
    {
        exec(QStringLiteral("DROP USER IF EXISTS '%1'@'localhost', '%1'@'127.0.0.1'").arg(user));
        Upgrade::TearDown();
    }
    // A database of today's schema with the program's account on it, and its backup: the file.
    QString companyWithBackup(const QString& Suffix, QString* Db)
    {
        *Db = freshDatabase(Suffix);
        EXPECT_TRUE(exec(QStringLiteral("INSERT INTO `%1`.qoAPMSup (KdMSup) VALUES ('S1')").arg(*Db)));
        EXPECT_EQ(createProgramAccount(*Db, user, kPassword), QString());
        const QString file = dir.filePath(*Db + QStringLiteral(".sql"));
        return dir.isValid() && dumpDatabase(*Db, file) ? file : QString();
    }
    // As companyWithBackup, its activity log then given more rows than the socket holds: a
    // dump's reading of that table lasts, and is where a test holds the dump.
    QString companyWithALongLog(const QString& Suffix, QString* Db)
    {
        const QString file = companyWithBackup(Suffix, Db);
        EXPECT_TRUE(exec(QStringLiteral("INSERT INTO `%1`.qoSYLogTrans (JenisTrans, IdTrans, Activity) "
                                        "SELECT 'RJL', seq, 'Create' FROM seq_1_to_300000").arg(*Db)));
        return file;
    }
    // A workstation's connection to Db on node Node (counted from 0) as the program's account.
    QSqlDatabase workstation(const QString& Name, int Node, const QString& Db) const
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), Name);
        c.setHostName(QStringLiteral("localhost"));
        c.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + dbParams(Node).socket);
        c.setUserName(user);
        c.setPassword(kPassword);
        c.setDatabaseName(Db);
        EXPECT_TRUE(c.open()) << c.lastError().text().toStdString();
        return c;
    }
    static QString nodesFile() { return serverFolder() + QStringLiteral("/nodes"); }
    QString user;
};

// With the nodes named in node 1's folder the workstation on node 2 is named before the load
// and at the swap; without them, node 2 and node 3 are said not asked, their workstations not
// seen; a node the list names that the cluster's view lacks is said to be out of it. Every way
// the restore ends whole.
TEST_F(NodeWorkstations, ARestoreNamesTheConnectionsOnEveryNode)
{
    ASSERT_EQ(clusterNodes(), 3) << "run by scripts/test --cluster";
    ASSERT_TRUE(serverFolder().endsWith(QStringLiteral("/node1"))) << serverFolder().toStdString();
    ASSERT_TRUE(QFile::exists(nodesFile()));
    QString target;
    const QString backup = companyWithBackup(QStringLiteral("_stasiun"), &target);
    ASSERT_FALSE(backup.isEmpty());
    QSqlDatabase ws = workstation(QStringLiteral("stasiun-2"), 1, target);
    const auto closeWs = qScopeGuard([&] {
        ws = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("stasiun-2"));
    });
    QSqlQuery id(ws);
    ASSERT_TRUE(id.exec(QStringLiteral("SELECT CONNECTION_ID(), @@port")) && id.next());
    const QString named = QStringLiteral("%1@localhost (connection %2)").arg(user, id.value(0).toString());
    const QString node2 = QStringLiteral("node2 (127.0.0.1:%1)").arg(id.value(1).toString());

    enum class List { AsWritten, Missing, WithANodeOutOfTheView };
    struct Case {
        const char* why;
        List list;
        QString beforeLoad, atSwap;
    };
    // A node that left the cluster's view (frozen, cut off) is still listed: its address names no
    // member of the view.
    const QString outsider = QStringLiteral("127.0.0.1:1");
    const QString notInView = QStringLiteral("db: the node %1 could not be asked (it is listed in %2/nodes but is not in "
                                             "the cluster's view now): its workstations' connections to %3 are not seen")
                                  .arg(outsider, serverFolder(), target);
    const Case cases[] = {
        {"the nodes named in node 1's folder", List::AsWritten,
         QStringLiteral("db: connections to %1 on the node %2: %3; the swap waits for none of them").arg(target, node2, named),
         QStringLiteral("db: connections to %1 on the node %2: %3; the swap does not wait for them").arg(target, node2, named)},
        {"no list of the nodes", List::Missing,
         QStringLiteral("db: the node 127.0.0.1:%1 could not be asked (%2/nodes names no socket of it on this computer): "
                        "its workstations' connections to %3 are not seen")
             .arg(id.value(1).toString(), serverFolder(), target),
         QStringLiteral("db: the node 127.0.0.1:%1 could not be asked").arg(id.value(1).toString())},
        {"a node listed that is out of the cluster's view", List::WithANodeOutOfTheView, notInView, notInView},
    };
    const QString kept = nodesFile() + QStringLiteral(".test");
    const auto restoreList = qScopeGuard([&] {
        if (QFile::exists(kept)) {
            QFile::remove(nodesFile());
            QFile::rename(kept, nodesFile());
        }
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        if (c.list == List::Missing) ASSERT_TRUE(QFile::rename(nodesFile(), kept));
        if (c.list == List::WithANodeOutOfTheView) {
            if (QFile::exists(kept)) ASSERT_TRUE(QFile::rename(kept, nodesFile()));
            ASSERT_TRUE(QFile::copy(nodesFile(), kept));
            QFile list(nodesFile());
            ASSERT_TRUE(list.open(QIODevice::Append));
            list.write((outsider + QStringLiteral(" /nonexistent/node4/mariadb.sock\n")).toUtf8());
        }
        const auto restore = startDb(QStringLiteral("restore"), {target, backup}, backupEnvironment());
        QString output;
        ASSERT_EQ(lineOf(*restore, {c.beforeLoad, QStringLiteral("db: loading ")}, &output), 0) << output.toStdString();
        ASSERT_EQ(lineOf(*restore, {QStringLiteral("db: swapping the loaded tables in")}, &output), 0) << output.toStdString();
        EXPECT_EQ(lineOf(*restore, {c.atSwap, QStringLiteral("db: %1 restored into").arg(backup)}, &output), 0)
            << output.toStdString();
        QString rest;
        EXPECT_EQ(finished(*restore, &rest), 0) << (output + rest).toStdString();
        EXPECT_FALSE((output + rest).contains(QStringLiteral("node1 ("))) << "the node the restore runs on is its own";
        EXPECT_TRUE(ws.isOpen());
    }
}

// The pid of the mariadb-dump that Parent runs (at any depth when Direct is false), 0 when there
// is none.
pid_t dumpOf(qint64 Parent, bool Direct)
{
    for (qint64 pid : descendants(Parent)) {
        QFile comm(QStringLiteral("/proc/%1/comm").arg(pid)), stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!comm.open(QIODevice::ReadOnly) || !stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (comm.readAll().trimmed() == "mariadb-dump" && (!Direct || (fields.size() > 1 && fields[1].toLongLong() == Parent)))
            return pid_t(pid);
    }
    return 0;
}

// The dump tool Dump finds stopped (SIGSTOP) once a session of Node reads the activity log of
// Db, looked at while GoOn: its pid, 0 when it was not seen.
pid_t stopDumpReadingTheLog(QSqlDatabase& Node, const QString& Db, const std::function<pid_t()>& Dump,
                            const std::function<bool()>& GoOn)
{
    const QString reading = QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB = '%1' "
                                           "AND INFO LIKE '%FROM `qosylogtrans`%'").arg(Db);
    QSqlQuery q(Node);
    // Bounded only for a test that fails: the dump reads meanwhile.
    const QDeadlineTimer failed(std::chrono::minutes(5));
    while (GoOn() && !failed.hasExpired())
        if (q.exec(reading) && q.next() && q.value(0).toInt() > 0)
            if (const pid_t pid = Dump(); pid != 0) {
                ::kill(pid, SIGSTOP);
                return pid;
            }
    return 0;
}

// The Back Up on node 2 is held inside the dump of the largest table (its tool stopped once its
// statement reads that table: the dump's transaction holds the table) while node 1's restore
// swaps the tables; let go once the restore is done, it fails in the program's words, and the
// file chosen is not written.
TEST_F(NodeWorkstations, TheBackUpThatMeetsAnotherNodesSwapSaysSo)
{
    ASSERT_EQ(clusterNodes(), 3) << "run by scripts/test --cluster";
    QString target;
    const QString backup = companyWithALongLog(QStringLiteral("_bkswap"), &target);
    ASSERT_FALSE(backup.isEmpty());
    GlobalFixture f(target, user, kPassword, dbParams(1).socket);
    ASSERT_TRUE(f->Connection->Connected());
    const QString folder = dir.filePath(QStringLiteral("program"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/BackUpDB_swap.sql");
    f.dialogs.fileNames.push_back(file);

    // Read here: the test's own connections belong to this thread.
    const QString node1 = serverFolder();
    const QProcessEnvironment env = backupEnvironment();
    std::atomic<bool> ended{false};
    pid_t held = 0;
    QString restoreOutput;
    int restoreCode = -2;
    std::unique_ptr<QThread> other(QThread::create([&] {
        const QString name = QStringLiteral("bkswap-2");
        {
            // A connection of this thread's own, to node 2.
            const DbParams p = dbParams(1);
            QSqlDatabase node2 = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
            node2.setHostName(QStringLiteral("localhost"));
            node2.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + p.socket);
            node2.setUserName(p.user);
            node2.setPassword(p.password);
            if (!node2.open()) return;
            held = stopDumpReadingTheLog(node2, target, [] { return dumpOf(::getpid(), true); }, [&] { return !ended.load(); });
        }
        QSqlDatabase::removeDatabase(name);
        if (held == 0) return;
        const auto restore = startDb(QStringLiteral("restore"), {target, backup}, env, node1);
        lineOf(*restore, {QStringLiteral("db: %1 restored into %2").arg(backup, target)}, &restoreOutput);
        ::kill(held, SIGCONT);
        restoreCode = finished(*restore, &restoreOutput);
    }));
    other->start();
    TqoBackUpMySQL backUp(nullptr, &f.global());
    const bool done = backUp.Run(false);
    ended = true;
    other->wait();
    ASSERT_NE(held, 0) << "the dump was not seen reading the table";
    EXPECT_EQ(restoreCode, 0) << restoreOutput.toStdString();
    EXPECT_FALSE(done);
    EXPECT_EQ(f.dialogs.errors(),
              QStringList{QStringLiteral("Back up database gagal.\nDatabase %1 sedang diganti (dipulihkan dari file backup) "
                                         "selama back up berjalan. File %2 tidak ditulis. Back up yang dijalankan setelah "
                                         "penggantian selesai akan utuh.").arg(target, file)})
        << backUp.ErrorText.toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// scripts/db backup on node 2 is held inside the dump of the largest table (its dump tool stopped
// once its statement reads that table) while node 1's restore swaps the tables; let go once the
// restore is done, it says in its own words that the database was being replaced, none of the
// tool's, ends with 1 and keeps no file.
TEST_F(NodeWorkstations, ScriptsDbBackupThatMeetsAnotherNodesSwapSaysSo)
{
    ASSERT_EQ(clusterNodes(), 3) << "run by scripts/test --cluster";
    QString target;
    const QString backup = companyWithALongLog(QStringLiteral("_dbswap"), &target);
    ASSERT_FALSE(backup.isEmpty());
    const QString node1 = serverFolder();
    ASSERT_TRUE(node1.endsWith(QStringLiteral("/node1"))) << node1.toStdString();
    const QString node2 = QFileInfo(node1).path() + QStringLiteral("/node2");
    const QString folder = dir.filePath(QStringLiteral("node2"));
    QProcessEnvironment env;
    env.insert(QStringLiteral("OMBRIT_BACKUP_DIR"), folder);
    const auto dumping = startDb(QStringLiteral("backup"), {target, folder}, env, node2);

    QSqlDatabase onNode2 = nodeConnection(1, QStringLiteral("dbswap"));
    const qint64 script = dumping->processId();
    const pid_t held = stopDumpReadingTheLog(onNode2, target, [&] { return dumpOf(script, false); },
                                             [&] { return !dumping->waitForFinished(0); });
    ASSERT_NE(held, 0) << "the dump was not seen reading the table";
    QString restoreOutput;
    const int restored = runDb(QStringLiteral("restore"), {target, backup}, &restoreOutput, backupEnvironment(), node1);
    ::kill(held, SIGCONT);
    QString output;
    const int code = finished(*dumping, &output);
    EXPECT_EQ(restored, 0) << restoreOutput.toStdString();
    EXPECT_EQ(code, 1) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("db: %1 was being replaced (a restore swapped its tables in) while its backup "
                                               "was written; nothing was kept\n  (a backup run once the restore has ended "
                                               "is whole)").arg(target)))
        << output.toStdString();
    for (const char* raw : {"mariadb-dump", "Deadlock", "SAVEPOINT", "Couldn't"})
        EXPECT_FALSE(output.contains(QLatin1String(raw))) << output.toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

}  // namespace
