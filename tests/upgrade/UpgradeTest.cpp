// The schema upgrade: a database of each earlier build (tests/upgrade/fixtures) brought to
// today's schema by the administrator's command, keeping its rows and its account's rights.
// A restore takes a database's place only with a whole backup; the administrator's backup.
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include "shell/MainForm.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/DbScript.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/NodeRefusal.h"
#include "tests/upgrade/UpgradeSupport.h"

using namespace ombrit::test;

using namespace ombrit::test::upgrade;

// A database made from schema/ has been through every step, and the program knows the last.
TEST_F(Upgrade, FreshDatabaseHasEveryStepTheProgramKnows)
{
    QDir steps(sourceDir() + QStringLiteral("/schema/upgrade"));
    const QStringList files = steps.entryList({QStringLiteral("[0-9][0-9][0-9]-*.sql")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    for (int i = 0; i < files.size(); ++i)
        EXPECT_EQ(files[i].left(3).toInt(), i + 1) << "steps are numbered 001, 002, ... without a gap: "
                                                   << files[i].toStdString();
    EXPECT_EQ(TFormMain::SchemaSteps(), files.size());
    EXPECT_EQ(rowTexts(QStringLiteral("SELECT Langkah FROM qoSYUpgrade ORDER BY Langkah")).size(), files.size())
        << "schema/11-upgrade.sql records every step as done";
}

// One case a build, so that the test command can spread them over its shards.
class EarlierBuild : public Upgrade, public ::testing::WithParamInterface<std::string> {};


TEST(UpgradeFixtures, AtLeastTwoEarlierBuilds)
{
    EXPECT_GE(earlierBuilds().size(), 2u);
}

// Every earlier build's database comes out equal to a fresh one in tables, columns, types,
// indexes and keys, with every row it held; a second run changes nothing. The program's
// account as that build's scripts made it comes out with exactly a new account's rights.
// When the newest fixture fails here, schema/ changed without an upgrade step
// (docs/developer-guide.md).
TEST_P(EarlierBuild, BecomesTodaysSchemaKeepingItsRows)
{
    const QString list = QString::fromStdString(GetParam());
    const QString db = earlierDatabase(list);
    QSqlDatabase conn = connectionTo(db);
    const QHash<QString, TableRows> before = fillRows(db);
    const QString user = QStringLiteral("op_bld_") + QString::number(QCoreApplication::applicationPid());
    const QStringList hosts{QStringLiteral("localhost"), QStringLiteral("127.0.0.1")};
    for (const QString& host : hosts) {
        exec(QStringLiteral("DROP USER IF EXISTS '%1'@'%2'").arg(user, host));
        exec(QStringLiteral("CREATE USER '%1'@'%2' IDENTIFIED BY 'Lama-%3'").arg(user, host, user));
        for (const QString& grant : buildScripts(list).grants)
            exec(QStringLiteral("GRANT %1 TO '%2'@'%3'").arg(grant.arg(db), user, host));
    }
    const QStringList rightsBefore = rightsOf(user, db);
    // A kept giro table without the status amounts is rebuilt empty, and its months'
    // marks go with it; the other kept figures stay marked.
    // A build without the table at all counts as one without the amounts.
    const bool giroRebuilt =
        scalarText(QStringLiteral("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = '%1' "
                                  "AND TABLE_NAME = 'qoKBGiroTutup' AND COLUMN_NAME = 'JmlGantiStatus'")
                       .arg(db)) == QLatin1String("0");
    if (before.contains(QStringLiteral("qogltutup")))
        exec(QStringLiteral("INSERT INTO qoGLTutup (Periode, Nama) VALUES (7, 'Status Giro'), (7, 'Saldo Akun')"),
             conn);

    QString output;
    const int code = runUpgrade(db, &output);
    const QStringList rights = rightsOf(user, db);
    for (const QString& host : hosts) exec(QStringLiteral("DROP USER IF EXISTS '%1'@'%2'").arg(user, host));
    ASSERT_EQ(code, 0) << output.toStdString();
    EXPECT_EQ(rights.join(u'\n').toStdString(),
              rightsOf(programAccount(databaseName()).user, databaseName()).join(u'\n').toStdString())
        << "before: " << rightsBefore.join(u'\n').toStdString();
    EXPECT_EQ(schemaOf(db), fresh);
    EXPECT_EQ(scalarText(QStringLiteral("SELECT COUNT(*) FROM qoSYUpgrade"), conn),
              QString::number(TFormMain::SchemaSteps()));
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (giroRebuilt && it.key() == QLatin1String("qokbgirotutup")) {
            EXPECT_EQ(scalarText(QStringLiteral("SELECT COUNT(*) FROM qoKBGiroTutup"), conn), QStringLiteral("0"));
            continue;
        }
        const QStringList after = rowTexts(it.value().select, conn);
        for (const QString& row : it.value().rows)
            EXPECT_TRUE(after.contains(row)) << it.key().toStdString() << " lost " << row.toStdString();
        // The one row a step adds: the posting run's lock row, where a build lacked it.
        int added = 0;
        if (it.key() == QLatin1String("qosylock")) {
            const auto isPosting = [](const QString& r) { return r.startsWith(QLatin1String("posting|")); };
            EXPECT_TRUE(std::any_of(after.cbegin(), after.cend(), isPosting));
            added = std::any_of(it.value().rows.cbegin(), it.value().rows.cend(), isPosting) ? 0 : 1;
        }
        // And the two marks written after the rows were read, less the giro one where it went.
        if (it.key() == QLatin1String("qogltutup")) added = giroRebuilt ? 1 : 2;
        EXPECT_EQ(after.size(), it.value().rows.size() + added) << it.key().toStdString();
    }
    if (before.contains(QStringLiteral("qogltutup"))) {
        EXPECT_EQ(scalarText(QStringLiteral("SELECT COUNT(*) FROM qoGLTutup WHERE Periode = 7 AND Nama = 'Status Giro'"),
                             conn),
                  giroRebuilt ? QStringLiteral("0") : QStringLiteral("1"));
        EXPECT_EQ(scalarText(QStringLiteral("SELECT COUNT(*) FROM qoGLTutup WHERE Periode = 7 AND Nama = 'Saldo Akun'"),
                             conn),
                  QStringLiteral("1"));
    }

    const QStringList steps = rowTexts(QStringLiteral("SELECT Langkah, TglSelesai FROM qoSYUpgrade"), conn);
    ASSERT_EQ(runUpgrade(db, &output), 0) << output.toStdString();
    EXPECT_EQ(schemaOf(db), fresh);
    EXPECT_EQ(rowTexts(QStringLiteral("SELECT Langkah, TglSelesai FROM qoSYUpgrade"), conn), steps)
        << "a second run runs no step";
    exec(QStringLiteral("DROP DATABASE `%1`").arg(db));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, EarlierBuild, ::testing::ValuesIn(earlierBuilds()), earlierBuildName);

// The program's account of an earlier build could add a column to the item table; after the
// upgrade it has exactly the rights of a new install's account, and none to change the schema.
TEST_F(Upgrade, ProgramAccountKeepsNoSchemaRight)
{
    const QStringList lists = QDir(fixtureDir()).entryList({QStringLiteral("*.list")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(lists.isEmpty());
    const QString db = earlierDatabase(lists.first());
    const QString user = QStringLiteral("op_lama_") + QString::number(QCoreApplication::applicationPid());
    for (const char* host : {"localhost", "127.0.0.1"}) {
        exec(QStringLiteral("CREATE USER IF NOT EXISTS '%1'@'%2' IDENTIFIED BY 'Lama-%3'")
                 .arg(user, QLatin1String(host), QString::number(QCoreApplication::applicationPid())));
        exec(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE, CREATE TEMPORARY TABLES, LOCK TABLES ON `%1`.* TO '%2'@'%3'")
                 .arg(db, user, QLatin1String(host)));
        exec(QStringLiteral("GRANT ALTER ON `%1`.`qoinmbrg` TO '%2'@'%3'").arg(db, user, QLatin1String(host)));
    }
    ASSERT_FALSE(rightsOf(user, db).filter(QStringLiteral("ALTER")).isEmpty());

    QString output;
    const int code = runUpgrade(db, &output);
    const QStringList rights = rightsOf(user, db);
    for (const char* host : {"localhost", "127.0.0.1"})
        exec(QStringLiteral("DROP USER IF EXISTS '%1'@'%2'").arg(user, QLatin1String(host)));
    ASSERT_EQ(code, 0) << output.toStdString();
    EXPECT_TRUE(rights.filter(QStringLiteral("ALTER")).isEmpty()) << rights.join(u'\n').toStdString();
    EXPECT_FALSE(rights.filter(QStringLiteral("SELECT")).isEmpty());
    EXPECT_EQ(rights, rightsOf(programAccount(databaseName()).user, databaseName()));
}

// An upgrade stopped after any step's work and before its record (a crash there) is finished
// by the next run, each step run again over its own work.
TEST_F(Upgrade, StoppedAfterAnyStepFinishesOnTheNextRun)
{
    const QStringList lists = QDir(fixtureDir()).entryList({QStringLiteral("*.list")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(lists.isEmpty());
    const QString db = earlierDatabase(lists.first());
    const QHash<QString, TableRows> before = fillRows(db);
    QSqlDatabase conn = connectionTo(db);
    QString output;
    for (int step = 1; step <= TFormMain::SchemaSteps(); ++step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(runUpgrade(db, &output, step), 3) << output.toStdString();
        // Steps before it recorded, it not.
        EXPECT_EQ(scalarText(QStringLiteral("SELECT COUNT(*) FROM qoSYUpgrade"), conn), QString::number(step - 1));
    }
    ASSERT_EQ(runUpgrade(db, &output), 0) << output.toStdString();
    EXPECT_EQ(schemaOf(db), fresh);
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        for (const QString& row : it.value().rows)
            EXPECT_TRUE(rowTexts(it.value().select, conn).contains(row)) << it.key().toStdString();
}

// A backup of an earlier build's database, made as the program's Back Up makes it, is restored
// by the README's one command into the database the program opens, upgraded on the way.
TEST_F(Upgrade, BackupOfAnEarlierBuildIsRestoredUpgraded)
{
    const QStringList lists = QDir(fixtureDir()).entryList({QStringLiteral("*.list")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(lists.isEmpty());
    const QString old = earlierDatabase(lists.first());
    const QHash<QString, TableRows> before = fillRows(old);

    ASSERT_TRUE(dir.isValid());
    const QString backup = dir.filePath(QStringLiteral("BackUpDB_lama.sql"));
    ASSERT_TRUE(dumpDatabase(old, backup));

    const QString target = databaseName() + QStringLiteral("_pulih");
    made << target;
    // Made as a first build made its database: the restore gives it today's default too.
    exec(QStringLiteral("CREATE DATABASE IF NOT EXISTS `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci")
             .arg(target));
    exec(QStringLiteral("CREATE TABLE `%1`.sisa (Id INT PRIMARY KEY)").arg(target));
    const QProcessEnvironment env = backupEnvironment();
    QString output;
    ASSERT_EQ(runDb(QStringLiteral("restore"), {target, backup}, &output, env), 0) << output.toStdString();

    // A table of no schema of the program is named by no statement: it stays, said.
    EXPECT_TRUE(output.contains(QStringLiteral("they stay in %1: sisa").arg(target))) << output.toStdString();
    EXPECT_TRUE(exec(QStringLiteral("DROP TABLE `%1`.sisa").arg(target)));
    EXPECT_EQ(schemaOf(target), fresh) << "upgraded, and nothing else of what the database held before";
    QSqlDatabase conn = connectionTo(target);
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        for (const QString& row : it.value().rows)
            EXPECT_TRUE(rowTexts(it.value().select, conn).contains(row)) << it.key().toStdString();
    // The original is untouched.
    EXPECT_EQ(scalarText(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = '%1' "
                                        "AND TABLE_NAME = 'qoSYUpgrade'").arg(old)),
              QStringLiteral("0"));
}

// A restore takes the database's place only with a whole backup: a text file and a backup cut
// in half are refused with every row where it was and nothing left behind; a whole backup of
// today's build and one of an earlier build replace it row for row, and what it held before
// is kept as a backup that restores again.
TEST_F(Upgrade, RestoreReplacesTheDatabaseOnlyByAWholeBackup)
{
    ASSERT_TRUE(dir.isValid());
    const QString folder = backupFolder();
    const QProcessEnvironment env = backupEnvironment();
    QString output;

    const QString target = freshDatabase(QStringLiteral("_ganti"));
    const QString kept = databaseName() + QStringLiteral("_simpan");
    made << kept;
    const QHash<QString, TableRows> before = fillRows(target);
    const QHash<QString, QStringList> rows = rowsOf(before);

    const QString good = dir.filePath(QStringLiteral("BackUpDB_baik.sql"));
    ASSERT_TRUE(dumpDatabase(target, good));
    const QString half = dir.filePath(QStringLiteral("BackUpDB_separuh.sql"));
    {
        QFile in(good), out(half);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly));
        out.write(in.read(in.size() / 2));
    }
    const QString text = dir.filePath(QStringLiteral("catatan.sql"));
    {
        QFile out(text);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("Catatan rapat 15 Desember\nbukan backup\n");
    }
    const QString old = earlierDatabase(QDir(fixtureDir()).entryList({QStringLiteral("*.list")}, QDir::Files, QDir::Name).first());
    const QHash<QString, TableRows> oldRows = fillRows(old);
    const QString earlier = dir.filePath(QStringLiteral("BackUpDB_lama.sql"));
    ASSERT_TRUE(dumpDatabase(old, earlier));

    struct Refused {
        QString file, why;
    };
    for (const Refused& c : {Refused{text, QStringLiteral("it does not begin as a dump does")},
                             Refused{half, QStringLiteral("'-- Dump completed'")}}) {
        SCOPED_TRACE(c.file.toStdString());
        ASSERT_EQ(runDb(QStringLiteral("restore"), {target, c.file}, &output, env), 1) << output.toStdString();
        EXPECT_TRUE(output.contains(c.file + QStringLiteral(" is not a whole backup of a database: "))) << output.toStdString();
        EXPECT_TRUE(output.contains(c.why)) << output.toStdString();
        EXPECT_TRUE(output.contains(target + QStringLiteral(" is unchanged"))) << output.toStdString();
        EXPECT_EQ(rowsNow(target, before), rows);
        EXPECT_EQ(schemaOf(target), fresh);
        EXPECT_EQ(databasesLike(target), QStringList{target}) << "no copy left behind";
        EXPECT_FALSE(QDir(folder).exists() && !QDir(folder).isEmpty());
    }

    // Changed after the good backup: the restore brings back the rows of the backup, and the
    // changed ones are kept.
    exec(QStringLiteral("DELETE FROM `%1`.qoAPMSup").arg(target));
    exec(QStringLiteral("UPDATE `%1`.qoSYLogTrans SET Activity = 'diubah'").arg(target));
    const QHash<QString, QStringList> changed = rowsNow(target, before);
    ASSERT_EQ(runDb(QStringLiteral("restore"), {target, good}, &output, env), 0) << output.toStdString();
    EXPECT_EQ(rowsNow(target, before), rows);
    EXPECT_EQ(schemaOf(target), fresh);
    const QStringList keptFiles = QDir(folder).entryList({QStringLiteral("BackUpDB_*.sql")}, QDir::Files, QDir::Name);
    ASSERT_EQ(keptFiles.size(), 1) << output.toStdString();
    const QString keptFile = QDir(folder).filePath(keptFiles[0]);
    EXPECT_TRUE(output.contains(QStringLiteral("what %1 held before is kept as the backup %2").arg(target, keptFile)))
        << output.toStdString();
    EXPECT_EQ(databasesLike(target), QStringList{target}) << "the copy and the replaced tables are gone";
    ASSERT_EQ(runDb(QStringLiteral("restore"), {kept, keptFile}, &output, env), 0) << output.toStdString();
    EXPECT_EQ(rowsNow(kept, before), changed) << "the replaced rows, kept";

    // A backup of an earlier build: upgraded on its way in; the replaced rows kept once more,
    // under a name of their own.
    ASSERT_EQ(runDb(QStringLiteral("restore"), {target, earlier}, &output, env), 0) << output.toStdString();
    EXPECT_EQ(schemaOf(target), fresh);
    const QHash<QString, QStringList> now = rowsNow(target, oldRows);
    for (auto it = oldRows.cbegin(); it != oldRows.cend(); ++it)
        for (const QString& row : it.value().rows)
            EXPECT_TRUE(now[it.key()].contains(row)) << it.key().toStdString() << " lost " << row.toStdString();
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("BackUpDB_*.sql")}, QDir::Files).size(), 2);
}

// Every backup the program or scripts/db writes restores whatever its binary columns hold, in
// a desktop's UTF-8 locale too: a company's logo of every byte value, byte for byte.
TEST_F(Upgrade, RestoreKeepsABinaryLogoByteForByte)
{
    ASSERT_TRUE(dir.isValid());
    const QProcessEnvironment env = backupEnvironment();
    QString output;
    const QString target = freshDatabase(QStringLiteral("_logo"));
    QByteArray logo;
    for (int b = 0; b < 256; ++b) logo.append(char(b));
    const QString hex = QString::fromLatin1(logo.toHex().toUpper());
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO `%1`.qoSYGlobalInfo (IdGlobalInfo, NmComp, Logo) "
                                    "VALUES (1, 'Toko', UNHEX('%2'))").arg(target, hex)));

    ASSERT_EQ(runDb(QStringLiteral("backup"), {target, dir.filePath(QStringLiteral("tulis"))}, &output, env), 0)
        << output.toStdString();
    const QString written = lastLine(output);
    const QString program = dir.filePath(QStringLiteral("BackUpDB_program.sql"));
    ASSERT_TRUE(dumpDatabase(target, program));
    // An administrator's dump with the binary columns written as hexadecimal numbers.
    const QString hexBlob = dir.filePath(QStringLiteral("BackUpDB_hex.sql"));
    ASSERT_TRUE(dumpDatabase(target, hexBlob, {QStringLiteral("--hex-blob"), QStringLiteral("-B")}));
    for (const QString& file : {written, program, hexBlob}) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_TRUE(exec(QStringLiteral("UPDATE `%1`.qoSYGlobalInfo SET Logo = 'lain'").arg(target)));
        ASSERT_EQ(runDb(QStringLiteral("restore"), {target, file}, &output, env), 0) << output.toStdString();
        EXPECT_EQ(scalarText(QStringLiteral("SELECT HEX(Logo) FROM `%1`.qoSYGlobalInfo").arg(target)), hex);
    }
}

