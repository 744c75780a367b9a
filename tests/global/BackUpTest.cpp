// The database backup: a dump written by mariadb-dump that loads back into an empty server
// database, a failing dump reported as a failure, the password kept off the command line.
#include <QCoreApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QVariant>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/config/qoSetting.h"
#include "foundation/qoBackUpMySQL.h"
#include "foundation/query/qoDBMySQL.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/DbScript.h"
#include "tests/support/GlobalFixture.h"

using namespace ombrit::test;

namespace {

// Named as the accounts the other tests' checks of the server leave out.
const QString kUser = "op_bk";
// Quote, backslash and blank: the options file must carry them intact.
const QString kPassword = "pa\"ss\\wo'rd x";

QSqlDatabase admin()
{
    return openConnection("bk_admin", QString());
}

// A database of its own, with the schema, some data and an account with a password.
class BackUpTest : public ::testing::Test {
protected:
    static QString name() { return QString("ot_bk_%1").arg(::getpid()); }

    void SetUp() override
    {
        QSqlDatabase a = admin();
        ASSERT_TRUE(exec("DROP DATABASE IF EXISTS " + name(), a));
        ASSERT_TRUE(exec("CREATE DATABASE " + name() + " CHARACTER SET utf8mb4", a));
        QSqlDatabase db = openConnection("bk_load", name());
        for (const QString& f : QDir(sourceDir() + "/schema").entryList({"*.sql"}, QDir::Files,
                                                                        QDir::Name)) {
            QFile file(sourceDir() + "/schema/" + f);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            QString error;
            ASSERT_TRUE(execSqlScript(db, QString::fromUtf8(file.readAll()), &error))
                << qPrintable(error);
        }
        // The program's account as the run command makes it, with only the rights it uses.
        dropUser(a);
        ASSERT_EQ(createProgramAccount(name(), kUser, kPassword), QString());

        QSqlQuery q(db);
        ASSERT_TRUE(q.prepare("INSERT INTO qoSYGlobalInfo (IdGlobalInfo, NmComp, Logo) "
                              "VALUES (1, 'Toko Ümit''s \\ Jaya', :logo)"));
        q.bindValue(":logo", logo());
        ASSERT_TRUE(q.exec());
        ASSERT_TRUE(exec("INSERT INTO qoSYSettingInfo (Item, Value) VALUES ('IdMPrkModal', 42)", db));
        ASSERT_TRUE(exec("INSERT INTO qoSYLogTrans (JenisTrans, IdTrans, Activity) "
                            "VALUES ('RJL', 1, 'Create'), ('RJL', 1, 'Edit')", db));
        tables = tableNames(db).size();
        db.close();
    }

    void TearDown() override
    {
        QSqlDatabase a = admin();
        exec("DROP DATABASE IF EXISTS " + name(), a);
        dropUser(a);
    }

    static void dropUser(QSqlDatabase a)
    {
        exec("DROP USER IF EXISTS '" + kUser + "'@'localhost', '" + kUser + "'@'127.0.0.1'", a);
    }

    static QByteArray logo() { return QByteArray("BM\x00\x01\xff'\\\"\n\r", 11); }

    // A dump tool of the test's own in place of the real one (%1 in Script) for Global: a shell
    // script of Script's lines.
    void useTool(TqoGlobal& Global, const QString& Script)
    {
        const QString tools = dir.filePath("alat");
        ASSERT_TRUE(QDir().mkpath(tools));
        QFile tool(tools + "/mariadb-dump");
        ASSERT_TRUE(tool.open(QIODevice::WriteOnly | QIODevice::Truncate));
        tool.write(("#!/bin/sh\n" + Script.arg(QStandardPaths::findExecutable("mariadb-dump"))).toUtf8());
        tool.close();
        ASSERT_TRUE(tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        Global.Setting->Path.XAMPP = tools + "/";
    }
    // An older backup, the file the user chooses: its name.
    QString olderBackup()
    {
        QFile old(dir.filePath("BackUpDB_lama.sql"));
        EXPECT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("-- old\n");
        return old.fileName();
    }
    // What the older backup holds now.
    QByteArray olderBackupNow() const
    {
        QFile old(dir.filePath("BackUpDB_lama.sql"));
        return old.open(QIODevice::ReadOnly) ? old.readAll() : QByteArray();
    }

    int tables = 0;
    QTemporaryDir dir;
};

TEST_F(BackUpTest, DumpLoadsBackIntoAnEmptyDatabase)
{
    GlobalFixture f(name(), kUser, kPassword);
    ASSERT_TRUE(f->Connection->Connected());
    f->Setting->Company.Name = "PT Contoh";
    ASSERT_TRUE(QDir(dir.path()).mkpath("folder dengan spasi"));
    const QString file = dir.filePath("folder dengan spasi/BackUp Hari Ini.sql");
    f.dialogs.fileNames.push_back(file);
    // An older backup of that name, readable by everyone, is replaced.
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("-- old\n");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0644), 0);

