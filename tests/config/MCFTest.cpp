/*
 * Checks TqoMCF from both ends: the bytes it leaves on disk and the name=value list it gives back.
 * The tests save a list, read the raw file and load it into a second object, or they write a file
 * by hand from MarkLine and enciphered lines and look at what loading makes of it. Each test works
 * in a temporary folder of its own, so no file passes from one test to another. A failed load has
 * to leave both the old list and an error text behind.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "foundation/config/qoMCF.h"

namespace {

// Reads in binary, without QIODevice::Text, so the CR LF pairs reach the checks as they are on
// disk.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The ASSERT leaves only this helper, not the calling test, which goes on with whatever the file
// held before.
void writeAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

// The first line of a good file: the decimal text of the two constants XORed, in plain digits. It
// carries no line ending, so each test adds the one it wants to try.
const QByteArray MarkLine = QByteArray::number(TqoMCF::MarkConstant ^ TqoMCF::MarkMask);

// Members are initialised in the order they are declared, so dir must stay above file, whose path
// is built from it.
class MCFTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("ombrit.MCF"));
};

}  // namespace

TEST_F(MCFTest, SavesAndLoadsEntriesInOrder)
{
    TqoMCF m;
    m.SetValue(QStringLiteral("Application_Title"), QStringLiteral("Toko Maju = Jaya"));
    m.SetValue(QStringLiteral("Database_Port"), QStringLiteral("3306"));
    m.Add(QString());  // an empty line survives as an empty entry
    m.SetValue(QStringLiteral("Company_Name"), QStringLiteral("PT Ümbrella"));
    ASSERT_TRUE(m.SaveToFile(file));

    const QByteArray raw = readAll(file);
    const QList<QByteArray> lines = raw.split('\n');
    // Five line feeds split the bytes into six pieces, the last of them empty.
    ASSERT_EQ(lines.size(), 6);  // mark, four entries, nothing after the last CR LF
    EXPECT_EQ(lines[0], MarkLine + '\r');
    EXPECT_TRUE(raw.endsWith("\r\n"));
    // The 1 taken off is the CR that split leaves on the line. Each byte is enciphered to two
    // characters, so the 34 bytes of this entry make 68.
    EXPECT_EQ(lines[1].size() - 1, 2 * QByteArray("Application_Title=Toko Maju = Jaya").size());
    EXPECT_FALSE(raw.contains("Application_Title"));

    TqoMCF back;
    ASSERT_TRUE(back.LoadFromFile(file));
    EXPECT_EQ(back.Strings, m.Strings);
    // The name is found whatever its case, and the value starts after the first "=", so the second
    // one stays part of it.
    EXPECT_EQ(back.Values(QStringLiteral("application_title")), QStringLiteral("Toko Maju = Jaya"));
}

TEST_F(MCFTest, EmptyListIsTheMarkLineAlone)
{
    TqoMCF m;
    ASSERT_TRUE(m.SaveToFile(file));
    EXPECT_EQ(readAll(file), MarkLine + "\r\n");
    TqoMCF back;
    // The old entry shows that a load replaces the list, even with nothing, instead of adding to
    // it.
    back.Add(QStringLiteral("old=1"));
    ASSERT_TRUE(back.LoadFromFile(file));
    EXPECT_EQ(back.Count(), 0);
}

TEST_F(MCFTest, LineEndingsAndMarkVariants)
{
    TqoChiper c;
    const QByteArray a = c.Encode("A=1"), b = c.Encode("B=2");
    struct Case {
        const char* what;
        QByteArray content;
        bool loads;
    };
    // The accepted variants show that LF or CR alone ends a line too, and that the last line needs
    // no ending. The mark still matches with 65536 added but not with 1 added, so a difference of
    // 65536 does not count.
    const Case cases[] = {
        {"lone LF", MarkLine + "\n" + a + "\n" + b + "\n", true},
        {"lone CR, no final ending", MarkLine + "\r" + a + "\r" + b, true},
        {"mark plus 65536", QByteArray::number((TqoMCF::MarkConstant ^ TqoMCF::MarkMask) + 65536) + "\r\n" + a + "\r\n" + b + "\r\n", true},
        {"letter as mark", "X\r\n" + a + "\r\n", false},
        {"wrong number", QByteArray::number((TqoMCF::MarkConstant ^ TqoMCF::MarkMask) + 1) + "\r\n", false},
        {"empty file", QByteArray(), false},
    };
    for (const Case& k : cases) {
        writeAll(file, k.content);
        TqoMCF m;
        // Put in before the load: it must be gone after a good one and still be there after a
        // refused one.
        m.Add(QStringLiteral("kept=yes"));
        QString error;
        EXPECT_EQ(m.LoadFromFile(file, &error), k.loads) << k.what;
        if (k.loads) {
            EXPECT_EQ(m.Strings, QStringList({QStringLiteral("A=1"), QStringLiteral("B=2")})) << k.what;
        } else {
            EXPECT_EQ(error, QStringLiteral("Invalid MCF file: ") + file) << k.what;
            EXPECT_EQ(m.Strings, QStringList{QStringLiteral("kept=yes")}) << k.what;
        }
    }
}

TEST_F(MCFTest, MissingFileFailsAndKeepsTheList)
{
    TqoMCF m;
    m.Add(QStringLiteral("kept=yes"));
    QString error;
    EXPECT_FALSE(m.LoadFromFile(dir.filePath(QStringLiteral("none.MCF")), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(m.Count(), 1);
}

TEST_F(MCFTest, NameValueAccess)
{
    TqoMCF m;
    m.Strings = {QStringLiteral("Key=first"), QStringLiteral("no equals sign"),
                 QStringLiteral("KEY=second"), QStringLiteral("Other=x")};
    EXPECT_EQ(m.Values(QStringLiteral("key")), QStringLiteral("first"));
    EXPECT_EQ(m.Values(QStringLiteral("Absent")), QString());
    // An entry without "=" has no name, so even its full text finds nothing.
    EXPECT_EQ(m.Values(QStringLiteral("no equals sign")), QString());

    m.SetValue(QStringLiteral("kEy"), QStringLiteral("changed"));
    // The entry also takes the spelling of the name used in the call.
    EXPECT_EQ(m.Strings[0], QStringLiteral("kEy=changed"));  // replaced in place, first only
    EXPECT_EQ(m.Strings[2], QStringLiteral("KEY=second"));

    m.SetValue(QStringLiteral("New"), QStringLiteral("n"));
    EXPECT_EQ(m.Strings.last(), QStringLiteral("New=n"));

    // An empty value removes the entry instead of leaving "Other=" behind.
    m.SetValue(QStringLiteral("Other"), QString());
    EXPECT_EQ(m.IndexOfName(QStringLiteral("Other")), -1);
    ASSERT_TRUE(m.SaveToFile(file));
    // One mark line and four entries: the four at the start, plus New, less Other.
    EXPECT_EQ(readAll(file).count('\n'), 1 + 4);
}

TEST_F(MCFTest, WrittenOwnerOnly)
{
    // User, group and other bits (the owner bits mirror the user's): 0600.
    const auto ownerOnly = QFileDevice::ReadUser | QFileDevice::WriteUser;
    const QString fresh = dir.filePath(QStringLiteral("fresh.SEC"));
    ASSERT_TRUE(TqoMCF().SaveToFile(fresh));
    EXPECT_EQ(QFile::permissions(fresh) & 0x0FFF, ownerOnly);

    // An existing file with wider rights: the save has to narrow them, not just create new files
    // with the right ones.
    writeAll(file, "old");
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ReadGroup | QFileDevice::ReadOther);
    TqoMCF m;
    m.SetValue(QStringLiteral("Database_Password"), QStringLiteral("rahasia"));
    ASSERT_TRUE(m.SaveToFile(file));
    EXPECT_EQ(QFile::permissions(file) & 0x0FFF, ownerOnly);

    // A folder that does not exist: the save fails and says so.
    QString error;
    EXPECT_FALSE(m.SaveToFile(dir.filePath(QStringLiteral("no/such/dir/x.SEC")), &error));
    EXPECT_FALSE(error.isEmpty());
}
