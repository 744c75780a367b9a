/*
 * Enciphers text byte by byte: each hexadecimal digit of a byte is rotated right, then XORed with
 * the mask. Deciphering runs the steps backwards, XOR first and rotation left after. The shift
 * comes from the key plus the byte's position, so both directions must number positions alike.
 */
#include "foundation/config/qoChiper.h"

#include "foundation/config/qoBitConvertion.h"

quint8 TqoChiper::RotateRight(quint8 Value, int Count)
{
    // Brings a negative Count into 0..7 as well: -3 gives (-3 + 8) % 8 = 5.
    const int n = ((Count % 8) + 8) % 8;
    return quint8((Value >> n) | (Value << ((8 - n) % 8)));
}

quint8 TqoChiper::RotateLeft(quint8 Value, int Count)
{
    const int n = ((Count % 8) + 8) % 8;
    return quint8((Value << n) | (Value >> ((8 - n) % 8)));
}

QByteArray TqoChiper::EncodeByte(quint8 Value, int Shift, quint8 Mask)
{
    bool error = false;
    QByteArray hex = ByteToHex(Value, error);
    for (char& c : hex)
        c = char(RotateRight(quint8(c), Shift) ^ Mask);
    return hex;
}

quint8 TqoChiper::DecodePair(const QByteArray& Pair, int Shift, quint8 Mask)
{
    QByteArray hex = Pair.left(2);
    for (char& c : hex)
        c = char(RotateLeft(quint8(c) ^ Mask, Shift));
    bool error = false;
    return quint8(HexToInt(hex, error));
}

QByteArray TqoChiper::EncodeText(const QByteArray& Text, quint32 Key, quint8 Mask)
{
    QByteArray r;
    r.reserve(Text.size() * 2);
    for (qsizetype i = 0; i < Text.size(); ++i)
        r += EncodeByte(quint8(Text[i]), int((Key + quint32(i) + 1u) % 8u), Mask);
    return r;
}

QByteArray TqoChiper::DecodeText(const QByteArray& Text, quint32 Key, quint8 Mask)
{
    const qsizetype n = Text.size() / 2;
    QByteArray r;
    r.reserve(n);
    // Pairs are numbered from 1 to match the i + 1 in EncodeText.
    for (qsizetype j = 1; j <= n; ++j)
        r += char(DecodePair(Text.mid(2 * (j - 1), 2), int((Key + quint32(j)) % 8u), Mask));
    return r;
}
