// The cost of a purchase return whose purchase was partly sold in a month already costed,
// worked by hand: the return takes what is left of its own purchase first, the rest by FIFO
// from the next layer, and its pieces name both; the same in memory and statement by
// statement.
#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

#include "inventory/qoRunFIFO.h"
#include "tests/inventory_fifo/Book.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;
using namespace ombrit::test::book;

namespace {

class ReturnCostTest : public ::testing::TestWithParam<bool> {
public:
    GlobalFixture f;
};

// PB-1 10 at 100 and PB-2 10 at 120 in January, an invoice of 4 taking them from PB-1, and
// January costed; the return of 8 units of PB-1 entered in February and February costed: it
// finds 6 left of PB-1 and takes 2 of PB-2, (6 x 100 + 2 x 120) / 8 = 105, 840 in all; 8 of
// PB-2 stay in the layers.
TEST_P(ReturnCostTest, ReturnOfAPartlySoldPurchase)
{
    clear();
    const int a = item("A");
    const Saved p1 = doc(Beli, at(1, 5), a, 10, "HPP = 100");
    const Saved p2 = doc(Beli, at(1, 6), a, 10, "HPP = 120");
    const Saved j = doc(Jual, at(1, 10), a, 4);
    QProgressBar bar;
    QLabel label;
    const auto run = [&](const QDate& Start) {
        TRunFIFO r(nullptr, &f.global(), &bar, &label);
        r.StatementWalk = GetParam();
        return r.Run(QString(), false, false, Start);
    };
    ASSERT_TRUE(run(QDate(2024, 1, 1))) << qPrintable(f.dialogs.errors().join('\n'));
    const Saved r = doc(RBeli, at(2, 1), a, 8, {}, QStringLiteral("IdTBeli = %1").arg(p1.Id));
    ASSERT_TRUE(run(QDate(2024, 2, 1))) << qPrintable(f.dialogs.errors().join('\n'));

    EXPECT_EQ(scalarText(QStringLiteral("SELECT CONCAT(HPP, ' ', HPPTotal) FROM qoAPTRBeliD WHERE IdTRBeliD = %1").arg(r.IdD)),
              "105.0000 840.0000");
    EXPECT_EQ(rowTexts(QStringLiteral("SELECT IdTRBeli, IdTRBeliD, IdMBrg, JenisTrans, IdTrans, IdTransD, Qty, HPP "
                                      "FROM qoAPTRBeliDF ORDER BY IdTRBeliDF")),
              (QStringList{QStringLiteral("%1|%2|%3|PBL|%4|%5|6|100.0000").arg(r.Id).arg(r.IdD).arg(a).arg(p1.Id).arg(p1.IdD),
                           QStringLiteral("%1|%2|%3|PBL|%4|%5|2|120.0000").arg(r.Id).arg(r.IdD).arg(a).arg(p2.Id).arg(p2.IdD)}));
    EXPECT_EQ(scalarText(QStringLiteral("SELECT CONCAT(HPP, ' ', HPPTotal) FROM qoARTJualD WHERE IdTJualD = %1").arg(j.IdD)),
              "100.0000 400.0000");
    EXPECT_EQ(rowTexts("SELECT JenisTrans, IdTrans, Qty, HPP FROM qoINLFIFO WHERE Qty <> 0"),
              QStringList{QStringLiteral("PBL|%1|8|120.0000").arg(p2.Id)});
}

INSTANTIATE_TEST_SUITE_P(Walks, ReturnCostTest, ::testing::Values(false, true),
                         [](const auto& Info) { return Info.param ? "Statements" : "Memory"; });

}  // namespace
