// The database commands know their own copies by their records, never by a name's shape: a
// company whose name looks like a restore's copy, or holds a blank, is no command's to drop;
// names are taken whole, so two that share their start never share a copy; the server's own
// databases and accounts are no command's; a folder keeps its mode; a restore's failing upgrade
// and a server or trigger that stops its swap are said in the command's words.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <cstdlib>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/ChildProcess.h"
#include "tests/support/DbScript.h"
#include "tests/upgrade/UpgradeSupport.h"

using namespace ombrit::test;
using namespace ombrit::test::upgrade;

namespace {

class DbCommands : public Upgrade {
protected:
    // A database of today's schema named Name, holding the supplier Code.
    QString company(const QString& Name, const QString& Code)
    {
        made << Name;
        exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(Name));
        QString output;
        EXPECT_EQ(runDb(QStringLiteral("create"), {Name}, &output), 0) << output.toStdString();
        EXPECT_TRUE(exec(QStringLiteral("INSERT INTO `%1`.qoAPMSup (KdMSup) VALUES ('%2')").arg(Name, Code)));
        return Name;
    }
    QString dumped(const QString& Db)
    {
        const QString file = dir.filePath(Db + QStringLiteral(".sql"));
        EXPECT_TRUE(dumpDatabase(Db, file));
        return file;
    }
    static QStringList suppliers(const QString& Db)
    {
        return rowTexts(QStringLiteral("SELECT KdMSup FROM `%1`.qoAPMSup ORDER BY 1").arg(Db));
    }
    // Every base table of Db with the checksum of its rows; empty when there is no Db.
    static QStringList contentOf(const QString& Db)
    {
        const QStringList tables = rowTexts(QStringLiteral(
            "SELECT CONCAT('`', REPLACE(TABLE_SCHEMA, '`', '``'), '`.`', TABLE_NAME, '`') FROM information_schema.TABLES "
            "WHERE TABLE_SCHEMA = '%1' AND TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME").arg(Db));
        if (tables.isEmpty()) return {};
        return rowTexts(QStringLiteral("CHECKSUM TABLE ") + tables.join(QStringLiteral(", ")));
    }
    // A name of 49 characters: Start (48 characters, no '_') and End.
    QString longName(const QString& End) const
    {
        const QString start = (QStringLiteral("n") + QString::number(QCoreApplication::applicationPid())).leftJustified(48, u'x');
        return start + End;
    }
};

// A company named as a restore's copy or a kept copy, with rows, is no command's: no command
// drops, renames or names it, and a restore whose copy would take that name is refused in
// words, leaving it alone; a restore of a new database waits for one running into its copy's
// name.
TEST_F(DbCommands, ADatabaseNamedAsACopyIsNoCommandsCopy)
{
    const QString shop = company(QStringLiteral("shop_pulih_tmp"), QStringLiteral("T1"));
    const QString lama = QStringLiteral("x_lama_20261217000000");
    made << lama << QStringLiteral("shop");
    exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(lama));
    exec(QStringLiteral("DROP DATABASE IF EXISTS shop"));
    ASSERT_TRUE(exec(QStringLiteral("CREATE DATABASE `%1`").arg(lama)));
    ASSERT_TRUE(exec(QStringLiteral("CREATE TABLE `%1`.qoAPMSup (KdMSup VARCHAR(20))").arg(lama)));
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO `%1`.qoAPMSup VALUES ('L1')").arg(lama)));
    const QString source = company(databaseName() + QStringLiteral("_sumber"), QStringLiteral("S1"));
    const QString file = dumped(source);
    const QStringList shopHeld = contentOf(shop), lamaHeld = contentOf(lama);

    struct Case {
        const char* why;
        QString command;
        QStringList args;
        int exit;
        QString words;
    };
    const Case cases[] = {
        {"status cleans what stopped commands left", QStringLiteral("status"), {}, 0, {}},
        {"so does use, scripts/run's", QStringLiteral("use"), {QStringLiteral("true")}, 0, {}},
        {"a backup of the company", QStringLiteral("backup"), {shop}, 0, {}},
        {"its upgrade", QStringLiteral("upgrade"), {shop}, 0, {}},
        {"a restore of another database", QStringLiteral("restore"), {source, file}, 0, {}},
        {"a restore whose copy would be the company", QStringLiteral("restore"), {QStringLiteral("shop"), file}, 1,
         QStringLiteral("db: a database shop_pulih_tmp is where a restore of shop loads its file, and no restore made it")},
        {"keeping the kept-looking one", QStringLiteral("keep-copy"), {lama}, 2,
         QStringLiteral("db: x_lama_20261217000000 is no copy a restore kept")},
        {"dropping it", QStringLiteral("drop-copy"), {lama}, 2, QStringLiteral("db: x_lama_20261217000000 is no copy a restore kept")},
        {"dropping the company", QStringLiteral("drop-copy"), {shop}, 2, QStringLiteral("db: shop_pulih_tmp is no copy a restore kept")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        QString output;
        EXPECT_EQ(runDb(c.command, c.args, &output, backupEnvironment()), c.exit) << output.toStdString();
        if (!c.words.isEmpty()) EXPECT_TRUE(output.contains(c.words)) << output.toStdString();
        EXPECT_FALSE(output.contains(QStringLiteral("dropped shop_pulih_tmp"))) << output.toStdString();
        EXPECT_FALSE(output.contains(lama + QStringLiteral(" holds"))) << output.toStdString();
        EXPECT_EQ(contentOf(shop), shopHeld);
        EXPECT_EQ(contentOf(lama), lamaHeld);
        EXPECT_EQ(databasesLike(QStringLiteral("shop")), QStringList{shop}) << "nothing made for shop";
    }
}

// Two companies whose names share their first 48 characters, restored at once: each gets its
// own file, and neither leaves a copy.
TEST_F(DbCommands, TwoNamesSharingTheirStartAreRestoredAtOnce)
{
    const QString a = company(longName(QStringLiteral("a")), QStringLiteral("A1"));
    const QString b = company(longName(QStringLiteral("b")), QStringLiteral("B1"));
    const QString fileA = dumped(a), fileB = dumped(b);
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO `%1`.qoAPMSup (KdMSup) VALUES ('A2')").arg(a)));
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO `%1`.qoAPMSup (KdMSup) VALUES ('B2')").arg(b)));
    const auto first = startDb(QStringLiteral("restore"), {a, fileA}, backupEnvironment());
    const auto second = startDb(QStringLiteral("restore"), {b, fileB}, backupEnvironment());
    QString outputA, outputB;
    EXPECT_EQ(finished(*first, &outputA), 0) << outputA.toStdString();
    EXPECT_EQ(finished(*second, &outputB), 0) << outputB.toStdString();
    EXPECT_EQ(suppliers(a), QStringList{QStringLiteral("A1")});
    EXPECT_EQ(suppliers(b), QStringList{QStringLiteral("B1")});
    EXPECT_EQ(databasesLike(longName(QString())), (QStringList{a, b})) << "no copy left";
}

