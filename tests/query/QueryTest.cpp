// The query base and the connection on the real server: statement texts, NextId, error
// handling, reconnect after a killed connection, transactions and number drawing.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QProcess>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <thread>

#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoQuery.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/query/qoTimeouts.h"
#include "foundation/query/qoTransaction.h"
#include "forms/qoSetDBMySQL.h"
#include "platform/data/qoMemDataSet.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;

namespace {

class QueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        exec("DROP TABLE IF EXISTS tq");
        exec("CREATE TABLE tq (Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, Kode VARCHAR(20), "
             "Nilai DECIMAL(19,4), Tgl DATETIME NULL, Aktif TINYINT(1) NOT NULL DEFAULT 0)");
    }

    TqoQuery& q() { return *f->Query; }
    int rows(const QString& condition = "1 = 1")
    {
        return scalar("SELECT COUNT(*) FROM tq WHERE " + condition).toInt();
    }

    // Row 1 of tq, 'held', and a connection of another workstation to hold it. On a cluster a
    // row lock holds on its own node: the holder works on the program's.
    QSqlDatabase heldRowsHolder()
    {
        exec("INSERT INTO tq (Id, Kode) VALUES (1, 'held')");
        const int node = nodeOf(f->Connection->UnixSocket());
        pinNode(node);
        QSqlDatabase other = openConnection(QStringLiteral("tq_holder%1").arg(node));
        pinNode(-1);
        return other;
    }

    GlobalFixture f;
};

// The statement text of every operation, and what it did.
TEST_F(QueryTest, OperationsBuildTheirStatementsAsWritten)
{
    struct Case {
        std::function<bool()> run;
        QString sql;
        int rowsAfter;
    };
    const std::vector<Case> cases = {
        {[&] { return q().InsertInto("tq", "Kode, Nilai", SqlStr("A") + " ," + SqlInt(5)); },
         "INSERT INTO tq (Kode, Nilai) VALUES ('A' ,5) ", 1},
        {[&] { return q().InsertInto("tq", "Kode, Nilai", SqlStr("B") + " ," + SqlInt(7)); },
         "INSERT INTO tq (Kode, Nilai) VALUES ('B' ,7) ", 2},
        {[&] { return q().UpdateSet("tq", "Nilai = 1", "Kode = 'A'"); },
         "UPDATE tq SET Nilai = 1 WHERE Kode = 'A' ", 2},
        // Leading blanks stay after "WHERE ".
        {[&] { return q().UpdateSet("tq", "Nilai = 2", "  Kode = 'B'"); },
         "UPDATE tq SET Nilai = 2 WHERE   Kode = 'B' ", 2},
        // A blank condition is no condition: every row.
        {[&] { return q().UpdateSet("tq", "Aktif = 1", "   "); }, "UPDATE tq SET Aktif = 1 ", 2},
        {[&] { return q().ExecSQL("UPDATE tq SET Kode = 'C' WHERE Kode = 'B'"); },
         "UPDATE tq SET Kode = 'C' WHERE Kode = 'B'", 2},
        {[&] { return q().DeleteFrom("tq", "Kode = 'A'"); }, "DELETE FROM tq WHERE Kode = 'A' ",
         1},
        {[&] { return q().InsertInto("tq", "Kode", "'D'"); }, "INSERT INTO tq (Kode) VALUES ('D') ",
         2},
        {[&] { return q().DeleteFrom("tq", ""); }, "DELETE FROM tq ", 0},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.run()) << qPrintable(c.sql);
        EXPECT_EQ(q().SQL(), c.sql);
        EXPECT_EQ(rows(), c.rowsAfter) << qPrintable(c.sql);
    }
    EXPECT_EQ(rows("Aktif = 1"), 0);
    EXPECT_TRUE(f.dialogs.shown.isEmpty());

    EXPECT_EQ(q().NextId("tq", "Id", " "), 1);
    EXPECT_EQ(q().SQL(), "SELECT Coalesce(Max(Id), 0) as MaxId FROM tq ");
    EXPECT_EQ(q().NextId("tq", "Id", "Kode = 'X'"), 1);
    EXPECT_EQ(q().SQL(), "SELECT Coalesce(Max(Id), 0) as MaxId FROM tq WHERE Kode = 'X'");
    EXPECT_FALSE(q().RecordExists("tq", ""));
    EXPECT_EQ(q().SQL(), "SELECT * FROM tq ");
    EXPECT_FALSE(q().RecordExists("tq", "Id = 1"));
    EXPECT_EQ(q().SQL(), "SELECT * FROM tq WHERE Id = 1");
    // The probe does not wait for a cluster node to catch up.
    const QString unwaited = clusterNodes() > 2 ? "SET STATEMENT wsrep_sync_wait = 0 FOR " : "";
    q().ServerNow();
    EXPECT_EQ(q().SQL(), "SELECT Now() AS Result");
    exec("INSERT INTO qoSYGlobalInfo (IdGlobalInfo) VALUES (1)");
    EXPECT_TRUE(q().TestConnection());
    EXPECT_EQ(q().SQL(), unwaited + "SELECT IdGlobalInfo FROM qosyglobalinfo");
    EXPECT_TRUE(q().Active());
    EXPECT_EQ(q().FieldByName("IdGlobalInfo").AsInteger(), 1);
    exec("DELETE FROM qoSYGlobalInfo");
}

TEST_F(QueryTest, NextIdAnswersOneForNothingAndZeroForAFailure)
{
    const QString expr = "Cast(Right(Kode, 4) as Signed)";
    EXPECT_EQ(q().NextId("tq", expr, ""), 1);  // empty table
    exec("INSERT INTO tq (Kode) VALUES (NULL), (NULL)");
    EXPECT_EQ(q().NextId("tq", expr, ""), 1);  // the expression is NULL in every row
    exec("INSERT INTO tq (Kode) VALUES ('A0007'), ('B0041'), ('A0012')");
    EXPECT_EQ(q().NextId("tq", expr, "Kode LIKE 'A%'"), 13);
    EXPECT_EQ(q().NextId("tq", expr, "Kode LIKE 'Z%'"), 1);
    EXPECT_FALSE(q().Active());
    EXPECT_TRUE(f.dialogs.shown.isEmpty());

    EXPECT_EQ(q().NextId("tq_missing", "Id", ""), 0);
    ASSERT_EQ(f.dialogs.errors().size(), 1);
    EXPECT_EQ(f.dialogs.shown[0].caption, "Error");
    EXPECT_TRUE(f.dialogs.errors()[0].contains("tq_missing"));
    EXPECT_FALSE(q().RecordExists("tq_missing", ""));
    EXPECT_EQ(f.dialogs.errors().size(), 2);
    EXPECT_EQ(f.prompts, 0);
}

