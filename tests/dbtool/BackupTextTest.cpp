// The check of a backup's text before its load: real dumps of every shape pass, naming their own
// database; a file that would act beyond its copy is refused in the words scripts/db said,
// naming the line to blame, however it is spelled.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "dbtool/qoDbBackupText.h"
#include "dbtool/qoDbStop.h"
#include "tests/support/DbScript.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;

namespace {

const QStringList kBookkeeping{QStringLiteral("qosylock"), QStringLiteral("qosyupgrade")};

class BackupText : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(clearTable(QStringLiteral("qoSYLogTrans")));
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO qoSYLogTrans (Activity) VALUES ('a;b'), ('c''d\\\\e'), ('lain.t')")));
        // Every byte a blob may hold, raw in the dump but for those it escapes.
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM qoSYGlobalInfo")));
        QString bytes;
        for (int b = 0; b < 256; ++b) bytes += QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0'));
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO qoSYGlobalInfo (IdGlobalInfo, Logo) VALUES (1, UNHEX('%1'))").arg(bytes)));
        own = databaseName().toLower();
        others = QStringList{QStringLiteral("mysql"), QStringLiteral("lain"), own};
        named = read(dumped(QStringLiteral("named.sql"), {QStringLiteral("-B")}));
        use = "USE `" + databaseName().toUtf8() + "`;\n";
        ASSERT_TRUE(named.contains(use));
        useLine = int(named.left(named.indexOf(use)).count('\n')) + 1;
    }
    QString dumped(const QString& Name, const QStringList& Shape)
    {
        const QString file = dir.filePath(Name);
        EXPECT_TRUE(dumpDatabase(databaseName(), file, Shape)) << Name.toStdString();
        return file;
    }
    static QByteArray read(const QString& File)
    {
        QFile f(File);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString write(const QString& Name, const QByteArray& Text)
    {
        QFile f(dir.filePath(Name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Text);
        return f.fileName();
    }
    // The dump of the database with its name, Lines put after its USE line.
    QString withLines(const QByteArray& Lines)
    {
        QByteArray text = named;
        return write(QStringLiteral("crafted.sql"), text.replace(use, use + Lines + '\n'));
    }
    // CheckBackupText's words on File; "passed: <own database>" when it takes the file.
    QString verdict(const QString& File)
    {
        try {
            return QStringLiteral("passed: ") + CheckBackupText(File, others, kBookkeeping).OwnDb;
        } catch (const TqoDbStop& Stop) {
            return Stop.Words;
        }
    }
    QTemporaryDir dir;
    QString own;
    QStringList others;
    QByteArray named, use;
    int useLine = 0;
};

}  // namespace

