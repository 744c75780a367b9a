#include "dbtool/qoDbRestore.h"

#include <QDateTime>
#include <QFile>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <unistd.h>

#include "dbtool/qoDbBackup.h"
#include "dbtool/qoDbBackupText.h"
#include "dbtool/qoDbCopyShape.h"
#include "dbtool/qoDbFileCopy.h"
#include "dbtool/qoDbLoad.h"
#include "dbtool/qoDbSchema.h"
#include "dbtool/qoDbNames.h"
#include "dbtool/qoDbNodes.h"
#include "dbtool/qoDbRecords.h"
#include "dbtool/qoDbServer.h"
#include "dbtool/qoDbStop.h"
#include "dbtool/qoDbUpgrade.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/query/qoSQLName.h"

namespace {

// What a backup's statements may do: create and fill the tables of the copy it is loaded into
// (DELETE: the REPLACE of a dump written with --replace), and no more.
const QString kLoaderRights = QStringLiteral("CREATE, DROP, ALTER, SELECT, INSERT, DELETE, LOCK TABLES");
// What the upgrade of a loaded copy may do: the steps' changes of its tables and rows, on the
// copy alone.
const QString kUpgradeRights = QStringLiteral("CREATE, DROP, ALTER, INDEX, SELECT, INSERT, UPDATE, DELETE, LOCK TABLES");

QStringList minus(const QStringList& A, const QStringList& B)
{
    QStringList out;
    for (const QString& a : A)
        if (!B.contains(a)) out << a;
    return out;
}

QStringList both(const QStringList& A, const QStringList& B)
{
    QStringList out;
    for (const QString& a : A)
        if (B.contains(a) && !out.contains(a)) out << a;
    out.sort();
    return out;
}

QStringList visible(const QStringList& Items)
{
    QStringList out;
    for (const QString& i : Items) out << VisibleText(i);
    return out;
}

// The upgrade of Db, as the words name Label (empty: Db itself, whose program accounts get
// exactly the program's rights when it is done).
TqoUpgradeRun upgradeRun(const TqoDbSetup& Setup, const TqoDbSchema& Schema, const QString& Db,
                         const QString& Label, bool Settle)
{
    TqoUpgradeRun run;
    run.Database = Db;
    run.Label = Label;
    run.Settle = Settle;
    run.LogDir = Setup.Dir;
    run.SettleCommand = qEnvironmentVariable("OMBRIT_DBTOOL_SETTLE_COMMAND");
    run.SchemaDir = Setup.Source + QStringLiteral("/schema");
    run.KnownColumns = QSet<QString>(Schema.Columns.cbegin(), Schema.Columns.cend());
    return run;
}

// One restore: its names, its record and the words it stops with when the server is gone.
class TqoRestore {
public:
    TqoRestore(const TqoDbSetup& Setup, QSqlDatabase& Admin, const QString& Db, const QString& File, bool Settle)
        : Setup_(Setup), Admin_(Admin), Db_(Db), File_(File), Settle_(Settle), Stage_(StageOf(Db)),
          Record_(Setup, QStringLiteral("restore"), Db)
    {
    }
    int Run();

private:
    [[noreturn]] void refuse(const QString& Why) const
    {
        throw TqoDbStop{QStringLiteral("%1 is not a whole backup of a database: %2; %3 is unchanged").arg(File_, Why, Db_)};
    }
    QString notOurs() const
    {
        if (const QString maker = MakerOf(Admin_, Stage_); !maker.isEmpty())
            return QStringLiteral("a database %1 is where a restore of %2 loads its file, and another restore made it (%3):\n"
                                  "  that restore still runs, or the next command in its server's folder drops it; %2 is "
                                  "unchanged\n  (run the command again once it is gone)").arg(Stage_, Db_, VisibleText(maker));
        return QStringLiteral("a database %1 is where a restore of %2 loads its file, and no restore made it: it is left "
                              "alone\n  (drop or rename it, and run the command again); %2 is unchanged").arg(Stage_, Db_);
    }
    // A failure of the server's (its disk, its memory, its connection) while What: said as its own.
    [[noreturn]] void serverFailed(const QString& What, const QString& Failure, const QString& Words) const
    {
        throw TqoDbStop{QStringLiteral("the server could not go on while %1: %2 (%3); %4 was not judged and %5 is "
                                       "unchanged\n  (%6 and run the command again)")
                            .arg(What, Failure, Words, File_, Db_, adviceFor(Failure))};
    }
    static QString adviceFor(const QString& Failure)
    {
        if (Failure.contains(QLatin1String("disk"))) return QStringLiteral("make room on the disk of the server's folder");
        if (Failure.contains(QLatin1String("memory"))) return QStringLiteral("free memory on the server's computer");
        return QStringLiteral("see that the server answers");
    }
    QString goneWhile(const QString& What)
    {
        Phase_ = What;
        return QStringLiteral("the server stopped while %1; %2 was not judged and %3 was not touched\n"
                              "  (start the server and run the command again)").arg(What, File_, Db_);
    }
    void copy();
    void removeCopy();
    void check();
    void load();
    void judge();
    void upgrade();
    void swap();
    void waitForTables(const QStringList& Live);
    void makeLoader(const QString& Rights);
    TqoUpgradeRun upgradeRun(const QString& Db, const QString& Label) const
    {
        return ::upgradeRun(Setup_, Schema_, Db, Label, Settle_);
    }
    void dropLoader();
    void checkStage(const QString& Step);
    bool hasRows();
    void makeKept();

