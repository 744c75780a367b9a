// The records of stopped commands on the nodes of scripts/test --cluster, run on its own: each
// node's records are its own while the databases and accounts they name are the cluster's. A
// node's cleaning leaves alone what a restore of another node made under the same name, and a
// node that hangs is still said to run.
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QThread>

#include <csignal>

#include <gtest/gtest.h>

#include "tests/support/DbScript.h"
#include "tests/support/TestDatabase.h"
#include "tests/upgrade/UpgradeSupport.h"

using namespace ombrit::test;
using namespace ombrit::test::upgrade;

namespace {

class NodeRecords : public Upgrade {
protected:
    void SetUp() override
    {
        pinNode(0);
        Upgrade::SetUp();
    }
    static QString nodeFolder(int Node)
    {
        return qEnvironmentVariable("OMBRIT_CLUSTER_DIR") + QStringLiteral("/node%1").arg(Node);
    }
    // Db with Rows rows of a company's activity log, dumped as a backup into the test's folder:
    // the file, empty when that failed.
    QString filledBackup(const QString& Db, int Rows)
    {
        const QString file = dir.filePath(Db + QStringLiteral(".sql"));
        const bool filled = exec(QStringLiteral("INSERT INTO `%1`.qoSYLogTrans (JenisTrans, IdTrans, Activity) "
                                                "SELECT 'RJL', seq, 'Create' FROM `%1`.seq_1_to_%2").arg(Db).arg(Rows));
        return filled && dir.isValid() && dumpDatabase(Db, file) ? file : QString();
    }
    // The loader's client of the restore Script, stopped once its session is on the server: 0
    // when the restore ended first.
    static pid_t stoppedLoader(QProcess& Script)
    {
        const QString loaders =
            QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE USER LIKE 'ombrit\\_pulih\\_%'");
        pid_t client = 0;
        while (client == 0 && !Script.waitForFinished(0))
            for (qint64 pid : descendants(Script.processId())) {
                QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
                if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed().startsWith("mariadb")) client = pid_t(pid);
            }
        if (client == 0) return 0;
        for (;;) {
            if (::kill(client, SIGSTOP) != 0) return 0;
            if (scalarText(loaders) != QLatin1String("0")) return client;
            ::kill(client, SIGCONT);
        }
    }
};

// A restore on node 2 killed in its load leaves its record there; the administrator drops its
// copy and loader by hand and restores on node 1, which loads into a copy of the same name.
// Node 2's cleaning (its status) never drops node 1's copy: node 1's restore ends whole.
TEST_F(NodeRecords, ANodesCleaningLeavesAnotherNodesRestoreAlone)
{
    ASSERT_EQ(clusterNodes(), 3) << "run by scripts/test --cluster";
    ASSERT_TRUE(serverFolder().endsWith(QStringLiteral("/node1"))) << serverFolder().toStdString();
    const QString target = freshDatabase(QStringLiteral("_rekam"));
    const QString stage = target + QStringLiteral("_pulih_tmp");
    made << stage;
    const QString backup = filledBackup(target, 200000);
    ASSERT_FALSE(backup.isEmpty());
    const QProcessEnvironment env = backupEnvironment();

    // Killed in its load on node 2, with its client, as a Ctrl+C of the shell would.
    {
        const auto restore = startDb(QStringLiteral("restore"), {target, backup}, env, nodeFolder(2));
        QString output;
        ASSERT_EQ(lineOf(*restore, {QStringLiteral("db: loading ")}, &output), 0) << output.toStdString();
        const QList<qint64> children = descendants(restore->processId());
        ::kill(pid_t(restore->processId()), SIGKILL);
        for (qint64 pid : children) ::kill(pid_t(pid), SIGKILL);
        restore->waitForFinished();
    }
    // Node 1's restore says whose the copy is.
    QString output;
    EXPECT_NE(runDb(QStringLiteral("restore"), {target, backup}, &output, env), 0);
    EXPECT_TRUE(output.contains(nodeFolder(2))) << output.toStdString();
    // The administrator drops the copy, and the account that has rights on it, by hand.
    ASSERT_TRUE(exec(QStringLiteral("DROP DATABASE `%1`").arg(stage)));
    for (const QString& loader :
         rowTexts(QStringLiteral("SELECT User FROM mysql.global_priv WHERE User LIKE 'ombrit\\_pulih\\_%'")))
        ASSERT_TRUE(exec(QStringLiteral("DROP USER '%1'@'localhost'").arg(loader)));

    const auto restore = startDb(QStringLiteral("restore"), {target, backup}, env);
    output.clear();
    ASSERT_EQ(lineOf(*restore, {QStringLiteral("db: loading ")}, &output), 0) << output.toStdString();
    const pid_t client = stoppedLoader(*restore);
    ASSERT_NE(client, 0) << output.toStdString();
    const auto freeClient = qScopeGuard([&] { ::kill(client, SIGCONT); });
    QString status;
    EXPECT_EQ(runDb(QStringLiteral("status"), {}, &status, env, nodeFolder(2)), 0) << status.toStdString();
    EXPECT_FALSE(status.contains(stage)) << status.toStdString();
    ::kill(client, SIGCONT);
    QString rest;
    EXPECT_EQ(finished(*restore, &rest), 0) << (output + rest).toStdString();
    EXPECT_EQ(scalarText(QStringLiteral("SELECT COUNT(*) FROM `%1`.qoSYLogTrans").arg(target)), QStringLiteral("200000"));

    // Nothing of either restore is left, on any node.
    for (int node = 1; node <= 3; ++node) {
        EXPECT_EQ(runDb(QStringLiteral("status"), {}, &status, env, nodeFolder(node)), 0) << status.toStdString();
        EXPECT_EQ(QDir(nodeFolder(node) + QStringLiteral("/records")).entryList({QStringLiteral("*.rec")}, QDir::Files),
                  QStringList())
            << node;
        EXPECT_EQ(restoreLeftoversOn(node - 1, target, 0), QStringList()) << node;
    }
}

