// A statement of the commands that the server ends in a deadlock left nothing behind (each runs
// in autocommit): it runs again and the command goes on.
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "dbtool/qoDbStop.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;

namespace {

class DbRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both sessions on one node: the deadlock is that node's own.
        pinNode(0);
        ASSERT_TRUE(exec(QStringLiteral("DROP TABLE IF EXISTS dbrun_t, dbrun_heavy")));
        ASSERT_TRUE(exec(QStringLiteral("CREATE TABLE dbrun_t (id INT PRIMARY KEY, v INT) ENGINE=InnoDB")));
        ASSERT_TRUE(exec(QStringLiteral("CREATE TABLE dbrun_heavy (id INT PRIMARY KEY) ENGINE=InnoDB")));
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO dbrun_t VALUES (1, 0), (2, 0)")));
    }
    void TearDown() override
    {
        exec(QStringLiteral("DROP TABLE IF EXISTS dbrun_t, dbrun_heavy"));
        pinNode(-1);
    }
};

TEST_F(DbRunTest, AStatementEndedInADeadlockRunsAgain)
{
    // The workstation: a transaction with much written, so that the server ends the other side.
    QSqlDatabase holder = openConnection(QStringLiteral("dbrun-holder"));
    QSqlQuery h(holder);
    ASSERT_TRUE(h.exec(QStringLiteral("START TRANSACTION")));
    ASSERT_TRUE(h.exec(QStringLiteral("INSERT INTO dbrun_heavy SELECT seq FROM seq_1_to_2000")));
    ASSERT_TRUE(h.exec(QStringLiteral("UPDATE dbrun_t SET v = v + 1 WHERE id = 1")));
    const QString holderId = scalarText(QStringLiteral("SELECT CONNECTION_ID()"), holder);
    const QString deadlocks = QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS "
                                             "WHERE VARIABLE_NAME = 'INNODB_DEADLOCKS'");
    // The test looks on the same node: a node counts and lists its own.
    const QSqlDatabase watch = openConnection(QStringLiteral("dbrun-watch"));
    const qlonglong deadlocksBefore = scalar(deadlocks, watch).toLongLong();

    // The command's statement takes row 2, then waits for row 1.
    std::atomic<int> done{0};
    QString error;
    std::thread command([&] {
        {
            QSqlDatabase db = openConnection(QStringLiteral("dbrun-command"));
            QSqlQuery q(db);
            const bool ran = DbRun(q, QStringLiteral("UPDATE dbrun_t SET v = v + 10 WHERE id IN (1, 2) ORDER BY id DESC"));
            if (!ran) error = q.lastError().text();
            done = ran ? 1 : 2;
        }
        QSqlDatabase::removeDatabase(QStringLiteral("dbrun-command"));
    });
    const auto ended = qScopeGuard([&] {
        if (!command.joinable()) return;
        h.exec(QStringLiteral("ROLLBACK"));
        command.join();
    });
    const QString waiting = QStringLiteral(
        "SELECT COUNT(*) FROM information_schema.INNODB_TRX WHERE trx_state = 'LOCK WAIT' AND trx_mysql_thread_id <> %1")
                                .arg(holderId);
    // The server refreshes its list of transactions only once it has not been read for a tenth
    // of a second: it is asked no more often.
    while (done == 0 && scalarText(waiting, watch) == QLatin1String("0")) QThread::msleep(200);
    ASSERT_EQ(done.load(), 0) << error.toStdString();
    // Row 2 closes the circle: the server ends the lighter side, the command's statement.
    EXPECT_TRUE(h.exec(QStringLiteral("UPDATE dbrun_t SET v = v + 1 WHERE id = 2"))) << h.lastError().text().toStdString();
    EXPECT_TRUE(h.exec(QStringLiteral("COMMIT")));
    command.join();
    EXPECT_EQ(done.load(), 1) << error.toStdString();
    EXPECT_GT(scalar(deadlocks, watch).toLongLong(), deadlocksBefore) << "the server ended no statement in a deadlock";
    // The workstation's work and the command's, each once.
    EXPECT_EQ(rowTexts(QStringLiteral("SELECT CONCAT(id, ':', v) FROM dbrun_t ORDER BY id"), watch),
              (QStringList{QStringLiteral("1:11"), QStringLiteral("2:11")}));
}

}  // namespace
