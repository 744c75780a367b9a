#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

struct TqoDbSetup;
class TqoDbRecord;

// Folder made where it is missing, each folder made given mode 700 (a backup holds a
// company's data); a folder that was there keeps its mode.
void MakeFolder(const QString& Folder);

// A dump of Db into Folder, as the program's Back Up writes it (the same options), under the
// name the program offers: BackUpDB_<Label>_<yyyymmdd>.sql, with _2, _3, ... when taken; an
// existing file is never written over. Written under a hidden name first (named in Record),
// taking its name only whole: one cut short is no backup, nor is one that lacks a table of the
// schema that Db held as it began. The file's name; empty when there is none, the dump tool's
// words in Errors and its exit code in ExitCode (-1: cut off).
QString DumpToFolder(const TqoDbSetup& Setup, QSqlDatabase& Admin, TqoDbRecord& Record, const QString& Db,
                     const QString& Folder, const QString& Label, QByteArray* Errors, int* ExitCode = nullptr);

// What Db held before a restore, in the database Kept: written as a backup of Db into the
// backup folder, then dropped (Record crosses it off); kept in its database, said, when the
// write fails (false).
bool KeepCopy(const TqoDbSetup& Setup, QSqlDatabase& Admin, TqoDbRecord& Record, const QString& Kept, const QString& Db);

// The commands: backup DB [FOLDER], keep-copy KEPT, drop-copy KEPT. Their exit code.
int BackupCommand(const TqoDbSetup& Setup, const QStringList& Args);
int KeptCopyCommand(const TqoDbSetup& Setup, const QString& Command, const QString& Kept);
