#pragma once
#include <QStringList>

struct TqoDbSetup;

// restore DB FILE [--settle-codes]: FILE goes into a copy of its own, which must hold a whole
// backup of the program's database (the dump's end mark, every table of its schema, the
// upgrade run on it); only then do its tables take DB's place, in one RENAME, and DB's tables
// go to a database of their own that is kept as a backup in the backup folder. Anything short
// of that leaves DB as it was. Its exit code.
int RestoreCommand(const TqoDbSetup& Setup, const QStringList& Args);
// upgrade DB [--settle-codes]: the steps of schema/upgrade/ DB has not been through.
int UpgradeCommand(const TqoDbSetup& Setup, const QStringList& Args);
// clean: what commands that are gone left.
int CleanCommand(const TqoDbSetup& Setup);
// Between a restore's check of its file and its load: defined only in the tests' build of the
// command (tests/support/tool), which changes what the file's name stands for there. The
// administrator's program has none.
[[gnu::weak]] void RestoreAfterCheck();