TEST_F(QueryTest, InsertGivesTheNewRowsOwnId)
{
    // Through the program's connection: on a cluster a row written on another node may not
    // have reached the program's node when its insert (a write, which waits for no node)
    // draws the next id there.
    ASSERT_TRUE(q().ExecSQL("INSERT INTO tq (Id, Kode) VALUES (40, 'X')"));
    int id = -1;
    ASSERT_TRUE(q().InsertInto("tq", "Kode", "'Y'", id));
    // Above the rows before it, not necessarily the next number: a cluster node draws ids
    // of its own (auto_increment_increment and _offset per node).
    EXPECT_GT(id, 40);
    EXPECT_EQ(scalar("SELECT Id FROM tq WHERE Kode = 'Y'").toInt(), id);
    EXPECT_FALSE(q().InsertInto("tq_missing", "Kode", "'Y'", id));
    EXPECT_EQ(id, 0);
}

// A data set's lines in at most two inserts: the new ones numbered by the server, the loaded
// ones under their own ids; no line, no statement; a failed insert refuses.
TEST_F(QueryTest, InsertLineRowsNumbersNewLinesAndKeepsTheLoadedOnes)
{
    TqoMemDataSet lines;
    lines.AddField("IsNew", TqoFieldKind::Integer);
    lines.AddField("Id", TqoFieldKind::Integer);
    lines.AddField("Kode", TqoFieldKind::String, 20);
    const auto values = [&](int row) { return SqlStr(lines.Value(row, 2).toString()); };
    const auto add = [&](int isNew, int id, const QString& kode) {
        ASSERT_TRUE(lines.Append());
        lines.FieldByName("IsNew").SetAsInteger(isNew);
        lines.FieldByName("Id").SetAsInteger(id);
        lines.FieldByName("Kode").SetAsString(kode);
        ASSERT_TRUE(lines.Post());
    };

    exec("INSERT INTO tq (Id, Kode) VALUES (50, 'OLD')");
    ASSERT_TRUE(q().InsertLineRows("tq", "Id", "Kode", lines, values));
    EXPECT_EQ(rows(), 1) << "no line, no statement";

    add(1, 0, "A");
    add(0, 7, "B'");
    add(1, 3, "C");
    ASSERT_TRUE(q().InsertLineRows("tq", "Id", "Kode", lines, values));
    EXPECT_EQ(q().SQL(), "INSERT INTO tq (Id, Kode) VALUES (7, 'B''') ");
    EXPECT_EQ(scalar("SELECT Kode FROM tq WHERE Id = 7").toString(), "B'");
    EXPECT_EQ(scalar("SELECT GROUP_CONCAT(Kode ORDER BY Id) FROM tq WHERE Id > 50").toString(),
              "A,C")
        << "the new lines' ids come from the server, not from the lines";
    EXPECT_EQ(lines.RecNo(), 3) << "the user's place in the lines stays";

    EXPECT_FALSE(q().InsertLineRows("tq_missing", "Id", "Kode", lines, values));
}

TEST_F(QueryTest, DatasetReadsTypedValuesExactly)
{
    exec("INSERT INTO tq (Kode, Nilai, Tgl, Aktif) VALUES "
         "('A', 123456789012345.6789, '2024-02-29 13:45:10', 1), ('B', -0.0001, NULL, 0), "
         "(NULL, NULL, NULL, 0)");
    ASSERT_TRUE(q().OpenSQL("SELECT * FROM tq ORDER BY Id"));
    EXPECT_EQ(q().RecordCount(), 3);
    QStringList codes;
    QList<Currency> values;
    for (; !q().Eof(); q().Next()) {
        codes << q().FieldByName("kode").AsString();  // names are not case-sensitive
        values << q().FieldByName("Nilai").AsCurrency();
    }
    EXPECT_EQ(codes, QStringList({"A", "B", ""}));
    EXPECT_EQ(values[0], Currency::fromRaw(1234567890123456789LL));
    EXPECT_EQ(values[1], Currency::fromRaw(-1));
    EXPECT_EQ(values[2], Currency());
    // Past the end the query stays on the last row.
    EXPECT_TRUE(q().FieldByName("Kode").IsNull());
    q().First();
    EXPECT_FALSE(q().Eof());
    EXPECT_EQ(q().FieldByName("Tgl").AsDateTime(), QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10)));
    EXPECT_TRUE(q().FieldByName("Aktif").AsBoolean());
    EXPECT_DOUBLE_EQ(q().FieldByName("Nilai").AsFloat(), 123456789012345.6789);
    q().Next();
    EXPECT_EQ(q().FieldByName("Tgl").AsDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    EXPECT_FALSE(q().FieldByName("Aktif").AsBoolean());
    q().Close();
    EXPECT_FALSE(q().Active());
    EXPECT_TRUE(q().Eof());

    ASSERT_TRUE(q().OpenSQL("SELECT * FROM tq WHERE Id < 0"));
    EXPECT_TRUE(q().Eof());
    EXPECT_EQ(q().RecordCount(), 0);
}

TEST_F(QueryTest, ServerNowIsTheServersClockAndTheLocalOneOnFailure)
{
    const QDateTime server = scalar("SELECT NOW()").toDateTime();
    EXPECT_LE(std::abs(q().ServerNow().secsTo(server)), 120);

    TqoDBMySQL closed;
    TqoQuery onClosed(nullptr, &closed);
    const QDateTime local = QDateTime::currentDateTime();
    EXPECT_LE(std::abs(onClosed.ServerNow().secsTo(local)), 120);
    EXPECT_EQ(f.dialogs.errors().size(), 1);
}

// The program's clock and the session's agree at any hour (a day's rows stamped by the
// server must fall on the client's same day).
TEST_F(QueryTest, LocalClockAgreesWithTheSessionClock)
{
    const QDateTime server = scalar("SELECT NOW()").toDateTime();
    EXPECT_LE(std::abs(QDateTime::currentDateTime().secsTo(server)), 120);
}

// The lost-connection texts are matched exactly; other letter case is an ordinary error.
TEST_F(QueryTest, LostConnectionTextsReconnectOtherTextsShowTheErrorBox)
{
    const struct {
        const char* text;
        bool reconnects;
    } cases[] = {
        {"Lost connection to MySQL server during query", true},
        {"QMYSQL: Unable to execute query MySQL server has gone away", true},
        {"Can't connect to MySQL server on 'x' (111)", true},
        {"Query execution was interrupted", true},
        {"Lost connection to server during query", true},
        {"Server has gone away", true},
        {"WSREP has not yet prepared node for application use", true},
        {"Server shutdown in progress", true},
        {"lost connection to mysql server during query", false},
        {"Duplicate entry 'A' for key 'PRIMARY'", false},
    };
    for (const auto& c : cases) {
        f.dialogs.clear();
        const int before = f.prompts;
        q().HandleQueryError(QString::fromLatin1(c.text));
        EXPECT_EQ(f.prompts - before, c.reconnects ? 1 : 0) << c.text;
        EXPECT_EQ(f.dialogs.errors().size(), c.reconnects ? 0 : 1) << c.text;
    }
    EXPECT_TRUE(f->Connection->Connected());
}

