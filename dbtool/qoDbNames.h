#pragma once
#include <QString>

struct TqoDbSetup;

// The names the commands take, whole: never cut, never split. A database name is letters,
// digits and '_' (exit 2 otherwise); the server's own databases are no command's; the grant of
// the database, and of the copy a restore loads it into, must fit the server's 64 characters.
void CheckDatabaseName(const QString& Db);
// CheckDatabaseName, and the grants of Db and its staging copy fit (today's words).
void CheckProgramDatabase(const QString& Db);
// The server's own databases, in any case.
bool IsServerDatabase(const QString& Db);
// The database a restore of Db loads into: Db_pulih_tmp, whole.
QString StageOf(const QString& Db);
// The database that keeps what Db held before a restore, for the time Stamp (yyyyMMddHHmmss):
// Db_lama_<Stamp>, Db cut where the server's 64 characters cannot hold it whole.
QString KeptOf(const QString& Db, const QString& Stamp);
// An account the account command may set: none but a program's (not the server's
// administrators, the OS user's, the tests', a restore's loader); exit 2 with words otherwise.
void CheckProgramAccountName(const TqoDbSetup& Setup, const QString& User);
