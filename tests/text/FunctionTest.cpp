/*
 * Checks the text helpers: splitting and joining strings, spelling numbers and amounts in
 * Indonesian words, Roman months, and dates with Indonesian month names. Most tests run a table of
 * inputs and expected texts through one function and name the failing input. The spelling tests
 * build on each other, from numbers below a thousand to whole amounts and then to signed amounts
 * with decimals. Range errors are compared by their message.
 */
#include <QLocale>
#include <QString>
#include <gtest/gtest.h>

#include "foundation/qoConstant.h"
#include "foundation/qoDateText.h"
#include "foundation/qoFunction.h"

namespace {
// Amounts are written as text, so a case such as 0.129 does not pass through a binary double
// first.
Currency money(const char* text)
{
    return Currency::fromString(QString::fromLatin1(text));
}

// Turns the exception into its message, so that a call that fails to throw shows up as "no error"
// in the comparison. Exceptions of other types pass through and fail the test.
template <typename F>
std::string rangeErrorOf(F f)
{
    try {
        f();
    } catch (const ERangeError& e) {
        return e.what();
    }
    return "no error";
}
}  // namespace

TEST(Function, SplitString)
{
    struct Case {
        QString text;
        QStringList items;
    };
    // An empty text gives one empty item, not an empty list. Blanks, tabs and line ends around
    // each item are trimmed, and empty items are kept: "a..b." has three separators and so four
    // items, the last one empty.
    const Case cases[] = {
        {QString(), {QString()}},
        {QStringLiteral("  versi satu\r\n"), {QStringLiteral("versi satu")}},
        {QStringLiteral("1. 0 .3\t.12"), {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("12")}},
        {QStringLiteral("a..b."), {QStringLiteral("a"), QString(), QStringLiteral("b"), QString()}},
    };
    for (const Case& k : cases) {
        // Starts with an old entry to show that the result replaces the list's contents instead of
        // adding to them.
        QStringList list{QStringLiteral("stale")};
        EXPECT_TRUE(SplitString(k.text, u'.', list));
        EXPECT_EQ(list, k.items) << k.text.toStdString();
    }
    QStringList list;
    SplitString(QStringLiteral("1,5"), u',', list);
    EXPECT_EQ(list.size(), 2);
}

// AppendWord puts a space only between words, so the first word added to an empty text gets none
// in front.
TEST(Function, ReplaceCharAndAppendWord)
{
    EXPECT_EQ(ReplaceChar(QStringLiteral("C:\\logo\\a.bmp"), u'\\', u'/'), QStringLiteral("C:/logo/a.bmp"));
    QString t;
    AppendWord(t, QStringLiteral("satu"));
    EXPECT_EQ(t, QStringLiteral("satu"));
    AppendWord(t, QStringLiteral("juta"));
    EXPECT_EQ(t, QStringLiteral("satu juta"));
}

// Covers 1 to 999, the size of one group of digits. Tens and teens are written as one word but
// hundreds as two: 115 is "seratus" and "limabelas", while 200 is "dua ratus". Zero has no words
// here and is refused like 1000.
TEST(Function, Terbilang999)
{
    const std::pair<int, const char*> cases[] = {
        {1, "satu"},        {10, "sepuluh"},          {11, "sebelas"},
        {12, "duabelas"},   {19, "sembilanbelas"},    {20, "duapuluh"},
        {21, "duapuluh satu"}, {100, "seratus"},      {101, "seratus satu"},
        {110, "seratus sepuluh"}, {115, "seratus limabelas"}, {200, "dua ratus"},
        {999, "sembilan ratus sembilanpuluh sembilan"},
    };
    for (const auto& [value, words] : cases)
        EXPECT_EQ(Terbilang999(value), QString::fromLatin1(words)) << value;
    EXPECT_EQ(rangeErrorOf([] { Terbilang999(0); }), "'0' is out of range");
    EXPECT_EQ(rangeErrorOf([] { Terbilang999(1000); }), "'1000' is out of range");
}

// Spells groups of three digits with their scale and skips empty groups: 1000000000001 has only
// its first and last group filled and reads "satu triliun satu". One thousand is "seribu" even
// after a larger group, as in 1001000. Decimals are dropped, so 7.99 reads as seven.
TEST(Function, TerbilangInt)
{
    const std::pair<const char*, const char*> cases[] = {
        {"1000", "seribu"},
        {"1500", "seribu lima ratus"},
        {"2000", "dua ribu"},
        {"1000000", "satu juta"},
        {"1001000", "satu juta seribu"},
        {"2500000000", "dua milyar lima ratus juta"},
        {"1000000000001", "satu triliun satu"},
        {"922337203685477", "sembilan ratus duapuluh dua triliun tiga ratus tigapuluh tujuh milyar "
                            "dua ratus tiga juta enam ratus delapanpuluh lima ribu empat ratus "
                            "tujuhpuluh tujuh"},
        {"7.99", "tujuh"},
    };
    for (const auto& [value, words] : cases)
        EXPECT_EQ(TerbilangInt(money(value)), QString::fromLatin1(words)) << value;
    // The whole part is 0, which is refused; the message still quotes the full amount.
    EXPECT_EQ(rangeErrorOf([] { TerbilangInt(money("0.5")); }), "'0.5' is out of range");
}