    TqoBackUpMySQL backup(nullptr, &f.global());
    EXPECT_FALSE(backup.DumpArguments("opts.cnf", file).join(' ').contains("wo'rd"));
    ASSERT_TRUE(backup.Run(true)) << qPrintable(backup.ErrorText);
    // Every record and the password hashes: readable by the owner alone.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(f.dialogs.fileTitles(), QStringList({"PT Contoh - Back Up Database"}));
    // The dialog names the file's type, as the desktop's dialog shows it.
    EXPECT_EQ(TqoDialogService::QtFilter(f.dialogs.files[0].Filter), "Backup SQL (*.sql)");
    EXPECT_EQ(f.dialogs.files[0].DefaultExt, "sql");
    EXPECT_TRUE(f.dialogs.errors().isEmpty());
    EXPECT_EQ(f.dialogs.texts(TqoDialogService::Information),
              QStringList({"Back up database selesai."}));
    const QString folder = dir.filePath("folder dengan spasi") + "/";
    EXPECT_EQ(f->Setting->Path.BackUp, folder);
    // The folder is kept for the next run of the program.
    TqoSetting later(f.configDir.filePath("ombrit"), nullptr, f.configDir.path());
    EXPECT_EQ(later.Path.BackUp, folder);

    // Into an empty server database of that name.
    exec("DROP DATABASE " + name(), admin());
    const DbParams p = dbParams();
    QProcess load;
    load.setStandardInputFile(file);
    QStringList args{"--no-defaults", "-u" + p.user};
    if (!p.password.isEmpty())
        args << "-p" + p.password;
    if (!p.socket.isEmpty())
        args << "--socket=" + p.socket;
    else
        args << "--host=" + p.host << "--port=" + QString::number(p.port);
    load.start("mariadb", args);
    ASSERT_TRUE(load.waitForFinished(10 * 60 * 1000));
    ASSERT_EQ(load.exitCode(), 0) << load.readAllStandardError().constData();

    QSqlDatabase db = openConnection("bk_check", name());
    EXPECT_EQ(tableNames(db).size(), tables);
    EXPECT_EQ(scalar("SELECT NmComp FROM qoSYGlobalInfo", db).toString(), "Toko Ümit's \\ Jaya");
    EXPECT_EQ(scalar("SELECT Logo FROM qoSYGlobalInfo", db).toByteArray(), logo());
    EXPECT_EQ(scalar("SELECT Value FROM qoSYSettingInfo WHERE Item = 'IdMPrkModal'", db).toInt(), 42);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoSYLogTrans", db).toInt(), 2);
    db.close();
}

// A dump that fails is reported with the tool's words, never as done.
TEST_F(BackUpTest, FailingDumpIsReportedAsAFailure)
{
    GlobalFixture f(name(), kUser, kPassword);
    ASSERT_TRUE(f->Connection->Connected());
    // The dump reads in one transaction without locking tables, so a missing right alone
    // does not stop it; a refused log-in does.
    exec("ALTER USER '" + kUser + "'@'localhost' IDENTIFIED BY 'lain-lagi'", admin());
    f.dialogs.fileNames.push_back(dir.filePath("gagal.sql"));
    const QString before = f->Setting->Path.BackUp;

    TqoBackUpMySQL backup(nullptr, &f.global());
    EXPECT_FALSE(backup.Run(true));
    ASSERT_EQ(f.dialogs.errors().size(), 1);
    EXPECT_TRUE(f.dialogs.errors()[0].startsWith("Back up database gagal.\n"));
    EXPECT_TRUE(f.dialogs.errors()[0].contains(kUser)) << qPrintable(f.dialogs.errors()[0]);
    EXPECT_TRUE(f.dialogs.texts(TqoDialogService::Information).isEmpty());
    EXPECT_EQ(f->Setting->Path.BackUp, before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList()) << "nothing of the dump";
}

