// A restored file's names, transactions and statements reach no statement of the administrator:
// a copy holding anything but the program's tables is refused before any statement names it,
// grants name their database exactly, and nothing of the load outlives it.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <cctype>

#include "tests/support/ChildProcess.h"
#include "tests/support/TestDatabase.h"
#include "tests/upgrade/RestoreNames.h"
#include "tests/upgrade/UpgradeSupport.h"

using namespace ombrit::test;
using namespace ombrit::test::upgrade;

// A table of each kind of name that would end its backticks and run a statement of its own
// (dropping another database, giving the program's account every right), beside a sequence and
// a system-versioned table of the same first name: each refused, naming what it found, before
// any statement names it; the good backup then restores over it.
TEST_F(RestoreNames, ACopyHoldingAnyOtherTableIsRefusedBeforeItsNamesAreUsed)
{
    // What the file would have the administrator run: every right for the program's account.
    const QByteArray grant = "GRANT/**/ALL/**/ON*.*TO/**/" + program.user.toUtf8() + ";#";
    struct Name {
        const char* kind;
        QByteArray name;
    };
    const QList<Name> names = {
        {"backticks, a statement without blanks", "qo`;" + grant},
        {"single quotes", "qo';" + grant},
        {"double quotes", "qo\";" + grant},
        {"a backslash before the backtick", "qo\\`;" + grant},
        {"a semicolon alone", "qo;" + grant},
        {"control characters for blanks", "qo`;GRANT\x01" "ALL\x07ON*.*TO\x01" + program.user.toUtf8() + ";#"},
        {"a line break", "qo`\n/**/GRANT/**/ALL/**/ON*.*TO/**/" + program.user.toUtf8() + "\n#"},
        {"shell metacharacters", "q$(id)|&>`;" + grant},
        {"64 characters", ("qo`;" + grant).leftJustified(64, 'x', true)},
        // An attack of our own: a blank that leaves a name of the schema when it is taken for a
        // separator.
        {"a blank inside a name of the schema", "qoapmsup x"},
    };
    for (const Name& n : names) {
        SCOPED_TRACE(n.kind);
        ASSERT_LE(QString::fromUtf8(n.name).size(), 64);
        const QByteArray t = quoted(n.name);
        // Without rows: the check of the text takes a doubled backtick in an INSERT for no name.
        const QByteArray sql = "CREATE TABLE " + t + " (a INT);\n"
                               "CREATE SEQUENCE qoapmsup_urut NOCACHE;\nCREATE TABLE qoapmsup_versi (a INT) WITH SYSTEM VERSIONING;";
        const QString output =
            expectRefused(attackFile(sql), QStringLiteral("it holds what no database of the program has: "));
        EXPECT_TRUE(output.contains(QStringLiteral("the table ") + judged(n.name))) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("the sequence qoapmsup_urut"))) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("the system-versioned table qoapmsup_versi"))) << output.toStdString();
    }
    // A letter of another alphabet that the server folds to the schema's (a Kelvin sign for a
    // K) names the schema's own table: the server refuses a second one.
    expectRefused(attackFile("CREATE TABLE `qo\xe2\x84\xaa" "bmbank` (a INT);"),
                  QStringLiteral("the server refused its statement at line "));
    expectRestoredAgain();
}

// A key column of the file's own naming, with an upgrade step made to run again (its record
// deleted): the step reads the table's key, and no name of the file may reach its statements.
// A column no table of the program has is refused before the upgrade; one of the table's own
// put into its key runs the step again, as the account of the copy, and is refused after it:
// the key is not the program's.
TEST_F(RestoreNames, AKeyColumnOfTheFileReachesNoStatementOfTheUpgrade)
{
    const QByteArray grant = "GRANT/**/ALL/**/ON*.*TO/**/" + program.user.toUtf8();
    struct Key {
        const char* what;
        QByteArray column;
        bool ofTheTable;  // judged after the upgrade, not before
    };
    const QList<Key> keys = {
        {"backticks and a statement", "k`;" + grant + ";#", false},
        {"a line break and a statement", "k`\n/**/" + grant + "\n#", false},
        {"a column of another table of the program", "IdMCust", false},
        // Of our own: a blank that leaves a column of the table when taken for a separator.
        {"a blank inside a column of the table", "Kd MSup", false},
        {"a column of the table itself", "KdMSup", true},
    };
    for (const Key& k : keys) {
        SCOPED_TRACE(k.what);
        const QByteArray c = quoted(k.column);
        const bool own = k.ofTheTable;
        const QString file = attackFile(
            "ALTER TABLE `qoapmsup` " + (own ? QByteArray() : "ADD COLUMN " + c + " INT NOT NULL DEFAULT 0, ") +
            "DROP PRIMARY KEY, ADD PRIMARY KEY (`IdMSup`, " + c + ");\nDELETE FROM `qosyupgrade` WHERE `Langkah` = 4;");
        if (!own) {
            expectRefused(file, QStringLiteral("it holds what no database of the program has: the column qoapmsup.") +
                                    judged(k.column));
            continue;
        }
        const QString output = expectRefused(
            file, QStringLiteral("after the upgrade its tables differ from the program's: the key primary of qoapmsup: "
                                 "unique on (idmsup, kdmsup), where the program has unique on (idmsup)"));
        EXPECT_TRUE(output.contains(QStringLiteral(": step 004-"))) << "the step ran again: " << output.toStdString();
    }
}