// A cluster node that is not ready for application use refuses every statement (1047), and a
// server that stalls answers nothing until the read times out: both as a lost connection, the
// reconnect dialog once and no error box.
TEST_F(QueryTest, NodeNotReadyAndStalledServerReconnectLikeALostConnection)
{
    exec("CREATE TRIGGER tq_not_ready BEFORE INSERT ON tq FOR EACH ROW SIGNAL SQLSTATE '08S01' "
         "SET MYSQL_ERRNO = 1047, MESSAGE_TEXT = 'WSREP has not yet prepared node for application use'");
    f.dialogs.clear();
    int prompts = f.prompts;
    EXPECT_FALSE(q().InsertInto("tq", "Kode", "'x'"));
    EXPECT_EQ(f.prompts, prompts + 1);
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
    EXPECT_TRUE(f->Connection->Connected());

    // A stalled server: the statement outlasts the read timeout many times over, and the
    // reconnect's own statements are far within it on a busy machine.
    ConnectionTimeouts().Read = 5;
    ASSERT_TRUE(f->Connection->Reconnect());
    prompts = f.prompts;
    EXPECT_FALSE(q().OpenSQL("SELECT SLEEP(60) AS s"));
    EXPECT_EQ(f.prompts, prompts + 1);
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
    ConnectionTimeouts().Read = TqoTimeouts().Read;
    ASSERT_TRUE(f->Connection->Reconnect());
    // Past the short timeout (a client may read it thrice): the default is in place again.
    EXPECT_TRUE(q().OpenSQL("SELECT SLEEP(16) AS s"));
    q().Close();
}

QString sessionState(TqoQuery& q)
{
    if (!q.OpenSQL("SELECT @@session.time_zone AS tz, @@session.sql_mode AS m, "
                   "@@session.tx_isolation AS iso, @@character_set_client AS cs, "
                   "@@collation_connection AS co, CONNECTION_ID() AS id"))
        return QString();
    const QString s = q.FieldByName("tz").AsString() + "|" + q.FieldByName("m").AsString() + "|" +
                      q.FieldByName("iso").AsString() + "|" + q.FieldByName("cs").AsString() +
                      "|" + q.FieldByName("co").AsString();
    q.Close();
    return s;
}

int connectionId(TqoQuery& q)
{
    if (!q.OpenSQL("SELECT CONNECTION_ID() AS id"))
        return 0;
    const int id = q.FieldByName("id").AsInteger();
    q.Close();
    return id;
}

// KILL from a second connection of the same account: the next statement fails, the
// connection is opened again through the (silent) reconnect dialog, the session set-up is in
// place again. Outside a transaction no error box. The open transaction is gone: the clerk is
// told so, marked to be run again, and what its caller writes after it stays in a transaction
// that only rolls back, never commits by itself.
TEST_F(QueryTest, KilledConnectionReconnectsWithTheSessionSetUp)
{
    const QString expected = "+07:00|NO_BACKSLASH_ESCAPES,STRICT_TRANS_TABLES,"
                             "NO_ENGINE_SUBSTITUTION|READ-COMMITTED|utf8mb4|utf8mb4_uca1400_ai_ci";
    ASSERT_EQ(sessionState(q()), expected);

    for (bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "in a transaction" : "outside a transaction");
        f.dialogs.clear();
        const int prompts = f.prompts;
        const int id = connectionId(q());
        ASSERT_GT(id, 0);
        if (inTransaction) {
            ASSERT_TRUE(f->Connection->StartTransaction());
            ASSERT_TRUE(q().InsertInto("tq", "Kode", "'lost'"));
        }
        killSession(f->Connection->Handle());

        f->Connection->ClearConflict();
        EXPECT_FALSE(q().OpenSQL("SELECT 1"));
        EXPECT_EQ(f.prompts, prompts + 1);
        EXPECT_EQ(f.dialogs.errors(),
                  inTransaction ? QStringList{TqoDBMySQL::FaultText(TqoDBMySQL::TFault::ConnectionLost)} : QStringList());
        EXPECT_EQ(f->Connection->Conflict(), inTransaction);
        EXPECT_EQ(f->Connection->InTransaction(), inTransaction);
        EXPECT_NE(connectionId(q()), id);
        EXPECT_EQ(sessionState(q()), expected);
        if (inTransaction) {
            EXPECT_TRUE(q().InsertInto("tq", "Kode", "'after'"));
            EXPECT_FALSE(f->Connection->Commit());
            EXPECT_FALSE(f->Connection->InTransaction());
        }
        EXPECT_EQ(rows("Kode = 'lost' OR Kode = 'after'"), 0);
        EXPECT_EQ(f.dialogs.shown.size(), inTransaction ? 1 : 0);
    }
}

// A save whose connection is lost before its COMMIT was undone whole by the server: it runs
// once more on the new connection, quietly, and is stored once; a save that meets it twice
// stores nothing and tells the clerk once.
TEST_F(QueryTest, ASaveCutOffBeforeItsCommitRunsOnceMoreWhole)
{
    for (int cutOff : {1, 2}) {
        SCOPED_TRACE(cutOff == 1 ? "cut off once" : "cut off twice");
        exec("DELETE FROM tq");
        f.dialogs.clear();
        int attempts = 0;
        const bool saved = RunInTransaction(f->Connection, [&] {
            ++attempts;
            if (!q().InsertInto("tq", "Kode", "'first'"))
                return false;
            if (attempts <= cutOff)
                killSession(f->Connection->Handle());
            return q().InsertInto("tq", "Kode", "'second'");
        });
        EXPECT_EQ(saved, cutOff == 1);
        EXPECT_EQ(attempts, 2);
        EXPECT_EQ(rows(), cutOff == 1 ? 2 : 0);
        EXPECT_EQ(f.dialogs.errors(), cutOff == 1 ? QStringList()
                                                  : QStringList{TqoDBMySQL::FaultText(TqoDBMySQL::TFault::ConnectionLost)});
        EXPECT_FALSE(f->Connection->InTransaction());
    }
}

// A save whose COMMIT lost its answer with the connection is looked up by its mark on the new
// one: cut off after the server took it, it is saved, once; cut off just before, the server
// undid it and it runs once more whole. Nothing is told either way.
TEST_F(QueryTest, ASaveCutOffAtItsCommitIsLookedUpByItsMark)
{
    for (bool after : {false, true}) {
        SCOPED_TRACE(after ? "cut off after the COMMIT" : "cut off before the COMMIT");
        exec("DELETE FROM tq");
        f.dialogs.clear();
        int attempts = 0, cuts = 0;
        const auto cut = [&] {
            if (cuts++ > 0) return false;
            killSession(f->Connection->Handle());
            return true;
        };
        if (after)
            f->Connection->TestAnswerLost = cut;
        else
            f->Connection->TestBeforeCommit = [&] { cut(); };
        const bool saved = RunInTransaction(f->Connection, [&] {
            ++attempts;
            return q().InsertInto("tq", "Kode", "'saved'");
        });
        f->Connection->TestAnswerLost = nullptr;
        f->Connection->TestBeforeCommit = nullptr;
        EXPECT_TRUE(saved);
        EXPECT_EQ(attempts, after ? 1 : 2);
        EXPECT_EQ(rows(), 1);
        EXPECT_EQ(f->Connection->LostCommit(),
                  after ? TqoDBMySQL::TLostCommit::Taken : TqoDBMySQL::TLostCommit::None);
        EXPECT_TRUE(f.dialogs.shown.isEmpty());
        EXPECT_FALSE(f->Connection->InTransaction());
    }
}

