#include "tests/support/DbScript.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <signal.h>
#include <QTemporaryFile>

#include "tests/support/ChildProcess.h"
#include "tests/support/TestDatabase.h"

namespace ombrit::test {

// The environment of scripts/db: a desktop's UTF-8 locale, in which a backup's raw bytes are
// no text; Env added.
QProcessEnvironment dbEnvironment(const QProcessEnvironment& Env)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(Env);
    return env;
}

// scripts/db COMMAND on the test server with Args after its folder; Env adds to the
// environment. The exit code, -1 when it did not end.
int runDb(const QString& Command, const QStringList& Args, QString* Output,
          const QProcessEnvironment& Env, const QString& Folder)
{
    QProcess script;
    script.setProcessEnvironment(dbEnvironment(Env));
    script.setProcessChannelMode(QProcess::MergedChannels);
    script.start(sourceDir() + QStringLiteral("/scripts/db"), QStringList{Command, Folder} + Args);
    // Nothing is typed: a command that reads its input (account's password) finds its end
    // rather than waiting for a line that never comes.
    script.closeWriteChannel();
    if (!script.waitForStarted() || !script.waitForFinished(900000)) {
        script.kill();
        script.waitForFinished();
        *Output = QStringLiteral("scripts/db %1 did not finish").arg(Command);
        return -1;
    }
    *Output = QString::fromLocal8Bit(script.readAll());
    return script.exitStatus() == QProcess::NormalExit ? script.exitCode() : -1;
}

// scripts/db COMMAND started on the test server (or Folder's), both channels in one.
std::unique_ptr<QProcess> startDb(const QString& Command, const QStringList& Args, const QProcessEnvironment& Env,
                                  const QString& Folder)
{
    auto script = std::make_unique<QProcess>();
    script->setProcessEnvironment(dbEnvironment(Env));
    script->setProcessChannelMode(QProcess::MergedChannels);
    script->start(sourceDir() + QStringLiteral("/scripts/db"), QStringList{Command, Folder} + Args);
    return script;
}

// Reads Script's lines, into Output, until one begins with one of Texts: its index, -1 when
// the script ended first.
int lineOf(QProcess& Script, const QStringList& Texts, QString* Output)
{
    for (;;) {
        const QString line = NextLine(Script);
        if (line.isEmpty() && Script.state() == QProcess::NotRunning && !Script.canReadLine()) break;
        *Output += line + u'\n';
        for (int i = 0; i < Texts.size(); ++i)
            if (line.startsWith(Texts[i])) return i;
    }
    *Output += QString::fromLocal8Bit(Script.readAll());
    return -1;
}

// The exit code of Script once it ended, -1 when it did not or was killed; Output gets the
// rest of what it wrote.
int finished(QProcess& Script, QString* Output)
{
    const bool ended = Script.waitForFinished(900000);
    *Output += QString::fromLocal8Bit(Script.readAll());
    return ended && Script.exitStatus() == QProcess::NormalExit ? Script.exitCode() : -1;
}

// Db written as the program's Back Up writes it (mariadb-dump --opt -B) into File; Shape in
// place of -B for the other ways an administrator dumps one database.
bool dumpDatabase(const QString& Db, const QString& File, const QStringList& Shape)
{
    const DbParams p = dbParams();
    QTemporaryFile options(QDir::tempPath() + QStringLiteral("/dump-XXXXXX.cnf"));
    if (!options.open()) return false;
    options.write(QStringLiteral("[client]\nuser=%1\npassword=%2\nsocket=%3\n").arg(p.user, p.password, p.socket).toUtf8());
    options.flush();
    QProcess dump;
    dump.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    dump.start(QStringLiteral("mariadb-dump"),
               QStringList{QStringLiteral("--defaults-file=") + options.fileName(), QStringLiteral("--opt"),
                QStringLiteral("--single-transaction"), QStringLiteral("--default-character-set=utf8mb4"),
                QStringLiteral("--result-file=") + File}
                   << Shape << Db);
    return dump.waitForFinished(300000) && dump.exitStatus() == QProcess::NormalExit && dump.exitCode() == 0;
}

QString lastLine(const QString& Output)
{
    const QStringList lines = Output.trimmed().split(u'\n');
    return lines.isEmpty() ? QString() : lines.last().trimmed();
}

