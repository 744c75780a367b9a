#pragma once
// The administrator's scripts/db as the tests run it: on the test server (or a folder of the
// test's own), its words read as they come.
#include <QDate>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "tests/support/TestDatabase.h"

namespace ombrit::test {

// The environment of scripts/db: a desktop's UTF-8 locale, in which a backup's raw bytes are
// no text; Env added.
QProcessEnvironment dbEnvironment(const QProcessEnvironment& Env);
// scripts/db COMMAND on the test server with Args after its folder; Env adds to the
// environment. The exit code, -1 when it did not end.
int runDb(const QString& Command, const QStringList& Args, QString* Output, const QProcessEnvironment& Env = {},
          const QString& Folder = serverFolder());
// scripts/db COMMAND started on the test server (or Folder's), both channels in one.
std::unique_ptr<QProcess> startDb(const QString& Command, const QStringList& Args, const QProcessEnvironment& Env,
                                  const QString& Folder = serverFolder());
// Reads Script's lines, into Output, until one begins with one of Texts: its index, -1 when
// the script ended first.
int lineOf(QProcess& Script, const QStringList& Texts, QString* Output);
// The exit code of Script once it ended, -1 when it did not or was killed; Output gets the
// rest of what it wrote.
int finished(QProcess& Script, QString* Output);
// The last line of a script's output: the file scripts/db backup wrote.
QString lastLine(const QString& Output);
// Db written as the program's Back Up writes it (mariadb-dump --opt -B) into File; Shape in
// place of -B for the other ways an administrator dumps one database.
bool dumpDatabase(const QString& Db, const QString& File, const QStringList& Shape = {QStringLiteral("-B")});

// A private server of scripts/db in a folder of the test's own, its backups in BackUp/ beside it.
struct PrivateServer {
    PrivateServer()
    {
        env.insert(QStringLiteral("OMBRIT_DB_START_WAIT"), QStringLiteral("600"));
        env.insert(QStringLiteral("OMBRIT_BACKUP_DIR"), folder);
    }
    // scripts/db COMMAND on it; output gets what it wrote.
    int db(const QString& Command, const QStringList& Args = {}) { return runDb(Command, Args, &output, env, server); }
    // What its env file says of Name.
    QString setting(const QString& Name) const;
    // The administrator's statement (its OS user, over the socket): the first column's values.
    QString sql(const QString& Statement) const;
    // Started, with the program's database ombrit holding Rows rows of a company's activity
    // log, and backed up: the backup's file, empty when a step failed (output says which).
    QString startWithBackup(int Rows);
    // Ends the server at once, as a crash would.
    bool kill() const;
    QTemporaryDir base{QDir::tempPath() + QStringLiteral("/db-XXXXXX")};
    QString server = base.filePath(QStringLiteral("db"));
    QString folder = base.filePath(QStringLiteral("BackUp"));
    QProcessEnvironment env;
    QString output;
};

// The pids of Pid's children, their children, and so on.
QList<qint64> descendants(qint64 Pid);
// The client a restore (Restore, started by startDb) loads its file with, once it runs (or the
// first of its tools named one of Names, as /proc shows them): 0 when the restore ended first.
qint64 loadClient(QProcess& Restore, const QByteArrayList& Names = {"mariadb", "mysql"});
// The load held where it is: Client stopped (SIGSTOP) at the first look, taken while it is
// stopped, at which Reached says true; it runs a little between looks. While it is held the
// restore cannot end its load, nor begin a later step. False when the client ended first.
// The caller lets it go on (SIGCONT).
bool holdLoadWhen(QProcess& Restore, qint64 Client, const std::function<bool()>& Reached);
// Backups written one after another as Prefix + the day's date (yyyyMMdd) + .sql, a later one
// of the same day with _2, _3 before .sql: the names Written should have, each read on the day
// its own name says, From to To (a run may cross midnight). A day outside them, or earlier than
// the one before, is given as From, which Written then does not match.
QStringList namesByDay(const QStringList& Written, const QString& Prefix, const QDate& From, const QDate& To);

}  // namespace ombrit::test
