#pragma once
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

struct TqoDbSetup;

// What a command makes for its own use (a restore's staging copy, its loader account and the
// account's option file, the kept copy of what the database held, a backup's hidden file) is
// written into a record of DIR/records/ before it is made, and crossed off when the command
// removes it itself. The record is locked (flock) as long as its command lives: one nobody
// holds is of a command that is gone, and the next command cleans what it names, by the
// exact names it holds, when they are of their kind (CleanLeftovers). Nothing else is ever
// cleaned, whatever its name looks like.
class TqoDbRecord {
public:
    // The kinds of object a record names.
    static constexpr const char* Stage = "stage";      // a database a restore loads into
    static constexpr const char* Account = "account";  // an account @localhost
    static constexpr const char* File = "file";        // a file of the command's own
    static constexpr const char* Part = "part";        // a backup being written
    static constexpr const char* Kept = "kept";        // a database holding what Database held
    static constexpr const char* Scratch = "scratch";  // a database the program's schemas are read in

    // A new record of Command (restore, backup, ...) on Database, locked by this process.
    TqoDbRecord(const TqoDbSetup& Setup, const QString& Command, const QString& Database);
    // Removed when it names nothing left; else left for the next command (unlocked).
    ~TqoDbRecord();
    TqoDbRecord(const TqoDbRecord&) = delete;
    TqoDbRecord& operator=(const TqoDbRecord&) = delete;
    // Written down before the object is made.
    void Add(const QString& Kind, const QString& Name);
    // Crossed off once the command removed it itself (or handed it on).
    void Done(const QString& Kind, const QString& Name);
    // What tells the databases this command makes from another's of the same name: the
    // record's and the server folder's names (a cluster's nodes share databases, each its own
    // records).
    QString Mark() const { return Mark_; }

private:
    QString Path_, Mark_;
    int Fd_ = -1;
    QList<QPair<QString, QString>> Objects_;
};

// What commands that are gone left, by their records: loaders dropped, staging copies
// dropped, their files removed (a backup cut short said), a kept copy that holds nothing
// dropped and one that holds tables named with the commands that keep or drop it. Only a whole
// line of a record whose header is whole is acted on, and only when it names an object of its
// kind that its command can have made (a database carrying that command's mark); anything else
// a record says is named and left alone. A kept copy of this server's restores that no record
// names is found by its mark. The records
// of commands that still run, and those of a database whose lock another command holds, are
// left alone. HeldDatabase: the database whose lock this command holds already. False when
// a record's cleaning stopped (said), its objects left for the next command.
bool CleanLeftovers(const TqoDbSetup& Setup, QSqlDatabase& Admin, const QString& HeldDatabase = QString());

// The mark of the command that made the database Name (TqoDbRecord::Mark), empty when none says.
QString MakerOf(QSqlDatabase& Admin, const QString& Name);

// A command takes no object of another: Db refused in words (exit 2) when a record, of a
// command running or gone, names it as a restore's staging copy, the copy it reads schemas in
// or a kept copy, or when it is the staging copy's or a kept copy's name of a database the
// server has (in any case). Only keep-copy and drop-copy take a kept copy, by its record.
void RefuseCopy(const TqoDbSetup& Setup, QSqlDatabase& Admin, const QString& Db);

// What the kept copy Kept holds that no restore moves there (a table outside the program's
// schema, a view, routine, event or trigger), named; empty when it holds only what a restore
// kept. Such a copy is offered to no command, and keep-copy and drop-copy refuse it.
QStringList KeptOthers(const TqoDbSetup& Setup, QSqlDatabase& Admin, const QString& Kept);

// The kept copy Name as a record of a command that is gone names it: the database it held
// before, empty when no record names it and no mark of this server's restores is on it. Taken:
// the record is this command's now (locked until Release), to end with EndKept; one found by
// its mark alone is taken under the lock of the database it held (Path empty). Stops in words
// (exit 2) when the record names a database without the mark of its restore, or when a command
// on the database it held runs. Whole: the backup the whole copy was written to before a drop
// that stopped halfway.
struct TqoKeptRecord {
    QString Database;
    QString Path;
    int Fd = -1;
    QString Whole;
};
TqoKeptRecord TakeKeptRecord(const TqoDbSetup& Setup, QSqlDatabase& Admin, const QString& Name);
// The kept copy is dealt with: its record goes.
void EndKept(TqoKeptRecord& Record);

// The mark a kept copy carries (its database's comment): the database it held and the mark of
// the command that kept it (TqoDbRecord::Mark). A copy whose record is lost is found by it.
QString KeptMark(const QString& Database, const QString& Mark);
// Before the kept copy Kept is dropped: its mark names File, where the whole of it was
// written, so that a drop stopped halfway is told from a whole copy.
void MarkKeptWhole(QSqlDatabase& Admin, const QString& Kept, const QString& File);

// One restore or upgrade of a database at a time, and none while a backup of it is written
// (Shared: a backup, beside other backups). A command that finds the lock taken waits, saying
// for whom, and again whenever that changes. The lock file names its holders, a line each, as
// the Command of Of (Database when empty).
class TqoDatabaseLock {
public:
    TqoDatabaseLock(const TqoDbSetup& Setup, const QString& Database, const QString& Command, bool Shared,
                    const QString& Of = QString());
    ~TqoDatabaseLock();
    TqoDatabaseLock(const TqoDatabaseLock&) = delete;
    TqoDatabaseLock& operator=(const TqoDatabaseLock&) = delete;

private:
    int Fd_ = -1;
};
// The lock file of Database (lower case: the server compares names so).
QString DatabaseLockPath(const TqoDbSetup& Setup, const QString& Database);
