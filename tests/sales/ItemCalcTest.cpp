// The item documents' line and total arithmetic: the calculator over a table of cases, and
// the link that drives it from a small window of header editors and a line grid, one test per
// moment at which the windows recompute.
#include <QApplication>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "forms/qoExtEdits.h"
#include "platform/data/qoDecimalText.h"
#include "platform/data/qoMemDataSet.h"
#include "platform/data/qoMemDataSetModel.h"
#include "sales/qoARItemCalc.h"
#include "sales/qoARItemCalcLink.h"
#include "tests/support/Windows.h"

using namespace qoARItemCalc;

namespace {

Currency m(const char* text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

TARItemLine line(int qty, const char* hrg, const char* discP, const char* discV = "0")
{
    return {qty, m(hrg), m(discP), m(discV), Currency()};
}

TEST(ItemCalc, LineAmountsFollowWhatWasTyped)
{
    struct Case {
        const char* why;
        TARItemLine typed;
        int field;
        const char *discP, *discV, *subTotal;
    } cases[] = {
        {"1.25125 rounds to 1.2512, then 1.25", line(3, "10.01", "12.5"), FieldDiscP, "12.5", "1.25", "26.28"},
        {"0.125 rounds up on its third decimal", line(1, "1", "12.5"), FieldDiscP, "12.5", "0.13", "0.87"},
        {"0.1249", line(1, "1", "12.49"), FieldDiscP, "12.49", "0.12", "0.88"},
        {"a tie at the fourth decimal goes to the even 0.1250, then 0.13", line(1, "99.96", "0.125"),
         FieldHrgStn, "0.125", "0.13", "99.83"},
        {"a tie at the fourth decimal goes to the even 0.1248, then 0.12", line(1, "99.88", "0.125"),
         FieldHrgStn, "0.125", "0.12", "99.76"},
        {"the amount typed makes the percentage", line(2, "10", "0", "2.5"), FieldDiscV, "25", "2.5", "15"},
        {"a third of the price: 33.33 %", line(1, "3", "0", "1"), FieldDiscV, "33.33", "1", "2"},
        {"no price: the amount stands as typed, the percent as it was", line(4, "0", "10", "5"), FieldDiscV, "10",
         "5", "-20"},
        {"no price, percentage typed", line(4, "0", "10"), FieldDiscP, "10", "0", "0"},
        {"quantity 0", line(0, "10.01", "12.5", "1.25"), FieldQty, "12.5", "1.25", "0"},
        {"a negative quantity", line(-2, "10.01", "12.5", "1.25"), FieldQty, "12.5", "1.25", "-17.52"},
        {"a negative amount rounds by RoundCurr, away from zero", line(-1, "0.125", "0"), FieldQty, "0",
         "0", "-0.13"},
        {"another field changes nothing", line(3, "10", "50", "1"), 4, "50", "1", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TARItemLine l = c.typed;
        CalcDetail(l, c.field);
        EXPECT_EQ(l.DiscP, m(c.discP));
        EXPECT_EQ(l.DiscV, m(c.discV));
        EXPECT_EQ(l.SubTotal, m(c.subTotal));
    }
}

// A line walked through what a clerk types, each step from the line the previous one left:
// the one of its discounts typed last stays what was typed, on any quantity and price, and the
// other follows it. Before, a new quantity worked the amount out again from its rounded
// percent: 12.300 a unit, not the 12.345 typed.
TEST(ItemCalc, ALinesTypedDiscountStaysWhatWasTyped)
{
    const struct {
        const char* why;
        int field;
        const char* value;
        const char *discP, *discV, *subTotal;
        bool amountTyped;
    } steps[] = {
        {"2 x 1.000.000", FieldHrgStn, "1000000", "0", "0", "2000000", false},
        {"Disc (Rp) 12.345 typed: 1,23 %", FieldDiscV, "12345", "1.23", "12345", "1975310", true},
        {"3 units: the amount stays", FieldQty, "3", "1.23", "12345", "2962965", true},
        {"1 unit", FieldQty, "1", "1.23", "12345", "987655", true},
        {"a new price: the amount stays, 0,62 % follows", FieldHrgStn, "2000000", "0.62", "12345", "1987655", true},
        {"a price of 0: the amount stays, its percent as it was", FieldHrgStn, "0", "0.62", "12345", "-12345", true},
        {"the price again", FieldHrgStn, "2000000", "0.62", "12345", "1987655", true},
        {"Disc (%) 1 typed: the amount follows", FieldDiscP, "1", "1", "20000", "1980000", false},
        {"4 units: the percent's amount stays", FieldQty, "4", "1", "20000", "7920000", false},
        {"a new price: the amount follows the percent", FieldHrgStn, "1000000", "1", "10000", "3960000", false},
        {"Disc (Rp) 0 typed: the amount typed, 0 %", FieldDiscV, "0", "0", "0", "4000000", true},
        {"a new price keeps the amount 0", FieldHrgStn, "1500000", "0", "0", "6000000", true},
    };
    TARItemLine l = line(2, "0", "0");
    for (const auto& s : steps) {
        SCOPED_TRACE(s.why);
        if (s.field == FieldQty)
            l.Qty = QByteArray(s.value).toInt();
        else
            (s.field == FieldHrgStn ? l.HrgStn : s.field == FieldDiscP ? l.DiscP : l.DiscV) = m(s.value);
        CalcDetail(l, s.field);
        EXPECT_EQ(l.DiscP, m(s.discP));
        EXPECT_EQ(l.DiscV, m(s.discV));
        EXPECT_EQ(l.SubTotal, m(s.subTotal));
        EXPECT_EQ(l.DiscVTyped, s.amountTyped);
    }
}

// A stored or drawn line keeps no word of which discount was typed: an amount that its percent
// does not give back on its price was typed as the amount, so lines stored by earlier builds
// keep their figures on any quantity.
TEST(ItemCalc, AStoredLinesTypedDiscountIsReadFromItsFigures)
{
    const struct {
        const char* why;
        TARItemLine stored;
        bool amountTyped;
    } cases[] = {
        {"12.345 of 1.000.000 (1,23 % gives 12.300)", line(2, "1000000", "1.23", "12345"), true},
        {"257.936,87 of 1.791.324,35 (14,4 % gives 257.950,71)", line(2, "1791324.35", "14.4", "257936.87"), true},
        {"12.300 of 1.000.000 is what 1,23 % gives", line(2, "1000000", "1.23", "12300"), false},
        {"no discount", line(1, "1000", "0", "0"), false},
        {"0,13 of 1 is what 12,5 % gives (0,125 rounds up)", line(1, "1", "12.5", "0.13"), false},
        {"an amount on a price of 0", line(1, "0", "0", "5"), true},
        {"a percent on a price of 0", line(1, "0", "10", "0"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(LineAmountTyped(c.stored), c.amountTyped);
    }
}

TEST(ItemCalc, LinesAddUp)
{
    qint64 qty = -1;
    Currency bruto = m("5");
    SumDetail({}, qty, bruto);
    EXPECT_EQ(qty, 0);
    EXPECT_EQ(bruto, Currency());
    SumDetail({{3, {}, {}, {}, m("26.28")}, {-1, {}, {}, {}, m("-0.13")}, {0, {}, {}, {}, m("0.005")}},
              qty, bruto);
    EXPECT_EQ(qty, 2);
    EXPECT_EQ(bruto, m("26.16"));  // 26.155 rounded once, at the end
}

// A header walked through a sequence of edits; each row starts from the previous row's result.
TEST(ItemCalc, HeaderAmountsFollowTheirAnchors)
{
    struct Step {
        const char* why;
        int edited;
        const char *value, *editDiscP, *editPPNP;
        const char *bruto, *discP, *discV, *dpp, *ppnP, *ppnV, *netto;
    } steps[] = {
        {"lines of 1,000", EditedBruto, "1000", "0", "11", "1000", "0", "0", "1000", "11", "110", "1110"},
        {"discount amount typed: 33.3 %", EditedDiscV, "333", "0", "11", "1000", "33.3", "333", "667", "11",
         "73.37", "740.37"},
        {"a line more: the amount typed holds, its percentage follows", EditedBruto, "2000", "33.3", "11", "2000",
         "16.65", "333", "1667", "11", "183.37", "1850.37"},
        {"PPN percent: the tax base stands", EditedPPNP, "10", "16.65", "11", "2000", "16.65", "333", "1667",
         "10", "166.7", "1833.7"},
        {"PPN typed as amount", EditedPPNV, "140", "16.65", "10", "2000", "16.65", "333", "1667", "8.4", "140",
         "1807"},
        {"a percentage with more decimals; the PPN amount typed holds", EditedDiscP, "12.345", "12.345", "8.4",
         "2000", "12.35", "247", "1753", "7.99", "140", "1893"},
        {"another amount changes nothing", 5, "1", "0", "0", "2000", "12.35", "247", "1753", "7.99", "140",
         "1893"},
        {"the PPN percent typed again: its amount follows", EditedPPNP, "10", "12.35", "7.99", "2000", "12.35",
         "247", "1753", "10", "175.3", "1928.3"},
        {"full discount", EditedDiscP, "100", "100", "10", "2000", "100", "2000", "0", "10", "0", "0"},
        {"then a PPN amount: no base, the amount stands as typed, the percent as it was", EditedPPNV, "50",
         "100", "10", "2000", "100", "2000", "0", "10", "50", "50"},
        {"every line deleted: the discount percentage holds, the PPN amount typed stands", EditedBruto, "0",
         "33.3", "11", "0", "33.3", "0", "0", "10", "50", "50"},
        {"a discount amount without Bruto stands as typed, the percent as it was; nothing that follows below 0",
         EditedDiscV, "10", "33.3", "11", "0", "33.3", "10", "0", "10", "50", "50"},
        {"a line comes: both amounts typed stand, their percentages follow", EditedBruto, "1000", "33.3", "11",
         "1000", "1", "10", "990", "5.05", "50", "1040"},
        {"a discount amount above Bruto: its percentage above 100, nothing that follows below 0", EditedDiscV,
         "1500", "1", "5.05", "1000", "150", "1500", "0", "5.05", "50", "50"},
    };
    TARItemTotals t;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.why);
        CalcTotal(t, s.edited, m(s.value), m(s.editDiscP), m(s.editPPNP));
        EXPECT_EQ(t.Bruto, m(s.bruto));
        EXPECT_EQ(t.DiscP, m(s.discP));
        EXPECT_EQ(t.DiscV, m(s.discV));
        EXPECT_EQ(t.DPP, m(s.dpp));
        EXPECT_EQ(t.PPNP, m(s.ppnP));
        EXPECT_EQ(t.PPNV, m(s.ppnV));
        EXPECT_EQ(t.Netto, m(s.netto));
    }
}

// A figure typed is asked before it is taken: the figure it would take past the range of
// money is named (the window refuses the field typed with it), and what follows an amount
// never wraps. The largest amount is 922.337.203.685.477,5807.
TEST(ItemCalc, FiguresPastTheRangeOfMoneyAreNamedBeforeTheyAreTaken)
{
    const struct {
        const char* why;
        TARItemLine line;
        int field;
        const char* overflow;
    } lines[] = {
        {"a price at the largest amount, once", line(1, "922337203685477.57", "0"), FieldHrgStn, ""},
        {"twice", line(2, "922337203685477.57", "0"), FieldHrgStn, "SubTotal"},
        {"the largest quantity at a price of 1.000.000.000", line(2147483647, "1000000000", "0"), FieldQty,
         "SubTotal"},
        {"the largest quantity at a price that holds", line(2147483647, "429496", "0"), FieldQty, ""},
        {"a percent whose amount passes the range", line(1, "50000", "99999999999999.99"), FieldDiscP, "Disc (Rp)"},
        {"a percent of 1.000.000 stays in range (the line check refuses it above 100)",
         line(1, "50000", "1000000"), FieldDiscP, ""},
        {"an amount at the largest on a price of 50.000, twice: the line passes the range",
         line(2, "50000", "0", "922337203685477.57"), FieldDiscV, "SubTotal"},
        {"a negative amount past the price", line(1, "50000", "0", "-922337203685477.57"), FieldDiscV, "SubTotal"},
    };
    for (const auto& c : lines) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(OverflowOf(c.line, c.field), QLatin1String(c.overflow));
    }
    // The amount passes the price a hundred billion times over: its percent would pass the
    // range, and stays as it was, as on a price of 0.
    TARItemLine l = line(1, "0.01", "10", "922337203685477.57");
    CalcDetail(l, FieldDiscV);
    EXPECT_EQ(l.DiscP, m("10"));

    const auto totals = [](const char* bruto, const char* discP, const char* ppnP) {
        TARItemTotals t;
        CalcTotal(t, EditedBruto, m(bruto), m(discP), m(ppnP));
        return t;
    };
    const struct {
        const char* why;
        TARItemTotals totals;
        int edited;
        const char* value;
        const char* overflow;
    } headers[] = {
        {"PPN (Rp) at the largest: Netto passes", totals("100000", "0", "11"), EditedPPNV, "922337203685477.57",
         "Netto"},
        {"Disc (Rp) at the largest: nothing passes (F2 names it above Bruto)", totals("100000", "0", "11"),
         EditedDiscV, "922337203685477.57", ""},
        {"a Bruto whose 11 % PPN takes Netto past the range", totals("100000", "0", "11"), EditedBruto,
         "831000000000000", "Netto"},
        {"the largest Bruto whose Netto holds", totals("100000", "0", "11"), EditedBruto, "830000000000000", ""},
        {"a stored PPN (%) out of bounds counts at 100: a line of 100.000 passes",
         totals("0", "0", "99999999999999.99"), EditedBruto, "100000", ""},
        {"PPN (%) 100 on the largest Bruto that holds it", totals("0", "0", "100"), EditedBruto,
         "461168601842738.79", ""},
        {"a cent more", totals("0", "0", "100"), EditedBruto, "461168601842738.80", "Netto"},
    };
    for (const auto& c : headers) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(OverflowOf(c.totals, c.edited, m(c.value)), QLatin1String(c.overflow));
    }
    // A Disc amount far above a small Bruto: its percent would pass the range and stays as it
    // was; nothing that follows is below 0.
    TARItemTotals t = totals("0", "5", "11");
    CalcTotal(t, EditedDiscV, m("922337203685477.57"), m("5"), m("11"));
    CalcTotal(t, EditedBruto, m("0.01"), m("5"), m("11"));
    EXPECT_EQ(t.DiscP, m("5"));
    EXPECT_EQ(t.DPP, Currency());
    EXPECT_EQ(t.Netto, Currency());
    // At a rate: past the range the overflow mark, which the save refuses; before, it wrapped.
    EXPECT_EQ(TimesRate(m("61489146912.36"), QStringLiteral("15000")), m("922337203685400"));
    for (const char* amount : {"100000000000000", "-100000000000000", "61489146912.39"}) {
        SCOPED_TRACE(amount);
        EXPECT_TRUE(qoDecimalText::IsOverflow(TimesRate(m(amount), QStringLiteral("15000")).raw()));
    }
}

QList<Currency> amounts(std::initializer_list<const char*> Texts)
{
    QList<Currency> list;
    for (const char* t : Texts) list << m(t);
    return list;
}

// Lines drawn from a source stored with Disc 5.000 and PPN 700 on Bruto 300.000 (1,67 % and
// 0,24 %, which give 5.010 and 707,98 back): on the source's Bruto the header is the source's to
// the cent, on any other its share of the source's amounts (of Bruto, the tax of DPP), never
// its rounded percents; neither of a pair counts as typed while it follows; typed, a pair
// leaves the source.
TEST(ItemCalc, DrawnLinesFollowTheirSourceUntilTyped)
{
    TItemSource source;
    source.Bruto = m("300000");
    source.DiscP = m("1.67");
    source.DiscV = m("5000");
    source.DPP = m("295000");
    source.PPNP = m("0.24");
    source.PPNV = m("700");
    struct Step {
        const char* why;
        int edited;
        const char* value;
        const char *discP, *discV, *dpp, *ppnP, *ppnV, *netto;
        bool discVTyped, ppnVTyped;
    } steps[] = {
        {"drawn whole: the source's figures", EditedBruto, "300000", "1.67", "5000", "295000", "0.24", "700",
         "295700", false, false},
        {"a line less: its share, not 2.505 and 353,99 of the percents", EditedBruto, "150000", "1.67", "2500",
         "147500", "0.24", "350", "147850", false, false},
        {"back to the source's Bruto: its figures again", EditedBruto, "300000", "1.67", "5000", "295000", "0.24",
         "700", "295700", false, false},
        {"a Disc (%) typed: the tax takes its share of the source's by DPP", EditedDiscP, "2", "2", "6000", "294000",
         "0.24", "697.63", "294697.63", false, false},
        {"the discount typed stays; the tax follows the source by its DPP", EditedBruto, "150000", "2", "3000",
         "147000", "0.24", "348.81", "147348.81", false, false},
        {"a PPN typed leaves the source too", EditedPPNV, "500", "2", "3000", "147000", "0.34", "500", "147500",
         false, true},
        {"back to the source's Bruto: nothing follows it any more", EditedBruto, "300000", "2", "6000", "294000",
         "0.17", "500", "294500", false, true},
    };
    TARItemTotals t;
    t.DiscVTyped = t.PPNVTyped = true;  // typed before the draw: the source's take their place
    FollowSource(t, source);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.why);
        CalcTotal(t, s.edited, m(s.value), t.DiscP, t.PPNP);
        EXPECT_EQ(t.DiscP, m(s.discP));
        EXPECT_EQ(t.DiscV, m(s.discV));
        EXPECT_EQ(t.DPP, m(s.dpp));
        EXPECT_EQ(t.PPNP, m(s.ppnP));
        EXPECT_EQ(t.PPNV, m(s.ppnV));
        EXPECT_EQ(t.Netto, m(s.netto));
        EXPECT_EQ(t.DiscVTyped, s.discVTyped);
        EXPECT_EQ(t.PPNVTyped, s.ppnVTyped);
        if (s.edited == EditedBruto && t.DiscOfSource) {
            // Saved so, which follows the source when opened again.
            EXPECT_EQ(DiscWord(t), TypedNone);
            EXPECT_EQ(PPNWord(t), TypedNone);
        }
    }
    EXPECT_EQ(DiscWord(t), TypedPercent);
    EXPECT_EQ(PPNWord(t), TypedAmount);
}

