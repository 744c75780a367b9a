#include <QString>
#include <gtest/gtest.h>

#include "foundation/config/qoBitConvertion.h"
#include "foundation/config/qoChiper.h"

TEST(BitConvertion, HexRoutines)
{
    bool error = true;
    EXPECT_EQ(ByteToHex(0x00, error), "00");
    EXPECT_FALSE(error);
    EXPECT_EQ(ByteToHex(0xAF, error), "AF");
    EXPECT_EQ(ByteToHex(0x5C, error), "5C");

    EXPECT_EQ(IntPow(16, 0), 1);
    EXPECT_EQ(IntPow(16, 3), 4096);

    EXPECT_EQ(HexToInt("ff", error), 255);
    EXPECT_FALSE(error);
    EXPECT_EQ(HexToInt("1A2", error), 0x1A2);
    // A stray character counts 0 and reading goes on.
    EXPECT_EQ(HexToInt("1G", error), 0x10);
    EXPECT_TRUE(error);
}

TEST(Chiper, RotationsWrapWithinEightBits)
{
    EXPECT_EQ(TqoChiper::RotateRight(0x01, 1), 0x80);
    EXPECT_EQ(TqoChiper::RotateLeft(0x80, 1), 0x01);
    EXPECT_EQ(TqoChiper::RotateRight(0x3C, 8), 0x3C);
    EXPECT_EQ(TqoChiper::RotateLeft(0x3C, 10), TqoChiper::RotateLeft(0x3C, 2));
}

// Every byte at every position of the shift cycle comes back, and no enciphered character
// could break a line of the file.
TEST(Chiper, EveryByteAtEveryPositionRoundTripsAndStaysOnOneLine)
{
    TqoChiper c;
    for (int pos = 0; pos < 8; ++pos) {
        for (int b = 0; b < 256; ++b) {
            QByteArray text(pos, 'x');
            text.append(char(b));
            const QByteArray enc = c.Encode(text);
            ASSERT_EQ(enc.size(), text.size() * 2);
            for (char ch : enc.mid(2 * pos)) {
                ASSERT_NE(ch, '\0') << "byte " << b << " at " << pos;
                ASSERT_NE(ch, '\n') << "byte " << b << " at " << pos;
                ASSERT_NE(ch, '\r') << "byte " << b << " at " << pos;
            }
            ASSERT_EQ(c.Decode(enc), text) << "byte " << b << " at " << pos;
        }
    }
}

TEST(Chiper, EdgeTexts)
{
    TqoChiper c;
    EXPECT_EQ(c.Encode(""), "");
    EXPECT_EQ(c.Decode(""), "");
    const QByteArray enc = c.Encode("abc");
    // A trailing odd character is ignored.
    EXPECT_EQ(c.Decode(enc + 'Z'), "abc");
    // Only Key mod 8 matters; the same text at different positions enciphers differently.
    EXPECT_EQ(TqoChiper::EncodeText("abc", c.Key + 8, c.Mask), enc);
    const QByteArray twice = c.Encode("aa");
    EXPECT_NE(twice.left(2), twice.mid(2, 2));
    // Multi-byte UTF-8 is enciphered byte by byte.
    const QByteArray utf8 = QStringLiteral("Rp ü €").toUtf8();
    EXPECT_EQ(c.Decode(c.Encode(utf8)), utf8);
}
