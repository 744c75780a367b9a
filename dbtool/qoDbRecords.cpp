#include "dbtool/qoDbRecords.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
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

// A record as written: its header and what it names now.
struct Parsed {
    QString command, pid, database;
    QList<QPair<QString, QString>> objects;
};

Parsed parse(const QByteArray& Text)
{
    Parsed p;
    for (const QByteArray& line : Text.split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        if (tab < 1) continue;
        const QByteArray key = line.left(tab);
        const QString value = decoded(line.mid(tab + 1));
        if (key == "command") p.command = value;
        else if (key == "pid") p.pid = value;
        else if (key == "database") p.database = value;
        else if (key.startsWith('+')) p.objects.append({QString::fromLatin1(key.mid(1)), value});
        else if (key.startsWith('-')) p.objects.removeAll(QPair<QString, QString>{QString::fromLatin1(key.mid(1)), value});
    }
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

// The mark of the command whose record is Path (TqoDbRecord::Mark).
QString markOf(const TqoDbSetup& Setup, const QString& Path)
{
    QString stem = QFileInfo(Path).fileName();
    if (stem.endsWith(QLatin1String(".rec"))) stem.chop(4);
    return QStringLiteral("%1 in %2").arg(stem, Setup.Dir);
}

// The objects of a gone command's record on Database cleaned; those left (a kept copy that
// holds tables) returned. Mark: the record's own.
QList<QPair<QString, QString>> clean(const TqoDbSetup& Setup, QSqlDatabase& Admin, const Parsed& Record, const QString& Mark)
{
    QList<QPair<QString, QString>> left;
    const QString db = Record.database;
    // The account first: nothing of the command writes any more.
    for (const auto& [kind, name] : Record.objects) {
        if (kind != QLatin1String(TqoDbRecord::Account)) continue;
        // Its sessions end even where the account is gone already: one kept would write on.
        const bool existed = accountExists(Admin, name);
        DropAccount(Admin, name);
        if (!existed) continue;
        Say(QStringLiteral("dropped the account %1, which a restore of %2 that was stopped loaded its file as")
                .arg(VisibleText(name), VisibleText(db)));
    }
    for (const auto& [kind, name] : Record.objects) {
        if (kind == QLatin1String(TqoDbRecord::Stage)) {
            if (!HasDatabase(Admin, name)) continue;
            // Made since by a restore of another server of the cluster, or of this one: its own.
            if (const QString maker = MakerOf(Admin, name); !maker.isEmpty() && maker != Mark) continue;
            DropDatabase(Admin, name);
            Say(QStringLiteral("dropped %1, what a restore of %2 that was stopped had loaded")
                    .arg(VisibleText(name), VisibleText(db)));
        } else if (kind == QLatin1String(TqoDbRecord::Scratch)) {
            if (!HasDatabase(Admin, name)) continue;
            DropDatabase(Admin, name);
            Say(QStringLiteral("dropped %1, in which a stopped restore of %2 read the program's schemas")
                    .arg(VisibleText(name), VisibleText(db)));
        } else if (kind == QLatin1String(TqoDbRecord::File)) {
            QFile::remove(name);
        } else if (kind == QLatin1String(TqoDbRecord::Part)) {
            if (QFile::exists(name) && QFile::remove(name))
                Say(QStringLiteral("removed %1, a backup that was stopped before its end").arg(VisibleText(name)));
        }
    }
    for (const auto& [kind, name] : Record.objects) {
        if (kind != QLatin1String(TqoDbRecord::Kept) || !HasDatabase(Admin, name)) continue;
        if (DropEmpty(Admin, name)) {
            Say(QStringLiteral("dropped %1, which a restore of %2 stopped at its swap left empty")
                    .arg(VisibleText(name), VisibleText(db)));
            continue;
        }
        left.append({kind, name});
        if (const QStringList others = KeptOthers(Setup, Admin, name); !others.isEmpty()) {
            Say(QStringLiteral("the database %1, which a restore of %2 that was stopped kept, holds what no restore put "
                               "there: %3;\n  no command of scripts/db keeps or drops it (look at it yourself)")
                    .arg(VisibleText(name), VisibleText(db), Few(others)));
            continue;
        }
        Say(QStringLiteral("the database %1 holds what %2 held before a restore that was stopped; keep it as a\n"
                           "  backup in the backup folder (the database goes): %3 keep-copy %4 %1\n"
                           "  or drop it: %3 drop-copy %4 %1")
                .arg(VisibleText(name), VisibleText(db), shellWord(Setup.Script), shellWord(Setup.Dir)));
    }
    return left;
}

}  // namespace

TqoDbRecord::TqoDbRecord(const TqoDbSetup& Setup, const QString& Command, const QString& Database)
{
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
        const Parsed record = parse(readAll(fd));
        // Cleaned under the database's lock: a restore of it that starts meanwhile waits.
        int dbLock = -1;
        if (record.database.compare(HeldDatabase, Qt::CaseInsensitive) != 0) {
            dbLock = ::open(QFile::encodeName(DatabaseLockPath(Setup, record.database)).constData(),
                            O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            if (dbLock < 0 || ::flock(dbLock, LOCK_EX | LOCK_NB) != 0) {
                if (dbLock >= 0) ::close(dbLock);
                ::close(fd);
                continue;
            }
        }
        try {
            const auto left = clean(Setup, Admin, record, markOf(Setup, path));
            if (left.isEmpty()) {
                ::unlink(QFile::encodeName(path).constData());
            } else {
                QByteArray text = header(record.command, record.pid, record.database);
                for (const auto& [kind, name] : left) text += line('+', kind, name);
                writeOver(fd, text);
            }
        } catch (const TqoDbStop& stop) {
            Say(stop.Words);
            whole = false;
        }
        if (dbLock >= 0) ::close(dbLock);
        ::close(fd);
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
        const Parsed record = parse(f.readAll());
        for (const auto& [kind, name] : record.objects) {
            if (name.compare(Db, Qt::CaseInsensitive) != 0) continue;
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

TqoKeptRecord TakeKeptRecord(const TqoDbSetup& Setup, const QString& Name)
{
    for (const QString& path : recordFiles(Setup)) {
        const int fd = takeFree(path);
        if (fd < 0) continue;
        const Parsed record = parse(readAll(fd));
        for (const auto& [kind, name] : record.objects)
            if (kind == QLatin1String(TqoDbRecord::Kept) && name.compare(Name, Qt::CaseInsensitive) == 0)
                return TqoKeptRecord{record.database, path, fd};
        ::close(fd);
    }
    return {};
}

void EndKept(TqoKeptRecord& Record)
{
    if (Record.Fd < 0) return;
    ::unlink(QFile::encodeName(Record.Path).constData());
    ::close(Record.Fd);
    Record.Fd = -1;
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
