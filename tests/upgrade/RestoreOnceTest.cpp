// A restore reads its file once: what its name stands for after the check (another file, a
// link elsewhere, more bytes, a pipe) is never loaded, and names that are no file are refused
// without a read that waits. A table counter with no room left, and a Back Up's file that its
// stopped writer left, are dealt with in words.
#include <QDir>
#include <QFile>
#include <QProcess>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/upgrade/RestoreNames.h"
#include "tests/upgrade/UpgradeSupport.h"

using namespace ombrit::test;
using namespace ombrit::test::upgrade;

namespace {

class RestoreOnce : public RestoreNames {
protected:
    // A good backup of the target with one more supplier: the file would pass every check,
    // and loaded, the target would hold that supplier.
    QString otherBackup()
    {
        const QString file = dir.filePath(QStringLiteral("lain.sql"));
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dump.left(end) + "INSERT INTO `qoapmsup` (`KdMSup`) VALUES ('JAHAT');\n" + dump.mid(end));
        return file;
    }
    // The files of the server folder's tmp/ that a restore copies its file to.
    // The copies whose restore is gone: the other tests' restores run beside this one.
    static QStringList copiesLeft()
    {
        QStringList left;
        for (const QString& name : QDir(serverFolder() + QStringLiteral("/tmp")).entryList({QStringLiteral("restore-*")}, QDir::Files)) {
            const pid_t pid = name.section(u'-', 1, 1).toInt();
            if (pid <= 0 || (::kill(pid, 0) != 0 && errno == ESRCH)) left << name;
        }
        return left;
    }
    int suppliersNamed(const QString& Code)
    {
        return scalarText(QStringLiteral("SELECT COUNT(*) FROM `%1`.qoAPMSup WHERE KdMSup = '%2'").arg(target, Code)).toInt();
    }
};

// Quoted for the shell.
QString sh(const QString& Path)
{
    QString q = Path;
    q.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + q + u'\'';
}

}  // namespace

// Between "checking" and "loading" the file's name is made to stand for something else, by
// the command the tests' build of the restore runs there: a good backup of other rows (renamed in,
// linked to, written over the checked file, a hard link), the checked file with a second
// database appended (which the check refuses by itself), a pipe no one writes. Each time the
// restore loads what it checked, whole, names the administrator's file, and waits for nothing.
TEST_F(RestoreOnce, WhatTheNameStandsForAfterTheCheckIsNeverLoaded)
{
    const QString evil = otherBackup();
    const QString second = dir.filePath(QStringLiteral("kedua.sql"));
    ASSERT_TRUE(dumpDatabase(other, second));
    const QString named = dir.filePath(QStringLiteral("BackUpDB_dicek.sql"));
    const QString kept = dir.filePath(QStringLiteral("dicek.asli"));
    struct Case {
        const char* why;
        bool link;      // the name is a symbolic link to the checked file
        QString after;  // the shell's command after the check
        const char* is; // what the name is after: "JAHAT" (the other backup), "grown", "fifo"
    };
    const Case cases[] = {
        {"another file renamed in its place", false, QStringLiteral("mv %1 %2 && cp %3 %1").arg(sh(named), sh(kept), sh(evil)),
         "JAHAT"},
        {"the link turned to another file", true, QStringLiteral("ln -sfn %1 %2").arg(sh(evil), sh(named)), "JAHAT"},
        {"the checked file written over", false, QStringLiteral("cat %1 > %2").arg(sh(evil), sh(named)), "JAHAT"},
        {"a hard link to another file in its place", false, QStringLiteral("rm %2 && ln %1 %2").arg(sh(evil), sh(named)),
         "JAHAT"},
        {"a second database appended", false, QStringLiteral("cat %1 >> %2").arg(sh(second), sh(named)), "grown"},
        {"a pipe no one writes in its place", false, QStringLiteral("rm -f %1 && mkfifo %1").arg(sh(named)), "fifo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        QFile::remove(named);
        QFile::remove(kept);
        if (c.link) {
            ASSERT_TRUE(QFile::copy(good, kept));
            ASSERT_TRUE(QFile::link(kept, named));
        } else {
            ASSERT_TRUE(QFile::copy(good, named));
        }
        const QProcessEnvironment env = afterCheckEnvironment(c.after);
        QString output;
        ASSERT_EQ(runDb(QStringLiteral("restore"), {target, named}, &output, env), 0) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("db: %1 restored into %2").arg(named, target))) << output.toStdString();
        EXPECT_FALSE(output.contains(QStringLiteral("/tmp/restore-"))) << output.toStdString();
        EXPECT_EQ(suppliersNamed(QStringLiteral("JAHAT")), 0);
        EXPECT_EQ(rowsNow(target, before), rows);
        EXPECT_EQ(schemaOf(target), fresh);
        EXPECT_EQ(copiesLeft(), QStringList{});
        // The name did stand for the other thing while the restore went on.
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(named).constData(), &st), 0);
        if (QLatin1String(c.is) == QLatin1String("fifo")) {
            EXPECT_TRUE(S_ISFIFO(st.st_mode));
        } else {
            QFile now(named);
            ASSERT_TRUE(now.open(QIODevice::ReadOnly));
            const QByteArray text = now.readAll();
            if (QLatin1String(c.is) == QLatin1String("grown"))
                EXPECT_EQ(text.size(), QFileInfo(good).size() + QFileInfo(second).size());
            else
                EXPECT_TRUE(text.contains("'JAHAT'"));
        }
    }
    QFile::remove(named);
    // The other backup itself passes every check: what the restores above did not load, one of
    // its own loads.
    QString output;
    ASSERT_EQ(runDb(QStringLiteral("restore"), {target, evil}, &output, backupEnvironment()), 0) << output.toStdString();
    EXPECT_EQ(suppliersNamed(QStringLiteral("JAHAT")), 1);
}