// A row held past the lock wait is let go in its holder's own time: the save runs again,
// whole and quietly, up to kLockTimeoutRetries times; one that times out every time stores
// nothing and tells the clerk once.
TEST_F(QueryTest, ASaveThatMeetsALockWaitTimeoutRunsAgainAFewTimes)
{
    QSqlQuery hold(heldRowsHolder());
    for (int timeouts : {1, kLockTimeoutRetries, kLockTimeoutRetries + 1}) {
        SCOPED_TRACE(timeouts);
        exec("DELETE FROM tq WHERE Id <> 1");
        f.dialogs.clear();
        ASSERT_TRUE(hold.exec("START TRANSACTION"));
        ASSERT_TRUE(hold.exec("SELECT Id FROM tq WHERE Id = 1 FOR UPDATE"));
        int attempts = 0;
        const bool saved = RunInTransaction(f->Connection, [&] {
            if (++attempts > timeouts)
                hold.exec("ROLLBACK");
            return q().InsertInto("tq", "Kode", "'first'") &&
                   q().ExecSQL("SET STATEMENT innodb_lock_wait_timeout = 1 FOR UPDATE tq SET Nilai = 1 WHERE Id = 1") &&
                   q().InsertInto("tq", "Kode", "'second'");
        });
        hold.exec("ROLLBACK");
        const bool letGo = timeouts <= kLockTimeoutRetries;
        EXPECT_EQ(saved, letGo);
        EXPECT_EQ(attempts, std::min(timeouts, kLockTimeoutRetries) + 1);
        EXPECT_EQ(rows("Kode <> 'held'"), letGo ? 2 : 0);
        EXPECT_EQ(f.dialogs.errors(),
                  letGo ? QStringList() : QStringList{TqoDBMySQL::FaultText(TqoDBMySQL::TFault::LockTimeout)});
        EXPECT_FALSE(f->Connection->InTransaction());
    }
}

// A statement that fails inside a transaction ends it whole at once, whatever the server
// undid of it (a lock wait timeout undoes only the statement): a caller that goes on and
// commits stores nothing, and the clerk reads what happened in the system's words where
// there are such words. The transaction after it is a fresh one.
TEST_F(QueryTest, AFailedStatementEndsItsTransactionWhole)
{
    QSqlQuery hold(heldRowsHolder());
    const struct {
        const char* why;
        const char* statement;
        QString told;
    } cases[] = {
        {"a row another workstation holds past the wait",
         "SET STATEMENT innodb_lock_wait_timeout = 1 FOR UPDATE tq SET Nilai = 1 WHERE Id = 1",
         TqoDBMySQL::FaultText(TqoDBMySQL::TFault::LockTimeout)},
        {"a statement the server refuses", "INSERT INTO tq_missing (Kode) VALUES ('x')", QString()},
    };
    TqoDBMySQL& c = *f->Connection;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.why);
        f.dialogs.clear();
        ASSERT_TRUE(hold.exec("START TRANSACTION"));
        ASSERT_TRUE(hold.exec("SELECT Id FROM tq WHERE Id = 1 FOR UPDATE"));
        ASSERT_TRUE(c.StartTransaction());
        ASSERT_TRUE(q().InsertInto("tq", "Kode", "'before'"));
        EXPECT_FALSE(q().ExecSQL(QString::fromLatin1(k.statement)));
        // Its locks are gone already: the other workstation writes what it waited for.
        EXPECT_TRUE(hold.exec("SET STATEMENT innodb_lock_wait_timeout = 2 FOR "
                              "UPDATE tq SET Nilai = 2 WHERE Kode = 'before' OR Id = 1"));
        EXPECT_EQ(hold.numRowsAffected(), 1);
        ASSERT_TRUE(hold.exec("ROLLBACK"));
        EXPECT_TRUE(q().InsertInto("tq", "Kode", "'after'"));
        EXPECT_FALSE(c.Commit());
        EXPECT_FALSE(c.InTransaction());
        EXPECT_EQ(rows("Kode <> 'held'"), 0);
        ASSERT_EQ(f.dialogs.errors().size(), 1);
        if (k.told.isEmpty())
            EXPECT_TRUE(f.dialogs.errors()[0].contains("doesn't exist")) << qPrintable(f.dialogs.errors()[0]);
        else
            EXPECT_EQ(f.dialogs.errors()[0], k.told);

        ASSERT_TRUE(c.StartTransaction());
        ASSERT_TRUE(q().InsertInto("tq", "Kode", "'next'"));
        ASSERT_TRUE(c.Commit());
        EXPECT_EQ(rows("Kode = 'next'"), 1);
        exec("DELETE FROM tq WHERE Kode = 'next'");
    }
}

