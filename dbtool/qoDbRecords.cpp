#include "dbtool/qoDbRecords.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QThread>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dbtool/qoDbNames.h"
#include "dbtool/qoDbSchema.h"
#include "dbtool/qoDbServer.h"
#include "dbtool/qoDbStop.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/query/qoSQLName.h"

namespace {

QByteArray encoded(const QString& Text)
{
    return QUrl::toPercentEncoding(Text);
}

QString decoded(const QByteArray& Text)
{
    return QUrl::fromPercentEncoding(Text);
}

// The whole of a file open as Fd.
QByteArray readAll(int Fd)
{
    QByteArray text;
    char buf[4096];
    ssize_t n = 0;
    off_t at = 0;
    while ((n = ::pread(Fd, buf, sizeof buf, at)) > 0) {
        text.append(buf, n);
        at += n;
    }
    return text;
}

// Fd's file holds Text, written over in place: the file is the lock its holder keeps open.
void writeOver(int Fd, const QByteArray& Text)
{
    if (::ftruncate(Fd, 0) != 0 || ::pwrite(Fd, Text.constData(), size_t(Text.size()), 0) != Text.size())
        throw TqoDbStop{QStringLiteral("a record of the command could not be written")};
}

// A record as written: its header and what it names now. Only whole lines count (a line cut
// short may have named anything); what is no header line and no whole line of an object is
// kept as it was, to be named.
struct Parsed {
    QString command, pid, database;
    // Each of command, pid and database once, whole, and the record's file named by them.
    bool headerWhole = false;
    QList<QPair<QString, QString>> objects;
    QList<QByteArray> odd;  // whole lines of no kind a record has
    QByteArray cut;         // the last line, without its line end
};

Parsed parse(const QByteArray& Text, const QString& Path = QString())
{
    Parsed p;
    QList<QByteArray> lines = Text.split('\n');
    // What follows the last line end is a line cut short (or nothing).
    p.cut = lines.takeLast();
    QSet<QByteArray> seen;
    bool twice = false;
    for (const QByteArray& line : lines) {
        const qsizetype tab = line.indexOf('\t');
        const QByteArray key = tab < 1 ? QByteArray() : line.left(tab);
        const QString value = decoded(line.mid(tab + 1));
        QString* field = key == "command" ? &p.command : key == "pid" ? &p.pid : key == "database" ? &p.database : nullptr;
        if (field) {
            twice = twice || seen.contains(key);
            seen.insert(key);
            *field = value;
        } else if (key.size() > 1 && key.startsWith('+')) {
            p.objects.append({QString::fromLatin1(key.mid(1)), value});
        } else if (key.size() > 1 && key.startsWith('-')) {
            p.objects.removeAll(QPair<QString, QString>{QString::fromLatin1(key.mid(1)), value});
        } else {
            p.odd << line;
        }
    }
    static const QRegularExpression command(QStringLiteral("^[a-z]+(-[a-z]+)*$")), pid(QStringLiteral("^[1-9][0-9]{0,9}$")),
        word(QStringLiteral("^[A-Za-z0-9_]+$")), stem(QStringLiteral("^(.+)-([0-9]+)-[0-9a-f]{16}\\.rec$"));
    const auto named = stem.match(QFileInfo(Path).fileName());
    p.headerWhole = !twice && seen.size() == 3 && command.match(p.command).hasMatch() && pid.match(p.pid).hasMatch() &&
                    word.match(p.database).hasMatch() && !IsServerDatabase(p.database) &&
                    (Path.isEmpty() || (named.hasMatch() && named.captured(1) == p.command && named.captured(2) == p.pid));
    return p;
}

QByteArray header(const QString& Command, const QString& Pid, const QString& Database)
{
    return "command\t" + encoded(Command) + "\npid\t" + encoded(Pid) + "\ndatabase\t" + encoded(Database) + '\n';
}

QByteArray line(char Sign, const QString& Kind, const QString& Name)
{
    return Sign + Kind.toLatin1() + '\t' + encoded(Name) + '\n';
}

// The record files of DIR, by name.
QStringList recordFiles(const TqoDbSetup& Setup)
{
    QStringList files;
    for (const QString& f : QDir(Setup.RecordsDir()).entryList({QStringLiteral("*.rec")}, QDir::Files, QDir::Name))
        files << Setup.RecordsDir() + u'/' + f;
    return files;
}

// Path opened and locked by this process, when no other holds it and it is still in place.
int takeFree(const QString& Path)
{
    const QByteArray path = QFile::encodeName(Path);
    const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat open {}, named {};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &open) != 0 || ::stat(path.constData(), &named) != 0 ||
        open.st_ino != named.st_ino || open.st_dev != named.st_dev) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A word of the shell for Text: as it is when it holds nothing the shell reads otherwise.
