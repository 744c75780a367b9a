// The upgrade of a database of an earlier build and the program's rights, called as the
// database commands call them, on the test server.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "dbtool/qoDbUpgrade.h"
#include "foundation/query/qoSQLName.h"
#include "tests/support/TableRows.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;

namespace {

// Builds throwaway databases from old schema fixtures or hand-written tables, runs the upgrade on
// them and compares what is left with the test database, which stands for today's schema. The
// fixture names and later drops the databases, fills a TqoUpgradeRun whose Say callback appends to
// a list, and turns a thrown TqoDbStop into a plain value with exit code 0 for success. Tests then
// check the words, the recorded steps, the log and information_schema. The list of said lines
// grows across runs, so a test clears it before a run whose lines it checks. Statement splitting
// and key parsing are tested without a database, and the account functions against accounts made
// on the server.
QString schemaDir()
{
    return sourceDir() + QStringLiteral("/schema");
}

// A database's columns and keys as the server shows them, to be compared with another's.
QStringList shapeOf(const QString& Db)
{
    // Columns and indexes become one sorted list of texts, so the order in which tables were made
    // does not matter, while a column's place in its table does, through ORDINAL_POSITION. The
    // IFNULLs are needed because CONCAT gives NULL as soon as one part is NULL, which would hide
    // the whole row's differences. Table names are lower-cased since servers may store their case
    // differently.
    return rowTexts(QStringLiteral(
        "SELECT CONCAT('C ', LOWER(TABLE_NAME), '.', COLUMN_NAME, ' ', ORDINAL_POSITION, ' ', COLUMN_TYPE, ' ', "
        "IS_NULLABLE, ' ', IFNULL(COLUMN_DEFAULT, '<null>'), ' ', EXTRA, ' ', IFNULL(COLLATION_NAME, ''), ' ', "
        "IFNULL(GENERATION_EXPRESSION, '')) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = '%1' "
        "UNION ALL SELECT CONCAT('I ', LOWER(TABLE_NAME), '.', INDEX_NAME, ' ', NON_UNIQUE, ' ', "
        "GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX)) FROM information_schema.STATISTICS "
        "WHERE TABLE_SCHEMA = '%1' GROUP BY TABLE_NAME, INDEX_NAME, NON_UNIQUE ORDER BY 1").arg(Db));
}

class UpgradeModule : public ::testing::Test {
protected:
    void TearDown() override
    {
        // This runs after a failed ASSERT too, since that only leaves the test's body.
        for (const QString& db : made) exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(db));
        // The variable belongs to the process, so left set it would stop the upgrades of later
        // tests.
        qunsetenv("OMBRIT_UPGRADE_STOP_AT");
    }
    QString newDatabase(const QString& Collation = QStringLiteral("utf8mb4_uca1400_ai_ci"))
    {
        // The number is the count before this database is added: the first is ..._m0, the next
        // ..._m1. Names repeat from test to test, hence the drop before the create.
        const QString db = databaseName() + QStringLiteral("_m") + QString::number(made.size());
        // Noted before it is created, so that TearDown drops it even when a later statement fails.
        made << db;
        exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(db));
        exec(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE %2").arg(db, Collation));
        return db;
    }
    // A database of an earlier build's schema, as its scripts created it.
    QString earlierDatabase(const QString& List, const QString& Collation)
    {
        const QString db = newDatabase(Collation);
        QSqlDatabase conn = openConnection(QStringLiteral("module_") + db, db);
        QString error;
        // EXPECT and not ASSERT, because ASSERT can only be used in a function returning void. A
        // failed script is reported and the test goes on with what was built.
        EXPECT_TRUE(execSqlScript(conn, fixtureSql(List), &error)) << List.toStdString() << ": " << error.toStdString();
        return db;
    }
    // The run as the upgrade command makes it, with what it says kept.
    TqoUpgradeRun run(const QString& Db, const QString& Schema = schemaDir())
    {
        TqoUpgradeRun r;
        r.Database = Db;
        // upgrade.log is written here, where the settling test reads it back.
        r.LogDir = dir.path();
        // The stop's words for shared codes end with this text, so it is part of what the tests
        // compare.
        r.SettleCommand = QStringLiteral("scripts/db upgrade DIR ") + Db + QStringLiteral(" --settle-codes");
        r.SchemaDir = Schema;
        // The columns known to the program come from the test database as lower-case
        // "table.column" texts. A key column outside this set, such as Evil below, is refused even
        // when it is a whole number.
        const QStringList columns = rowTexts(QStringLiteral("SELECT LOWER(CONCAT(TABLE_NAME, '.', COLUMN_NAME)) "
                                                            "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = '%1'")
                                                 .arg(databaseName()));
        r.KnownColumns = QSet<QString>(columns.cbegin(), columns.cend());
        // The callback holds the fixture's pointer, so the run must not outlive the test.
        r.Say = [this](const QString& Line) { said << Line; };
        return r;
    }
    // RunUpgrade's stop, or {"", 0} when it ran to its end; as the administrator, or on Db.
    TqoDbStop upgrade(const TqoUpgradeRun& Run, QSqlDatabase Db = QSqlDatabase())
    {
        // An invalid connection is the default argument and means the administrator, connected
        // with no database chosen.
        if (!Db.isValid()) Db = openConnection(QStringLiteral("module_admin"), QString());
        try {
            RunUpgrade(Db, Run);
        } catch (const TqoDbStop& stop) {
            // Only a TqoDbStop becomes a result; another exception passes through and fails the
            // test.
            return stop;
        }
        return TqoDbStop{QString(), 0};
    }
    QStringList steps(const QString& Db)
    {
        return rowTexts(QStringLiteral("SELECT Langkah FROM `%1`.qoSYUpgrade ORDER BY 1").arg(Db));
    }
    QTemporaryDir dir;
    QStringList made, said;
};