// The server's faults a clerk can act on, by their code or, where only the text is at hand,
// by their words: told in the system's words with what to do, and marked to be run again
// (a conflict, a lock wait timeout, a node the cluster lost); a lost connection reconnects;
// the rest shows the server's words.
TEST_F(QueryTest, ServerFaultsAreToldInTheClerksWords)
{
    using F = TqoDBMySQL::TFault;
    const QString lockWait = "Lock wait timeout exceeded; try restarting transaction";
    const QString fragment = "Error while appending streaming replication fragment (provider status: Not connected "
                             "to Primary Component) QMYSQL: Unable to execute query";
    const struct {
        const char* why;
        QString code, text;
        F fault;
    } cases[] = {
        {"a lock wait timeout", "1205", lockWait, F::LockTimeout},
        {"its words alone", "", lockWait + " QMYSQL: Unable to execute query", F::LockTimeout},
        {"a deadlock or a certification conflict", "1213", "Deadlock found when trying to get lock; try restarting "
                                                           "transaction", F::Conflict},
        {"the replication refusing the commit", "1180", fragment, F::NodeLost},
        {"the replication's words alone", "", fragment, F::NodeLost},
        {"the cluster's words for a conflict", "", "WSREP detected deadlock/conflict and aborted the transaction. "
                                                    "Try restarting the transaction", F::Conflict},
        {"a node out of the primary component", "", "WSREP: not connected to Primary Component", F::NodeLost},
        {"a lost connection", "2013", "Lost connection to server during query", F::ConnectionLost},
        {"a server gone away", "2006", "MySQL server has gone away", F::ConnectionLost},
        {"a duplicate key", "1062", "Duplicate entry 'A' for key 'PRIMARY'", F::Other},
    };
    TqoDBMySQL& c = *f->Connection;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.why);
        const QSqlError error(QString(), k.text, QSqlError::StatementError, k.code);
        EXPECT_EQ(k.code.isEmpty() ? TqoDBMySQL::FaultOfText(k.text) : TqoDBMySQL::FaultOf(error), k.fault);
        f.dialogs.clear();
        c.ClearConflict();
        const int prompts = f.prompts;
        EXPECT_EQ(k.code.isEmpty() ? c.HandleErrorText(k.text) : c.HandleError(error), k.fault == F::ConnectionLost);
        EXPECT_EQ(f.prompts - prompts, k.fault == F::ConnectionLost ? 1 : 0);
        const QString words = TqoDBMySQL::FaultText(k.fault);
        // Out of a transaction a lost connection has ended nothing to run again.
        EXPECT_EQ(c.Conflict(), k.fault != F::Other && k.fault != F::ConnectionLost);
        if (k.fault == F::ConnectionLost)
            EXPECT_TRUE(f.dialogs.shown.isEmpty());
        else
            EXPECT_EQ(f.dialogs.errors(), QStringList{words.isEmpty() ? k.text : words});
    }
    EXPECT_NE(TqoDBMySQL::FaultText(F::LockTimeout), TqoDBMySQL::FaultText(F::NodeLost));
}

TEST_F(QueryTest, RolledBackTransactionLeavesNothing)
{
    TqoDBMySQL& c = *f->Connection;
    ASSERT_TRUE(c.StartTransaction());
    ASSERT_TRUE(q().InsertInto("tq", "Kode", "'R1'"));
    ASSERT_TRUE(q().UpdateSet("tq", "Nilai = 9", ""));
    EXPECT_EQ(rows(), 0);  // not visible to another connection before commit
    ASSERT_TRUE(c.Rollback());
    EXPECT_FALSE(q().RecordExists("tq", "Kode = 'R1'"));

    ASSERT_TRUE(c.StartTransaction());
    ASSERT_TRUE(q().InsertInto("tq", "Kode", "'C1'"));
    ASSERT_TRUE(c.Commit());
    EXPECT_EQ(rows("Kode = 'C1'"), 1);
}

// Two workstations drawing numbers for one table at the same time never draw the same one:
// while A holds a drawn number not yet stored, B's draw is seen waiting for A's lock (were
// nothing locked, B would draw at once, and the same number); once A has stored its number
// and committed, B draws the next.
TEST_F(QueryTest, ConcurrentDrawsNeverShareANumber)
{
    exec("CREATE TABLE IF NOT EXISTS tq_num (Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, "
         "Bukti VARCHAR(20) NOT NULL, Hapus TINYINT(1) NOT NULL DEFAULT 0)");
    exec("DELETE FROM tq_num");
    exec("INSERT INTO tq_num (Bukti, Hapus) VALUES ('JL0003', 0), ('JL0009', 1), ('BL0050', 0)");
    const DbParams p = dbParams();
    constexpr int kRounds = 4;
    std::atomic<int> failures{0};

    // A workstation's connection, made in the thread that uses it.
    auto connect = [&](TqoDBMySQL& c) {
        c.SetUnixSocket(p.socket);
        c.SetPrompt([&](TqoDBSettingValues&) { ++failures; return false; });
        QString db = databaseName(), host = p.host, user = p.user, pwd = p.password;
        int port = p.port;
        return c.Connect(db, host, user, pwd, port, true);
    };
    auto draw = [](TqoQuery& q) {
        return q.DrawNumber("tq_num", "Cast(Right(Bukti, 4) as Signed)", "Hapus = 0 AND Bukti LIKE 'JL%'");
    };
    auto store = [](TqoQuery& q, int n) {
        return n > 0 && q.InsertInto("tq_num", "Bukti", SqlStr(QString("JL%1").arg(n, 4, 10, QChar('0'))));
    };
    TqoDBMySQL a;
    ASSERT_TRUE(connect(a));
    TqoQuery qa(nullptr, &a);
    // Whether the server's session Id is inside the statement that takes the table's lock row:
    // while A holds that row, B cannot leave it. Asked through A's connection, on the server
    // (the node) both work on. (The server's lock-wait tables are a cache refreshed only when
    // not read for a while, so polling them never sees the wait.)
    auto waitsForLock = [&qa](int Id) {
        if (Id <= 0 || !qa.OpenSQL(QStringLiteral("SELECT COUNT(*) AS n FROM information_schema.PROCESSLIST "
                                                  "WHERE INFO LIKE '%INTO qosylock (NamaLock, Dipakai) VALUES (''tq_num#*'', 1)%' "
                                                  "AND ID = ") +
                                   QString::number(Id)))
            return false;
        const bool waits = qa.FieldByName("n").AsInteger() > 0;
        qa.Close();
        return waits;
    };
    std::vector<int> drawn;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(a.StartTransaction());
        const int first = draw(qa);
        EXPECT_GT(first, 0);

        std::atomic<int> sessionB{0}, second{-1};
        std::thread b([&] {
            TqoDBMySQL c;
            int n = 0;
            if (connect(c)) {
                TqoQuery q(nullptr, &c);
                if (q.OpenSQL("SELECT CONNECTION_ID() AS id")) sessionB = q.FieldByName("id").AsInteger();
                q.Close();
                if (c.StartTransaction()) {
                    n = draw(q);
                    if (!store(q, n) || !c.Commit()) {
                        c.Rollback();
                        n = 0;
                    }
                }
            }
            second = n;
        });
        // B reaches A's lock (or, without one, has drawn already).
        EXPECT_TRUE(QTest::qWaitFor([&] { return second >= 0 || waitsForLock(sessionB); }, 60000));
        EXPECT_EQ(second.load(), -1) << "B drew while A held its number";
        const bool stored = store(qa, first) && a.Commit();
        if (!stored) a.Rollback();
        b.join();
        EXPECT_TRUE(stored);
        EXPECT_EQ(second.load(), first + 1);
        drawn.push_back(first);
        drawn.push_back(second);
    }
    EXPECT_EQ(failures.load(), 0);
    const std::set<int> all(drawn.begin(), drawn.end());
    EXPECT_EQ(all.size(), size_t(2 * kRounds));
    EXPECT_EQ(*all.begin(), 4);
    EXPECT_EQ(*all.rbegin(), 3 + 2 * kRounds);
    // Every live number once: the old JL0003 and the new ones (JL0009 was deleted, so its
    // number is drawn again).
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tq_num WHERE Hapus = 0 AND Bukti LIKE 'JL%'").toInt(),
              1 + 2 * kRounds);
    EXPECT_EQ(scalar("SELECT COUNT(DISTINCT Bukti) FROM tq_num WHERE Hapus = 0 "
                     "AND Bukti LIKE 'JL%'").toInt(),
              1 + 2 * kRounds);
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