// A command run at each step of a restore of such a name (held there, stopped) leaves the
// restore's copy and kept database alone: the restore ends restored.
TEST_F(DbCommands, ACommandDuringEachStepOfARestoreLeavesItsCopiesAlone)
{
    const QString a = company(longName(QStringLiteral("a")), QStringLiteral("A1"));
    const QString b = company(longName(QStringLiteral("b")), QStringLiteral("B1"));
    const QString fileA = dumped(a), fileB = dumped(b);
    struct Step {
        QString line;
        const char* why;
    };
    const Step steps[] = {
        {QStringLiteral("db: checking ") + fileA, "the file's text is read"},
        {QStringLiteral("db: loading "), "the copy is filled"},
        {QStringLiteral("db: checking what was loaded"), "the copy is judged"},
        {QStringLiteral("db: upgrading what was loaded"), "the copy is brought to today's schema"},
        {QStringLiteral("db: swapping the loaded tables in for those of ") + a, "the tables change places"},
        {QStringLiteral("db: writing what %1 held before").arg(a), "the replaced tables are written out"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.why);
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO `%1`.qoAPMSup (KdMSup) VALUES ('A2')").arg(a)));
        QString restoreOutput, output;
        const auto restore = startDb(QStringLiteral("restore"), {a, fileA}, backupEnvironment());
        ASSERT_EQ(lineOf(*restore, {step.line}, &restoreOutput), 0) << restoreOutput.toStdString();
        const pid_t held = pid_t(restore->processId());
        ASSERT_EQ(::kill(held, SIGSTOP), 0);
        auto resume = qScopeGuard([&] { ::kill(held, SIGCONT); });
        for (const QString& command : {QStringLiteral("status"), QStringLiteral("use")}) {
            EXPECT_EQ(runDb(command, command == QLatin1String("use") ? QStringList{QStringLiteral("true")} : QStringList{},
                            &output, backupEnvironment()),
                      0)
                << output.toStdString();
            EXPECT_FALSE(output.contains(a)) << output.toStdString();
        }
        EXPECT_EQ(runDb(QStringLiteral("restore"), {b, fileB}, &output, backupEnvironment()), 0) << output.toStdString();
        EXPECT_FALSE(output.contains(QStringLiteral("dropped ") + a)) << output.toStdString();
        resume.dismiss();
        ::kill(held, SIGCONT);
        ASSERT_EQ(finished(*restore, &restoreOutput), 0) << restoreOutput.toStdString();
        EXPECT_TRUE(restoreOutput.contains(QStringLiteral("db: %1 restored into %2").arg(fileA, a))) << restoreOutput.toStdString();
        EXPECT_EQ(suppliers(a), QStringList{QStringLiteral("A1")});
        EXPECT_EQ(suppliers(b), QStringList{QStringLiteral("B1")});
        EXPECT_EQ(databasesLike(longName(QString())), (QStringList{a, b})) << "no copy left";
    }
}

// A database whose name holds a blank and ends as a restore's copy does makes no command act
// on the database its first word names.
TEST_F(DbCommands, ANameWithABlankMakesNoCommandTouchAnother)
{
    const QString toko = company(QStringLiteral("toko") + QString::number(QCoreApplication::applicationPid()),
                                 QStringLiteral("K1"));
    const QString blank = toko + QStringLiteral(" x_pulih_tmp");
    made << blank;
    exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(blank));
    ASSERT_TRUE(exec(QStringLiteral("CREATE DATABASE `%1`").arg(blank)));
    ASSERT_TRUE(exec(QStringLiteral("CREATE TABLE `%1`.t (a INT)").arg(blank)));
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO `%1`.t VALUES (7)").arg(blank)));
    const QString file = dumped(toko);
    const QStringList tokoHeld = contentOf(toko), blankHeld = contentOf(blank);
    struct Case {
        const char* why;
        QString command;
        QStringList args;
        int exit;
    };
    const Case cases[] = {
        {"status", QStringLiteral("status"), {}, 0},
        {"use", QStringLiteral("use"), {QStringLiteral("true")}, 0},
        {"a backup of the first word's database", QStringLiteral("backup"), {toko}, 0},
        {"its upgrade", QStringLiteral("upgrade"), {toko}, 0},
        {"its restore from its own backup", QStringLiteral("restore"), {toko, file}, 0},
        {"a backup of the name with the blank", QStringLiteral("backup"), {blank}, 2},
        {"a restore into it", QStringLiteral("restore"), {blank, file}, 2},
        {"dropping it as a kept copy", QStringLiteral("drop-copy"), {blank}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        QString output;
        EXPECT_EQ(runDb(c.command, c.args, &output, backupEnvironment()), c.exit) << output.toStdString();
        EXPECT_FALSE(output.contains(QStringLiteral("dropped"))) << output.toStdString();
        EXPECT_EQ(contentOf(toko), tokoHeld);
        EXPECT_EQ(contentOf(blank), blankHeld);
    }
}

// A statement of the restore's upgrade that the server refuses (two codes of the first build
// that its collation kept apart and today's takes for one) ends the restore in words: the
// database unchanged, no copy left, never "restored".
TEST_F(DbCommands, AFailingStatementOfTheRestoresUpgradeEndsItInWords)
{
    const QStringList lists = QDir(fixtureDir()).entryList({QStringLiteral("*.list")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(lists.isEmpty());
    ASSERT_EQ(buildScripts(lists.first()).collation, kGeneral);
    const QString earlier = earlierDatabase(lists.first());
    fillRows(earlier);
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO `%1`.qoSYSettingInfo (Item, Value) VALUES ('ss', 1), "
                                    "(_utf8mb4 0xC39F, 2)").arg(earlier)));
    const QString file = dumped(earlier);
    const QString target = company(databaseName() + QStringLiteral("_gagal"), QStringLiteral("G1"));
    const QStringList held = contentOf(target);
    QString output;
    EXPECT_EQ(runDb(QStringLiteral("restore"), {target, file}, &output, backupEnvironment()), 1) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("db: %1 was not restored: its upgrade stopped (above); %2 is unchanged")
                                    .arg(file, target)))
        << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("restored into"))) << output.toStdString();
    EXPECT_EQ(contentOf(target), held);
    EXPECT_EQ(databasesLike(target + QStringLiteral("\\_")), QStringList{});
}

