/*
 * Gives report values held in QVariants their arithmetic, comparison and text forms. The
 * arithmetic first passes operands through numberOf, which turns text into a number, and then
 * works in the most exact form it can: whole numbers, decimals counted in units of 1/10,000, or
 * double. A sum or product that overflows falls back to double. The functions share no state and
 * return new values.
 */
#include "platform/report/ReportValue.h"

#include <QDateTime>
#include <cmath>
#include <limits>

namespace {
// Units per whole, so 12.5 is held as 125000. fromDecimalText and toDecimalText also have its four
// digits written into them, so it cannot be changed alone.
constexpr qint64 Scale = 10000;

// A missing value belongs here and counts as zero, so one null in a column does not push its sum
// into double.
bool isExactKind(const QVariant& v)
{
    const int t = v.metaType().id();
    return t == qMetaTypeId<ReportDecimal>() || t == QMetaType::LongLong || t == QMetaType::Int
        || t == QMetaType::UInt || t == QMetaType::Short || t == QMetaType::UShort
        || t == QMetaType::Bool || !v.isValid() || v.isNull();
}

bool isInteger(const QVariant& v)
{
    const int t = v.metaType().id();
    return t == QMetaType::LongLong || t == QMetaType::Int || t == QMetaType::UInt
        || t == QMetaType::Short || t == QMetaType::UShort || t == QMetaType::ULongLong;
}

// Units of an exact value; false when it does not fit.
bool toUnits(const QVariant& v, qint64& units)
{
    if (!v.isValid() || v.isNull()) { units = 0; return true; }
    if (v.metaType().id() == qMetaTypeId<ReportDecimal>()) { units = v.value<ReportDecimal>().units; return true; }
    if (v.metaType().id() == QMetaType::Bool) { units = v.toBool() ? Scale : 0; return true; }
    const qint64 i = v.toLongLong();
    // Whole numbers beyond about 922 trillion (2^63 / 10,000) overflow here and make the caller
    // use double.
    return !__builtin_mul_overflow(i, Scale, &units);
}

QVariant decimal(qint64 units) { return QVariant::fromValue(ReportDecimal{units}); }

// Text that is not a plain decimal counts as 0, so "abc" + 5 gives 5. Other kinds pass unchanged,
// null included.
QVariant numberOf(const QVariant& v)
{
    if (ReportValue::isText(v)) {
        const QVariant n = ReportValue::fromDecimalText(v.toString().trimmed());
        return n.isValid() ? n : QVariant(qlonglong(0));
    }
    return v;
}
}  // namespace