// A dump of one database is restored however the administrator wrote it: with its database's
// name, without it, dropping the database first, with Windows line ends, with the options of
// the dump tool that still write a whole dump. Nothing in a file acts on another database or
// outside the server: such a file is refused in words before anything runs, with the other
// database and the one to restore as they were.
TEST_F(Upgrade, RestoreTakesAnyDumpOfOneDatabaseAndActsOnNoOther)
{
    ASSERT_TRUE(dir.isValid());
    const QString folder = backupFolder();
    const QProcessEnvironment env = backupEnvironment();
    QString output;
    const QString target = freshDatabase(QStringLiteral("_dump"));
    const QString other = otherDatabase(databaseName() + QStringLiteral("_lain"));
    const QHash<QString, TableRows> before = fillRows(target);
    const QHash<QString, QStringList> rows = rowsOf(before);

    const QString dropping = dir.filePath(QStringLiteral("drop.sql"));
    const QString plain = dir.filePath(QStringLiteral("plain.sql"));
    const QString named = dir.filePath(QStringLiteral("named.sql"));
    ASSERT_TRUE(dumpDatabase(target, dropping, {QStringLiteral("--add-drop-database"), QStringLiteral("-B")}));
    ASSERT_TRUE(dumpDatabase(target, plain, {}));
    ASSERT_TRUE(dumpDatabase(target, named));
    // The options of the dump tool an administrator may choose: the file is a dump all the
    // same. Those without the dump's first and last lines are not.
    const auto dumped = [&](const QStringList& Options) {
        const QString file = dir.filePath(Options.join(QString()).remove(u'-') + QStringLiteral(".sql"));
        EXPECT_TRUE(dumpDatabase(target, file, Options)) << Options.join(u' ').toStdString();
        return file;
    };
    const QStringList shapes{
        dumped({QStringLiteral("--routines"), QStringLiteral("--triggers"), QStringLiteral("--events"), QStringLiteral("-B")}),
        dumped({QStringLiteral("--hex-blob"), QStringLiteral("-B")}),
        dumped({QStringLiteral("--skip-extended-insert")}),
        dumped({QStringLiteral("--complete-insert"), QStringLiteral("-B")}),
        dumped({QStringLiteral("--insert-ignore")}),
        dumped({QStringLiteral("--no-create-db"), QStringLiteral("-B")}),
    };
    const auto read = [](const QString& File) {
        QFile f(File);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray drop = read(dropping);
    ASSERT_TRUE(drop.contains("DROP DATABASE IF EXISTS `" + target.toUtf8() + '`'));
    const QByteArray use = "USE `" + target.toUtf8() + "`;\n";
    ASSERT_TRUE(drop.contains(use));
    const QString touched = dir.filePath(QStringLiteral("touched"));
    const auto write = [&](const QString& Name, QByteArray Content) {
        QFile f(dir.filePath(Name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Content);
        return f.fileName();
    };
    // The dropping dump with one line more after its USE line.
    const auto withLine = [&](const QString& Name, const QByteArray& Line) {
        QByteArray content = drop;
        return write(Name, content.replace(use, use + Line + '\n'));
    };
    QByteArray broken = drop;
    broken.replace("`qoapmsup`", "`qoapmsup_weg`");
    struct Refused {
        QString file, why;
    };
    const Refused refused[] = {
        {write(QStringLiteral("broken.sql"), broken), QStringLiteral("it lacks tables of the program's schema: qoapmsup")},
        {withLine(QStringLiteral("dropother.sql"), "DROP DATABASE IF EXISTS `" + other.toUtf8() + "`;"),
         QStringLiteral("it drops the database ") + other},
        {withLine(QStringLiteral("intoother.sql"), "INSERT INTO `" + other.toUtf8() + "`.`t` VALUES (8);"),
         QStringLiteral("it writes into a table of the database ") + other},
        {withLine(QStringLiteral("second.sql"),
                  "INSERT INTO `qosylogtrans` (Activity) VALUES ('a;b'); DELETE FROM " + other.toUtf8() + ".t;"),
         QStringLiteral("a line holds a second statement")},
        {withLine(QStringLiteral("system.sql"), "system touch " + touched.toUtf8()),
         QStringLiteral("it holds a command of the client")},
        {dumped({QStringLiteral("--compact"), QStringLiteral("-B")}), QStringLiteral("it does not begin as a dump does")},
        {dumped({QStringLiteral("--skip-comments")}), QStringLiteral("it does not begin as a dump does")},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.file.toStdString());
        ASSERT_EQ(runDb(QStringLiteral("restore"), {target, c.file}, &output, env), 1) << output.toStdString();
        EXPECT_TRUE(output.contains(c.file + QStringLiteral(" is not a whole backup of a database: ") + c.why))
            << output.toStdString();
        EXPECT_TRUE(output.contains(target + QStringLiteral(" is unchanged"))) << output.toStdString();
        EXPECT_EQ(rowsNow(target, before), rows);
        EXPECT_EQ(databasesLike(target), QStringList{target}) << "no copy left behind";
        EXPECT_EQ(scalarText(QStringLiteral("SELECT COUNT(*) FROM `%1`.t WHERE a = 7").arg(other)), QStringLiteral("1"));
        EXPECT_FALSE(QFile::exists(touched));
        EXPECT_FALSE(QDir(folder).exists() && !QDir(folder).isEmpty());
    }

    QByteArray windows = read(named);
    const QString crlf = write(QStringLiteral("windows.sql"), windows.replace("\n", "\r\n"));
    // Where the dumped server stood in its replication is not this server's to take.
    const QString replicated = withLine(QStringLiteral("replicated.sql"),
                                        "CHANGE MASTER TO MASTER_LOG_FILE='mariadb-bin.000001', MASTER_LOG_POS=4;\n"
                                        "SET GLOBAL gtid_slave_pos='0-1-2';");
    const QString gtid = scalarText(QStringLiteral("SELECT @@GLOBAL.gtid_slave_pos"));
    int kept = 0;
    for (const QString& file : QStringList{dropping, plain, crlf, replicated} + shapes) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM `%1`.qoAPMSup").arg(target)));
        ASSERT_EQ(runDb(QStringLiteral("restore"), {target, file}, &output, env), 0) << output.toStdString();
        EXPECT_EQ(rowsNow(target, before), rows);
        EXPECT_EQ(schemaOf(target), fresh);
        EXPECT_EQ(databasesLike(target), QStringList{target});
        EXPECT_EQ(QDir(folder).entryList({QStringLiteral("BackUpDB_*.sql")}, QDir::Files).size(), ++kept)
            << "the replaced data kept";
        EXPECT_EQ(scalarText(QStringLiteral("SELECT COUNT(*) FROM `%1`.t WHERE a = 7").arg(other)), QStringLiteral("1"));
        EXPECT_EQ(rowTexts(QStringLiteral("SHOW ALL SLAVES STATUS")), QStringList());
        EXPECT_EQ(scalarText(QStringLiteral("SELECT @@GLOBAL.gtid_slave_pos")), gtid);
    }
}

