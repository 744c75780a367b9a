// A node that has not yet applied what another node committed (scripts/test --cluster): the
// connection's probe and the records of the reference masters are read at once, as the node
// has them; every other read and a save's transaction wait until it has caught up; a save's
// reads before its transaction wait once, at the first.
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "foundation/qoGlobal.h"
#include "foundation/qoSYMUser.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoQuery.h"
#include "foundation/query/qoTransaction.h"
#include "ledger/qoGLMPrk.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/HeldNode.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;

namespace {

constexpr int kWriterNode = 0;
constexpr int kBehindNode = 1;

// The node gives up a read's wait after a second instead of the cluster's half a minute, for
// this test alone (test_cluster runs by itself).
class ShortCausalWait {
public:
    explicit ShortCausalWait(int Node) : db_(nodeConnection(Node, QStringLiteral("causal-timeout"), true))
    {
        set(QStringLiteral("PT1S"));
    }
    ~ShortCausalWait() { set(QStringLiteral("PT30S")); }
    ShortCausalWait(const ShortCausalWait&) = delete;
    ShortCausalWait& operator=(const ShortCausalWait&) = delete;

private:
    void set(const QString& Term)
    {
        QSqlQuery(db_).exec(QStringLiteral("SET GLOBAL wsrep_provider_options = 'repl.causal_read_timeout=%1'").arg(Term));
    }
    QSqlDatabase db_;
};

TEST(NodeBehind, ReferenceRecordsAreReadAtOnceEverythingElseWaits)
{
    ASSERT_GT(clusterNodes(), 2) << "run through scripts/test --cluster";
    pinNode(kWriterNode);
    exec("DELETE FROM qoSYMUser WHERE KdMUser = 'ANI'");
    exec("INSERT INTO qoSYMUser (KdMUser, NmMUser, Aktif) VALUES ('ANI', 'Ani', 1)");
    const int user = scalar("SELECT IdMUser FROM qoSYMUser WHERE KdMUser = 'ANI'").toInt();
    exec("DELETE FROM qoGLMPrk WHERE IdMPrk = 13");
    exec("INSERT INTO qoGLMPrk (Periode, IdMPrk, KdMPrk, NmMPrk, Aktif) VALUES (0, 13, '1301', 'Kas', 1)");

    ScriptedDialogs dialogs;
    Workstation w;
    ASSERT_TRUE(w.connect(kBehindNode));
    TDBMUser users(nullptr, w.global.get());
    TDBMPrk accounts(nullptr, w.global.get());
    TMUser u;
    TMPrk a;
    // Read with the node's wait: both rows have reached it.
    ASSERT_TRUE(accounts.GetById(13, a));
    ASSERT_TRUE(users.GetById(user, u));

    {
        auto held = std::make_unique<HeldNode>(kBehindNode, kWriterNode);
        ASSERT_TRUE(held->ok()) << held->error().toStdString();
        // Straight on the writer's node: the test's own writes wait for every node.
        QSqlQuery writer(nodeConnection(kWriterNode, QStringLiteral("behind-writer"), true));
        ASSERT_TRUE(writer.exec("UPDATE qoSYMUser SET NmMUser = 'Ani Lestari' WHERE IdMUser = " + QString::number(user)));
        ASSERT_TRUE(writer.exec("UPDATE qoGLMPrk SET NmMPrk = 'Kas Besar' WHERE IdMPrk = 13"));
        const ShortCausalWait shortWait(kBehindNode);

        TqoQuery q(nullptr, w.global->Connection);
        EXPECT_TRUE(q.TestConnection());
        q.Close();
        ASSERT_TRUE(users.GetById(user, u));
        EXPECT_EQ(u.NmMUser, "Ani") << "as the node has it";
        EXPECT_EQ(dialogs.errors(), QStringList());

        EXPECT_FALSE(accounts.GetById(13, a)) << "the account's read waits for the node";
        EXPECT_FALSE(dialogs.errors().isEmpty());
        dialogs.clear();
        TqoTransaction save(w.global->Connection);
        EXPECT_FALSE(save.Started()) << "a save waits for the node";
        dialogs.clear();
    }

    // Caught up, the node answers with the other node's writes.
    w.global->Connection->ClearConflict();
    ASSERT_TRUE(accounts.GetById(13, a));
    EXPECT_EQ(a.NmMPrk, "Kas Besar");
    ASSERT_TRUE(users.GetById(user, u));
    EXPECT_EQ(u.NmMUser, "Ani Lestari");
    exec("DELETE FROM qoSYMUser WHERE KdMUser = 'ANI'");
    exec("DELETE FROM qoGLMPrk WHERE IdMPrk = 13");
}

// A save (TqoOneWait, as an entry window's) waits for the node at its first read outside
// its transaction; its later reads there answer as the node has it, its transaction waits
// still; outside a save every read waits again.
TEST(NodeBehind, ASavesReadsWaitOnceItsTransactionAlways)
{
    ASSERT_GT(clusterNodes(), 2) << "run through scripts/test --cluster";
    pinNode(kWriterNode);
    exec("DELETE FROM qoGLMPrk WHERE IdMPrk = 13");
    exec("INSERT INTO qoGLMPrk (Periode, IdMPrk, KdMPrk, NmMPrk, Aktif) VALUES (0, 13, '1301', 'Kas', 1)");

    ScriptedDialogs dialogs;
    Workstation w;
    ASSERT_TRUE(w.connect(kBehindNode));
    TqoDBMySQL* connection = w.global->Connection;
    TDBMPrk accounts(nullptr, w.global.get());
    TMPrk a;
    {
        auto save = std::make_optional<TqoOneWait>(connection);
        ASSERT_TRUE(accounts.GetById(13, a)) << "the first read waits, and the row has reached the node";
        auto held = std::make_unique<HeldNode>(kBehindNode, kWriterNode);
        ASSERT_TRUE(held->ok()) << held->error().toStdString();
        QSqlQuery writer(nodeConnection(kWriterNode, QStringLiteral("behind-writer"), true));
        ASSERT_TRUE(writer.exec("UPDATE qoGLMPrk SET NmMPrk = 'Kas Besar' WHERE IdMPrk = 13"));
        const ShortCausalWait shortWait(kBehindNode);

        ASSERT_TRUE(accounts.GetById(13, a));
        EXPECT_EQ(a.NmMPrk, "Kas") << "as the node has it";
        TqoQuery q(nullptr, connection);
        ASSERT_TRUE(q.OpenSQL(QStringLiteral(
            "SET STATEMENT max_statement_time = 10 FOR SELECT NmMPrk FROM qoGLMPrk WHERE IdMPrk = 13")));
        EXPECT_EQ(q.FieldByName(QStringLiteral("NmMPrk")).AsString(), "Kas");
        q.Close();
        {
            const TqoOneWait nested(connection);
        }
        EXPECT_TRUE(accounts.GetById(13, a)) << "a scope inside the save ends nothing";
        EXPECT_EQ(dialogs.errors(), QStringList());
        {
            TqoTransaction tr(connection);
            EXPECT_FALSE(tr.Started()) << "the save's transaction waits";
        }
        dialogs.clear();
        connection->ClearConflict();

        save.reset();
        EXPECT_FALSE(accounts.GetById(13, a)) << "after the save every read waits";
        dialogs.clear();
        save.emplace(connection);
        EXPECT_FALSE(accounts.GetById(13, a)) << "the next save's first read waits";
        dialogs.clear();
        connection->ClearConflict();
        save.reset();
    }
    ASSERT_TRUE(accounts.GetById(13, a));
    EXPECT_EQ(a.NmMPrk, "Kas Besar");
    exec("DELETE FROM qoGLMPrk WHERE IdMPrk = 13");
}

}  // namespace
