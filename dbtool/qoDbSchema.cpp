/*
 * Turns a schema folder into one TqoDbSchema and cuts SQL scripts into single statements.
 * ReadDbSchema loads the folder's own *.sql files, then the numbered upgrade steps, through one
 * TSchemaFiles, and hands the texts to scanners that pick out names with regular expressions
 * instead of parsing SQL. The scanners lean on how the files are laid out, such as CREATE TABLE
 * standing at the start of a line. Table and column names come out in lower case, unique and
 * sorted. SplitSqlScript shares no state with the rest and works on its text alone.
 */
#include "dbtool/qoDbSchema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include "dbtool/qoDbStop.h"

namespace {

struct TSchemaFiles {
    QCryptographicHash Hash{QCryptographicHash::Sha256};

    QString Read(const QString& Path)
    {
        QFile f(Path);
        if (!f.open(QIODevice::ReadOnly)) throw TqoDbStop{QStringLiteral("cannot read %1: %2").arg(Path, f.errorString())};
        const QByteArray bytes = f.readAll();
        // Path and byte count go in ahead of the content, so moving text from the end of one file
        // to the start of the next changes the hash, though the joined bytes stay the same.
        Hash.addData(Path.toUtf8() + '\n' + QByteArray::number(bytes.size()) + '\n' + bytes);
        return QString::fromUtf8(bytes);
    }
    QStringList ReadAll(const QStringList& Paths)
    {
        QStringList texts;
        for (const QString& p : Paths) texts << Read(p);
        return texts;
    }
};

// Sorted by name because the order counts: it decides the hash and the order of the joined SQL. A
// folder that does not exist gives an empty list, not an error.
QStringList FilesOf(const QString& Folder, const QString& Pattern)
{
    const QDir dir(Folder);
    QStringList paths;
    for (const QString& name : dir.entryList({Pattern}, QDir::Files, QDir::Name)) paths << dir.filePath(name);
    return paths;
}

QString Word(QString S)
{
    S.remove(u'`');
    return S.toLower();
}

QStringList Sorted(const QSet<QString>& Set)
{
    QStringList list(Set.cbegin(), Set.cend());
    list.sort();
    return list;
}

// The tables the files' CREATE TABLE statements name.
QStringList TablesOf(const QStringList& Texts)
{
    static const QRegularExpression create(QStringLiteral("^CREATE TABLE (IF NOT EXISTS )?`?([A-Za-z0-9_]+)"),
                                           QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    QSet<QString> tables;
    for (const QString& text : Texts)
        for (auto m = create.globalMatch(text); m.hasNext();) tables << m.next().captured(2).toLower();
    return Sorted(tables);
}

// The tables the files fill as they make a database.
QStringList FilledBy(const QStringList& Texts)
{
    static const QRegularExpression insert(QStringLiteral("^INSERT INTO `?([A-Za-z0-9_]+)"),
                                           QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    QSet<QString> tables;
    for (const QString& text : Texts)
        for (auto m = insert.globalMatch(text); m.hasNext();) tables << m.next().captured(1).toLower();
    return Sorted(tables);
}

// table.column of each CREATE TABLE's columns and of each column an ALTER TABLE adds, changes,
// renames or drops; a table made LIKE another has the other's. Read line by line, as the files
// are written: a column on a line of its own, an ALTER's clauses up to the line ending in ';'.
QStringList ColumnsOf(const QStringList& Texts)
{
    static const QRegularExpression split(QStringLiteral("[ \\t(]+"));
    static const QRegularExpression columnLine(QStringLiteral("^[ \\t]*(`?[A-Za-z0-9_]+`?)[ \\t]"));
    static const QRegularExpression notColumn(
        QStringLiteral("^(PRIMARY|KEY|UNIQUE|INDEX|CONSTRAINT|FOREIGN|FULLTEXT|SPATIAL|CHECK|PERIOD)$"));
    static const QRegularExpression columnClause(
        QStringLiteral("COLUMN[ \\t]+(?:IF[ \\t]+(?:NOT[ \\t]+)?EXISTS[ \\t]+)?(`?[A-Za-z0-9_]+`?)"
                       "(?:[ \\t]+(?:TO[ \\t]+)?(`?[A-Za-z0-9_]+`?))?"));
    // CHANGE old new and RENAME old TO new: the second is a name too, a type is not.
    static const QRegularExpression typeWord(QStringLiteral(
        "^(INT|BIGINT|TINYINT|SMALLINT|VARCHAR|CHAR|DECIMAL|DATETIME|DATE|TEXT|DOUBLE|BLOB|LONGBLOB|MEDIUMBLOB|TIME|TIMESTAMP)"));
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    QSet<QString> columns;
    QMap<QString, QString> like;
    QString table, altered;
    bool inTable = false;
    for (const QString& text : Texts) {
        for (const QString& line : text.split(u'\n')) {
            if (line.startsWith(QLatin1String("CREATE TABLE"))) {
                const QStringList f = line.split(split);
                // Pieces count from 0: the name is piece 2 in "CREATE TABLE a (" and piece 5 in
                // "CREATE TABLE IF NOT EXISTS a (".
                const int i = f.value(2).toUpper() == QLatin1String("IF") ? 5 : 2;
                table = Word(f.value(i));
                inTable = true;
                if (f.value(i + 1).toUpper() == QLatin1String("LIKE")) {
                    QString source = Word(f.value(i + 2));
                    if (source.endsWith(u';')) source.chop(1);
                    like.insert(table, source);
                    inTable = false;
                }
                continue;
            }
            if (inTable && line.startsWith(u')')) {
                inTable = false;
                continue;
            }
            if (inTable) {
                const auto m = columnLine.match(line);
                if (m.hasMatch() && !notColumn.match(Word(m.captured(1)).toUpper()).hasMatch())
                    columns << table + u'.' + Word(m.captured(1));
                continue;
            }
            // Stays set over the following lines until one ends in ';', so a clause on the third
            // line of an ALTER still goes to the right table.
            if (line.startsWith(QLatin1String("ALTER TABLE"))) altered = Word(line.split(blanks).value(2));
            if (altered.isEmpty()) continue;
            for (auto it = columnClause.globalMatch(line); it.hasNext();) {
                const auto m = it.next();
                columns << altered + u'.' + Word(m.captured(1));
                // "ADD COLUMN qty INT" captures qty and INT, and INT is left out as a type;
                // "RENAME COLUMN a TO b" gives both a and b.
                if (m.hasCaptured(2) && !typeWord.match(Word(m.captured(2)).toUpper()).hasMatch())
                    columns << altered + u'.' + Word(m.captured(2));
            }
            if (line.trimmed().endsWith(u';')) altered.clear();
        }
    }
    // Done after all files are read, so the source table may be defined, or altered, later than
    // its copy. With b.id known and a made LIKE b, a.id is added.
    for (auto it = like.cbegin(); it != like.cend(); ++it) {
        // The dot keeps table "order" from also taking the columns of "orders".
        const QString from = it.value() + u'.';
        // Loops over a copy, as the body inserts into the set.
        for (const QString& c : QStringList(columns.cbegin(), columns.cend()))
            if (c.startsWith(from)) columns << it.key() + u'.' + c.mid(from.size());
    }
    return Sorted(columns);
}

}  // namespace

TqoDbSchema ReadDbSchema(const QString& Folder)
{
    TSchemaFiles files;
    TqoDbSchema schema;
    const QStringList own = files.ReadAll(FilesOf(Folder, QStringLiteral("*.sql")));
    if (own.isEmpty()) throw TqoDbStop{QStringLiteral("%1 holds no schema (*.sql)").arg(Folder)};
    // Taken before the upgrade steps are read through the same object, so the hash covers the
    // folder's own files only; a new step leaves it unchanged.
    schema.Hash = files.Hash.result().toHex();
    const QStringList steps = files.ReadAll(FilesOf(Folder + QStringLiteral("/upgrade"), QStringLiteral("[0-9][0-9][0-9]-*.sql")));
    schema.Tables = TablesOf(own);
    schema.TablesWithUpgrade = TablesOf(own + steps);
    schema.UpgradeTables = TablesOf(steps);
    schema.Columns = ColumnsOf(own + steps);
    schema.Bookkeeping = FilledBy(own);
    schema.Sql = own.join(u'\n');
    return schema;
}

QStringList SplitSqlScript(const QString& Text)
{
    QStringList out;
    QString cur;
    // The quote character now open, null outside quotes. While it is set, semicolons and comment
    // marks are plain text.
    QChar quote;
    const qsizetype n = Text.size();
    const auto flush = [&] {
        // Statements come out trimmed and without their ';'. Empty ones are skipped, so ";;" adds
        // nothing.
        if (!cur.trimmed().isEmpty()) out << cur.trimmed();
        cur.clear();
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = Text[i];
        if (!quote.isNull()) {
            cur += c;
            if (c == quote) {
                // A doubled quote is a literal one: 'it''s' stays a single string, and both
                // characters are kept.
                if (i + 1 < n && Text[i + 1] == quote)
                    cur += Text[++i];
                else
                    quote = QChar();
            }
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'`') {
            quote = c;
            cur += c;
        } else if ((c == u'-' && i + 2 <= n && Text.mid(i, 2) == QLatin1String("--") &&
                    (i + 2 >= n || Text[i + 2].isSpace())) ||
                   c == u'#') {
            while (i < n && Text[i] != u'\n') ++i;
            // The skip stops on the newline, which the loop then steps over, so it is put back
            // here to keep the words on both sides apart.
            cur += u'\n';
        } else if (c == u'/' && i + 1 < n && Text[i + 1] == u'*') {
            i += 2;
            while (i + 1 < n && !(Text[i] == u'*' && Text[i + 1] == u'/')) ++i;
            // Moves from the closing star to the slash, and the loop's own step passes that. A
            // comment that is never closed runs to the end of the text.
            ++i;
            cur += u' ';
        } else if (c == u';') {
            flush();
        } else {
            cur += c;
        }
    }
    // The last statement may lack its ';'.
    flush();
    return out;
}