namespace ReportValue {

QVariant fromDecimalText(const QString& text)
{
    // [+-]digits[.digits] with a digit somewhere: a whole number, else an exact decimal where
    // four places and the range hold it, else a double. Read by hand: it runs for every money
    // value a report loads.
    const QStringView t(text);
    const qsizetype n = t.size();
    qsizetype p = 0;
    const bool neg = n > 0 && t[0] == u'-';
    if (n > 0 && (t[0] == u'-' || t[0] == u'+')) ++p;
    const auto digits = [&t, n](qsizetype from) {
        qsizetype q = from;
        while (q < n && t[q] >= u'0' && t[q] <= u'9') ++q;
        return q;
    };
    const qsizetype intEnd = digits(p);
    const QStringView intPart = t.mid(p, intEnd - p);
    QStringView frac;
    qsizetype end = intEnd;
    if (end < n && t[end] == u'.') {
        end = digits(intEnd + 1);
        frac = t.mid(intEnd + 1, end - intEnd - 1);
    }
    // Leftover characters, such as a space, an exponent or a second point, mean the text is no
    // number, as do "", "-" and ".". The invalid QVariant tells the caller so.
    if (end != n || (intPart.isEmpty() && frac.isEmpty()))
        return {};
    bool ok = false;
    // "5" and "5." become the whole number 5, while "5.00" goes on to become a decimal of 50000
    // units.
    if (frac.isEmpty() || frac.count(u'0') == frac.size()) {
        const qlonglong i = intPart.isEmpty() ? 0 : intPart.toLongLong(&ok);
        if (ok && frac.isEmpty())
            return neg ? -i : i;
    }
    if (frac.size() <= 4) {
        const qlonglong i = intPart.isEmpty() ? 0 : intPart.toLongLong(&ok);
        qint64 units = 0;
        if ((ok || intPart.isEmpty()) && !__builtin_mul_overflow(i, Scale, &units)) {
            // Reads exactly four places, filling up with zeros: ".5" gives 5000 and ".05" gives
            // 500.
            qint64 f = 0;
            for (qsizetype k = 0; k < 4; ++k)
                f = f * 10 + (k < frac.size() ? frac[k].unicode() - u'0' : 0);
            if (!__builtin_add_overflow(units, f, &units))
                return decimal(neg ? -units : units);
        }
    }
    // Reached with more than four places, as in "0.12345", or with a value too large for the exact
    // forms.
    return text.toDouble();
}

bool isNumber(const QVariant& v)
{
    const int t = v.metaType().id();
    return isInteger(v) || t == QMetaType::Double || t == QMetaType::Float
        || t == qMetaTypeId<ReportDecimal>();
}

bool isDate(const QVariant& v)
{
    const int t = v.metaType().id();
    return t == QMetaType::QDate || t == QMetaType::QDateTime;
}

bool isText(const QVariant& v)
{
    const int t = v.metaType().id();
    return t == QMetaType::QString || t == QMetaType::QChar || t == QMetaType::QByteArray;
}

double toDouble(const QVariant& v)
{
    if (v.metaType().id() == qMetaTypeId<ReportDecimal>())
        return double(v.value<ReportDecimal>().units) / Scale;
    if (isText(v))
        return v.toString().trimmed().toDouble();
    return v.toDouble();
}

// Text is judged by its characters, not its value: blank, "0" and "false" are false, but "0.0" is
// true.
bool toBool(const QVariant& v)
{
    if (isNumber(v))
        return toDouble(v) != 0;
    if (isText(v)) {
        const QString s = v.toString().trimmed();
        return !s.isEmpty() && s != QLatin1String("0") && s.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
    }
    return v.toBool();
}

QString toDecimalText(const QVariant& v)
{
    if (v.metaType().id() == qMetaTypeId<ReportDecimal>()) {
        const qint64 u = v.value<ReportDecimal>().units;
        // Negating in unsigned arithmetic yields the magnitude even of the smallest qint64, which
        // has no positive counterpart.
        const quint64 a = u < 0 ? quint64(0) - quint64(u) : quint64(u);
        QString s = QString::number(a / Scale);
        const quint64 f = a % Scale;
        if (f) {
            // The padding keeps zeros after the point: 50 units give "0050", trimmed to "005",
            // hence 0.005.
            QString fs = QStringLiteral("%1").arg(f, 4, 10, QLatin1Char('0'));
            while (fs.endsWith(QLatin1Char('0'))) fs.chop(1);
            s += QLatin1Char('.') + fs;
        }
        return u < 0 ? QLatin1Char('-') + s : s;
    }
    if (isInteger(v))
        return QString::number(v.toLongLong());
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    const double d = toDouble(v);
    if (!std::isfinite(d))
        return QStringLiteral("0");
    // 15 significant digits drop the binary noise of a double ("0.1 + 0.2" gives "0.3").
    QString s = QString::number(d, 'f', std::max(0, 14 - int(std::floor(std::log10(std::max(std::fabs(d), 1e-300))))));
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    // Negative zero would otherwise show its sign after the trimming.
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    return s;
}

QString toPlainText(const QVariant& v)
{
    if (isNumber(v))
        return toDecimalText(v);
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().toString(Qt::ISODate);
    return v.toString();
}

// As decimals, 0.1 + 0.2 is 1000 + 2000 = 3000 units, exactly 0.3. A whole number joins a decimal
// in units as well; a double on either side makes the result a double.
QVariant add(const QVariant& a0, const QVariant& b0)
{
    const QVariant a = numberOf(a0), b = numberOf(b0);
    if (isInteger(a) && isInteger(b)) {
        qint64 r;
        if (!__builtin_add_overflow(a.toLongLong(), b.toLongLong(), &r)) return qlonglong(r);
    } else if (isExactKind(a) && isExactKind(b)) {
        qint64 x, y, r;
        if (toUnits(a, x) && toUnits(b, y) && !__builtin_add_overflow(x, y, &r)) return decimal(r);
    }
    return toDouble(a) + toDouble(b);
}

QVariant negate(const QVariant& a0)
{
    const QVariant a = numberOf(a0);
    // The smallest qint64 cannot be negated in range and goes on to double.
    if (isInteger(a) && a.toLongLong() != std::numeric_limits<qint64>::min()) return qlonglong(-a.toLongLong());
    if (a.metaType().id() == qMetaTypeId<ReportDecimal>()) return decimal(-a.value<ReportDecimal>().units);
    return -toDouble(a);
}

QVariant subtract(const QVariant& a, const QVariant& b) { return add(a, negate(b)); }

// At most one factor is in units, since two would apply the scale twice: 3 x 12.5 is 3 * 125000 =
// 375000 units, or 37.5. Two decimals are therefore multiplied as doubles.
QVariant multiply(const QVariant& a0, const QVariant& b0)
{
    const QVariant a = numberOf(a0), b = numberOf(b0);
    qint64 r, u;
    if (isInteger(a) && isInteger(b) && !__builtin_mul_overflow(a.toLongLong(), b.toLongLong(), &r))
        return qlonglong(r);
    if (isInteger(a) && isExactKind(b) && toUnits(b, u) && !__builtin_mul_overflow(a.toLongLong(), u, &r))
        return decimal(r);
    if (isInteger(b) && isExactKind(a) && toUnits(a, u) && !__builtin_mul_overflow(b.toLongLong(), u, &r))
        return decimal(r);
    return toDouble(a) * toDouble(b);
}

// The result is a double even for whole operands: 10 / 4 gives 2.5.
QVariant divide(const QVariant& a, const QVariant& b)
{
    const double d = toDouble(numberOf(b));
    if (d == 0)
        return QVariant(0.0);  // a report shows 0 for a division by zero rather than failing
    return toDouble(numberOf(a)) / d;
}

int compare(const QVariant& a, const QVariant& b)
{
    // A null beside a number counts as 0. Two nulls skip this branch and end up equal as empty
    // texts.
    if ((isNumber(a) || a.isNull()) && (isNumber(b) || b.isNull()) && !(a.isNull() && b.isNull())) {
        qint64 x, y;
        if (isExactKind(a) && isExactKind(b) && toUnits(a, x) && toUnits(b, y))
            return x < y ? -1 : x > y ? 1 : 0;
        const double p = toDouble(a), q = toDouble(b);
        return p < q ? -1 : p > q ? 1 : 0;
    }
    if (isDate(a) && isDate(b)) {
        // A plain date becomes the start of its day, so it equals a date-time at that moment and
        // precedes later times of the same day.
        const QDateTime p = a.toDateTime(), q = b.toDateTime();
        return p < q ? -1 : p > q ? 1 : 0;
    }
    // numberOf returns a number here, so the second call ends in the first branch. Text that is no
    // number compares as 0.
    if (isNumber(a) && isText(b)) return compare(a, numberOf(b));
    if (isText(a) && isNumber(b)) return compare(numberOf(a), b);
    // Two texts compare by character code even when both look like numbers, so "10" comes before
    // "9".
    return QString::compare(toPlainText(a), toPlainText(b));
}

}  // namespace ReportValue
