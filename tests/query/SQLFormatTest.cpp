/*
 * Pins the exact SQL text that the formatting functions produce for strings, numbers, dates and
 * report filters. Most tests compare strings without a server, so a changed quote, digit or blank
 * fails them. The last test inserts such literals into a temporary table, reads the rows back and
 * looks them up again, which shows that the server reads the text as the value it came from. The
 * locale test changes the process-wide default locale and puts it back at its end.
 */
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "foundation/query/qoSQLDay.h"
#include "foundation/query/qoSQLFormat.h"
#include "tests/support/TestDatabase.h"

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in QString's own
// namespace, the global one. With it a failed comparison prints the quoted text instead of
// GoogleTest's generic form.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

TEST(SQLFormat, Literals)
{
    EXPECT_EQ(SqlStr(QStringLiteral("O'Neil")), QStringLiteral("'O''Neil'"));
    // A null string gives an empty literal, not the keyword NULL.
    EXPECT_EQ(SqlStr(QString()), QStringLiteral("''"));
    // The backslash is not doubled, so the literal only holds its text where the server takes a
    // backslash as an ordinary character; in MySQL's dialect that is the NO_BACKSLASH_ESCAPES
    // mode.
    EXPECT_EQ(SqlStr(QStringLiteral("a\\b")), QStringLiteral("'a\\b'"));  // nothing else changes
    EXPECT_EQ(SqlInt(-42), QStringLiteral("-42"));
    EXPECT_EQ(SqlInt(2147483647), QStringLiteral("2147483647"));
    EXPECT_EQ(SqlBool(true), QStringLiteral("1"));
    EXPECT_EQ(SqlBool(false), QStringLiteral("0"));
}

TEST(SQLFormat, Dates)
{
    // The 999 milliseconds show that SqlDateTime cuts the fraction: rounding would give 15:07:10.
    const QDateTime afternoon(QDate(2024, 2, 29), QTime(15, 7, 9, 999));
    EXPECT_EQ(SqlDate(afternoon), QStringLiteral("'2024-02-29 00:00:00'"));
    EXPECT_EQ(SqlDate(QDate(2024, 1, 5)), QStringLiteral("'2024-01-05 00:00:00'"));
    EXPECT_EQ(SqlDateTime(afternoon), QStringLiteral("'2024-02-29 15:07:09'"));
    // An empty date-time is the platform's day 0.
    EXPECT_EQ(SqlDate(QDateTime()), QStringLiteral("'1899-12-30 00:00:00'"));
    EXPECT_EQ(SqlDateTime(QDateTime()), QStringLiteral("'1899-12-30 00:00:00'"));
}

// Report filters: a blank editor adds no line at all (a NULL column would fail any LIKE); a
// typed one is trimmed and quoted; the day range takes the whole last day.
TEST(SQLFormat, ReportFilterLines)
{
    EXPECT_EQ(SqlLikeLine(QStringLiteral("  AND KdMSales like "), QStringLiteral("   ")), QString());
    EXPECT_EQ(SqlLikeLine(QStringLiteral("  AND KdMSales like "), QString()), QString());
    // The outer blanks go first, then the quote is doubled and the wildcards are put around the
    // text. The ESCAPE clause follows even when nothing in the text needed escaping.
    EXPECT_EQ(SqlLikeLine(QStringLiteral("  AND NmMRef like "), QStringLiteral(" O'Neil ")),
              QStringLiteral("  AND NmMRef like '%O''Neil%' ESCAPE '!'"));
    // Typed wildcards and the escape itself stand for themselves.
    EXPECT_EQ(SqlLikeLine(QStringLiteral("x like "), QStringLiteral("50%_a!")), QStringLiteral("x like '%50!%!_a!!%' ESCAPE '!'"));
    // The upper bound is exclusive and lies on the day after the last: 31 March 23:59:59 is in, 1
    // April 00:00:00 is out.
    EXPECT_EQ(SqlDayRange(QStringLiteral("Tgl"), QDate(2024, 3, 1), QDate(2024, 3, 31)),
              QStringLiteral("(Tgl >= '2024-03-01 00:00:00' AND Tgl < '2024-04-01 00:00:00')"));
    // Up to and after a day: the bare column against the next day's midnight, over a month's
    // and a year's end.
    EXPECT_EQ(SqlUpToDay(QStringLiteral("m.TglTJual"), QDate(2024, 2, 29)),
              QStringLiteral("m.TglTJual < '2024-03-01 00:00:00'"));
    // For the same day this is the exact complement of SqlUpToDay: both compare with the next
    // midnight, one with < and one with >=, so a date falls on one side only.
    EXPECT_EQ(SqlAfterDay(QStringLiteral("m.TglTJual"), QDate(2024, 12, 31)),
              QStringLiteral("m.TglTJual >= '2025-01-01 00:00:00'"));
}