// The server's administrators, the tests' account, a restore's loader and an account with a
// right on the whole server are no program's account; the server's own databases are no
// command's. Each is refused in words, and no account or right changes.
TEST_F(DbCommands, TheServersOwnAccountsAndDatabasesAreRefused)
{
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QString db = company(databaseName() + QStringLiteral("_akun"), QStringLiteral("U1"));
    const QString file = dumped(db);
    const QString wide = QStringLiteral("op_") + pid + QStringLiteral("_w");
    const QString fresh = QStringLiteral("op_") + pid + QStringLiteral("_baru");
    const QString anyHost = QStringLiteral("op_") + pid + QStringLiteral("_mana");
    const auto drop = qScopeGuard([&] {
        exec(QStringLiteral("DROP USER IF EXISTS '%1'@'%'").arg(anyHost));
        exec(QStringLiteral("DROP USER IF EXISTS '%1'@'localhost'").arg(wide));
        exec(QStringLiteral("DROP USER IF EXISTS '%1'@'localhost', '%1'@'127.0.0.1'").arg(fresh));
    });
    ASSERT_TRUE(exec(QStringLiteral("CREATE USER '%1'@'localhost' IDENTIFIED BY 'rahasia'").arg(wide)));
    ASSERT_TRUE(exec(QStringLiteral("GRANT RELOAD ON *.* TO '%1'@'localhost'").arg(wide)));
    ASSERT_TRUE(exec(QStringLiteral("CREATE USER '%1'@'%' IDENTIFIED BY 'rahasia'").arg(anyHost)));
    ASSERT_TRUE(exec(QStringLiteral("GRANT ALL PRIVILEGES ON *.* TO '%1'@'%' WITH GRANT OPTION").arg(anyHost)));
    const QString admin = QString::fromLocal8Bit(qgetenv("USER").isEmpty() ? QByteArray("root") : qgetenv("USER"));
    const QString accounts = QStringLiteral("SELECT CONCAT(User, '@', Host, ' ', Priv) FROM mysql.global_priv WHERE "
                                            "User IN ('root', '%1', 'ombrit_test', '%2', '%3', '%4') ORDER BY 1")
                                 .arg(admin, wide, fresh, anyHost);
    const QString rights = QStringLiteral("SELECT CONCAT(User, '@', Host, ' ', Db) FROM mysql.db WHERE User IN "
                                          "('root', '%1', 'ombrit_test', '%2', '%3') ORDER BY 1").arg(admin, wide, fresh);
    const QStringList accountsBefore = rowTexts(accounts), rightsBefore = rowTexts(rights);
    // The rights on the whole server of the accounts the cases name.
    const QString grants = QStringLiteral("SELECT GRANTEE, PRIVILEGE_TYPE FROM information_schema.USER_PRIVILEGES WHERE "
                                          "GRANTEE IN ('''root''@''localhost''', '''%1''@''localhost''', "
                                          "'''ombrit_test''@''localhost''', '''%2''@''localhost''') ORDER BY 1, 2")
                               .arg(admin, wide);
    const QStringList grantsBefore = rowTexts(grants);
    struct Case {
        const char* why;
        QString command;
        QStringList args;
        QString words;
    };
    const QString notProgram = QStringLiteral(" is no account of the program");
    const QString serverOwn = QStringLiteral(" is the server's own database: no command of scripts/db acts on it");
    const Case cases[] = {
        {"the server's administrator", QStringLiteral("account"), {db, QStringLiteral("root")}, QStringLiteral("root") + notProgram},
        {"the OS user who runs the server", QStringLiteral("account"), {db, admin}, admin + notProgram},
        {"the tests' account", QStringLiteral("account"), {db, QStringLiteral("ombrit_test")},
         QStringLiteral("ombrit_test") + notProgram},
        {"a restore's loader", QStringLiteral("account"), {db, QStringLiteral("ombrit_pulih_abc123_x")},
         QStringLiteral("ombrit_pulih_abc123_x") + notProgram},
        {"an account with a right on the whole server", QStringLiteral("account"), {db, wide}, wide + notProgram},
        // Accounts @localhost would take its logins from this machine.
        {"an administrator on any host", QStringLiteral("account"), {db, anyHost}, anyHost + notProgram},
        {"the grant tables for a program's account", QStringLiteral("account"), {QStringLiteral("mysql"), fresh},
         QStringLiteral("mysql") + serverOwn},
        {"in another case", QStringLiteral("account"), {QStringLiteral("MySQL"), fresh}, QStringLiteral("MySQL") + serverOwn},
        {"a restore into the grant tables", QStringLiteral("restore"), {QStringLiteral("mysql"), file},
         QStringLiteral("mysql") + serverOwn},
        {"a restore into the server's schema", QStringLiteral("restore"), {QStringLiteral("information_schema"), file},
         QStringLiteral("information_schema") + serverOwn},
        {"a backup of the grant tables", QStringLiteral("backup"), {QStringLiteral("mysql")}, QStringLiteral("mysql") + serverOwn},
        {"an upgrade of sys", QStringLiteral("upgrade"), {QStringLiteral("sys")}, QStringLiteral("sys") + serverOwn},
        {"a load over the server's statistics", QStringLiteral("load"), {QStringLiteral("performance_schema")},
         QStringLiteral("performance_schema") + serverOwn},
        {"dropping the grant tables as a kept copy", QStringLiteral("drop-copy"), {QStringLiteral("mysql")},
         QStringLiteral("mysql") + serverOwn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        QString output;
        EXPECT_EQ(runDb(c.command, c.args, &output, backupEnvironment()), 2) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("db: ") + c.words)) << output.toStdString();
        EXPECT_EQ(rowTexts(accounts), accountsBefore);
        EXPECT_EQ(rowTexts(rights), rightsBefore);
    }
    EXPECT_EQ(rowTexts(grants), grantsBefore);
    EXPECT_TRUE(grantsBefore.contains(QStringLiteral("'root'@'localhost'|SUPER"))) << grantsBefore.join(u' ').toStdString();
}

