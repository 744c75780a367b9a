/*
 * Checks a fixed-point amount whose raw() is a 64-bit count of ten-thousandths, so 1.5 is held as
 * 15000. The tests go from decimal text in and out, through arithmetic, to the limits of the range
 * and the two rounding rules. Most walk a table of cases and build amounts and expected results
 * from text through money(), so a broken parser would upset the later tests as well. Past the
 * range, the plain operators give a lasting overflow mark, while plus() and minus() give an empty
 * optional.
 */
#include <QString>
#include <gtest/gtest.h>

#include "foundation/qoCurrency.h"
#include "platform/data/qoDecimalText.h"

namespace {
// Text that does not parse fails the test but lets it run on with a zero amount. Digits past the
// fourth decimal are already rounded here: money("1.23456") is 1.2346 before the caller does
// anything with it.
Currency money(const char* text)
{
    const auto c = Currency::parse(QString::fromLatin1(text));
    EXPECT_TRUE(c.has_value()) << text;
    return c.value_or(Currency());
}
}  // namespace

// A fifth decimal rounds half away from zero: 0.00005 becomes raw 1 and -0.00005 raw -1, while
// 1.23454 drops to 12345. Outer spaces, a plus sign and a missing digit group on one side of the
// point are accepted.
TEST(Currency, ParsesDecimalTextExactly)
{
    struct Case {
        const char* text;
        qint64 raw;
    };
    const Case cases[] = {
        {"123.4500", 1234500},  {"-0.5", -5000},         {"0", 0},
        {"+7", 70000},          {".25", 2500},           {"1.", 10000},
        {" 12.3 ", 123000},     {"0.00005", 1},          {"-0.00005", -1},
        {"1.23454", 12345},     {"922337203685477.5807", std::numeric_limits<qint64>::max()},
        {"123456789012.3456", 1234567890123456},
    };
    for (const Case& k : cases) {
        const auto c = Currency::parse(QString::fromLatin1(k.text));
        // Must be fatal: the next line dereferences the optional.
        ASSERT_TRUE(c.has_value()) << k.text;
        EXPECT_EQ(c->raw(), k.raw) << k.text;
    }
    // The last text is well formed but too large: 922337203685478 x 10000 is past the greatest
    // qint64. The comma is refused because the decimal sign is a point.
    for (const char* bad : {"", "-", ".", "1,5", "12a", "1e3", "1.2.3", "922337203685478"})
        EXPECT_FALSE(Currency::parse(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(Currency, WritesPlainDecimalText)
{
    struct Case {
        qint64 raw;
        const char* sql;
    };
    // Trailing zeros are dropped, and small amounts get their leading zeros back: raw -13 is
    // "-0.0013". The smallest qint64 has no positive counterpart in 64 bits, so a writer that
    // simply negated it would overflow.
    const Case cases[] = {{15000000, "1500"},  {15005000, "1500.5"}, {1300, "0.13"},
                          {-13, "-0.0013"},    {0, "0"},            {-72500, "-7.25"},
                          {std::numeric_limits<qint64>::min(), "-922337203685477.5808"}};
    for (const Case& k : cases)
        EXPECT_EQ(Currency::fromRaw(k.raw).toSql(), QString::fromLatin1(k.sql)) << k.sql;
}

TEST(Currency, Arithmetic)
{
    // Exact, as 1000 + 2000 raw is 3000; the same sum in doubles is not equal to 0.3.
    EXPECT_EQ(money("0.1") + money("0.2"), money("0.3"));
    EXPECT_EQ(money("5") - money("7.25"), money("-2.25"));
    EXPECT_LT(money("-0.0001"), Currency(0));
    EXPECT_EQ(money("12.3456") * 3, money("37.0368"));
    // The integer constructor takes whole units, not ten-thousandths: Currency(10) has raw 100000.
    EXPECT_EQ(Currency(10), money("10.0000"));
    // Products and quotients round half away from zero on the fourth decimal.
    EXPECT_EQ(money("1.2345") * money("0.5"), money("0.6173"));   // 0.61725
    EXPECT_EQ(money("-1.2345") * money("0.5"), money("-0.6173"));
    // The exact product is 49999.99975, a tie that goes up to 49999.9998.
    EXPECT_EQ(money("19999.9999") * money("2.5"), money("49999.9998"));
    EXPECT_EQ(money("10") / money("3"), money("3.3333"));
    EXPECT_EQ(money("20") / money("3"), money("6.6667"));
    EXPECT_EQ(money("-20") / money("3"), money("-6.6667"));
    EXPECT_EQ(money("20") / money("-3"), money("-6.6667"));
    EXPECT_EQ(money("1") / qint64(8), money("0.125"));
    // Half of raw 1 is a tie too and goes away from zero, back to raw 1.
    EXPECT_EQ(money("0.0001") / qint64(2), money("0.0001"));
    // Division by zero gives zero.
    EXPECT_EQ(money("5") / Currency(), Currency());
}

// Products, quotients and roundings beyond the range neither wrap nor stop at the limit: they
// give the overflow mark, and every later product, quotient, rounding or checked sum of it
// stays out of the range, so a total built from it cannot pass as an amount.
TEST(Currency, ArithmeticBeyondTheRangeGivesTheOverflowMark)
{
    const Currency max = Currency::Max();
    // 900 trillion fits, but a hundred times as much is far past the limit of about 922 trillion.
    const Currency mark = money("900000000000000") * money("100");
    // The rows marked false are controls at the very edge. In "mulDiv in range" the result fits
    // although the raw product before the division exceeds 64 bits. "mark x 0" matters because
    // ordinary multiplication would give 0 and hide the overflow.
    struct Case {
        const char* what;
        Currency result;
        bool overflowed;
    } cases[] = {
        {"product", mark, true},
        {"quotient", max / money("0.5"), true},
        {"quotient by n", max / qint64(1), false},
        {"mulDiv", Currency::mulDiv(max, Currency(10), Currency(1)), true},
        {"mulDiv in range", Currency::mulDiv(max, Currency(1), Currency(10)), false},
        {"rounded up past Max", max.roundedHalfUp(0), true},
        {"rounded to even past Max", max.roundedHalfEven(0), true},
        {"from double", Currency::fromDouble(1e300), true},
        {"mark x 0", mark * Currency(), true},
        {"mark / 2", mark / qint64(2), true},
        {"mark rounded", mark.roundedHalfUp(2), true},
        {"percent of the mark", Currency::mulDiv(mark, Currency(11), Currency(100)), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qoDecimalText::IsOverflow(c.result.raw()), c.overflowed) << c.what;
        if (!c.overflowed)
            EXPECT_TRUE(c.result >= -max && c.result <= max) << c.what;
    }
    EXPECT_FALSE(mark.plus(Currency()).has_value());
    EXPECT_FALSE(Currency().minus(mark).has_value());
}

// Sums of typed amounts are checked: beyond the range (Max and its negative) there is no
// result, never a wrapped one.
TEST(Currency, CheckedSumsGiveNothingBeyondTheRange)
{
    const Currency max = Currency::Max();
    const Currency half = money("500000000000000");
    struct Case {
        Currency a, b;
        bool plusFits, minusFits;
    } cases[] = {
        {half, half, false, true},  // the journal of two 500 trillion lines
        {max, Currency::fromRaw(1), false, true},
        {max, Currency(), true, true},
        {-max, Currency::fromRaw(1), true, false},  // below the smallest amount
        {-max, -max, false, true},
        {max, -max, true, false},
        {money("0.1"), money("0.2"), true, true},
    };
    for (const Case& c : cases) {
        const std::optional<Currency> plus = c.a.plus(c.b);
        const std::optional<Currency> minus = c.a.minus(c.b);
        EXPECT_EQ(plus.has_value(), c.plusFits) << c.a.toSql().toStdString() << " + " << c.b.toSql().toStdString();
        EXPECT_EQ(minus.has_value(), c.minusFits) << c.a.toSql().toStdString() << " - " << c.b.toSql().toStdString();
        // The raw sum is computed only when the checked one exists; otherwise this signed addition
        // could itself overflow, which is undefined in C++.
        if (plus)
            EXPECT_EQ(plus->raw(), c.a.raw() + c.b.raw());
        if (minus)
            EXPECT_EQ(minus->raw(), c.a.raw() - c.b.raw());
        // The plain operators agree with the checked ones, the mark where these give nothing.
        Currency sum = c.a;
        sum += c.b;
        Currency difference = c.a;
        difference -= c.b;
        // Pairs both forms of each operator, a + b and +=, a - b and -=, with the checked result
        // they must match.
        for (const auto& [result, checked] : {std::pair{c.a + c.b, plus}, std::pair{sum, plus},
                                             std::pair{c.a - c.b, minus}, std::pair{difference, minus}}) {
            EXPECT_EQ(qoDecimalText::IsOverflow(result.raw()), !checked.has_value());
            if (checked)
                EXPECT_EQ(result, *checked);
        }
    }
    EXPECT_EQ(money("0.1").plus(money("0.2")), money("0.3"));
}

// A total built with the plain operators never wraps back into the range: once past it, it
// stays the mark whatever is added, subtracted, negated or multiplied after.
TEST(Currency, PlainSumsPastTheRangeKeepTheOverflowMark)
{
    const Currency half = money("500000000000000");
    Currency total;
    // The second step already passes the range. With wrapping 64-bit sums, twenty steps of raw
    // 5000000000000000000 would end at 7766279631452241920, a believable amount of about 776
    // trillion.
    for (int i = 0; i < 20; ++i)
        total += half;
    EXPECT_TRUE(qoDecimalText::IsOverflow(total.raw()));
    // Taking half away again must not bring the total back into range. The last two entries
    // overflow by themselves, by a factor and by converting whole units.
    const Currency later[] = {total - half, total + (-half), -total, total.abs(), total * qint64(-1),
                              Currency::Max() * qint64(2), Currency::fromUnits(std::numeric_limits<qint64>::max() / 1000)};
    for (const Currency& c : later)
        EXPECT_TRUE(qoDecimalText::IsOverflow(c.raw())) << c.raw();
    EXPECT_EQ(money("-3") * qint64(-4), money("12"));
    EXPECT_EQ(-Currency::Max(), Currency::fromRaw(-Currency::Max().raw()));
}

TEST(Currency, FromDoubleTakesTheNearestTenThousandth)
{
    EXPECT_EQ(Currency::fromDouble(1234.565), money("1234.565"));
    EXPECT_EQ(Currency::fromDouble(0.1 + 0.2), money("0.3"));
    // A tie in its written form goes away from zero, for both signs.
    EXPECT_EQ(Currency::fromDouble(2.00005), money("2.0001"));
    EXPECT_EQ(Currency::fromDouble(-2.00005), money("-2.0001"));
    EXPECT_EQ(Currency::fromDouble(1e-9), Currency());
}

TEST(Currency, HalfUpAndHalfEvenRounding)
{
    struct Case {
        const char* value;
        int digits;
        const char* halfUp;
        const char* halfEven;
    };
    // Half up means away from zero, so -12.5 gives -13, while half even gives -12. The rules
    // differ only on ties: -0.1251 is past the tie and gives -0.13 by both. 2.675 gives 2.68,
    // where a double, holding slightly less, would tend to 2.67.
    const Case cases[] = {
        {"12.5", 0, "13", "12"},        {"13.5", 0, "14", "14"},
        {"-12.5", 0, "-13", "-12"},     {"-13.5", 0, "-14", "-14"},
        {"0.125", 2, "0.13", "0.12"},   {"0.135", 2, "0.14", "0.14"},
        {"0.1249", 2, "0.12", "0.12"},  {"-0.125", 2, "-0.13", "-0.12"},
        {"-0.1251", 2, "-0.13", "-0.13"}, {"2.675", 2, "2.68", "2.68"},
        {"7.5", 2, "7.5", "7.5"},       {"1.23456", 4, "1.2346", "1.2346"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(money(k.value).roundedHalfUp(k.digits), money(k.halfUp)) << k.value;
        EXPECT_EQ(money(k.value).roundedHalfEven(k.digits), money(k.halfEven)) << k.value;
    }
}

TEST(Currency, MulDivRoundsOnceHalfToEven)
{
    struct Case {
        const char *a, *b, *c, *result;
    };
    // Rounding once keeps digits that two steps lose: 1 x 100 / 3 is 33.3333, but dividing first
    // gives 0.3333 and then 33.33. Ties go to even here, unlike the operators: 0.12485 becomes
    // 0.1248, not 0.1249.
    const Case cases[] = {
        {"10.01", "12.5", "100", "1.2512"},    // 1.25125: the tie goes to the even 2
        {"99.96", "0.125", "100", "0.125"},    // 0.12495: the tie goes up to the even 0
        {"99.88", "0.125", "100", "0.1248"},   // 0.12485
        {"-10.01", "12.5", "100", "-1.2512"},  // symmetric
        {"333", "100", "1000", "33.3"},
        {"1", "100", "3", "33.3333"},
        {"2", "100", "3", "66.6667"},
        {"5", "1", "-2", "-2.5"},
        {"5", "1", "0", "0"},                  // no division by zero
    };
    for (const Case& k : cases)
        EXPECT_EQ(Currency::mulDiv(money(k.a), money(k.b), money(k.c)), money(k.result))
            << k.a << " x " << k.b << " / " << k.c;
}