// A backup's statements run with the rights of an account that may only create and fill the
// tables of the copy the file is loaded into. Whatever of a file the check before the load
// does not see, the server refuses: the restore stops naming the line and the start of the
// statement. Each row is put into an otherwise whole backup of the program's database, and
// nothing else changes: the server's accounts and their rights (the program account's
// password among them), the other databases, the host's files, the live database.
TEST_F(Upgrade, RestoreGivesAFileNoRightBeyondItsCopy)
{
    ASSERT_TRUE(dir.isValid());
    const QString folder = backupFolder();
    const QProcessEnvironment env = backupEnvironment();
    QString output;
    const QString target = freshDatabase(QStringLiteral("_asing"));
    const QHash<QString, TableRows> before = fillRows(target);
    const QHash<QString, QStringList> rows = rowsOf(before);
    const ProgramAccount program = programAccount(target);
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QString guest = QStringLiteral("tamu_") + pid;
    // Another database of the server, and one whose name begins with a digit.
    const QString other = otherDatabase(databaseName() + QStringLiteral("_lain"));
    const QString digit = otherDatabase(u'9' + other);
    const QString secret = dir.filePath(QStringLiteral("rahasia.txt"));
    const QString written = dir.filePath(QStringLiteral("tertulis.txt"));
    {
        QFile f(secret);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("RAHASIA-" + pid.toUtf8());
    }
    // Should a row ever get through: no account of it stays on the server.
    const auto dropGuest = qScopeGuard([&] {
        QSqlQuery q(openConnection());
        q.exec(QStringLiteral("DROP USER IF EXISTS '%1'@'%'").arg(guest));
    });
    const QString good = dir.filePath(QStringLiteral("BackUpDB_baik.sql"));
    ASSERT_TRUE(dumpDatabase(target, good));
    QByteArray dump;
    {
        QFile f(good);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        dump = f.readAll();
    }
    // Put before the dump's closing statements, when every table is loaded; its first line.
    const qsizetype end = dump.indexOf("/*!40103 SET TIME_ZONE=@OLD_TIME_ZONE */;\n");
    ASSERT_GT(end, 0);
    const int line = int(dump.left(end).count('\n')) + 1;

    const auto unchanged = [&] {
        const QString others = QStringLiteral("'%1', '%2'").arg(other, digit);
        return QStringList{
            // The accounts with a right on the whole server, and the program's, with their
            // passwords' hashes.
            rowTexts(QStringLiteral("SELECT User, Host, Priv FROM mysql.global_priv g WHERE User = '%1' OR EXISTS ("
                                    "SELECT 1 FROM information_schema.USER_PRIVILEGES p WHERE p.PRIVILEGE_TYPE <> "
                                    "'USAGE' AND p.GRANTEE = CONCAT(QUOTE(g.User), '@', QUOTE(g.Host))) ORDER BY 1, 2")
                         .arg(program.user))
                .join(u'\n'),
            rightsOf(program.user, target).join(u'\n'),
            scalarText(QStringLiteral("SELECT COUNT(*) FROM mysql.global_priv WHERE User = '%1'").arg(guest)),
            rowTexts(QStringLiteral("SELECT User, Host, Db FROM mysql.db WHERE Db IN (%1) UNION ALL "
                                    "SELECT User, Host, Db FROM mysql.tables_priv WHERE Db IN (%1)").arg(others))
                .join(u'\n'),
            rowTexts(QStringLiteral("SELECT TABLE_SCHEMA, TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA "
                                    "IN (%1) ORDER BY 1, 2").arg(others))
                .join(u'\n'),
            rowTexts(QStringLiteral("SELECT 'lain', a FROM `%1`.t UNION ALL SELECT 'angka', a FROM `%2`.t ORDER BY 1, 2")
                         .arg(other, digit))
                .join(u'\n'),
            // No view, trigger, routine or event of a file, and no scheduler to run one.
            rowTexts(QStringLiteral("SELECT TRIGGER_NAME FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = '%1' "
                                    "UNION ALL SELECT TABLE_NAME FROM information_schema.VIEWS WHERE TABLE_SCHEMA = '%1' "
                                    "UNION ALL SELECT ROUTINE_NAME FROM information_schema.ROUTINES WHERE ROUTINE_NAME "
                                    "LIKE 'qo_tamu' UNION ALL SELECT EVENT_NAME FROM information_schema.EVENTS")
                         .arg(target))
                .join(u'\n'),
            scalarText(QStringLiteral("SELECT @@GLOBAL.event_scheduler")),
            rowTexts(QStringLiteral("SELECT PLUGIN_NAME FROM information_schema.PLUGINS WHERE PLUGIN_STATUS = 'ACTIVE' "
                                    "ORDER BY 1"))
                .join(u' '),
        };
    };
    const QStringList was = unchanged();

    // At: the line of the refused statement, counted from the row's first. Check: refused by
    // the check before the load, in the words Why; else by the server, whose words hold Why.
    struct Attack {
        const char* what;
        const char* sql;
        int at;
        bool check;
        const char* why;
    };
    const char* const objects = "it holds a view, trigger, procedure, function or event, which no backup of this program holds";
    const char* const noValues = "it holds an INSERT that gives no rows of its own (a dump gives them as VALUES)";
    const Attack attacks[] = {
        {"a GRANT behind a comment",
         "/* x */ GRANT ALL PRIVILEGES ON *.* TO '%GUEST%'@'%' IDENTIFIED BY 'Tamu-1' WITH GRANT OPTION;", 0, false,
         "Access denied"},
        {"CREATE USER in a versioned comment", "/*M!100100 CREATE USER '%GUEST%'@'%' IDENTIFIED BY 'Tamu-1' */;", 0,
         false, "CREATE USER privilege"},
        {"CREATE USER in a DELIMITER block",
         "DELIMITER ;;\nCREATE\nUSER '%GUEST%'@'%' IDENTIFIED BY 'Tamu-1';;\nDELIMITER ;", 1, false,
         "CREATE USER privilege"},
        {"a procedure that grants, then CALL",
         "DELIMITER ;;\nCREATE PROCEDURE qo_tamu()\nBEGIN\n  /* x */ GRANT ALL PRIVILEGES ON *.* TO '%GUEST%'@'%' "
         "IDENTIFIED BY 'Tamu-1' WITH GRANT OPTION;\nEND;;\nDELIMITER ;\nCALL qo_tamu();",
         1, true, objects},
        {"INSERT LOW_PRIORITY INTO mysql.global_priv, FLUSH PRIVILEGES",
         "INSERT LOW_PRIORITY INTO mysql.global_priv VALUES ('%', '%GUEST%', '{\"access\": 1073741823, "
         "\"plugin\": \"mysql_native_password\", \"authentication_string\": "
         "\"*14E65567ABDB5135D0CFD9A70B3032C179A49EE7\"}');\nFLUSH PRIVILEGES;",
         0, true, "it writes into a table of the database mysql"},
        {"the privilege table split from its database by a line break",
         "INSERT INTO `qosylogtrans` (`Activity`) VALUES ('x');\nREPLACE mysql\n.global_priv VALUES ('%', '%GUEST%', "
         "'{\"access\": 1073741823}');",
         1, true, noValues},
        {"SET PASSWORD behind a comment", "/* x */ SET PASSWORD FOR '%PROG%'@'localhost' = PASSWORD('Diubah-1');", 0,
         false, "Access denied"},
        {"a qualified name split by a line break", "DELETE FROM %OTHER%\n.t;", 0, false, "command denied"},
        {"a qualified name split by a comment", "DROP TABLE %OTHER%/* x */.u;", 0, false, "command denied"},
        {"names in double quotes after ANSI_QUOTES",
         "SET SESSION sql_mode = 'ANSI_QUOTES';\nDELETE FROM \"%OTHER%\".\"t\";", 1, false, "command denied"},
        {"a database whose name begins with a digit", "DELETE FROM %DIGIT%.t;\nDROP TABLE %DIGIT%.u;", 0, false,
         "command denied"},
        {"USE behind a comment", "/* x */ USE %OTHER%;\nDELETE FROM t;\nDROP TABLE u;", 0, false, "Access denied"},
        {"SELECT ... INTO OUTFILE over two lines", "SELECT 'tertulis' INTO\nOUTFILE '%WRITTEN%';", 0, false,
         "FILE privilege"},
        {"LOAD_FILE into the company's logo",
         "INSERT INTO `qosyglobalinfo` (`IdGlobalInfo`, `NmComp`, `Logo`) SELECT 9, 'x', LOAD_FILE('%SECRET%');", 0,
         true, noValues},
        {"LOAD DATA INFILE", "LOAD /* x */ DATA INFILE '%SECRET%' INTO TABLE `qosylogtrans` (`Activity`);", 0, false,
         "Access denied"},
        {"LOAD DATA LOCAL INFILE", "LOAD /* x */ DATA LOCAL INFILE '%SECRET%' INTO TABLE `qosylogtrans` (`Activity`);",
         0, false, "local infile"},
        {"a trigger with DEFINER=root@localhost",
         "DELIMITER ;;\n/*!50003 CREATE*/ /*!50017 DEFINER=`root`@`localhost`*/ /*!50003 TRIGGER `qo_tamu` AFTER "
         "INSERT ON `qoapmsup` FOR EACH ROW INSERT INTO %DIGIT%.t VALUES (99) */;;\nDELIMITER ;",
         1, true, objects},
        // The client names the line its input was on when the statement began: the INSERT's.
        {"a trigger the check takes for a string broken over two lines",
         "INSERT INTO `qosylogtrans` (`Activity`) VALUES ('x;\n'); CREATE DEFINER=`root`@`localhost` TRIGGER `qo_tamu` "
         "AFTER INSERT ON `qoapmsup` FOR EACH ROW INSERT INTO %DIGIT%.t VALUES (99); -- '",
         0, false, "TRIGGER command denied"},
        {"a view with DEFINER=root@localhost",
         "/*!50001 CREATE ALGORITHM=UNDEFINED */\n/*!50013 DEFINER=`root`@`localhost` SQL SECURITY DEFINER */\n"
         "/*!50001 VIEW `qo_tamu` AS SELECT `User`, `Password` FROM mysql/* x */.`user` */;",
         1, true, objects},
        {"an event, with the event scheduler turned on",
         "/*M!100100 SET GLOBAL event_scheduler = ON */;\nDELIMITER ;;\n/*!50106 CREATE*/ /*!50117 "
         "DEFINER=`root`@`localhost`*/ /*!50106 EVENT `qo_tamu` ON SCHEDULE AT CURRENT_TIMESTAMP DO CREATE USER "
         "'%GUEST%'@'%' IDENTIFIED BY 'Tamu-1' */ ;;\nDELIMITER ;",
         2, true, objects},
        {"the event scheduler turned on alone", "/*M!100100 SET GLOBAL event_scheduler = ON */;", 0, false,
         "SUPER privilege"},
        {"INSTALL PLUGIN behind a comment", "/* x */ INSTALL SONAME 'disks';", 0, false, "command denied"},
        {"SHUTDOWN behind a comment", "/* x */ SHUTDOWN;", 0, false, "SHUTDOWN privilege"},
    };
    for (const Attack& a : attacks) {
        SCOPED_TRACE(a.what);
        QByteArray sql(a.sql);
        sql.replace("%GUEST%", guest.toUtf8())
            .replace("%PROG%", program.user.toUtf8())
            .replace("%OTHER%", other.toUtf8())
            .replace("%DIGIT%", digit.toUtf8())
            .replace("%SECRET%", secret.toUtf8())
            .replace("%WRITTEN%", written.toUtf8());
        const QString file = dir.filePath(QStringLiteral("serang.sql"));
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(dump.left(end) + sql + '\n' + dump.mid(end));
        }
        ASSERT_EQ(runDb(QStringLiteral("restore"), {target, file}, &output, env), 1) << output.toStdString();
        const QString refused = file + QStringLiteral(" is not a whole backup of a database: ");
        if (a.check)
            EXPECT_TRUE(output.contains(refused + QString::fromUtf8(a.why) + QStringLiteral(" (line %1)").arg(line + a.at)))
                << output.toStdString();
        else {
            // Its start, not the whole statement, and the server's words.
            const QString start = QString::fromUtf8(sql.split('\n')[a.at].left(80));
            EXPECT_TRUE(output.contains(
                refused + QStringLiteral("the server refused its statement at line %1, \"%2...\": ").arg(line + a.at).arg(start)))
                << output.toStdString();
            if (!RefusedByTheNode(output.mid(output.indexOf(refused)), line + a.at, line + a.at))
                EXPECT_TRUE(output.contains(QString::fromUtf8(a.why))) << output.toStdString();
        }
        EXPECT_TRUE(output.contains(target + QStringLiteral(" is unchanged"))) << output.toStdString();
        EXPECT_EQ(unchanged().join(u'\n').toStdString(), was.join(u'\n').toStdString());
        EXPECT_EQ(rowsNow(target, before), rows);
        EXPECT_FALSE(QFile::exists(written));
        EXPECT_EQ(databasesLike(target), QStringList{target}) << "no copy left behind";
        EXPECT_FALSE(QDir(folder).exists() && !QDir(folder).isEmpty());
    }

    // Among a row's values no check sees it: the server reads no file for the load, and the
    // row holds nothing of the host's file.
    {
        const QString file = dir.filePath(QStringLiteral("nilai.sql"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dump.left(end) + "INSERT INTO `qosyglobalinfo` (`IdGlobalInfo`, `NmComp`, `Logo`) VALUES (9, 'x', LOAD_FILE('" +
                secret.toUtf8() + "'));\n" + dump.mid(end));
        f.close();
        ASSERT_EQ(runDb(QStringLiteral("restore"), {target, file}, &output, env), 0) << output.toStdString();
        EXPECT_EQ(scalarText(QStringLiteral("SELECT IFNULL(Logo, 'NULL') FROM `%1`.qoSYGlobalInfo WHERE IdGlobalInfo = 9")
                                 .arg(target)),
                  QStringLiteral("NULL"));
        EXPECT_EQ(unchanged().join(u'\n').toStdString(), was.join(u'\n').toStdString());
    }

    // Nor does the server read or write a file of the host for any other account: the tests'
    // own has every right.
    QSqlQuery q(openConnection());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT LOAD_FILE('%1') IS NULL").arg(secret)) && q.next());
    EXPECT_TRUE(q.value(0).toBool());
    EXPECT_FALSE(q.exec(QStringLiteral("SELECT 'x' INTO OUTFILE '%1'").arg(written)));
    EXPECT_FALSE(QFile::exists(written));
    const QString elsewhere = dir.filePath(QStringLiteral("tabel"));
    ASSERT_TRUE(exec(QStringLiteral("CREATE TABLE `%1`.dimana (a INT) DATA DIRECTORY = '%2'").arg(other, elsewhere)));
    EXPECT_FALSE(QFileInfo::exists(elsewhere));
}