// A restore's staging copy and kept copy are no other command's, whatever runs: named by a
// record of a restore that runs or of one that was killed, or named as the copies of a database
// the server has with no record at all, in any case. Each command refuses them in words and
// makes nothing; only keep-copy and drop-copy take a kept copy.
TEST_F(DbCommands, NoCommandTakesARestoresCopy)
{
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QString tiny = company(databaseName() + QStringLiteral("_obj"), QStringLiteral("T1"));
    const QString file = dumped(tiny);
    const QString stage = tiny + QStringLiteral("_pulih_tmp");
    const QString user = QStringLiteral("op_") + pid + QStringLiteral("_obj");
    made << stage;
    const auto drop = qScopeGuard([&] { exec(QStringLiteral("DROP USER IF EXISTS '%1'@'localhost', '%1'@'127.0.0.1'").arg(user)); });
    const QString users = QStringLiteral("SELECT COUNT(*) FROM mysql.global_priv WHERE User = '%1'").arg(user);
    struct Command {
        QString command;
        QStringList args;
    };
    // Every command that names a database, on Name: refused in words, nothing made or changed.
    const auto refusedOn = [&](const QString& Name, const QString& Words) {
        const QStringList held = contentOf(Name);
        const bool existed = !databasesLike(Name).isEmpty();
        for (const Command& c : {Command{QStringLiteral("account"), {Name, user}}, Command{QStringLiteral("upgrade"), {Name}},
                                 Command{QStringLiteral("backup"), {Name}}, Command{QStringLiteral("restore"), {Name, file}},
                                 Command{QStringLiteral("create"), {Name}}, Command{QStringLiteral("load"), {Name}}}) {
            SCOPED_TRACE(c.command.toStdString());
            QString output;
            EXPECT_EQ(runDb(c.command, c.args, &output, backupEnvironment()), 2) << output.toStdString();
            EXPECT_TRUE(output.contains(QStringLiteral("db: %1 is %2").arg(Name, Words))) << output.toStdString();
            EXPECT_EQ(contentOf(Name), held);
            EXPECT_EQ(databasesLike(Name).isEmpty(), !existed);
            EXPECT_EQ(scalarText(users), QStringLiteral("0"));
        }
    };
    const QString staging = QStringLiteral("the database a restore of %1 loads its file into");
    {
        SCOPED_TRACE("no restore has run");
        refusedOn(stage, staging.arg(tiny));
        refusedOn(stage.toUpper(), staging.arg(tiny.toUpper()));
        refusedOn(tiny + QStringLiteral("_lama_20991231235959"),
                  QStringLiteral("named as a restore of %1 names what it held before").arg(tiny));
    }
    {
        SCOPED_TRACE("a restore loads into it");
        QString restoreOutput;
        const auto restore = startDb(QStringLiteral("restore"), {tiny, file}, backupEnvironment());
        ASSERT_EQ(lineOf(*restore, {QStringLiteral("db: loading ")}, &restoreOutput), 0) << restoreOutput.toStdString();
        const pid_t held = pid_t(restore->processId());
        ASSERT_EQ(::kill(held, SIGSTOP), 0);
        auto resume = qScopeGuard([&] { ::kill(held, SIGCONT); });
        refusedOn(stage, QStringLiteral("a database a restore of %1 made for itself").arg(tiny));
        QString output;
        EXPECT_EQ(runDb(QStringLiteral("drop-copy"), {stage}, &output, backupEnvironment()), 2) << output.toStdString();
        resume.dismiss();
        ::kill(held, SIGCONT);
        ASSERT_EQ(finished(*restore, &restoreOutput), 0) << restoreOutput.toStdString();
    }
    // A restore stopped as it writes out what the database held: its kept copy stays.
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO `%1`.qoAPMSup (KdMSup) VALUES ('T2')").arg(tiny)));
    QString restoreOutput;
    const auto restore = startDb(QStringLiteral("restore"), {tiny, file}, backupEnvironment());
    ASSERT_EQ(lineOf(*restore, {QStringLiteral("db: writing what %1 held before").arg(tiny)}, &restoreOutput), 0)
        << restoreOutput.toStdString();
    const pid_t held = pid_t(restore->processId());
    ASSERT_EQ(::kill(held, SIGSTOP), 0);
    const QStringList keptNames = databasesLike(tiny + QStringLiteral("\\_lama\\_"));
    ASSERT_EQ(keptNames.size(), 1) << keptNames.join(u' ').toStdString();
    const QString kept = keptNames.first();
    made << kept;
    const QString keptWords = QStringLiteral("what %1 held before a restore").arg(tiny);
    {
        SCOPED_TRACE("the restore that kept it runs");
        refusedOn(kept, keptWords);
    }
    const QList<qint64> children = descendants(held);
    ::kill(held, SIGKILL);
    for (qint64 child : children) ::kill(pid_t(child), SIGKILL);
    restore->waitForFinished();
    {
        SCOPED_TRACE("the restore that kept it was killed");
        refusedOn(kept, keptWords);
        refusedOn(kept.toUpper(), keptWords);
    }
    QString output;
    ASSERT_EQ(runDb(QStringLiteral("status"), {}, &output, backupEnvironment()), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral(" drop-copy ")) && output.contains(QStringLiteral(" ") + kept + u'\n'))
        << output.toStdString();
    ASSERT_EQ(runDb(QStringLiteral("drop-copy"), {kept}, &output, backupEnvironment()), 0) << output.toStdString();
    EXPECT_EQ(databasesLike(kept), QStringList{});
    EXPECT_EQ(suppliers(tiny), QStringList{QStringLiteral("T1")});
    {
        // The first restore took the name while it was no copy's: the second, of a new
        // database, waits for it and then finds its copy's name taken, and leaves it alone.
        SCOPED_TRACE("a restore into the copy's name of a database that is not there yet, and then of that database");
        const QString fresh = databaseName() + QStringLiteral("_baru");
        const QString freshStage = fresh + QStringLiteral("_pulih_tmp");
        made << fresh << freshStage;
        exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(fresh));
        exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(freshStage));
        QString firstOutput, secondOutput;
        const auto first = startDb(QStringLiteral("restore"), {freshStage, file}, backupEnvironment());
        ASSERT_EQ(lineOf(*first, {QStringLiteral("db: swapping the loaded tables in for those of ") + freshStage}, &firstOutput), 0)
            << firstOutput.toStdString();
        const pid_t swapping = pid_t(first->processId());
        ASSERT_EQ(::kill(swapping, SIGSTOP), 0);
        auto resume = qScopeGuard([&] { ::kill(swapping, SIGCONT); });
        const auto second = startDb(QStringLiteral("restore"), {fresh, file}, backupEnvironment());
        EXPECT_EQ(lineOf(*second, {QStringLiteral("db: waiting until the restore of %1 (pid").arg(freshStage)}, &secondOutput), 0)
            << secondOutput.toStdString();
        resume.dismiss();
        ::kill(swapping, SIGCONT);
        EXPECT_EQ(finished(*first, &firstOutput), 0) << firstOutput.toStdString();
        EXPECT_EQ(finished(*second, &secondOutput), 1) << secondOutput.toStdString();
        EXPECT_TRUE(secondOutput.contains(QStringLiteral("db: a database %1 is where a restore of %2 loads its file, and no "
                                                         "restore made it").arg(freshStage, fresh)))
            << secondOutput.toStdString();
        EXPECT_EQ(suppliers(freshStage), QStringList{QStringLiteral("T1")});
        EXPECT_EQ(scalarText(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = '%1'").arg(fresh)),
                  QStringLiteral("0"));
    }
}

