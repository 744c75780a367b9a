/*
 * Turns a byte into two hexadecimal digits and digit text back into a number, summing each digit
 * times its power of 16.
 */
#include "foundation/config/qoBitConvertion.h"

namespace {
const char HexDigits[] = "0123456789ABCDEF";
}

qint64 IntPow(qint64 Base, int Exponent)
{
    qint64 r = 1;
    for (int i = 0; i < Exponent; ++i)
        r *= Base;
    return r;
}

QByteArray ByteToHex(quint8 Value, bool& Error)
{
    Error = false;
    QByteArray r(2, '0');
    r[0] = HexDigits[Value >> 4];
    r[1] = HexDigits[Value & 0x0F];
    return r;
}

qint64 HexToInt(const QByteArray& Text, bool& Error)
{
    Error = false;
    const QByteArray t = Text.toUpper();
    qint64 r = 0;
    const qsizetype n = t.size();
    // k counts from the right end, so it is also the power of 16: "2F" gives 15 * 1 + 2 * 16 = 47.
    for (qsizetype k = 0; k < n; ++k) {
        const char c = t[n - 1 - k];
        int d = 0;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            Error = true;
        r += d * IntPow(16, int(k));
    }
    return r;
}
