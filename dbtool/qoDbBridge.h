#pragma once
// The pieces of the restore that scripts/db still runs (what schema/ declares, the text check
// and load of a file, the judgement of a loaded copy), called as scripts/db's own pieces until
// they are code of their own.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

struct TqoDbSetup;

namespace DbBridge {

// What schema/ declares, lower case: the tables of today's schema, those the upgrade steps
// make, and those schema/ fills as it makes a database (the program's bookkeeping).
struct Schema {
    QStringList Tables, UpgradeTables, Bookkeeping;
    // table.column of today's tables and of those the upgrade steps add, change or drop.
    QStringList Columns;
};
Schema ReadSchema(const TqoDbSetup& Setup);

// The dump's own database ("" for none named); throws TqoDbStop{why} when File is no whole
// backup of one database.
QString CheckBackupText(const TqoDbSetup& Setup, const QString& File, const QString& Stage, const QStringList& Others);

// The load of File into Stage as Loader (its option file in DIR's tmp). Refused: TqoDbStop{why};
// the server gone: TqoLoadGone.
struct TqoLoadGone {};
void LoadBackup(const TqoDbSetup& Setup, const QString& File, const QString& OwnDb, const QString& Stage,
                const QString& Loader);

// What the loaded copy holds that no database of the program has, a part each.
QStringList JudgeCopy(const TqoDbSetup& Setup, const QString& Stage);

}  // namespace DbBridge