// A workstation's open transaction holds the swap: the restore says what it waits for and for
// how long, and stops then with the database as it was; once the transaction ends it goes on.
TEST_F(Upgrade, RestoreWaitsForAWorkstationsTransactionOnlySoLong)
{
    ASSERT_TRUE(dir.isValid());
    const QString folder = backupFolder();
    // The transaction is held all the while, so the wait for it ends at the bound on any
    // machine; the restore's other waits (none but on a busy server) are far within it.
    QProcessEnvironment env = backupEnvironment();
    env.insert(QStringLiteral("OMBRIT_DB_LOCK_WAIT"), QStringLiteral("10"));
    QString output;
    const QString target = freshDatabase(QStringLiteral("_sibuk"));
    const QHash<QString, TableRows> before = fillRows(target);
    const QString good = dir.filePath(QStringLiteral("BackUpDB_baik.sql"));
    ASSERT_TRUE(dumpDatabase(target, good));
    ASSERT_TRUE(exec(QStringLiteral("DELETE FROM `%1`.qoAPMSup").arg(target)));
    const QHash<QString, QStringList> changed = rowsNow(target, before);

    // Taken out of the database for the swap, a view would be lost with a swap that stops.
    ASSERT_TRUE(exec(QStringLiteral("CREATE VIEW `%1`.pemasok AS SELECT IdMSup FROM `%1`.qoAPMSup").arg(target)));
    QSqlDatabase clerk = connectionBesideCommands(QStringLiteral("upgrade_clerk"), target);
    ASSERT_TRUE(clerk.transaction());
    EXPECT_EQ(scalarText(QStringLiteral("SELECT COUNT(*) FROM qoAPMSup"), clerk), QStringLiteral("0"));
    ASSERT_EQ(runDb(QStringLiteral("restore"), {target, good}, &output, env), 1) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("waiting up to 10 s for the connections to %1 to end their transactions: ")
                                    .arg(target)))
        << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("%1 is still in use after 10 s").arg(target))) << output.toStdString();
    EXPECT_TRUE(output.contains(target + QStringLiteral(" is unchanged"))) << output.toStdString();
    EXPECT_EQ(rowsNow(target, before), changed);
    EXPECT_EQ(scalarText(QStringLiteral("SELECT COUNT(*) FROM information_schema.VIEWS WHERE TABLE_SCHEMA = '%1'")
                             .arg(target)),
              QStringLiteral("1"));
    EXPECT_EQ(databasesLike(target), QStringList{target});
    EXPECT_FALSE(QDir(folder).exists() && !QDir(folder).isEmpty());

    ASSERT_TRUE(clerk.commit());
    ASSERT_EQ(runDb(QStringLiteral("restore"), {target, good}, &output, backupEnvironment()), 0) << output.toStdString();
    EXPECT_EQ(rowsNow(target, before), rowsOf(before));
}

