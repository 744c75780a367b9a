#pragma once
#include <QDateTime>
#include <QString>
#include <QVariant>

struct ReportEnvironment;

// Display formats as template designers write them:
//  numbers  "#,##0.##;(#,##0.##);-"  sections for positive; negative; zero. '0' a digit always
//           shown, '#' a digit shown when needed, ',' thousands grouping, '.' the decimal point;
//           anything else (or text in quotes) is written as it stands. The separators written
//           are the environment's (or the object's own).
//  dates    "dd/mm/yyyy", "d MMMM yyyy": d dd ddd dddd, m mm mmm mmmm, yy yyyy, h hh, n nn
//           (minutes; m right after h also means minutes), s ss, zzz; letters are not case
//           sensitive; text in quotes as it stands.
namespace ReportFormat {
bool isDateFormat(const QString& format);
QString formatNumber(const QVariant& number, const QString& format, QChar decimalSeparator,
                     QChar thousandSeparator);
// The same for plain decimal text ("-1234.5"), exact to every digit the text holds.
QString formatDecimal(const QString& decimalText, const QString& format, QChar decimalSeparator,
                      QChar thousandSeparator);
QString formatDateTime(const QDateTime& value, const QString& format, const ReportEnvironment& env);
// Formats by the value's kind: numbers by a number format, dates by a date format; text as it
// stands. An empty or unsuitable format gives the default display of the value.
QString formatValue(const QVariant& value, const QString& format, const ReportEnvironment& env,
                    QChar decimalSeparator = QChar(), QChar thousandSeparator = QChar());
}  // namespace ReportFormat
