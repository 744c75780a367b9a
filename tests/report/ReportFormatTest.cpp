/*
 * Pins down how report values turn into text and how exact amounts behave. The format tests run
 * values through formatValue with Indonesian and English environments, covering separators,
 * rounding, sections and month names. The value tests check that decimal text becomes an integer,
 * an exact four-place decimal or a double, and that arithmetic on the exact kinds does not drift.
 * Both groups read results back as text, so a wrong digit shows up directly.
 */
#include "platform/report/ReportEnvironment.h"
#include "platform/report/ReportFormat.h"
#include "tests/report/ReportTestSupport.h"

using namespace reporttest;

namespace {
// One value and format with the text expected under each convention, so that a case cannot pass in
// one and go unchecked in the other.
struct NumberCase {
    const char* format;
    QVariant value;
    const char* comma;   // Indonesian: ',' decimals, '.' thousands
    const char* point;   // English: '.' decimals, ',' thousands
};
}  // namespace

TEST(ReportFormat, NumberFormatsInBothDecimalConventions)
{
    const ReportEnvironment id = env(QLocale::Indonesian, QLocale::Indonesia);
    const ReportEnvironment en = env(QLocale::English, QLocale::UnitedStates);
    // Semicolons split a format into positive, negative and zero sections. The value is rounded
    // before the section is chosen: 0.004 becomes 0 and takes the dash, and -0.4 becomes 0 without
    // brackets. A negative section brings its own marks, so no minus sign is added. The double
    // 1.005 lies slightly below that figure in binary, yet must give 1.01, so rounding has to
    // follow its decimal digits.
    const NumberCase cases[] = {
        {"#,##0.##;(#,##0.##);-", money("1234.5"), "1.234,5", "1,234.5"},
        {"#,##0.##;(#,##0.##);-", money("-1234.5"), "(1.234,5)", "(1,234.5)"},
        {"#,##0.##;(#,##0.##);-", money("0"), "-", "-"},
        {"#,##0.##;(#,##0.##);-", money("1234"), "1.234", "1,234"},
        {"#,##0.##;(#,##0.##);-", money("0.004"), "-", "-"},          // rounds to zero: the zero section
        {"#,##0.##;(#,##0.##)", money("0"), "0", "0"},
        {"#,##0;(#,##0)", qlonglong(1234567), "1.234.567", "1,234,567"},
        {"#,##0;(#,##0)", money("-1234567.5"), "(1.234.568)", "(1,234,568)"},  // half away from zero
        {"#,##0;(#,##0)", money("-0.4"), "0", "0"},
        {"#,##0.00", money("2.675"), "2,68", "2.68"},                  // exact decimal, no binary drift
        {"#,##0.00", 1.005, "1,01", "1.01"},
        {"#,##0.00", money("999.995"), "1.000,00", "1,000.00"},        // carry into a new group
        {"#,##0.00", money("-5"), "-5,00", "-5.00"},                   // no negative section: a minus sign
        {"0.00", money("0.5"), "0,50", "0.50"},
        {"#.##", money("0.5"), ",5", ".5"},
        {"Rp #,##0", qlonglong(5000), "Rp 5.000", "Rp 5,000"},
        {"#,##0 \"kg\"", qlonglong(12), "12 kg", "12 kg"},
        {"", money("1234.5"), "1234,5", "1234.5"},                     // no format: plain figures
    };
    for (const auto& c : cases) {
        // Names the format and the plain value in a failure message, as the table rows have no
        // names.
        SCOPED_TRACE(std::string(c.format) + " " + ReportValue::toDecimalText(c.value).toStdString());
        EXPECT_EQ(ReportFormat::formatValue(c.value, QString::fromLatin1(c.format), id).toStdString(), c.comma);
        EXPECT_EQ(ReportFormat::formatValue(c.value, QString::fromLatin1(c.format), en).toStdString(), c.point);
    }
}

TEST(ReportFormat, ObjectSeparatorsOverrideTheEnvironment)
{
    const ReportEnvironment en = env(QLocale::English, QLocale::UnitedStates);
    // The decimal sign is passed first, then the thousands sign; together they give Indonesian
    // figures in an English environment.
    EXPECT_EQ(ReportFormat::formatValue(money("1234.5"), "#,##0.00", en, QLatin1Char(','), QLatin1Char('.')), "1.234,50");
}