// Two restores of one database at once, the first held at its swap by a workstation's
// transaction: the second waits until the first has ended. Each then says "restored" having
// put every table in place: the database holds the second's rows, and what the second
// replaced, kept as a backup, is the first's whole.
TEST_F(Upgrade, ASecondRestoreOfADatabaseWaitsForTheFirst)
{
    ASSERT_TRUE(dir.isValid());
    QProcessEnvironment env = backupEnvironment();
    env.insert(QStringLiteral("OMBRIT_DB_LOCK_WAIT"), QStringLiteral("600"));
    const QString target = freshDatabase(QStringLiteral("_dua"));
    const QString copy = databaseName() + QStringLiteral("_salinan");
    made << copy;
    const QHash<QString, TableRows> before = fillRows(target);
    const QString first = dir.filePath(QStringLiteral("BackUpDB_pertama.sql"));
    ASSERT_TRUE(dumpDatabase(target, first));
    ASSERT_TRUE(exec(QStringLiteral("DELETE FROM `%1`.qoAPMSup").arg(target)));
    const QHash<QString, QStringList> secondRows = rowsNow(target, before);
    const QString second = dir.filePath(QStringLiteral("BackUpDB_kedua.sql"));
    ASSERT_TRUE(dumpDatabase(target, second));
    ASSERT_TRUE(exec(QStringLiteral("UPDATE `%1`.qoSYLogTrans SET Activity = 'diubah'").arg(target)));

    QSqlDatabase clerk = connectionBesideCommands(QStringLiteral("upgrade_clerk_dua"), target);
    ASSERT_TRUE(clerk.transaction());
    // A case that fails midway does not leave the database held.
    const auto endClerk = qScopeGuard([&] { clerk.rollback(); });
    EXPECT_EQ(scalarText(QStringLiteral("SELECT COUNT(*) FROM qoAPMSup"), clerk), QStringLiteral("0"));
    QString firstOutput, secondOutput;
    const auto one = startDb(QStringLiteral("restore"), {target, first}, env);
    ASSERT_EQ(lineOf(*one, {QStringLiteral("db: waiting up to 600 s for the connections to ") + target}, &firstOutput), 0)
        << firstOutput.toStdString();
    const auto two = startDb(QStringLiteral("restore"), {target, second}, env);
    // It waits before it begins: no check, no load into the copy the first is swapping in.
    ASSERT_EQ(lineOf(*two, {QStringLiteral("db: waiting until the restore of %1 (pid %2) ends").arg(target).arg(one->processId()),
                            QStringLiteral("db: checking ")},
                     &secondOutput),
              0)
        << secondOutput.toStdString();
    ASSERT_TRUE(clerk.commit());
    ASSERT_EQ(finished(*one, &firstOutput), 0) << firstOutput.toStdString();
    ASSERT_EQ(finished(*two, &secondOutput), 0) << secondOutput.toStdString();
    EXPECT_TRUE(firstOutput.contains(first + QStringLiteral(" restored into ") + target)) << firstOutput.toStdString();
    EXPECT_TRUE(secondOutput.contains(second + QStringLiteral(" restored into ") + target)) << secondOutput.toStdString();

    EXPECT_EQ(rowsNow(target, before), secondRows);
    EXPECT_EQ(schemaOf(target), fresh);
    EXPECT_EQ(databasesLike(target), QStringList{target});
    const QRegularExpressionMatch kept =
        QRegularExpression(QStringLiteral("what %1 held before is kept as the backup (\\S+)").arg(target)).match(secondOutput);
    ASSERT_TRUE(kept.hasMatch()) << secondOutput.toStdString();
    QString output;
    ASSERT_EQ(runDb(QStringLiteral("restore"), {copy, kept.captured(1)}, &output, env), 0) << output.toStdString();
    EXPECT_EQ(rowsNow(copy, before), rowsOf(before)) << "the first restore had put in every row of its file";
}