// A dump tool cut off by a signal is no backup, whatever it wrote (here all of it): the file
// chosen stays as it was and its hidden part goes.
TEST_F(BackUpTest, ADumpCutOffIsNotWritten)
{
    GlobalFixture f(name(), kUser, kPassword);
    ASSERT_TRUE(f->Connection->Connected());
    useTool(f.global(), "'%1' \"$@\"\nkill -KILL $$\n");
    const QString file = olderBackup();
    f.dialogs.fileNames.push_back(file);

    TqoBackUpMySQL backup(nullptr, &f.global());
    EXPECT_FALSE(backup.Run(true));
    ASSERT_EQ(f.dialogs.errors().size(), 1);
    EXPECT_TRUE(f.dialogs.errors()[0].startsWith("Back up database gagal.")) << qPrintable(f.dialogs.errors()[0]);
    EXPECT_TRUE(f.dialogs.texts(TqoDialogService::Information).isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"BackUpDB_lama.sql"}));
    EXPECT_EQ(olderBackupNow(), "-- old\n");
}

TEST_F(BackUpTest, MissingToolsFolderStopsBeforeAnyQuestion)
{
    GlobalFixture f(name(), kUser, kPassword);
    f->Setting->Path.XAMPP = dir.filePath("tidak-ada") + "/";
    TqoBackUpMySQL backup(nullptr, &f.global());
    EXPECT_FALSE(backup.Run(true));
    EXPECT_EQ(f.dialogs.texts(TqoDialogService::Warning),
              QStringList({"File " + dir.filePath("tidak-ada") + "/ tidak dapat ditemukan."}));
    EXPECT_TRUE(f.dialogs.fileTitles().isEmpty());

    // A cancelled file question ends the run without a word.
    f.dialogs.clear();
    f->Setting->Path.XAMPP = QString();
    EXPECT_FALSE(backup.Run(true));
    EXPECT_EQ(f.dialogs.fileTitles().size(), 1);
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

// Every backup question of one day offers a file that is not there yet, so that a Yes to the
// second (the cancel of a posting after the posting's own) never replaces the first.
TEST_F(BackUpTest, EachQuestionOffersANameNotTakenYet)
{
    GlobalFixture f(name(), kUser, kPassword);
    ASSERT_TRUE(f->Connection->Connected());
    f->Setting->Path.BackUp = dir.path() + "/";
    const QDate from = QDate::currentDate();
    TqoBackUpMySQL backup(nullptr, &f.global());
    QStringList offered;
    for (int run = 0; run < 3; ++run) {
        // Yes with the name offered: the backup is written there.
        f.dialogs.clear();
        EXPECT_FALSE(backup.Run(false)) << "no answer queued: the question is cancelled";
        ASSERT_EQ(f.dialogs.files.size(), 1);
        offered << f.dialogs.files[0].FileName;
        EXPECT_FALSE(QFileInfo::exists(offered.last())) << qPrintable(offered.last());
        f.dialogs.fileNames.push_back(offered.last());
        ASSERT_TRUE(backup.Run(false)) << qPrintable(backup.ErrorText);
    }
    // Named by the day of each question: a run across midnight begins the next day's names.
    EXPECT_EQ(offered, namesByDay(offered, dir.filePath("BackUpDB_" + name() + "_"), from, QDate::currentDate()));
    for (const QString& file : offered) {
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_TRUE(written.readAll().contains("-- Dump completed")) << qPrintable(file);
    }
}
// A dump that met a restore's swap (on this server or another node of its cluster) fails with
// the server's error in the tool's words: the user hears that the database was being replaced
// and that a later Back Up is whole, and the file chosen stays as it was.
TEST_F(BackUpTest, ADumpThatMetASwapSaysTheDatabaseWasBeingReplaced)
{
    GlobalFixture f(name(), kUser, kPassword);
    ASSERT_TRUE(f->Connection->Connected());
    useTool(f.global(), "'%1' \"$@\" >/dev/null 2>&1\necho \"mariadb-dump: Couldn't execute 'ROLLBACK TO SAVEPOINT sp': "
                        "SAVEPOINT sp does not exist (1305)\" >&2\nexit 2\n");
    const QString file = olderBackup();
    f.dialogs.fileNames.push_back(file);

    TqoBackUpMySQL backup(nullptr, &f.global());
    EXPECT_FALSE(backup.Run(true));
    EXPECT_EQ(f.dialogs.errors(), QStringList({"Back up database gagal.\nDatabase " + name() + " sedang diganti (dipulihkan "
                                               "dari file backup) selama back up berjalan. File " + file + " tidak ditulis. "
                                               "Back up yang dijalankan setelah penggantian selesai akan utuh."}));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"BackUpDB_lama.sql"}));
    EXPECT_EQ(olderBackupNow(), "-- old\n");
}