namespace {

// Whether Account, connected to Db, may read Db's table t.
bool canRead(const ProgramAccount& Account, const QString& Db)
{
    const DbParams p = dbParams();
    const QString name = QStringLiteral("baca_") + Account.user + u'_' + Db;
    bool read = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        db.setHostName(p.host);
        db.setPort(p.port);
        db.setUserName(Account.user);
        db.setPassword(Account.password);
        if (db.open()) {
            QSqlQuery q(db);
            read = q.exec(QStringLiteral("SELECT COUNT(*) FROM `%1`.t").arg(Db)) && q.next();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return read;
}

}  // namespace

// A database named as another's grant reads it as a pattern (`_` any character): no grant of
// scripts/db reaches it. The program's account of db_2 reads db_2 and not db12, made now or
// granted so by an earlier build and upgraded; a file's loader reaches <db>_pulih_tmp and not
// <db>xpulihxtmp.
TEST_F(RestoreNames, EveryGrantNamesItsDatabaseExactly)
{
    const QString exact = freshDatabase(QStringLiteral("_2"));
    exec(QStringLiteral("CREATE TABLE `%1`.t (a INT)").arg(exact));
    const QString alike = otherDatabase(databaseName() + QStringLiteral("x2"));
    const ProgramAccount account = programAccount(exact);
    struct Case {
        const char* what;
        QString grant;  // what an earlier build granted, before the upgrade; empty: none
    };
    for (const Case& c : {Case{"the program's account that scripts/db account makes", {}},
                          Case{"an account an earlier build granted by the pattern, upgraded",
                               QStringLiteral("GRANT ALL PRIVILEGES ON `%1`.* TO '%2'@'%3'")}}) {
        SCOPED_TRACE(c.what);
        if (!c.grant.isEmpty()) {
            for (const char* host : {"localhost", "127.0.0.1"})
                ASSERT_TRUE(exec(c.grant.arg(exact, account.user, QString::fromLatin1(host))));
            ASSERT_TRUE(canRead(account, alike)) << "the pattern reaches the look-alike";
            QString output;
            ASSERT_EQ(runUpgrade(exact, &output), 0) << output.toStdString();
        }
        EXPECT_TRUE(canRead(account, exact));
        EXPECT_FALSE(canRead(account, alike));
        EXPECT_FALSE(rightsOf(account.user, exact).filter(QStringLiteral("SELECT")).isEmpty());
        EXPECT_EQ(rightsOf(account.user, exact), rightsOf(program.user, target));
        EXPECT_EQ(scalarText(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT Db) FROM mysql.db WHERE User = '%1'")
                                 .arg(account.user)),
                  QString(exact).replace(u'_', QStringLiteral("\\_")));
    }

    const QString copyAlike = otherDatabase(target + QStringLiteral("xpulihxtmp"));
    was = serverState();
    const QString output = expectRefused(attackFile("DROP TABLE " + copyAlike.toUtf8() + "/* x */.t;"),
                                         QStringLiteral("the server refused its statement at line "));
    EXPECT_TRUE(output.contains(QStringLiteral("command denied"))) << output.toStdString();
}