QStringList stepFiles()
{
    // Three digits, a dash and .sql make a step file. Sorting by name puts the highest number
    // last, which the check of the last step said relies on.
    return QDir(schemaDir() + QStringLiteral("/upgrade")).entryList({QStringLiteral("[0-9][0-9][0-9]-*.sql")}, QDir::Files, QDir::Name);
}

int stepCount()
{
    // Compared with the rows of qoSYUpgrade, so each step file has to leave exactly one record.
    return stepFiles().size();
}

}  // namespace

// A step file is split where the client split it, and only there.
TEST(UpgradeSteps, StatementsEndWhereTheClientEndsThem)
{
    struct Case {
        const char* why;
        const char* text;
        // Text is written with its blanks already collapsed, as the check below compares it; Line
        // counts from 1.
        QList<TqoStepStatement> statements;
    };
    const Case cases[] = {
        {"each at its own line", "SELECT 1;\nSELECT 2;", {{"SELECT 1", 1}, {"SELECT 2", 2}}},
        {"a delimiter inside quotes, names and comments ends nothing",
         "SELECT ';', `a;b`, \"c;\" -- d;e\n# f;g\n/* h;i */ FROM t;", {{"SELECT ';', `a;b`, \"c;\" FROM t", 1}}},
        {"a doubled quote stays inside its string", "SELECT 'a'';b';", {{"SELECT 'a'';b'", 1}}},
        {"-- without a blank after it is no comment", "SELECT 1--1;", {{"SELECT 1--1", 1}}},
        {"a compound statement runs whole under its own delimiter",
         "DELIMITER //\nBEGIN NOT ATOMIC\n  SELECT 1;\nEND//\nDELIMITER ;\nSELECT 2;",
         {{"BEGIN NOT ATOMIC SELECT 1; END", 2}, {"SELECT 2", 6}}},
        {"comments alone are no statement", "-- only\n;\n/* x */;\n", {}},
        {"a versioned comment is code", "/*!40101 SET @a = 1 */;", {{"/*!40101 SET @a = 1 */", 1}}},
        {"a statement's line is its first word's", "-- a\n-- b\n\nSELECT\n 1;", {{"SELECT 1", 4}}},
        {"a last statement without its delimiter still runs", "SELECT 1", {{"SELECT 1", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const QList<TqoStepStatement> got = StepStatements(QString::fromUtf8(c.text));
        // The loop below indexes both lists, so a differing count has to end the test here.
        ASSERT_EQ(got.size(), c.statements.size());
        for (int i = 0; i < got.size(); ++i) {
            // simplified() trims the ends and turns each run of blanks and line breaks into one
            // space, so the check does not depend on the whitespace left where a comment was taken
            // out.
            EXPECT_EQ(got[i].Text.simplified(), c.statements[i].Text);
            EXPECT_EQ(got[i].Line, c.statements[i].Line);
        }
    }
}

// A listed row's key goes back into the statement that settles it only as whole numbers of its
// own key columns.
TEST(UpgradeSteps, KeyValuesAreWholeNumbersOfTheKeyOnly)
{
    struct Case {
        const char* why;
        const char* pairs;
        const char* condition;  // nullptr: refused
    };
    // The largest key is 2^64-1, which a signed 64-bit number cannot hold. The row with a line
    // break is there because a regular expression's $ also matches just before a final line break,
    // so a pattern ending that way would let it through.
    const Case cases[] = {
        {"one key column", "IdMSup=12", "`IdMSup` = 12"},
        {"two, in their order", "IdMPrk=3 Periode=-1", "`IdMPrk` = 3 AND `Periode` = -1"},
        {"the largest unsigned key", "IdMSup=18446744073709551615", "`IdMSup` = 18446744073709551615"},
        {"a decimal", "IdMSup=1.5", nullptr},
        {"a statement after the number", "IdMSup=1;DROP", nullptr},
        {"a line's end after the number", "IdMSup=1\n", nullptr},
        {"no value", "IdMSup=", nullptr},
        {"a column that is no key column", "Hapus=0", nullptr},
        {"no pair at all", "", nullptr},
    };
    // The pairs need not name all three key columns: "IdMSup=12" alone is accepted.
    const QStringList key{QStringLiteral("IdMSup"), QStringLiteral("IdMPrk"), QStringLiteral("Periode")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        try {
            const QString where = KeyCondition(QStringLiteral("qoAPMSup"), QString::fromUtf8(c.pairs), key);
            // Reached only when nothing was thrown, so a row meant to be refused fails here and
            // shows the condition it was given.
            EXPECT_NE(c.condition, nullptr) << where.toStdString();
            if (c.condition) EXPECT_EQ(where, QString::fromUtf8(c.condition));
        } catch (const TqoDbStop& stop) {
            // The mirror case: a row with an expected condition fails here, showing the words that
            // refused it.
            EXPECT_EQ(c.condition, nullptr) << stop.Words.toStdString();
            EXPECT_TRUE(stop.Words.startsWith(QStringLiteral("qoAPMSup: "))) << stop.Words.toStdString();
        }
    }
}

// Earlier builds' databases are brought to today's schema, each step said as it starts and
// recorded; the first build had no record of steps at all. A restore's copy is upgraded by an
// account whose rights end at the copy, and named in the words as the database it restores.
TEST_F(UpgradeModule, EarlierBuildsBecomeTodaysSchema)
{
    struct Case {
        const char* list;
        const char* collation;
        bool copy;
    };
    // The first and last rows start from the same schema and differ in who runs the upgrade and
    // under what name it is told.
    const Case cases[] = {
        {"202612131331-5884220.list", "utf8mb4_general_ci", false},  // the first build
        {"202612150707-ee0d6d3.list", "utf8mb4_uca1400_ai_ci", false},  // one that has been through some steps
        {"202612131331-5884220.list", "utf8mb4_general_ci", true},
    };
    const QStringList fresh = shapeOf(databaseName());
    // Accounts belong to the whole server, so the process number keeps test programs running side
    // by side from sharing one.
    const QString user = QStringLiteral("op_upg") + QString::number(QCoreApplication::applicationPid());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        const QString db = earlierDatabase(QString::fromUtf8(c.list), QString::fromUtf8(c.collation));
        TqoUpgradeRun r = run(db);
        QSqlDatabase conn;
        if (c.copy) {
            // The label takes the place of the database's name in the lines said, as the check of
            // the last line shows.
            r.Label = QStringLiteral("toko");
            exec(QStringLiteral("CREATE USER IF NOT EXISTS '%1'@'localhost' IDENTIFIED BY 'Pw-%1'").arg(user));
            // In a GRANT, an _ in the database's name stands for any character, and this name has
            // one before its m. SqlGrantDb supplies the name as the statement needs it, so no
            // backticks are put around %1.
            exec(QStringLiteral("GRANT CREATE, DROP, ALTER, INDEX, SELECT, INSERT, UPDATE, DELETE, LOCK TABLES ON %1.* "
                                "TO '%2'@'localhost'").arg(SqlGrantDb(db), user));
            // Opened by hand because it logs in as the limited account. No database is set on it,
            // so the upgrade starts with none chosen, as it does for the administrator.
            conn = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("module_copy"));
            conn.setUserName(user);
            conn.setPassword(QStringLiteral("Pw-") + user);
            conn.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + dbParams().socket);
            ASSERT_TRUE(conn.open()) << conn.lastError().text().toStdString();
            // Under this mode a backslash in a string literal is an ordinary character, so an
            // upgrade statement that counted on backslash escapes would fail or store something
            // else. CONCAT keeps the modes already set.
            exec(QStringLiteral("SET SESSION sql_mode = CONCAT(@@sql_mode, ',NO_BACKSLASH_ESCAPES')"), conn);
        }
        said.clear();
        const TqoDbStop stop = upgrade(r, conn);
        if (c.copy) {
            // Closed and dropped before the first check of the result: TearDown removes databases
            // but no accounts, and a failing ASSERT would leave this one on the server.
            conn.close();
            exec(QStringLiteral("DROP USER IF EXISTS '%1'@'localhost'").arg(user));
        }
        ASSERT_EQ(stop.ExitCode, 0) << stop.Words.toStdString();
        EXPECT_EQ(steps(db).size(), stepCount());
        EXPECT_EQ(shapeOf(db), fresh);
        // last() may not be called on an empty list.
        ASSERT_FALSE(said.isEmpty());
        EXPECT_EQ(said.last(), QStringLiteral("db: %1: step %2").arg(c.copy ? r.Label : db, stepFiles().last()));
        // A second run has nothing left to do.
        said.clear();
        // Run by the administrator and without a label, also for the copy.
        EXPECT_EQ(upgrade(run(db)).ExitCode, 0);
        EXPECT_TRUE(said.isEmpty()) << said.join(u'\n').toStdString();
    }
}

