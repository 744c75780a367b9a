#include <gtest/gtest.h>

#include "foundation/query/qoSQLName.h"

namespace {

// Each row: what a name or text holds, and why it could be mistaken if passed on as it is.
TEST(SQLName, ANameStaysOneNameWhateverItHolds)
{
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
    };
    for (const auto& c : cases)
        EXPECT_EQ(VisibleText(c.text), c.shown) << c.why;
}

}  // namespace
