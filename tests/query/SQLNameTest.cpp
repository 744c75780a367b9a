/*
 * Checks how names and texts are made unambiguous before they go into SQL or onto a screen. One
 * table runs each name through both SqlName and SqlGrantDb, because a grant reads a database name
 * as a pattern while other statements take it literally. The other two tables cover VisibleText,
 * which replaces characters a reader could not see or would be misled by with their codes. The
 * tests share no state and need no server; a failing row prints its reason.
 */
#include <gtest/gtest.h>

#include "foundation/query/qoSQLName.h"

namespace {

// Each row: what a name or text holds, and why it could be mistaken if passed on as it is.
TEST(SQLName, ANameStaysOneNameWhateverItHolds)
{
    // SqlName only doubles backticks; SqlGrantDb also puts a backslash before _, % and the
    // backslash itself. For the name a\_b that makes three backslashes in the grant: two for the
    // one in the name, one for the underscore. Escaping the backslash after the underscore would
    // double the added one too.
    const struct {
        const char* name;
        const char* sqlName;
        const char* grant;
        const char* why;
    } cases[] = {
        {"ombrit", "`ombrit`", "`ombrit`", "a plain name"},
        {"toko_2", "`toko_2`", "`toko\\_2`", "_ is any character in a grant: toko12 too"},
        {"a%b", "`a%b`", "`a\\%b`", "% is any text in a grant"},
        {"a\\_b", "`a\\_b`", "`a\\\\\\_b`", "a backslash of the name is no escape of the grant"},
        {"x`; DROP DATABASE y; --", "`x``; DROP DATABASE y; --`", "`x``; DROP DATABASE y; --`",
         "a backtick would end the name"},
        {"toko3 x_pulih_tmp", "`toko3 x_pulih_tmp`", "`toko3 x\\_pulih\\_tmp`", "a blank splits no name"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SqlName(QString::fromUtf8(c.name)), QString::fromUtf8(c.sqlName)) << c.why;
        EXPECT_EQ(SqlGrantDb(QString::fromUtf8(c.name)), QString::fromUtf8(c.grant)) << c.why;
    }
}

TEST(SQLName, ControlCharactersArePrintedVisibly)
{
    // Codes below 0x100 show as \x and two capital hex digits. A backslash in the text is doubled,
    // so a typed a\x0Ab stays different from a real line feed. The 0x9b row is joined from two
    // parts because a hex escape in a literal takes every hex digit that follows and would swallow
    // the 31.
    const struct {
        QString text;
        QString shown;
        const char* why;
    } cases[] = {
        {QStringLiteral("S-01"), QStringLiteral("S-01"), "nothing to show"},
        {QStringLiteral("a\nb"), QStringLiteral("a\\x0Ab"), "a line of its own"},
        {QStringLiteral("\x1b[2K\rok"), QStringLiteral("\\x1B[2K\\x0Dok"), "an escape sequence erasing the line"},
        {QString(QChar(0x9b)) + QStringLiteral("31m"), QStringLiteral("\\x9B31m"), "the one-byte CSI"},
        {QString(QChar(0x202e)) + QStringLiteral("cba"), QStringLiteral("\\u202Ecba"), "text shown reversed"},
        {QStringLiteral("a\\x0Ab"), QStringLiteral("a\\\\x0Ab"), "a backslash passing for an escape shown"},
        {QStringLiteral("Kopi Ä"), QStringLiteral("Kopi Ä"), "letters of any alphabet stay"},
        {QStringLiteral("a b"), QStringLiteral("a b"), "the blank stays"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VisibleText(c.text), c.shown) << c.why;
}

// Each character that shows as nothing, moves text or breaks a line, between two letters.
TEST(SQLName, EveryFormatAndSeparatorCharacterIsShownAsItsCode)
{
    const struct {
        char32_t c;
        const char* shown;
        const char* why;
    } cases[] = {
        {0x00ad, "\\xAD", "the soft hyphen"},
        {0x00a0, "\\xA0", "a blank that is no blank"},
        {0x034f, "\\u034F", "the grapheme joiner"},
        {0x061c, "\\u061C", "the Arabic letter mark"},
        {0x115f, "\\u115F", "a Hangul filler"},
        {0x180e, "\\u180E", "the Mongolian vowel separator"},
        {0x2000, "\\u2000", "an en quad"},
        {0x200b, "\\u200B", "a zero width space"},
        {0x200c, "\\u200C", "a zero width non-joiner"},
        {0x200d, "\\u200D", "a zero width joiner"},
        {0x200e, "\\u200E", "a left-to-right mark"},
        {0x200f, "\\u200F", "a right-to-left mark"},
        {0x2028, "\\u2028", "the line separator"},
        {0x2029, "\\u2029", "the paragraph separator"},
        {0x202a, "\\u202A", "a left-to-right embedding"},
        {0x202e, "\\u202E", "a right-to-left override"},
        {0x202f, "\\u202F", "a narrow no-break space"},
        {0x2060, "\\u2060", "the word joiner"},
        {0x2061, "\\u2061", "an invisible function application"},
        {0x2066, "\\u2066", "a left-to-right isolate"},
        {0x2069, "\\u2069", "the pop directional isolate"},
        {0x3000, "\\u3000", "the ideographic space"},
        {0x3164, "\\u3164", "the Hangul filler"},
        {0xfe0f, "\\uFE0F", "a variation selector"},
        {0xfeff, "\\uFEFF", "the byte order mark"},
        {0xfff9, "\\uFFF9", "an interlinear annotation anchor"},
        {0x110bd, "\\U000110BD", "the Kaithi number sign beyond the first plane"},
        {0xe0001, "\\U000E0001", "a language tag"},
        {0xe0100, "\\U000E0100", "a variation selector beyond the first plane"},
    };
    for (const auto& c : cases) {
        // fromUcs4 would take a lone byte order mark for a mark, not a character.
        const QString one = c.c < 0x10000 ? QString(QChar(char16_t(c.c))) : QString::fromUcs4(&c.c, 1);
        // The letters on both sides must come through unchanged. As b is also a hex digit, only
        // the fixed width tells where the code ends: a\xADb is the soft hyphen followed by b.
        const QString text = QStringLiteral("a") + one + QStringLiteral("b");
        EXPECT_EQ(VisibleText(text), QStringLiteral("a%1b").arg(QString::fromUtf8(c.shown))) << c.why;
    }
}

}  // namespace
