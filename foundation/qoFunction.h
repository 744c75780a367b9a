#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <stdexcept>

#include "foundation/qoCurrency.h"

inline constexpr std::array<const char*, 10> DigitWords = {
    "nol", "satu", "dua", "tiga", "empat", "lima", "enam", "tujuh", "delapan", "sembilan"};

// Raised for an argument outside a routine's range: "'%s' is out of range".
class ERangeError : public std::out_of_range {
public:
    explicit ERangeError(const QString& value);
};

// Clears List and adds the pieces of Text between Separators, each trimmed; always true.
bool SplitString(const QString& Text, QChar Separator, QStringList& List);
QString ReplaceChar(const QString& Text, QChar Old, QChar New);
// Text becomes Word when empty, else Text, a blank, Word.
void AppendWord(QString& Text, const QString& Word);
// A window or dialog caption: the company name, Separator and the caption; the caption
// alone while no company name is set.
QString CompanyCaption(const QString& Company, const QString& Caption,
                       const QString& Separator = QStringLiteral(" - "));
// The proposed name of an exported file, without extension: the caption without "/",
// " - " and the time as yyyymmdd_hhnn.
QString ExportFileName(const QString& Caption, const QDateTime& Now);

// Indonesian number words. Terbilang999 takes 1 to 999, TerbilangInt 1 upward (decimals
// ignored); both raise ERangeError outside. Terbilang reads an amount with two decimals.
QString Terbilang999(qint64 Value);
QString TerbilangInt(Currency Value);
QString Terbilang(Currency Value);

// Midnight of the first day of Day's month.
QDateTime FirstOfMonth(const QDate& Day = QDate::currentDate());

// "I" to "XII"; ERangeError for any other month.
QString RomanMonth(int Month);
