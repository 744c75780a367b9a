// The temporary tables of the list and open-quantity queries: made anew with their index,
// a failing statement ends the build, and no build runs while a save's transaction is open.
#include <gtest/gtest.h>

#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoQuery.h"
#include "foundation/query/qoTempTable.h"
#include "foundation/query/qoTransaction.h"
#include "tests/support/GlobalFixture.h"

using namespace ombrit::test;

namespace {

class TempTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        exec("DROP TABLE IF EXISTS tsrc");
        exec("CREATE TABLE tsrc (IdH INT NOT NULL, IdD INT NOT NULL, Qty INT NOT NULL)");
        exec("INSERT INTO tsrc VALUES (1, 10, 4), (1, 10, 2), (2, 20, 5)");
    }

    // Reads on the fixture's own connection: temporary tables are private to it.
    QString sums(const QString& table)
    {
        QStringList out;
        if (q.OpenSQL("SELECT IdD, Qty FROM " + table + " ORDER BY IdD")) {
            for (; !q.Eof(); q.Next())
                out << q.FieldByName("IdD").AsString() + "=" + q.FieldByName("Qty").AsString();
            q.Close();
        }
        return out.join(", ");
    }

    GlobalFixture f;
    TqoQuery q{nullptr, f->Connection};
    const TqoTempTable sum{"tempT_Sum", "IdD, IdH",
                           "SELECT IdH, IdD, sum(Qty) as Qty FROM tsrc GROUP BY IdH, IdD"};
};

TEST_F(TempTableTest, EachBuildReplacesTheTableAndDeclaresItsIndex)
{
    ASSERT_TRUE(BuildTempTables(q, {sum}));
    EXPECT_EQ(sums("tempT_Sum"), "10=6, 20=5");
    exec("INSERT INTO tsrc VALUES (2, 20, 1)");
    ASSERT_TRUE(BuildTempTables(q, {sum}));
    EXPECT_EQ(sums("tempT_Sum"), "10=6, 20=6");
    ASSERT_TRUE(q.OpenSQL("SHOW INDEX FROM tempT_Sum"));
    QStringList index;
    for (; !q.Eof(); q.Next())
        index << q.FieldByName("Key_name").AsString() + ":" + q.FieldByName("Column_name").AsString();
    q.Close();
    EXPECT_EQ(index, QStringList({"index1:IdD", "index1:IdH"}));
    EXPECT_TRUE(f.dialogs.errors().isEmpty());
}

// A table asked for in another engine is made in it, with the same index and rows.
TEST_F(TempTableTest, AnEngineGivenIsTheTablesEngine)
{
    TqoTempTable memory = sum;
    memory.Engine = "MEMORY";
    ASSERT_TRUE(BuildTempTables(q, {memory}));
    EXPECT_EQ(sums("tempT_Sum"), "10=6, 20=5");
    ASSERT_TRUE(q.OpenSQL("SHOW CREATE TABLE tempT_Sum"));
    const QString create = q.FieldByName("Create Table").AsString();
    q.Close();
    EXPECT_TRUE(create.contains("ENGINE=MEMORY")) << create.toStdString();
    EXPECT_TRUE(create.contains("KEY `index1` (`IdD`,`IdH`)")) << create.toStdString();
}

// The second table's SELECT fails: the build stops with the server's error shown, and the
// earlier build's copy of that table is gone, so nothing can be read over stale figures.
TEST_F(TempTableTest, AFailingStatementEndsTheBuildWithItsError)
{
    const TqoTempTable other{"tempT_Other", "IdD", "SELECT IdD FROM tsrc"};
    ASSERT_TRUE(BuildTempTables(q, {sum, other}));
    const TqoTempTable broken{"tempT_Other", "IdD", "SELECT IdD, NoSuchColumn FROM tsrc"};
    EXPECT_FALSE(BuildTempTables(q, {sum, broken}));
    ASSERT_EQ(f.dialogs.errors().size(), 1);
    EXPECT_TRUE(f.dialogs.errors().first().contains("NoSuchColumn"));
    EXPECT_FALSE(q.OpenSQL("SELECT * FROM tempT_Other"));
}

// Refused inside a transaction, whose work stays uncommitted: the roll-back removes it.
TEST_F(TempTableTest, ABuildInsideATransactionIsRefusedAndCommitsNothing)
{
    {
        TqoTransaction t(f->Connection);
        ASSERT_TRUE(t.Started());
        ASSERT_TRUE(q.ExecSQL("INSERT INTO tsrc VALUES (9, 90, 1)"));
        EXPECT_FALSE(BuildTempTables(q, {sum}));
        EXPECT_TRUE(f->Connection->InTransaction());
    }  // rolled back
    EXPECT_EQ(f.dialogs.errors(), QStringList{TempTablesInTransactionText});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tsrc WHERE IdH = 9").toInt(), 0);
    EXPECT_FALSE(q.OpenSQL("SELECT * FROM tempT_Sum"));
}

}  // namespace
