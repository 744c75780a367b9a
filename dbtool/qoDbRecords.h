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
// exact names it holds. Nothing else is ever cleaned, whatever its name looks like.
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
// dropped and one that holds tables named with the commands that keep or drop it. The records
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
// before, empty when no record names it. Taken: the record is this command's now (locked
// until Release), to end with EndKept.
struct TqoKeptRecord {
    QString Database;
    QString Path;
    int Fd = -1;
};
TqoKeptRecord TakeKeptRecord(const TqoDbSetup& Setup, const QString& Name);
// The kept copy is dealt with: its record goes.
void EndKept(TqoKeptRecord& Record);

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