// Live rows sharing a code are listed, each as it is, a crafted code's control characters
// shown; the settling run gives each later row the first free suffix, cut to fit the column and
// compared as the step's key compares.
TEST_F(UpgradeModule, SharedCodesAreListedVisiblyThenSettled)
{
    const QString db = earlierDatabase(QStringLiteral("202612131331-5884220.list"), QStringLiteral("utf8mb4_general_ci"));
    QSqlDatabase conn = openConnection(QStringLiteral("module_") + db, db);
    // The escape sequence clears a terminal's line and the line break starts a new one, so printed
    // raw this code would look like a message of the program.
    const QString crafted = QStringLiteral("X\x1b[2K\ndb: restored into tiny");
    // Both fill the code's column, so a suffix fits only when the end is cut. They differ in case
    // alone, which the collation of this database ignores.
    const QString full = QString(100, u'A'), fullLower = QString(100, u'a');
    QSqlQuery q(conn);
    // Hapus = 0 marks a live row. Rows 1 and 2 share a code without regard to case, and 3 stands
    // alone. Row 4 is not live and so shares nothing, but row 5, not live either, still occupies
    // S-01-2.
    q.prepare(QStringLiteral("INSERT INTO qoAPMSup (IdMSup, KdMSup, Hapus) VALUES (1, 'S-01', 0), (2, 's-01', 0), "
                             "(3, 'S-02', 0), (4, 'S-01', 1), (5, 'S-01-2', 1), (6, ?, 0), (7, ?, 0), (8, ?, 0), (9, ?, 0)"));
    // Bound in the order of the question marks: rows 6 and 7 get the crafted code, 8 the capitals,
    // 9 the small letters.
    for (const QString& v : {crafted, crafted, full, fullLower}) q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    // User names compare by their bytes: these two share nothing.
    exec(QStringLiteral("INSERT INTO qoSYMUser (IdMUser, KdMUser, Hapus) VALUES (1, 'ani', 0), (2, 'ANI', 0)"), conn);

    const TqoDbStop listed = upgrade(run(db));
    EXPECT_EQ(listed.ExitCode, 1);
    // Each control character is expected as a backslash, x and two hex digits: the escape as \x1B,
    // the line break as \x0A.
    const QString visible = QStringLiteral("X\\x1B[2K\\x0Adb: restored into tiny");
    // Groups come in the order of their codes (A, S, X), not of their keys, and inside a group the
    // lowest key comes first and keeps its code. Rows 3, 4 and 5 are missing because they share no
    // live code.
    EXPECT_EQ(listed.Words,
              QStringList({db + QStringLiteral(": step 004-kode-hidup.sql needs each live code once; these live rows share one:"),
                           QStringLiteral("    qoAPMSup IdMSup=8 \"%1\"  (the first: keeps it)").arg(full),
                           QStringLiteral("    qoAPMSup IdMSup=9 \"%1\"").arg(fullLower),
                           QStringLiteral("    qoAPMSup IdMSup=1 \"S-01\"  (the first: keeps it)"),
                           QStringLiteral("    qoAPMSup IdMSup=2 \"s-01\""),
                           QStringLiteral("    qoAPMSup IdMSup=6 \"%1\"  (the first: keeps it)").arg(visible),
                           QStringLiteral("    qoAPMSup IdMSup=7 \"%1\"").arg(visible),
                           QStringLiteral("db: nothing of the step ran. This gives each later row its code with -2, -3, ... (the"),
                           QStringLiteral("  first one no row holds), writes each change to %1/upgrade.log and goes on:").arg(dir.path()),
                           QStringLiteral("    scripts/db upgrade DIR %1 --settle-codes").arg(db)})
                  .join(u'\n'));
    // Steps 1 to 3 stay recorded, so the settling run picks up at step 4.
    EXPECT_EQ(steps(db), QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));

    TqoUpgradeRun settle = run(db);
    settle.Settle = true;
    said.clear();
    const TqoDbStop settled = upgrade(settle);
    ASSERT_EQ(settled.ExitCode, 0) << settled.Words.toStdString();
    EXPECT_EQ(steps(db).size(), stepCount());
    // Row 9 is cut to 98 letters plus "-2", which makes 100 again. Row 2 tries s-01-2, which
    // equals the S-01-2 of row 5 when case is ignored, and so gets -3. Row 7 finds -2 free. The
    // order is again that of the codes.
    const QStringList changes{
        QStringLiteral("%1 qoAPMSup IdMSup=9 KdMSup '%2' -> '%3-2'").arg(db, fullLower, fullLower.left(98)),
        QStringLiteral("%1 qoAPMSup IdMSup=2 KdMSup 's-01' -> 's-01-3'").arg(db),
        QStringLiteral("%1 qoAPMSup IdMSup=7 KdMSup '%2' -> '%2-2'").arg(db, visible)};
    QStringList settledSaid;
    for (const QString& c : changes) settledSaid << QStringLiteral("db: settled: ") + c;
    // The filter leaves out the lines that name the steps.
    EXPECT_EQ(said.filter(QStringLiteral("settled")), settledSaid);
    QFile log(dir.filePath(QStringLiteral("upgrade.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Had the crafted line break been logged raw, this split would give more lines than there were
    // changes.
    const QStringList lines = QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), changes.size());
    // Two blank-separated fields stand before each change in the log; section() skips them and
    // compares the rest.
    for (int i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].section(u' ', 2), changes[i]);
    // Only the display is escaped: row 7 keeps its real control characters in the table and gains
    // the suffix.
    EXPECT_EQ(rowTexts(QStringLiteral("SELECT IdMSup, KdMSup FROM qoAPMSup WHERE IdMSup IN (2, 7, 9) ORDER BY 1"), conn),
              QStringList({QStringLiteral("2|s-01-3"), QStringLiteral("7|") + crafted + QStringLiteral("-2"),
                           QStringLiteral("9|") + fullLower.left(98) + QStringLiteral("-2")}));
    EXPECT_EQ(rowTexts(QStringLiteral("SELECT KdMUser FROM qoSYMUser ORDER BY IdMUser"), conn),
              QStringList({QStringLiteral("ani"), QStringLiteral("ANI")}));
}

