#pragma once
#include <QLocale>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>

// Exact decimal text for money held as a 64-bit integer of ten-thousandths, and number
// display with the locale's separators. Nothing here goes through double.
namespace qoDecimalText {

constexpr qint64 MoneyScale = 10000;

// Plain decimal text ("-12.5", "1500.0000", "+3"): optional sign, digits, optional "." and
// decimals. More than four decimals round half away from zero. Anything else, or a value
// beyond the 64-bit range, gives nothing.
std::optional<qint64> ParseMoney(QStringView text);

// The warning for a number beyond the range of money: What ("Nilai" when empty) + " melebihi
// batas ..." with the largest amount in the locale's separators.
QString MoneyRangeText(const QLocale& locale, const QString& What = QString());

// The value as plain decimal text without trailing zeros ("1500", "-0.0013").
QString MoneyToText(qint64 raw);

// A number typed by the user as plain decimal text: read with the locale's decimal sign
// first, then with "," and "." exchanged. No group separators. Nothing when neither reads.
std::optional<QString> PlainFromTyped(const QString& text, const QLocale& locale);
std::optional<qint64> ParseTypedMoney(const QString& text, const QLocale& locale);

// Plain decimal text of any length rounded half away from zero to the given decimals and
// written with the locale's group and decimal separators; a negative value in parentheses
// when negativeInParentheses is set, else with a minus sign. Empty for text that is not a
// plain decimal.
QString FormatDecimal(QStringView plain, int decimals, const QLocale& locale,
                      bool negativeInParentheses);

}  // namespace qoDecimalText
