#include "foundation/qoBackUpMySQL.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "foundation/config/qoSetting.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/qoFunction.h"

namespace {

const char* const kTools[] = {"mariadb-dump", "mysqldump"};

// A value for an option file: quoted, with backslash and quote escaped.
QString optionValue(const QString& value)
{
    QString v = value;
    v.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + v + u'"';
}

// Whether the dump holds at least one table; read only as far as the first one.
bool holdsTable(const QString& FileName)
{
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray tail;
    while (!f.atEnd()) {
        const QByteArray chunk = tail + f.read(1 << 20);
        if (chunk.contains("CREATE TABLE"))
            return true;
        tail = chunk.right(16);
    }
    return false;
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

    auto fail = [this](const QString& why) {
        ErrorText = why.trimmed();
        Global->ShowError(QStringLiteral("Back up database gagal.") +
                          (ErrorText.isEmpty() ? QString() : u'\n' + ErrorText));
        return false;
    };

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
    // a file that only its owner can read, made before it starts and kept when it is replaced.
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    QFile result(fileName);
    if (!result.open(QIODevice::WriteOnly | QIODevice::Truncate, ownerOnly) ||
        !result.setPermissions(ownerOnly))
        return fail(result.errorString());
    result.close();

    QProcess dump;
    dump.setProgram(program);
    dump.setArguments(DumpArguments(options.fileName(), fileName));
    dump.setProcessChannelMode(QProcess::SeparateChannels);
    dump.start();
    if (!dump.waitForStarted())
        return fail(dump.errorString());
    dump.closeWriteChannel();
    dump.waitForFinished(-1);
    if (dump.exitStatus() != QProcess::NormalExit || dump.exitCode() != 0) {
        const QString err = QString::fromLocal8Bit(dump.readAllStandardError());
        return fail(err.isEmpty() ? dump.errorString() : err);
    }
    // A user who may not read the tables gets a dump without them and the tool's success.
    if (!holdsTable(fileName))
        return fail(QStringLiteral("File %1 tidak berisi tabel database %2: periksa hak akses user %3.")
                        .arg(fileName, Global->Connection->DatabaseName(), Global->Connection->User()));

    setting.Path.BackUp = QDir::toNativeSeparators(QFileInfo(fileName).absolutePath());
    if (!setting.Path.BackUp.endsWith(QDir::separator()))
        setting.Path.BackUp += QDir::separator();
    setting.SavePaths();
    if (ShowDone)
        Global->ShowInfo(QStringLiteral("Back up database selesai."));
    return true;
}
