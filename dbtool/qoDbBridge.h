#pragma once
// The pieces of the restore that scripts/db still runs (the text check and the load of a
// file), called as scripts/db's own pieces until they are code of their own.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

struct TqoDbSetup;

namespace DbBridge {

// The dump's own database ("" for none named); throws TqoDbStop{why} when File is no whole
// backup of one database.
QString CheckBackupText(const TqoDbSetup& Setup, const QString& File, const QString& Stage, const QStringList& Others);

// The load of File into Stage as Loader (its option file in DIR's tmp). Refused: TqoDbStop{why};
// the server gone: TqoLoadGone.
struct TqoLoadGone {};
void LoadBackup(const TqoDbSetup& Setup, const QString& File, const QString& OwnDb, const QString& Stage,
                const QString& Loader);

}  // namespace DbBridge
