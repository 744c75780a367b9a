/*
 * Brings a database of an earlier build up to date by running the numbered step files of
 * schema/upgrade in order, and puts the rights of the program's accounts on it in order. For each
 * step that is not recorded yet, RunUpgrade reads from the step's text which codes it will put
 * under a unique key, looks for live rows that would break that key, and settles them or stops.
 * Then it runs the statements StepStatements cuts from the file and records the step. Everything
 * runs on one connection, and the helpers ask about DATABASE(), so the USE at the start must come
 * first. The rights functions build on ProgramAccounts, which finds the accounts by the grants
 * they hold.
 */
#include "dbtool/qoDbUpgrade.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <cstdio>

#include "dbtool/qoDbServer.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/query/qoSQLName.h"

namespace {

// Adds no prefix, unlike the Say of one argument: callers here put "db: " into the line
// themselves.
void Say(const TqoUpgradeRun& Run, const QString& Line)
{
    if (Run.Say) {
        Run.Say(Line);
        return;
    }
    std::fputs(qPrintable(Line + u'\n'), stderr);
    std::fflush(stderr);
}

// A value of the database as the log and the terminal show it: as QUOTE() writes it, its
// control characters made visible.
QString Quoted(const QString& Value)
{
    // O'Neil is shown as 'O\'Neil'.
    return u'\'' + VisibleText(Value).replace(u'\'', QStringLiteral("\\'")) + u'\'';
}

// A live code a step puts under a unique key, read from the step's own generated column:
//   ADD COLUMN IF NOT EXISTS KdLive ... [COLLATE c] AS (if(COND,`Code`,NULL)) PERSISTENT ...
//   ADD UNIQUE KEY IF NOT EXISTS name (KdLive[, Other])
struct TqoLiveCode {
    // Condition is SQL text straight from the step and goes into the queries as it stands.
    // Collation is empty when the step names none.
    QString Table, Condition, Code, Collation;
    // The further columns of the unique key: the code has to be unique just among rows that agree
    // in these.
    QStringList Other;
};

// Works line by line, so a step must keep each such column definition on one line and its key on a
// later one, both below the ALTER TABLE line they belong to.
QList<TqoLiveCode> LiveCodes(const QString& Step)
{
    static const QRegularExpression alter(QStringLiteral("^ALTER TABLE\\s+(\\S+)"));
    // The condition is matched greedily up to the last fitting end, so it may hold commas and
    // brackets. For example AS (if(`Aktif`=1,`Kode`,NULL)) PERSISTENT gives the condition
    // `Aktif`=1 and the code Kode.
    static const QRegularExpression column(
        QStringLiteral("ADD COLUMN IF NOT EXISTS ([A-Za-z]+Live) .* AS \\(if\\((.*),`([A-Za-z0-9_]+)`,NULL\\)\\) PERSISTENT"));
    static const QRegularExpression collate(QStringLiteral("COLLATE ([A-Za-z0-9_]+) AS"));
    static const QRegularExpression unique(QStringLiteral("ADD UNIQUE KEY IF NOT EXISTS [^(]*\\(([^)]*)\\)"));
    QList<TqoLiveCode> codes;
    QString table, live;
    TqoLiveCode code;
    for (const QString& line : Step.split(u'\n')) {
        if (const auto m = alter.match(line); m.hasMatch()) table = m.captured(1);
        if (const auto m = column.match(line); m.hasMatch()) {
            live = m.captured(1);
            const auto c = collate.match(line);
            code = TqoLiveCode{table, m.captured(2), m.captured(3), c.hasMatch() ? c.captured(1) : QString(), {}};
        }
        const auto u = unique.match(line);
        // A key counts when the waiting live column stands first in it. Other keys are passed over
        // and the column goes on waiting.
        if (u.hasMatch() && !live.isEmpty() && u.captured(1).trimmed().startsWith(live)) {
            for (QString c : u.captured(1).split(u',')) {
                c = c.trimmed();
                if (c != live) code.Other << c;
            }
            codes << code;
            // One live column gives at most one entry.
            live.clear();
        }
    }
    return codes;
}

// The columns of the database in use, "table.column" in lower case, and their length in
// characters (0: no text).
QHash<QString, qint64> ColumnsOf(QSqlDatabase& Db)
{
    QSqlQuery q = DbExec(Db, QStringLiteral(
        "SELECT LOWER(CONCAT(TABLE_NAME, '.', COLUMN_NAME)), IFNULL(CHARACTER_MAXIMUM_LENGTH, 0) "
        "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()"));
    QHash<QString, qint64> columns;
    while (q.next()) columns.insert(q.value(0).toString(), q.value(1).toLongLong());
    return columns;
}

// A live row that shares its code with another of its table: the primary key's columns the
// step's condition does not name (an account's code stands on every period's row of it) with
// their values, its rank (1: the earliest row, which keeps its code) and the code.
struct TqoSharedCode {
    // Pairs is text such as "Id=7 Baris=2", made by SharedCodes and read back by KeyCondition.
    QString Table, Pairs;
    int Rank = 0;
    QString Code;
};

// What the shared codes of a step are read with: its live codes and each one's key columns.
struct TqoStepCodes {
    QList<TqoLiveCode> Codes;
    // Keyed by the table's name as the step writes it, whereas Columns below has lower case names.
    QHash<QString, QStringList> Keys;  // by table
    QHash<QString, qint64> Columns;
};

// Gathers what the check of one step needs, before any of the step's statements has run. A live
// code whose column the database has is either returned with a usable key or ends the command.
TqoStepCodes StepCodes(QSqlDatabase& Db, const TqoUpgradeRun& Run, const QString& Step, const QString& Name,
                       const QString& Label)
{
    TqoStepCodes step;
    step.Columns = ColumnsOf(Db);
    // Whole numbers only: a key's value is read back into the statement that settles its row.
    // Read apart, not joined: the server opens the tables of every database for the second of
    // two information_schema tables joined, and on a cluster's node a change of another
    // database replicated meanwhile ends such a read as a deadlock.
    const QStringList whole = DbColumn(Db, QStringLiteral(
        "SELECT LOWER(CONCAT(TABLE_NAME, '.', COLUMN_NAME)) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
        "AND DATA_TYPE IN ('tinyint', 'smallint', 'mediumint', 'int', 'bigint')"));
    const QSet<QString> wholeNumbers(whole.cbegin(), whole.cend());
    // The order within the key is kept, because SharedCodes ranks the rows by these columns and so
    // decides which row keeps its code.
    QSqlQuery q = DbExec(Db, QStringLiteral(
        "SELECT LOWER(TABLE_NAME), COLUMN_NAME FROM information_schema.KEY_COLUMN_USAGE "
        "WHERE TABLE_SCHEMA = DATABASE() AND CONSTRAINT_NAME = 'PRIMARY' ORDER BY TABLE_NAME, ORDINAL_POSITION"));
    QHash<QString, QStringList> primary;
    while (q.next())
        if (wholeNumbers.contains(q.value(0).toString() + u'.' + q.value(1).toString().toLower()))
            primary[q.value(0).toString()] << q.value(1).toString();
    for (const TqoLiveCode& code : LiveCodes(Step)) {
        const QString table = code.Table.toLower();
        // A column the database does not have yet cannot be queried, and holds no codes that could
        // clash.
        if (!step.Columns.contains(table + u'.' + code.Code.toLower())) continue;
        QStringList key;
        for (const QString& c : primary.value(table)) {
            // A name the database holds that no schema of the program has is no key of a step.
            if (!Run.KnownColumns.contains(table + u'.' + c.toLower())) continue;
            // A key column the condition tests is left out. With the key (Id, Periode) and the
            // condition `Periode`=0 only Id remains, so a row is told as Id=7, and SettleCodes
            // then changes the code on every row with that Id, whatever its Periode.
            if (!code.Condition.contains(u'`' + c + u'`', Qt::CaseInsensitive)) key << c;
        }
        if (key.isEmpty())
            throw TqoDbStop{QStringLiteral("%1: step %2: the table %3 has no key of whole numbers to tell its rows "
                                           "apart; nothing of the step ran")
                                .arg(VisibleText(Label), Name, code.Table)};
        step.Keys.insert(code.Table, key);
        step.Codes << code;
    }
    return step;
}

// The live rows that share their code with another live row of the table, in one statement
// over every table the step names.
QList<TqoSharedCode> SharedCodes(QSqlDatabase& Db, const TqoStepCodes& Step, const QString& Name, const QString& Label)
{
    // Builds one SELECT for each live code. Within a group of equal codes r is the row's place in
    // key order and n the size of the group: a code on Id 3, 7 and 9 gives ranks 1, 2 and 3, while
    // a code held once has n = 1 and drops out.
    QStringList parts;
    for (const TqoLiveCode& code : Step.Codes) {
        QStringList key, pairs;
        for (const QString& c : Step.Keys.value(code.Table)) {
            key << SqlName(c);
            // Gives "Id=7" for a row; CONCAT_WS below joins several of these with a space.
            pairs << QStringLiteral("CONCAT(%1, %2)").arg(SqlStr(c + u'='), SqlName(c));
        }
        QString part = SqlName(code.Code);
        // The rows must be grouped as the new key will compare them. Where its collation ignores
        // case, a1 and A1 clash, though the column's own collation may tell them apart.
        if (!code.Collation.isEmpty()) part += QStringLiteral(" COLLATE ") + code.Collation;
        // Rows with the same code but another value here do not clash.
        for (const QString& o : code.Other) part += u',' + SqlName(o);
        // One arg() call fills in all the pieces at once, so a percent sign with a digit inside a
        // condition is not taken for a place marker.
        parts << QStringLiteral("SELECT %1, k, r, c FROM (SELECT CONCAT_WS(' ', %2) k, %3 c, "
                                "ROW_NUMBER() OVER (PARTITION BY %4 ORDER BY %5) r, COUNT(*) OVER (PARTITION BY %4) n "
                                "FROM %6 WHERE %7) %8 WHERE n > 1")
                     .arg(SqlStr(code.Table), pairs.join(u','), SqlName(code.Code), part, key.join(u','),
                          SqlName(code.Table), code.Condition, SqlName(QStringLiteral("s_") + code.Table));
    }
    QList<TqoSharedCode> shared;
    // A step without live codes asks the server nothing.
    if (parts.isEmpty()) return shared;
    // Sorted by table, code and rank, so the rows that share a code stand together with the one
    // that keeps it first.
    QSqlQuery q = DbExec(Db, parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1, 4, 3"),
                         QStringLiteral("%1: step %2: the live rows that share a code could not be read")
                             .arg(VisibleText(Label), Name));
    while (q.next())
        shared << TqoSharedCode{q.value(0).toString(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toString()};
    return shared;
}

void AppendLog(const QString& Dir, const QString& Line)
{
    QFile log(QDir(Dir).filePath(QStringLiteral("upgrade.log")));
    const bool fresh = !log.exists();
    // The line is flushed and checked before the function returns, so that SettleCodes changes no
    // row whose line could not be written.
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append) || log.write((Line + u'\n').toUtf8()) < 0 || !log.flush())
        throw TqoDbStop{QStringLiteral("cannot write %1: %2").arg(log.fileName(), log.errorString())};
    // Just a new log is narrowed to its owner; one that was there keeps its permissions.
    if (fresh) log.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

// Every row of rank 2 and later gets its code with the first suffix -2, -3, ... that no row of
// the table holds, cut to fit the column (compared in the collation of the step's key); each
// change is written to DIR/upgrade.log before it is made.
void SettleCodes(QSqlDatabase& Db, const TqoUpgradeRun& Run, const TqoStepCodes& Step,
                 const QList<TqoSharedCode>& Shared, const QString& Label)
{
    // One row at a time, because each search for a suffix must see the changes before it. Of three
    // rows with the code A, rank 2 becomes A-2, and rank 3 finds that taken and becomes A-3.
    for (const TqoSharedCode& row : Shared) {
        if (row.Rank <= 1) continue;
        TqoLiveCode code;
        for (const TqoLiveCode& c : Step.Codes)
            if (c.Table == row.Table) {
                code = c;
                break;
            }
        const QString where = KeyCondition(row.Table, row.Pairs, Step.Keys.value(row.Table));
        const qint64 width = Step.Columns.value(row.Table.toLower() + u'.' + code.Code.toLower());
        const QString table = SqlName(row.Table), column = SqlName(code.Code);
        // A derived table o of one row that holds the present code. LIMIT 1 is needed because the
        // shortened key may fit several rows.
        const QString old = QStringLiteral("(SELECT %1 FROM %2 WHERE %3 LIMIT 1) o").arg(column, table, where);
        const QString collate = code.Collation.isEmpty() ? QString() : QStringLiteral(" COLLATE ") + code.Collation;
        QString value;
        // The count covers all rows of the table, live or not, so a code on a row that is no
        // longer live is passed over too.
        for (int n = 2; n <= 9999; ++n) {
            const QString suffix = u'-' + QString::number(n);
            // The old code is cut to leave room for the suffix: in a column of 10 characters,
            // ABCDEFGHIJ becomes ABCDEFGH-2.
            value = QStringLiteral("CONCAT(LEFT(o.%1, %2), %3)").arg(column, SqlInt(width - suffix.size()), SqlStr(suffix));
            if (DbValue(Db, QStringLiteral("SELECT COUNT(*) FROM %1 t, %2 WHERE t.%3%4 = %5")
                                .arg(table, old, column, collate, value)) == QLatin1String("0"))
                break;
        }
        // The server works out the new code with the same expression the UPDATE uses, so the log
        // shows what will be stored.
        QSqlQuery q = DbExec(Db, QStringLiteral("SELECT CAST(NOW() AS CHAR), o.%1, %2 FROM %3").arg(column, value, old));
        // The row is no longer there: nothing to log or change.
        if (!q.next()) continue;
        const QString change = QStringLiteral("%1 %2 %3 %4 %5 -> %6")
                                   .arg(VisibleText(Label), row.Table, VisibleText(row.Pairs), code.Code,
                                        Quoted(q.value(1).toString()), Quoted(q.value(2).toString()));
        // Log first, change second. Should the UPDATE fail, the log has a line for a change that
        // was not made, but no change goes without its line.
        AppendLog(Run.LogDir, q.value(0).toString() + u' ' + change);
        Say(Run, QStringLiteral("db: settled: ") + change);
        // The table itself is called o here, so the expression written for the derived table fits
        // unchanged.
        DbExec(Db, QStringLiteral("UPDATE %1 o SET o.%2 = %3 WHERE %4").arg(table, column, value, where));
    }
}

}  // namespace

