#include "foundation/qoBackUpMySQL.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <iterator>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/config/qoSetting.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/qoFunction.h"
#include "foundation/query/qoQuery.h"

namespace {

const char* const kTools[] = {"mariadb-dump", "mysqldump"};

// A value for an option file: quoted, with backslash and quote escaped.
QString optionValue(const QString& value)
{
    QString v = value;
    v.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + v + u'"';
}

}  // namespace

TqoBackUpMySQL::TqoBackUpMySQL(QWidget* Owner_, TqoGlobal* Global_)
    : QObject(nullptr), Owner(Owner_), Global(Global_)
{
}

QString TqoBackUpMySQL::DumpProgram() const
{
    const QString folder = Global->Setting->Path.XAMPP;
    for (const char* tool : kTools) {
        const QFileInfo f(QDir(folder).filePath(QLatin1String(tool)));
        if (!folder.isEmpty() && f.isFile() && f.isExecutable())
            return f.absoluteFilePath();
    }
    for (const char* tool : kTools) {
        const QString found = QStandardPaths::findExecutable(QLatin1String(tool));
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

QStringList TqoBackUpMySQL::DumpArguments(const QString& OptionsFile, const QString& FileName) const
{
    const TqoDBMySQL* c = Global->Connection;
    // The options file must come first; it is the only one read.
    QStringList args{QStringLiteral("--defaults-file=") + OptionsFile,
                     QStringLiteral("--opt"), QStringLiteral("--extended-insert"),
                     // One consistent snapshot while clerks go on saving, without locking them out.
                     QStringLiteral("--single-transaction"),
                     QStringLiteral("--default-character-set=utf8mb4"),
                     QStringLiteral("--user=") + c->User()};
    if (!c->UnixSocket().isEmpty()) {
        args << QStringLiteral("--socket=") + c->UnixSocket();
    } else {
        if (!c->HostName().isEmpty())
            args << QStringLiteral("--host=") + c->HostName();
        if (c->Port() > 0)
            args << QStringLiteral("--port=") + QString::number(c->Port());
    }
    args << QStringLiteral("--result-file=") + FileName << QStringLiteral("-B")
         << c->DatabaseName();
    return args;
}

QStringList TqoBackUpMySQL::TablesLacking(const QString& FileName, const QStringList& Tables)
{
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        return Tables;
    // The dump tool writes each table as a line "CREATE TABLE `name` (", its columns, and a
    // line ") ENGINE=...;" that closes them; rows are most of the file and only begin so.
    QSet<QString> whole;
    QString open;
    bool completed = false;
    while (!f.atEnd()) {
        const QByteArray line = f.readLine();
        completed = line.startsWith("-- Dump completed");
        if (line.startsWith("INSERT"))
            continue;
        if (line.startsWith("CREATE TABLE `") && line.trimmed().endsWith("` (")) {
            const QByteArray head = line.trimmed();
            open = QString::fromUtf8(head.mid(14, head.size() - 17)).toLower();
        } else if (!open.isEmpty() && line.startsWith(") ") && line.trimmed().endsWith(';')) {
            whole.insert(open);
            open.clear();
        }
    }
    QStringList lacking;
    for (const QString& t : Tables)
        if (!completed || !whole.contains(t.toLower()))
            lacking << t;
    return lacking;
}

QStringList TqoBackUpMySQL::RemoveStoppedWritings(const QString& Folder)
{
    static const QRegularExpression name(QStringLiteral("^\\.BackUpDB_.*\\.([0-9]{1,9})\\.writing$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    QStringList removed;
    const QDir dir(Folder);
    for (const QString& f : dir.entryList({QStringLiteral(".BackUpDB_*.writing")}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch m = name.match(f);
        if (!m.hasMatch())
            continue;
        const pid_t pid = pid_t(m.captured(1).toInt());
        if (pid <= 0 || ::kill(pid, 0) == 0 || errno != ESRCH)
            continue;
        const QByteArray path = QFile::encodeName(dir.filePath(f));
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held {}, named {};
        // Removed under its lock, and only the file that was locked.
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::lstat(path.constData(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino &&
            ::unlink(path.constData()) == 0)
            removed << dir.filePath(f);
        ::close(fd);
    }
    return removed;
}

bool TqoBackUpMySQL::ReplacedMeanwhile(const QString& Errors)
{
    // The tool names the server's error as "... (N)", "Got error: N: ..." or "Error N: ...".
    static const QRegularExpression code(QStringLiteral("(?:\\(|Got error: |Error )(1213|1305|1146|1412)\\b"));
    return code.match(Errors).hasMatch();
}

QString TqoBackUpMySQL::TablesStateSql(const QString& Schema)
{
    // A RENAME makes the table's file anew, and its CREATE_TIME with it (to the second: a table
    // put in within the second the old one was made is not told; a restore's load takes longer).
    return QStringLiteral("SELECT TABLE_NAME, CAST(CREATE_TIME AS CHAR) FROM information_schema.TABLES "
                          "WHERE TABLE_SCHEMA = %1 AND TABLE_TYPE = 'BASE TABLE'")
        .arg(Schema);
}

QStringList TqoBackUpMySQL::TablesReplaced(const TTablesState& Before, const TTablesState& Now)
{
    QStringList replaced;
    for (auto t = Before.cbegin(); t != Before.cend(); ++t)
        if (const auto now = Now.constFind(t.key()); now == Now.cend() || now.value() != t.value())
            replaced << t.key();
    replaced.sort();
    return replaced;
}

QString TqoBackUpMySQL::EndedWithoutWords(const QString& Tool, bool CutOff, int ExitCode)
{
    if (CutOff)
        return QStringLiteral("Program %1 terhenti sebelum selesai, tanpa keterangan.").arg(Tool);
    // The tool's exit codes, as it numbers them.
    static const char* const meanings[] = {nullptr,
                                           "pilihan yang diberikan tidak diterima",
                                           "server database menolak atau menghentikan pembacaannya",
                                           "pemeriksaan datanya gagal",
                                           "memori tidak cukup",
                                           "file back up tidak dapat ditulis",
                                           "nama tabel tidak sah",
                                           "status tabel tidak dapat dibaca"};
    const bool known = ExitCode > 0 && ExitCode < int(std::size(meanings));
    return QStringLiteral("Program %1 berhenti dengan kode %2%3, tanpa keterangan.")
        .arg(Tool)
        .arg(ExitCode)
        .arg(known ? QStringLiteral(" (%1)").arg(QLatin1String(meanings[ExitCode])) : QString());
}

QString TqoBackUpMySQL::ProposedFileName() const
{
    // A second backup of the day (the posting's, then its cancel's) must not offer the first
    // one's name: one Yes would replace the state before the posting with the one after.
    const QString stem = Global->Setting->Path.BackUp + QStringLiteral("BackUpDB_") +
                         Global->Connection->DatabaseName() + u'_' +
                         QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    QString name = stem + QStringLiteral(".sql");
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = stem + u'_' + QString::number(n) + QStringLiteral(".sql");
    return name;
}

bool TqoBackUpMySQL::Run(bool ShowDone)
{
    ErrorText.clear();
    Cancelled = false;
    TqoSetting& setting = *Global->Setting;
    const QString folder = setting.Path.XAMPP;
    if (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        Global->ShowWarning(QStringLiteral("File %1 tidak dapat ditemukan.").arg(folder));
        return false;
    }
    const QString program = DumpProgram();
    if (program.isEmpty()) {
        Global->ShowWarning(
            QStringLiteral("File %1 tidak dapat ditemukan.").arg(QLatin1String(kTools[0])));
        return false;
    }

    TqoFileDialogOptions ask;
    ask.Title = CompanyCaption(setting.Company.Name, QStringLiteral("Back Up Database"));
    ask.Folder = setting.Path.BackUp;
    ask.FileName = ProposedFileName();
    ask.Filter = QStringLiteral("Backup SQL|*.sql");
    ask.DefaultExt = QStringLiteral("sql");
    QString fileName = Dialogs().SaveFileName(ask);
    if (fileName.isEmpty()) {
        Cancelled = true;
        return false;
    }
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".sql");

    // The dump's hidden file once made: gone before the user reads why.
    QString part;
    auto fail = [this, &part](const QString& why) {
        if (!part.isEmpty())
            QFile::remove(part);
        ErrorText = why.trimmed();
        Global->ShowError(QStringLiteral("Back up database gagal.") +
                          (ErrorText.isEmpty() ? QString() : u'\n' + ErrorText));
        return false;
    };

    // What a Back Up that stopped while writing into this folder left: a whole dump, with every
    // record, that nothing else would ever remove.
    for (const QString& left : RemoveStoppedWritings(QFileInfo(fileName).absolutePath()))
        Global->ShowInfo(QStringLiteral("File %1, sisa back up yang terhenti, telah dihapus.").arg(left));

    // Every table the database holds as the dump begins must be in the file: one renamed or
    // dropped meanwhile (a restore taking the database's place) is left out by the tool,
    // which still ends well. What the tables are then tells a dump that met a restore's swap.
    TqoDBMySQL* const connection = Global->Connection;
    // A read: on a cluster node held behind the others its wait may run out, which stored nothing.
    const TqoReading reading(connection, QStringLiteral("untuk back up"));
    const auto readTables = [connection](TTablesState* State) {
        TqoQuery q(nullptr, connection);
        if (!q.OpenSQL(TablesStateSql(QStringLiteral("DATABASE()"))))
            return false;
        for (; !q.Eof(); q.Next())
            State->insert(q.Field(0).AsString().toLower(), q.Field(1).AsString());
        return true;
    };
    TTablesState before;
    if (!readTables(&before))
        return fail(QString());
    QStringList tables = before.keys();
    tables.sort();
    const int reconnects = connection->Reconnects();
    // Judged by the tables as they are now, not by the tool's words: it says nothing at all
    // when the next table it asks for was renamed away.
    const auto replacedMeanwhile = [&] {
        TTablesState now;
        return readTables(&now) && connection->Reconnects() == reconnects && !TablesReplaced(before, now).isEmpty();
    };
    const auto replacedWords = [&] {
        return QStringLiteral("Database %1 sedang diganti (dipulihkan dari file backup) selama back up berjalan. "
                              "File %2 tidak ditulis. Back up yang dijalankan setelah penggantian selesai akan utuh.")
            .arg(connection->DatabaseName(), fileName);
    };
    // A user who may not read the tables sees none, and the tool would dump none.
    if (tables.isEmpty())
        return fail(QStringLiteral("File %1 tidak berisi tabel database %2: periksa hak akses user %3.")
                        .arg(fileName, connection->DatabaseName(), connection->User()));

    // QTemporaryFile creates its file readable by the owner only.
    QTemporaryFile options(QDir::tempPath() + QStringLiteral("/ombrit-dump-XXXXXX.cnf"));
    if (!options.open())
        return fail(options.errorString());
    const QString password = Global->Connection->Password();
    QString content = QStringLiteral("[client]\n");
    if (!password.isEmpty())
        content += QStringLiteral("password=") + optionValue(password) + u'\n';
    options.write(content.toUtf8());
    options.flush();

    // A backup holds every record and the users' password hashes: the dump tool writes into
    // a file that only its owner can read, made before it starts, under a hidden name beside
    // the chosen one, which it takes only when whole: no half backup is ever under that name.
    // The hidden name is this process's own and no name of the leftovers the administrator's
    // commands clean in the same folder, and the file is locked while written: nothing takes
    // it for what a stopped backup left.
    const QFileInfo target(fileName);
    part = target.dir().filePath(u'.' + target.fileName() + u'.' +
                                 QString::number(QCoreApplication::applicationPid()) + QStringLiteral(".writing"));
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    // Removed while still locked (the guard goes before the file closes), on every way out
    // but the rename.
    QFile result(part);
    auto discard = qScopeGuard([&] { QFile::remove(part); });
    // Emptied only once locked: the same name on another computer sharing the folder is
    // another backup's, to be left as it is. A folder whose file system has no such locks is
    // written all the same.
    if (!result.open(QIODevice::ReadWrite, ownerOnly))
        return fail(result.errorString());
    if (::flock(result.handle(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        discard.dismiss();
        part.clear();
        return fail(QStringLiteral("File %1 sedang ditulis oleh back up lain.").arg(result.fileName()));
    }
    if (!result.resize(0) || !result.setPermissions(ownerOnly))
        return fail(result.errorString());

    QProcess dump;
    dump.setProgram(program);
    dump.setArguments(DumpArguments(options.fileName(), part));
    dump.setProcessChannelMode(QProcess::SeparateChannels);
    dump.start();
    if (!dump.waitForStarted())
        return fail(dump.errorString());
    dump.closeWriteChannel();
    dump.waitForFinished(-1);
    if (dump.exitStatus() != QProcess::NormalExit || dump.exitCode() != 0) {
        const QString err = QString::fromLocal8Bit(dump.readAllStandardError());
        // In words here: a reconnect (ShowError's answer to the tool's words) would keep the
        // user from hearing that nothing was written until the server is back.
        if (TqoDBMySQL::IsConnectionLostText(err))
            return fail(QStringLiteral("Hubungan ke server database terputus selama back up. File %1 tidak "
                                       "ditulis. Silakan ulangi.")
                            .arg(fileName));
        // A restore's swap met on the way: the user hears that, not the tool's words.
        if (ReplacedMeanwhile(err) || replacedMeanwhile())
            return fail(replacedWords());
        return fail(!err.trimmed().isEmpty() ? err
                                             : EndedWithoutWords(QFileInfo(program).fileName(),
                                                                 dump.exitStatus() != QProcess::NormalExit, dump.exitCode()));
    }
    const QStringList lacking = TablesLacking(part, tables);
    if (!lacking.isEmpty() && replacedMeanwhile())
        return fail(replacedWords());
    if (!lacking.isEmpty())
        return fail(QStringLiteral("Back up tidak utuh: tabel %1 tidak ada di dalamnya (database berubah "
                                   "selama back up?). File %2 tidak ditulis.")
                        .arg(lacking.mid(0, 5).join(QStringLiteral(", ")) +
                                 (lacking.size() > 5 ? QStringLiteral(" dan %1 lagi").arg(lacking.size() - 5)
                                                     : QString()),
                             fileName));
    // The file chosen is replaced only now, by the whole backup, in one step: an older
    // backup of that name stays until then.
    if (::rename(QFile::encodeName(part).constData(), QFile::encodeName(fileName).constData()) != 0)
        return fail(QStringLiteral("File %1 tidak dapat ditulis.").arg(fileName));
    discard.dismiss();

    setting.Path.BackUp = QDir::toNativeSeparators(QFileInfo(fileName).absolutePath());
    if (!setting.Path.BackUp.endsWith(QDir::separator()))
        setting.Path.BackUp += QDir::separator();
    setting.SavePaths();
    if (ShowDone)
        Global->ShowInfo(QStringLiteral("Back up database selesai."));
    return true;
}