// Names that are no backup's file, each as a hostile administrator's other spelling of one: a
// file of the kernel's that a read of its size would never end, a link to a pipe or a device,
// the same pipe by /proc. Each is refused in words at once, nothing waits on a writer, and no
// copy is left.
TEST_F(RestoreOnce, ANameThatIsNoFileIsRefusedWithoutWaiting)
{
    const QString fifo = dir.filePath(QStringLiteral("pipa"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString toFifo = dir.filePath(QStringLiteral("ke-pipa.sql")), toDevice = dir.filePath(QStringLiteral("ke-nol.sql"));
    ASSERT_TRUE(QFile::link(fifo, toFifo));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), toDevice));
    // Held open for writing by no one: a read of it would wait for ever.
    const int keep = ::open(QFile::encodeName(fifo).constData(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(keep, 0);
    struct Case {
        QString file;
        const char* said;
    };
    const Case cases[] = {
        {QStringLiteral("/proc/self/environ"), " is not a whole backup of a database: it does not begin as a dump does"},
        {QStringLiteral("/proc/kmsg"), " is not a whole backup of a database: it does not begin as a dump does"},
        {toFifo, "db: cannot read "},
        {toDevice, "db: cannot read "},
        {QStringLiteral("/proc/%1/fd/%2").arg(QCoreApplication::applicationPid()).arg(keep), "db: cannot read "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        QString output;
        EXPECT_EQ(runDb(QStringLiteral("restore"), {target, c.file}, &output, backupEnvironment()), 1) << output.toStdString();
        EXPECT_TRUE(output.contains(QLatin1String(c.said))) << output.toStdString();
        EXPECT_EQ(rowsNow(target, before), rows);
        EXPECT_EQ(copiesLeft(), QStringList{});
    }
    ::close(keep);
}

// A table option AUTO_INCREMENT at its column's highest leaves the program no number for a
// new row (it could add no supplier): refused naming the table, in each spelling.
TEST_F(RestoreOnce, ATableCounterWithNoRoomLeftIsRefusedNamingTheTable)
{
    const struct {
        const char* why;
        QByteArray sql;
        const char* table;
    } cases[] = {
        {"the column's own highest", "ALTER TABLE `qoarmcust` AUTO_INCREMENT=2147483647;", "qoarmcust"},
        {"in a versioned comment", "/*!50000 ALTER TABLE `qoapmsup` AUTO_INCREMENT=2147483647 */;", "qoapmsup"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const QString output = expectRefused(attackFile(c.sql), QStringLiteral("it leaves no room for a new row in the table ") +
                                                                    QLatin1String(c.table));
        EXPECT_TRUE(output.contains(QStringLiteral("AUTO_INCREMENT"))) << output.toStdString();
    }
    // One number left below the highest is room enough.
    QString output;
    ASSERT_EQ(runDb(QStringLiteral("restore"), {target, attackFile("ALTER TABLE `qoarmcust` AUTO_INCREMENT=2147483646;")},
                    &output, backupEnvironment()),
              0)
        << output.toStdString();
    expectRestoredAgain();
}

// Beyond its column's highest, a counter is kept by the server only while it holds the table
// open; opened anew (on a busy server, during the load itself) it reads the highest row + 1.
// Whichever the server did, the file is restored with that counter, never refused.
TEST_F(RestoreOnce, ATableCounterBeyondItsColumnIsReadAsTheServerReadsItAgain)
{
    const struct {
        const char* why;
        QByteArray sql;
        const char* table;
        const char* column;
    } cases[] = {
        {"the highest number there is", "ALTER TABLE `qoapmsup` AUTO_INCREMENT=18446744073709551615;", "qoapmsup", "IdMSup"},
        {"in a versioned comment", "/*!50000 ALTER TABLE `qoarmcust` AUTO_INCREMENT=9223372036854775807 */;", "qoarmcust",
         "IdMCust"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        QString output;
        ASSERT_EQ(runDb(QStringLiteral("restore"), {target, attackFile(c.sql)}, &output, backupEnvironment()), 0)
            << output.toStdString();
        EXPECT_EQ(rowsNow(target, before), rows);
        const QString counter = scalarText(QStringLiteral("SELECT AUTO_INCREMENT FROM information_schema.TABLES WHERE "
                                                          "TABLE_SCHEMA = '%1' AND TABLE_NAME = '%2'")
                                               .arg(target, QLatin1String(c.table)));
        EXPECT_EQ(counter, scalarText(QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM `%2`.%3")
                                          .arg(QLatin1String(c.column), target, QLatin1String(c.table))));
        // Said when this server still held the counter the file gave.
        if (output.contains(QStringLiteral("the counter (AUTO_INCREMENT) of the table")))
            EXPECT_TRUE(output.contains(QStringLiteral("the counter (AUTO_INCREMENT) of the table %1 was at ").arg(QLatin1String(c.table))))
                << output.toStdString();
    }
    expectRestoredAgain();
}

// A Back Up of the program that stopped while writing (killed, or its computer off) left its
// hidden file, a whole company's data: the next scripts/db command removes it, saying so; one
// whose writer lives, or whose lock another holds, and any other file stay.
TEST_F(RestoreOnce, AStoppedBackUpsFileIsRemovedByTheNextCommand)
{
    const QString folder = backupFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    // No process has this pid: above the system's highest.
    QFile maxPid(QStringLiteral("/proc/sys/kernel/pid_max"));
    ASSERT_TRUE(maxPid.open(QIODevice::ReadOnly));
    const QString dead = QString::number(maxPid.readAll().trimmed().toLongLong() + 1);
    const QString stopped = folder + QStringLiteral("/.BackUpDB_ombrit_20261215.sql.%1.writing").arg(dead);
    const QString locked = folder + QStringLiteral("/.BackUpDB_ombrit_20261216.sql.%1.writing").arg(dead);
    const QString living = folder + QStringLiteral("/.BackUpDB_ombrit_20261217.sql.%1.writing").arg(QCoreApplication::applicationPid());
    const QString unlike = folder + QStringLiteral("/.BackUpDB_ombrit_20261218.sql.writing");
    for (const QString& f : {stopped, locked, living, unlike}) {
        QFile w(f);
        ASSERT_TRUE(w.open(QIODevice::WriteOnly));
        w.write("-- MariaDB dump\n");
    }
    // Held as a Back Up of another computer sharing the folder holds it.
    const int held = ::open(QFile::encodeName(locked).constData(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    QString output;
    ASSERT_EQ(runDb(QStringLiteral("status"), {}, &output, backupEnvironment()), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("db: removed %1, which a Back Up of the program that stopped while writing left")
                                    .arg(stopped)))
        << output.toStdString();
    EXPECT_FALSE(QFile::exists(stopped));
    for (const QString& f : {locked, living, unlike}) EXPECT_TRUE(QFile::exists(f)) << f.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("20261216"))) << output.toStdString();
    ::close(held);
    // Its lock let go, the next command removes it too.
    ASSERT_EQ(runDb(QStringLiteral("status"), {}, &output, backupEnvironment()), 0) << output.toStdString();
    EXPECT_FALSE(QFile::exists(locked));
    EXPECT_TRUE(QFile::exists(living));
}
