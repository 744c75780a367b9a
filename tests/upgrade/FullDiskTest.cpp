// The server's failures are the server's: with the disk of its folder full, a good backup is
// not called a bad one, and a backup that cannot be written says the disk is full. A private
// server whose folder is a small file system of its own, filled for real.
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/DbScript.h"

using namespace ombrit::test;

namespace {

// The bytes left on the file system of Path.
qint64 bytesLeft(const QString& Path)
{
    struct statvfs fs {};
    return ::statvfs(QFile::encodeName(Path).constData(), &fs) == 0 ? qint64(fs.f_bavail) * qint64(fs.f_frsize) : -1;
}

// A file on Path's file system taking all of it but Keep bytes.
bool fillBut(const QString& Ballast, qint64 Keep)
{
    QFile::remove(Ballast);
    const qint64 take = bytesLeft(QFileInfo(Ballast).path()) - Keep;
    if (take <= 0) return take == 0;
    const int fd = ::open(QFile::encodeName(Ballast).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return false;
    const bool ok = ::posix_fallocate(fd, 0, take) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

// The server folder and its backup folder on a file system of 512 MB, filled but for a few
// megabytes: the restore's copy of the file fits, the load does not. The restore says the disk
// is full and that the file was not judged, the database unchanged; a backup then (the disk full
// but for a few kilobytes) says the same and keeps no half file. With room again, the same file
// restores and the backup is written.
TEST(FullDisk, AFullDiskIsSaidAsTheServersNotTheFiles)
{
    PrivateServer s;
    ASSERT_TRUE(s.base.isValid());
    ASSERT_EQ(::mount("tmpfs", QFile::encodeName(s.base.path()).constData(), "tmpfs", 0, "size=512m,mode=0700"), 0)
        << "mounting a small file system needs root";
    const auto unmount = qScopeGuard([&] {
        s.db(QStringLiteral("stop"));
        ::umount2(QFile::encodeName(s.base.path()).constData(), MNT_DETACH);
    });
    const QString written = s.startWithBackup(20000);
    ASSERT_FALSE(written.isEmpty()) << s.output.toStdString();
    // The administrator's file is elsewhere, as good as it was written.
    QTemporaryDir elsewhere;
    const QString file = elsewhere.filePath(QStringLiteral("BackUpDB_ombrit.sql"));
    ASSERT_TRUE(QFile::copy(written, file));
    QFile::remove(written);
    const QString rows = s.sql(QStringLiteral("SELECT COUNT(*) FROM ombrit.qoSYLogTrans"));
    ASSERT_EQ(rows, QStringLiteral("20000"));
    s.sql(QStringLiteral("DELETE FROM ombrit.qoSYLogTrans WHERE IdTrans > 10000"));

    const QString ballast = s.base.filePath(QStringLiteral("isi"));
    ASSERT_TRUE(fillBut(ballast, QFileInfo(file).size() + (3 << 20)));
    ASSERT_NE(s.db(QStringLiteral("restore"), {QStringLiteral("ombrit"), file}), 0) << s.output.toStdString();
    EXPECT_TRUE(s.output.contains(QStringLiteral("the server could not go on while %1 was loading: the disk is full").arg(file)))
        << s.output.toStdString();
    EXPECT_TRUE(s.output.contains(QStringLiteral("%1 was not judged and ombrit is unchanged").arg(file))) << s.output.toStdString();
    EXPECT_FALSE(s.output.contains(QStringLiteral("is not a whole backup"))) << s.output.toStdString();
    EXPECT_EQ(s.sql(QStringLiteral("SELECT COUNT(*) FROM ombrit.qoSYLogTrans")), QStringLiteral("10000"));

    ASSERT_TRUE(fillBut(ballast, 64 << 10));
    ASSERT_NE(s.db(QStringLiteral("backup"), {QStringLiteral("ombrit")}), 0) << s.output.toStdString();
    EXPECT_TRUE(s.output.contains(QStringLiteral("db: the backup of ombrit could not be written: the disk is full")))
        << s.output.toStdString();
    EXPECT_EQ(QDir(s.folder).entryList(QDir::Files | QDir::Hidden), QStringList{});

    QFile::remove(ballast);
    ASSERT_EQ(s.db(QStringLiteral("restore"), {QStringLiteral("ombrit"), file}), 0) << s.output.toStdString();
    EXPECT_EQ(s.sql(QStringLiteral("SELECT COUNT(*) FROM ombrit.qoSYLogTrans")), rows);
    ASSERT_EQ(s.db(QStringLiteral("backup"), {QStringLiteral("ombrit")}), 0) << s.output.toStdString();
}