// Nobody but the restore's loader may write into the copy it loads: an account or role with a
// right on the copy's name, by its name in any spelling or by a pattern that takes it, stops
// the restore before the load, naming it; the database is unchanged and no copy is left.
TEST_F(DbCommands, ARestoreLoadsIntoNoCopyAnotherHasRightsOn)
{
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QString tiny = company(databaseName() + QStringLiteral("_hak"), QStringLiteral("H1"));
    const QString file = dumped(tiny);
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO `%1`.qoAPMSup (KdMSup) VALUES ('H2')").arg(tiny)));
    const QString stage = tiny + QStringLiteral("_pulih_tmp");
    const QString escaped = QString(stage).replace(u'_', QStringLiteral("\\_"));
    const QString user = QStringLiteral("op_") + pid + QStringLiteral("_hak");
    const QString role = QStringLiteral("op_") + pid + QStringLiteral("_peran");
    const QString inner = QStringLiteral("op_") + pid + QStringLiteral("_dalam");
    const auto clear = [&] {
        exec(QStringLiteral("DROP USER IF EXISTS '%1'@'localhost', '%1'@'%'").arg(user));
        exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role));
        exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(inner));
        if (scalarText(QStringLiteral("SELECT COUNT(*) FROM mysql.db WHERE User = 'PUBLIC' AND Db LIKE '%%1%hak%'").arg(pid)) != QLatin1String("0"))
            exec(QStringLiteral("REVOKE ALL PRIVILEGES ON `%1`.* FROM PUBLIC").arg(escaped));
    };
    const auto dropAtEnd = qScopeGuard(clear);
    struct Case {
        const char* why;
        QStringList grants;
        QString named;
    };
    const QString at = user + QStringLiteral("@localhost");
    const Case cases[] = {
        {"its name, exactly", {QStringLiteral("GRANT ALL ON `%1`.* TO '%2'@'localhost' IDENTIFIED BY 'x'").arg(escaped, user)}, at},
        {"its name in capitals", {QStringLiteral("GRANT INSERT ON `%1`.* TO '%2'@'localhost' IDENTIFIED BY 'x'").arg(escaped.toUpper(), user)}, at},
        {"a pattern, at any host", {QStringLiteral("GRANT INSERT ON `%1\\_pulih%`.* TO '%2'@'%' IDENTIFIED BY 'x'").arg(tiny, user)},
         user + QStringLiteral("@%")},
        {"its name with the wildcards unescaped", {QStringLiteral("GRANT CREATE ON `%1`.* TO '%2'@'localhost' IDENTIFIED BY 'x'").arg(stage, user)}, at},
        {"a role of a role",
         {QStringLiteral("CREATE ROLE %1").arg(inner), QStringLiteral("CREATE ROLE %1").arg(role),
          QStringLiteral("GRANT INSERT ON `%1`.* TO %2").arg(escaped, inner), QStringLiteral("GRANT %1 TO %2").arg(inner, role)},
         QStringLiteral("the role ") + inner},
        {"PUBLIC", {QStringLiteral("GRANT INSERT ON `%1`.* TO PUBLIC").arg(escaped)}, QStringLiteral("the role PUBLIC")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        clear();
        for (const QString& g : c.grants) ASSERT_TRUE(exec(g)) << g.toStdString();
        QString output;
        EXPECT_EQ(runDb(QStringLiteral("restore"), {tiny, file}, &output, backupEnvironment()), 1) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("rights on %1, the copy this restore loads into").arg(stage)))
            << output.toStdString();
        EXPECT_TRUE(output.contains(c.named)) << output.toStdString();
        EXPECT_FALSE(output.contains(QStringLiteral("restored into"))) << output.toStdString();
        EXPECT_EQ(suppliers(tiny), (QStringList{QStringLiteral("H1"), QStringLiteral("H2")}));
        EXPECT_EQ(databasesLike(stage), QStringList{});
    }
    clear();
    QString output;
    EXPECT_EQ(runDb(QStringLiteral("restore"), {tiny, file}, &output, backupEnvironment()), 0) << output.toStdString();
    EXPECT_EQ(suppliers(tiny), QStringList{QStringLiteral("H1")});
}