    const TqoDbSetup& Setup_;
    QSqlDatabase& Admin_;
    const QString Db_, File_;
    const bool Settle_;
    const QString Stage_;
    QString Kept_, Own_, Loader_, LoaderPassword_;
    // The file as read once, in the server folder's tmp/: what is checked and loaded.
    QString Copy_;
    // What the restore is doing, as its words on a failure of the server's name it.
    QString Phase_;
    TqoDbRecord Record_;
    TqoDbSchema Schema_;
    TqoShapes Shapes_;
    QStringList SchemaAll_;
    // Said in place of whatever stopped the command when the server is found gone.
    QString Gone_;
    bool StageMade_ = false;
};

void TqoRestore::makeLoader(const QString& Rights)
{
    Loader_ = Setup_.LoaderPrefix + RandomWord(8);
    const QString base = Setup_.TmpDir() + u'/' + Loader_;
    Record_.Add(TqoDbRecord::Account, Loader_);
    Record_.Add(TqoDbRecord::File, base + QStringLiteral(".cnf"));
    const QString pw = RandomWord(32);
    LoaderPassword_ = pw;
    QFile cnf(base + QStringLiteral(".cnf"));
    if (!cnf.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        !cnf.setPermissions(QFile::ReadOwner | QFile::WriteOwner) ||
        cnf.write(QStringLiteral("[client]\nuser=%1\npassword=%2\nsocket=%3\n").arg(Loader_, pw, Setup_.Socket).toUtf8()) < 0)
        throw TqoDbStop{QStringLiteral("cannot write in %1").arg(Setup_.TmpDir())};
    cnf.close();
    const QString who = SqlStr(Loader_) + QStringLiteral("@'localhost'");
    DropAccount(Admin_, Loader_);
    DbExec(Admin_, QStringLiteral("CREATE USER %1 IDENTIFIED BY %2").arg(who, SqlStr(pw)));
    DbExec(Admin_, QStringLiteral("GRANT %1 ON %2.* TO %3").arg(Rights, SqlGrantDb(Stage_), who));
}

void TqoRestore::dropLoader()
{
    if (Loader_.isEmpty()) return;
    DropAccount(Admin_, Loader_);
    Record_.Done(TqoDbRecord::Account, Loader_);
    const QString base = Setup_.TmpDir() + u'/' + Loader_;
    QFile::remove(base + QStringLiteral(".cnf"));
    Record_.Done(TqoDbRecord::File, base + QStringLiteral(".cnf"));
    Loader_.clear();
}

// Only the loader writes into the copy: an account or role with a right on its name (granted
// by a pattern too) or a session that uses it stops the restore before Step, naming them.
void TqoRestore::checkStage(const QString& Step)
{
    const QString stage = SqlStr(ServerName(Admin_, Stage_));
    const QStringList who = DbColumn(Admin_, QStringLiteral(
        "SELECT DISTINCT IF(Host = '', CONCAT('the role ', User), CONCAT(User, '@', Host)) FROM ("
        "SELECT User, Host FROM mysql.db WHERE LOWER(%1) LIKE LOWER(Db) ESCAPE '\\' "
        "UNION ALL SELECT User, Host FROM mysql.tables_priv WHERE LOWER(Db) = LOWER(%1) "
        "UNION ALL SELECT User, Host FROM mysql.columns_priv WHERE LOWER(Db) = LOWER(%1) "
        "UNION ALL SELECT User, Host FROM mysql.procs_priv WHERE LOWER(Db) = LOWER(%1)) g "
        "WHERE NOT (CAST(User AS BINARY) = CAST(%2 AS BINARY) AND Host = 'localhost') ORDER BY 1")
                                         .arg(stage, SqlStr(Loader_)));
    if (!who.isEmpty())
        throw TqoDbStop{QStringLiteral("%1 %2 rights on %3, the copy this restore loads into: %4 stops before %5; %6 is "
                                       "unchanged\n  (revoke them and run the command again)")
                            .arg(Few(visible(who)), who.size() == 1 ? QStringLiteral("has") : QStringLiteral("have"), Stage_,
                                 File_, Step, Db_)};
    const QString sessions = Few(SessionsIn(Admin_, Stage_));
    if (!sessions.isEmpty())
        throw TqoDbStop{QStringLiteral("sessions use %1, the copy this restore loads into: %2; %3 stops before %4; %5 is "
                                       "unchanged\n  (end them and run the command again)")
                            .arg(Stage_, sessions, File_, Step, Db_)};
}

bool TqoRestore::hasRows()
{
    QStringList parts;
    for (const QString& t : minus(both(SchemaAll_, TablesOf(Admin_, Stage_)), Schema_.Bookkeeping))
        parts << QStringLiteral("(SELECT 1 FROM %1.%2 LIMIT 1)").arg(SqlName(Stage_), SqlName(t));
    return !parts.isEmpty() && !DbValue(Admin_, parts.join(QStringLiteral(" UNION ALL "))).isEmpty();
}

// Made where no database is: the server's CREATE DATABASE (without IF NOT EXISTS) is the test,
// so that two restores at once never share one.
void TqoRestore::makeKept()
{
    QDateTime at = QDateTime::currentDateTime();
    for (int tries = 0;; ++tries) {
        Kept_ = KeptOf(Db_, at.toString(QStringLiteral("yyyyMMddHHmmss")));
        at = at.addSecs(1);
        if (HasDatabase(Admin_, Kept_)) continue;
        Record_.Add(TqoDbRecord::Kept, Kept_);
        QSqlQuery q(Admin_);
        // Marked as this restore's, with the database it holds: found by it should its record be lost.
        if (DbRun(q, QStringLiteral("CREATE DATABASE %1 %2 COMMENT %3")
                         .arg(SqlName(Kept_), ProgramCharset(), SqlStr(KeptMark(Db_, Record_.Mark())))))
            return;
        Record_.Done(TqoDbRecord::Kept, Kept_);
        if (!HasDatabase(Admin_, Kept_) || tries > 100) DbExec(Admin_, q.lastQuery());
    }
}

// One reading of the file, through one descriptor: whatever its name stands for after, the
// copy is what is checked and loaded.
void TqoRestore::copy()
{
    // Named by the command's pid too: a copy whose command is gone is told from one in use.
    Copy_ = Setup_.TmpDir() + QStringLiteral("/restore-%1-%2.sql").arg(::getpid()).arg(RandomWord(12));
    Record_.Add(TqoDbRecord::File, Copy_);
    QString why;
    const TqoFileCopy copied = CopyFileOnce(File_, Copy_, &why);
    // Not made (or removed): a file of that name is no copy of this restore's.
    if (copied != TqoFileCopy::Copied) {
        Record_.Done(TqoDbRecord::File, Copy_);
        Copy_.clear();
    }
    switch (copied) {
    case TqoFileCopy::Copied:
        return;
    case TqoFileCopy::Unreadable:
        throw TqoDbStop{QStringLiteral("cannot read %1: %2").arg(File_, why)};
    case TqoFileCopy::NotAFile:
        refuse(QStringLiteral("it is no file but a pipe, a device or a folder, which is not read"));
    case TqoFileCopy::Changed:
        refuse(QStringLiteral("it changed while it was read (still being written?)"));
    case TqoFileCopy::Full:
        throw TqoDbStop{QStringLiteral("there is no room in %1 for a copy of %2: the disk is full; %2 was not judged and %3 "
                                       "is unchanged\n  (make room on the disk of the server's folder and run the command "
                                       "again)").arg(Setup_.TmpDir(), File_, Db_)};
    case TqoFileCopy::Unwritable:
        break;
    }
    throw TqoDbStop{QStringLiteral("cannot write a copy of %1 in %2: %3").arg(File_, Setup_.TmpDir(), why)};
}

void TqoRestore::removeCopy()
{
    if (Copy_.isEmpty()) return;
    QFile::remove(Copy_);
    Record_.Done(TqoDbRecord::File, Copy_);
    Copy_.clear();
}

void TqoRestore::check()
{
    Say(QStringLiteral("checking ") + File_);
    copy();
    QFile f(Copy_);
    if (!f.open(QIODevice::ReadOnly)) throw TqoDbStop{QStringLiteral("cannot read ") + Copy_};
    // A dump's first lines: the sandbox mark of newer dump tools, then the tool's name.
    bool dump = false;
    for (int i = 0; i < 2 && !f.atEnd(); ++i) {
        const QByteArray l = f.readLine();
        dump = dump || l.startsWith("-- MariaDB dump") || l.startsWith("-- MySQL dump");
    }
    if (!dump) refuse(QStringLiteral("it does not begin as a dump does"));
    if (!LastLineOf(Copy_).startsWith("-- Dump completed"))
        refuse(QStringLiteral("it does not end with the dump's closing line '-- Dump completed' (cut short?)"));
    // A database of the copy's name that no record of a restore names is no restore's: left alone.
    if (HasDatabase(Admin_, Stage_)) {
        CleanLeftovers(Setup_, Admin_, Db_);
        if (HasDatabase(Admin_, Stage_)) throw TqoDbStop{notOurs()};
    }
    const QStringList others = DbColumn(Admin_, QStringLiteral("SELECT LOWER(SCHEMA_NAME) FROM information_schema.SCHEMATA "
                                                               "WHERE SCHEMA_NAME <> %1").arg(SqlStr(Stage_)));
    try {
        Own_ = CheckBackupText(Copy_, others, Schema_.Bookkeeping).OwnDb;
    } catch (const TqoDbStop& why) {
        refuse(why.Words);
    }
}

void TqoRestore::load()
{
    Gone_ = goneWhile(QStringLiteral("%1 was loading").arg(File_));
    Record_.Add(TqoDbRecord::Stage, Stage_);
    try {
        // Marked as this restore's: on a cluster the records of a node's commands are its own, and
        // a stopped restore's record on another node names the same copy.
        DbExec(Admin_, QStringLiteral("CREATE DATABASE %1 %2 COMMENT %3").arg(SqlName(Stage_), ProgramCharset(),
                                                                           SqlStr(Record_.Mark())));
    } catch (const TqoDbStop&) {
        // Made by another since the check (scripts/db create): its record must never name it.
        if (ServerGone(Setup_)) throw;
        Record_.Done(TqoDbRecord::Stage, Stage_);
        if (HasDatabase(Admin_, Stage_)) throw TqoDbStop{notOurs()};
        throw;
    }
    StageMade_ = true;
    // Said before the load, which takes minutes: the workstations can quit meanwhile.
    const QString who = Few(ConnectionsTo(Admin_, Db_));
    if (!who.isEmpty())
        Say(QStringLiteral("connections to %1: %2; after the load the swap waits up to %3 s for them (quit the program "
                           "on every workstation)").arg(Db_, who).arg(LockWaitSeconds()));
    // On a cluster the swap waits only for this node's: the others' are named as well.
    for (const QString& line :
         OtherNodesSaid(OtherNodesConnections(Setup_, Admin_, Db_), Db_,
                        QStringLiteral("the swap waits for none of them: quit the program on those workstations now (what "
                                       "they save meanwhile stays in what %1 holds now, which is kept)").arg(Db_)))
        Say(line);
    Say(QStringLiteral("loading %1 into %2").arg(File_, Stage_));
    makeLoader(kLoaderRights);
    checkStage(QStringLiteral("its load"));
    try {
        LoadBackup(TqoLoad{Copy_, Own_, Stage_, Loader_, Setup_.TmpDir() + u'/' + Loader_ + QStringLiteral(".cnf"),
                           Setup_.Client, LoadBoundSeconds(), Setup_.Dir + QStringLiteral("/data")},
                   Admin_);
    } catch (const TqoLoadGone&) {
        throw TqoDbStop{Gone_};
    } catch (const TqoLoadServerFailure& failure) {
        if (ServerGone(Setup_)) throw TqoDbStop{Gone_};
        serverFailed(Phase_, failure.What, failure.Words);
    } catch (const TqoDbStop& why) {
        if (ServerGone(Setup_)) throw TqoDbStop{Gone_};
        const QString failure = ServerFailure(why.ServerError, why.Words, Setup_.Dir + QStringLiteral("/data"));
        if (!failure.isEmpty()) serverFailed(Phase_, failure, VisibleText(why.Words));
        refuse(why.Words);
    }
    dropLoader();
}

void TqoRestore::judge()
{
    Say(QStringLiteral("checking what was loaded"));
    Gone_ = goneWhile(QStringLiteral("what %1 holds was checked").arg(File_));
    // The names of its tables, compared with the schema's (read, never put into a statement).
    const QStringList missing = minus(minus(Schema_.Tables, Schema_.UpgradeTables), TablesOf(Admin_, Stage_));
    if (!missing.isEmpty()) {
        if (ServerGone(Setup_)) throw TqoDbStop{Gone_};
        refuse(QStringLiteral("it lacks tables of the program's schema: ") + Few(missing));
    }
    // Before any statement of the administrator names a table of the copy: it holds the
    // program's tables and nothing else.
    // The shapes of this build's tables, kept between commands; the database they are read in
    // is the restore's own, recorded.
    const TqoShapeCache cache{ShapeCacheFile(Schema_.Hash),
                              [this](const QString& Name) { Record_.Add(TqoDbRecord::Scratch, Name); },
                              [this](const QString& Name) { Record_.Done(TqoDbRecord::Scratch, Name); }, Record_.Mark()};
    Shapes_ = SchemaShapes(Admin_, Schema_, cache);
    const QStringList odd = JudgeCopy(Admin_, Stage_, Schema_, Shapes_);
    if (ServerGone(Setup_)) throw TqoDbStop{Gone_};
    if (!odd.isEmpty()) refuse(QStringLiteral("it holds what no database of the program has: ") + Few(visible(odd)));
    if (!hasRows()) refuse(QStringLiteral("it holds no rows in the tables of the program (a dump written without its data, --no-data?)"));
}

void TqoRestore::upgrade()
{
    Say(QStringLiteral("upgrading what was loaded"));
    Gone_ = goneWhile(QStringLiteral("what %1 holds was upgrading").arg(File_));
    // As an account whose rights end at the copy.
    makeLoader(kUpgradeRights);
    try {
        QSqlDatabase copy = AccountConnection(Setup_, QStringLiteral("upgrade"), Loader_, LoaderPassword_, Stage_);
        RunUpgrade(copy, upgradeRun(Stage_, Db_));
        copy.close();
    } catch (const TqoDbStop& stop) {
        if (ServerGone(Setup_)) throw TqoDbStop{Gone_};
        if (const QString failure = ServerFailure(stop.ServerError, stop.Words, Setup_.Dir + QStringLiteral("/data"));
            !failure.isEmpty())
            serverFailed(Phase_, failure, VisibleText(stop.Words));
        Say(stop.Words);
        throw TqoDbStop{QStringLiteral("%1 was not restored: its upgrade stopped (above); %2 is unchanged").arg(File_, Db_)};
    }
    dropLoader();
    const QStringList missing = minus(Schema_.Tables, TablesOf(Admin_, Stage_));
    if (!missing.isEmpty()) refuse(QStringLiteral("after the upgrade it lacks tables of the program's schema: ") + Few(missing));
    // Every backup of this build or an earlier one reaches this build's tables exactly.
    const QStringList differ = CompareCopy(Admin_, Stage_, Shapes_);
    if (ServerGone(Setup_)) throw TqoDbStop{Gone_};
    if (!differ.isEmpty()) refuse(QStringLiteral("after the upgrade its tables differ from the program's: ") + Few(visible(differ)));
    for (const QString& line : SetCountersBeyondTheirColumns(Admin_, Stage_, Shapes_)) Say(line);
    // A counter at its column's end: the program could add no row to that table.
    const QStringList full = FullCounters(Admin_, Stage_);
    if (!full.isEmpty()) refuse(QStringLiteral("it leaves no room for a new row in ") + Few(full));
}

// A workstation's open transaction on a table of the database holds the swap: it is waited
// for at most OMBRIT_DB_LOCK_WAIT seconds, saying for whom; after that the command stops with
// nothing moved, the empty kept copy dropped.
void TqoRestore::waitForTables(const QStringList& Live)
{
    if (Live.isEmpty()) return;
    QStringList tables;
    for (const QString& t : Live) tables << SqlName(Db_) + u'.' + SqlName(t) + QStringLiteral(" WRITE");
    const int wait = LockWaitSeconds();
    const QString who = Few(ConnectionsTo(Admin_, Db_));
    if (!who.isEmpty())
        Say(QStringLiteral("waiting up to %1 s for the connections to %2 to end their transactions: %3").arg(wait).arg(Db_, who));
    for (const QString& line :
         OtherNodesSaid(OtherNodesConnections(Setup_, Admin_, Db_), Db_,
                        QStringLiteral("the swap does not wait for them (what they saved since the load began stays in "
                                       "what %1 held, which is kept)").arg(Db_)))
        Say(line);
    try {
        DbExec(Admin_, QStringLiteral("SET SESSION lock_wait_timeout = %1").arg(wait));
        DbExec(Admin_, QStringLiteral("LOCK TABLES ") + tables.join(QStringLiteral(", ")));
        DbExec(Admin_, QStringLiteral("UNLOCK TABLES"));
        return;
    } catch (const TqoDbStop& e) {
        if (ServerGone(Setup_)) throw;
        try {
            DbExec(Admin_, QStringLiteral("UNLOCK TABLES"));
            if (DropEmpty(Admin_, Kept_)) Record_.Done(TqoDbRecord::Kept, Kept_);
        } catch (const TqoDbStop&) {
        }
        if (e.Words.contains(QLatin1String("Lock wait timeout")))
            throw TqoDbStop{QStringLiteral("%1 is still in use after %2 s%3; nothing was replaced: %1 is unchanged\n"
                                           "  (quit the program on every workstation and run the command again)")
                                .arg(Db_).arg(wait).arg(who.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(who))};
        Say(e.Words);
        throw TqoDbStop{QStringLiteral("the tables of %1 could not be locked for the swap (above); %1 is unchanged").arg(Db_)};
    }
}

// The program's tables of the database go to the kept copy and those of the copy (which holds
// no other) to the database, in one RENAME: a failure leaves every one where it was. Judged by
// where the tables are after it. A table of the database outside the schema stays there.
void TqoRestore::swap()
{
    Say(QStringLiteral("swapping the loaded tables in for those of ") + Db_);
    Phase_.clear();
    Gone_ = QStringLiteral("the server stopped while the swap waited for the tables of %1; nothing was replaced: %1 is "
                           "unchanged\n  (start the server and run the command again)").arg(Db_);
    checkStage(QStringLiteral("the swap"));
    if (!HasDatabase(Admin_, Db_)) DbExec(Admin_, QStringLiteral("CREATE DATABASE %1 %2").arg(SqlName(Db_), ProgramCharset()));
    makeKept();
    const QStringList live = both(SchemaAll_, TablesOf(Admin_, Db_));
    // Nothing is taken out of the database before the workstations have let go of its tables.
    waitForTables(live);
    const auto unswapped = [&](const QString& Why) {
        if (DropEmpty(Admin_, Kept_)) {
            Record_.Done(TqoDbRecord::Kept, Kept_);
            throw TqoDbStop{QStringLiteral("the tables could not be swapped (%1); %2 is unchanged").arg(Why, Db_)};
        }
        throw TqoDbStop{QStringLiteral("the tables could not be swapped whole (%1): what %2 held before is in the database %3")
                            .arg(Why, Db_, Kept_)};
    };
    // A trigger cannot move with its table: named, and nothing is moved.
    QStringList triggers;
    QSqlQuery q = DbExec(Admin_, QStringLiteral("SELECT LOWER(EVENT_OBJECT_TABLE), TRIGGER_NAME FROM "
                                                "information_schema.TRIGGERS WHERE EVENT_OBJECT_SCHEMA = %1 ORDER BY 2")
                                     .arg(SqlStr(Db_)));
    while (q.next())
        if (live.contains(q.value(0).toString()))
            triggers << QStringLiteral("%1 (on %2)").arg(VisibleText(q.value(1).toString()), q.value(0).toString());
    if (!triggers.isEmpty()) {
        Say(QStringLiteral("%1 has triggers, which no database of the program has and which cannot move with their "
                           "tables: %2").arg(Db_, Few(triggers)));
        unswapped(QStringLiteral("above"));
    }
    QStringList pairs;
    for (const QString& t : live) pairs << QStringLiteral("%1.%3 TO %2.%3").arg(SqlName(Db_), SqlName(Kept_), SqlName(t));
    QStringList others;
    for (const QString& t : DbColumn(Admin_, QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE "
                                                            "TABLE_SCHEMA = %1 ORDER BY 1").arg(SqlStr(Db_))))
        if (!SchemaAll_.contains(t.toLower())) others << VisibleText(t);
    if (!others.isEmpty())
        Say(QStringLiteral("%1 holds tables or views that are no part of the program's schema; they stay in %1: %2")
                .arg(Db_, Few(others)));
    for (const QString& t : both(SchemaAll_, TablesOf(Admin_, Stage_)))
        pairs << QStringLiteral("%1.%3 TO %2.%3").arg(SqlName(Stage_), SqlName(Db_), SqlName(t));
    Gone_ = QStringLiteral("the server stopped as the tables of %1 were to take the place of those of %2: start it\n"
                           "  and look at %2; what it held before is there, or in the database %3 (the next scripts/db "
                           "command names it)").arg(File_, Db_, Kept_);
    QString refused;
    try {
        DbExec(Admin_, QStringLiteral("SET SESSION lock_wait_timeout = %1").arg(LockWaitSeconds()));
        DbExec(Admin_, QStringLiteral("RENAME TABLE ") + pairs.join(QStringLiteral(", ")));
    } catch (const TqoDbStop& e) {
        if (ServerGone(Setup_)) throw;
        refused = e.Words;
    }
    if (!both(SchemaAll_, TablesOf(Admin_, Stage_)).isEmpty()) {
        if (!refused.isEmpty()) Say(refused);
        unswapped(QStringLiteral("above"));
    }
    Gone_ = QStringLiteral("the server stopped as the tables of %1 took the place of those of %2: start it and look at %2\n"
                           "  what %2 held before is in the database %3 (the next scripts/db command names it)")
                .arg(File_, Db_, Kept_);
    try {
        DropDatabase(Admin_, Stage_);
        Record_.Done(TqoDbRecord::Stage, Stage_);
        // The upgrade ran on the copy, not on the database: a first build's still has its old default.
        DbExec(Admin_, QStringLiteral("ALTER DATABASE %1 %2").arg(SqlName(Db_), ProgramCharset()));
        // The program's account on the database keeps exactly its rights (grants are by name).
        ResetProgramRights(Admin_, Db_);
    } catch (const TqoDbStop& e) {
        if (ServerGone(Setup_)) throw;
        Say(e.Words);
    }
    const QStringList missing = minus(Schema_.Tables, TablesOf(Admin_, Db_));
    if (!missing.isEmpty())
        throw TqoDbStop{QStringLiteral("%1 was not restored whole: %2 lacks tables of the program's schema: %3\n"
                                       "  what %2 held before is in the database %4 (the next scripts/db command names it)")
                            .arg(File_, Db_, Few(missing), Kept_)};
}