QString shellWord(const QString& Text)
{
    static const QString plain = QStringLiteral(
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-./=:,+@%");
    bool ok = !Text.isEmpty();
    for (const QChar c : Text) ok = ok && plain.contains(c);
    if (ok) return Text;
    QString q = Text;
    q.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + VisibleText(q) + u'\'';
}

bool accountExists(QSqlDatabase& Admin, const QString& User)
{
    return DbValue(Admin, QStringLiteral("SELECT COUNT(*) FROM mysql.global_priv WHERE User = %1 AND Host = 'localhost'")
                              .arg(SqlStr(User))) != QLatin1String("0");
}

// Where a mark's command ran: the computer and the server folder. The nodes of a cluster may
// keep their servers under one path on every machine, and each node has only its own records.
QString markPlace(const TqoDbSetup& Setup)
{
    return QSysInfo::machineHostName() + u':' + Setup.Dir;
}

// The mark of the command whose record is Path (TqoDbRecord::Mark).
QString markOf(const TqoDbSetup& Setup, const QString& Path)
{
    QString stem = QFileInfo(Path).fileName();
    if (stem.endsWith(QLatin1String(".rec"))) stem.chop(4);
    return QStringLiteral("%1 in %2").arg(stem, markPlace(Setup));
}

// Whether Name is an object of Kind that the command of Record can have made: its database's
// staging copy, a scratch database of its pid, a kept copy of its database, a loader account
// of this server, its files in the server folder's tmp/, a hidden backup file of its database
// in the folder the backup was written to. Nothing else is ever touched by a record's
// cleaning, whatever it says.
bool ofItsKind(const TqoDbSetup& Setup, const Parsed& Record, const QString& Kind, const QString& Name)
{
    const QString pid = QRegularExpression::escape(Record.pid), db = QRegularExpression::escape(Record.database);
    const QString loader = QRegularExpression::escape(Setup.LoaderPrefix) + QStringLiteral("[a-z0-9]{8}");
    const auto whole = [&](const QString& Pattern, const QString& Text) {
        return QRegularExpression(QStringLiteral("\\A(?:%1)\\z").arg(Pattern)).match(Text).hasMatch();
    };
    // A file of Folder by its own name: no other folder, no '..', nothing below it.
    const auto fileOf = [&](const QString& Folder, const QString& Pattern) {
        const qsizetype slash = Name.lastIndexOf(u'/');
        return slash > 0 && Name.left(slash) == Folder && whole(Pattern, Name.mid(slash + 1));
    };
    if (Kind == QLatin1String(TqoDbRecord::Stage)) return Name == StageOf(Record.database);
    if (Kind == QLatin1String(TqoDbRecord::Scratch))
        return whole(QStringLiteral("ombrit-shapes-%1-[0-9a-f]{8}").arg(pid), Name);
    if (Kind == QLatin1String(TqoDbRecord::Kept))
        return whole(QStringLiteral(".+_lama_[0-9]{14}"), Name) && Name == KeptOf(Record.database, Name.right(14));
    if (Kind == QLatin1String(TqoDbRecord::Account)) return !Setup.LoaderPrefix.isEmpty() && whole(loader, Name);
    if (Kind == QLatin1String(TqoDbRecord::File))
        return (!Setup.LoaderPrefix.isEmpty() && fileOf(Setup.TmpDir(), loader + QStringLiteral("\\.cnf"))) ||
               fileOf(Setup.TmpDir(), QStringLiteral("restore-%1-[a-z0-9]{12}\\.sql").arg(pid));
    // In the folder the backup was written to: the backup folder, or one the command was given.
    if (Kind == QLatin1String(TqoDbRecord::Part))
        return Name.startsWith(u'/') && QDir::cleanPath(Name) == Name &&
               fileOf(QFileInfo(Name).path(), QStringLiteral("\\.BackUpDB_%1_[a-z0-9]{6}\\.part").arg(db));
    return false;
}

// What an object of Kind is to the command of a record on Db, in words.
QString kindWords(const QString& Kind, const QString& Db)
{
    if (Kind == QLatin1String(TqoDbRecord::Stage)) return QStringLiteral("a restore's copy");
    if (Kind == QLatin1String(TqoDbRecord::Scratch)) return QStringLiteral("the database a restore reads the program's schemas in");
    if (Kind == QLatin1String(TqoDbRecord::Kept)) return QStringLiteral("what %1 held before a restore").arg(VisibleText(Db));
    if (Kind == QLatin1String(TqoDbRecord::Account)) return QStringLiteral("a restore's loader account");
    if (Kind == QLatin1String(TqoDbRecord::File)) return QStringLiteral("a restore's file");
    if (Kind == QLatin1String(TqoDbRecord::Part)) return QStringLiteral("a backup being written");
    return QStringLiteral("something no command makes (%1)").arg(VisibleText(Kind));
}

// Named, and left: Path's record says Name is Kind of the command on Db, and it is not (Why).
void sayLeft(const QString& Path, const QString& Kind, const QString& Name, const QString& Db, const QString& Why = QString())
{
    Say(QStringLiteral("the record %1 names %2 as %3%4: it is left alone")
            .arg(VisibleText(Path), VisibleText(Name), kindWords(Kind, Db), Why));
}

// What a kept copy's mark says after the mark of the command that kept it, once the whole of
// it was written to a backup: the backup's file (its drop may have stopped halfway).
// On the mark's line: the server keeps a comment's first line alone across its restart.
const QString kWholeIn = QStringLiteral(" whole in ");

// Whether Name, a kept copy of Db, carries the mark of the command Mark; Whole: the backup the
// whole of it was written to, when its mark says so.
bool keptMarked(QSqlDatabase& Admin, const QString& Name, const QString& Db, const QString& Mark, QString* Whole)
{
    const QString comment = MakerOf(Admin, Name), mark = KeptMark(Db, Mark);
    if (comment == mark) return true;
    if (!comment.startsWith(mark + kWholeIn)) return false;
    *Whole = comment.mid(mark.size() + kWholeIn.size());
    return true;
}

// The kept copy Name of Db: dropped when it holds nothing (said), else offered to keep-copy and
// drop-copy in words, or named as no restore's kept copy alone. False when it was dropped.
bool offerKept(const TqoDbSetup& Setup, QSqlDatabase& Admin, const QString& Name, const QString& Db, const QString& Whole)
{
    if (DropEmpty(Admin, Name)) {
        Say(QStringLiteral("dropped %1, which a restore of %2 stopped at its swap left empty").arg(VisibleText(Name), VisibleText(Db)));
        return false;
    }
    if (const QStringList others = KeptOthers(Setup, Admin, Name); !others.isEmpty()) {
        Say(QStringLiteral("the database %1, which a restore of %2 that was stopped kept, holds what no restore put "
                           "there: %3;\n  no command of scripts/db keeps or drops it (look at it yourself)")
                .arg(VisibleText(Name), VisibleText(Db), Few(others)));
        return true;
    }
    if (!Whole.isEmpty()) {
        Say(QStringLiteral("the database %1 is what is left of what %2 held before a restore: the server stopped while "
                           "it was dropped,\n  after the whole of it was written to the backup %3; drop what is left: "
                           "%4 drop-copy %5 %1")
                .arg(VisibleText(Name), VisibleText(Db), VisibleText(Whole), shellWord(Setup.Script), shellWord(Setup.Dir)));
        return true;
    }
    Say(QStringLiteral("the database %1 holds what %2 held before a restore that was stopped; keep it as a\n"
                       "  backup in the backup folder (the database goes): %3 keep-copy %4 %1\n"
                       "  or drop it: %3 drop-copy %4 %1")
            .arg(VisibleText(Name), VisibleText(Db), shellWord(Setup.Script), shellWord(Setup.Dir)));
    return true;
}

// Name removed from Folder, the folder opened without following a link: nothing outside it.
void removeIn(const QString& Folder, const QString& Name, bool* Removed = nullptr)
{
    const int dir = ::open(QFile::encodeName(Folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0) return;
    const bool gone = ::unlinkat(dir, QFile::encodeName(QFileInfo(Name).fileName()).constData(), 0) == 0;
    ::close(dir);
    if (Removed) *Removed = gone;
}

// The objects of a gone command's record cleaned; those left (a kept copy that holds tables,
// what the record names that is not its command's) returned, a line each. Mark: the record's own.
QList<QByteArray> clean(const TqoDbSetup& Setup, QSqlDatabase& Admin, const Parsed& Record, const QString& Path,
                        const QString& Mark)
{
    QList<QByteArray> left;
    const QString db = Record.database;
    QList<QPair<QString, QString>> objects;
    for (const auto& [kind, name] : Record.objects) {
        if (ofItsKind(Setup, Record, kind, name)) {
            objects.append({kind, name});
            continue;
        }
        sayLeft(Path, kind, name, db);
        left << line('+', kind, name).chopped(1);
    }
    // The account first: nothing of the command writes any more.
    for (const auto& [kind, name] : objects) {
        if (kind != QLatin1String(TqoDbRecord::Account)) continue;
        // Its sessions end even where the account is gone already: one kept would write on.
        const bool existed = accountExists(Admin, name);
        DropAccount(Admin, name);
        if (!existed) continue;
        Say(QStringLiteral("dropped the account %1, which a restore of %2 that was stopped loaded its file as")
                .arg(VisibleText(name), VisibleText(db)));
    }
    // A database of the command's is dropped only when it carries the command's mark. One
    // another restore made since (of this server or another of the cluster) is that one's.
    const auto marked = [&](const QString& Kind, const QString& Name) {
        const QString maker = MakerOf(Admin, Name);
        if (maker == Mark) return true;
        static const QRegularExpression another(QStringLiteral("\\A[a-z]+(-[a-z]+)*-[0-9]+-[0-9a-f]{16} in .*\\z"),
                                                QRegularExpression::DotMatchesEverythingOption);
        if (!another.match(maker).hasMatch()) {
            sayLeft(Path, Kind, Name, db, QStringLiteral(", which carries no mark of that command's"));
            left << line('+', Kind, Name).chopped(1);
        }
        return false;
    };
    for (const auto& [kind, name] : objects) {
        if (kind == QLatin1String(TqoDbRecord::Stage)) {
            if (!HasDatabase(Admin, name) || !marked(kind, name)) continue;
            DropDatabase(Admin, name);
            Say(QStringLiteral("dropped %1, what a restore of %2 that was stopped had loaded")
                    .arg(VisibleText(name), VisibleText(db)));
        } else if (kind == QLatin1String(TqoDbRecord::Scratch)) {
            if (!HasDatabase(Admin, name) || !marked(kind, name)) continue;
            DropDatabase(Admin, name);
            Say(QStringLiteral("dropped %1, in which a stopped restore of %2 read the program's schemas")
                    .arg(VisibleText(name), VisibleText(db)));
        } else if (kind == QLatin1String(TqoDbRecord::File)) {
            removeIn(Setup.TmpDir(), name);
        } else if (kind == QLatin1String(TqoDbRecord::Part)) {
            bool removed = false;
            removeIn(QFileInfo(name).path(), name, &removed);
            if (removed) Say(QStringLiteral("removed %1, a backup that was stopped before its end").arg(VisibleText(name)));
        }
    }
    for (const auto& [kind, name] : objects) {
        if (kind != QLatin1String(TqoDbRecord::Kept) || !HasDatabase(Admin, name)) continue;
        QString whole;
        if (!keptMarked(Admin, name, db, Mark, &whole)) {
            sayLeft(Path, kind, name, db, QStringLiteral(", and it carries no mark of that restore's"));
            left << line('+', kind, name).chopped(1);
        } else if (offerKept(Setup, Admin, name, db, whole)) {
            left << line('+', kind, name).chopped(1);
        }
    }
    return left + Record.odd;
}

// The path of the record whose command's mark is Mark, when the mark is of this server's
// folder; empty otherwise.
QString recordOfMark(const TqoDbSetup& Setup, const QString& Mark)
{
    static const QRegularExpression mark(QStringLiteral("\\A([a-z]+(?:-[a-z]+)*-[0-9]+-[0-9a-f]{16}) in (.*)\\z"),
                                         QRegularExpression::DotMatchesEverythingOption);
    const auto m = mark.match(Mark);
    if (!m.hasMatch() || m.captured(2) != markPlace(Setup)) return {};
    return Setup.RecordsDir() + u'/' + m.captured(1) + QStringLiteral(".rec");
}

// A kept copy this server's restores made whose record is lost or no longer names it whole:
// found by its mark. Its database, the mark of the restore that kept it and its whole backup
// when written.
struct Unrecorded {
    QString name, database, mark, whole;
};

// Found by its mark; Doubtful: a database whose mark another database carries too, a line each
// in words. Only: that database alone, by its exact name.
QList<Unrecorded> unrecordedKept(const TqoDbSetup& Setup, QSqlDatabase& Admin, const QString& Only = QString(),
                                 QStringList* Doubtful = nullptr)
{
    QList<Unrecorded> found;
    static const QRegularExpression kept(QStringLiteral("\\Akept ([A-Za-z0-9_]+) by (.*?)(?: whole in (.*))?\\z"),
                                         QRegularExpression::DotMatchesEverythingOption);
    const QString only = Only.isEmpty() ? QString() : ServerName(Admin, Only);
    QList<Unrecorded> marked;
    QHash<QString, int> carriers;
    QSqlQuery q = DbExec(Admin, QStringLiteral("SELECT SCHEMA_NAME, SCHEMA_COMMENT FROM information_schema.SCHEMATA WHERE "
                                               "SCHEMA_COMMENT LIKE 'kept %' ORDER BY 1"));
    while (q.next()) {
        const auto m = kept.match(q.value(1).toString());
        if (!m.hasMatch()) continue;
        marked << Unrecorded{q.value(0).toString(), m.captured(1), m.captured(2), m.captured(3)};
        ++carriers[m.captured(2)];
    }
    for (const Unrecorded& u : marked) {
        const QString& name = u.name;
        if (!only.isEmpty() && name != only) continue;
        const QString path = recordOfMark(Setup, u.mark);
        if (path.isEmpty() || IsServerDatabase(u.database) || name != KeptOf(u.database, name.right(14)) ||
            !QRegularExpression(QStringLiteral("\\A.+_lama_[0-9]{14}\\z")).match(name).hasMatch())
            continue;
        // A record that names it whole is its record (of a command that runs, when locked).
        if (QFile::exists(path)) {
            const int fd = takeFree(path);
            if (fd < 0) continue;
            const Parsed record = parse(readAll(fd), path);
            ::close(fd);
            if (record.headerWhole && record.objects.contains(QPair<QString, QString>{QLatin1String(TqoDbRecord::Kept), name}))
                continue;
        }
        // A restore keeps one copy: a mark another database carries too may have been copied.
        if (carriers.value(u.mark) > 1) {
            if (Doubtful)
                *Doubtful << QStringLiteral("%1 carries the mark of a restore of %2, and so does another database: a mark "
                                            "copied proves nothing, no command takes it as that restore's (look at it yourself)")
                                 .arg(VisibleText(name), VisibleText(u.database));
            continue;
        }
        found << u;
    }
    return found;
}

// The lock of Database taken at once, by this process: -1 when another command holds it.
int takeDatabaseLock(const TqoDbSetup& Setup, const QString& Database)
{
    const int fd = ::open(QFile::encodeName(DatabaseLockPath(Setup, Database)).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    if (fd >= 0) ::close(fd);
    return -1;
}

}  // namespace

TqoDbRecord::TqoDbRecord(const TqoDbSetup& Setup, const QString& Command, const QString& Database)
{
    // Its mode is set on the folder itself, never through a link to another.
    if (QFileInfo(Setup.RecordsDir()).isSymLink())
        throw TqoDbStop{QStringLiteral("%1 is a link, where the folder of the records should be: remove it").arg(Setup.RecordsDir())};
    QDir().mkpath(Setup.RecordsDir());
    QFile::setPermissions(Setup.RecordsDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString stem = QStringLiteral("%1-%2-%3").arg(Command).arg(QCoreApplication::applicationPid())
                             .arg(QRandomGenerator::system()->generate64(), 16, 16, QChar(u'0'));
    // Locked under a name no command reads, then put in place: no command meets it unlocked.
    const QString fresh = Setup.RecordsDir() + QStringLiteral("/.new-") + stem;
    Path_ = Setup.RecordsDir() + u'/' + stem + QStringLiteral(".rec");
    Mark_ = markOf(Setup, Path_);
    Fd_ = ::open(QFile::encodeName(fresh).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (Fd_ < 0 || ::flock(Fd_, LOCK_EX) != 0) throw TqoDbStop{QStringLiteral("cannot write a record in %1").arg(Setup.RecordsDir())};
    writeOver(Fd_, header(Command, QString::number(QCoreApplication::applicationPid()), Database));
    if (::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(Path_).constData()) != 0)
        throw TqoDbStop{QStringLiteral("cannot write a record in %1").arg(Setup.RecordsDir())};
}

TqoDbRecord::~TqoDbRecord()
{
    if (Objects_.isEmpty()) ::unlink(QFile::encodeName(Path_).constData());
    ::close(Fd_);
}

void TqoDbRecord::Add(const QString& Kind, const QString& Name)
{
    const QByteArray l = line('+', Kind, Name);
    const off_t end = ::lseek(Fd_, 0, SEEK_END);
    if (end < 0 || ::pwrite(Fd_, l.constData(), size_t(l.size()), end) != l.size() || ::fdatasync(Fd_) != 0)
        throw TqoDbStop{QStringLiteral("a record of the command could not be written")};
    Objects_.append({Kind, Name});
}

void TqoDbRecord::Done(const QString& Kind, const QString& Name)
{
    const QByteArray l = line('-', Kind, Name);
    const off_t end = ::lseek(Fd_, 0, SEEK_END);
    if (end < 0 || ::pwrite(Fd_, l.constData(), size_t(l.size()), end) != l.size())
        throw TqoDbStop{QStringLiteral("a record of the command could not be written")};
    Objects_.removeAll(QPair<QString, QString>{Kind, Name});
}

bool CleanLeftovers(const TqoDbSetup& Setup, QSqlDatabase& Admin, const QString& HeldDatabase)
{
    bool whole = true;
    for (const QString& path : recordFiles(Setup)) {
        const int fd = takeFree(path);
        if (fd < 0) continue;
        const QByteArray text = readAll(fd);
        const Parsed record = parse(text, path);
        // A record that does not say whole which command wrote it, of which database, may name
        // anything: none of it is touched.
        if (!record.headerWhole) {
            Say(text.isEmpty() ? QStringLiteral("the record %1 is empty: it is left alone (look at it, and remove it)")
                                     .arg(VisibleText(path))
                               : QStringLiteral("the record %1 does not say whole which command wrote it, of which database: "
                                                "nothing it names is touched (look at it, and remove it)")
                                     .arg(VisibleText(path)));
            ::close(fd);
            continue;
        }
        // Cleaned under the database's lock: a restore of it that starts meanwhile waits.
        int dbLock = -1;
        if (record.database.compare(HeldDatabase, Qt::CaseInsensitive) != 0 &&
            (dbLock = takeDatabaseLock(Setup, record.database)) < 0) {
            ::close(fd);
            continue;
        }
        try {
            if (!record.cut.isEmpty())
                Say(QStringLiteral("the record %1 ends in a line cut short (%2): what it names is left alone")
                        .arg(VisibleText(path), VisibleText(QString::fromUtf8(record.cut))));
            for (const QByteArray& odd : record.odd)
                Say(QStringLiteral("the record %1 holds a line of no kind a record has (%2): it is left as it is")
                        .arg(VisibleText(path), VisibleText(QString::fromUtf8(odd))));
            const QList<QByteArray> left = clean(Setup, Admin, record, path, markOf(Setup, path));
            if (left.isEmpty() && record.cut.isEmpty()) {
                ::unlink(QFile::encodeName(path).constData());
            } else {
                QByteArray rest = header(record.command, record.pid, record.database);
                for (const QByteArray& l : left) rest += l + '\n';
                writeOver(fd, rest + record.cut);
            }
        } catch (const TqoDbStop& stop) {
            Say(stop.Words);
            whole = false;
        }
        if (dbLock >= 0) ::close(dbLock);
        ::close(fd);
    }
    // A kept copy whose record was lost or emptied: found by its mark.
    try {
        QStringList doubtful;
        const QList<Unrecorded> unrecorded = unrecordedKept(Setup, Admin, QString(), &doubtful);
        for (const QString& d : doubtful) Say(d);
        for (const Unrecorded& u : unrecorded) {
            const bool held = u.database.compare(HeldDatabase, Qt::CaseInsensitive) == 0;
            const int dbLock = held ? -1 : takeDatabaseLock(Setup, u.database);
            if (!held && dbLock < 0) continue;
            const auto unlock = qScopeGuard([dbLock] { if (dbLock >= 0) ::close(dbLock); });
            // Looked at again under the lock: a command that ended meanwhile may have dealt with it.
            if (unrecordedKept(Setup, Admin, u.name).isEmpty()) continue;
            Say(QStringLiteral("no record names %1, and its mark says a restore of %2 kept it")
                    .arg(VisibleText(u.name), VisibleText(u.database)));
            offerKept(Setup, Admin, u.name, u.database, u.whole);
        }
    } catch (const TqoDbStop& stop) {
        Say(stop.Words);
        whole = false;
    }
    return whole;
}

QString MakerOf(QSqlDatabase& Admin, const QString& Name)
{
    return DbValue(Admin, QStringLiteral("SELECT SCHEMA_COMMENT FROM information_schema.SCHEMATA "
                                         "WHERE CAST(SCHEMA_NAME AS BINARY) = CAST(%1 AS BINARY)")
                              .arg(SqlStr(ServerName(Admin, Name))));
}

QStringList KeptOthers(const TqoDbSetup& Setup, QSqlDatabase& Admin, const QString& Kept)
{
    const QStringList schema = ReadDbSchema(Setup.Source + QStringLiteral("/schema")).TablesWithUpgrade;
    const QString k = SqlStr(ServerName(Admin, Kept));
    QStringList others;
    QSqlQuery q = DbExec(Admin, QStringLiteral(
        "SELECT TABLE_NAME, TABLE_TYPE FROM information_schema.TABLES WHERE TABLE_SCHEMA = %1 "
        "UNION ALL SELECT ROUTINE_NAME, ROUTINE_TYPE FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = %1 "
        "UNION ALL SELECT EVENT_NAME, 'EVENT' FROM information_schema.EVENTS WHERE EVENT_SCHEMA = %1 "
        "UNION ALL SELECT TRIGGER_NAME, 'TRIGGER' FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = %1 "
        "ORDER BY 1").arg(k));
    while (q.next()) {
        const QString type = q.value(1).toString();
        if (type == QLatin1String("BASE TABLE") && schema.contains(q.value(0).toString().toLower())) continue;
        others << QStringLiteral("%1 (%2)").arg(VisibleText(q.value(0).toString()), type.toLower());
    }
    return others;
}

void RefuseCopy(const TqoDbSetup& Setup, QSqlDatabase& Admin, const QString& Db)
{
    const QString what = QStringLiteral("%1 is %2: no command but %3 acts on it");
    for (const QString& path : recordFiles(Setup)) {
        // Read without its lock: a command that runs holds it, and its record is written ahead.
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const Parsed record = parse(f.readAll(), path);
        if (!record.headerWhole) continue;
        for (const auto& [kind, name] : record.objects) {
            // A name the record's command cannot have made is none of its objects.
            if (name.compare(Db, Qt::CaseInsensitive) != 0 || !ofItsKind(Setup, record, kind, name)) continue;
            if (kind == QLatin1String(TqoDbRecord::Stage) || kind == QLatin1String(TqoDbRecord::Scratch))
                throw TqoDbStop{what.arg(Db, QStringLiteral("a database a %1 of %2 made for itself").arg(record.command,
                                                                                                      VisibleText(record.database)),
                                         QStringLiteral("that command")),
                                2};
            if (kind == QLatin1String(TqoDbRecord::Kept))
                throw TqoDbStop{what.arg(Db, QStringLiteral("what %1 held before a restore").arg(VisibleText(record.database)),
                                         QStringLiteral("keep-copy and drop-copy")),
                                2};
        }
    }
    // The names the commands give their copies, of a database the server has: the next restore
    // of it loads into that one, or its kept copy may be made there.
    const QString stage = StageOf(QString());
    if (Db.endsWith(stage, Qt::CaseInsensitive) && Db.size() > stage.size()) {
        const QString of = Db.chopped(stage.size());
        if (DbValue(Admin, QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE LOWER(SCHEMA_NAME) = LOWER(%1)")
                               .arg(SqlStr(of))) != QLatin1String("0"))
            throw TqoDbStop{what.arg(Db, QStringLiteral("the database a restore of %1 loads its file into").arg(of),
                                     QStringLiteral("that restore")),
                            2};
    }
    static const QRegularExpression keptName(QStringLiteral("^(.+)_lama_[0-9]{14}$"), QRegularExpression::CaseInsensitiveOption);
    if (const auto m = keptName.match(Db); m.hasMatch()) {
        // A long name is cut where the kept copy's is (KeptOf): any database that begins so.
        const QString of = m.captured(1);
        const bool cut = Db.size() >= 64;
        const QString held = DbValue(Admin, QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE "
                                                           "LOWER(%1) = LOWER(%2) AND LOWER(SCHEMA_NAME) <> LOWER(%3) ORDER BY 1 LIMIT 1")
                                                .arg(cut ? QStringLiteral("LEFT(SCHEMA_NAME, %1)").arg(of.size())
                                                         : QStringLiteral("SCHEMA_NAME"),
                                                     SqlStr(of), SqlStr(Db)));
        if (!held.isEmpty())
            throw TqoDbStop{what.arg(Db, QStringLiteral("named as a restore of %1 names what it held before").arg(VisibleText(held)),
                                     QStringLiteral("keep-copy and drop-copy, for a copy a restore kept")),
                            2};
    }
}

TqoKeptRecord TakeKeptRecord(const TqoDbSetup& Setup, QSqlDatabase& Admin, const QString& Name)
{
    for (const QString& path : recordFiles(Setup)) {
        const int fd = takeFree(path);
        if (fd < 0) continue;
        const Parsed record = parse(readAll(fd), path);
        for (const auto& [kind, name] : record.objects)
            if (record.headerWhole && kind == QLatin1String(TqoDbRecord::Kept) && name.compare(Name, Qt::CaseInsensitive) == 0 &&
                ofItsKind(Setup, record, kind, name)) {
                TqoKeptRecord kept{record.database, path, fd, QString()};
                // The database of that name is the copy only when it carries the mark of the restore.
                if (HasDatabase(Admin, name) && !keptMarked(Admin, name, record.database, markOf(Setup, path), &kept.Whole)) {
                    ::close(fd);
                    throw TqoDbStop{QStringLiteral("the record %1 names %2 as %3, and it carries no mark of that restore's: "
                                                   "it is left alone")
                                        .arg(VisibleText(path), VisibleText(name), kindWords(kind, record.database)),
                                    2};
                }
                return kept;
            }
        ::close(fd);
    }
    // Its record lost or emptied: the copy is found by its mark, and taken under the lock of
    // the database it held (no restore of it runs meanwhile).
    const QList<Unrecorded> found = unrecordedKept(Setup, Admin, Name);
    if (found.isEmpty()) return {};
    const int lock = takeDatabaseLock(Setup, found.first().database);
    if (lock < 0)
        throw TqoDbStop{QStringLiteral("a command on %1 runs: run this again once it has ended").arg(found.first().database)};
    if (unrecordedKept(Setup, Admin, Name).isEmpty()) {
        ::close(lock);
        return {};
    }
    return TqoKeptRecord{found.first().database, QString(), lock, found.first().whole};
}

void EndKept(TqoKeptRecord& Record)
{
    if (Record.Fd < 0) return;
    if (!Record.Path.isEmpty()) ::unlink(QFile::encodeName(Record.Path).constData());
    ::close(Record.Fd);
    Record.Fd = -1;
}

QString KeptMark(const QString& Database, const QString& Mark)
{
    return QStringLiteral("kept %1 by %2").arg(Database, Mark);
}

void MarkKeptWhole(QSqlDatabase& Admin, const QString& Kept, const QString& File)
{
    const QString mark = MakerOf(Admin, Kept);
    if (!mark.startsWith(QLatin1String("kept ")) || mark.contains(kWholeIn)) return;
    // A mark too long for the server's comment (1024 characters) is left as it was: the copy
    // is then named as a whole one should its drop stop halfway.
    const QString whole = mark + kWholeIn + File;
    if (whole.size() > 1024) return;
    QSqlQuery q(Admin);
    DbRun(q, QStringLiteral("SET STATEMENT lock_wait_timeout = %1 FOR ALTER DATABASE %2 COMMENT %3")
                 .arg(LockWaitSeconds())
                 .arg(SqlName(Kept), SqlStr(whole)));
}

QString DatabaseLockPath(const TqoDbSetup& Setup, const QString& Database)
{
    return Setup.Dir + QStringLiteral("/database-") + Database.toLower() + QStringLiteral(".lock");
}

namespace {

// The commands named in the lock file Fd that still run: their lines.
QStringList holders(int Fd)
{
    QStringList out;
    for (const QByteArray& l : readAll(Fd).split('\n')) {
        const qsizetype tab = l.indexOf('\t');
        if (tab < 1) continue;
        bool ok = false;
        const qint64 pid = l.left(tab).toLongLong(&ok);
        if (!ok || pid <= 0 || l.mid(tab + 1).isEmpty() || ::kill(pid_t(pid), 0) != 0) continue;
        out << QString::fromUtf8(l);
    }
    return out;
}

QString who(const QStringList& Lines)
{
    QStringList names;
    for (const QString& l : Lines) names << l.mid(l.indexOf(u'\t') + 1);
    return names.join(QStringLiteral(" and "));
}

}  // namespace

TqoDatabaseLock::TqoDatabaseLock(const TqoDbSetup& Setup, const QString& Database, const QString& Command, bool Shared,
                                 const QString& Of)
{
    const int how = Shared ? LOCK_SH : LOCK_EX;
    Fd_ = ::open(QFile::encodeName(DatabaseLockPath(Setup, Database)).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (Fd_ < 0) throw TqoDbStop{QStringLiteral("cannot open the lock of %1 in %2").arg(Database, Setup.Dir)};
    const QString why = Shared ? QStringLiteral("no backup of %1 is written during a restore or upgrade of it").arg(Database)
                               : QStringLiteral("one restore or upgrade of %1 at a time, and none while a backup of it is "
                                                "written").arg(Database);
    QString said;
    int rounds = 0;
    while (::flock(Fd_, how | LOCK_NB) != 0) {
        QString w = who(holders(Fd_));
        ++rounds;
        // A holder names itself just after it took the lock; one killed while a child of it
        // still runs names nobody.
        if (w.isEmpty() && said.isEmpty() && rounds > 2) w = QStringLiteral("another command on %1").arg(Database);
        if (!w.isEmpty() && w != said) {
            Say(QStringLiteral("waiting until %1 %2: %3").arg(w, w.contains(QLatin1String(" and ")) ? QStringLiteral("end")
                                                                                               : QStringLiteral("ends"), why));
            said = w;
        }
        bool taken = false;
        for (int i = 0; i < 20 && !taken; ++i) {
            QThread::msleep(50);
            taken = ::flock(Fd_, how | LOCK_NB) == 0;
        }
        if (taken) break;
    }
    const QStringList own = Shared ? holders(Fd_) : QStringList();
    QByteArray text;
    for (const QString& l : own) text += l.toUtf8() + '\n';
    text += QStringLiteral("%1\tthe %2 of %3 (pid %1)\n").arg(Setup.CommandPid, Command, Of.isEmpty() ? Database : Of).toUtf8();
    writeOver(Fd_, text);
}

TqoDatabaseLock::~TqoDatabaseLock()
{
    ::close(Fd_);
}
