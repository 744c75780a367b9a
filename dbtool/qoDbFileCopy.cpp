#include "dbtool/qoDbFileCopy.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A descriptor closed with its scope.
struct TFd {
    int Fd = -1;
    ~TFd()
    {
        if (Fd >= 0) ::close(Fd);
    }
};

bool sameFile(const struct stat& A, const struct stat& B)
{
    return A.st_dev == B.st_dev && A.st_ino == B.st_ino && A.st_size == B.st_size &&
           A.st_mtim.tv_sec == B.st_mtim.tv_sec && A.st_mtim.tv_nsec == B.st_mtim.tv_nsec;
}

}  // namespace

TqoFileCopy CopyFileOnce(const QString& File, const QString& Copy, QString* Why)
{
    const auto said = [&](TqoFileCopy What, int Errno) {
        if (Why) *Why = Errno ? QString::fromLocal8Bit(std::strerror(Errno)) : QString();
        return What;
    };
    // Opened without waiting for a writer of a pipe; the kind of file is known before any read.
    TFd in{::open(QFile::encodeName(File).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (in.Fd < 0) return said(TqoFileCopy::Unreadable, errno);
    struct stat before {};
    if (::fstat(in.Fd, &before) != 0) return said(TqoFileCopy::Unreadable, errno);
    if (!S_ISREG(before.st_mode)) return said(TqoFileCopy::NotAFile, 0);
    ::fcntl(in.Fd, F_SETFL, ::fcntl(in.Fd, F_GETFL) & ~O_NONBLOCK);

    const QByteArray copy = QFile::encodeName(Copy);
    TFd out{::open(copy.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)};
    if (out.Fd < 0) return said(errno == ENOSPC || errno == EDQUOT ? TqoFileCopy::Full : TqoFileCopy::Unwritable, errno);
    const auto failed = [&](TqoFileCopy What, int Errno) {
        ::unlink(copy.constData());
        return said(What, Errno);
    };
    ::fchmod(out.Fd, 0600);
    // As many bytes as the file held when opened, and not one more: a file that goes on
    // growing (or a file of the kernel's, whose size says nothing) holds no read up.
    QByteArray block(4 << 20, Qt::Uninitialized);
    off_t left = before.st_size;
    while (left > 0) {
        const ssize_t got = ::read(in.Fd, block.data(), size_t(std::min<off_t>(left, block.size())));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return failed(TqoFileCopy::Unreadable, errno);
        if (got == 0) return failed(TqoFileCopy::Changed, 0);
        left -= got;
        for (ssize_t at = 0; at < got;) {
            const ssize_t put = ::write(out.Fd, block.constData() + at, size_t(got - at));
            if (put < 0 && errno == EINTR) continue;
            if (put < 0)
                return failed(errno == ENOSPC || errno == EDQUOT ? TqoFileCopy::Full : TqoFileCopy::Unwritable, errno);
            at += put;
        }
    }
    // Written to while read: what was read is no one state of the file. (No read past its size:
    // a file of the kernel's may wait there for ever.)
    struct stat after {};
    if (::fstat(in.Fd, &after) != 0 || !sameFile(before, after)) return failed(TqoFileCopy::Changed, 0);
    if (::close(out.Fd) != 0) {
        out.Fd = -1;
        return failed(errno == ENOSPC || errno == EDQUOT ? TqoFileCopy::Full : TqoFileCopy::Unwritable, errno);
    }
    out.Fd = -1;
    return said(TqoFileCopy::Copied, 0);
}
