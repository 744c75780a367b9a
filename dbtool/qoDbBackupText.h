#pragma once
#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// A backup is read as bytes, never as text of a locale: a binary column's raw bytes are no text
// of any. Its lines end in "\n" or "\r\n".

struct TqoBackupText {
    // The database the dump was made of, lower case; empty for a dump of one database that
    // does not name it.
    QString OwnDb;
};

// Whether File is a dump the load may take: nothing in it may act on another database (a name
// of one of OtherDatabases, the server's others in any case, is refused), nor outside the copy
// it is loaded into, and it must hold rows beyond the program's own bookkeeping
// (BookkeepingTables, lower case). Throws TqoDbStop with why it is refused, with "(line N)"
// where one line is to blame; every name from the file in those words is made visible.
TqoBackupText CheckBackupText(const QString& File, const QStringList& OtherDatabases,
                              const QStringList& BookkeepingTables);

// A file's lines, each without its "\n", the last one too when the file does not end with one;
// read in blocks, so a file of gigabytes is never held whole.
class TqoBackupLines {
public:
    // Throws TqoDbStop when File cannot be read.
    explicit TqoBackupLines(const QString& File);
    // The next line into Line; false at the end.
    bool Next(QByteArray& Line);
    // The number of the line Next gave last, counted from 1.
    qint64 Number() const { return FNumber; }

private:
    QFile FFile;
    QByteArray FBuffer;
    qsizetype FAt = 0;
    // Where the search for the next line end goes on: a long line is read in several blocks.
    qsizetype FSearched = 0;
    bool FEnd = false;
    qint64 FNumber = 0;
};

// The reading of a backup's lines that CheckBackupText and the load share. Check: every line is
// judged and Finish says the dump's own database. Load: each line is written as the client is
// to get it: the lines on its own database (CREATE, DROP, ALTER DATABASE, USE) and on the
// dumped server's replication as empty lines, so that the server's words name the file's lines;
// a table named by the own database's name goes into Stage. A statement that is a dump's plain
// work (a table dropped, made, locked, its keys turned off and on, a SET of plain values, rows
// given as values alone) is written after Mark, a comment the server keeps in the statement's
// text and ignores: the load's watch knows by it what no file can claim.
class TqoBackupScan {
public:
    enum TMode { Check, Load };
    TqoBackupScan(TMode Mode, const QStringList& OtherDatabases, const QStringList& BookkeepingTables,
                  const QString& OwnDb = QString(), const QString& Stage = QString(),
                  const QByteArray& Mark = QByteArray());
    // Line number Number (without its line end); in Load mode what the client gets of it (and of
    // lines held before it) is appended to Out. Throws TqoDbStop with "(line N)" when refused.
    void Add(QByteArray Line, qint64 Number, QByteArray* Out = nullptr);
    // After the last line. Check: the refusals that take the whole file, and the dump's own
    // database. Load: what is still held goes to Out.
    QString Finish(QByteArray* Out = nullptr);

private:
    void Fail(const QString& Why) const;
    void InsertInto(QByteArray& Line);
    void OneStatement(const QByteArray& Line) const;
    void DatabasesNamed(const QByteArray& Line);
    QByteArray OwnToStage(const QByteArray& Line) const;
    void Emit(const QByteArray& Line, bool Statement, QByteArray* Out);
    void Release(QByteArray* Out, bool Plain);

    TMode FMode;
    QSet<QByteArray> FOther, FBookkeeping;
    QByteArray FOwn, FStage, FMark;
    QByteArray FDelim = ";";
    bool FRows = false, FInserts = false;
    qint64 FLine = 0;
    QSet<QByteArray> FDbs, FFilled;
    QHash<QByteArray, qint64> FDropped, FNamed, FQualified;
    // Load: whether the next line begins a statement, and a table's definition or a statement of
    // rows over several lines held until its end.
    bool FAtStart = true;
    QByteArray FHeld;
    int FHeldLines = 0;
    bool FHeldRows = false;
};
