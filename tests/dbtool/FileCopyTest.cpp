// A file is read once into a copy of the command's own: a regular file whole and private, a
// name that is no regular file refused before any read (none waits on a pipe's writer), a
// file of the kernel's as the few bytes its size says, never read on.
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "dbtool/qoDbFileCopy.h"

namespace {

TEST(FileCopy, ARegularFileIsCopiedWholeAndPrivateAndAnythingElseIsRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plain = dir.filePath(QStringLiteral("cadangan.sql")), fifo = dir.filePath(QStringLiteral("pipa"));
    QByteArray text;
    for (int i = 0; i < 300000; ++i) text += "INSERT INTO t VALUES (" + QByteArray::number(i) + ");\n";
    {
        QFile f(plain);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A writer that never writes: a read of the pipe would wait for ever.
    const int writer = ::open(QFile::encodeName(fifo).constData(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    const QString link = dir.filePath(QStringLiteral("ke-pipa.sql"));
    ASSERT_TRUE(QFile::link(fifo, link));
    const struct {
        QString file;
        TqoFileCopy result;
        const char* why;
    } cases[] = {
        {plain, TqoFileCopy::Copied, "a backup"},
        {fifo, TqoFileCopy::NotAFile, "a pipe"},
        {link, TqoFileCopy::NotAFile, "a link to a pipe"},
        {QStringLiteral("/proc/self/fd/%1").arg(writer), TqoFileCopy::NotAFile, "the pipe by /proc"},
        {QStringLiteral("/dev/zero"), TqoFileCopy::NotAFile, "a device without end"},
        {dir.path(), TqoFileCopy::NotAFile, "a folder"},
        {dir.filePath(QStringLiteral("tiada.sql")), TqoFileCopy::Unreadable, "no file"},
        {QStringLiteral("/proc/self/environ"), TqoFileCopy::Copied, "a file of the kernel's, whose size is nought"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const QString copy = dir.filePath(QStringLiteral("salinan-%1").arg(++n));
        QString why;
        EXPECT_EQ(CopyFileOnce(c.file, copy, &why), c.result) << why.toStdString();
        if (c.result != TqoFileCopy::Copied) {
            EXPECT_FALSE(QFile::exists(copy));
            continue;
        }
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(copy).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        QFile f(copy);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), c.file == plain ? text : QByteArray());
    }
    // Never over a file that is there.
    EXPECT_EQ(CopyFileOnce(plain, dir.filePath(QStringLiteral("salinan-1")), nullptr), TqoFileCopy::Unwritable);
    ::close(writer);
}

}  // namespace
