// ombrit-db: the administrator's database commands that scripts/db runs (backup, restore,
// upgrade, account, keep-copy, drop-copy, and the cleaning of what stopped commands left).
// Every failure stops the command with its words and exit code.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>

#include <unistd.h>

#include <exception>

#include "dbtool/qoDbAccount.h"
#include "dbtool/qoDbBackup.h"
#include "dbtool/qoDbNames.h"
#include "dbtool/qoDbRecords.h"
#include "dbtool/qoDbRestore.h"
#include "dbtool/qoDbServer.h"
#include "dbtool/qoDbStop.h"
#include "foundation/qoBackUpMySQL.h"
#include "foundation/query/qoSQLName.h"

namespace {

int run(const QStringList& Args)
{
    const QString command = Args.value(0);
    if (command == QLatin1String("check-database")) {
        CheckProgramDatabase(Args.value(1));
        // With the server's folder, and the server running: no copy of another command either.
        if (Args.size() > 2) {
            const TqoDbSetup setup = DbSetupFromEnvironment(Args[2]);
            if (!ServerGone(setup)) {
                QSqlDatabase admin = AdminConnection(setup);
                RefuseCopy(setup, admin, Args[1]);
            }
        }
        return 0;
    }
    if (command == QLatin1String("check-name")) {
        CheckDatabaseName(Args.value(1));
        return 0;
    }
    if (Args.size() < 2) throw TqoDbStop{QStringLiteral("ombrit-db is run by scripts/db"), 2};
    const TqoDbSetup setup = DbSetupFromEnvironment(Args[1]);
    const QStringList rest = Args.mid(2);
    // What a Back Up of the program that stopped while writing left in the backup folder.
    for (const QString& left : TqoBackUpMySQL::RemoveStoppedWritings(setup.BackupFolder))
        Say(QStringLiteral("removed %1, which a Back Up of the program that stopped while writing left")
                .arg(VisibleText(left)));
    if (command == QLatin1String("clean")) return CleanCommand(setup);
    if (command == QLatin1String("backup")) return BackupCommand(setup, rest);
    if (command == QLatin1String("restore")) return RestoreCommand(setup, rest);
    if (command == QLatin1String("upgrade")) return UpgradeCommand(setup, rest);
    if (command == QLatin1String("keep-copy") || command == QLatin1String("drop-copy"))
        return KeptCopyCommand(setup, command, rest.value(0));
    if (command == QLatin1String("account")) return AccountCommand(setup, rest.value(0), rest.value(1));
    throw TqoDbStop{QStringLiteral("unknown command %1").arg(command), 2};
}

// The command ends as a user of the server: scripts/db, whose place it took, registered it (the
// file it holds open as descriptor 9); the server it started for it stops when no user is left.
void releaseServer(const QStringList& Args)
{
    const QString userFile = qEnvironmentVariable("OMBRIT_DBTOOL_USER_FILE");
    if (userFile.isEmpty() || Args.size() < 2) return;
    if (QFileInfo(QStringLiteral("/proc/self/fd/9")).symLinkTarget() == QFileInfo(userFile).absoluteFilePath()) ::close(9);
    RunTool(qEnvironmentVariable("OMBRIT_DBTOOL_SOURCE") + QStringLiteral("/scripts/db"),
            {QStringLiteral("_release"), Args[1], userFile});
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    int code = 0;
    try {
        code = run(args);
    } catch (const TqoDbStop& stop) {
        Say(stop.Words);
        code = stop.ExitCode;
    } catch (const std::exception& e) {
        Say(QStringLiteral("stopped: ") + QString::fromLocal8Bit(e.what()));
        code = 1;
    } catch (...) {
        Say(QStringLiteral("stopped by an error of its own"));
        code = 1;
    }
    for (const QString& name : QSqlDatabase::connectionNames()) QSqlDatabase::removeDatabase(name);
    releaseServer(args);
    return code;
}