// Cuts a script in a single pass, taking quoted texts and comments whole so that a delimiter
// inside them does not count. Each statement carries the line it starts on, which RunUpgrade names
// when it fails.
QList<TqoStepStatement> StepStatements(const QString& Text)
{
    QList<TqoStepStatement> out;
    QString delimiter = QStringLiteral(";");
    QString cur;
    // first is the line of the statement's first code, or 0 while none has begun; it also tells
    // whether there is a statement to hand over.
    int line = 1, first = 0;
    const int n = Text.size();
    auto end = [&] {
        // Blank space and comments between two delimiters make no statement.
        if (first > 0) out << TqoStepStatement{cur.trimmed(), first};
        cur.clear();
        first = 0;
    };
    auto code = [&] {
        if (first == 0) first = line;
    };
    bool lineStart = true;
    for (int i = 0; i < n;) {
        const QChar c = Text[i];
        // A client command: DELIMITER at a line's start, between statements.
        if (lineStart && first == 0) {
            int j = i;
            while (j < n && (Text[j] == u' ' || Text[j] == u'\t')) ++j;
            if (Text.mid(j, 10).compare(QLatin1String("DELIMITER "), Qt::CaseInsensitive) == 0) {
                int e = Text.indexOf(u'\n', j);
                if (e < 0) e = n;
                // The delimiter is the first word after the command; the rest of the line is
                // ignored.
                const QString word = Text.mid(j + 10, e - j - 10).trimmed().section(QRegularExpression(QStringLiteral("\\s")), 0, 0);
                if (!word.isEmpty()) delimiter = word;
                cur.clear();
                // Stops on the line's end, not after it, so that the branch below counts the line
                // and marks the start of the next.
                i = e;
                continue;
            }
        }
        lineStart = false;
        // After DELIMITER $$ the semicolons inside a routine's body are plain text, and the body
        // stays one statement.
        if (Text.mid(i, delimiter.size()) == delimiter) {
            end();
            i += delimiter.size();
            continue;
        }
        // A doubled quote stays inside the text: 'it''s; so' is one piece. A backslash has no
        // meaning here, in keeping with the NO_BACKSLASH_ESCAPES that the sessions run with, so
        // 'a\' ends at its second quote.
        if (c == u'\'' || c == u'"' || c == u'`') {
            code();
            int j = i + 1;
            for (; j < n; ++j) {
                if (Text[j] == u'\n') ++line;
                if (Text[j] == c) {
                    if (j + 1 < n && Text[j + 1] == c) {
                        ++j;
                        continue;
                    }
                    break;
                }
            }
            cur += Text.mid(i, j + 1 - i);
            i = j + 1;
            continue;
        }
        // Two dashes open a comment just before a space, a control character or the end of the
        // text, so 5--3 remains arithmetic.
        const bool dashes = c == u'-' && i + 1 < n && Text[i + 1] == u'-' &&
                            (i + 2 >= n || Text[i + 2].isSpace() || Text[i + 2].category() == QChar::Other_Control);
        if (dashes || c == u'#') {
            const int e = Text.indexOf(u'\n', i);
            i = e < 0 ? n : e;
            continue;
        }
        if (c == u'/' && i + 1 < n && Text[i + 1] == u'*') {
            // A versioned comment is read by the server as code; another is left out, as the
            // client leaves it out.
            const bool versioned =
                i + 2 < n && (Text[i + 2] == u'!' || (Text[i + 2] == u'M' && i + 3 < n && Text[i + 3] == u'!'));
            if (versioned) code();
            int e = Text.indexOf(QLatin1String("*/"), i + 2);
            e = e < 0 ? n : e + 2;
            line += Text.mid(i, e - i).count(u'\n');
            cur += versioned ? Text.mid(i, e - i) : QStringLiteral(" ");
            i = e;
            continue;
        }
        if (c == u'\n') {
            ++line;
            lineStart = true;
        } else if (!c.isSpace()) {
            code();
        }
        cur += c;
        ++i;
    }
    // The last statement needs no delimiter after it.
    end();
    return out;
}

