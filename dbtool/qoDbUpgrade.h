#pragma once
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

#include "dbtool/qoDbStop.h"

// The upgrade of a database of an earlier build to today's schema, and the program's rights on
// a database. Every function throws TqoDbStop on the first failure, in the command's words.

// What one upgrade is told.
struct TqoUpgradeRun {
    // The database upgraded: the administrator's, or a restore's copy.
    QString Database;
    // The database as the words name it (a restore upgrades a copy of its own). Empty: Database
    // itself, whose program accounts get exactly the program's rights when it is done.
    QString Label;
    // --settle-codes: a later live row of a shared code gets it with -2, -3, ... first.
    bool Settle = false;
    // DIR: each settled code is written to DIR/upgrade.log.
    QString LogDir;
    // The command that settles the codes, as the administrator types it.
    QString SettleCommand;
    // schema/: the steps are its upgrade/NNN-*.sql.
    QString SchemaDir;
    // Every column the program's schema declares, "table.column" in lower case: a key column
    // the database holds that is not among them goes into no statement.
    QSet<QString> KnownColumns;
    // Each line said on the way ("db: ..."); by default written to stderr.
    std::function<void(const QString&)> Say;
};

// The steps of schema/upgrade/ not yet recorded in the database, each run whole and then
// recorded: a run stopped midway is finished by the next, as every step is written to be run
// again. A step that needs each live code once is not begun while two live rows share one: the
// rows are listed (exit 1), or with Settle the later ones get new codes first.
// OMBRIT_UPGRADE_STOP_AT=N stops after step N's work, before its record (exit 3), as a crash
// there would. Db is the administrator's connection or the copy's upgrade account's; it is
// left using the database.
void RunUpgrade(QSqlDatabase& Db, const TqoUpgradeRun& Run);

// One statement of a step file and the line it begins on.
struct TqoStepStatement {
    QString Text;
    int Line = 0;
};
// A step file's statements, split as the mariadb client splits what it reads: at the
// delimiter (";" until a DELIMITER line changes it) outside quotes and comments; a statement of
// nothing but comments is none.
QList<TqoStepStatement> StepStatements(const QString& Text);

// The condition "`Col` = 1 AND `Col2` = 2" of the row that Pairs ("Col=1 Col2=2", as a shared
// code's row is listed) names. Each column must be one of KeyColumns and each value a whole
// number; anything else is refused naming Table.
QString KeyCondition(const QString& Table, const QString& Pairs, const QStringList& KeyColumns);

// The rights of the program's account on one database: reading and writing its data, the
// temporary tables its lists and open quantities are built in, the dump's table locks; nothing
// else (the schema is changed by the upgrade).
QString ProgramRights();

struct TqoDbAccount {
    QString User, Host;
};
// The program's accounts on Database: those that may write every table of it (granted by its
// exact name, or by the pattern of earlier builds) and have no right on the whole server (the
// administrator's are left alone, and so is an account that only reads).
QList<TqoDbAccount> ProgramAccounts(QSqlDatabase& Admin, const QString& Database);
// The statements that leave Account with exactly the program's rights on Database: every right
// on the database (granted by its exact name, or by the pattern of earlier builds in which `_`
// stands for any character) and its tables and columns taken first, as earlier builds granted
// more (all of them; ALTER on single tables).
QStringList ProgramRightsStatements(QSqlDatabase& Admin, const QString& Database, const TqoDbAccount& Account);
// Every program account on Database gets exactly the rights a new one gets.
void ResetProgramRights(QSqlDatabase& Admin, const QString& Database);
// The connections that use Database, "user@host (connection N)" in the order they came, its
// control characters shown: those in it, and every one of the program's accounts on it, which
// may not have chosen a database yet.
QStringList ConnectionsTo(QSqlDatabase& Admin, const QString& Database);
