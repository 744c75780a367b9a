#pragma once
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;
class TqoGlobal;

// Writes a dump of the whole database to a file the user chooses, with mariadb-dump run
// directly (no shell). The password reaches the tool through a temporary 0600 options file,
// never the command line. Success is the tool's exit status 0 and a file that holds every table
// the database held as the dump began; only such a file takes the chosen name. Until then the
// dump is in a hidden file of this process's own name beside it, locked, removed on any
// failure; a server gone during the dump is said in words, without a reconnect.
class TqoBackUpMySQL : public QObject {
    Q_OBJECT
public:
    TqoBackUpMySQL(QWidget* Owner, TqoGlobal* Global);

    QWidget* Owner;
    TqoGlobal* Global;

    // True when the dump was written completely; ShowDone asks for the closing message.
    bool Run(bool ShowDone);

    // The dump tool: in Path.XAMPP when it holds one, else on the search path; empty when
    // there is none.
    QString DumpProgram() const;
    // The tool's arguments for writing FileName; OptionsFile holds the password.
    QStringList DumpArguments(const QString& OptionsFile, const QString& FileName) const;
    // The tables of Tables of which the dump FileName holds no whole CREATE TABLE statement
    // (all of them when the file lacks the tool's closing line).
    static QStringList TablesLacking(const QString& FileName, const QStringList& Tables);
    // The name the file question offers: BackUpDB_<database>_<yyyyMMdd>.sql in the backup
    // folder, with _2, _3, ... before .sql when that file is there already.
    QString ProposedFileName() const;
    // The hidden files that Back Ups which stopped while writing left in Folder
    // (.BackUpDB_*.<pid>.writing): each is removed when no process of this computer has its
    // pid and no process anywhere holds its lock (a Back Up holds it while it writes; one of
    // another computer sharing the folder keeps it too). The files removed.
    static QStringList RemoveStoppedWritings(const QString& Folder);
    // Whether the dump tool's error output Errors tells of the database's tables replaced under
    // it: a restore's swap, on this server or another node of its cluster, ends the dump's
    // transaction (deadlock 1213, then its savepoint gone, 1305) or takes a table away or changes
    // it as it is read (1146, 1412).
    static bool ReplacedMeanwhile(const QString& Errors);
    // The base tables of the database Schema (an SQL expression: DATABASE() or a quoted name),
    // each with the time its file took its place, as "SELECT name, time": a restore's swap
    // renames every table of the program away and another in, which that time tells whatever
    // the dump tool said (or, its next table gone, did not say).
    static QString TablesStateSql(const QString& Schema);
    // Table (lower case) -> the time it took its place.
    using TTablesState = QHash<QString, QString>;
    // The tables of Before that are gone from Now or were put in anew meanwhile.
    static QStringList TablesReplaced(const TTablesState& Before, const TTablesState& Now);
    // The user's words for a dump tool Tool that ended without words of its own: cut off, or its
    // exit code and what the tool means by it.
    static QString EndedWithoutWords(const QString& Tool, bool CutOff, int ExitCode);
    // The tool's error output of the last run.
    QString ErrorText;
    // The last run stopped because the user cancelled the file dialog.
    bool Cancelled = false;
};
