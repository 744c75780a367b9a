#include <QSqlQuery>
#include <QSqlError>
#include <gtest/gtest.h>

#include "tests/support/TestDatabase.h"

using namespace ombrit::test;

TEST(SqlScript, SplitsOnSemicolonsOutsideQuotesAndComments)
{
    const QStringList s = splitSqlScript(
        "-- head; comment\nCREATE TABLE a (x VARCHAR(5) DEFAULT ';');\n"
        "/* block; */ INSERT INTO a VALUES ('it''s;');\n# hash; comment\nSELECT 1");
    ASSERT_EQ(s.size(), 3);
    EXPECT_TRUE(s[0].startsWith("CREATE TABLE a"));
    EXPECT_TRUE(s[0].contains("DEFAULT ';'"));
    EXPECT_TRUE(s[1].endsWith("VALUES ('it''s;')"));
    EXPECT_EQ(s[2], "SELECT 1");
}
