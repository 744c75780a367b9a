/*
 * Writes a database to a backup file through the server's dump tool, and turns a database that a
 * restore set aside into such a file or drops it. Both the plain backup and the kept copy go
 * through DumpToFolder, which fills a hidden part file, checks that it is whole and only then
 * gives it its final name. An empty file name from there means failure, and the callers work out
 * the cause and say it. The part file and the kept database are entered in a TqoDbRecord and taken
 * out once dealt with, so the order of those calls around each file or drop step matters.
 */
#include "dbtool/qoDbBackup.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dbtool/qoDbSchema.h"
#include "dbtool/qoDbNames.h"
#include "dbtool/qoDbRecords.h"
#include "dbtool/qoDbServer.h"
#include "dbtool/qoDbStop.h"
#include "foundation/qoBackUpMySQL.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/query/qoSQLName.h"

namespace {

void printErrors(const QByteArray& Errors)
{
    if (!Errors.isEmpty()) std::fwrite(Errors.constData(), 1, size_t(Errors.size()), stderr);
}

}  // namespace

// Makes Folder and the parents it lacks, each for the owner alone; folders already there keep
// their mode. Walking up, each missing path is put in front, so parents are made first: with only
// /a present, /a/b/c gives /a/b and then /a/b/c.
void MakeFolder(const QString& Folder)
{
    QStringList missing;
    QString at = QDir::cleanPath(QDir(Folder).absolutePath());
    while (!QFileInfo::exists(at) && at != QLatin1String("/")) {
        missing.prepend(at);
        at = QFileInfo(at).path();
    }
    for (const QString& d : missing) {
        const QByteArray path = QFile::encodeName(d);
        // EEXIST is accepted because another process may have made the folder since the walk. The
        // chmod sets the exact mode, which mkdir leaves subject to the umask.
        if ((::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) || ::chmod(path.constData(), 0700) != 0)
            throw TqoDbStop{QStringLiteral("cannot make the folder %1").arg(VisibleText(d))};
    }
    // A plain file of that name passes the steps above unnoticed: it exists, or mkdir reports
    // EEXIST for it.
    if (!QFileInfo(Folder).isDir()) throw TqoDbStop{QStringLiteral("%1 is no folder").arg(VisibleText(Folder))};
}

