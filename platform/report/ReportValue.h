#pragma once
#include <QMetaType>
#include <QString>
#include <QVariant>

// An exact decimal with four places (value times 10,000), the form DECIMAL money columns take
// inside the report engine so that sums never pass through binary floating point.
struct ReportDecimal {
    qint64 units = 0;
    bool operator==(const ReportDecimal& o) const { return units == o.units; }
};
Q_DECLARE_METATYPE(ReportDecimal)

// Values in the engine are QVariants holding a string, qlonglong, ReportDecimal, double, bool,
// QDate, QDateTime, QByteArray or nothing; these helpers give them arithmetic and comparison.
namespace ReportValue {
QVariant fromDecimalText(const QString& text);  // "-12.5" -> exact where it fits, else double
bool isNumber(const QVariant& v);
bool isDate(const QVariant& v);
bool isText(const QVariant& v);
double toDouble(const QVariant& v);
bool toBool(const QVariant& v);
// Plain decimal text of a number: optional '-', digits, optional '.' and digits ("1234.5").
QString toDecimalText(const QVariant& v);
QString toPlainText(const QVariant& v);  // for concatenation and comparison of text
QVariant add(const QVariant& a, const QVariant& b);
QVariant subtract(const QVariant& a, const QVariant& b);
QVariant multiply(const QVariant& a, const QVariant& b);
QVariant divide(const QVariant& a, const QVariant& b);
QVariant negate(const QVariant& a);
int compare(const QVariant& a, const QVariant& b);  // <0, 0, >0
}  // namespace ReportValue