int TqoRestore::Run()
{
    try {
        Schema_ = ReadDbSchema(Setup_.Source + QStringLiteral("/schema"));
        SchemaAll_ = Schema_.TablesWithUpgrade;
        check();
        if (RestoreAfterCheck) RestoreAfterCheck();
        load();
        removeCopy();
        judge();
        upgrade();
        swap();
    } catch (const TqoDbStop& stop) {
        removeCopy();
        const bool gone = ServerGone(Setup_);
        // What the restore made for itself goes; with the server gone, the next command drops it.
        if (!gone) {
            try {
                dropLoader();
                if (StageMade_) {
                    DropDatabase(Admin_, Stage_);
                    Record_.Done(TqoDbRecord::Stage, Stage_);
                }
            } catch (const TqoDbStop& left) {
                Say(left.Words);
            }
        }
        if (gone && !Gone_.isEmpty()) throw TqoDbStop{Gone_, 1};
        // A statement of the check of what was loaded, or of its upgrade, stopped by the server's failure.
        if (!Phase_.isEmpty() && stop.ServerError != 0)
            if (const QString failure = ServerFailure(stop.ServerError, stop.Words, Setup_.Dir + QStringLiteral("/data"));
                !failure.isEmpty())
                serverFailed(Phase_, failure, VisibleText(stop.Words));
        throw;
    }
    Say(QStringLiteral("%1 restored into %2").arg(File_, Db_));
    Gone_.clear();
    KeepCopy(Setup_, Admin_, Record_, Kept_, Db_);
    return 0;
}

}  // namespace