// The node a restore runs on killed in its load: the restore says so, and the node is started
// again with the cluster, never alone (which would take what follows on it alone and leave the
// others' copy and loader for nobody). Its next command drops them from every node; the
// database is as it was.
TEST_F(NodeRecords, ARestoresOwnNodeKilledInItsLoadIsStartedWithTheCluster)
{
    ASSERT_EQ(clusterNodes(), 3) << "run by scripts/test --cluster";
    const QString nodes = qEnvironmentVariable("OMBRIT_CLUSTER_DIR");
    const QString target = freshDatabase(QStringLiteral("_sendiri"));
    const QString stage = target + QStringLiteral("_pulih_tmp");
    made << stage;
    const QString backup = filledBackup(target, 100000);
    ASSERT_FALSE(backup.isEmpty());
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO `%1`.qoSYSettingInfo (Item, Value) VALUES ('sebelum', 7)").arg(target)));
    // The test's sessions on node 1 end with it: they are opened again, on node 2 until the
    // cluster runs whole again.
    const auto reopen = [](int Node) {
        pinNode(Node);
        for (const QString& name : QSqlDatabase::connectionNames()) QSqlDatabase::database(name, false).close();
    };
    const auto back = qScopeGuard([&] {
        clusterScript({QStringLiteral("start"), nodes});
        reopen(0);
    });
    const QProcessEnvironment env = backupEnvironment();
    const auto restore = startDb(QStringLiteral("restore"), {target, backup}, env, nodeFolder(1));
    QString output;
    ASSERT_EQ(lineOf(*restore, {QStringLiteral("db: loading ")}, &output), 0) << output.toStdString();
    ASSERT_EQ(clusterScript({QStringLiteral("kill"), nodes, QStringLiteral("1")}), QString());
    reopen(1);
    EXPECT_EQ(finished(*restore, &output), 1) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("db: the server stopped while %1 was loading").arg(backup))) << output.toStdString();

    QString started;
    EXPECT_NE(runDb(QStringLiteral("start"), {}, &started, env, nodeFolder(1)), 0) << started.toStdString();
    EXPECT_TRUE(started.contains(QStringLiteral("start the cluster first (scripts/cluster start)"))) << started.toStdString();
    EXPECT_NE(runDb(QStringLiteral("_running"), {}, &started, env, nodeFolder(1)), 0) << "started outside the cluster";
    ASSERT_EQ(clusterScript({QStringLiteral("start"), nodes}), QString());

    QString status;
    EXPECT_EQ(runDb(QStringLiteral("status"), {}, &status, env, nodeFolder(1)), 0) << status.toStdString();
    EXPECT_TRUE(status.contains(QStringLiteral("db: dropped %1, what a restore of %2 that was stopped had loaded").arg(stage, target)))
        << status.toStdString();
    EXPECT_EQ(scalarText(QStringLiteral("SELECT Value FROM `%1`.qoSYSettingInfo WHERE Item = 'sebelum'").arg(target)),
              QStringLiteral("7"));
    for (int node = 0; node < 3; ++node) EXPECT_EQ(restoreLeftoversOn(node, target, 1), QStringList()) << node + 1;
}

// A node that hangs keeps its socket and answers nothing: its status says that it runs, and
// cleans nothing, instead of waiting for it.
TEST_F(NodeRecords, AHangingNodesStatusSaysItRuns)
{
    ASSERT_EQ(clusterNodes(), 3) << "run by scripts/test --cluster";
    const QString nodes = qEnvironmentVariable("OMBRIT_CLUSTER_DIR");
    ASSERT_EQ(clusterScript({QStringLiteral("stall"), nodes, QStringLiteral("2")}), QString());
    const auto resume = qScopeGuard([&] { clusterScript({QStringLiteral("resume"), nodes, QStringLiteral("2")}); });
    QString output;
    EXPECT_EQ(runDb(QStringLiteral("status"), {}, &output, {}, nodeFolder(2)), 0) << output.toStdString();
}

}  // namespace
