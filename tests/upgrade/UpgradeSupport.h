// What the tests of the upgrade, the backup and the restore share: scripts/db run on the test
// server, databases of today's and earlier builds with rows in every table, and their rows,
// schema and rights read back.
#pragma once
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/DbScript.h"
#include "tests/support/TableRows.h"
#include "tests/support/TestDatabase.h"

namespace ombrit::test::upgrade {

QSqlDatabase connectionTo(const QString& Db);
// A connection of the test, named Name, to Db on the node the commands of runDb and startDb run
// on (serverFolder's): on a cluster a workstation's transaction or lock holds a command only on
// its own node.
QSqlDatabase connectionBesideCommands(const QString& Name, const QString& Db);
// The database's default collation, tables, columns with their order, types, defaults and
// collations, indexes and keys.
QStringList schemaOf(const QString& Db);
// The rights of User on Db, with the account and the database's name left out: granted on the
// database by its exact name (its `_` and `%` escaped) or, as earlier builds did, by the pattern.
QStringList rightsOf(const QString& User, const QString& Db);

// Two rows in every table of Db but the record of upgrade steps, each column given a value of
// its type; every table's rows.
QHash<QString, TableRows> fillRows(const QString& Db);

// scripts/db upgrade on the test server; StopAt: stop after that step's work, before its record.
int runUpgrade(const QString& Db, QString* Output, int StopAt = 0, const QStringList& More = {});
// Every table's rows as they stand now, read by the statements of Rows.
QHash<QString, QStringList> rowsNow(const QString& Db, const QHash<QString, TableRows>& Rows);
QHash<QString, QStringList> rowsOf(const QHash<QString, TableRows>& Rows);
QStringList databasesLike(const QString& Prefix);
// The fixtures of earlier builds (tests/upgrade/fixtures/*.list), oldest first, and a test's
// name for one.
std::vector<std::string> earlierBuilds();
std::string earlierBuildName(const ::testing::TestParamInfo<std::string>& Info);
// scripts/cluster with Args: empty when it did what it was asked, else its words.
QString clusterScript(const QStringList& Args);
// What a restore of Db made for itself (its copy, a kept copy, a loader) that node Node (counted
// from 0) still has, read once the node applied what the cluster committed: empty when nothing.
// Pinned: the node the test's connections are pinned to again after.
QStringList restoreLeftoversOn(int Node, const QString& Db, int Pinned);


// Databases made for one test, dropped after it, and a folder of its own.
class Upgrade : public ::testing::Test {
protected:
    void SetUp() override
    {
        fresh = schemaOf(databaseName());
        ASSERT_FALSE(fresh.isEmpty());
    }
    void TearDown() override
    {
        for (const QString& db : made) exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(db));
    }
    // A database of the build's schema, as its scripts created it, named after this binary's own.
    QString earlierDatabase(const QString& List)
    {
        const QString db = databaseName() + QStringLiteral("_u") + QString::number(made.size());
        made << db;
        exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(db));
        exec(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE %2").arg(db, buildScripts(List).collation));
        const QString sql = fixtureSql(List);
        EXPECT_FALSE(sql.isEmpty()) << List.toStdString();
        QSqlDatabase conn = connectionTo(db);
        QString error;
        EXPECT_TRUE(execSqlScript(conn, sql, &error)) << List.toStdString() << ": " << error.toStdString();
        return db;
    }
    // A database of today's schema, named after this binary's own with Suffix.
    QString freshDatabase(const QString& Suffix)
    {
        const QString db = databaseName() + Suffix;
        made << db;
        exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(db));
        QString output;
        EXPECT_EQ(runDb(QStringLiteral("create"), {db}, &output), 0) << output.toStdString();
        return db;
    }
    // Another database of the server, named Name: a table t holding 7 and an empty table u.
    QString otherDatabase(const QString& Name)
    {
        made << Name;
        exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(Name));
        EXPECT_TRUE(exec(QStringLiteral("CREATE DATABASE `%1`").arg(Name)));
        EXPECT_TRUE(exec(QStringLiteral("CREATE TABLE `%1`.t (a INT)").arg(Name)));
        EXPECT_TRUE(exec(QStringLiteral("CREATE TABLE `%1`.u (a INT)").arg(Name)));
        EXPECT_TRUE(exec(QStringLiteral("INSERT INTO `%1`.t VALUES (7)").arg(Name)));
        return Name;
    }
    // The environment of scripts/db with its backup folder in a folder of this test's own.
    QProcessEnvironment backupEnvironment()
    {
        QProcessEnvironment env;
        env.insert(QStringLiteral("OMBRIT_BACKUP_DIR"), backupFolder());
        return env;
    }
    // backupEnvironment(), the commands run by the tests' build of ombrit-db, whose restore
    // runs the shell command AfterCheck between its check of the file and its load.
    QProcessEnvironment afterCheckEnvironment(const QString& AfterCheck)
    {
        QProcessEnvironment env = backupEnvironment();
        env.insert(QStringLiteral("OMBRIT_BUILD_DIR"), QCoreApplication::applicationDirPath() + QStringLiteral("/hooked"));
        env.insert(QStringLiteral("OMBRIT_DBTOOL_AFTER_CHECK"), AfterCheck);
        return env;
    }
    QString backupFolder() const { return dir.filePath(QStringLiteral("BackUp")); }
    QTemporaryDir dir;
    QStringList fresh;
    QStringList made;
};

}  // namespace ombrit::test::upgrade