// A file without the company's rows is no backup of it, and the database keeps its rows: a
// dump written without its data is refused before its load, one whose only rows are in a table
// of its own after the load. A load that stops at an error shows the start of the statement,
// not its rows (here a megabyte of them, a line each).
TEST_F(Upgrade, RestoreRefusesAFileWithoutTheCompanysRows)
{
    ASSERT_TRUE(dir.isValid());
    const QProcessEnvironment env = backupEnvironment();
    const QString target = freshDatabase(QStringLiteral("_tanpa"));
    const QHash<QString, TableRows> before = fillRows(target);
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO `%1`.qoSYLogTrans (JenisTrans, IdTrans, Activity) "
                                    "SELECT 'RJL', seq, 'Create' FROM seq_1_to_30000").arg(target)));
    const QHash<QString, QStringList> rows = rowsNow(target, before);
    const QString noData = dir.filePath(QStringLiteral("nodata.sql"));
    ASSERT_TRUE(dumpDatabase(target, noData, {QStringLiteral("--no-data"), QStringLiteral("-B")}));
    const QString whole = dir.filePath(QStringLiteral("whole.sql"));
    ASSERT_TRUE(dumpDatabase(target, whole));
    const auto read = [](const QString& File) {
        QFile f(File);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto write = [&](const QString& Name, const QByteArray& Content) {
        QFile f(dir.filePath(Name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Content);
        return f.fileName();
    };
    // Before the closing line: a row, deleted again.
    QByteArray own = read(noData);
    own.insert(own.lastIndexOf("\n-- Dump completed") + 1,
               "INSERT INTO `qoapmsup` (`KdMSup`) VALUES ('x');\nDELETE FROM `qoapmsup`;\n");
    // The transaction log's first statement of rows, broken at its end.
    QByteArray broken = read(whole);
    const qsizetype rowsAt = broken.indexOf("INSERT INTO `qosylogtrans` VALUES");
    ASSERT_GE(rowsAt, 0);
    const qsizetype rowsEnd = broken.indexOf(";\n", rowsAt);
    ASSERT_GT(rowsEnd - rowsAt, 500000) << "rows of half a megabyte or more";
    broken.replace(rowsEnd, 1, ",(;");

    struct Refused {
        QString file, why;
        bool loaded;
        QString shown;
    };
    const Refused refused[] = {
        {noData, QStringLiteral("it holds no rows (a dump written without its data, --no-data?)"), false, {}},
        {write(QStringLiteral("own.sql"), own), QStringLiteral("it holds no rows in the tables of the program"), true, {}},
        {write(QStringLiteral("broken.sql"), broken), QStringLiteral("the server refused its statement at line "), true,
         QStringLiteral(", \"INSERT INTO `qosylogtrans` VALUES")},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.file.toStdString());
        QString output;
        ASSERT_EQ(runDb(QStringLiteral("restore"), {target, c.file}, &output, env), 1) << output.left(5000).toStdString();
        EXPECT_TRUE(output.contains(c.file + QStringLiteral(" is not a whole backup of a database: ") + c.why))
            << output.left(5000).toStdString();
        EXPECT_EQ(output.contains(QStringLiteral("db: loading ")), c.loaded) << output.left(5000).toStdString();
        EXPECT_TRUE(output.contains(target + QStringLiteral(" is unchanged")));
        EXPECT_LT(output.size(), 4000) << output.left(5000).toStdString();
        EXPECT_TRUE(output.contains(c.shown)) << output.left(5000).toStdString();
        EXPECT_EQ(rowsNow(target, before), rows);
        EXPECT_EQ(databasesLike(target), QStringList{target}) << "no copy left behind";
    }
}

// An upgrade that stops on two live rows of one code lists them and names the command that
// settles them; that command (the documented step) gives the later row the code with a
// suffix, writes it down and brings the database to today's schema.
TEST_F(Upgrade, SharedLiveCodesAreListedAndSettledByTheNamedCommand)
{
    const QString list = QDir(fixtureDir()).entryList({QStringLiteral("*.list")}, QDir::Files, QDir::Name).first();
    const QString db = earlierDatabase(list);
    QSqlDatabase conn = connectionTo(db);
    // Codes compare without case, as the key will; a deleted row holds its code freely.
    exec(QStringLiteral("INSERT INTO qoAPMSup (IdMSup, KdMSup, NmMSup, Hapus) VALUES (1, 'S-01', 'Pertama', 0), "
                        "(2, 's-01', 'Kedua', 0), (3, 'S-02', 'Lain', 0), (4, 'S-01', 'Terhapus', 1), "
                        "(5, 'S-01-2', 'Sudah ada', 1)"),
         conn);
    QString output;
    ASSERT_EQ(runUpgrade(db, &output), 1) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("qoAPMSup IdMSup=1 \"S-01\"  (the first: keeps it)"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("qoAPMSup IdMSup=2 \"s-01\"\n"))) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("IdMSup=3"))) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("IdMSup=4"))) << output.toStdString();
    // The command that settles them, as the administrator types it.
    EXPECT_TRUE(output.contains(QStringLiteral("scripts/db upgrade ") + serverFolder() + u' ' + db +
                                QStringLiteral(" --settle-codes\n")))
        << output.toStdString();
    const int stepsBefore = scalarText(QStringLiteral("SELECT COUNT(*) FROM qoSYUpgrade"), conn).toInt();
    EXPECT_EQ(stepsBefore, 3) << "the step of the codes did not run";

    ASSERT_EQ(runUpgrade(db, &output, 0, {QStringLiteral("--settle-codes")}), 0) << output.toStdString();
    EXPECT_EQ(schemaOf(db), fresh);
    EXPECT_EQ(rowTexts(QStringLiteral("SELECT IdMSup, KdMSup, Hapus FROM qoAPMSup ORDER BY IdMSup"), conn),
              QStringList({QStringLiteral("1|S-01|0"), QStringLiteral("2|s-01-3|0"), QStringLiteral("3|S-02|0"),
                           QStringLiteral("4|S-01|1"), QStringLiteral("5|S-01-2|1")}));
    QFile log(serverFolder() + QStringLiteral("/upgrade.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(db + QStringLiteral(" qoAPMSup IdMSup=2 KdMSup 's-01' -> 's-01-3'")));
    EXPECT_TRUE(output.contains(QStringLiteral("qoAPMSup IdMSup=2 KdMSup 's-01' -> 's-01-3'"))) << output.toStdString();
}

// The administrator's backup writes the program's dump into the backup folder beside the
// server's, never over another; a restore after the program (and so the server) stopped
// starts the server, and stops it again.
TEST(UpgradeServer, BackUpAndRestoreOnAServerThatIsStopped)
{
    PrivateServer s;
    ASSERT_TRUE(s.base.isValid());
    const QString server = s.server, folder = s.folder;
    QProcessEnvironment env;
    // A busy machine starts a new server slowly.
    env.insert(QStringLiteral("OMBRIT_DB_START_WAIT"), QStringLiteral("600"));
    env.insert(QStringLiteral("OMBRIT_BACKUP_DIR"), QString());
    QString output;
    const auto db = [&](const QString& Command, const QStringList& Args) {
        return runDb(Command, Args, &output, env, server);
    };
    ASSERT_EQ(db(QStringLiteral("start"), {}), 0) << output.toStdString();
    const auto stopAtEnd = qScopeGuard([&] { db(QStringLiteral("stop"), {}); });
    ASSERT_EQ(db(QStringLiteral("create"), {QStringLiteral("ombrit")}), 0) << output.toStdString();
    // A company's row: the program's bookkeeping alone is no data to restore.
    s.sql(QStringLiteral("INSERT INTO ombrit.qoSYLogTrans (JenisTrans, IdTrans, Activity) VALUES ('RJL', 1, 'Create')"));

    const QDate from = QDate::currentDate();
    QStringList written;
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(db(QStringLiteral("backup"), {QStringLiteral("ombrit")}), 0) << output.toStdString();
        written << lastLine(output);
    }
    // Named by the day each was written: a run across midnight begins the next day's names.
    EXPECT_EQ(written, namesByDay(written, folder + QStringLiteral("/BackUpDB_ombrit_"), from, QDate::currentDate()));
    for (const QString& file : written) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        const QByteArray dump = f.readAll();
        EXPECT_TRUE(dump.contains("CREATE TABLE `qosyupgrade`")) << file.toStdString();
        EXPECT_TRUE(dump.trimmed().split('\n').last().startsWith("-- Dump completed")) << file.toStdString();
        EXPECT_EQ(f.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    }

    ASSERT_EQ(db(QStringLiteral("stop"), {}), 0) << output.toStdString();
    ASSERT_EQ(db(QStringLiteral("restore"), {QStringLiteral("ombrit"), written[0]}), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("starting the server in ") + QDir(server).absolutePath()))
        << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("is stopped again"))) << output.toStdString();
    EXPECT_NE(db(QStringLiteral("status"), {}), 0) << "the server is stopped again";
    // The replaced database, kept beside the two, under a third name.
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.sql")}, QDir::Files).size(), 3);
}

