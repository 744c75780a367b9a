// A backup is whole or is not written: a backup and a restore of one database never meet, and
// a dump that lacks a table of the schema is kept under no name. What a killed restore left is
// cleaned by the next command, whichever it is; a file that would put less in the database's
// place than a company's data is refused in words.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include <signal.h>
#include <unistd.h>

#include "tests/support/ChildProcess.h"
#include "tests/support/DbScript.h"
#include "tests/support/TestDatabase.h"
#include "tests/upgrade/UpgradeSupport.h"

using namespace ombrit::test;

namespace {

class BackupWhole : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (const QString& db : made) exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(db));
    }
    // A database of today's schema, named after this program's own with Suffix, holding a
    // company's rows.
    QString companyDatabase(const QString& Suffix)
    {
        const QString db = databaseName() + Suffix;
        made << db;
        exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(db));
        QString output;
        EXPECT_EQ(runDb(QStringLiteral("create"), {db}, &output), 0) << output.toStdString();
        EXPECT_TRUE(exec(QStringLiteral("INSERT INTO `%1`.qoAPMSup (KdMSup) VALUES ('S1'), ('S2')").arg(db)));
        EXPECT_TRUE(exec(QStringLiteral("INSERT INTO `%1`.qoSYLogTrans (JenisTrans, IdTrans, Activity) "
                                        "SELECT 'RJL', seq, 'Create' FROM seq_1_to_2000").arg(db)));
        return db;
    }
    // Db dumped as the program's Back Up writes it into a file of the test's folder; empty
    // when the dump failed.
    QString dumped(const QString& Db)
    {
        const QString file = dir.filePath(Db + QStringLiteral(".sql"));
        return dir.isValid() && dumpDatabase(Db, file) ? file : QString();
    }
    // Every base table of Db with the checksum of its rows.
    static QStringList contentOf(const QString& Db)
    {
        const QStringList tables = rowTexts(QStringLiteral(
            "SELECT CONCAT('`', TABLE_SCHEMA, '`.`', TABLE_NAME, '`') FROM information_schema.TABLES "
            "WHERE TABLE_SCHEMA = '%1' AND TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME").arg(Db));
        if (tables.isEmpty()) return {};
        QStringList sums = rowTexts(QStringLiteral("CHECKSUM TABLE ") + tables.join(QStringLiteral(", ")));
        for (QString& s : sums) s.remove(0, Db.size() + 1);
        return sums;
    }
    QProcessEnvironment backupEnvironment() const
    {
        QProcessEnvironment env;
        env.insert(QStringLiteral("OMBRIT_BACKUP_DIR"), folder());
        return env;
    }
    QString folder() const { return dir.filePath(QStringLiteral("BackUp")); }
    // The files in the backup folder, hidden ones too.
    QStringList filesInFolder() const
    {
        return QDir(folder()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    QTemporaryDir dir;
    QStringList made;
};

// A backup started at each step of a restore waits for the restore, saying so, and then
// writes what the restore put in place, whole: restored into a database of its own it holds
// the same rows. The restore is held at its step (stopped) until the backup said it waits.
TEST_F(BackupWhole, ABackupStartedAtEachStepOfARestoreWaitsAndIsWhole)
{
    const QProcessEnvironment env = backupEnvironment();
    const QString target = companyDatabase(QStringLiteral("_utuh"));
    const QString file = dumped(target);
    ASSERT_FALSE(file.isEmpty());
    const QStringList restored = contentOf(target);
    const QString copy = databaseName() + QStringLiteral("_utuh_salinan");
    made << copy;

    struct Step {
        QString line;
        const char* why;
    };
    const Step steps[] = {
        {QStringLiteral("db: checking ") + file, "the file's text is read"},
        {QStringLiteral("db: loading "), "the copy is filled"},
        {QStringLiteral("db: upgrading what was loaded"), "the copy is brought to today's schema"},
        {QStringLiteral("db: swapping the loaded tables in for those of ") + target, "the tables change places"},
        {QStringLiteral("db: writing what %1 held before").arg(target), "the replaced tables are written out"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.why);
        // Each restore replaces something the file does not hold.
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM `%1`.qoSYLogTrans WHERE IdTrans > 1000").arg(target)));
        QString restoreOutput, backupOutput, output;
        const auto restore = startDb(QStringLiteral("restore"), {target, file}, env);
        ASSERT_EQ(lineOf(*restore, {step.line}, &restoreOutput), 0) << restoreOutput.toStdString();
        const pid_t held = pid_t(restore->processId());
        ASSERT_EQ(::kill(held, SIGSTOP), 0);
        auto resume = qScopeGuard([&] { ::kill(held, SIGCONT); });
        const auto backup = startDb(QStringLiteral("backup"), {target}, env);
        ASSERT_EQ(lineOf(*backup,
                         {QStringLiteral("db: waiting until the restore of %1 (pid %2) ends").arg(target).arg(held),
                          folder() + u'/'},
                         &backupOutput),
                  0)
            << backupOutput.toStdString();
        resume.dismiss();
        ::kill(held, SIGCONT);
        ASSERT_EQ(finished(*restore, &restoreOutput), 0) << restoreOutput.toStdString();
        ASSERT_EQ(finished(*backup, &backupOutput), 0) << backupOutput.toStdString();
        EXPECT_EQ(contentOf(target), restored);
        const QString written = lastLine(backupOutput);
        ASSERT_TRUE(written.startsWith(folder() + u'/')) << backupOutput.toStdString();
        ASSERT_EQ(runDb(QStringLiteral("restore"), {copy, written}, &output, env), 0) << output.toStdString();
        EXPECT_EQ(contentOf(copy), restored);
    }
}

// A dump that lacks a table the database held as it began is kept under no name, and says
// which; a table an upgrade step makes is no part of every database (one of an earlier build
// lacks it until its upgrade), so a database without it is backed up.
TEST_F(BackupWhole, ADumpLackingATableIsKeptUnderNoName)
{
    ASSERT_TRUE(dir.isValid());
    const QProcessEnvironment env = backupEnvironment();
    struct Case {
        const char* why;
        QString table;
        bool written;
    };
    const Case cases[] = {
        {"a table of every build's schema", QStringLiteral("qoAPMSup"), false},
        {"the activity log, which holds most of the rows", QStringLiteral("qoSYLogTrans"), false},
        {"a table an upgrade step makes, which an earlier build lacks", QStringLiteral("qoKBGiroTutup"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const QString db = companyDatabase(QStringLiteral("_kurang"));
        ASSERT_TRUE(exec(QStringLiteral("DROP TABLE `%1`.`%2`").arg(db, c.table)));
        QString output;
        const QStringList before = filesInFolder();
        ASSERT_EQ(runDb(QStringLiteral("backup"), {db}, &output, env), c.written ? 0 : 1) << output.toStdString();
        if (c.written) {
            EXPECT_EQ(filesInFolder().size(), before.size() + 1) << output.toStdString();
            EXPECT_TRUE(lastLine(output).startsWith(folder() + u'/')) << output.toStdString();
        } else {
            EXPECT_TRUE(output.contains(QStringLiteral("db: the dump of %1 lacks tables of the program's schema: %2; it is "
                                                       "no whole backup and was not kept")
                                            .arg(db, c.table.toLower())))
                << output.toStdString();
            EXPECT_EQ(filesInFolder(), before) << "neither a backup nor its hidden part";
        }
    }
}

// A file that would put less than the company's data in the database's place is refused in
// words before anything is loaded, the database unchanged and no copy left.
TEST_F(BackupWhole, AFileOfPartOfTheDataIsRefusedInWords)
{
    ASSERT_TRUE(dir.isValid());
    const QProcessEnvironment env = backupEnvironment();
    const QString target = companyDatabase(QStringLiteral("_sebagian"));
    const QStringList content = contentOf(target);
    const QString fresh = databaseName() + QStringLiteral("_baru");
    made << fresh;
    exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(fresh));
    QString output;
    ASSERT_EQ(runDb(QStringLiteral("create"), {fresh}, &output), 0) << output.toStdString();
    const auto dumpedAs = [&](const QString& Name, const QString& Db, const QStringList& Shape) {
        const QString file = dir.filePath(Name);
        EXPECT_TRUE(dumpDatabase(Db, file, Shape));
        return file;
    };
    // A value's NUL byte, raw, where a dump writes \0.
    QString nul = dumpedAs(QStringLiteral("nul.sql"), target, {QStringLiteral("-B")});
    {
        QFile f(nul);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray text = f.readAll();
        const qsizetype at = text.indexOf("'S2'");
        ASSERT_GE(at, 0);
        text.replace(at + 2, 1, QByteArray("\0", 1));
        ASSERT_TRUE(f.seek(0));
        f.write(text);
    }
    struct Case {
        const char* why;
        QString file;
        QString words;
    };
    const Case cases[] = {
        {"some rows only", dumpedAs(QStringLiteral("where.sql"), target, {QStringLiteral("--where=1"), QStringLiteral("-B")}),
         QStringLiteral("it holds only the rows of its tables that a condition chose (a dump written with --where) (line ")},
        {"some rows, the comments that mark them left out: so are the dump's first and last lines",
         dumpedAs(QStringLiteral("where-bare.sql"), target,
                {QStringLiteral("--skip-comments"), QStringLiteral("--where=1"), QStringLiteral("-B")}),
         QStringLiteral("it does not begin as a dump does")},
        {"a database just created: the program's bookkeeping alone",
         dumpedAs(QStringLiteral("baru.sql"), fresh, {QStringLiteral("-B")}),
         QStringLiteral("it holds no rows but the program's own bookkeeping (qosylock, qosyupgrade): no data of a company")},
        {"a raw NUL byte in a value", nul,
         QStringLiteral("it holds a raw NUL byte, which a dump writes as \\0 (a file changed after its dump?) (line ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_EQ(runDb(QStringLiteral("restore"), {target, c.file}, &output, env), 1) << output.toStdString();
        EXPECT_TRUE(output.contains(c.file + QStringLiteral(" is not a whole backup of a database: ") + c.words))
            << output.toStdString();
        EXPECT_FALSE(output.contains(QStringLiteral("db: loading "))) << output.toStdString();
        EXPECT_EQ(contentOf(target), content);
        EXPECT_EQ(rowTexts(QStringLiteral("SHOW DATABASES LIKE '%1\\_%'").arg(target)), QStringList());
    }
}

// Commands that wait for a database's lock say for whom, and again when that changes: a third
// restore names the first, then the second when the second takes its turn; a restore started
// while a backup is written names the backup.
TEST_F(BackupWhole, EachWaitingCommandSaysWhomItWaitsFor)
{
    const QProcessEnvironment env = backupEnvironment();
    const QString target = companyDatabase(QStringLiteral("_giliran"));
    const QString file = dumped(target);
    ASSERT_FALSE(file.isEmpty());
    const QString waiting = QStringLiteral("db: waiting until the %1 of ") + target + QStringLiteral(" (pid %2) ends");

    QString firstOutput, secondOutput, thirdOutput;
    const auto first = startDb(QStringLiteral("restore"), {target, file}, env);
    ASSERT_EQ(lineOf(*first, {QStringLiteral("db: checking ")}, &firstOutput), 0) << firstOutput.toStdString();
    const pid_t held = pid_t(first->processId());
    ASSERT_EQ(::kill(held, SIGSTOP), 0);
    auto resume = qScopeGuard([&] { ::kill(held, SIGCONT); });
    const auto second = startDb(QStringLiteral("restore"), {target, file}, env);
    ASSERT_EQ(lineOf(*second, {waiting.arg(QStringLiteral("restore")).arg(held)}, &secondOutput), 0)
        << secondOutput.toStdString();
    const auto third = startDb(QStringLiteral("restore"), {target, file}, env);
    ASSERT_EQ(lineOf(*third, {waiting.arg(QStringLiteral("restore")).arg(held)}, &thirdOutput), 0)
        << thirdOutput.toStdString();
    resume.dismiss();
    ::kill(held, SIGCONT);
    ASSERT_EQ(finished(*first, &firstOutput), 0) << firstOutput.toStdString();
    // Whichever of the two goes next, the other names it.
    const int next = lineOf(*second, {QStringLiteral("db: checking "), waiting.arg(QStringLiteral("restore")).arg(third->processId())},
                            &secondOutput);
    ASSERT_GE(next, 0) << secondOutput.toStdString();
    if (next == 0)
        ASSERT_EQ(lineOf(*third, {waiting.arg(QStringLiteral("restore")).arg(second->processId())}, &thirdOutput), 0)
            << thirdOutput.toStdString();
    ASSERT_EQ(finished(*second, &secondOutput), 0) << secondOutput.toStdString();
    ASSERT_EQ(finished(*third, &thirdOutput), 0) << thirdOutput.toStdString();

    // A backup held on a table a workstation has locked: a restore waits for it, naming it.
    QSqlDatabase clerk = upgrade::connectionBesideCommands(QStringLiteral("backup_clerk_giliran"), target);
    ASSERT_TRUE(exec(QStringLiteral("LOCK TABLES qoSYLogTrans WRITE"), clerk));
    auto unlock = qScopeGuard([&] { exec(QStringLiteral("UNLOCK TABLES"), clerk); });
    QString backupOutput, restoreOutput;
    const auto backup = startDb(QStringLiteral("backup"), {target}, env);
    // The dump waits on the locked table once the backup holds the database's lock.
    const QString dumpWaits = QStringLiteral(
        "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB = '%1' AND STATE LIKE 'Waiting for table%'").arg(target);
    const QSqlDatabase watch = upgrade::connectionBesideCommands(QStringLiteral("backup_watch_giliran"), QString());
    while (scalarText(dumpWaits, watch) == QStringLiteral("0") && !backup->waitForFinished(20)) {
    }
    ASSERT_EQ(backup->state(), QProcess::Running) << backup->readAll().toStdString();
    const auto restore = startDb(QStringLiteral("restore"), {target, file}, env);
    ASSERT_EQ(lineOf(*restore, {waiting.arg(QStringLiteral("backup")).arg(backup->processId()), QStringLiteral("db: checking ")},
                     &restoreOutput),
              0)
        << restoreOutput.toStdString();
    unlock.dismiss();
    exec(QStringLiteral("UNLOCK TABLES"), clerk);
    ASSERT_EQ(finished(*backup, &backupOutput), 0) << backupOutput.toStdString();
    ASSERT_EQ(finished(*restore, &restoreOutput), 0) << restoreOutput.toStdString();
}

// A restore killed outright, at each of its steps, leaves what that step had made: its loader
// account and the account's option file (with its password) and the copy it was loading; the
// loaded copy and the empty database for what the database held, at the swap; that database
// full and a backup cut short, as it keeps it. Whichever command comes next cleans them up, by
// the restore's record: status, use (scripts/run's) and backup alike. What a kept database
// holds is named, not dropped. A database whose name only looks like a restore's copy, which no
// record names, is neither dropped nor named.
TEST(BackupWholeServer, WhatAKilledRestoreLeftIsCleanedByEveryCommand)
{
    PrivateServer s;
    ASSERT_TRUE(s.base.isValid());
    const auto stopAtEnd = qScopeGuard([&] { s.db(QStringLiteral("stop")); });
    // Enough rows that the load lasts beyond its first table.
    const QString file = s.startWithBackup(300000);
    ASSERT_FALSE(file.isEmpty()) << s.output.toStdString();
    const QString tmp = s.server + QStringLiteral("/tmp");
    const QString loaders = QStringLiteral("SELECT COUNT(*) FROM mysql.global_priv WHERE User LIKE 'ombrit\\_pulih\\_%'");
    const QString copies = QStringLiteral("SHOW DATABASES LIKE 'ombrit\\_%'");
    // Named as a kept database is, made by no restore: left alone, never named.
    s.sql(QStringLiteral("CREATE DATABASE ombrit_lama_20261201000000; "
                         "CREATE TABLE ombrit_lama_20261201000000.qoSYLock (NamaLock VARCHAR(20))"));
    const QString lookalike = QStringLiteral("ombrit_lama_20261201000000");
    const auto hidden = [&] {
        return QDir(s.folder).entryList({QStringLiteral(".BackUpDB_*")}, QDir::Files | QDir::Hidden);
    };
    QProcessEnvironment env = s.env;
    env.insert(QStringLiteral("OMBRIT_DB_LOCK_WAIT"), QStringLiteral("600"));

    struct Step {
        const char* what;
        // The restore is killed once this holds.
        std::function<bool(QProcess&, QString*)> reached;
        // What the next command says, and the kept database it names (empty: none).
        QStringList words;
        bool named;
    };
    std::unique_ptr<QProcess> workstation;
    const Step steps[] = {
        {"the load has begun: the copy holds a table",
         [&](QProcess& Restore, QString*) {
             while (!Restore.waitForFinished(5))
                 if (s.sql(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES "
                                          "WHERE TABLE_SCHEMA = 'ombrit_pulih_tmp'")).toInt() > 0)
                     return s.sql(loaders) == QStringLiteral("1") &&
                            QDir(tmp).entryList({QStringLiteral("ombrit_pulih_*.cnf")}, QDir::Files).size() == 1;
             return false;
         },
         {QStringLiteral("db: dropped ombrit_pulih_tmp, what a restore of ombrit that was stopped had loaded"),
          QStringLiteral("db: dropped the account ombrit_pulih_")},
         false},
        {"the swap has begun: it waits for a workstation's transaction",
         [&](QProcess& Restore, QString* Output) {
             workstation = std::make_unique<QProcess>();
             workstation->start(QStringLiteral("mariadb"),
                                {QStringLiteral("--no-defaults"),
                                 QStringLiteral("--socket=") + s.setting(QStringLiteral("OMBRIT_DB_SOCKET")),
                                 QStringLiteral("-N"), QStringLiteral("-B"), QStringLiteral("--unbuffered"),
                                 QStringLiteral("ombrit")});
             workstation->write("START TRANSACTION; SELECT COUNT(*) FROM qoAPMSup;\n");
             if (NextLine(*workstation).isEmpty()) return false;
             return lineOf(Restore, {QStringLiteral("db: waiting up to 600 s for the connections to ombrit")}, Output) == 0;
         },
         {QStringLiteral("db: dropped ombrit_pulih_tmp, what a restore of ombrit that was stopped had loaded"),
          QStringLiteral("which a restore of ombrit stopped at its swap left empty")},
         false},
        {"the replaced data is being written to the backup folder",
         [&](QProcess& Restore, QString*) {
             while (!Restore.waitForFinished(5))
                 if (!hidden().isEmpty()) return true;
             return false;
         },
         {QStringLiteral("db: removed ") + s.folder + QStringLiteral("/.BackUpDB_ombrit_"),
          QStringLiteral("holds what ombrit held before a restore that was stopped")},
         true},
    };
    struct Case {
        QString command;
        QStringList args;
    };
    const Case cases[] = {
        {QStringLiteral("status"), {}},
        {QStringLiteral("use"), {QStringLiteral("true")}},
        {QStringLiteral("backup"), {QStringLiteral("ombrit")}},
    };
    for (const Case& c : cases) {
        for (const Step& step : steps) {
            SCOPED_TRACE(c.command.toStdString() + ", killed when " + step.what);
            const auto restore = startDb(QStringLiteral("restore"), {QStringLiteral("ombrit"), file}, env, s.server);
            QString restoreOutput;
            ASSERT_TRUE(step.reached(*restore, &restoreOutput)) << (restoreOutput + restore->readAll()).toStdString();
            const QList<qint64> children = descendants(restore->processId());
            restore->kill();
            for (qint64 pid : children) ::kill(pid_t(pid), SIGKILL);
            ASSERT_TRUE(restore->waitForFinished());
            if (workstation) {
                workstation->kill();
                workstation->waitForFinished();
                workstation.reset();
            }

            ASSERT_EQ(s.db(c.command, c.args), 0) << s.output.toStdString();
            EXPECT_EQ(s.sql(loaders), QStringLiteral("0"));
            EXPECT_EQ(QDir(tmp).entryList({QStringLiteral("ombrit_pulih_*"), QStringLiteral("swap-*")},
                                          QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
                      QStringList());
            EXPECT_EQ(hidden(), QStringList());
            for (const QString& words : step.words) EXPECT_TRUE(s.output.contains(words)) << s.output.toStdString();
            EXPECT_FALSE(s.output.contains(lookalike)) << s.output.toStdString();
            const QRegularExpressionMatch kept =
                QRegularExpression(QStringLiteral("db: the database (ombrit_lama_[0-9]{14}) holds what ombrit held "
                                                  "before a restore that was stopped"))
                    .match(s.output);
            EXPECT_EQ(kept.hasMatch(), step.named) << s.output.toStdString();
            QStringList left{lookalike};
            if (kept.hasMatch()) left << kept.captured(1);
            EXPECT_EQ(s.sql(copies).split(u'\n'), left);
            // Named by the next command too, until dropped.
            if (kept.hasMatch()) {
                ASSERT_EQ(s.db(QStringLiteral("status")), 0) << s.output.toStdString();
                EXPECT_TRUE(s.output.contains(kept.captured(0))) << s.output.toStdString();
                ASSERT_EQ(s.db(QStringLiteral("drop-copy"), {kept.captured(1)}), 0) << s.output.toStdString();
            }
        }
    }
    EXPECT_EQ(s.sql(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = '%1'").arg(lookalike)),
              QStringLiteral("1"));
}

}  // namespace