// Turns "Id=7 Baris=2" into a condition Id = 7 AND Baris = 2, with the names quoted by SqlName.
// The values go in unquoted, so each pair must name a known key column, in the same case, and hold
// a whole number; anything else stops the command.
QString KeyCondition(const QString& Table, const QString& Pairs, const QStringList& KeyColumns)
{
    static const QRegularExpression number(QRegularExpression::anchoredPattern(QStringLiteral("-?[0-9]+")));
    QStringList where;
    for (const QString& pair : Pairs.split(u' ', Qt::SkipEmptyParts)) {
        const int at = pair.indexOf(u'=');
        const QString column = pair.left(at), value = pair.mid(at + 1);
        if (at < 0 || !KeyColumns.contains(column) || !number.match(value).hasMatch())
            throw TqoDbStop{QStringLiteral("%1: key %2 is not a number").arg(Table, VisibleText(pair))};
        where << SqlName(column) + QStringLiteral(" = ") + value;
    }
    // Without a condition the statement built from it would not be held to one key.
    if (where.isEmpty()) throw TqoDbStop{QStringLiteral("%1: a row without a key").arg(Table)};
    return where.join(QStringLiteral(" AND "));
}

// Can be run again at any time: recorded steps are passed over. The first problem throws, and the
// steps completed before it stay done and recorded.
void RunUpgrade(QSqlDatabase& Db, const TqoUpgradeRun& Run)
{
    const QString label = Run.Label.isEmpty() ? Run.Database : Run.Label;
    if (!HasDatabase(Db, Run.Database)) throw TqoDbStop{QStringLiteral("no database ") + VisibleText(Run.Database)};
    DbExec(Db, QStringLiteral("USE ") + SqlName(Run.Database));
    const QDir steps(QDir(Run.SchemaDir).filePath(QStringLiteral("upgrade")));
    const QString stopAt = qEnvironmentVariable("OMBRIT_UPGRADE_STOP_AT");
    // Names sort as text, which the three leading digits make the order of the numbers: 009 comes
    // before 010.
    for (const QString& name :
         steps.entryList({QStringLiteral("[0-9][0-9][0-9]-*.sql")}, QDir::Files, QDir::Name)) {
        const int n = name.left(3).toInt();
        // The table is looked for first, because a SELECT on a missing one would stop the command.
        // Without it no step counts as recorded, so the first step run must leave the table behind
        // for the INSERT below.
        const bool recorded =
            DbValue(Db, QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES "
                                       "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'qoSYUpgrade'")) == QLatin1String("1") &&
            DbValue(Db, QStringLiteral("SELECT COUNT(*) FROM qoSYUpgrade WHERE Langkah = ") + SqlInt(n)) == QLatin1String("1");
        if (recorded) continue;
        QFile file(steps.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            throw TqoDbStop{QStringLiteral("cannot read %1: %2").arg(file.fileName(), file.errorString())};
        const QString text = QString::fromUtf8(file.readAll());
        // Read anew just before each step, since the steps before it may have changed columns and
        // rows.
        const TqoStepCodes codes = StepCodes(Db, Run, text, name, label);
        const QList<TqoSharedCode> shared = SharedCodes(Db, codes, name, label);
        if (!shared.isEmpty() && Run.Settle) {
            SettleCodes(Db, Run, codes, shared, label);
        } else if (!shared.isEmpty()) {
            QStringList words{QStringLiteral("%1: step %2 needs each live code once; these live rows share one:")
                                  .arg(VisibleText(label), name)};
            for (const TqoSharedCode& s : shared)
                words << QStringLiteral("    %1 %2 \"%3\"%4")
                             .arg(s.Table, VisibleText(s.Pairs), VisibleText(s.Code),
                                  s.Rank > 1 ? QString() : QStringLiteral("  (the first: keeps it)"));
            words << QStringLiteral("db: nothing of the step ran. This gives each later row its code with -2, -3, ... (the")
                  << QStringLiteral("  first one no row holds), writes each change to %1 and goes on:")
                         .arg(QDir(Run.LogDir).filePath(QStringLiteral("upgrade.log")))
                  << QStringLiteral("    ") + Run.SettleCommand;
            throw TqoDbStop{words.join(u'\n')};
        }
        Say(Run, QStringLiteral("db: %1: step %2").arg(VisibleText(label), name));
        // There is no transaction around a step. When a statement fails, those before it stay in
        // force and the step stays unrecorded, so the next run begins it again at its first
        // statement: steps must bear being repeated.
        for (const TqoStepStatement& s : StepStatements(text)) {
            QSqlQuery q(Db);
            if (!DbRun(q, s.Text)) {
                const QSqlError e = q.lastError();
                throw TqoDbStop{QStringLiteral("step %1 failed on %2; nothing after it ran\n  line %3: %4")
                                    .arg(name, VisibleText(label), QString::number(s.Line),
                                         VisibleText(e.databaseText().isEmpty() ? e.text() : e.databaseText()))};
            }
        }
        // The number is compared without leading zeros: 7, not 007. The stop comes before the step
        // is recorded, so the next run repeats it.
        if (stopAt == QString::number(n)) throw TqoDbStop{QStringLiteral("stopped after step %1").arg(n), 3};
        // IGNORE lets a number that is already in the table pass.
        DbExec(Db, QStringLiteral("INSERT IGNORE INTO qoSYUpgrade (Langkah) VALUES (%1)").arg(n));
    }
    // Earlier builds gave the program's account more: it keeps no right to change the schema. (A
    // restore's copy has no account of the program: the restore sets them on the database.)
    if (Run.Label.isEmpty()) ResetProgramRights(Db, Run.Database);
}

