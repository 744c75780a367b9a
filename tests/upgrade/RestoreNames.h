// The fixture of the tests that restore crafted backups: a database of today's schema with rows,
// its good backup, a file with statements put into it, and the refusal checked against the
// state of the server, the other database and the database restored into.
#pragma once
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcessEnvironment>
#include <cctype>

#include "tests/support/NodeRefusal.h"
#include "tests/support/TestDatabase.h"
#include "tests/upgrade/UpgradeSupport.h"

namespace ombrit::test::upgrade {

// Name between backticks, its backticks doubled.
inline QByteArray quoted(const QByteArray& Name)
{
    QByteArray q = Name;
    q.replace('`', "``");
    return '`' + q + '`';
}

// Name as the refusal shows it: lower case, each byte but a letter, digit, '_' or '.' a '?'.
inline QString judged(const QByteArray& Name)
{
    QString shown;
    for (const char c : Name.toLower())
        shown += (std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 128) || c == '_' ||
                         c == '.'
                     ? QChar::fromLatin1(c)
                     : u'?';
    return shown.left(130);
}

// Put before the dump's closing statements, when every table is loaded.
inline const QByteArray kEnd = "/*!40103 SET TIME_ZONE=@OLD_TIME_ZONE */;\n";

class RestoreNames : public Upgrade {
protected:
    void SetUp() override
    {
        Upgrade::SetUp();
        ASSERT_TRUE(dir.isValid());
        pid = QString::number(QCoreApplication::applicationPid());
        target = freshDatabase(QStringLiteral("_nama"));
        before = fillRows(target);
        rows = rowsOf(before);
        program = programAccount(target);
        // Short: a name of 64 characters holds a statement on it.
        other = otherDatabase(QStringLiteral("lain") + pid);
        good = dir.filePath(QStringLiteral("BackUpDB_baik.sql"));
        ASSERT_TRUE(dumpDatabase(target, good));
        QFile f(good);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        dump = f.readAll();
        end = dump.indexOf(kEnd);
        ASSERT_GT(end, 0);
        was = serverState();
    }
    // The accounts with a right on the whole server and their rights, the accounts but the
    // loaders and programs' of the tests running meanwhile, the program account's rights on the
    // target, this test's databases, the other database's tables and rows, and the prepared
    // transactions of this test's files.
    QString serverState()
    {
        QStringList xa;
        for (const QString& x : rowTexts(QStringLiteral("XA RECOVER")))
            if (x.contains(QStringLiteral("pulih") + pid)) xa << x;
        return QStringList{
            rowTexts(QStringLiteral("SELECT GRANTEE, PRIVILEGE_TYPE FROM information_schema.USER_PRIVILEGES "
                                    "WHERE PRIVILEGE_TYPE <> 'USAGE' ORDER BY 1, 2"))
                .join(u' '),
            rowTexts(QStringLiteral("SELECT User, Host FROM mysql.global_priv WHERE User NOT LIKE 'ombrit\\_pulih\\_%' "
                                    "AND User NOT LIKE 'op\\_%' AND User <> 'PUBLIC' ORDER BY 1, 2"))
                .join(u' '),
            rightsOf(program.user, target).join(u' '),
            rowTexts(QStringLiteral("SELECT User, Db FROM mysql.db WHERE User = '%1' ORDER BY 2").arg(program.user))
                .join(u' '),
            rowTexts(QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE LEFT(SCHEMA_NAME, %1) "
                                    "= '%2' OR SCHEMA_NAME = '%3' ORDER BY 1")
                         .arg(databaseName().size()).arg(databaseName(), other))
                .join(u' '),
            rowTexts(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = '%1' "
                                    "ORDER BY 1").arg(other))
                .join(u' '),
            scalarText(QStringLiteral("SELECT GROUP_CONCAT(a) FROM `%1`.t").arg(other)),
            xa.join(u' '),
        }.join(u'\n');
    }
    // The good backup with Sql put before its closing statements, written to a file of its own.
    QString attackFile(const QByteArray& Sql)
    {
        const QString file = dir.filePath(QStringLiteral("serang.sql"));
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dump.left(end) + Sql + '\n' + dump.mid(end));
        return file;
    }
    // A restore of File refused, saying Why, with the server, the other database and the
    // target as they were, and no copy left behind.
    QString expectRefused(const QString& File, const QString& Why, const QProcessEnvironment& More = {})
    {
        QProcessEnvironment env = backupEnvironment();
        env.insert(More);
        QString output;
        EXPECT_EQ(runDb(QStringLiteral("restore"), {target, File}, &output, env), 1) << output.toStdString();
        const QString refused = File + QStringLiteral(" is not a whole backup of a database: ");
        const int first = int(dump.left(end).count('\n')) + 1;
        if (!RefusedByTheNode(output.mid(output.indexOf(refused)), first, first + 100))
            EXPECT_TRUE(output.contains(refused + Why)) << output.toStdString();
        EXPECT_TRUE(output.contains(target + QStringLiteral(" is unchanged"))) << output.toStdString();
        EXPECT_EQ(serverState().toStdString(), was.toStdString());
        EXPECT_EQ(rowsNow(target, before), rows);
        EXPECT_EQ(schemaOf(target), fresh);
        EXPECT_EQ(databasesLike(target + QStringLiteral("\\_pulih")), QStringList{}) << "no copy left behind";
        EXPECT_EQ(databasesLike(target + QStringLiteral("\\_lama")), QStringList{}) << "nothing moved";
        return output;
    }
    // The good backup restores over what the refused files left: the target's rows as before.
    void expectRestoredAgain()
    {
        QString output;
        ASSERT_EQ(runDb(QStringLiteral("restore"), {target, good}, &output, backupEnvironment()), 0)
            << output.toStdString();
        EXPECT_EQ(rowsNow(target, before), rows);
        EXPECT_EQ(schemaOf(target), fresh);
        EXPECT_EQ(serverState().toStdString(), was.toStdString());
    }
    QString pid, target, other, good, was;
    QHash<QString, TableRows> before;
    QHash<QString, QStringList> rows;
    ProgramAccount program;
    QByteArray dump;
    qsizetype end = 0;
};

}  // namespace ombrit::test::upgrade
