// FIFO cost layers on the real server: layers added and merged by their exact cost, the
// consumption oldest first with its pieces in the consuming line's table, shortages as
// negative layers, a purchase return taking its own purchase first, and a failed read.
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include "foundation/query/qoSQLFormat.h"
#include "inventory/qoRunFIFO.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;

namespace {

Currency money(const char* text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

QDateTime on(int m, int d)
{
    return QDateTime(QDate(2024, m, d), QTime(10, 0));
}

// The rows of Sql, each as its columns joined by "|"; costs are read as the server's text.
QStringList rows(const QString& Sql)
{
    QSqlQuery q(openConnection());
    EXPECT_TRUE(q.exec(Sql)) << qPrintable(Sql);
    QStringList out;
    while (q.next()) {
        QStringList columns;
        for (int c = 0; c < q.record().count(); ++c)
            columns << q.value(c).toString();
        out << columns.join(u'|');
    }
    return out;
}

// The layers: item, source line, code, day, quantity, cost; oldest first.
QStringList layers()
{
    return rows(QStringLiteral("SELECT IdMBrg, IdTrans, IdTransD, JenisTrans, DATE_FORMAT(TglTrans, '%m-%d'), "
                               "Qty, CAST(HPP AS CHAR) FROM qoINLFIFO ORDER BY TglTrans, IdLFIFO"));
}

// The pieces of Table (qoARTJualDF ...): consuming line, then the layer's item, source line,
// code, day, quantity and cost; in the order written.
QStringList pieces(const char* Table)
{
    const QString line = QStringLiteral("Id") + QLatin1String(Table).mid(4).chopped(2);  // IdTJual
    return rows(QStringLiteral("SELECT %1, %1D, IdMBrg, IdTrans, IdTransD, JenisTrans, DATE_FORMAT(TglTrans, '%m-%d'), "
                               "Qty, CAST(HPP AS CHAR) FROM %2 ORDER BY %1DF")
                    .arg(line, QLatin1String(Table)));
}

class FifoLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* t : {"qoINLFIFO", "qoARTJualDF", "qoAPTRBeliDF", "qoINTPenyesuaianDF"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    }

    // An invoice line (RJL, invoice 1, line Line) taking Qty of item 1 on Day.
    bool sell(int Line, int Qty, QDateTime Day, Currency& HPP, Currency& HPPTotal)
    {
        return run.ConsumeFIFO(1, 1, Line, QStringLiteral("RJL"), Day, Qty, HPP, HPPTotal);
    }

    GlobalFixture f;
    TRunFIFO run{nullptr, &f.global()};
};

// Layers A (4 at 100) and B (10 at 120): lines of 6, 12 and 3 cost 640, 1440 and 360; the
// second runs short and leaves a negative layer at B's identity, the third covers it.
TEST_F(FifoLayerTest, WorkedExample)
{
    ASSERT_TRUE(run.AddFIFOLayer(1, 5, 51, "PBL", on(1, 10), 4, money("100")));
    ASSERT_TRUE(run.AddFIFOLayer(1, 6, 61, "PBL", on(1, 20), 10, money("120")));

    Currency hpp, total;
    ASSERT_TRUE(sell(11, 6, on(2, 1), hpp, total));
    EXPECT_EQ(total, money("640"));
    EXPECT_EQ(hpp, money("106.6667"));
    EXPECT_EQ(SqlCurr(hpp), "106.67");
    EXPECT_EQ(layers(), QStringList{"1|6|61|PBL|01-20|8|120.0000"});

    ASSERT_TRUE(sell(12, 12, on(2, 2), hpp, total));
    EXPECT_EQ(total, money("1440"));
    EXPECT_EQ(hpp, money("120"));
    EXPECT_EQ(layers(), QStringList{"1|6|61|PBL|01-20|-4|120.0000"});

    ASSERT_TRUE(sell(13, 3, on(2, 3), hpp, total));
    EXPECT_EQ(total, money("360"));
    EXPECT_EQ(hpp, money("120"));
    EXPECT_EQ(layers(), QStringList{"1|6|61|PBL|01-20|-7|120.0000"});

    EXPECT_EQ(pieces("qoARTJualDF"),
              (QStringList{"1|11|1|5|51|PBL|01-10|4|100.0000", "1|11|1|6|61|PBL|01-20|2|120.0000",
                           "1|12|1|6|61|PBL|01-20|8|120.0000", "1|12|1|6|61|PBL|01-20|4|120.0000",
                           "1|13|1|6|61|PBL|01-20|-4|120.0000", "1|13|1|6|61|PBL|01-20|7|120.0000"}));
    EXPECT_TRUE(f.dialogs.errors().isEmpty()) << qPrintable(f.dialogs.errors().join(u'\n'));
}

// Without any layer the shortage carries the consuming line's own identity at cost 0; its
// pieces go to the adjustment's table.
TEST_F(FifoLayerTest, ShortageWithoutLayers)
{
    Currency hpp = money("9"), total = money("9");
    ASSERT_TRUE(run.ConsumeFIFO(1, 40, 401, "IPY", on(3, 1), 5, hpp, total));
    EXPECT_EQ(hpp, Currency());
    EXPECT_EQ(total, Currency());
    EXPECT_EQ(layers(), QStringList{"1|40|401|IPY|03-01|-5|0.0000"});
    EXPECT_EQ(pieces("qoINTPenyesuaianDF"),
              QStringList{"40|401|1|40|401|IPY|03-01|5|0.0000"});
    EXPECT_TRUE(pieces("qoARTJualDF").isEmpty());
}

// An earlier shortage is taken first as a negative piece: the next line also covers it, at
// the mixed cost, and a later positive layer is then used up further.
TEST_F(FifoLayerTest, EarlierShortageCoveredByTheNextLine)
{
    Currency hpp, total;
    ASSERT_TRUE(run.AddFIFOLayer(1, 5, 51, "PBL", on(1, 10), 2, money("100")));
    ASSERT_TRUE(sell(11, 5, on(1, 15), hpp, total));  // 2 at 100, short 3 at 100
    EXPECT_EQ(total, money("500"));
    ASSERT_TRUE(run.AddFIFOLayer(1, 6, 61, "PBL", on(1, 20), 10, money("130")));
    ASSERT_TRUE(sell(12, 4, on(1, 25), hpp, total));  // -3 at 100, then 7 at 130
    EXPECT_EQ(total, money("610"));                    // -300 + 910
    EXPECT_EQ(hpp, money("152.5"));
    EXPECT_EQ(layers(), QStringList{"1|6|61|PBL|01-20|3|130.0000"});
}

// Equal identities merge, the cost compared as the two decimals written; other items,
// lines or costs are layers of their own. A quantity of 0 takes nothing.
TEST_F(FifoLayerTest, LayerIdentity)
{
    ASSERT_TRUE(run.AddFIFOLayer(1, 5, 51, "PBL", on(1, 10), 3, money("106.67")));
    ASSERT_TRUE(run.AddFIFOLayer(1, 5, 51, "PBL", on(1, 10), 2, money("106.6666")));  // written as 106.67
    ASSERT_TRUE(run.AddFIFOLayer(1, 5, 51, "PBL", on(1, 10), 1, money("106.68")));
    ASSERT_TRUE(run.AddFIFOLayer(1, 5, 52, "PBL", on(1, 10), 1, money("106.67")));
    ASSERT_TRUE(run.AddFIFOLayer(2, 5, 51, "PBL", on(1, 10), 1, money("106.67")));
    EXPECT_EQ(rows("SELECT IdMBrg, IdTransD, Qty, CAST(HPP AS CHAR) FROM qoINLFIFO ORDER BY IdLFIFO"),
              (QStringList{"1|51|5|106.6700", "1|51|1|106.6800", "1|52|1|106.6700", "2|51|1|106.6700"}));

    Currency hpp = money("1"), total = money("1");
    ASSERT_TRUE(sell(11, 0, on(2, 1), hpp, total));
    EXPECT_EQ(hpp, Currency());
    EXPECT_EQ(total, Currency());
    EXPECT_TRUE(pieces("qoARTJualDF").isEmpty());
}

// A purchase return takes from its own purchase's layer before older layers of other
// documents; what that layer lacks comes FIFO.
TEST_F(FifoLayerTest, PurchaseReturnTakesItsPurchaseFirst)
{
    ASSERT_TRUE(run.AddFIFOLayer(1, 1, 0, "ISA", on(1, 1), 10, money("50")));
    ASSERT_TRUE(run.AddFIFOLayer(1, 7, 71, "PBL", on(1, 10), 5, money("80")));

    Currency hpp, total;
    ASSERT_TRUE(run.ConsumeFIFOFromPurchase(1, 7, 30, 301, "PRB", on(1, 12), 3, hpp, total));
    EXPECT_EQ(total, money("240"));
    EXPECT_EQ(hpp, money("80"));
    EXPECT_EQ(layers(), (QStringList{"1|1|0|ISA|01-01|10|50.0000", "1|7|71|PBL|01-10|2|80.0000"}));

    ASSERT_TRUE(run.ConsumeFIFOFromPurchase(1, 7, 31, 311, "PRB", on(1, 13), 4, hpp, total));
    EXPECT_EQ(total, money("260"));  // 2 at 80 from the purchase, 2 at 50 FIFO
    EXPECT_EQ(hpp, money("65"));
    EXPECT_EQ(layers(), QStringList{"1|1|0|ISA|01-01|8|50.0000"});
    EXPECT_EQ(pieces("qoAPTRBeliDF"),
              (QStringList{"30|301|1|7|71|PBL|01-10|3|80.0000", "31|311|1|7|71|PBL|01-10|2|80.0000",
                           "31|311|1|1|0|ISA|01-01|2|50.0000"}));

    // A purchase without layers left: FIFO for the whole quantity.
    ASSERT_TRUE(run.ConsumeFIFOFromPurchase(1, 7, 32, 321, "PRB", on(1, 14), 1, hpp, total));
    EXPECT_EQ(total, money("50"));
}

// A layer read that fails is an error shown and a failed consumption, never a cost of 0;
// a code without a pieces table is refused the same way.
TEST_F(FifoLayerTest, FailuresAreShownNotZero)
{
    ASSERT_TRUE(run.AddFIFOLayer(1, 5, 51, "PBL", on(1, 10), 4, money("100")));
    Currency hpp = money("7"), total = money("7");
    EXPECT_FALSE(run.ConsumeFIFO(1, 1, 11, "ISJ", on(2, 1), 1, hpp, total));
    ASSERT_EQ(f.dialogs.errors().size(), 1);
    EXPECT_TRUE(f.dialogs.errors().first().contains("ISJ"));

    exec("RENAME TABLE qoINLFIFO TO qoINLFIFO_away");
    const bool ok = sell(11, 2, on(2, 1), hpp, total);
    exec("RENAME TABLE qoINLFIFO_away TO qoINLFIFO");
    EXPECT_FALSE(ok);
    EXPECT_EQ(f.dialogs.errors().size(), 2);
    EXPECT_EQ(hpp, money("7"));
    EXPECT_EQ(total, money("7"));
    EXPECT_TRUE(pieces("qoARTJualDF").isEmpty());
}

}  // namespace