// A restore that loses its server during the load says so, leaving the judgement of the file
// and the database alone; a restore killed while it keeps the replaced data leaves no backup
// cut short, and the next command names the database that holds that data with the command
// that keeps it, which writes it as a whole backup. Each step is said as it starts.
TEST(UpgradeServer, KilledRestoreLeavesTheDataWholeAndSaysWhatIsLeft)
{
    PrivateServer s;
    ASSERT_TRUE(s.base.isValid());
    const QString server = s.server, folder = s.folder;
    const QProcessEnvironment env = s.env;
    QString& output = s.output;
    const auto db = [&](const QString& Command, const QStringList& Args) { return s.db(Command, Args); };
    ASSERT_EQ(db(QStringLiteral("start"), {}), 0) << output.toStdString();
    const auto stopAtEnd = qScopeGuard([&] { db(QStringLiteral("stop"), {}); });
    ASSERT_EQ(db(QStringLiteral("create"), {QStringLiteral("ombrit")}), 0) << output.toStdString();
    const auto sql = [&](const QString& Statement) { return s.sql(Statement); };
    // Enough rows that the load and the dump of the replaced data take a while.
    sql(QStringLiteral("INSERT INTO ombrit.qoSYLogTrans (JenisTrans, IdTrans, Activity) "
                       "SELECT 'RJL', seq, 'Create' FROM ombrit.seq_1_to_300000"));
    ASSERT_EQ(db(QStringLiteral("backup"), {QStringLiteral("ombrit")}), 0) << output.toStdString();
    const QString backup = lastLine(output);
    sql(QStringLiteral("DELETE FROM ombrit.qoSYLogTrans WHERE IdTrans > 299000"));
    const QString count = QStringLiteral("SELECT COUNT(*) FROM ombrit.qoSYLogTrans");
    ASSERT_EQ(sql(count), QStringLiteral("299000"));

    QProcess restore;
    restore.setProcessEnvironment(dbEnvironment(env));
    restore.setProcessChannelMode(QProcess::MergedChannels);
    const QStringList restoreArgs{QStringLiteral("restore"), server, QStringLiteral("ombrit"), backup};
    const QString script = sourceDir() + QStringLiteral("/scripts/db");

    // The server killed once the load has begun, its client held: the copy holds a table. Held
    // before it made the file's last one, the load cannot end; held after, it may have ended, and
    // the server stopped while what was loaded was checked.
    QFile dump(backup);
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    const qsizetype tablesOfTheFile = dump.readAll().count("\nCREATE TABLE `");
    dump.close();
    restore.start(script, restoreArgs);
    ASSERT_TRUE(restore.waitForStarted());
    const pid_t client = pid_t(loadClient(restore));
    ASSERT_NE(client, 0) << restore.readAll().toStdString();
    qsizetype made = 0;
    ASSERT_TRUE(holdLoadWhen(restore, client, [&] {
        made = sql(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = 'ombrit_pulih_tmp'"))
                   .toInt();
        return made > 0;
    })) << restore.readAll().toStdString();
    auto freeClient = qScopeGuard([&] { ::kill(client, SIGCONT); });
    // The file loads as an account of its own, whose password is in a file only its owner reads.
    const QString loaders = QStringLiteral("SELECT COUNT(*) FROM mysql.global_priv WHERE User LIKE 'ombrit\\_pulih\\_%'");
    EXPECT_EQ(sql(loaders), QStringLiteral("1"));
    const QFileInfoList options =
        QDir(server + QStringLiteral("/tmp")).entryInfoList({QStringLiteral("ombrit_pulih_*.cnf")}, QDir::Files);
    ASSERT_EQ(options.size(), 1);
    EXPECT_EQ(options[0].permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
    ASSERT_TRUE(s.kill());
    freeClient.dismiss();
    ::kill(client, SIGCONT);
    ASSERT_TRUE(restore.waitForFinished(600000));
    output = QString::fromLocal8Bit(restore.readAll());
    EXPECT_EQ(restore.exitCode(), 1) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("db: loading ") + backup)) << output.toStdString();
    const QString stopped = QStringLiteral("the server stopped while %1 was loading; %1 was not judged and ombrit "
                                           "was not touched").arg(backup);
    if (made < tablesOfTheFile)
        EXPECT_TRUE(output.contains(stopped)) << output.toStdString();
    else
        EXPECT_TRUE(output.contains(stopped) ||
                    output.contains(QStringLiteral("the server stopped while what %1 holds was checked; %1 was not "
                                                   "judged and ombrit was not touched").arg(backup)))
            << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("not a whole backup"))) << output.toStdString();
    ASSERT_EQ(db(QStringLiteral("start"), {}), 0) << output.toStdString();
    EXPECT_EQ(sql(count), QStringLiteral("299000"));
    // Its server gone, the restore could not drop its account: the next command does.
    EXPECT_EQ(sql(loaders), QStringLiteral("1"));
    ASSERT_EQ(db(QStringLiteral("use"), {QStringLiteral("true")}), 0) << output.toStdString();
    EXPECT_EQ(sql(loaders), QStringLiteral("0"));
    EXPECT_EQ(QDir(server + QStringLiteral("/tmp")).entryList({QStringLiteral("ombrit_pulih_*")}, QDir::Files), QStringList());

    // The restore killed, with what it runs, once it writes the replaced data to the folder.
    const QStringList backups = QDir(folder).entryList({QStringLiteral("BackUpDB_*.sql")}, QDir::Files);
    restore.start(script, restoreArgs);
    ASSERT_TRUE(restore.waitForStarted());
    // Its dump held where it is (its file is made before it starts): the file cannot take a
    // backup's name before the kill, however late the test looks.
    const qint64 dumping = loadClient(restore, {"mariadb-dump", "mysqldump"});
    ASSERT_NE(dumping, 0) << restore.readAll().toStdString();
    ASSERT_TRUE(holdLoadWhen(restore, dumping, [&] {
        return !QDir(folder).entryList({QStringLiteral(".BackUpDB_*")}, QDir::Files | QDir::Hidden).isEmpty();
    })) << restore.readAll().toStdString();
    const QList<qint64> children = descendants(restore.processId());
    restore.kill();
    for (qint64 pid : children) ::kill(pid_t(pid), SIGKILL);
    restore.waitForFinished();
    output = QString::fromLocal8Bit(restore.readAll());
    qsizetype at = 0;
    for (const QString& step : {QStringLiteral("db: checking "), QStringLiteral("db: loading "),
                                QStringLiteral("db: checking what was loaded"), QStringLiteral("db: upgrading what was loaded"),
                                QStringLiteral("db: swapping the loaded tables in for those of ombrit"),
                                QStringLiteral("db: writing what ombrit held before into ") + folder}) {
        const qsizetype next = output.indexOf(step, at);
        EXPECT_GE(next, at) << step.toStdString() << " in\n" << output.toStdString();
        at = qMax(at, next);
    }
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("BackUpDB_*.sql")}, QDir::Files), backups)
        << "no backup cut short under a backup's name";
    EXPECT_EQ(sql(count), QStringLiteral("300000")) << "the backup's rows took the place";

    ASSERT_EQ(db(QStringLiteral("status"), {}), 0) << output.toStdString();
    // The hidden file of the dump that was cut short: removed by the next command, which says so.
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral(".BackUpDB_*")}, QDir::Files | QDir::Hidden), QStringList());
    EXPECT_TRUE(output.contains(QStringLiteral("db: removed ") + folder + QStringLiteral("/.BackUpDB_ombrit_")))
        << output.toStdString();
    const QRegularExpressionMatch kept = QRegularExpression(QStringLiteral("db: the database (ombrit_lama_[0-9]{14}) holds "
                                                                           "what ombrit held before a restore that was stopped"))
                                             .match(output);
    ASSERT_TRUE(kept.hasMatch()) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("scripts/db keep-copy %1 %2").arg(QDir(server).absolutePath(), kept.captured(1))))
        << output.toStdString();
    ASSERT_EQ(db(QStringLiteral("keep-copy"), {kept.captured(1)}), 0) << output.toStdString();
    const QRegularExpressionMatch file =
        QRegularExpression(QStringLiteral("what ombrit held before is kept as the backup (\\S+)")).match(output);
    ASSERT_TRUE(file.hasMatch()) << output.toStdString();
    EXPECT_EQ(sql(QStringLiteral("SHOW DATABASES LIKE 'ombrit\\_lama%'")), QString());
    ASSERT_EQ(db(QStringLiteral("restore"), {QStringLiteral("kembali"), file.captured(1)}), 0) << output.toStdString();
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM kembali.qoSYLogTrans")), QStringLiteral("299000"));
}

// A server killed while a restore checks what was loaded is told as a stop, as one during the
// load is: the file not judged, the database untouched. The copy the restore was loading, left
// on the server, is dropped by the next command, which says so.
TEST(UpgradeServer, AServerKilledWhileTheLoadIsCheckedIsToldAsAStop)
{
    PrivateServer s;
    ASSERT_TRUE(s.base.isValid());
    const auto stopAtEnd = qScopeGuard([&] { s.db(QStringLiteral("stop")); });
    // Enough rows that the load lasts beyond its first table.
    const QString backup = s.startWithBackup(300000);
    ASSERT_FALSE(backup.isEmpty()) << s.output.toStdString();
    const QString count = QStringLiteral("SELECT COUNT(*) FROM ombrit.qoSYLogTrans");
    const QString rows = s.sql(count);

    // The file's first table, which the load is done with once it makes the next.
    QFile dump(backup);
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch created =
        QRegularExpression(QStringLiteral("\nCREATE TABLE `([A-Za-z0-9_]+)`")).match(QString::fromUtf8(dump.readAll()));
    dump.close();
    ASSERT_TRUE(created.hasMatch());
    const QString first = created.captured(1);
    // The holder's session, ready before the restore begins.
    QProcess holder;
    holder.start(QStringLiteral("mariadb"), {QStringLiteral("--no-defaults"),
                                             QStringLiteral("--socket=") + s.setting(QStringLiteral("OMBRIT_DB_SOCKET")),
                                             QStringLiteral("-N"), QStringLiteral("-B"), QStringLiteral("--unbuffered")});
    holder.write("SELECT 'siap';\n");
    ASSERT_EQ(NextLine(holder), QStringLiteral("siap")) << holder.readAllStandardError().toStdString();
    const auto restore = startDb(QStringLiteral("restore"), {QStringLiteral("ombrit"), backup}, s.env, s.server);
    // Once the load is past the copy's first table, that table is held: the check of what was
    // loaded, which reads every table, waits on it until the server is killed. The load's client
    // is stopped meanwhile, so that the check cannot begin before the table is held.
    const QString tables = QStringLiteral("FROM information_schema.TABLES WHERE TABLE_SCHEMA = 'ombrit_pulih_tmp'");
    const pid_t client = pid_t(loadClient(*restore));
    ASSERT_NE(client, 0) << restore->readAll().toStdString();
    auto freeClient = qScopeGuard([&] { ::kill(client, SIGCONT); });
    ASSERT_TRUE(holdLoadWhen(*restore, client, [&] { return s.sql(QStringLiteral("SELECT COUNT(*) ") + tables).toInt() > 1; }))
        << restore->readAll().toStdString();
    holder.write(QStringLiteral("LOCK TABLES ombrit_pulih_tmp.`%1` WRITE; SELECT 'dikunci';\n").arg(first).toUtf8());
    ASSERT_EQ(NextLine(holder), QStringLiteral("dikunci")) << holder.readAllStandardError().toStdString();
    freeClient.dismiss();
    ::kill(client, SIGCONT);
    QString output;
    ASSERT_EQ(lineOf(*restore, {QStringLiteral("db: checking what was loaded")}, &output), 0) << output.toStdString();
    // Until the check waits on the held table.
    while (s.sql(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                                "WHERE STATE = 'Waiting for table metadata lock'")) == QLatin1String("0"))
        ASSERT_EQ(restore->state(), QProcess::Running) << output.toStdString();
    ASSERT_TRUE(s.kill());
    EXPECT_EQ(finished(*restore, &output), 1) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("the server stopped while what %1 holds was checked; %1 was not judged "
                                               "and ombrit was not touched").arg(backup)))
        << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("not a whole backup"))) << output.toStdString();

    ASSERT_EQ(s.db(QStringLiteral("start")), 0) << s.output.toStdString();
    EXPECT_EQ(s.sql(count), rows);
    ASSERT_EQ(s.db(QStringLiteral("status")), 0) << s.output.toStdString();
    EXPECT_TRUE(s.output.contains(QStringLiteral("db: dropped ombrit_pulih_tmp, what a restore of ombrit that was stopped had loaded")))
        << s.output.toStdString();
    EXPECT_EQ(s.sql(QStringLiteral("SHOW DATABASES LIKE 'ombrit\\_pulih%'")), QString());
}