// account sets the program's rights of the account on the database it was named for, and
// nothing else: a user that is an administrator by a role (default or not, through a role of a
// role), has rights on the server's own databases, may act as another (proxy) or logs in by
// other than a password is refused in words with no account or grant changed; the rights of an
// account of two companies on the other stay, and its workstations there still log in.
TEST_F(DbCommands, AccountActsOnlyOnTheAccountAndDatabaseItWasNamedFor)
{
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QString tiny = company(databaseName() + QStringLiteral("_ak1"), QStringLiteral("A1"));
    const QString toko = company(databaseName() + QStringLiteral("_ak2"), QStringLiteral("B1"));
    const auto name = [&](const char* End) { return QStringLiteral("op_") + pid + u'_' + QLatin1String(End); };
    const QString boss = name("boss"), roleAdmin = name("radm"), other = name("lain"), roleOuter = name("rluar"),
                  roleInner = name("rdalam"), nested = name("sarang"), grants = name("mysql"), pattern = name("pola"),
                  proxy = name("proksi"), socket = name("soket"), prog = name("prog"), shared = name("bagi");
    const QStringList users{boss, other, nested, grants, pattern, proxy, socket, prog, shared};
    const auto drop = qScopeGuard([&] {
        for (const QString& u : users)
            exec(QStringLiteral("DROP USER IF EXISTS '%1'@'%', '%1'@'localhost', '%1'@'127.0.0.1'").arg(u));
        for (const QString& r : {roleAdmin, roleOuter, roleInner}) exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(r));
    });
    const QStringList setup{
        QStringLiteral("CREATE ROLE %1").arg(roleAdmin), QStringLiteral("GRANT ALL PRIVILEGES ON *.* TO %1").arg(roleAdmin),
        QStringLiteral("CREATE USER '%1'@'%' IDENTIFIED BY 'rahasia'").arg(boss), QStringLiteral("GRANT %1 TO '%2'@'%'").arg(roleAdmin, boss),
        QStringLiteral("SET DEFAULT ROLE %1 FOR '%2'@'%'").arg(roleAdmin, boss),
        QStringLiteral("CREATE USER '%1'@'localhost' IDENTIFIED BY 'rahasia'").arg(other),
        QStringLiteral("GRANT %1 TO '%2'@'localhost'").arg(roleAdmin, other),
        QStringLiteral("CREATE ROLE %1").arg(roleInner), QStringLiteral("GRANT SELECT ON mysql.user TO %1").arg(roleInner),
        QStringLiteral("CREATE ROLE %1").arg(roleOuter), QStringLiteral("GRANT %1 TO %2").arg(roleInner, roleOuter),
        QStringLiteral("CREATE USER '%1'@'localhost' IDENTIFIED BY 'rahasia'").arg(nested),
        QStringLiteral("GRANT %1 TO '%2'@'localhost'").arg(roleOuter, nested),
        QStringLiteral("GRANT ALL PRIVILEGES ON mysql.* TO '%1'@'localhost' IDENTIFIED BY 'rahasia'").arg(grants),
        QStringLiteral("GRANT SELECT ON `m%`.* TO '%1'@'127.0.0.1' IDENTIFIED BY 'rahasia'").arg(pattern),
        QStringLiteral("CREATE USER '%1'@'localhost' IDENTIFIED BY 'rahasia'").arg(proxy),
        QStringLiteral("CREATE USER '%1'@'localhost' IDENTIFIED VIA unix_socket").arg(socket),
        QStringLiteral("GRANT SELECT ON `%1`.* TO '%2'@'127.0.0.1' IDENTIFIED BY 'rahasia'").arg(tiny, socket),
        QStringLiteral("GRANT SELECT ON `%1`.* TO '%2'@'localhost' IDENTIFIED BY 'rahasia'").arg(QString(toko).replace(u'_', u'%'), shared),
    };
    for (const QString& statement : setup) ASSERT_TRUE(exec(statement)) << statement.toStdString();
    // The tests' account may not grant a proxy, so its row is written: a row written into
    // mysql.proxies_priv is not replicated, so on a cluster every node gets it.
    for (int node = 0; node < std::max(1, clusterNodes()); ++node) {
        if (clusterNodes() > 0) pinNode(node);
        QSqlDatabase on = openConnection(QStringLiteral("proxy-%1").arg(node));
        pinNode(-1);
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO mysql.proxies_priv (Host, User, Proxied_host, Proxied_user, With_grant, "
                                        "Grantor) VALUES ('localhost', '%1', 'localhost', '%2', 0, 'op@localhost')")
                             .arg(proxy, other),
                         on));
        ASSERT_TRUE(exec(QStringLiteral("FLUSH PRIVILEGES"), on));
    }
    ASSERT_EQ(createProgramAccount(tiny, prog, QStringLiteral("rahasia")), QString());
    const QString rows = QStringLiteral("SELECT CONCAT(User, '@', Host, ' ', Priv) FROM mysql.global_priv WHERE User LIKE "
                                        "'op\\_%1\\_%' ORDER BY 1").arg(pid);
    const auto grantsNow = [&] {
        QStringList all = rowTexts(rows);
        for (const QString& r : rowTexts(QStringLiteral("SELECT CONCAT(User, '@', Host, ' ', Db) FROM mysql.db WHERE User "
                                                        "LIKE 'op\\_%1\\_%' ORDER BY 1").arg(pid)))
            all << r;
        for (const QString& r : rowTexts(QStringLiteral("SELECT CONCAT(User, '@', Host, ' ', Role) FROM mysql.roles_mapping "
                                                        "WHERE User LIKE 'op\\_%1\\_%' ORDER BY 1").arg(pid)))
            all << r;
        return all;
    };
    const QStringList before = grantsNow();
    struct Case {
        const char* why;
        QString user;
        QString words;
    };
    const Case cases[] = {
        {"an administrator by its default role", boss, QStringLiteral("it has rights on the whole server (through the role ") + roleAdmin},
        {"an administrator by a role it may set", other, QStringLiteral("it has rights on the whole server (through the role ") + roleAdmin},
        {"rights on mysql through a role of a role", nested, QStringLiteral("it has rights on mysql, the server's own database (through the role ") + roleInner},
        {"every right on mysql.*", grants, QStringLiteral("it has rights on mysql, the server's own database")},
        {"a pattern that takes mysql", pattern, QStringLiteral("it has rights on mysql, the server's own database")},
        {"a proxy", proxy, proxy + QStringLiteral("@localhost may log in as another account (a proxy)")},
        {"a log-in by the OS user", socket, socket + QStringLiteral("@localhost logs in by unix_socket")},
        {"a pattern that names other databases", shared, QStringLiteral("has rights by a pattern that names other databases too")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        QString output;
        EXPECT_EQ(runDb(QStringLiteral("account"), {toko, c.user}, &output), 2) << output.toStdString();
        EXPECT_TRUE(output.contains(c.words)) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("nothing was changed"))) << output.toStdString();
        EXPECT_EQ(grantsNow(), before);
    }
    // The account of two companies: its rights on the first stay as they were.
    const auto rightsOn = [&](const QString& Db) {
        QStringList out;
        for (const char* host : {"localhost", "127.0.0.1"})
            for (const QString& g : rowTexts(QStringLiteral("SHOW GRANTS FOR '%1'@'%2'").arg(prog, QLatin1String(host))))
                if (g.contains(QStringLiteral(" ON `%1`.").arg(QString(Db).replace(u'_', QStringLiteral("\\_")))))
                    out << g.left(g.indexOf(QStringLiteral(" ON ")));
        return out;
    };
    const QStringList onTiny = rightsOn(tiny);
    ASSERT_EQ(onTiny.size(), 2) << onTiny.join(u'\n').toStdString();
    ASSERT_EQ(createProgramAccount(toko, prog, QString()), QString());
    EXPECT_EQ(rightsOn(tiny), onTiny);
    EXPECT_EQ(rightsOn(toko), onTiny);
    for (const QString& db : {tiny, toko}) {
        SCOPED_TRACE(db.toStdString());
        const QString connection = QStringLiteral("prog-") + db;
        {
            QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connection);
            c.setHostName(QStringLiteral("127.0.0.1"));
            c.setPort(qEnvironmentVariableIntValue("OMBRIT_DB_PORT"));
            c.setUserName(prog);
            c.setPassword(QStringLiteral("rahasia"));
            c.setDatabaseName(db);
            ASSERT_TRUE(c.open());
            QSqlQuery q(c);
            EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM qoAPMSup")) && q.next());
        }
        QSqlDatabase::removeDatabase(connection);
    }
}