// Goes into the GRANT as it stands. The first four are also the rights by which ProgramAccounts
// knows an account, so an account given this list is found again next time.
QString ProgramRights()
{
    return QStringLiteral("SELECT, INSERT, UPDATE, DELETE, CREATE TEMPORARY TABLES, LOCK TABLES");
}

// Takes an account for the program's when it may read, insert, update and delete in this database
// and holds no global right. USAGE stands for no right at all, so it does not count as one.
// Administrators drop out this way, and so do accounts without a user name.
QList<TqoDbAccount> ProgramAccounts(QSqlDatabase& Admin, const QString& Database)
{
    const QString db = ServerName(Admin, Database);
    QSqlQuery q = DbExec(Admin, QStringLiteral(
        "SELECT DISTINCT d.User, d.Host FROM mysql.db d WHERE d.Db IN (%1, %2) AND d.Select_priv = 'Y' "
        "AND d.Insert_priv = 'Y' AND d.Update_priv = 'Y' AND d.Delete_priv = 'Y' "
        "AND NOT EXISTS (SELECT 1 FROM information_schema.USER_PRIVILEGES u "
        "WHERE u.GRANTEE = CONCAT('''', d.User, '''@''', d.Host, '''') AND u.PRIVILEGE_TYPE <> 'USAGE') "
        "ORDER BY d.User, d.Host").arg(SqlStr(GrantDbPattern(db)), SqlStr(db)));
    QList<TqoDbAccount> accounts;
    while (q.next())
        if (!q.value(0).toString().isEmpty()) accounts << TqoDbAccount{q.value(0).toString(), q.value(1).toString()};
    return accounts;
}

