// The database backup: a dump written by mariadb-dump that loads back into an empty server
// database, a failing dump reported as a failure, the password kept off the command line.
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/config/qoSetting.h"
#include "foundation/qoBackUpMySQL.h"
#include "foundation/query/qoDBMySQL.h"
#include "tests/support/GlobalFixture.h"

using namespace ombrit::test;

namespace {

const QString kUser = "ombrit_bk";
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
    ASSERT_TRUE(load.waitForFinished(60000));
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
    const QString first = dir.filePath("BackUpDB_" + name() + "_" + QDate::currentDate().toString("yyyyMMdd"));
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
    EXPECT_EQ(offered, QStringList({first + ".sql", first + "_2.sql", first + "_3.sql"}));
    for (const QString& file : offered) {
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_TRUE(written.readAll().contains("-- Dump completed")) << qPrintable(file);
    }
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
    const QString tools = dir.filePath("alat");
    ASSERT_TRUE(QDir().mkpath(tools));
    QFile tool(tools + "/mariadb-dump");
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    tool.write(QString("#!/bin/sh\nfirst=\"$1\"; shift\nexec '%1' \"$first\" --ignore-table=%2.qoapmsup \"$@\"\n")
                   .arg(QStandardPaths::findExecutable("mariadb-dump"), name())
                   .toUtf8());
    tool.close();
    ASSERT_TRUE(tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    f->Setting->Path.XAMPP = tools + "/";
    const QString file = dir.filePath("BackUpDB_lama.sql");
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("-- old\n");
    }
    f.dialogs.fileNames.push_back(file);

    TqoBackUpMySQL backup(nullptr, &f.global());
    EXPECT_FALSE(backup.Run(true));
    ASSERT_EQ(f.dialogs.errors().size(), 1);
    EXPECT_EQ(f.dialogs.errors()[0], "Back up database gagal.\nBack up tidak utuh: tabel qoapmsup tidak ada di dalamnya "
                                     "(database berubah selama back up?). File " + file + " tidak ditulis.");
    EXPECT_TRUE(f.dialogs.texts(TqoDialogService::Information).isEmpty());
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "-- old\n");
    EXPECT_EQ(QDir(dir.path()).entryList({"*.part", ".*.part"}, QDir::Files | QDir::Hidden), QStringList());

    // The same tool with every table: written, under the chosen name.
    tool.open(QIODevice::WriteOnly | QIODevice::Truncate);
    tool.write(QString("#!/bin/sh\nexec '%1' \"$@\"\n").arg(QStandardPaths::findExecutable("mariadb-dump")).toUtf8());
    tool.close();
    f.dialogs.clear();
    f.dialogs.fileNames.push_back(file);
    ASSERT_TRUE(backup.Run(true)) << qPrintable(backup.ErrorText);
    EXPECT_TRUE(TqoBackUpMySQL::TablesLacking(file, {"qoAPMSup", "qoSYLock"}).isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList({".*.part"}, QDir::Files | QDir::Hidden), QStringList());
}

}  // namespace
