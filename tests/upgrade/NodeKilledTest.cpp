// A backup of each earlier build restored on the three nodes of scripts/test --cluster, run on
// its own (it kills nodes): a node killed as the load begins, or once the backup's tables have
// taken the database's place and what it held before is being kept, comes back holding what
// the others hold. Nothing of the backup or of what the database held is lost, and nothing of
// the restore is left on any node.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlQuery>
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/DbScript.h"
#include "tests/support/TestDatabase.h"
#include "tests/upgrade/UpgradeSupport.h"

using namespace ombrit::test;
using namespace ombrit::test::upgrade;

namespace {

class NodeKilled : public Upgrade, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override
    {
        // The test's connections and the commands on the first node: the nodes killed are others.
        pinNode(0);
        Upgrade::SetUp();
    }
};

TEST_P(NodeKilled, ABackupOfTheBuildIsRestoredWholeOnEveryNode)
{
    ASSERT_EQ(clusterNodes(), 3) << "run by scripts/test --cluster";
    const QString nodes = qEnvironmentVariable("OMBRIT_CLUSTER_DIR");
    ASSERT_FALSE(nodes.isEmpty());
    ASSERT_TRUE(serverFolder().endsWith(QStringLiteral("/node1"))) << serverFolder().toStdString();
    const std::vector<std::string> builds = earlierBuilds();
    // Every other build has its node killed as the load begins, the rest after the swap.
    const bool duringLoad = (std::find(builds.cbegin(), builds.cend(), GetParam()) - builds.cbegin()) % 2 == 0;
    const QString killed = duringLoad ? QStringLiteral("2") : QStringLiteral("3");

    const QString list = QString::fromStdString(GetParam());
    const QString old = earlierDatabase(list);
    const QHash<QString, TableRows> before = fillRows(old);
    // A build without the giro table's status amounts: that table is rebuilt empty.
    const bool giroRebuilt =
        scalarText(QStringLiteral("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = '%1' "
                                  "AND TABLE_NAME = 'qoKBGiroTutup' AND COLUMN_NAME = 'JmlGantiStatus'")
                       .arg(old)) == QLatin1String("0");
    ASSERT_TRUE(dir.isValid());
    const QString backup = dir.filePath(QStringLiteral("BackUpDB_lama.sql"));
    ASSERT_TRUE(dumpDatabase(old, backup));
    const QString target = freshDatabase(QStringLiteral("_simpul"));
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO `%1`.qoSYSettingInfo (Item, Value) VALUES ('sebelum', 7)").arg(target)));

    // Whatever fails below, every node runs again for the next test.
    const auto back = qScopeGuard([&] { clusterScript({QStringLiteral("start"), nodes}); });
    const QProcessEnvironment env =
        duringLoad ? afterCheckEnvironment(QStringLiteral("'%1/scripts/cluster' kill '%2' %3 >/dev/null 2>&1").arg(sourceDir(), nodes, killed))
                   : backupEnvironment();
    const auto restore = startDb(QStringLiteral("restore"), {target, backup}, env);
    QString output;
    if (!duringLoad) {
        ASSERT_EQ(lineOf(*restore, {QStringLiteral("db: %1 restored into %2").arg(backup, target)}, &output), 0)
            << output.toStdString();
        ASSERT_EQ(clusterScript({QStringLiteral("kill"), nodes, killed}), QString());
    }
    QString rest;
    const int code = finished(*restore, &rest);
    output += rest;
    ASSERT_EQ(clusterScript({QStringLiteral("start"), nodes}), QString());
    ASSERT_EQ(code, 0) << output.toStdString();
    EXPECT_EQ(clusterScript({QStringLiteral("status"), nodes}), QString());

    // Every row of the backup is there, in today's schema.
    EXPECT_EQ(schemaOf(target), fresh);
    QSqlDatabase conn = connectionTo(target);
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (giroRebuilt && it.key() == QLatin1String("qokbgirotutup")) continue;
        const QStringList now = rowTexts(it.value().select, conn);
        for (const QString& row : it.value().rows)
            EXPECT_TRUE(now.contains(row)) << it.key().toStdString() << " lost " << row.toStdString();
    }
    // What the database held before is kept in the backup folder.
    bool kept = false;
    for (QDirIterator files(backupFolder(), {QStringLiteral("*.sql")}, QDir::Files); files.hasNext();) {
        QFile f(files.next());
        kept = kept || (f.open(QIODevice::ReadOnly) && f.readAll().contains("'sebelum'"));
    }
    EXPECT_TRUE(kept) << output.toStdString();

    // Each node holds the same tables row for row, and nothing the restore made for itself.
    const QStringList tables = rowTexts(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE "
                                                       "TABLE_SCHEMA = '%1' ORDER BY 1").arg(target));
    ASSERT_FALSE(tables.isEmpty());
    QStringList sums[3];
    for (int node = 0; node < 3; ++node) {
        SCOPED_TRACE(node + 1);
        const QString name = QStringLiteral("simpul-%1").arg(node);
        {
            pinNode(node);
            QSqlDatabase on = openConnection(name, target);
            pinNode(0);
            // What the cluster committed is applied before it is read.
            ASSERT_TRUE(exec(QStringLiteral("SET SESSION wsrep_sync_wait = 1"), on));
            for (const QString& t : tables) sums[node] << rowTexts(QStringLiteral("CHECKSUM TABLE `%1` EXTENDED").arg(t), on);
        }
        QSqlDatabase::removeDatabase(name);
        EXPECT_EQ(restoreLeftoversOn(node, target, 0), QStringList());
    }
    EXPECT_EQ(sums[1], sums[0]);
    EXPECT_EQ(sums[2], sums[0]);
}

INSTANTIATE_TEST_SUITE_P(Cluster, NodeKilled, ::testing::ValuesIn(earlierBuilds()), earlierBuildName);

}  // namespace