QString PrivateServer::setting(const QString& Name) const
{
    QFile envFile(server + QStringLiteral("/env"));
    if (!envFile.open(QIODevice::ReadOnly)) return {};
    for (const QByteArray& line : envFile.readAll().split('\n'))
        if (line.startsWith(Name.toUtf8() + '=')) return QString::fromUtf8(line.mid(Name.size() + 1));
    return {};
}

QString PrivateServer::sql(const QString& Statement) const
{
    QProcess client;
    client.start(QStringLiteral("mariadb"),
                 {QStringLiteral("--no-defaults"), QStringLiteral("--socket=") + setting(QStringLiteral("OMBRIT_DB_SOCKET")),
                  QStringLiteral("-N"), QStringLiteral("-B"), QStringLiteral("-e"), Statement});
    client.waitForFinished(600000);
    return QString::fromUtf8(client.readAllStandardOutput()).trimmed();
}

QString PrivateServer::startWithBackup(int Rows)
{
    if (db(QStringLiteral("start")) != 0 || db(QStringLiteral("create"), {QStringLiteral("ombrit")}) != 0) return {};
    sql(QStringLiteral("INSERT INTO ombrit.qoSYLogTrans (JenisTrans, IdTrans, Activity) "
                       "SELECT 'RJL', seq, 'Create' FROM ombrit.seq_1_to_%1").arg(Rows));
    if (db(QStringLiteral("backup"), {QStringLiteral("ombrit")}) != 0) return {};
    return lastLine(output);
}

bool PrivateServer::kill() const
{
    QFile pidFile(server + QStringLiteral("/mariadb.pid"));
    return pidFile.open(QIODevice::ReadOnly) && ::kill(pid_t(pidFile.readAll().trimmed().toLongLong()), SIGKILL) == 0;
}

QList<qint64> descendants(qint64 Pid)
{
    QList<qint64> found, parents{Pid};
    while (!parents.isEmpty()) {
        const qint64 parent = parents.takeFirst();
        for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool ok = false;
            const qint64 pid = entry.toLongLong(&ok);
            QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
            if (!ok || !stat.open(QIODevice::ReadOnly)) continue;
            // pid (name) state ppid ...: the name may hold blanks; its last ')' ends it.
            const QByteArray text = stat.readAll();
            const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 1 && fields[1].toLongLong() == parent) {
                found << pid;
                parents << pid;
            }
        }
    }
    return found;
}

qint64 loadClient(QProcess& Restore, const QByteArrayList& Names)
{
    while (Restore.state() != QProcess::NotRunning) {
        for (qint64 pid : descendants(Restore.processId())) {
            QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
            if (!comm.open(QIODevice::ReadOnly)) continue;
            const QByteArray name = comm.readAll().trimmed();
            if (Names.contains(name)) return pid;
        }
        Restore.waitForFinished(5);
    }
    return 0;
}

namespace {

// The state letter of Pid in /proc (R, S, T, Z...); 0 when it is gone.
char processState(qint64 Pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(Pid));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QByteArray text = stat.readAll();
    const qsizetype at = text.lastIndexOf(')') + 2;
    return at > 1 && at < text.size() ? text[at] : 0;
}

}  // namespace

bool holdLoadWhen(QProcess& Restore, qint64 Client, const std::function<bool()>& Reached)
{
    for (;;) {
        if (::kill(pid_t(Client), SIGSTOP) != 0) return false;
        // Stopped, or ended before the signal came: only a stopped client holds the load.
        char state = processState(Client);
        while (state != 'T' && state != 't' && state != 'Z' && state != 'X' && state != 0) {
            QThread::yieldCurrentThread();
            state = processState(Client);
        }
        if (state != 'T' && state != 't') return false;
        if (Reached()) return true;
        ::kill(pid_t(Client), SIGCONT);
        Restore.waitForFinished(5);
    }
}

QStringList namesByDay(const QStringList& Written, const QString& Prefix, const QDate& From, const QDate& To)
{
    QStringList names;
    QDate last;
    int n = 0;
    for (const QString& file : Written) {
        QDate day = QDate::fromString(file.mid(Prefix.size(), 8), QStringLiteral("yyyyMMdd"));
        if (!file.startsWith(Prefix) || !day.isValid() || day < From || day > To || (last.isValid() && day < last))
            day = From;
        n = day == last ? n + 1 : 1;
        last = day;
        names << Prefix + day.toString(QStringLiteral("yyyyMMdd")) +
                     (n == 1 ? QString() : QStringLiteral("_%1").arg(n)) + QStringLiteral(".sql");
    }
    return names;
}

}  // namespace ombrit::test