// Returns the path of the finished backup, or an empty string when the dump failed or was not
// whole; a folder that cannot be made or written in throws instead. ExitCode may be 0 with an
// empty result, as when tables are lacking or no final name could be linked.
QString DumpToFolder(const TqoDbSetup& Setup, QSqlDatabase& Admin, TqoDbRecord& Record, const QString& Db,
                     const QString& Folder, const QString& Label, QByteArray* Errors, int* ExitCode)
{
    MakeFolder(Folder);
    const TqoDbSchema schema = ReadDbSchema(Setup.Source + QStringLiteral("/schema"));
    QStringList wanted;
    for (const QString& t : schema.Tables)
        if (!schema.UpgradeTables.contains(t)) wanted << t;
    // A table that came with an upgrade is demanded only if Db has it, so a database not yet
    // upgraded can still be backed up whole.
    for (const QString& t : TablesOf(Admin, Db))
        if (schema.Tables.contains(t) && !wanted.contains(t)) wanted << t;
    wanted.sort();

    const QString dir = QDir(Folder).absolutePath();
    QString part;
    int fd = -1;
    for (int i = 0; i < 100 && fd < 0; ++i) {
        part = dir + QStringLiteral("/.BackUpDB_%1_%2.part").arg(Label, RandomWord(6));
        // Recorded before it is created, so at no moment is a part file on disk without its
        // record; a failed open takes the entry out again.
        Record.Add(TqoDbRecord::Part, part);
        // O_EXCL refuses a name already taken, and the next round tries another random word. The
        // mode 0600 keeps the data from other users, since the dump tool then writes into this
        // existing file.
        fd = ::open(QFile::encodeName(part).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) Record.Done(TqoDbRecord::Part, part);
    }
    if (fd < 0) throw TqoDbStop{QStringLiteral("cannot write in %1").arg(VisibleText(dir))};
    ::close(fd);
    const auto fail = [&] {
        QFile::remove(part);
        Record.Done(TqoDbRecord::Part, part);
        return QString();
    };
    const int rc = RunTool(Setup.Dump,
                           {QStringLiteral("--no-defaults"), QStringLiteral("--socket=") + Setup.Socket,
                            QStringLiteral("-u") + Setup.AdminUser, QStringLiteral("--opt"), QStringLiteral("--extended-insert"),
                            QStringLiteral("--single-transaction"), QStringLiteral("--default-character-set=utf8mb4"),
                            QStringLiteral("--result-file=") + part, QStringLiteral("-B"), Db},
                           nullptr, Errors);
    if (ExitCode) *ExitCode = rc;
    // Exit code 0 alone is not enough: the tool writes this line at the very end, so a file
    // without it was cut short.
    if (rc != 0 || !LastLineOf(part).startsWith("-- Dump completed")) return fail();
    const QStringList lacking = TqoBackUpMySQL::TablesLacking(part, wanted);
    if (!lacking.isEmpty()) {
        fail();
        Say(QStringLiteral("the dump of %1 lacks tables of the program's schema: %2; it is no whole backup and was not kept")
                .arg(Db, Few(lacking)));
        return {};
    }
    const QString stem = dir + QStringLiteral("/BackUpDB_%1_%2").arg(Label, QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    // The first backup of a day has no number; later ones get _2, _3 and so on up to _9999, after
    // which the dump is given up.
    QString file = stem + QStringLiteral(".sql");
    // A link is made only where no file is: two backups at once never share a name.
    for (int n = 2; ::link(QFile::encodeName(part).constData(), QFile::encodeName(file).constData()) != 0; ++n) {
        if (errno != EEXIST || n >= 10000) return fail();
        file = stem + QStringLiteral("_%1.sql").arg(n);
    }
    // Removes only the hidden name; the data stays under the linked one. Until the link exists,
    // the part file is the sole copy.
    QFile::remove(part);
    Record.Done(TqoDbRecord::Part, part);
    return file;
}

// True when the database Kept is gone, either empty or written to a file and dropped; false when
// it still stands and the user has been told where. A stop raised while the server still runs
// passes on to the caller.
bool KeepCopy(const TqoDbSetup& Setup, QSqlDatabase& Admin, TqoDbRecord& Record, const QString& Kept, const QString& Db)
{
    // Empty: nothing to keep (and a database that holds anything is never dropped unwritten).
    if (DropEmpty(Admin, Kept)) {
        Record.Done(TqoDbRecord::Kept, Kept);
        return true;
    }
    Say(QStringLiteral("writing what %1 held before into %2").arg(Db, Setup.BackupFolder));
    QByteArray errors;
    QString file;
    try {
        file = DumpToFolder(Setup, Admin, Record, Kept, Setup.BackupFolder, Db, &errors);
    } catch (const TqoDbStop&) {
        // With the server gone, the stop is swallowed and file stays empty, so the end of the
        // function says what became of the data.
        if (!ServerGone(Setup)) throw;
    }
    if (!file.isEmpty()) {
        // Marked before the drop: if the drop is cut off halfway, the mark tells that the remains
        // are no whole copy and which file is.
        MarkKeptWhole(Admin, Kept, file);
        DropDatabase(Admin, Kept);
        Record.Done(TqoDbRecord::Kept, Kept);
        Say(QStringLiteral("what %1 held before is kept as the backup %2\n"
                           "  (restore it the same way; delete the file when it is no longer needed)")
                .arg(Db, file));
        return true;
    }
    // A server that stopped meanwhile is said as such, not in the dump tool's words.
    if (ServerGone(Setup)) {
        Say(QStringLiteral("the server stopped while what %1 held before was written; it stays in the database %2\n"
                           "  (start the server: the next scripts/db command names it)")
                .arg(Db, Kept));
    } else {
        printErrors(errors);
        Say(QStringLiteral("what %1 held before is kept in the database %2 (writing it to %3 failed)")
                .arg(Db, Kept, Setup.BackupFolder));
    }
    return false;
}

namespace {

// The tables of Db and the time each took its place (TqoBackUpMySQL::TablesStateSql).
TqoBackUpMySQL::TTablesState tablesState(QSqlDatabase& Admin, const QString& Db)
{
    TqoBackUpMySQL::TTablesState state;
    // Names are put in lower case as keys, so that two readings can be compared table by table.
    QSqlQuery q = DbExec(Admin, TqoBackUpMySQL::TablesStateSql(SqlStr(ServerName(Admin, Db))));
    while (q.next()) state.insert(q.value(0).toString().toLower(), q.value(1).toString());
    return state;
}

int backup(const TqoDbSetup& Setup, QSqlDatabase& Admin, const QStringList& Args)
{
    const QString db = Args.value(0);
    // On a cluster node the first read waits for the node to catch up: a node held behind is
    // said once, before the cleaning says any read of its own that ran out.
    DbValue(Admin, QStringLiteral("SELECT 1"));
    CleanLeftovers(Setup, Admin);
    RefuseCopy(Setup, Admin, db);
    if (!HasDatabase(Admin, db)) throw TqoDbStop{QStringLiteral("no database %1").arg(db)};
    TqoDatabaseLock lock(Setup, db, QStringLiteral("backup"), true);
    // Asked again under the lock, because the answer may have changed while this command waited
    // for it.
    RefuseCopy(Setup, Admin, db);
    TqoDbRecord record(Setup, QStringLiteral("backup"), db);
    // What the tables are as the dump begins: a restore's swap (of another node: one of this
    // node's waits for the backup) shows in them, whatever the dump tool says.
    const TqoBackUpMySQL::TTablesState before = tablesState(Admin, db);
    QByteArray errors;
    int code = 0;
    const QString file =
        DumpToFolder(Setup, Admin, record, db, Args.size() > 1 ? Args[1] : Setup.BackupFolder, db, &errors, &code);
    if (file.isEmpty()) {
        const QString words = QString::fromUtf8(errors);
        // The disk's failure, the server's or the folder's, is no fault of the database.
        static const QRegularExpression full(QStringLiteral("No space left on device|errno:? 28\\b|Errcode: 28\\b|Disk full"));
        // The word boundary after 28 keeps longer numbers out: "errno: 28" matches, "errno: 280"
        // does not.
        if (full.match(words).hasMatch()) {
            printErrors(errors);
            throw TqoDbStop{QStringLiteral("the backup of %1 could not be written: the disk is full (the words above say "
                                           "which file); nothing was kept\n  (make room on that disk and run the command "
                                           "again)").arg(db)};
        }
        // Comes before the comparison of tables, which has to query the server and would stop with
        // a less useful message if it were gone.
        if (ServerGone(Setup))
            throw TqoDbStop{QStringLiteral("the server stopped while the backup of %1 was written; nothing was kept\n"
                                           "  (start the server and run the command again)").arg(db)};
        // Either sign is enough: tables that differ from the reading before the dump, or the dump
        // tool's own words.
        if (!TqoBackUpMySQL::TablesReplaced(before, tablesState(Admin, db)).isEmpty() || TqoBackUpMySQL::ReplacedMeanwhile(words))
            throw TqoDbStop{QStringLiteral("%1 was being replaced (a restore swapped its tables in) while its backup was "
                                           "written; nothing was kept\n  (a backup run once the restore has ended is whole)")
                                .arg(db)};
        printErrors(errors);
        // Only a silent failure with a non-zero code is explained here. Code 0 falls through to
        // the general message, as when DumpToFolder has already named the lacking tables.
        if (words.trimmed().isEmpty() && code != 0)
            throw TqoDbStop{code < 0 ? QStringLiteral("the backup of %1 failed: the dump tool was cut off").arg(db)
                                     : QStringLiteral("the backup of %1 failed: the dump tool ended with exit code %2 and "
                                                      "said nothing").arg(db).arg(code)};
        throw TqoDbStop{QStringLiteral("the backup of %1 failed").arg(db)};
    }
    QTextStream(stdout) << file << '\n';
    return 0;
}

}  // namespace

int BackupCommand(const TqoDbSetup& Setup, const QStringList& Args)
{
    const QString db = Args.value(0);
    CheckDatabaseName(db);
    QSqlDatabase admin = AdminConnection(Setup);
    try {
        return backup(Setup, admin, Args);
    } catch (const TqoDbStop& stop) {
        // On a cluster node every read first waits for what the others committed: a node held
        // behind (stalled, or taking their state) runs out of that wait, which is no lock of anyone's.
        const auto clusterNode = [&] {
            try {
                // The wait is switched off for this one statement, or the probe would run into the
                // same wait that has just run out.
                return DbValue(admin, QStringLiteral("SET STATEMENT wsrep_sync_wait = 0 FOR SELECT @@wsrep_on")) ==
                       QLatin1String("1");
            } catch (const TqoDbStop&) {
                // A server that does not know the variable fails the statement, and so counts as
                // no cluster node.
                return false;
            }
        };
        // Error 1205 is the server's lock wait timeout, which on a cluster node also ends the sync
        // wait. Elsewhere it is a real lock, and the first stop goes on unchanged.
        if (stop.ServerError != 1205 || !clusterNode()) throw;
        throw TqoDbStop{QStringLiteral("this node of the cluster is behind the others: its wait for what they committed ran "
                                       "out; nothing of %1 was written\n  (run the command again once the node has caught "
                                       "up, or on another node)").arg(db)};
    }
}

// With drop-copy the kept database is dropped unwritten; with another command it is first written
// as a backup. Returns 1 when the writing failed and the database remains.
int KeptCopyCommand(const TqoDbSetup& Setup, const QString& Command, const QString& Kept)
{
    CheckDatabaseName(Kept);
    QSqlDatabase admin = AdminConnection(Setup);
    TqoKeptRecord kept = TakeKeptRecord(Setup, admin, Kept);
    if (kept.Fd < 0) throw TqoDbStop{QStringLiteral("%1 is no copy a restore kept").arg(Kept), 2};
    if (!HasDatabase(admin, Kept)) {
        // The database is already gone, so its record is ended too, though the command still stops
        // with an error.
        EndKept(kept);
        throw TqoDbStop{QStringLiteral("no database %1").arg(Kept)};
    }
    // Checked ahead of both ways on, since each of them ends in dropping the whole database,
    // foreign tables included.
    if (const QStringList others = KeptOthers(Setup, admin, Kept); !others.isEmpty())
        throw TqoDbStop{QStringLiteral("%1 holds what no restore put there: %2; %3 leaves it alone (look at it yourself)")
                            .arg(Kept, Few(others), Command),
                        2};
    // Half dropped: what is left is no whole backup; the whole of it is written already.
    if (!kept.Whole.isEmpty() && Command != QLatin1String("drop-copy"))
        throw TqoDbStop{QStringLiteral("%1 is what is left of what %2 held before a restore, half dropped: the whole of it is "
                                       "the backup %3;\n  drop what is left with drop-copy")
                            .arg(Kept, kept.Database, VisibleText(kept.Whole)),
                        2};
    if (Command == QLatin1String("drop-copy")) {
        DropDatabase(admin, Kept);
        EndKept(kept);
        Say(QStringLiteral("%1 dropped").arg(Kept));
        return 0;
    }
    TqoDbRecord record(Setup, Command, kept.Database);
    // On failure the kept record is not ended, so the database is still known as a restore's copy
    // and the command can be run again.
    if (!KeepCopy(Setup, admin, record, Kept, kept.Database)) return 1;
    EndKept(kept);
    return 0;
}