TEST(SQLFormat, AmountsRoundHalfUpToTwoDecimals)
{
    struct Case {
        const char* value;
        const char* sql;
    };
    // Halves go away from zero on both sides: 0.125 gives 0.13 and -0.125 gives -0.13. Trailing
    // zeros are dropped, and a negative amount that rounds to nothing loses its sign, as -0.0049
    // does.
    const Case cases[] = {
        {"1234.5", "1234.5"},   {"1234.567", "1234.57"}, {"1234.565", "1234.57"},
        {"10", "10"},           {"0.125", "0.13"},       {"0.1249", "0.12"},
        {"2.675", "2.68"},      {"0.005", "0.01"},       {"0.0049", "0"},
        {"-7.25", "-7.25"},     {"-0.125", "-0.13"},     {"-1234.565", "-1234.57"},
        {"-0.0049", "0"},       {"100000000000", "100000000000"},
    };
    for (const Case& k : cases) {
        const Currency c = Currency::fromString(QString::fromLatin1(k.value));
        EXPECT_EQ(SqlCurr(c), QString::fromLatin1(k.sql)) << k.value;
        // The same text is expected after a detour through double. 2.675 has no exact double and
        // is stored slightly below, so rounding the raw binary value would give 2.67 instead of
        // 2.68.
        EXPECT_EQ(SqlFloat(c.toDouble()), QString::fromLatin1(k.sql)) << k.value;
    }
    EXPECT_EQ(RoundCurr(Currency::fromString(u"0.125"), 2), Currency::fromString(u"0.13"));
    // Large values must be written out in digits, not with an exponent.
    EXPECT_EQ(SqlFloat(1e14), QStringLiteral("100000000000000"));
    EXPECT_EQ(SqlFloat(0.1 + 0.2), QStringLiteral("0.3"));
}

// Rates keep six decimals: a rate cut to two would misstate every amount divided by it.
TEST(SQLFormat, RatesKeepSixDecimals)
{
    struct Case {
        double value;
        const char* sql;
    };
    // A carry may run through the whole number: 14999.9999995 becomes 15000. The last row needs 13
    // significant digits, so a limit on significant digits instead of decimals would fail it.
    const Case cases[] = {
        {15234.123456, "15234.123456"}, {1, "1"},         {0.000125, "0.000125"}, {0.1 + 0.2, "0.3"},
        {14999.9999995, "15000"},       {1.0000005, "1.000001"}, {-0.5, "-0.5"},  {-0.0000004, "0"},
        {123456789012.5, "123456789012.5"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(SqlRate(k.value), QString::fromLatin1(k.sql)) << k.value;
}

TEST(SQLFormat, DecimalPointWhateverTheLocale)
{
    // A default-constructed QLocale copies the current default, so this must be taken before the
    // loop. The loop uses EXPECT, which doesn't leave the test, so a mismatch still reaches the
    // restore below.
    const QLocale before;
    for (const QLocale& l : {QLocale(QLocale::Indonesian, QLocale::Indonesia), QLocale(QLocale::German),
                             QLocale(QLocale::English, QLocale::UnitedStates)}) {
        QLocale::setDefault(l);
        EXPECT_EQ(SqlFloat(1234.5), QStringLiteral("1234.5"));
        EXPECT_EQ(SqlCurr(Currency::fromString(u"-0.75")), QStringLiteral("-0.75"));
        EXPECT_EQ(SqlInt(1234567), QStringLiteral("1234567"));
    }
    QLocale::setDefault(before);
}

// What SqlStr writes comes back from the server as typed.
TEST(SQLFormat, HostileTextsSurviveTheServer)
{
    QSqlDatabase db = ombrit::test::openConnection();
    ASSERT_TRUE(db.isOpen());
    QSqlQuery q(db);
    // High precision makes the driver hand decimals over as text; the check for "-1234.5700"
    // below, with its trailing zeros, depends on it.
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    ASSERT_TRUE(q.exec(QStringLiteral(
        "CREATE TEMPORARY TABLE t_sqlstr (id INT PRIMARY KEY, txt VARCHAR(200), amount DECIMAL(19,4), "
        "at DATETIME) CHARACTER SET utf8mb4")))
        << q.lastError().text().toStdString();
    // The index of a text is its row id, which the read-back uses to find the expected value.
    // Texts must stay distinct to the server's comparison as well, because the lookup at the end
    // expects one row for each.
    const QStringList texts = {
        QStringLiteral("O'Neil"),
        QStringLiteral("''"),
        QStringLiteral("\\"),
        QStringLiteral("C:\\data\\'; DROP TABLE t_sqlstr; --"),
        QStringLiteral("\\' OR 1=1 -- "),
        QStringLiteral("tab\tline\nreturn\r\x1a end \\0 \\n"),
        QStringLiteral("\"dobel\" `back` %_"),
        QStringLiteral("Rp 1.000,- ñ ü € 日本 😀"),
        QString(),
    };
    for (int i = 0; i < texts.size(); ++i) {
        // One arg call with all values fills the places in a single pass. Chained calls would also
        // replace a %2 or %3 that came in with a text.
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO t_sqlstr (id, txt, amount, at) VALUES (%1, %2, %3, %4)")
                               .arg(SqlInt(i), SqlStr(texts[i]), SqlCurr(Currency::fromString(u"-1234.565")),
                                    SqlDateTime(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58))))))
            << q.lastError().text().toStdString();
    }
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT id, txt, amount, at FROM t_sqlstr ORDER BY id")));
    int n = 0;
    while (q.next()) {
        const int id = q.value(0).toInt();
        EXPECT_EQ(q.value(1).toString(), texts[id]) << id;
        EXPECT_EQ(q.value(2).toString(), QStringLiteral("-1234.5700"));
        EXPECT_EQ(q.value(3).toDateTime(), QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58)));
        ++n;
    }
    // Without this count the loop above would pass on an empty result.
    EXPECT_EQ(n, texts.size());
    // Found again through a literal in a WHERE clause.
    for (const QString& t : texts) {
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM t_sqlstr WHERE txt = %1").arg(SqlStr(t))));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1) << t.toStdString();
    }
}
