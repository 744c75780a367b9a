#pragma once
#include <QByteArray>
#include <QtGlobal>

// The program's reversible text cipher for the configuration files. Every byte becomes two
// characters: its hexadecimal digits, rotated by a position-dependent shift and masked.
// The constants are fixed for the life of the product: files written with one pair cannot
// be read with another.
class TqoChiper {
public:
    static constexpr quint32 DefaultKey = 0x6D3A91C5u;
    // Keeps every enciphered character off NUL, LF and CR, so each entry stays one line.
    static constexpr quint8 DefaultMask = 0xB5;

    TqoChiper() = default;

    quint32 Key = DefaultKey;
    quint8 Mask = DefaultMask;

    QByteArray Encode(const QByteArray& Text) const { return EncodeText(Text, Key, Mask); }
    QByteArray Decode(const QByteArray& Text) const { return DecodeText(Text, Key, Mask); }

    static QByteArray EncodeText(const QByteArray& Text, quint32 Key, quint8 Mask);
    // A trailing odd character is ignored; a damaged pair deciphers to other bytes.
    static QByteArray DecodeText(const QByteArray& Text, quint32 Key, quint8 Mask);
    static QByteArray EncodeByte(quint8 Value, int Shift, quint8 Mask);
    static quint8 DecodePair(const QByteArray& Pair, int Shift, quint8 Mask);
    static quint8 RotateRight(quint8 Value, int Count);
    static quint8 RotateLeft(quint8 Value, int Count);
};
