#pragma once
#include <QLocale>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <limits>
#include <optional>

// Exact decimal text for money held as a 64-bit integer of ten-thousandths, and number
// display with the locale's separators. Nothing here goes through double.
namespace qoDecimalText {

constexpr qint64 MoneyScale = 10000;

// Plain decimal text ("-12.5", "1500.0000", "+3"): optional sign, digits, optional "." and
// decimals. More than four decimals round half away from zero. Anything else, or a value
// beyond the range of money (the 64-bit range without its lowest value), gives nothing; the
// lowest value, the mark overflowed arithmetic carries, reads back as itself.
std::optional<qint64> ParseMoney(QStringView text);
// That mark, and whether raw is it.
constexpr qint64 Overflow = std::numeric_limits<qint64>::min();
constexpr bool IsOverflow(qint64 raw) { return raw == Overflow; }

// The warning for a number beyond the range of money: What ("Nilai" when empty) + " melebihi
// batas ..." with the largest amount in the locale's separators.
QString MoneyRangeText(const QLocale& locale, const QString& What = QString());

// The value as plain decimal text without trailing zeros ("1500", "-0.0013").
QString MoneyToText(qint64 raw);

// A number as the user types it, as plain decimal text without superfluous zeros ("-1234.5").
// The locale's way: an optional sign, the whole part either ungrouped or grouped in threes by
// the locale's group separator ("1.234.567" in Indonesian), then optionally the locale's
// decimal sign and decimals ("1.234,56"). Failing that, ungrouped with the other of '.' and
// ',' as the decimal sign, so "1.5" and "1,5" read alike. Anything else (letters, an exponent,
// misplaced separators, empty text) gives nothing.
std::optional<QString> PlainFromTyped(QStringView text, const QLocale& locale);
std::optional<qint64> ParseTypedMoney(QStringView text, const QLocale& locale);
// A typed whole number within the 32-bit range the quantity columns hold; Refusal gets the
// message when there is none ("bukan angka yang sah", "harus bilangan bulat" or the range).
std::optional<qint32> ParseTypedInteger(QStringView text, const QLocale& locale, QString* Refusal = nullptr,
                                        const QString& What = QString());
// What ("Nilai" when empty) + " melebihi batas ..." with the 32-bit range.
QString IntegerRangeText(const QLocale& locale, const QString& What = QString());
// "'text' bukan angka yang sah."
QString NotANumberText(QStringView text);
// A refused number as a window tells it, naming the field as it shows it: "Caption: Refusal"
// ("Qty: '12abc' bukan angka yang sah."); Refusal alone when no caption names the field.
QString FieldRefusal(const QString& Caption, const QString& Refusal);
// What ("Nilai" when empty) + " tidak boleh lebih kecil dari 0.": a negative number in a
// field that takes none.
QString NegativeText(const QString& What = QString());
// The decimals of plain decimal text as it stands ("1.250" has three).
int PlacesOf(QStringView plain);
// What ("Nilai" when empty) + " paling banyak N angka di belakang koma." (" harus bilangan
// bulat." for none): more decimals than the field keeps, which would be rounded away on the
// way in.
QString PlacesText(int Places, const QString& What = QString());

// Plain decimal text of any length rounded half away from zero to the given decimals and
// written with the locale's group and decimal separators; a negative value in parentheses
// when negativeInParentheses is set, else with a minus sign. Empty for text that is not a
// plain decimal.
QString FormatDecimal(QStringView plain, int decimals, const QLocale& locale,
                      bool negativeInParentheses);

}  // namespace qoDecimalText
