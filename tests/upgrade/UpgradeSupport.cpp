// What the tests of the upgrade, the backup and the restore share (UpgradeSupport.h).
#include "tests/upgrade/UpgradeSupport.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <cctype>

#include "tests/support/ChildProcess.h"

namespace ombrit::test::upgrade {

QSqlDatabase connectionTo(const QString& Db)
{
    return openConnection(QStringLiteral("upgrade_") + Db, Db);
}

QSqlDatabase connectionBesideCommands(const QString& Name, const QString& Db)
{
    QString socket;
    QFile env(serverFolder() + QStringLiteral("/env"));
    if (env.open(QIODevice::ReadOnly))
        for (const QByteArray& line : env.readAll().split('\n'))
            if (line.startsWith("OMBRIT_DB_SOCKET=")) socket = QString::fromLocal8Bit(line.mid(17));
    const int node = nodeOf(socket);
    if (clusterNodes() > 0 && node < 0) ADD_FAILURE() << "the commands' server is no node of the cluster";
    pinNode(node);
    QSqlDatabase db = openConnection(Name, Db);
    pinNode(-1);
    return db;
}

// The database's default collation, tables, columns with their order, types, defaults and
// collations, indexes and keys.
QStringList schemaOf(const QString& Db)
{
    return rowTexts(QStringLiteral(
        "SELECT CONCAT('D ', DEFAULT_COLLATION_NAME) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = '%1' "
        "UNION ALL SELECT CONCAT('C ', LOWER(TABLE_NAME), '.', COLUMN_NAME, ' ', ORDINAL_POSITION, ' ', COLUMN_TYPE, ' ', "
        "IS_NULLABLE, ' ', IFNULL(COLUMN_DEFAULT, '<null>'), ' ', EXTRA, ' ', IFNULL(COLLATION_NAME, ''), ' ', "
        "IFNULL(GENERATION_EXPRESSION, '')) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = '%1' "
        "UNION ALL SELECT CONCAT('I ', LOWER(TABLE_NAME), '.', INDEX_NAME, ' ', NON_UNIQUE, ' ', "
        "GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX)) FROM information_schema.STATISTICS "
        "WHERE TABLE_SCHEMA = '%1' GROUP BY TABLE_NAME, INDEX_NAME, NON_UNIQUE "
        "UNION ALL SELECT CONCAT('T ', LOWER(TABLE_NAME), ' ', ENGINE, ' ', TABLE_COLLATION) "
        "FROM information_schema.TABLES WHERE TABLE_SCHEMA = '%1' ORDER BY 1").arg(Db));
}

// The rights of User on Db, with the account and the database's name left out: granted on the
// database by its exact name (its `_` and `%` escaped) or, as earlier builds did, by the pattern.
QStringList rightsOf(const QString& User, const QString& Db)
{
    // GRANTEE reads 'user'@'host': its quotes doubled inside the statement's text. A grant
    // names its database escaped or not; the backslash is spelled by its code, as the session's
    // sql_mode decides what a backslash in a literal means.
    const QString grantee = QStringLiteral("''%1''@%").arg(User);
    return rowTexts(QStringLiteral(
        "SELECT CONCAT(SUBSTRING_INDEX(GRANTEE, '@', -1), ' * ', PRIVILEGE_TYPE, ' ', IS_GRANTABLE) "
        "FROM information_schema.SCHEMA_PRIVILEGES WHERE GRANTEE LIKE '%1' AND TABLE_SCHEMA IN ('%2', "
        "REPLACE(REPLACE('%2', '_', CONCAT(CHAR(92), '_')), '%', CONCAT(CHAR(92), '%'))) "
        "UNION ALL SELECT CONCAT(SUBSTRING_INDEX(GRANTEE, '@', -1), ' ', LOWER(TABLE_NAME), ' ', PRIVILEGE_TYPE, ' ', "
        "IS_GRANTABLE) FROM information_schema.TABLE_PRIVILEGES WHERE GRANTEE LIKE '%1' AND TABLE_SCHEMA = '%2' "
        "ORDER BY 1").arg(grantee, Db));
}

// Two rows in every table of Db but the record of upgrade steps, each column given a value of
// its type; every table's rows.
QHash<QString, TableRows> fillRows(const QString& Db)
{
    return fillTables(connectionTo(Db));
}

// scripts/db upgrade on the test server; StopAt: stop after that step's work, before its record.
int runUpgrade(const QString& Db, QString* Output, int StopAt, const QStringList& More)
{
    QProcessEnvironment env;
    if (StopAt > 0) env.insert(QStringLiteral("OMBRIT_UPGRADE_STOP_AT"), QString::number(StopAt));
    return runDb(QStringLiteral("upgrade"), QStringList{Db} + More, Output, env);
}

// Every table's rows as they stand now, read by the statements of Rows.
QHash<QString, QStringList> rowsNow(const QString& Db, const QHash<QString, TableRows>& Rows)
{
    QSqlDatabase conn = connectionTo(Db);
    QHash<QString, QStringList> now;
    for (auto it = Rows.cbegin(); it != Rows.cend(); ++it) now.insert(it.key(), rowTexts(it.value().select, conn));
    return now;
}

QHash<QString, QStringList> rowsOf(const QHash<QString, TableRows>& Rows)
{
    QHash<QString, QStringList> rows;
    for (auto it = Rows.cbegin(); it != Rows.cend(); ++it) rows.insert(it.key(), it.value().rows);
    return rows;
}

QStringList databasesLike(const QString& Prefix)
{
    return rowTexts(QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME LIKE '%1%' "
                                   "ORDER BY 1").arg(Prefix));
}

std::vector<std::string> earlierBuilds()
{
    std::vector<std::string> lists;
    for (const QString& list : QDir(fixtureDir()).entryList({QStringLiteral("*.list")}, QDir::Files, QDir::Name))
        lists.push_back(list.toStdString());
    return lists;
}

std::string earlierBuildName(const ::testing::TestParamInfo<std::string>& Info)
{
    std::string name = Info.param.substr(0, Info.param.find('.'));
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

QString clusterScript(const QStringList& Args)
{
    QProcess script;
    script.setProcessChannelMode(QProcess::MergedChannels);
    script.start(sourceDir() + QStringLiteral("/scripts/cluster"), Args);
    script.closeWriteChannel();
    if (script.waitForFinished(600000) && script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0)
        return {};
    return QStringLiteral("scripts/cluster %1: %2").arg(Args.join(u' '), QString::fromLocal8Bit(script.readAll()));
}

QStringList restoreLeftoversOn(int Node, const QString& Db, int Pinned)
{
    const QString name = QStringLiteral("leftovers-%1").arg(Node);
    QStringList left;
    {
        pinNode(Node);
        QSqlDatabase on = openConnection(name, Db);
        pinNode(Pinned);
        exec(QStringLiteral("SET SESSION wsrep_sync_wait = 1"), on);
        left << rowTexts(QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME LIKE '%1\\_%'")
                             .arg(Db), on)
             << rowTexts(QStringLiteral("SELECT User FROM mysql.global_priv WHERE User LIKE 'ombrit\\_pulih\\_%'"), on);
    }
    QSqlDatabase::removeDatabase(name);
    return left;
}

}  // namespace ombrit::test::upgrade