int RestoreCommand(const TqoDbSetup& Setup, const QStringList& Args)
{
    const QString db = Args.value(0), file = Args.value(1);
    CheckProgramDatabase(db);
    QSqlDatabase admin = AdminConnection(Setup);
    CleanLeftovers(Setup, admin);
    RefuseCopy(Setup, admin, db);
    TqoDatabaseLock lock(Setup, db, QStringLiteral("restore"), false);
    // Its copy's name is held too: a command on a database of that name (one whose name was
    // free of records when it began) waits, and this waits for it.
    TqoDatabaseLock stageLock(Setup, StageOf(db), QStringLiteral("restore"), false, db);
    // What the name is may have changed while this waited.
    RefuseCopy(Setup, admin, db);
    TqoRestore restore(Setup, admin, db, file, Args.value(2) == QLatin1String("--settle-codes"));
    return restore.Run();
}

int UpgradeCommand(const TqoDbSetup& Setup, const QStringList& Args)
{
    const QString db = Args.value(0);
    CheckProgramDatabase(db);
    QSqlDatabase admin = AdminConnection(Setup);
    CleanLeftovers(Setup, admin);
    RefuseCopy(Setup, admin, db);
    TqoDatabaseLock lock(Setup, db, QStringLiteral("upgrade"), false);
    RefuseCopy(Setup, admin, db);
    RunUpgrade(admin, upgradeRun(Setup, ReadDbSchema(Setup.Source + QStringLiteral("/schema")), db, QString(),
                                 Args.value(1) == QLatin1String("--settle-codes")));
    return 0;
}

int CleanCommand(const TqoDbSetup& Setup)
{
    QSqlDatabase admin = AdminConnection(Setup);
    return CleanLeftovers(Setup, admin) ? 0 : 1;
}
