// The shared cases of the item arithmetic over the calculator the sales documents use.
#include <gtest/gtest.h>

#include "tests/support/ItemCalcCases.h"

using namespace ombrit::test;

namespace {

// The text must parse as an amount, because the result is dereferenced without a check.
Currency m(const char* text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

TEST(ItemCalcCases, LinesFollowWhatWasTyped)
{
    for (const ItemLineCase& c : kItemLineCases) {
        SCOPED_TRACE(c.why);
        // A fresh line for each case, so no case depends on another; the empty Currency means the
        // subtotal checked below has to come from CalcDetail.
        TItemLine l{c.qty, m(c.hrgStn), m(c.discP), m(c.discV), Currency(), c.amountTyped};
        qoItemCalc::CalcDetail(l, c.field);
        EXPECT_EQ(l.DiscP, m(c.expDiscP));
        EXPECT_EQ(l.DiscV, m(c.expDiscV));
        EXPECT_EQ(l.SubTotal, m(c.expSubTotal));
    }
}

TEST(ItemCalcCases, HeaderFollowsItsAnchors)
{
    // Declared outside the loop because CalcTotal updates it in place: each step starts from the
    // totals the previous one left, so reordering or dropping a step changes what later ones must
    // expect.
    TItemTotals t;
    for (const ItemHeaderStep& s : kItemHeaderSteps) {
        SCOPED_TRACE(s.why);
        qoItemCalc::CalcTotal(t, s.edited, m(s.value), m(s.editDiscP), m(s.editPPNP));
        EXPECT_EQ(t.Bruto, m(s.bruto));
        EXPECT_EQ(t.DiscP, m(s.discP));
        EXPECT_EQ(t.DiscV, m(s.discV));
        EXPECT_EQ(t.DPP, m(s.dpp));
        EXPECT_EQ(t.PPNP, m(s.ppnP));
        EXPECT_EQ(t.PPNV, m(s.ppnV));
        EXPECT_EQ(t.Netto, m(s.netto));
    }
}

}  // namespace