// What stops an upgrade, in its words and exit code, each on a small database with steps of its
// own; nothing after the stop ran and the stopped step is not recorded.
TEST_F(UpgradeModule, AnUpgradeStopsInWords)
{
    // The small databases start without a record table, so their first step has to create it
    // before anything can be recorded.
    const QString record = QStringLiteral(
        "-- the record\nCREATE TABLE IF NOT EXISTS qoSYUpgrade (Langkah INT NOT NULL PRIMARY KEY);\n");
    // KdLive repeats the code for live rows and is NULL for others. A unique key admits many
    // NULLs, so only live codes must differ. Adding this key is what makes the upgrade look for
    // shared codes.
    const QString live = QStringLiteral(
        "ALTER TABLE qoAPMSup\n"
        "  ADD COLUMN IF NOT EXISTS KdLive VARCHAR(100) AS (if(`Hapus` = 0,`KdMSup`,NULL)) PERSISTENT AFTER Hapus,\n"
        "  ADD UNIQUE KEY IF NOT EXISTS UX_qoAPMSup_KdLive (KdLive);\n");
    struct Case {
        const char* why;
        QString table;  // qoAPMSup
        QString rows;   // two live rows of one code
        QString step;   // the second step
        const char* stopAt;
        QString words;  // %1 the database
        int exitCode;
        QStringList recorded;
    };
    // %1 takes the key clause, the one thing that varies between the tables.
    const QString supplier = QStringLiteral("CREATE TABLE qoAPMSup (IdMSup INT NOT NULL, KdMSup VARCHAR(100) NOT NULL, "
                                            "Hapus TINYINT NOT NULL, %1)");
    const QString rows = QStringLiteral("INSERT INTO qoAPMSup (IdMSup, KdMSup, Hapus) VALUES (1, 'S-01', 0), (2, 'S-01', 0)");
    const Case cases[] = {
        {"a statement of the step fails",
         supplier.arg(QStringLiteral("PRIMARY KEY (IdMSup)")), rows,
         QStringLiteral("CREATE TABLE zz_a (a INT);\n\nSELECT * FROM zz_none;\nCREATE TABLE zz_b (a INT);\n"), nullptr,
         QStringLiteral("step 002-b.sql failed on %1; nothing after it ran\n  line 3: Table '%1.zz_none' doesn't exist"), 1,
         {QStringLiteral("1")}},
        {"the key is no whole number: the rows cannot be told apart",
         supplier.arg(QStringLiteral("Kunci VARCHAR(10) NOT NULL, PRIMARY KEY (Kunci)")),
         QStringLiteral("INSERT INTO qoAPMSup VALUES (1, 'S-01', 0, 'a'), (2, 'S-01', 0, 'b')"), live, nullptr,
         QStringLiteral("%1: step 002-b.sql: the table qoAPMSup has no key of whole numbers to tell its rows apart; "
                        "nothing of the step ran"), 1, {QStringLiteral("1")}},
        {"the key is a column the program does not know",
         supplier.arg(QStringLiteral("Evil INT NOT NULL, PRIMARY KEY (Evil)")),
         QStringLiteral("INSERT INTO qoAPMSup VALUES (1, 'S-01', 0, 1), (1, 'S-01', 0, 2)"), live, nullptr,
         QStringLiteral("%1: step 002-b.sql: the table qoAPMSup has no key of whole numbers to tell its rows apart; "
                        "nothing of the step ran"), 1, {QStringLiteral("1")}},
        {"OMBRIT_UPGRADE_STOP_AT: after the step's work, before its record",
         supplier.arg(QStringLiteral("PRIMARY KEY (IdMSup)")), rows, QStringLiteral("CREATE TABLE zz_a (a INT);"), "2",
         QStringLiteral("stopped after step 2"), 3, {QStringLiteral("1")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A fresh folder for each row, with the upgrade subfolder in which the steps are looked
        // for.
        QTemporaryDir schema;
        ASSERT_TRUE(QDir(schema.path()).mkdir(QStringLiteral("upgrade")));
        for (const auto& [name, text] : {std::pair{QStringLiteral("001-a.sql"), record}, std::pair{QStringLiteral("002-b.sql"), c.step}}) {
            // The file is closed at the end of each pass, which writes its text out before the
            // upgrade reads it.
            QFile f(schema.path() + QStringLiteral("/upgrade/") + name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(text.toUtf8());
        }
        const QString db = newDatabase();
        QSqlDatabase conn = openConnection(QStringLiteral("module_") + db, db);
        exec(c.table, conn);
        exec(c.rows, conn);
        // Set or cleared for each row, so that one row's value does not reach the next.
        if (c.stopAt) qputenv("OMBRIT_UPGRADE_STOP_AT", c.stopAt);
        else qunsetenv("OMBRIT_UPGRADE_STOP_AT");
        const TqoDbStop stop = upgrade(run(db, schema.path()));
        // replace() and not arg(), because the last row's words hold no %1 and arg() would print a
        // warning about it. The copy is needed as replace() changes the string itself.
        EXPECT_EQ(stop.Words, QString(c.words).replace(QStringLiteral("%1"), db));
        EXPECT_EQ(stop.ExitCode, c.exitCode);
        EXPECT_EQ(steps(db), c.recorded);
        // This bears on the first row, whose step would create zz_b after the failing line; the
        // other steps do not mention it.
        EXPECT_EQ(scalarText(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = '%1' "
                                            "AND TABLE_NAME = 'zz_b'").arg(db)),
                  QStringLiteral("0"));
    }
    const TqoDbStop none = upgrade(run(databaseName() + QStringLiteral("_none")));
    EXPECT_EQ(none.Words, QStringLiteral("no database ") + databaseName() + QStringLiteral("_none"));
}

// An earlier build granted the program's account on a database by a pattern in which `_` is
// any character: its rights are reset on the database it was made for, by its exact name, and
// the account of the database whose name that pattern also matches keeps its own. An account
// with a right on the whole server, or one that only reads, is no program account.
TEST_F(UpgradeModule, ProgramRightsAreResetOnTheDatabaseTheyWereGrantedFor)
{
    const QString pid = QString::number(QCoreApplication::applicationPid());
    // With process number 77 the names are tk77_2 and tk7712: read as a pattern, the first also
    // matches the second, its _ standing for the 1.
    const QString under = QStringLiteral("tk%1_2").arg(pid), twelve = QStringLiteral("tk%1").arg(pid) + QStringLiteral("12");
    const QString patterned = QStringLiteral("op_upa") + pid, exact = QStringLiteral("op_upb") + pid,
                  server = QStringLiteral("op_upc") + pid, reader = QStringLiteral("op_upd") + pid;
    const QString password = QStringLiteral("Pw-") + pid;
    // A table's grant needs the table.
    made << under;
    exec(QStringLiteral("CREATE DATABASE `%1`").arg(under));
    exec(QStringLiteral("CREATE TABLE `%1`.qoinmbrg (a INT)").arg(under));
    for (const QString& user : {patterned, exact, server, reader})
        exec(QStringLiteral("CREATE USER IF NOT EXISTS '%1'@'localhost' IDENTIFIED BY '%2'").arg(user, password));
    // Backticks do not take away the meaning of _, so this is a grant by pattern, as an earlier
    // build wrote it.
    exec(QStringLiteral("GRANT ALL PRIVILEGES ON `%1`.* TO '%2'@'localhost' WITH GRANT OPTION").arg(under, patterned));
    // A right on a single table is kept apart from those on the database, so a reset has to remove
    // it as well.
    exec(QStringLiteral("GRANT ALTER ON `%1`.`qoinmbrg` TO '%2'@'localhost'").arg(under, patterned));
    // No database of this name is made; the server accepts a grant on one that does not exist.
    exec(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON `%1`.* TO '%2'@'localhost'").arg(twelve, exact));
    exec(QStringLiteral("GRANT ALL PRIVILEGES ON `%1`.* TO '%2'@'localhost'").arg(under, server));
    // The only thing that sets this account apart from a program account: its rights on the
    // database alone would make it one.
    exec(QStringLiteral("GRANT PROCESS ON *.* TO '%1'@'localhost'").arg(server));
    exec(QStringLiteral("GRANT SELECT ON `%1`.* TO '%2'@'localhost'").arg(under, reader));
    const auto grants = [](const QString& User) {
        QStringList out = rowTexts(QStringLiteral("SHOW GRANTS FOR '%1'@'localhost'").arg(User));
        out.removeFirst();  // the account's own line: USAGE and its password
        return out;
    };
    // Taken before the resets, to show afterwards which accounts changed and which did not.
    const QStringList serverBefore = grants(server), readerBefore = grants(reader), exactBefore = grants(exact);

    QSqlDatabase admin = openConnection(QStringLiteral("module_admin"), QString());
    const auto users = [&](const QString& Db) {
        QStringList out;
        for (const TqoDbAccount& a : ProgramAccounts(admin, Db)) out << a.User + u'@' + a.Host;
        return out;
    };
    EXPECT_EQ(users(under), QStringList{patterned + QStringLiteral("@localhost")});
    // The patterned account would also reach this database, but is not listed for it.
    EXPECT_EQ(users(twelve), QStringList{exact + QStringLiteral("@localhost")});

    // A session of the program's account counts as using the database before it chose one.
    QSqlDatabase session = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("module_patterned"));
    session.setUserName(patterned);
    session.setPassword(password);
    session.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + dbParams().socket);
    ASSERT_TRUE(session.open()) << session.lastError().text().toStdString();
    // Asked while the session is open and has no database chosen, so it can only be found through
    // its account's rights.
    const QStringList connections = ConnectionsTo(admin, under);
    session.close();
    // first() below needs an element, so an empty list has to end the test here.
    ASSERT_EQ(connections.size(), 1) << connections.join(u'\n').toStdString();
    EXPECT_TRUE(connections.first().startsWith(patterned + QStringLiteral("@localhost (connection ")));
    EXPECT_TRUE(ConnectionsTo(admin, twelve).isEmpty());

    // Both are reset before the grants are read, so a reset of the second database that touched
    // the first one's account would show.
    ResetProgramRights(admin, under);
    ResetProgramRights(admin, twelve);
    // Read into copies first, because the accounts are dropped before the comparisons and SHOW
    // GRANTS needs them to exist.
    const QStringList patternedAfter = grants(patterned), exactAfter = grants(exact);
    const QStringList serverAfter = grants(server), readerAfter = grants(reader);
    for (const QString& user : {patterned, exact, server, reader})
        exec(QStringLiteral("DROP USER IF EXISTS '%1'@'localhost'").arg(user));
    // One line is left: ALL, the grant option and the right on the table are gone. The \_ stands
    // for a real underscore, so the pattern no longer reaches the other database.
    EXPECT_EQ(patternedAfter, QStringList{QStringLiteral("GRANT %1 ON `tk%2\\_2`.* TO `%3`@`localhost`")
                                              .arg(ProgramRights(), pid, patterned)});
    EXPECT_EQ(exactAfter, QStringList{QStringLiteral("GRANT %1 ON `%2`.* TO `%3`@`localhost`").arg(ProgramRights(), twelve, exact)});
    // The account started with four rights only; this shows that the reset did change them and the
    // check above did not pass by itself.
    EXPECT_NE(exactAfter, exactBefore);
    EXPECT_EQ(serverAfter, serverBefore);
    EXPECT_EQ(readerAfter, readerBefore);
}