// Another workstation on node Args[0] taking one number of tq_num in a save of its own: the
// next of the series Args[2] with Args[1] "draw", else Args[2] as typed, under the locks of
// its series, when no live row has it. Prints "stored NUMBER" or "taken", then every message
// shown.
const bool kNumberClerk = RegisterChildRole(QStringLiteral("number-clerk"), [](const QStringList& Args) {
    ScriptedDialogs dialogs;
    Workstation w;
    if (!w.connect(Args.value(0).toInt()) || !ReadyThenWait())
        return 100;
    TqoQuery q(nullptr, w.global->Connection);
    const QString number = Args.value(2);
    QString result;
    RunInTransaction(w.global->Connection, [&] {
        QString message, n = number;
        if (Args.value(1) == QLatin1String("draw"))
            n = q.DrawPrefixedNumber("tq_num", "Bukti", number, 4, "Hapus = 0", message);
        else if (!q.LockNumber("tq_num", number))
            return false;
        else if (q.RecordExists("tq_num", "Hapus = 0 AND Bukti = " + SqlStr(number)))
            n.clear();
        result = n.isEmpty() ? QStringLiteral("taken") : QStringLiteral("stored ") + n;
        return !n.isEmpty() && q.InsertInto("tq_num", "Bukti", SqlStr(n));
    });
    std::printf("%s\n", qPrintable(result));
    for (const ScriptedDialogs::Shown& m : dialogs.shown)
        std::printf("%s\n", qPrintable(m.text));
    return 0;
});