// The statements Sql of the test's account as a line of a dump tool's script: its password comes
// from the environment, never on the command line.
QString clientLine(const QString& Sql)
{
    const DbParams p = dbParams();
    return "MYSQL_PWD=\"$OMBRIT_DB_PASSWORD\" '" + QStandardPaths::findExecutable("mariadb") + "' --no-defaults -u" +
           p.user + (p.socket.isEmpty() ? " --host=" + p.host + " --port=" + QString::number(p.port) : " --socket=" + p.socket) +
           " -e \"" + Sql + "\"\n";
}

// The dump tool says nothing and exits 2 when the next table it asks for was renamed away: the
// database as it is then tells a restore's swap (a table moved out, one put in its place) from
// a dump that failed by itself, which is named by the tool's exit code, never "Unknown error".
// The file chosen stays as it was.
TEST_F(BackUpTest, ADumpEndedWithoutWordsIsJudgedByTheDatabase)
{
    GlobalFixture f(name(), kUser, kPassword);
    ASSERT_TRUE(f->Connection->Connected());
    const QString kept = name() + "_lama";
    exec("DROP DATABASE IF EXISTS " + kept, admin());
    ASSERT_TRUE(exec("CREATE DATABASE " + kept, admin()));
    const auto dropKept = qScopeGuard([&] { exec("DROP DATABASE IF EXISTS " + kept, admin()); });
    const QString replaced = "Back up database gagal.\nDatabase " + name() + " sedang diganti (dipulihkan dari file "
                             "backup) selama back up berjalan. File " + dir.filePath("BackUpDB_lama.sql") +
                             " tidak ditulis. Back up yang dijalankan setelah penggantian selesai akan utuh.";
    struct Case {
        const char* why;
        QString swap;
        QString said;
    };
    const Case cases[] = {
        {"the swap: the table moved out, the loaded one in its place",
         QString("CREATE TABLE %2.baru LIKE %1.qoapmsup; RENAME TABLE %1.qoapmsup TO %2.qoapmsup, %2.baru TO %1.qoapmsup")
             .arg(name(), kept),
         replaced},
        {"the table moved out, none in its place yet", QString("RENAME TABLE %1.qoapmsup TO %2.qoapmsup").arg(name(), kept),
         replaced},
        {"nothing changed: the tool failed by itself", QString(),
         "Back up database gagal.\nProgram mariadb-dump berhenti dengan kode 2 (server database menolak atau "
         "menghentikan pembacaannya), tanpa keterangan."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        f.dialogs.clear();
        // The table in its place again, for the next case.
        if (scalar("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = '" + name() +
                   "' AND TABLE_NAME = 'qoapmsup'", admin()).toInt() == 0)
            ASSERT_TRUE(exec("RENAME TABLE " + kept + ".qoapmsup TO " + name() + ".qoapmsup", admin()));
        exec("DROP TABLE IF EXISTS " + kept + ".qoapmsup", admin());
        // The table's time is the second its file was made: a swap is told once the clock has left it.
        const QDeadlineTimer failed(std::chrono::minutes(1));
        while (scalar("SELECT CREATE_TIME < NOW() FROM information_schema.TABLES WHERE TABLE_SCHEMA = '" + name() +
                      "' AND TABLE_NAME = 'qoapmsup'", admin()).toInt() != 1 && !failed.hasExpired()) {
        }
        useTool(f.global(), (c.swap.isEmpty() ? QString() : clientLine(c.swap)) + "exit 2\n");
        const QString file = olderBackup();
        f.dialogs.fileNames.push_back(file);
        TqoBackUpMySQL backup(nullptr, &f.global());
        EXPECT_FALSE(backup.Run(true));
        EXPECT_EQ(f.dialogs.errors(), QStringList({c.said}));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"BackUpDB_lama.sql"}));
        EXPECT_EQ(olderBackupNow(), "-- old\n");
    }
}