// Unlike TerbilangInt, this accepts zero, negative amounts and amounts below one. Decimals are cut
// to two, not rounded, and read as one number: 0.129 gives 12, "duabelas". A trailing zero is
// dropped, so 1000.10 ends in "koma satu". When nothing is left after the cut, the minus goes too,
// as in -0.004.
TEST(Function, Terbilang)
{
    const std::pair<const char*, const char*> cases[] = {
        {"0", "nol"},
        {"11", "sebelas"},
        {"1000", "seribu"},
        {"1000.10", "seribu koma satu"},
        {"12.25", "duabelas koma duapuluh lima"},
        {"2500000.50", "dua juta lima ratus ribu koma lima"},
        {"1.1", "satu koma satu"},
        {"0.129", "nol koma duabelas"},
        {"-7", "minus tujuh"},
        {"-1234.5", "minus seribu dua ratus tigapuluh empat koma lima"},
        // Below one reads "nol koma ...".
        {"0.5", "nol koma lima"},
        {"-0.75", "minus nol koma tujuhpuluh lima"},
        // .01 to .09 keep their leading zero, unlike .1 to .9.
        {"0.05", "nol koma nol lima"},
        {"3.01", "tiga koma nol satu"},
        {"3.10", "tiga koma satu"},
        {"3.09", "tiga koma nol sembilan"},
        // Nothing in the first two decimals.
        {"5.009", "lima"},
        {"-0.004", "nol"},
    };
    for (const auto& [value, words] : cases)
        EXPECT_EQ(Terbilang(money(value)), QString::fromLatin1(words)) << value;
}

TEST(Function, RomanMonth)
{
    const char* roman[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
    // Months count from 1 and the array from 0.
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(RomanMonth(m), QString::fromLatin1(roman[m - 1]));
    EXPECT_EQ(rangeErrorOf([] { RomanMonth(13); }), "'13' is out of range");
    EXPECT_EQ(rangeErrorOf([] { RomanMonth(0); }), "'0' is out of range");
}

// Month names from the one list whatever the program's locale (English here); the rest of
// the format as QDate::toString reads it, quoted text included.
TEST(Function, DateText)
{
    // A default-constructed QLocale copies the current default, which is put back at the end so
    // that later tests do not run in English.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const struct {
        QDate date;
        const char* format;
        const char* text;
    } cases[] = {
        {QDate(2024, 1, 31), "MMMM yyyy", "Januari 2024"},
        {QDate(2024, 8, 5), "d MMM yyyy", "5 Agu 2024"},
        {QDate(2024, 12, 5), "dd/MM/yyyy", "05/12/2024"},            // numbers only
        {QDate(2024, 5, 1), "'MMMM' MMMM", "MMMM Mei"},              // quoted text stays as written
        {QDate(2024, 2, 9), "MMMMM", "Februari2"},                   // a long name, then the month
        {QDate(2024, 3, 9), "dddd, d MMMM", "Sabtu, 9 Maret"},       // day names Indonesian too
        {QDate(), "MMMM yyyy", ""},                                  // no date, no text
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateText(c.date, QString::fromLatin1(c.format)), QString::fromUtf8(c.text)) << c.format;
    QStringList shortNames;
    // Months 0 and 13 give an empty text instead of an error, unlike RomanMonth; they are the
    // empty items at both ends of the joined list.
    for (int m = 0; m <= 13; ++m)
        shortNames << ShortMonthName(m);
    EXPECT_EQ(shortNames.join(','), ",Jan,Feb,Mar,Apr,Mei,Jun,Jul,Agu,Sep,Okt,Nov,Des,");
    EXPECT_EQ(MonthName(8), "Agustus");
    QLocale::setDefault(before);
}

// These arrays count from 0, so January is entry 0, whereas MonthName takes 1 to 12. The
// comparison is by characters, since the entries are C strings.
TEST(Constant, Names)
{
    EXPECT_STREQ(MonthNames[0], "Januari");
    EXPECT_STREQ(MonthNames[11], "Desember");
    EXPECT_STREQ(AccountGroupNames[0], "Semua");
    EXPECT_STREQ(AccountGroupNames[5], "Biaya");
}