// A number is drawn under the lock row of its series alone: while this workstation holds its
// draw of May's series open, another drawing or typing a number of another series saves at
// once; one drawing from May or typing a number of it waits until this one has committed and
// then draws the next or finds the typed one taken.
TEST_F(QueryTest, ADrawHoldsOnlyItsOwnSeries)
{
    exec("CREATE TABLE IF NOT EXISTS tq_num (Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, "
         "Bukti VARCHAR(20) NOT NULL, Hapus TINYINT(1) NOT NULL DEFAULT 0)");
    // On a cluster a lock holds on its own node: the other workstation works on the same one.
    const QString node = QString::number(nodeOf(f->Connection->UnixSocket()));
    // Whether the other workstation stands in a lock row's statement, which it cannot leave
    // while this one holds the row.
    const auto otherWaits = [&] {
        if (!q().OpenSQL("SELECT COUNT(*) AS n FROM information_schema.PROCESSLIST WHERE DB = Database() "
                         "AND ID <> Connection_Id() AND INFO LIKE '%INTO qosylock%'"))
            return false;
        const bool waits = q().FieldByName("n").AsInteger() > 0;
        q().Close();
        return waits;
    };
    const struct {
        const char* why;
        const char* how;
        const char* number;
        bool waits;
        const char* result;
    } cases[] = {
        {"June drawn", "draw", "JL/24/06/", false, "stored JL/24/06/0001"},
        {"a number of June typed", "type", "JL/24/06/0001", false, "stored JL/24/06/0001"},
        {"a number counted first typed", "type", "0001/JL/24/05", false, "stored 0001/JL/24/05"},
        {"another prefix drawn", "draw", "JL/24/05/X", false, "stored JL/24/05/X0001"},
        {"May drawn", "draw", "JL/24/05/", true, "stored JL/24/05/0002"},
        {"the number of May drawn here typed", "type", "JL/24/05/0001", true, "taken"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        exec("DELETE FROM tq_num");
        f.dialogs.clear();
        ASSERT_TRUE(f->Connection->StartTransaction());
        QString message;
        const QString mine = q().DrawPrefixedNumber("tq_num", "Bukti", "JL/24/05/", 4, "Hapus = 0", message);
        EXPECT_EQ(mine, "JL/24/05/0001");
        ASSERT_TRUE(q().InsertInto("tq_num", "Bukti", SqlStr(mine)));
        TChildren other(StartTogether(QStringLiteral("number-clerk"), {{node, c.how, c.number}}));
        ASSERT_EQ(other.size(), size_t(1));
        if (c.waits)
            EXPECT_TRUE(QTest::qWaitFor(otherWaits, 10 * 60 * 1000));
        else
            EXPECT_EQ(other.Finish(10 * 60 * 1000), QString());
        EXPECT_TRUE(f->Connection->Commit());
        EXPECT_EQ(other.Finish(10 * 60 * 1000), QString());
        EXPECT_EQ(other.Output(0).trimmed(), QString::fromLatin1(c.result));
        EXPECT_TRUE(f.dialogs.shown.isEmpty());
    }
}

// A prefixed number reads the whole numeric tail after the prefix and stops at its width:
// past JL/9999 the counter would repeat 10000 (its first four digits read 1000), so it
// refuses with a message instead.
TEST_F(QueryTest, PrefixedNumbersReadTheWholeTailAndStopAtTheirWidth)
{
    exec("CREATE TABLE IF NOT EXISTS tq_num (Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, "
         "Bukti VARCHAR(20) NOT NULL, Hapus TINYINT(1) NOT NULL DEFAULT 0)");
    struct Case {
        const char* reason;
        QStringList stored;  // live rows
        const char* drawn;   // empty: refused with the message
    } cases[] = {
        {"none yet", {}, "JL/0001"},
        {"the highest live one, tails of other forms left out",
         {"JL/0007", "JL/0012A", "JL/X", "BL/0500", "JL/"}, "JL/0008"},
        {"a short typed tail counts by its value", {"JL/0003", "JL/45"}, "JL/0046"},
        {"the last of the width", {"JL/9998"}, "JL/9999"},
        {"past the width", {"JL/9999"}, ""},
        {"a longer typed tail", {"JL/0001", "JL/12345"}, ""},
        {"leading zeros beyond the width", {"JL/00042"}, "JL/0043"},
    };
    for (const Case& c : cases) {
        exec("DELETE FROM tq_num");
        exec("INSERT INTO tq_num (Bukti, Hapus) VALUES ('JL/99999', 1)");  // deleted: no part
        for (const QString& b : c.stored)
            exec("INSERT INTO tq_num (Bukti) VALUES (" + SqlStr(b) + ")");
        ASSERT_TRUE(f->Connection->StartTransaction());
        QString message = "old";
        const QString drawn = q().DrawPrefixedNumber("tq_num", "Bukti", "JL/", 4, "Hapus = 0", message);
        f->Connection->Rollback();
        EXPECT_EQ(drawn, QString::fromLatin1(c.drawn)) << c.reason;
        EXPECT_EQ(message, drawn.isEmpty() ? "Nomor otomatis JL/ sudah habis (terakhir JL/9999), "
                                             "data tidak bisa disimpan."
                                           : "")
            << c.reason;
    }
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

// A number whose counter comes first reads the whole numeric head before its suffix, only of
// numbers with that suffix, and stops at its width.
TEST_F(QueryTest, SuffixedNumbersReadTheWholeHeadAndStopAtTheirWidth)
{
    exec("CREATE TABLE IF NOT EXISTS tq_num (Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, "
         "Bukti VARCHAR(20) NOT NULL, Hapus TINYINT(1) NOT NULL DEFAULT 0)");
    struct Case {
        const char* reason;
        QStringList stored;  // live rows
        const char* drawn;   // empty: refused with the message
    } cases[] = {
        {"none yet", {}, "0001/PO/IV/21"},
        {"the highest of the month, other months and forms left out",
         {"0007/PO/IV/21", "0050/PO/V/21", "0060/PO/IV/22", "A12/PO/IV/21", "0070/PO/XIV/21"},
         "0008/PO/IV/21"},
        {"a head past four digits is read whole", {"0001/PO/IV/21", "10000/PO/IV/21"}, ""},
        {"the last of the width", {"9998/PO/IV/21"}, "9999/PO/IV/21"},
        {"past the width", {"9999/PO/IV/21"}, ""},
    };
    for (const Case& c : cases) {
        exec("DELETE FROM tq_num");
        exec("INSERT INTO tq_num (Bukti, Hapus) VALUES ('9999/PO/IV/21', 1)");  // deleted: no part
        for (const QString& b : c.stored)
            exec("INSERT INTO tq_num (Bukti) VALUES (" + SqlStr(b) + ")");
        ASSERT_TRUE(f->Connection->StartTransaction());
        QString message = "old";
        const QString drawn = q().DrawSuffixedNumber("tq_num", "Bukti", "/PO/IV/21", 4, "Hapus = 0", message);
        f->Connection->Rollback();
        EXPECT_EQ(drawn, QString::fromLatin1(c.drawn)) << c.reason;
        EXPECT_EQ(message, drawn.isEmpty() ? "Nomor otomatis /PO/IV/21 sudah habis (terakhir "
                                             "9999/PO/IV/21), data tidak bisa disimpan."
                                           : "")
            << c.reason;
    }
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

// A lock is a row of the lock table, held to the end of the transaction and written, so that
// a cluster sees two holders as a conflict: a second workstation waits for it, gives up
// after its time with the message, and takes it once the first has committed. A drawn number
// is written into its counter row.
TEST_F(QueryTest, LocksAreRowsHeldToTheTransactionsEndAndDrawsAreCounted)
{
    exec("CREATE TABLE IF NOT EXISTS tq_num (Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, "
         "Bukti VARCHAR(20) NOT NULL, Hapus TINYINT(1) NOT NULL DEFAULT 0)");
    exec("DELETE FROM tq_num");
    exec("DELETE FROM qoSYLock");
    exec("DELETE FROM qoSYCounter");
    // On a cluster a lock holds on its own node: the other workstation works on the same one.
    Workstation other;
    ASSERT_TRUE(other.connect(nodeOf(f->Connection->UnixSocket())));
    TqoDBMySQL* second = other.global->Connection;

    ASSERT_TRUE(f->Connection->StartTransaction());
    QString message;
    EXPECT_EQ(q().DrawPrefixedNumber("tq_num", "Bukti", "JL/", 4, "Hapus = 0", message), "JL/0001");
    EXPECT_TRUE(f->Connection->LockName("Tutup Buku"));
    ASSERT_TRUE(second->StartTransaction());
    const QString series = TqoQuery::SeriesLockName("tq_num", "JL/", QString());
    EXPECT_FALSE(second->LockName(series, 1));
    EXPECT_EQ(f.dialogs.errors(), QStringList{TqoDBMySQL::FaultText(TqoDBMySQL::TFault::LockTimeout)});
    EXPECT_TRUE(f->Connection->Commit());
    EXPECT_TRUE(second->LockName(series, 1));
    EXPECT_TRUE(second->Rollback());
    EXPECT_EQ(scalarText("SELECT Group_Concat(NamaLock, '=', Dipakai ORDER BY NamaLock) FROM qoSYLock"),
              "tq_num#jl/*=1,tutup buku=1");
    EXPECT_EQ(scalarText("SELECT Group_Concat(Tabel, ':', Awalan, '=', Nomor, '/', Tarikan) "
                         "FROM qoSYCounter"),
              "tq_num:JL/=1/1");
    // Outside a transaction there is nothing to hold a lock to.
    EXPECT_FALSE(f->Connection->LockName("tq_num"));
    EXPECT_EQ(f.dialogs.errors().size(), 2);
}

// Text column widths come from the server once per table, in characters, any letter case.
TEST_F(QueryTest, TextWidthsAreTheColumnsCharacters)
{
    exec("DROP TABLE IF EXISTS tq_text");
    exec("CREATE TABLE tq_text (Id INT, Kode VARCHAR(20), Catatan TEXT, Nama CHAR(5)) "
         "DEFAULT CHARSET=utf8mb4");
    TqoDBMySQL& c = *f->Connection;
    struct Case {
        const char* table;
        const char* column;
        int width;
    } cases[] = {
        {"tq_text", "Kode", 20}, {"TQ_TEXT", "kode", 20}, {"tq_text", "Nama", 5},
        {"tq_text", "Catatan", 16383},  // 65,535 bytes, four to a character
        {"tq_text", "Id", 0},           {"tq_text", "Tidak", 0},
        {"tq_none", "Kode", 0},         {"qoSYMUser", "KdMUser", 100},
    };
    for (const Case& k : cases)
        EXPECT_EQ(c.TextWidth(k.table, k.column), k.width) << k.table << "." << k.column;
    // Read once: a later change of the table is not asked for again.
    exec("ALTER TABLE tq_text MODIFY Kode VARCHAR(30)");
    EXPECT_EQ(c.TextWidth("tq_text", "Kode"), 20);
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

// A text too long for its column is refused by the server; the user reads which column in
// his own words instead of the server's.
TEST_F(QueryTest, TextTooLongForItsColumnIsAWarningNamingTheColumn)
{
    EXPECT_FALSE(q().InsertInto("tq", "Kode", SqlStr(QString(21, u'x'))));
    EXPECT_EQ(f.dialogs.texts(TqoDialogService::Warning),
              QStringList{"Isian Kode terlalu panjang, data tidak bisa disimpan."});
    EXPECT_TRUE(f.dialogs.errors().isEmpty());
    EXPECT_EQ(rows(), 0);
}

// Drawing needs the saving transaction: outside one nothing is drawn.
TEST_F(QueryTest, DrawingOutsideATransactionIsRefused)
{
    EXPECT_EQ(q().DrawNumber("tq", "Id", ""), 0);
    EXPECT_EQ(f.dialogs.errors().size(), 1);
}

// ---- connect and the "Database Setting" dialog ------------------------------------------

struct ConnectParams {
    QString db = databaseName();
    QString host = dbParams().host;
    QString user = dbParams().user;
    QString pwd = dbParams().password;
    int port = dbParams().port;
};

TEST(Connect, SilentWithWorkingValuesShowsNoDialogAndCancelMakesNoAttempt)
{
    ScriptedDialogs dialogs;
    TqoDBMySQL c;
    c.SetUnixSocket(dbParams().socket);
    int prompts = 0;
    c.SetPrompt([&](TqoDBSettingValues&) { ++prompts; return false; });
    ConnectParams v;
    EXPECT_TRUE(c.Connect(v.db, v.host, v.user, v.pwd, v.port, true));
    EXPECT_EQ(prompts, 0);
    // Through the configured socket, else host and port.
    for (const QString& socket : {dbParams().socket, QString()}) {
        TqoDBMySQL other;
        other.SetUnixSocket(socket);
        ConnectParams w;
        ASSERT_TRUE(other.Connect(w.db, w.host, w.user, w.pwd, w.port, true));
        TqoQuery q(nullptr, &other);
        ASSERT_TRUE(q.OpenSQL("SELECT HOST FROM information_schema.PROCESSLIST "
                              "WHERE ID = CONNECTION_ID()"));
        const QString host = q.FieldByName("HOST").AsString();
        // A TCP client is listed with its port ("localhost:50994"), a socket client without.
        EXPECT_EQ(host.contains(':'), socket.isEmpty()) << qPrintable(host);
    }
    EXPECT_TRUE(c.Disconnect());
    EXPECT_FALSE(c.Connected());

    EXPECT_FALSE(c.Connect(v.db, v.host, v.user, v.pwd, v.port, false));
    EXPECT_EQ(prompts, 1);
    EXPECT_FALSE(c.Connected());
}

// A wrong password is corrected in the dialog; a cleared "Use Default Password" stays cleared
// for the next attempt of the same call; the parameters return the values that connected.
TEST(Connect, WrongPasswordCorrectedInTheDialog)
{
    ScriptedDialogs dialogs;
    TqoDBMySQL c;
    c.SetUnixSocket(dbParams().socket);
    const QString right = dbParams().password;
    // The dialog as the program installs it, answered as a user answers it.
    c.SetPrompt(TFormqoSetDBMySQL::Prompt(0xF0F0F0, 0x808080));
    int prompts = 0;
    for (int ask = 0; ask < 2; ++ask)
        whenModalIs<TFormqoSetDBMySQL>([&](TFormqoSetDBMySQL* d) {
            ++prompts;
            EXPECT_TRUE(d->LabelOnConnError->isVisible());
            EXPECT_FALSE(d->LabelRestartServer->isVisible());
            EXPECT_TRUE(d->EditPassword->text().isEmpty());  // never shows the password
            if (prompts == 1) {
                EXPECT_TRUE(d->CheckBoxPassword->isChecked());
                d->CheckBoxPassword->click();
                d->EditPassword->setText("still wrong");
            } else {
                EXPECT_FALSE(d->CheckBoxPassword->isChecked());
                EXPECT_TRUE(d->EditPassword->isEnabled());
                d->EditPassword->setText(right);
            }
            d->ButtonOk->click();
        });
    ConnectParams v;
    v.pwd = "wrong-password";
    EXPECT_TRUE(c.Connect(v.db, v.host, v.user, v.pwd, v.port, true));
    EXPECT_EQ(prompts, 2);
    EXPECT_EQ(v.pwd, right);
    EXPECT_EQ(c.Password(), right);
}

// Reconnect comes back only with an open connection: Cancel shows the dialog again.
TEST(Connect, ReconnectAsksUntilTheConnectionIsOpen)
{
    ScriptedDialogs dialogs;
    TqoDBMySQL c;
    c.SetUnixSocket(dbParams().socket);
    ConnectParams v;
    ASSERT_TRUE(c.Connect(v.db, v.host, v.user, v.pwd, v.port, true));
    int prompts = 0;
    c.SetPrompt([&](TqoDBSettingValues& d) {
        ++prompts;
        EXPECT_EQ(d.HostName, v.host);
        EXPECT_EQ(d.DatabaseName, v.db);
        EXPECT_TRUE(d.UseDefaultPassword);
        return prompts >= 3;  // Cancel twice, then OK with the values as filled in
    });
    EXPECT_TRUE(c.Reconnect());
    EXPECT_EQ(prompts, 3);
    EXPECT_TRUE(c.Connected());
}

// The connection shows no window of its own: without a prompt a refused connect asks nobody
// and fails, and a reconnect tries the same values once.
TEST(Connect, WithoutAPromptNothingIsAsked)
{
    ScriptedDialogs dialogs;
    TqoDBMySQL c;
    c.SetUnixSocket(dbParams().socket);
    ConnectParams v;
    v.pwd = "wrong-password";
    EXPECT_EQ(modalsOpenedBy([&] { EXPECT_FALSE(c.Connect(v.db, v.host, v.user, v.pwd, v.port, false)); }),
              QStringList());
    ConnectParams w;
    ASSERT_TRUE(c.Connect(w.db, w.host, w.user, w.pwd, w.port, true));
    EXPECT_TRUE(c.Reconnect());
    EXPECT_TRUE(c.Connected());
}

TEST(SetDBMySQLForm, FieldsEditsAndHints)
{
    TFormqoSetDBMySQL d;
    d.HostName = "db.local";
    d.UserName = "kasir";
    d.Password = "rahasia";
    d.Port = 3307;
    d.show();
    EXPECT_EQ(d.windowTitle(), "Database Setting");
    EXPECT_FALSE(d.LabelOnConnError->isVisible());  // no database name
    EXPECT_FALSE(d.LabelRestartServer->isVisible());
    EXPECT_EQ(d.EditPort->text(), "3307");
    EXPECT_FALSE(d.EditPassword->isEnabled());
    EXPECT_EQ(d.EditPassword->echoMode(), QLineEdit::Password);
    d.EditPort->setText("33x");
    d.EditDatabaseName->setText("ombrit");
    d.ButtonOk->click();
    EXPECT_TRUE(d.Accepted);
    EXPECT_EQ(d.Password, "rahasia");  // default password kept
    EXPECT_EQ(d.Port, 0);
    EXPECT_EQ(d.DatabaseName, "ombrit");

    d.show();
    EXPECT_FALSE(d.Accepted);
    EXPECT_TRUE(d.LabelOnConnError->isVisible());
    d.CheckBoxPassword->click();
    EXPECT_TRUE(d.EditPassword->isEnabled());
    d.ButtonOk->click();
    EXPECT_EQ(d.Password, "");  // cleared check box, empty edit: an empty password
    EXPECT_FALSE(d.UseDefaultPassword);

    d.show();
    d.ButtonCancel->click();
    EXPECT_FALSE(d.Accepted);
}

}  // namespace