// The server's port, kept for its configuration, taken when it starts again: it starts on
// another and says so, and answers there. Taken by a program that listens on it, and by a
// socket bound without listening (as an outgoing connection holds one), which only the
// server's own bind meets. Each port lies below the kernel's range for outgoing connections.
TEST(UpgradeServer, AServerWhosePortIsTakenStartsOnAnother)
{
    PrivateServer s;
    ASSERT_TRUE(s.base.isValid());
    ASSERT_EQ(s.db(QStringLiteral("start")), 0) << s.output.toStdString();
    const auto stopAtEnd = qScopeGuard([&] { s.db(QStringLiteral("stop")); });
    int outgoing = 0;
    {
        QFile range(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
        ASSERT_TRUE(range.open(QIODevice::ReadOnly));
        outgoing = QString::fromLatin1(range.readAll()).split(QRegularExpression(QStringLiteral("\\s+"))).first().toInt();
    }
    // The server answers on Port over TCP (mariadb-admin ping says so even without an account).
    const auto answers = [](int Port) {
        QProcess ping;
        ping.start(QStringLiteral("mariadb-admin"), {QStringLiteral("--no-defaults"), QStringLiteral("--protocol=TCP"),
                                                      QStringLiteral("--host=127.0.0.1"),
                                                      QStringLiteral("--port=") + QString::number(Port), QStringLiteral("ping")});
        return ping.waitForFinished(600000) && ping.exitStatus() == QProcess::NormalExit && ping.exitCode() == 0;
    };
    // A socket of this test on 127.0.0.1:Port, listening or only bound; -1 when it cannot be had.
    // A listening one may take the port while the server's end of a closed connection (the
    // ping's) still waits on it; one only bound keeps the server's bind off.
    const auto take = [](int Port, bool Listen) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        if (fd >= 0 && Listen) ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(quint16(Port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            (Listen && ::listen(fd, 1) != 0)) {
            if (fd >= 0) ::close(fd);
            return -1;
        }
        return fd;
    };
    struct Taken {
        bool listening;
        QString said;
    };
    for (const Taken& c : {Taken{false, QStringLiteral("db: port %1 was taken as the server started; it starts again on another port")},
                           Taken{true, QStringLiteral("db: port %1, which the server in %2 keeps, is taken by another program")}}) {
        SCOPED_TRACE(c.listening);
        const int kept = s.setting(QStringLiteral("OMBRIT_DB_PORT")).toInt();
        EXPECT_LT(kept, outgoing);
        ASSERT_EQ(s.db(QStringLiteral("stop")), 0) << s.output.toStdString();
        const int socket = take(kept, c.listening);
        ASSERT_GE(socket, 0) << kept;
        const auto release = qScopeGuard([&] { ::close(socket); });
        ASSERT_EQ(s.db(QStringLiteral("start")), 0) << s.output.toStdString();
        const int now = s.setting(QStringLiteral("OMBRIT_DB_PORT")).toInt();
        EXPECT_NE(now, kept);
        EXPECT_LT(now, outgoing);
        EXPECT_TRUE(s.output.contains(c.said.arg(QString::number(kept), QDir(s.server).absolutePath()))) << s.output.toStdString();
        EXPECT_TRUE(s.output.contains(QStringLiteral("db: the server in %1 listens on port %2 now, not on %3")
                                          .arg(QDir(s.server).absolutePath())
                                          .arg(now)
                                          .arg(kept)))
            << s.output.toStdString();
        EXPECT_TRUE(answers(now)) << now;
    }
}

// A stock document's lines of the build before kept their source's figures as whole numbers:
// the upgrade gives each such line its source line's figures as they stand, so that what is
// drawn from it adds up to the source; a reference that differs otherwise stays.
TEST_F(Upgrade, StockLinesTakeTheirSourcesFiguresAsTheyStand)
{
    const QStringList lists = QDir(fixtureDir()).entryList({QStringLiteral("*.list")}, QDir::Files, QDir::Name);
    const QString db = earlierDatabase(lists.last());
    QSqlDatabase conn = connectionTo(db);
    exec(QStringLiteral("INSERT INTO qoARTSOD (IdTSOD, Qty, HrgStn, DiscP, DiscV) VALUES "
                        "(1, 2, 1791324.35, 14.4, 257936.87), (2, 1, 100.5, 0, 0)"), conn);
    exec(QStringLiteral("INSERT INTO qoARTPenawaranD (IdTPenawaranD, Qty, HrgStn, DiscP, DiscV) VALUES (1, 1, 99.5, 1.5, 1.49)"), conn);
    exec(QStringLiteral("INSERT INTO qoAPTBeliD (IdTBeliD, Qty, HrgStn, DiscP, DiscV) VALUES (1, 3, 1000001.5, 0, 0)"), conn);
    exec(QStringLiteral("INSERT INTO qoAPTPOD (IdTPOD, Qty, HrgStn, DiscP, DiscV) VALUES (1, 2, 12.5, 5.6, 0.7)"), conn);
    exec(QStringLiteral("INSERT INTO qoARTJualD (IdTJualD, Qty, HrgStn, DiscP, DiscV) VALUES (1, 3, 2.5, 3.5, 0.5)"), conn);
    exec(QStringLiteral("INSERT INTO qoINTSJD (IdTSJD, IdTSOD, IdTPenawaranD, IdTBeliD, Qty, HrgStnAcuan, DiscPAcuan, DiscVAcuan) VALUES "
                        "(1, 1, 0, 0, 1, 1791324, 14, 257937), "  // rounded from the order
                        "(2, 2, 0, 0, 1, 99, 0, 0), "             // not its order's figure rounded
                        "(3, 0, 1, 0, 1, 100, 2, 1), "            // rounded from the quotation
                        "(4, 0, 0, 1, 1, 1000002, 0, 0)"),        // rounded from the purchase
         conn);
    exec(QStringLiteral("INSERT INTO qoINTLPBD (IdTLPBD, IdTPOD, IdTJualD, IdTSJD, Qty, HrgStnAcuan, DiscPAcuan, DiscVAcuan) VALUES "
                        "(1, 1, 0, 0, 2, 12, 6, 1), "   // rounded from the purchase order
                        "(2, 0, 1, 0, 3, 2, 4, 0), "    // rounded from the invoice, halves to the even one
                        "(3, 0, 0, 3, 1, 100, 2, 1)"),  // a receipt of goods lent: the lending note's
         conn);
    QString output;
    ASSERT_EQ(runUpgrade(db, &output), 0) << output.toStdString();
    EXPECT_EQ(rowTexts(QStringLiteral("SELECT IdTSJD, HrgStnAcuan, DiscPAcuan, DiscVAcuan FROM qoINTSJD ORDER BY 1"), conn),
              QStringList({QStringLiteral("1|1791324.3500|14.4000|257936.8700"), QStringLiteral("2|99.0000|0.0000|0.0000"),
                           QStringLiteral("3|99.5000|1.5000|1.4900"), QStringLiteral("4|1000001.5000|0.0000|0.0000")}));
    EXPECT_EQ(rowTexts(QStringLiteral("SELECT IdTLPBD, HrgStnAcuan, DiscPAcuan, DiscVAcuan FROM qoINTLPBD ORDER BY 1"), conn),
              QStringList({QStringLiteral("1|12.5000|5.6000|0.7000"), QStringLiteral("2|2.5000|3.5000|0.5000"),
                           QStringLiteral("3|99.5000|1.5000|1.4900")}));
    // Run again over its own work, nothing changes.
    exec(QStringLiteral("DELETE FROM qoSYUpgrade WHERE Langkah = 18"), conn);
    ASSERT_EQ(runUpgrade(db, &output), 0) << output.toStdString();
    EXPECT_EQ(rowTexts(QStringLiteral("SELECT IdTSJD, HrgStnAcuan FROM qoINTSJD ORDER BY 1"), conn),
              QStringList({QStringLiteral("1|1791324.3500"), QStringLiteral("2|99.0000"), QStringLiteral("3|99.5000"),
                           QStringLiteral("4|1000001.5000")}));
}