// A name that closes its backticks and is followed by a statement that fails: refused before
// any statement names it, so that no swap can half succeed and the old rows stay where they are.
TEST_F(RestoreNames, ANameFollowedByAFailingStatementLosesNoRow)
{
    struct Name {
        const char* what;
        QByteArray name;
    };
    for (const Name& n : {Name{"a table that is not there", "qoapmsup` TO `x`.`y`; SELECT * FROM `tiada"},
                          Name{"a syntax error", "qoapmsup`;SELECT/**/FROM;#"},
                          Name{"a database that is not there", "qoapmsup`;DROP/**/DATABASE/**/tiada;#"},
                          Name{"a right on what is not there", "qoapmsup`;GRANT/**/ALL/**/ON/**/tiada.*/**/TO/**/tiada;#"}}) {
        SCOPED_TRACE(n.what);
        const QByteArray t = quoted(n.name);
        expectRefused(attackFile("CREATE TABLE " + t + " (a INT);"),
                      QStringLiteral("it holds what no database of the program has: the table ") + judged(n.name));
        EXPECT_TRUE(QDir(backupFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << "nothing kept: nothing moved";
    }
}

// Nothing of a file's load outlives it: a transaction it leaves prepared (spelled as dumps do,
// or hidden from the check of the text in versioned comments) is rolled back and the file
// refused; a statement that waits or sleeps is ended after the bound the administrator sets,
// and said. No transaction stays prepared on the server (serverState reads XA RECOVER), and
// the backup of another database of the program and the good file's restore then go through.
TEST_F(RestoreNames, NothingOfTheLoadOutlivesIt)
{
    // The bound is the sleeping statement's alone: the other files' statements, each a few
    // milliseconds' work, load under the administrator's, however busy the machine.
    QProcessEnvironment wait;
    wait.insert(QStringLiteral("OMBRIT_DB_LOAD_WAIT"), QStringLiteral("5"));
    struct Case {
        const char* what;
        QByteArray sql;
        QString why;
        QProcessEnvironment env = {};
    };
    const QList<Case> cases = {
        {"XA as the server reads it",
         "XA START 'pulih%PID%';\nINSERT INTO `qosylogtrans` (`Activity`) VALUES ('x');\nXA END 'pulih%PID%';\nXA PREPARE 'pulih%PID%';",
         QStringLiteral("it holds a transaction of its own (XA), which no dump writes")},
        {"XA in versioned comments",
         "/*M!100100 XA START 'pulih%PID%' */;\nINSERT INTO `qosylogtrans` (`Activity`) VALUES ('x');\n"
         "/*M!100100 XA END 'pulih%PID%' */;\n/*M!100100 XA PREPARE 'pulih%PID%' */;",
         QStringLiteral("it leaves a transaction prepared (XA), which no dump does (it was rolled back)")},
        {"XA of a binary id in versioned comments",
         "/*M!100100 XA START X'00ff27%HEX%',X'5c60',7 */;\n/*M!100100 XA END X'00ff27%HEX%',X'5c60',7 */;\n"
         "/*M!100100 XA PREPARE X'00ff27%HEX%',X'5c60',7 */;",
         QStringLiteral("it leaves a transaction prepared (XA), which no dump does (it was rolled back)")},
        // Its sleep reaches the bound in all as well: the single statement is said first, however
        // late the watch's look comes.
        {"a statement that sleeps", "SELECT SLEEP(600);",
         QStringLiteral("a statement of it ran 5 s and was ended (OMBRIT_DB_LOAD_WAIT): "), wait},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Its id holds the test's own mark, by which serverState finds it.
        const QByteArray mark = "pulih" + pid.toUtf8();
        expectRefused(attackFile(QByteArray(c.sql).replace("%PID%", pid.toUtf8()).replace("%HEX%", mark.toHex())), c.why,
                      c.env);
    }
    QString output;
    const QString another = freshDatabase(QStringLiteral("_lain"));
    was = serverState();
    ASSERT_EQ(runDb(QStringLiteral("backup"), {another, dir.filePath(QStringLiteral("lain"))}, &output), 0)
        << output.toStdString();
    expectRestoredAgain();
}

// A table of such a name that stands in the live database already (left by an earlier build's
// restore, or made by hand): no statement of a restore names it. The restore goes through, the
// table stays where it was, and nothing else on the server changes.
TEST_F(RestoreNames, ATableOfTheLiveDatabaseOutsideTheSchemaIsNamedByNoStatement)
{
    const QByteArray grant = "GRANT/**/ALL/**/ON*.*TO/**/" + program.user.toUtf8();
    struct Name {
        const char* kind;
        QByteArray name;
    };
    for (const Name& n : {Name{"backticks and a statement", "qo`;" + grant + ";#"},
                          Name{"a line break and a statement", "qo`\n" + grant + "\n#"}}) {
        SCOPED_TRACE(n.kind);
        const QString table = QString::fromUtf8(quoted(n.name));
        ASSERT_TRUE(exec(QStringLiteral("CREATE TABLE `%1`.%2 (a INT)").arg(target, table)));
        QString output;
        ASSERT_EQ(runDb(QStringLiteral("restore"), {target, good}, &output, backupEnvironment()), 0)
            << output.toStdString();
        EXPECT_EQ(rowsNow(target, before), rows);
        EXPECT_EQ(serverState().toStdString(), was.toStdString());
        EXPECT_TRUE(exec(QStringLiteral("DROP TABLE `%1`.%2").arg(target, table))) << "it stayed where it was";
        EXPECT_EQ(schemaOf(target), fresh);
    }
}

// The swap is judged by where the tables are after it: one the server refuses (a trigger of the
// live database cannot move with its table) leaves every table where it was, and the database
// that was to keep the old tables, empty, is dropped; the old rows are in the live database.
TEST_F(RestoreNames, ASwapThatDoesNotGoThroughLeavesEveryTableWhereItWas)
{
    ASSERT_TRUE(exec(QStringLiteral("CREATE TRIGGER `%1`.qo_tanda BEFORE UPDATE ON `%1`.qoAPMSup FOR EACH ROW "
                                    "SET NEW.Keterangan = NEW.Keterangan").arg(target)));
    QString output;
    EXPECT_EQ(runDb(QStringLiteral("restore"), {target, good}, &output, backupEnvironment()), 1) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("the tables could not be swapped (above); %1 is unchanged").arg(target)))
        << output.toStdString();
    EXPECT_EQ(rowsNow(target, before), rows);
    EXPECT_EQ(serverState().toStdString(), was.toStdString());
    EXPECT_EQ(databasesLike(target + QStringLiteral("\\_lama")), QStringList{}) << "the empty one dropped";
    EXPECT_EQ(databasesLike(target + QStringLiteral("\\_pulih")), QStringList{});
    ASSERT_TRUE(exec(QStringLiteral("DROP TRIGGER `%1`.qo_tanda").arg(target)));
    expectRestoredAgain();
}