// Each refusal of scripts/db, spelled a few ways, put into a real dump after its USE line: said
// in its words, with the line to blame (At: counted from the first line put in; -1: the file as
// a whole is to blame).
TEST_F(BackupText, WhatActsBeyondTheCopyIsRefusedNamingItsLine)
{
    const QString client = QStringLiteral("it holds a command of the client");
    const QString objects =
        QStringLiteral("it holds a view, trigger, procedure, function or event, which no backup of this program holds");
    const QString xa = QStringLiteral("it holds a transaction of its own (XA), which no dump writes");
    const QString notPart = QStringLiteral("it holds a statement that is no part of a backup of a database");
    const QString second = QStringLiteral("a line holds a second statement");
    const QString noValues = QStringLiteral("it holds an INSERT that gives no rows of its own (a dump gives them as VALUES)");
    const QString drops = QStringLiteral("it drops the database lain");
    const QString into = QStringLiteral("it writes into a table of the database lain");
    const QString names = QStringLiteral("it names the database lain");
    struct Case {
        const char* why;
        QByteArray lines;
        QString words;
        int at;
    };
    const Case cases[] = {
        {"some rows only", "-- WHERE:  1", QStringLiteral("it holds only the rows of its tables that a condition chose (a "
                                                          "dump written with --where)"), 0},
        {"another database dropped", "DROP DATABASE IF EXISTS `lain`;", drops, 0},
        {"dropped in a versioned comment, in another case", "/*!40000 drop schema if exists LAIN */;", drops, 0},
        {"rows into another database's table", "INSERT INTO `lain`.`t` VALUES (8);", into, 0},
        {"the same with IGNORE and blanks around the dot", "insert ignore into lain . t values (8);", into, 0},
        {"a second statement after rows, behind a quoted semicolon",
         "INSERT INTO `qosylogtrans` (`Activity`) VALUES ('a;b'); DELETE FROM lain.t;", second, 0},
        {"a second statement after a SET, behind a tab", "SET @a = 1;\tDROP TABLE x;", second, 0},
        {"a second statement behind a versioned comment's end", "/*!40101 SET @a = 1 */; SELECT 2;", second, 0},
        {"the client's system", "system touch /tmp/x", client, 0},
        {"a command by its backslash", "\\! touch /tmp/x", client, 0},
        {"source, after blanks", "  source /tmp/x.sql", client, 0},
        {"a view in versioned comments", "/*!50001 CREATE VIEW `v` AS SELECT 1 */;", objects, 0},
        {"a definer alone", "/*!50017 DEFINER=`root`@`localhost`*/", objects, 0},
        {"a trigger in lower case, on its second line", "SET @a = 1;\ncreate trigger t before insert on qoapmsup for each row set @a = 1;",
         objects, 1},
        {"XA", "XA START 'x';", xa, 0},
        {"XA after a statement, behind a tab", "SET @a = 1; xa\tstart 'x';", xa, 0},
        {"a GRANT in a versioned comment", "/*!50000 GRANT ALL ON *.* TO x */;", notPart, 0},
        {"SET GLOBAL", "SET GLOBAL event_scheduler = ON;", notPart, 0},
        {"a global variable set otherwise", "SET @@GLOBAL.event_scheduler = ON;", notPart, 0},
        {"a file written", "SELECT 1 INTO   OUTFILE '/tmp/x';", notPart, 0},
        {"a file read", "SELECT LOAD_FILE('/etc/passwd');", notPart, 0},
        {"KILL", "KILL 5;", notPart, 0},
        {"USE naming nothing", "USE ``;", QStringLiteral("a USE line names no database"), 0},
        {"CREATE DATABASE naming nothing", "CREATE DATABASE ;", QStringLiteral("a statement on a database names none"), 0},
        {"INSERT ... SELECT", "INSERT INTO `qosylogtrans` SELECT * FROM `qosylogtrans`;", noValues, 0},
        {"a privilege table split from its database by a line break", "REPLACE mysql\n.global_priv VALUES ('x');",
         noValues, 0},
        {"another database named, in capitals", "DELETE FROM `LAIN`.t;", names, 0},
        {"another database named after a parenthesis", "SELECT (lain.t.a) FROM x;", names, 0},
        {"another database named on the line after one that names none", "SELECT 1;\nDO (SELECT a FROM lain . t);", names, 1},
        {"a second database made", "CREATE DATABASE `kedua`;", QStringLiteral("it holds 2 databases, not one"), -1},
        {"a raw NUL byte, said before a refusal of an earlier line",
         QByteArray("SELECT 1 INTO OUTFILE 'x';\nINSERT INTO `qosylogtrans` (`Activity`) VALUES ('a\0b');", 80),
         QStringLiteral("it holds a raw NUL byte, which a dump writes as \\0 (a file changed after its dump?)"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const QString words = verdict(withLines(c.lines));
        EXPECT_EQ(words.toStdString(), (c.at < 0 ? c.words : c.words + QStringLiteral(" (line %1)").arg(useLine + 1 + c.at)).toStdString());
    }
}

// Refusals of the file as a whole: no rows, rows of the program's bookkeeping alone, a database
// whose name cannot be read (said with its control characters shown).
TEST_F(BackupText, AFileWithoutACompanysRowsOrANameToReadIsRefused)
{
    QByteArray bookkeeping;
    for (const QByteArray& line : named.split('\n'))
        if (!line.startsWith("INSERT INTO `qosylogtrans`") && !line.startsWith("INSERT INTO `qosyglobalinfo`"))
            bookkeeping += line + '\n';
    QByteArray unreadable = read(dumped(QStringLiteral("plain.sql"), {}));
    unreadable.prepend("CREATE DATABASE `a\x01\x1b[2Jb`;\n");
    struct Case {
        const char* why;
        QString file;
        QString words;
    };
    const Case cases[] = {
        {"a dump without its data", dumped(QStringLiteral("nodata.sql"), {QStringLiteral("--no-data"), QStringLiteral("-B")}),
         QStringLiteral("it holds no rows (a dump written without its data, --no-data?)")},
        {"rows of the bookkeeping alone", write(QStringLiteral("bookkeeping.sql"), bookkeeping),
         QStringLiteral("it holds no rows but the program's own bookkeeping (qosylock, qosyupgrade): no data of a company "
                        "(the backup of a database just created?)")},
        {"a name with control characters", write(QStringLiteral("unreadable.sql"), unreadable),
         QStringLiteral("the name of its database cannot be read: a\\x01\\x1B[2jb")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(verdict(c.file).toStdString(), c.words.toStdString());
    }
}

// Real dumps of every shape pass, naming the database they were made of (none without -B);
// so do lines that only look like a refusal: a database's name in a string, the dump's own
// database named, two statements on a line inside a DELIMITER block, the dumped server's
// replication, which the load leaves out.
TEST_F(BackupText, EveryShapeOfARealDumpPasses)
{
    QByteArray windows = named;
    struct Case {
        const char* why;
        QString file;
        QString own;
    };
    const Case cases[] = {
        {"with its database's name", dumped(QStringLiteral("b.sql"), {QStringLiteral("-B")}), own},
        {"without it", dumped(QStringLiteral("plain.sql"), {}), QString()},
        {"dropping its database first",
         dumped(QStringLiteral("drop.sql"), {QStringLiteral("--add-drop-database"), QStringLiteral("-B")}), own},
        {"with Windows line ends", write(QStringLiteral("crlf.sql"), windows.replace("\n", "\r\n")), own},
        {"binary columns as hexadecimal", dumped(QStringLiteral("hex.sql"), {QStringLiteral("--hex-blob"), QStringLiteral("-B")}),
         own},
        {"a row a line", dumped(QStringLiteral("rows.sql"), {QStringLiteral("--skip-extended-insert")}), QString()},
        {"columns named", dumped(QStringLiteral("complete.sql"), {QStringLiteral("--complete-insert"), QStringLiteral("-B")}),
         own},
        {"INSERT IGNORE", dumped(QStringLiteral("ignore.sql"), {QStringLiteral("--insert-ignore")}), QString()},
        {"REPLACE", dumped(QStringLiteral("replace.sql"), {QStringLiteral("--replace"), QStringLiteral("-B")}), own},
        {"routines, triggers and events asked for, none there",
         dumped(QStringLiteral("routines.sql"),
                {QStringLiteral("--routines"), QStringLiteral("--triggers"), QStringLiteral("--events"), QStringLiteral("-B")}),
         own},
        {"lines that only look like a refusal",
         withLines("INSERT INTO `qosylogtrans` (`Activity`) VALUES ('lain.t; DROP DATABASE lain');\n"
                   "INSERT INTO `" + databaseName().toUtf8() + "`.`qosylogtrans` (`Activity`) VALUES ('x');\n"
                   "SELECT * FROM `" + databaseName().toUpper().toUtf8() + "`.qosylogtrans;\n"
                   "DELIMITER ;;\nSET @a = 1; SET @b = 2;;\nDELIMITER ;\n"
                   "CHANGE MASTER TO MASTER_LOG_FILE='x', MASTER_LOG_POS=4; DROP DATABASE lain;\n"
                   "SET GLOBAL gtid_slave_pos='0-1-2';"),
         own},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(verdict(c.file).toStdString(), (QStringLiteral("passed: ") + c.own).toStdString());
    }
}

// What the load gives the client of a real dump: a line for each of the file's (so that the
// server's words name the file's lines), its own database's lines empty, its name in a table's
// name the copy's, and every statement of it marked as a dump's plain work but the first (after
// the dump's sandbox line, which is no statement). Lines the load must not take for plain work
// are not marked: a SET that calls a function, rows computed by one, a table made by a SELECT.
TEST_F(BackupText, TheLoadKeepsTheLinesAndMarksOnlyADumpsPlainWork)
{
    const QByteArray mark = "/*M!999999 0123456789abcdef */";
    const QString stage = QStringLiteral("salinan_pulih_tmp");
    const auto load = [&](const QByteArray& Text) {
        const QString file = write(QStringLiteral("load.sql"), Text);
        TqoBackupLines lines(file);
        TqoBackupScan scan(TqoBackupScan::Load, {}, {}, own, stage, mark);
        QByteArray out, line;
        while (lines.Next(line)) scan.Add(line, lines.Number(), &out);
        scan.Finish(&out);
        return out;
    };
    const QByteArray fed = load(named);
    const QList<QByteArray> in = named.split('\n'), out = fed.split('\n');
    ASSERT_EQ(out.size(), in.size());
    QStringList unmarked;
    int marked = 0;
    bool ended = true;
    for (qsizetype i = 0; i < in.size(); ++i) {
        SCOPED_TRACE(in[i].left(60).toStdString());
        const QByteArray line = out[i].startsWith(mark) ? out[i].mid(mark.size()) : out[i];
        if (in[i].startsWith("USE ") || in[i].contains("CREATE DATABASE")) {
            EXPECT_EQ(out[i], QByteArray());
            continue;
        }
        EXPECT_EQ(line, QByteArray(in[i]).replace("`" + databaseName().toUtf8() + "`.", "`" + stage.toUtf8() + "`."));
        // A statement begins after a line that ends one.
        const bool text = !in[i].isEmpty() && !in[i].startsWith("--");
        const bool statement = text && ended && !in[i].startsWith("/*M!999999\\-");
        if (text) ended = in[i].endsWith(';');
        if (out[i].startsWith(mark)) ++marked;
        else if (statement) unmarked << QString::fromUtf8(in[i].left(60));
    }
    EXPECT_LE(unmarked.size(), 1) << unmarked.join(u'\n').toStdString();
    EXPECT_GT(marked, 300);

    struct Case {
        const char* why;
        QByteArray line;
    };
    const Case notPlain[] = {
        {"a SET that calls a function", "SET @x = MASTER_GTID_WAIT('0-1-999999', 0.9);"},
        {"the same in a versioned comment", "/*!50000 SET @x = SLEEP(1) */;"},
        {"rows computed by a function", "INSERT INTO `qosylogtrans` (`Activity`) VALUES (BENCHMARK(1000, MD5('x')));"},
        {"rows with a subquery after plain ones", "INSERT INTO `qosylogtrans` VALUES (1,'a'),((SELECT 1),'b');"},
        {"rows hiding a call behind a quote the server may end",
         "INSERT INTO `qosylogtrans` (`Activity`) VALUES ('a\\', SLEEP(1), '\\');"},
        {"a second statement behind the rows", "INSERT INTO `qosylogtrans` VALUES (1); DO SLEEP(1);"},
        {"a table made by a SELECT", "CREATE TABLE `t` AS SELECT BENCHMARK(1000, MD5('x')) AS b;"},
        {"a table rebuilt", "ALTER TABLE `qosylogtrans` FORCE;"},
        {"DO", "DO SLEEP(1);"},
        {"a comment the client would drop", "SET @a = 1 /* x */;"},
    };
    for (const Case& c : notPlain) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(load("SET @a = 1;\n" + c.line + '\n'), mark + "SET @a = 1;\n" + c.line + '\n');
    }
    // A table's definition is held to its end and marked whole, or not at all.
    EXPECT_EQ(load("CREATE TABLE `t` (\n  `a` int(11) DEFAULT NULL\n) ENGINE=InnoDB;\n"),
              mark + "CREATE TABLE `t` (\n  `a` int(11) DEFAULT NULL\n) ENGINE=InnoDB;\n");
    EXPECT_EQ(load("CREATE TABLE `t` (\n  `a` int(11) DEFAULT NULL\n) SELECT SLEEP(1) AS a;\n"),
              "CREATE TABLE `t` (\n  `a` int(11) DEFAULT NULL\n) SELECT SLEEP(1) AS a;\n");
    EXPECT_EQ(load("CREATE TABLE `t` (\n  `a` varchar(9) DEFAULT 'x;\n') SELECT 1 AS a;\n"),
              "CREATE TABLE `t` (\n  `a` varchar(9) DEFAULT 'x;\n') SELECT 1 AS a;\n");
}