// The tool's words of a swap met: its transaction ended by the swap's lock (a deadlock), its
// savepoint gone with it, a table gone or changed as it is read; any other failure is not.
TEST(BackUpWhole, ReplacedMeanwhileReadsTheServersErrorInTheToolsWords)
{
    struct Case {
        const char* text;
        bool replaced;
    };
    const Case cases[] = {
        {"mariadb-dump: Couldn't execute 'SHOW CREATE TABLE `qoapmsup`': Deadlock found when trying to get lock; try "
         "restarting transaction (1213)", true},
        {"mariadb-dump: Couldn't execute 'ROLLBACK TO SAVEPOINT sp': SAVEPOINT sp does not exist (1305)", true},
        {"mariadb-dump: Error 1213: Deadlock found when trying to get lock; try restarting transaction when dumping table "
         "`qosylogtrans` at row: 5120", true},
        {"mariadb-dump: Error 1412: Table definition has changed, please retry transaction when dumping table `qoapmsup` at "
         "row: 0", true},
        {"mariadb-dump: Got error: 1146: \"Table 'toko.qoapmsup' doesn't exist\" when using LOCK TABLES", true},
        {"mariadb-dump: Got error: 1045: \"Access denied for user 'op'@'localhost' (using password: YES)\" when trying to "
         "connect", false},
        {"mariadb-dump: Couldn't execute 'SELECT 1': Lock wait timeout exceeded; try restarting transaction (1205)", false},
        {"mariadb-dump: Error 2013: Lost connection to server during query when dumping table `qoapmsup` at row: 12", false},
        {"mariadb-dump: Couldn't execute 'SELECT 1': some error (12130)", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(TqoBackUpMySQL::ReplacedMeanwhile(c.text), c.replaced) << c.text;
}


// A dump is whole when it holds every table, each with the closing line of its columns, and
// ends with the tool's closing line.
TEST(BackUpWhole, TablesLackingReadsEachTableToItsClosingLine)
{
    const QByteArray head = "-- MariaDB dump 10.19\n";
    const QByteArray a = "CREATE TABLE `qoapmsup` (\n  `IdMSup` int(11) NOT NULL,\n  PRIMARY KEY (`IdMSup`)\n"
                         ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;\n"
                         "INSERT INTO `qoapmsup` VALUES (1),(2);\n";
    const QByteArray b = "CREATE TABLE `qosylock` (\n  `NamaLock` varchar(20) NOT NULL\n) ENGINE=InnoDB;\n";
    const QByteArray end = "-- Dump completed on 2026-12-17  0:30:00\n";
    struct Case {
        const char* why;
        QByteArray text;
        QStringList lacking;
    };
    const Case cases[] = {
        {"both tables, closed, and the closing line", head + a + b + end, {}},
        {"a name in another case is the same table", head + QByteArray(a).replace("`qoapmsup` (", "`qoAPMSup` (") + b + end,
         {}},
        {"a table left out", head + a + end, {"qoSYLock"}},
        {"a table cut before its columns close", head + a + b.left(b.indexOf(") ENGINE")) + end, {"qoSYLock"}},
        {"a table named only in a row's text", head + a + "INSERT INTO `x` VALUES ('CREATE TABLE `qosylock` (');\n" + end,
         {"qoSYLock"}},
        {"no closing line: nothing is whole", head + a + b, {"qoAPMSup", "qoSYLock"}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        QFile f(dir.filePath("dump.sql"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.text);
        f.close();
        EXPECT_EQ(TqoBackUpMySQL::TablesLacking(f.fileName(), {"qoAPMSup", "qoSYLock"}), c.lacking);
    }
    EXPECT_EQ(TqoBackUpMySQL::TablesLacking(dir.filePath("tidak-ada.sql"), {"qoSYLock"}), QStringList{"qoSYLock"});
}

// A dump that lacks a table of the database, though the tool ended well, is no backup: it is
// said, and the file the user chose (here an older backup of that name) is left as it was,
// with no hidden part of the dump beside it.
TEST_F(BackUpTest, DumpLackingATableIsNotWritten)
{
    GlobalFixture f(name(), kUser, kPassword);
    ASSERT_TRUE(f->Connection->Connected());
    // A dump tool that leaves a table out and ends well, as one does when a restore moves the
    // tables away under it.
    useTool(f.global(), "first=\"$1\"; shift\nexec '%1' \"$first\" --ignore-table=" + name() + ".qoapmsup \"$@\"\n");
    const QString file = olderBackup();
    f.dialogs.fileNames.push_back(file);

    TqoBackUpMySQL backup(nullptr, &f.global());
    EXPECT_FALSE(backup.Run(true));
    ASSERT_EQ(f.dialogs.errors().size(), 1);
    EXPECT_EQ(f.dialogs.errors()[0], "Back up database gagal.\nBack up tidak utuh: tabel qoapmsup tidak ada di dalamnya "
                                     "(database berubah selama back up?). File " + file + " tidak ditulis.");
    EXPECT_TRUE(f.dialogs.texts(TqoDialogService::Information).isEmpty());
    EXPECT_EQ(olderBackupNow(), "-- old\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"BackUpDB_lama.sql"}));

    // The same tool with every table: written, under the chosen name.
    useTool(f.global(), "exec '%1' \"$@\"\n");
    f.dialogs.clear();
    f.dialogs.fileNames.push_back(file);
    ASSERT_TRUE(backup.Run(true)) << qPrintable(backup.ErrorText);
    EXPECT_TRUE(TqoBackUpMySQL::TablesLacking(file, {"qoAPMSup", "qoSYLock"}).isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"BackUpDB_lama.sql"}));
}

// The program's Back Up on a private server of scripts/db, writing into the folder where the
// commands keep their backups: the database ombrit with a company's rows and a workstation
// connected to it as the program's account.
class BackUpBesideCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s.base.isValid());
        ASSERT_EQ(s.db("start"), 0) << s.output.toStdString();
        ASSERT_EQ(s.db("create", {"ombrit"}), 0) << s.output.toStdString();
        s.sql("INSERT INTO ombrit.qoSYLogTrans (JenisTrans, IdTrans, Activity) "
              "SELECT 'RJL', seq, 'Create' FROM ombrit.seq_1_to_2000");
        ASSERT_EQ(createProgramAccount("ombrit", kUser, kPassword, s.server), QString());
        ASSERT_TRUE(QDir().mkpath(s.folder));
        f = std::make_unique<GlobalFixture>("ombrit", kUser, kPassword, s.setting("OMBRIT_DB_SOCKET"));
        ASSERT_TRUE(f->global().Connection->Connected());
        f->global().Setting->Path.BackUp = s.folder + "/";
        tables = s.sql("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = 'ombrit' "
                       "AND TABLE_TYPE = 'BASE TABLE'")
                     .split('\n');
        ASSERT_GT(tables.size(), 10);
    }
    void TearDown() override
    {
        f.reset();
        s.db("stop");
    }

    // Runs the Back Up into File while a client of the server holds the activity log locked.
    // Once the dump waits on that table, Meanwhile runs (on a thread of its own: the Back Up
    // waits for its tool), given the hidden files of the folder then; then the lock goes. The
    // Back Up's answer; dumpWaited tells whether Meanwhile ran.
    bool backUpHeld(const QString& File, const std::function<void(const QStringList&)>& Meanwhile)
    {
        QProcess holder;
        holder.start("mariadb", {"--no-defaults", "--socket=" + s.setting("OMBRIT_DB_SOCKET"), "-N", "-B", "--unbuffered"});
        holder.write("LOCK TABLES ombrit.qoSYLogTrans WRITE; SELECT CONNECTION_ID();\n");
        const QString lock = NextLine(holder);
        EXPECT_FALSE(lock.isEmpty()) << holder.readAllStandardError().toStdString();
        const QString waits = QString("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE USER = '%1' "
                                      "AND STATE LIKE 'Waiting for table%'")
                                  .arg(kUser);
        std::atomic<bool> ran{false};
        dumpWaited = false;
        std::unique_ptr<QThread> other(QThread::create([&] {
            // Bounded only for a test that fails: the Back Up waits for the lock meanwhile.
            const QDeadlineTimer failed(std::chrono::minutes(5));
            while (!dumpWaited && !ran && !failed.hasExpired())
                dumpWaited = s.sql(waits).toInt() > 0;
            if (dumpWaited)
                Meanwhile(QDir(s.folder).entryList(QDir::Files | QDir::Hidden).filter(QRegularExpression("^\\.")));
            s.sql("KILL " + lock);
        }));
        other->start();
        f->dialogs.fileNames.push_back(File);
        TqoBackUpMySQL backup(nullptr, &f->global());
        const bool done = backup.Run(false);
        ran = true;
        other->wait();
        holder.closeWriteChannel();
        holder.waitForFinished();
        return done;
    }
    QStringList filesInFolder() const { return QDir(s.folder).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    PrivateServer s;
    std::unique_ptr<GlobalFixture> f;
    QStringList tables;
    std::atomic<bool> dumpWaited{false};
};

// The commands clean what their own stopped backups left; the program's Back Up, written
// meanwhile beside them, is none of it: a status, or the `use` of a second scripts/run, while
// the dump runs leaves it whole.
TEST_F(BackUpBesideCommands, ACommandRunDuringTheDumpLeavesItWhole)
{
    struct Case {
        const char* why;
        QString command;
        QStringList args;
    };
    const Case cases[] = {
        {"the administrator asks for the status", "status", {}},
        {"a second scripts/run starts the program through use", "use", {"true"}},
    };
    QStringList written;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        f->dialogs.clear();
        // The name the question offers, as the commands' own backups are named.
        const QString file = TqoBackUpMySQL(nullptr, &f->global()).ProposedFileName();
        QStringList hidden;
        QString output;
        int code = -1;
        const bool done = backUpHeld(file, [&](const QStringList& Hidden) {
            hidden = Hidden;
            code = runDb(c.command, c.args, &output, s.env, s.server);
        });
        ASSERT_TRUE(dumpWaited);
        EXPECT_EQ(hidden.size(), 1) << "the dump being written, hidden: " << hidden.join(' ').toStdString();
        EXPECT_EQ(code, 0) << output.toStdString();
        EXPECT_TRUE(done) << f->dialogs.errors().join('\n').toStdString();
        EXPECT_TRUE(f->dialogs.errors().isEmpty()) << f->dialogs.errors().join('\n').toStdString();
        EXPECT_EQ(TqoBackUpMySQL::TablesLacking(file, tables), QStringList());
        written << QFileInfo(file).fileName();
        EXPECT_EQ(filesInFolder(), written) << "no hidden file left";
    }
}