// Builds the statements without running them. The GRANT comes last, since a REVOKE ALL after it
// would take the new rights away again.
QStringList ProgramRightsStatements(QSqlDatabase& Admin, const QString& Database, const TqoDbAccount& Account)
{
    const QString db = ServerName(Admin, Database);
    const QString who = SqlStr(Account.User) + u'@' + SqlStr(Account.Host);
    const QString account = QStringLiteral("User = %1 AND Host = %2").arg(SqlStr(Account.User), SqlStr(Account.Host));
    QStringList forms{GrantDbPattern(db)};
    // Where pattern and name are the same text, one look is enough; otherwise its grant would be
    // revoked twice and the second REVOKE refused.
    if (forms.first() != db) forms << db;
    QStringList statements;
    for (const QString& form : forms) {
        const QString grant =
            DbValue(Admin, QStringLiteral("SELECT Grant_priv FROM mysql.db WHERE %1 AND Db = %2").arg(account, SqlStr(form)));
        // The server refuses to revoke a grant that does not exist, so a form without a row is
        // left out.
        if (grant.isEmpty()) continue;
        // As the grant stands in mysql.db: the exact name, or an earlier build's pattern.
        statements << QStringLiteral("REVOKE ALL PRIVILEGES ON %1.* FROM %2").arg(SqlName(form), who);
        // REVOKE ALL PRIVILEGES does not take away the right to pass rights on; that needs a
        // statement of its own.
        if (grant == QLatin1String("Y"))
            statements << QStringLiteral("REVOKE GRANT OPTION ON %1.* FROM %2").arg(SqlName(form), who);
    }
    // Finds tables with grants of their own, including those where just single columns were
    // granted. MAX leaves one row for each table: a table in both lists with the grant option
    // gives 1 and 0, hence 1.
    QSqlQuery q = DbExec(Admin, QStringLiteral(
        "SELECT Table_name, MAX(g) FROM (SELECT User, Host, Db, Table_name, FIND_IN_SET('Grant', Table_priv) > 0 g "
        "FROM mysql.tables_priv UNION ALL SELECT User, Host, Db, Table_name, 0 FROM mysql.columns_priv) p "
        "WHERE %1 AND Db = %2 GROUP BY Table_name ORDER BY Table_name").arg(account, SqlStr(db)));
    while (q.next()) {
        // A table's grant names its database as it is: no pattern there.
        const QString on = SqlName(db) + u'.' + SqlName(q.value(0).toString());
        statements << QStringLiteral("REVOKE ALL PRIVILEGES ON %1 FROM %2").arg(on, who);
        if (q.value(1).toInt() == 1) statements << QStringLiteral("REVOKE GRANT OPTION ON %1 FROM %2").arg(on, who);
    }
    statements << QStringLiteral("GRANT %1 ON %2.* TO %3").arg(ProgramRights(), SqlGrantDb(db), who);
    return statements;
}