// A backup folder that is there keeps its mode, given on the command line or by
// OMBRIT_BACKUP_DIR; one the command makes, with every folder above it that it makes, is the
// owner's alone.
TEST_F(DbCommands, ABackupFolderKeepsItsModeAndANewOneIsPrivate)
{
    const QString db = company(databaseName() + QStringLiteral("_folder"), QStringLiteral("F1"));
    const auto modeOf = [](const QString& Path) {
        struct stat st {};
        return ::stat(QFile::encodeName(Path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    const QString shared = dir.filePath(QStringLiteral("bersama"));
    const QString sharedByEnv = dir.filePath(QStringLiteral("bersama-env"));
    for (const QString& f : {shared, sharedByEnv}) {
        ASSERT_TRUE(QDir().mkpath(f));
        ASSERT_EQ(::chmod(QFile::encodeName(f).constData(), 02775), 0);
    }
    const QString fresh = dir.filePath(QStringLiteral("baru/dalam"));
    struct Case {
        const char* why;
        QStringList args;
        QString folder;
        QStringList checked;
        int mode;
    };
    const Case cases[] = {
        {"a shared folder named on the command line", {db, shared}, shared, {shared}, 02775},
        {"a shared folder named by OMBRIT_BACKUP_DIR", {db}, sharedByEnv, {sharedByEnv}, 02775},
        {"a new folder and the new one above it", {db, fresh}, fresh, {fresh, dir.filePath(QStringLiteral("baru"))}, 0700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        QProcessEnvironment env;
        env.insert(QStringLiteral("OMBRIT_BACKUP_DIR"), sharedByEnv);
        QString output;
        ASSERT_EQ(runDb(QStringLiteral("backup"), c.args, &output, env), 0) << output.toStdString();
        EXPECT_TRUE(lastLine(output).startsWith(c.folder + u'/')) << output.toStdString();
        for (const QString& f : c.checked) EXPECT_EQ(modeOf(f), c.mode) << f.toStdString();
    }
}

// A code of a file's rows is printed with its control characters shown: a crafted one that two
// live suppliers share (an escape sequence and a line of its own) cannot clear the terminal or
// pass for the command's words.
TEST_F(DbCommands, ASharedCodeOfTheFileIsPrintedVisibly)
{
    const QStringList lists = QDir(fixtureDir()).entryList({QStringLiteral("*.list")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(lists.isEmpty());
    const QString earlier = earlierDatabase(lists.first());
    fillRows(earlier);
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO `%1`.qoAPMSup (IdMSup, KdMSup, Hapus) VALUES (10, %2, 0), (11, %2, 0)")
                         .arg(earlier, QStringLiteral("CONCAT('X', CHAR(27), '[2J', CHAR(10), 'db: restored')"))));
    const QString file = dumped(earlier);
    const QString target = company(databaseName() + QStringLiteral("_kode"), QStringLiteral("K1"));
    const QStringList held = contentOf(target);
    QString output;
    EXPECT_EQ(runDb(QStringLiteral("restore"), {target, file}, &output, backupEnvironment()), 1) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("needs each live code once; these live rows share one:"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("X\\x1B[2J\\x0Adb: restored"))) << output.toStdString();
    EXPECT_FALSE(output.contains(u'\x1b')) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("\ndb: restored"))) << output.toStdString();
    EXPECT_EQ(contentOf(target), held);
}

// A trigger of the live database, which cannot move with its table, stops the swap in words
// that name it, with nothing moved; the statement of the swap is not shown.
TEST_F(DbCommands, ATriggerOfTheLiveDatabaseIsNamedWhenItStopsTheSwap)
{
    const QString target = company(databaseName() + QStringLiteral("_pemicu"), QStringLiteral("P1"));
    const QString file = dumped(target);
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO `%1`.qoAPMSup (KdMSup) VALUES ('P2')").arg(target)));
    ASSERT_TRUE(exec(QStringLiteral("CREATE TRIGGER `%1`.qo_tanda BEFORE UPDATE ON `%1`.qoAPMSup FOR EACH ROW "
                                    "SET NEW.Keterangan = NEW.Keterangan").arg(target)));
    QString output;
    EXPECT_EQ(runDb(QStringLiteral("restore"), {target, file}, &output, backupEnvironment()), 1) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("qo_tanda (on qoapmsup)"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("db: the tables could not be swapped (above); %1 is unchanged").arg(target)))
        << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("RENAME"))) << output.toStdString();
    EXPECT_EQ(suppliers(target), (QStringList{QStringLiteral("P1"), QStringLiteral("P2")}));
    EXPECT_EQ(databasesLike(target + QStringLiteral("\\_")), QStringList{});
}

// The server stopped (as a service stops it) as the swap begins, while it waits for a
// workstation's transaction: the restore says so in its own words, not the client's, and the
// next command drops the copy it had loaded.
TEST(DbCommandsServer, AServerStoppedAsTheSwapBeginsIsSaidInTheCommandsWords)
{
    PrivateServer s;
    ASSERT_TRUE(s.base.isValid());
    const auto stopAtEnd = qScopeGuard([&] { s.db(QStringLiteral("stop")); });
    const QString file = s.startWithBackup(2000);
    ASSERT_FALSE(file.isEmpty()) << s.output.toStdString();
    const QString count = QStringLiteral("SELECT COUNT(*) FROM ombrit.qoSYLogTrans");
    s.sql(QStringLiteral("DELETE FROM ombrit.qoSYLogTrans WHERE IdTrans > 1000"));
    // A workstation's open transaction holds the swap at its beginning until the server stops.
    QProcess workstation;
    workstation.start(QStringLiteral("mariadb"), {QStringLiteral("--no-defaults"),
                                                  QStringLiteral("--socket=") + s.setting(QStringLiteral("OMBRIT_DB_SOCKET")),
                                                  QStringLiteral("-N"), QStringLiteral("-B"), QStringLiteral("--unbuffered"),
                                                  QStringLiteral("ombrit")});
    const auto endWorkstation = qScopeGuard([&] {
        workstation.kill();
        workstation.waitForFinished();
    });
    workstation.write("START TRANSACTION; SELECT COUNT(*) FROM qoSYLogTrans;\n");
    ASSERT_EQ(NextLine(workstation), QStringLiteral("1000")) << workstation.readAllStandardError().toStdString();
    QProcessEnvironment env = s.env;
    env.insert(QStringLiteral("OMBRIT_DB_LOCK_WAIT"), QStringLiteral("600"));
    const auto restore = startDb(QStringLiteral("restore"), {QStringLiteral("ombrit"), file}, env, s.server);
    QString output;
    ASSERT_EQ(lineOf(*restore, {QStringLiteral("db: waiting up to 600 s for the connections to ombrit")}, &output), 0)
        << output.toStdString();
    QFile pidFile(s.server + QStringLiteral("/mariadb.pid"));
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    const pid_t server = pid_t(pidFile.readAll().trimmed().toLongLong());
    ASSERT_EQ(::kill(server, SIGTERM), 0);
    EXPECT_EQ(finished(*restore, &output), 1) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("db: the server stopped while the swap waited for the tables of ombrit; "
                                               "nothing was replaced: ombrit is unchanged")))
        << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("ERROR"))) << output.toStdString();
    // Until the server has ended: its socket answers no more.
    while (::kill(server, 0) == 0) QThread::msleep(20);
    ASSERT_EQ(s.db(QStringLiteral("start")), 0) << s.output.toStdString();
    EXPECT_EQ(s.sql(count), QStringLiteral("1000"));
    ASSERT_EQ(s.db(QStringLiteral("status")), 0) << s.output.toStdString();
    EXPECT_TRUE(s.output.contains(QStringLiteral("db: dropped ombrit_pulih_tmp, what a restore of ombrit that was stopped had loaded")))
        << s.output.toStdString();
    EXPECT_EQ(s.sql(QStringLiteral("SHOW DATABASES LIKE 'ombrit\\_%'")), QString());
}