// A part's amount of its source's: its share, R2 of the exact proportion; the rest of what the
// other parts left where it takes the rest; never more than is left, never below 0.
TEST(ItemCalc, APartTakesItsShareOrWhatIsLeft)
{
    struct Case {
        const char* why;
        const char *whole, *base, *sourceBase, *taken;
        bool rest;
        const char* share;
    } cases[] = {
        {"a third of 5.000: 1.666,67, where 1,67 % gave 1.670", "5000", "100000", "300000", "0", false, "1666.67"},
        {"the rest after a third: 3.333,33, where 1,67 % gave 3.340", "5000", "200000", "300000", "1666.67", true,
         "3333.33"},
        {"a share above what is left gives what is left", "700", "200000", "300000", "600", false, "100"},
        {"the rest of a source edited below what its parts took: nothing", "700", "100000", "300000", "800", true,
         "0"},
        {"a part of no base: nothing", "700", "0", "300000", "0", false, "0"},
        {"a source of no base: nothing to share", "700", "100000", "0", "0", false, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(PartShare(m(c.whole), m(c.base), m(c.sourceBase), m(c.taken), c.rest), m(c.share));
    }
}

// The rest of a source raised after its other parts, where what is left of a pair is more than
// the rest's base carries (a Disc above its Bruto, a PPN above its DPP): the pair takes the
// source's percent of its base and says so (DiscUncarried, PPNUncarried), so the part's own
// save, which refuses a Disc above Bruto and a PPN (%) above 100, accepts it; what the base
// carries to the cent is taken whole. A figure typed then is the clerk's, and nothing is told.
TEST(ItemCalc, ARestItsBaseCannotCarryTakesTheSourcesPercent)
{
    struct Case {
        const char* why;
        const char *discP, *discV, *ppnP, *ppnV;  // the source's, of Bruto 300.000
        const char *disc, *ppn;                   // the rest's of Bruto 100.000
        bool discUncarried, ppnUncarried;
    } cases[] = {
        {"PPN 118.000 (40 %): 117.533,33 left on a DPP of 98.333,33", "1.67", "5000", "40", "118000", "1666.67",
         "39333.33", false, true},
        {"PPN left just what the DPP carries (100 %)", "1.67", "5000", "33.49", "98800", "1666.67", "98333.33", false,
         false},
        {"Disc 250.000 (83,33 %): 246.666,67 left on a Bruto of 100.000", "83.33", "250000", "1.4", "700", "83330",
         "233.33", true, false},
        {"both past their bases", "83.33", "250000", "90", "100000", "83330", "15003", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TItemSource s;
        s.Bruto = m("300000");
        s.DiscP = m(c.discP);
        s.DiscV = m(c.discV);
        s.DPP = s.Bruto - s.DiscV;
        s.PPNP = m(c.ppnP);
        s.PPNV = m(c.ppnV);
        s.TakenDiscV = m("3333.33");
        s.TakenPPNV = m("466.67");
        s.TakesRest = true;
        TARItemTotals t;
        FollowSource(t, s);
        CalcTotal(t, EditedBruto, m("100000"), t.DiscP, t.PPNP);
        EXPECT_EQ(t.DiscV, m(c.disc));
        EXPECT_EQ(t.PPNV, m(c.ppn));
        EXPECT_EQ(t.DiscUncarried, c.discUncarried);
        EXPECT_EQ(t.PPNUncarried, c.ppnUncarried);
        EXPECT_LE(t.DiscV, t.Bruto);
        EXPECT_LE(t.PPNV, t.DPP);
        EXPECT_EQ(t.Netto, t.DPP + t.PPNV);
        CalcTotal(t, EditedPPNV, m("500"), t.DiscP, t.PPNP);
        EXPECT_FALSE(t.PPNUncarried);
    }
}

// A source drawn in parts, one after the other, each part's source carrying what the earlier
// ones took and the last taking the rest: the parts' Disc and PPN add up to the source's to the
// cent, each within a cent of its exact share (of Bruto, the tax of its DPP), in amounts that
// rounded percents cannot give back. Before, each part took the source's percents: 5.010 and
// 707,97 of an order of 5.000 and 700, PPN 5.005,80 of a purchase of 5.000 returned.
TEST(ItemCalc, ThePartsOfASourceAddUpToIt)
{
    struct Case {
        const char* why;
        const char *bruto, *discV, *ppnV;
        QList<Currency> parts;
    } cases[] = {
        {"an order (IDR) in two", "300000", "5000", "700", amounts({"100000", "200000"})},
        {"an order (IDR) in three", "300000", "5000", "700", amounts({"100000", "100000", "100000"})},
        {"an order (IDR) in three unequal", "300000", "5000", "700", amounts({"33333.33", "133333.33", "133333.34"})},
        {"a purchase (USD) returned in two", "250000", "7000", "5000", amounts({"200000", "50000"})},
        {"a purchase (USD) returned in three", "250000", "7000", "5000", amounts({"150000", "50000", "50000"})},
        {"cents (USD) in three", "1234.56", "100.01", "123.45", amounts({"411.52", "411.52", "411.52"})},
        {"cents (USD) in two, the larger first", "1234.57", "0.03", "0.07", amounts({"1000.01", "234.56"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TItemSource source;
        source.Bruto = m(c.bruto);
        source.DiscV = m(c.discV);
        source.DPP = source.Bruto - source.DiscV;
        source.PPNV = m(c.ppnV);
        source.DiscP = R2MulDiv(source.DiscV, Currency(100), source.Bruto);
        source.PPNP = R2MulDiv(source.PPNV, Currency(100), source.DPP);
        Currency bruto, disc, ppn;
        for (int i = 0; i < c.parts.size(); ++i) {
            SCOPED_TRACE(i);
            TItemSource s = source;
            s.TakenDiscV = disc;
            s.TakenPPNV = ppn;
            s.TakesRest = i == c.parts.size() - 1;
            TARItemTotals t;
            FollowSource(t, s);
            CalcTotal(t, EditedBruto, c.parts[i], t.DiscP, t.PPNP);
            const Currency cent = m("0.01");
            EXPECT_LE((t.DiscV - Currency::mulDiv(c.parts[i], source.DiscV, source.Bruto)).abs(), cent);
            EXPECT_LE((t.PPNV - Currency::mulDiv(t.DPP, source.PPNV, source.DPP)).abs(), cent);
            EXPECT_EQ(t.DPP, t.Bruto - t.DiscV);
            EXPECT_EQ(t.Netto, t.DPP + t.PPNV);
            bruto += t.Bruto;
            disc += t.DiscV;
            ppn += t.PPNV;
        }
        EXPECT_EQ(bruto, source.Bruto);
        EXPECT_EQ(disc, source.DiscV);
        EXPECT_EQ(ppn, source.PPNV);
    }
}


Currency sum(const QList<Currency>& Amounts)
{
    Currency s;
    for (const Currency& a : Amounts) s += a;
    return s;
}

// The header discount (and a document's cost) over its lines: each line's own rounded share,
// the cents left over to the largest lines, so that the shares always make the whole amount.
TEST(ItemCalc, AnAmountSpreadsExactlyOverTheLines)
{
    struct Case {
        const char* why;
        QList<Currency> bases;
        const char* amount;
        QList<Currency> shares;
    } cases[] = {
        {"5 % of 123.45 and 67.89 is 9.57, which each line's own 5 % (6.17 and 3.39) missed by a cent",
         amounts({"123.45", "67.89"}), "9.57", amounts({"6.17", "3.4"})},
        {"10 % over four lines each ending in 5: the shares make 0.02 too many, taken from the two largest",
         amounts({"100.05", "200.05", "300.05", "400.05"}), "100.02", amounts({"10.01", "20.01", "30", "40"})},
        {"10,000 typed on 3,635,000 is spread as that amount, not as its rounded 0.28 %",
         amounts({"1000000", "2635000"}), "10000", amounts({"2751.03", "7248.97"})},
        {"equal lines: the earlier takes the cent", amounts({"1", "1", "1"}), "1", amounts({"0.34", "0.33", "0.33"})},
        {"one line takes it all", amounts({"191.34"}), "9.57", amounts({"9.57"})},
        {"a line of 0 takes no share", amounts({"0", "50", "150"}), "20.01", amounts({"0", "5", "15.01"})},
        {"below a cent: the largest line takes it", amounts({"1", "2"}), "0.0005", amounts({"0", "0.0005"})},
        {"no discount", amounts({"10", "20"}), "0", amounts({"0", "0"})},
        {"lines of 0: nothing to share", amounts({"0", "0"}), "5", amounts({"0", "0"})},
        {"no lines", {}, "5", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const QList<Currency> shares = Spread(c.bases, m(c.amount));
        EXPECT_EQ(shares, c.shares);
        if (!sum(c.bases).isZero()) EXPECT_EQ(sum(shares), m(c.amount));
    }
}

// A purchase's lines costed in the default currency: the nets make the tax base and the costs
// the tax base at the rate, in either currency, whether the discount was typed as a percent or
// as an amount.
TEST(ItemCalc, PurchaseLinesCostExactlyTheTaxBaseAtTheRate)
{
    struct Case {
        const char* why;
        QList<Currency> subTotals;
        const char *discV, *kurs;
        QList<Currency> nets, totals;
    } cases[] = {
        {"USD at 15,000 less 5 %: 150 rupiah short under each line's own share",
         amounts({"123.45", "67.89"}), "9.57", "15000.000000", amounts({"117.28", "64.49"}),
         amounts({"1759200", "967350"})},
        {"IDR less 10 % over four lines", amounts({"100.05", "200.05", "300.05", "400.05"}), "100.02", "1",
         amounts({"90.04", "180.04", "270.05", "360.05"}), amounts({"90.04", "180.04", "270.05", "360.05"})},
        {"IDR, 10,000 typed as an amount on 3,635,000", amounts({"1000000", "2635000"}), "10000", "1.000000",
         amounts({"997248.97", "2627751.03"}), amounts({"997248.97", "2627751.03"})},
        {"a rate with decimals: each line's cost rounded alone would be a cent more than the whole",
         amounts({"99.99", "99.99", "99.99"}), "0", "15000.5", amounts({"99.99", "99.99", "99.99"}),
         amounts({"1499899.99", "1499900", "1499900"})},
        {"USD less a typed 7.77 over three lines at 14,250.25: each line alone would cost a cent less in all",
         amounts({"33.33", "66.67", "11.11"}), "7.77",
         "14250.25", amounts({"31", "62.01", "10.33"}), amounts({"441757.75", "883658.01", "147205.08"})},
        {"no rate: no cost", amounts({"10", "20"}), "3", "0", amounts({"9", "18"}), amounts({"0", "0"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const QList<TLineCost> costs = LineCosts(c.subTotals, m(c.discV), QString::fromLatin1(c.kurs));
        QList<Currency> nets, totals;
        for (const TLineCost& l : costs) {
            nets << l.Net;
            totals << l.Total;
        }
        EXPECT_EQ(nets, c.nets);
        EXPECT_EQ(totals, c.totals);
        EXPECT_EQ(sum(nets), sum(c.subTotals) - m(c.discV));
        EXPECT_EQ(sum(totals), R2(TimesRate(sum(nets), QString::fromLatin1(c.kurs))));
    }
}

// A window as the item documents have it: four header editors, three labels, the lines.
class ItemWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* f : {"HrgStn", "DiscP", "DiscV", "SubTotal"})
            lines.AddField(QString::fromLatin1(f), TqoFieldKind::Currency);
        lines.AddField("Qty", TqoFieldKind::Integer);
        // The grid's columns in the fields' order: a column is its field's index.
        model.SetColumns({{"HrgStn", "Harga"}, {"DiscP", "Disc %"}, {"DiscV", "Disc"},
                          {"SubTotal", "Sub Total", 64, true}, {"Qty", "Qty"}});
        auto* layout = new QVBoxLayout(&window);
        grid = new QTableView(&window);
        grid->setModel(&model);
        layout->addWidget(grid);
        for (TqoFloatEdit* e : {discP, discV, ppnP, ppnV})
            layout->addWidget(e);
        for (QLabel* l : {total, bruto, netto})
            layout->addWidget(l);
        link = new TARItemCalcLink(&window, {&lines, discP, discV, ppnP, ppnV, total, bruto, netto}, &saving);
        link->Reset();
        ombrit::test::showActive(&window);
    }

    // A value typed into the grid's cell of the current line.
    void typeCell(const char* field, const QVariant& value)
    {
        ASSERT_TRUE(model.setData(model.index(lines.CurrentRow(), lines.FieldIndex(field)), value));
    }
    void addLine(int qty, const char* hrg, const char* discP = nullptr)
    {
        ASSERT_TRUE(lines.Append());
        typeCell("Qty", qty);
        typeCell("HrgStn", QString::fromLatin1(hrg));
        if (discP)
            typeCell("DiscP", QString::fromLatin1(discP));
        ASSERT_TRUE(lines.Post()) << qPrintable(lines.LastError());
    }
    Currency cell(const char* field) { return Currency::fromRaw(lines.FieldByName(field).AsCurrency()); }
    // Enters the editor, types Text (nothing when null) and leaves it for the next one.
    void typeHeader(TqoFloatEdit* e, const char* text)
    {
        e->setFocus();
        if (text) {
            e->selectAll();
            e->insert(QString::fromLatin1(text));
        }
        grid->setFocus();
    }

    QWidget window;
    TqoMemDataSet lines;
    TqoMemDataSetModel model{&lines};
    QTableView* grid = nullptr;
    TqoFloatEdit* discP = new TqoFloatEdit(&window);
    TqoFloatEdit* discV = new TqoFloatEdit(&window);
    TqoFloatEdit* ppnP = new TqoFloatEdit(&window);
    TqoFloatEdit* ppnV = new TqoFloatEdit(&window);
    QLabel* total = new QLabel(&window);
    QLabel* bruto = new QLabel(&window);
    QLabel* netto = new QLabel(&window);
    bool saving = false;
    TARItemCalcLink* link = nullptr;
};

// A new document starts at PPN 11 %, every other amount 0.
TEST_F(ItemWindow, NewDocumentShowsItsStartingAmounts)
{
    EXPECT_EQ(ppnP->CurrencyValue(), m("11"));
    EXPECT_EQ(ppnP->text(), "11 %");
    EXPECT_EQ(discV->CurrencyValue(), Currency());
    EXPECT_EQ(total->text(), "0");
    EXPECT_EQ(bruto->text(), "0,00");
    EXPECT_EQ(netto->text(), "0,00");
}

// Row 1: a changed quantity, price or discount recomputes the line, except while loading.
TEST_F(ItemWindow, ChangedLineFieldRecomputesTheLine)
{
    lines.Append();
    typeCell("Qty", 3);
    typeCell("HrgStn", "10,01");
    typeCell("DiscP", "12,5");
    EXPECT_EQ(cell("DiscV"), m("1.25"));
    EXPECT_EQ(cell("SubTotal"), m("26.28"));
    typeCell("DiscV", "2");  // the amount typed: the percentage follows (and no loop)
    EXPECT_EQ(cell("DiscP"), m("19.98"));
    EXPECT_EQ(cell("SubTotal"), m("24.03"));
    link->Loading = true;
    typeCell("Qty", 5);
    EXPECT_EQ(cell("SubTotal"), m("24.03"));
}

// Lines stored or drawn come in with no word of which discount was typed: each takes it from
// its figures, and keeps it as the clerk types: a new quantity leaves either discount as it
// stands, a new price makes the other follow the one typed. The current line stays current.
TEST_F(ItemWindow, LinesThatCameInKeepTheirTypedDiscount)
{
    link->Loading = true;
    for (const char* discV : {"12345", "12300"}) {
        ASSERT_TRUE(lines.Append());
        typeCell("Qty", 2);
        typeCell("HrgStn", "1000000");
        typeCell("DiscP", "1,23");
        typeCell("DiscV", discV);
        ASSERT_TRUE(lines.Post());
    }
    ASSERT_TRUE(lines.SetRecNo(1));
    link->Loading = false;
    link->LinesIn();
    EXPECT_EQ(lines.RecNo(), 1);
    EXPECT_EQ(lines.state(), TqoMemDataSet::dsBrowse);
    typeCell("Qty", 1);
    EXPECT_EQ(cell("DiscV"), m("12345"));
    EXPECT_EQ(cell("SubTotal"), m("987655"));
    typeCell("HrgStn", "2000000");
    EXPECT_EQ(cell("DiscV"), m("12345"));
    EXPECT_EQ(cell("DiscP"), m("0.62"));
    ASSERT_TRUE(lines.Post());
    ASSERT_TRUE(lines.SetRecNo(2));
    typeCell("Qty", 1);
    EXPECT_EQ(cell("DiscV"), m("12300"));
    typeCell("HrgStn", "2000000");
    EXPECT_EQ(cell("DiscV"), m("24600"));
    EXPECT_EQ(cell("DiscP"), m("1.23"));
    // A new line: the percent typed until the amount is.
    ASSERT_TRUE(lines.Post());
    ASSERT_TRUE(lines.Append());
    typeCell("Qty", 2);
    typeCell("HrgStn", "1000000");
    typeCell("DiscV", "12345");
    typeCell("Qty", 3);
    EXPECT_EQ(cell("DiscV"), m("12345"));
    EXPECT_EQ(cell("SubTotal"), m("2962965"));
}

// Row 2: posting, cancelling or deleting a line adds the lines up and recomputes the header
// from the typed one of each pair, an amount typed too; nothing while loading.
TEST_F(ItemWindow, PostCancelAndDeleteRecomputeTheHeader)
{
    addLine(1, "1000");
    EXPECT_EQ(total->text(), "1");
    EXPECT_EQ(bruto->text(), "1.000,00");
    EXPECT_EQ(netto->text(), "1.110,00");
    typeHeader(discV, "333");
    EXPECT_EQ(discP->CurrencyValue(), m("33.3"));
    EXPECT_EQ(netto->text(), "740,37");
    addLine(2, "500");
    EXPECT_EQ(link->Totals.DiscV, m("333"));  // as typed, not 666 from the 33.3 %
    EXPECT_EQ(discV->CurrencyValue(), m("333"));
    EXPECT_EQ(discP->CurrencyValue(), m("16.65"));
    EXPECT_EQ(netto->text(), "1.850,37");

    // An edit cancelled: the lines as they were.
    lines.Edit();
    typeCell("Qty", 4);
    lines.Cancel();
    EXPECT_EQ(link->Totals.Bruto, m("2000"));
    EXPECT_EQ(total->text(), "3");

    // While loading nothing is added up.
    link->Loading = true;
    lines.Delete();
    EXPECT_EQ(link->Totals.Bruto, m("2000"));
    link->Loading = false;
    lines.Delete();
    EXPECT_EQ(link->Totals.Bruto, Currency());
    // The amount typed stands for the save to refuse, its percent as it was; what follows is
    // 0, not below.
    EXPECT_EQ(discV->CurrencyValue(), m("333"));
    EXPECT_EQ(discP->CurrencyValue(), m("16.65"));
    EXPECT_EQ(link->Totals.DPP, Currency());
    EXPECT_EQ(link->Totals.Netto, Currency());
    EXPECT_EQ(ppnP->CurrencyValue(), m("11"));
}

// Rows 3 and 4: a header editor left with another value recomputes from it and keeps what
// was typed; left unchanged, or while loading, it recomputes nothing.
TEST_F(ItemWindow, HeaderEditorLeftWithAnotherValueRecomputes)
{
    addLine(1, "2000");
    typeHeader(ppnP, "10");
    EXPECT_EQ(link->Totals.DPP, m("2000"));
    EXPECT_EQ(link->Totals.PPNV, m("200"));
    EXPECT_EQ(ppnV->CurrencyValue(), m("200"));
    typeHeader(discP, "12,35");
    EXPECT_EQ(link->Totals.DiscP, m("12.35"));
    EXPECT_EQ(discP->CurrencyValue(), m("12.35"));  // as typed
    EXPECT_EQ(discV->CurrencyValue(), m("247"));
    EXPECT_EQ(link->Totals.DPP, m("1753"));
    // The stored DPP is not recomputed by a change of PPN percent alone.
    link->Totals.DPP = m("1000");
    link->Totals.Netto = m("1");
    typeHeader(ppnV, nullptr);  // entered and left unchanged
    EXPECT_EQ(link->Totals.Netto, m("1"));
    link->Loading = true;
    typeHeader(ppnP, "20");
    EXPECT_EQ(link->Totals.Netto, m("1"));
    link->Loading = false;
    typeHeader(ppnP, "11");
    EXPECT_EQ(link->Totals.PPNV, m("110"));
    EXPECT_EQ(link->Totals.Netto, m("1110"));
}

// Row 5: a stored document shows its stored amounts as they are, with the lines' quantity.
TEST_F(ItemWindow, StoredDocumentKeepsItsStoredAmounts)
{
    link->Loading = true;
    addLine(2, "500");
    addLine(1, "1,01");
    EXPECT_EQ(bruto->text(), "0,00");
    TARItemTotals stored;
    stored.Bruto = m("1001.005");  // not what the lines add up to: shown as stored
    stored.DiscP = m("10");
    stored.DiscV = m("100.1");
    stored.DPP = m("900.905");
    stored.PPNP = m("10");
    stored.PPNV = m("90.09");
    stored.Netto = m("990.995");
    link->LoadStored(stored, TypedUnknown, TypedUnknown);
    link->Loading = false;
    EXPECT_EQ(link->Totals.TotalQty, 3);
    EXPECT_EQ(link->Totals.Bruto, m("1001.005"));
    EXPECT_EQ(link->Totals.Netto, m("990.995"));
    EXPECT_EQ(total->text(), "3");
    EXPECT_EQ(bruto->text(), "1.001,005");
    EXPECT_EQ(discV->CurrencyValue(), m("100.1"));
    EXPECT_EQ(ppnP->CurrencyValue(), m("10"));
}

// A stored header says which of each pair the clerk typed, and that one stays as lines come.
// One stored before it said so: an amount its percent does not give back was typed as the
// amount; else the percent stays.
TEST_F(ItemWindow, AStoredAmountItsPercentDoesNotGiveBackStaysAsLinesCome)
{
    const struct {
        const char* why;
        int discWord, ppnWord;
        const char *bruto, *discP, *discV, *dpp, *ppnP, *ppnV;
        const char *discVAfter, *ppnVAfter;  // after a line of 1 x 20.000 more
    } cases[] = {
        {"7.000 of 120.000 is 5,83 %, which gives 6.996 back: the amount was typed", TypedUnknown, TypedUnknown,
         "120000", "5.83", "7000", "113000", "11", "12430", "7000", "14630"},
        {"5 % of 100.000 gives 5.000 back: the percent stays", TypedUnknown, TypedUnknown, "100000", "5", "5000",
         "95000", "11", "10450", "6000", "12540"},
        {"a tax typed on 108.000, 5.000 (4,63 % gives 5.000,40 back)", TypedUnknown, TypedUnknown, "120000", "10",
         "12000", "108000", "4.63", "5000", "14000", "5000"},
        {"5.000 of 100.000 stored as typed: it stays, a whole share of its percent though", TypedAmount,
         TypedPercent, "100000", "5", "5000", "95000", "11", "10450", "5000", "12650"},
        {"11.000 of PPN on 100.000 stored as typed stays", TypedPercent, TypedAmount, "100000", "0", "0", "100000",
         "11", "11000", "0", "11000"},
        {"7.000 of 120.000 stored as a percent typed (5,83 %): the percent stays", TypedPercent, TypedPercent,
         "120000", "5.83", "7000", "113000", "11", "12430", "8162", "14502.18"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The stored lines, then their stored amounts over what the lines worked out.
        lines.EmptyDataSet();
        addLine(1, c.bruto);
        TARItemTotals stored;
        stored.Bruto = m(c.bruto);
        stored.DiscP = m(c.discP);
        stored.DiscV = m(c.discV);
        stored.DPP = m(c.dpp);
        stored.PPNP = m(c.ppnP);
        stored.PPNV = m(c.ppnV);
        stored.Netto = m(c.dpp) + m(c.ppnV);
        link->LoadStored(stored, c.discWord, c.ppnWord);
        addLine(1, "20000");
        EXPECT_EQ(link->Totals.DiscV, m(c.discVAfter));
        EXPECT_EQ(link->Totals.PPNV, m(c.ppnVAfter));
        EXPECT_EQ(link->Totals.Netto, link->Totals.DPP + link->Totals.PPNV);
    }
}

// Row 6: the window's line check runs before a post, except while loading or saving.
TEST_F(ItemWindow, LineCheckRunsBeforeAPostUnlessLoadingOrSaving)
{
    int checks = 0;
    link->CheckDetail = [&](QString& message) {
        ++checks;
        message = QStringLiteral("Qty harus lebih besar dari 0.");
        return lines.FieldByName("Qty").AsInteger() > 0;
    };
    lines.Append();
    typeCell("Qty", -1);
    EXPECT_FALSE(lines.Post());
    EXPECT_EQ(lines.LastError(), "Qty harus lebih besar dari 0.");
    saving = true;
    EXPECT_TRUE(lines.Post());
    saving = false;
    lines.Edit();
    typeCell("Qty", -2);
    link->Loading = true;
    EXPECT_TRUE(lines.Post());
    EXPECT_EQ(checks, 1);
}

}  // namespace