// The server killed while the dump waits: the Back Up says so in words, with no reconnect
// (the dialog is not asked), the file chosen (an older backup) is left as it was, and nothing
// of the dump stays in the folder.
TEST_F(BackUpBesideCommands, TheServerKilledDuringTheDumpIsSaidAndLeavesNoPart)
{
    const QString file = s.folder + "/BackUpDB_ombrit_20261201.sql";
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("-- old\n");
    }
    QStringList hidden;
    const bool done = backUpHeld(file, [&](const QStringList& Hidden) {
        hidden = Hidden;
        s.kill();
    });
    ASSERT_TRUE(dumpWaited);
    EXPECT_EQ(hidden.size(), 1) << "the dump being written, hidden: " << hidden.join(' ').toStdString();
    EXPECT_FALSE(done);
    EXPECT_EQ(f->dialogs.errors(), QStringList({"Back up database gagal.\nHubungan ke server database terputus selama "
                                                "back up. File " + file + " tidak ditulis. Silakan ulangi."}));
    EXPECT_EQ(f->prompts, 0) << "no reconnect";
    EXPECT_TRUE(f->dialogs.texts(TqoDialogService::Information).isEmpty());
    EXPECT_EQ(filesInFolder(), QStringList({QFileInfo(file).fileName()}));
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "-- old\n");
}

}  // namespace