// A restore killed during its load, its client stopped with a session on the server: the next
// command (status, or a restore) ends that session with the loader's account and drops the
// copy, in its bound and saying so, instead of waiting at the drop without a word; the client,
// let go again, writes into nothing, and the next restore loads the file whole.
TEST(DbCommandsServer, ALoadersSessionEndsWithItsAccount)
{
    PrivateServer s;
    ASSERT_TRUE(s.base.isValid());
    const auto stopAtEnd = qScopeGuard([&] { s.db(QStringLiteral("stop")); });
    const QString file = s.startWithBackup(300000);
    ASSERT_FALSE(file.isEmpty()) << s.output.toStdString();
    // Far above the end of a session and the drop of its copy on a busy machine, and still short
    // beside a command that waited at the drop for the stopped client.
    s.env.insert(QStringLiteral("OMBRIT_DB_LOCK_WAIT"), QStringLiteral("120"));
    const QString loaders = QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE USER LIKE 'ombrit\\_pulih\\_%'");
    for (const QString& next : {QStringLiteral("status"), QStringLiteral("restore")}) {
        SCOPED_TRACE(next.toStdString());
        s.sql(QStringLiteral("DELETE FROM ombrit.qoSYLogTrans WHERE IdTrans > 1000"));
        const auto restore = startDb(QStringLiteral("restore"), {QStringLiteral("ombrit"), file}, s.env, s.server);
        QString output;
        ASSERT_EQ(lineOf(*restore, {QStringLiteral("db: loading ")}, &output), 0) << output.toStdString();
        // The loader's client, stopped once its session is on the server.
        const pid_t client = pid_t(loadClient(*restore));
        ASSERT_NE(client, 0) << output.toStdString();
        ASSERT_TRUE(holdLoadWhen(*restore, client, [&] { return s.sql(loaders) != QLatin1String("0"); }));
        const auto freeClient = qScopeGuard([&] { ::kill(client, SIGCONT); });
        ASSERT_EQ(::kill(pid_t(restore->processId()), SIGKILL), 0);
        restore->waitForFinished();
        const int code = s.db(next, next == QLatin1String("restore") ? QStringList{QStringLiteral("ombrit"), file} : QStringList{});
        EXPECT_EQ(code, 0) << s.output.toStdString();
        EXPECT_TRUE(s.output.contains(QStringLiteral("db: dropped the account ombrit_pulih_"))) << s.output.toStdString();
        EXPECT_TRUE(s.output.contains(QStringLiteral("db: dropped ombrit_pulih_tmp, what a restore of ombrit that was stopped had loaded")))
            << s.output.toStdString();
        // Ended with its account, and its client let go writes nowhere.
        ::kill(client, SIGCONT);
        while (::kill(client, 0) == 0 && s.sql(loaders) != QLatin1String("0")) {
        }
        EXPECT_EQ(s.sql(loaders), QStringLiteral("0"));
        if (next == QLatin1String("status")) {
            ASSERT_EQ(s.db(QStringLiteral("restore"), {QStringLiteral("ombrit"), file}), 0) << s.output.toStdString();
        }
        EXPECT_EQ(s.sql(QStringLiteral("SELECT COUNT(*) FROM ombrit.qoSYLogTrans")), QStringLiteral("300000"));
        EXPECT_EQ(s.sql(QStringLiteral("SHOW DATABASES LIKE 'ombrit\\_pulih%'")), QString());
    }
}

// The processes a restore starts, counted as the kernel numbers them in a namespace of their
// own (the last one's number): as many for a backup of a hundred times the rows, into a
// database that holds forty tables more; no process per table or per look at the load.
TEST(DbCommandsServer, ARestoreStartsAsManyProcessesWhateverItsSize)
{
    PrivateServer s;
    ASSERT_TRUE(s.base.isValid());
    const auto stopAtEnd = qScopeGuard([&] { s.db(QStringLiteral("stop")); });
    const QString small = s.startWithBackup(2000);
    ASSERT_FALSE(small.isEmpty()) << s.output.toStdString();
    s.sql(QStringLiteral("INSERT INTO ombrit.qoSYLogTrans (JenisTrans, IdTrans, Activity) "
                         "SELECT 'BLI', seq, 'Create' FROM ombrit.seq_1_to_200000"));
    ASSERT_EQ(s.db(QStringLiteral("backup"), {QStringLiteral("ombrit")}), 0) << s.output.toStdString();
    const QString large = lastLine(s.output);
    const auto processes = [&](const QString& File) {
        QProcess p;
        p.setProcessEnvironment(dbEnvironment(s.env));
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("unshare"),
                {QStringLiteral("--user"), QStringLiteral("--map-current-user"), QStringLiteral("--pid"),
                 QStringLiteral("--fork"), QStringLiteral("bash"), QStringLiteral("-c"),
                 QStringLiteral("\"$@\" || exit; sh -c 'echo \"processes $$\"'; exit 0"), QStringLiteral("_"),
                 sourceDir() + QStringLiteral("/scripts/db"), QStringLiteral("restore"), s.server, QStringLiteral("ombrit"),
                 File});
        QString output;
        const int rc = finished(p, &output);
        const QString last = lastLine(output);
        EXPECT_EQ(rc, 0) << output.toStdString();
        EXPECT_TRUE(last.startsWith(QStringLiteral("processes "))) << output.toStdString();
        return last.mid(10).toInt();
    };
    const int few = processes(small);
    for (int i = 0; i < 40; ++i) s.sql(QStringLiteral("CREATE TABLE ombrit.tambahan_%1 (a INT)").arg(i));
    const int many = processes(large);
    EXPECT_GT(few, 2);
    EXPECT_LE(std::abs(many - few), 3) << few << " and " << many;
}

}  // namespace