TEST(ReportFormat, DateFormatsUseTheLocaleMonthNames)
{
    const ReportEnvironment id = env(QLocale::Indonesian, QLocale::Indonesia);
    const ReportEnvironment en = env(QLocale::English, QLocale::UnitedStates);
    // Day and month differ and are both below 10, so a swap or a lost leading zero would show.
    const QDate d(2019, 3, 5);
    const QDateTime dt(d, QTime(14, 7, 9));
    EXPECT_EQ(ReportFormat::formatValue(d, "dd/mm/yyyy", id), "05/03/2019");
    EXPECT_EQ(ReportFormat::formatValue(d, "dd/MM/yyyy", id), "05/03/2019");
    EXPECT_EQ(ReportFormat::formatValue(d, "d MMMM yyyy", id), "5 Maret 2019");
    EXPECT_EQ(ReportFormat::formatValue(d, "d MMMM yyyy", en), "5 March 2019");
    EXPECT_EQ(ReportFormat::formatValue(QDate(2019, 8, 17), "MMMM yyyy", id), "Agustus 2019");
    EXPECT_EQ(ReportFormat::formatValue(d, "d mmm yy", id), "5 Mar 19");
    EXPECT_EQ(ReportFormat::formatValue(d, "dddd, d mmmm yyyy", id), "Selasa, 5 Maret 2019");
    // Here nn is the minutes while mm in the date part is the month. Next to the hours, mm is read
    // as minutes, as the following check shows.
    EXPECT_EQ(ReportFormat::formatValue(dt, "dd/mm/yy hh:nn:ss", id), "05/03/19 14:07:09");
    EXPECT_EQ(ReportFormat::formatValue(dt, "hh:mm", id), "14:07");  // m after h is minutes
    EXPECT_EQ(ReportFormat::formatValue(d, "'Tgl' d/m/yyyy", id), "Tgl 5/3/2019");
    // defaults without a format; a number format does not apply to dates
    EXPECT_EQ(ReportFormat::formatValue(d, "", id), "05/03/2019");
    // The number format is ignored and the default for a moment applies, which adds the time to
    // the date.
    EXPECT_EQ(ReportFormat::formatValue(dt, "#,##0", id), "05/03/2019 14:07:09");
    // A null gives an empty text, and a text passes through a number format unchanged.
    EXPECT_EQ(ReportFormat::formatValue(QVariant(), "#,##0", id), "");
    EXPECT_EQ(ReportFormat::formatValue(QStringLiteral("ABC"), "#,##0", id), "ABC");
}

TEST(ReportValue, MoneyArithmeticStaysExact)
{
    // The sum starts as an integer and must turn into an exact decimal with the first addition.
    // Adding 0.1 a thousand times in doubles would end slightly off 100.
    QVariant sum = qlonglong(0);
    for (int i = 0; i < 1000; ++i) sum = ReportValue::add(sum, money("0.1"));
    EXPECT_EQ(ReportValue::toDecimalText(sum), "100");
    EXPECT_EQ(ReportValue::toDecimalText(ReportValue::multiply(money("12.5"), qlonglong(3))), "37.5");
    // In doubles this difference comes out just below 0.2.
    EXPECT_EQ(ReportValue::toDecimalText(ReportValue::subtract(money("0.3"), money("0.1"))), "0.2");
    EXPECT_EQ(ReportValue::toDecimalText(ReportValue::fromDecimalText("123456789012345.1234")), "123456789012345.1234");
    // wider than four places, or too large: a double, still shown sensibly
    EXPECT_EQ(ReportValue::toDecimalText(ReportValue::fromDecimalText("1.123456")), "1.123456");
    // Values of different types compare by amount, and a null ranks above even the smallest
    // negative amount.
    EXPECT_EQ(ReportValue::compare(money("2"), qlonglong(2)), 0);
    EXPECT_LT(ReportValue::compare(money("-0.0001"), QVariant()), 0);
    EXPECT_FALSE(ReportValue::fromDecimalText("12a").isValid());
}

// Decimal text from the server: a whole number, an exact four-place decimal, or a double.
TEST(ReportValue, DecimalTextReadsAsTheNarrowestExactValue)
{
    const int Whole = QMetaType::LongLong, Real = QMetaType::Double, None = QMetaType::UnknownType;
    // The id of a custom type is given out at run time, so it is fetched here and not written as a
    // constant.
    const int Exact = qMetaTypeId<ReportDecimal>();
    // The form of the text decides the type: "5." is whole, while "5.00" is an exact decimal
    // although it shows as 5. The exact range ends at the largest signed 64-bit integer divided by
    // 10000, so 922337203685477.5807 is exact and one step more becomes a double. A lone sign or
    // point, a leading space or an exponent gives an invalid value. A null in the last column
    // means that the shown text is not checked.
    const struct {
        const char* text;
        int type;
        const char* shown;
    } cases[] = {
        {"5", Whole, "5"}, {"-5", Whole, "-5"}, {"+7", Whole, "7"}, {"5.", Whole, "5"},
        {"5.00", Exact, "5"}, {"-.5", Exact, "-0.5"}, {".5", Exact, "0.5"}, {"0.0001", Exact, "0.0001"},
        {"-1234.5678", Exact, "-1234.5678"}, {"922337203685477.5807", Exact, "922337203685477.5807"},
        {"922337203685477.5808", Real, nullptr}, {"1.23456", Real, "1.23456"},
        {"99999999999999999999", Real, nullptr}, {"", None, nullptr}, {"-", None, nullptr},
        {".", None, nullptr}, {"1.2.3", None, nullptr}, {"12a", None, nullptr}, {" 5", None, nullptr},
        {"1e5", None, nullptr}};
    for (const auto& c : cases) {
        const QVariant v = ReportValue::fromDecimalText(QString::fromLatin1(c.text));
        EXPECT_EQ(v.metaType().id(), c.type) << c.text;
        if (c.shown)
            EXPECT_EQ(ReportValue::toDecimalText(v), QString::fromLatin1(c.shown)) << c.text;
    }
}