// A server that stops while the swap waits for a workstation's transaction on the live tables
// is said as a stop, in the command's words (not the client's): nothing was replaced, and the
// old rows are there when it runs again.
TEST(RestoreNamesServer, AServerStoppedDuringTheSwapIsToldAsAStop)
{
    PrivateServer s;
    ASSERT_TRUE(s.base.isValid());
    ASSERT_EQ(s.db(QStringLiteral("start")), 0) << s.output.toStdString();
    const auto stopAtEnd = qScopeGuard([&] { s.db(QStringLiteral("stop")); });
    ASSERT_EQ(s.db(QStringLiteral("create"), {QStringLiteral("ombrit")}), 0) << s.output.toStdString();
    s.sql(QStringLiteral("INSERT INTO ombrit.qoAPMSup (KdMSup, NmMSup) VALUES ('S1', 'Pemasok')"));
    ASSERT_EQ(s.db(QStringLiteral("backup"), {QStringLiteral("ombrit")}), 0) << s.output.toStdString();
    const QString backup = lastLine(s.output);
    s.sql(QStringLiteral("INSERT INTO ombrit.qoAPMSup (KdMSup, NmMSup) VALUES ('S2', 'Sesudah')"));
    const QString count = QStringLiteral("SELECT COUNT(*) FROM ombrit.qoAPMSup");

    // A workstation's open transaction holds the swap.
    QProcess workstation;
    workstation.start(QStringLiteral("mariadb"), {QStringLiteral("--no-defaults"),
                                                  QStringLiteral("--socket=") + s.setting(QStringLiteral("OMBRIT_DB_SOCKET")),
                                                  QStringLiteral("-N"), QStringLiteral("-B"), QStringLiteral("--unbuffered"),
                                                  QStringLiteral("ombrit")});
    workstation.write("START TRANSACTION; SELECT COUNT(*) FROM qoAPMSup;\n");
    ASSERT_EQ(NextLine(workstation), QStringLiteral("2")) << workstation.readAllStandardError().toStdString();
    QProcessEnvironment env = s.env;
    env.insert(QStringLiteral("OMBRIT_DB_LOCK_WAIT"), QStringLiteral("600"));
    const auto restore = startDb(QStringLiteral("restore"), {QStringLiteral("ombrit"), backup}, env, s.server);
    QString output;
    ASSERT_EQ(lineOf(*restore, {QStringLiteral("db: waiting up to 600 s for the connections to ombrit")}, &output), 0)
        << output.toStdString();
    ASSERT_TRUE(s.kill());
    EXPECT_EQ(finished(*restore, &output), 1) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("db: the server stopped while the swap waited for the tables of ombrit; "
                                               "nothing was replaced: ombrit is unchanged")))
        << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("ERROR 2013"))) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("Got error"))) << output.toStdString();
    workstation.kill();
    workstation.waitForFinished();

    ASSERT_EQ(s.db(QStringLiteral("start")), 0) << s.output.toStdString();
    EXPECT_EQ(s.sql(count), QStringLiteral("2"));
}
