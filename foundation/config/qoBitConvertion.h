#pragma once
#include <QByteArray>
#include <QtGlobal>

// Hexadecimal routines of the configuration-file cipher.

// Base to a non-negative whole power by repeated multiplication; 1 for exponent 0.
qint64 IntPow(qint64 Base, int Exponent);
// Two uppercase hexadecimal digits, high half-byte first; Error is always false.
QByteArray ByteToHex(quint8 Value, bool& Error);
// Reads Text (upper-cased) as a hexadecimal number; a non-digit counts 0, sets Error,
// and reading goes on.
qint64 HexToInt(const QByteArray& Text, bool& Error);