void ResetProgramRights(QSqlDatabase& Admin, const QString& Database)
{
    // With no account found, nothing is changed.
    for (const TqoDbAccount& account : ProgramAccounts(Admin, Database))
        for (const QString& statement : ProgramRightsStatements(Admin, Database, account))
            DbExec(Admin, statement,
                   QStringLiteral("the rights of %1@%2 on %3")
                       .arg(VisibleText(account.User), VisibleText(account.Host), VisibleText(Database)));
}

// Casts a wider net than SessionsIn: it also names sessions of the program's accounts that have
// chosen another database or none. They are matched by user name alone, from whatever host.
QStringList ConnectionsTo(QSqlDatabase& Admin, const QString& Database)
{
    QStringList users;
    for (const TqoDbAccount& account : ProgramAccounts(Admin, Database))
        users << QStringLiteral("CAST(%1 AS BINARY)").arg(SqlStr(account.User));
    // One user may have accounts for several hosts.
    users.removeDuplicates();
    // Left out altogether when there are no users, because IN () is not valid SQL.
    const QString byUser = users.isEmpty() ? QString() : QStringLiteral(" OR CAST(USER AS BINARY) IN (%1)").arg(users.join(u','));
    QStringList out;
    for (const QString& c : DbColumn(Admin, QStringLiteral(
             "SELECT CONCAT(USER, '@', HOST, ' (connection ', ID, ')') FROM information_schema.PROCESSLIST "
             "WHERE (CAST(DB AS BINARY) = CAST(%1 AS BINARY)%2) AND ID <> CONNECTION_ID() ORDER BY ID")
             .arg(SqlStr(ServerName(Admin, Database)), byUser)))
        out << VisibleText(c);
    return out;
}
