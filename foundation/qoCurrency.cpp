/*
 * Parses, writes, rounds, multiplies and divides money held as ten-thousandths in a 64-bit
 * integer. Text comes in through parse, which fromString and fromDouble share, and goes out
 * through toSql. Products, quotients and roundings are worked out in 128 bits, so they cannot wrap
 * on the way, and return through checkedRaw, which gives the overflow mark for what does not fit.
 * The operators test for the mark first, since dividing it would bring it back into the range as
 * an ordinary amount.
 */
#include "foundation/qoCurrency.h"

#include <QLocale>

#include "platform/data/qoDecimalText.h"

#include <cmath>
#include <limits>

namespace {

constexpr qint64 pow10(int n)
{
    qint64 r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

// num / den rounded half away from zero; den > 0.
__int128 divHalfAway(__int128 num, __int128 den)
{
    // Integer division truncates toward zero, so the magnitude is rounded and the sign put back:
    // -25 / 10 gives 2 remainder 5, then 3, then -3.
    const bool neg = num < 0;
    if (neg)
        num = -num;
    __int128 q = num / den;
    if ((num % den) * 2 >= den)
        ++q;
    return neg ? -q : q;
}

// Arithmetic beyond the range neither wraps nor stops at the limit: its result is the
// lowest raw value, which no amount in the range takes (qoDecimalText::IsOverflow), and
// every later product, quotient or rounding of it stays so. A total built from it is then
// seen as overflowed where it is checked or written, never taken for an amount.
constexpr qint64 kOverflow = qoDecimalText::Overflow;

// A result in the range, else the overflow mark.
qint64 checkedRaw(__int128 v)
{
    const qint64 max = std::numeric_limits<qint64>::max();
    // The lower bound is -max, one above the type's minimum, which keeps that minimum free for the
    // mark.
    if (v > max || v < -__int128(max))
        return kOverflow;
    return qint64(v);
}

}  // namespace

std::optional<Currency> Currency::parse(QStringView text)
{
    text = text.trimmed();
    qsizetype i = 0;
    bool neg = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        neg = text[i] == u'-';
        ++i;
    }
    __int128 whole = 0;
    int wholeDigits = 0;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) {
        whole = whole * 10 + (text[i].unicode() - u'0');
        // Tested at each digit, so whole stays small however long the text is. 922337203685477
        // still passes; the check on raw below then accepts it with .5807 and refuses .5808.
        if (whole > std::numeric_limits<qint64>::max() / Scale)
            return std::nullopt;
        ++wholeDigits;
        ++i;
    }
    __int128 frac = 0;
    int fracDigits = 0;
    bool roundUp = false;
    if (i < text.size() && text[i] == u'.') {
        ++i;
        while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) {
            const int d = text[i].unicode() - u'0';
            if (fracDigits < 4)
                frac = frac * 10 + d;
            else if (fracDigits == 4)
                roundUp = d >= 5;
            ++fracDigits;
            ++i;
        }
    }
    if (i != text.size() || wholeDigits + fracDigits == 0)
        return std::nullopt;
    for (int k = std::min(fracDigits, 4); k < 4; ++k)
        frac *= 10;
    // Rounding up may carry into the whole part: "1.99995" gives 10000 + 9999 + 1 = 20000, which
    // is 2.
    __int128 raw = whole * Scale + frac + (roundUp ? 1 : 0);
    if (raw > std::numeric_limits<qint64>::max())
        return std::nullopt;
    return fromRaw(qint64(neg ? -raw : raw));
}

Currency Currency::fromString(QStringView text, bool* ok)
{
    const auto c = parse(text);
    if (ok)
        *ok = c.has_value();
    return c.value_or(Currency());
}

Currency Currency::fromDouble(double value)
{
    if (!std::isfinite(value))
        return Currency();
    // Through the shortest decimal text, so 1234.565 stays 1234.565 and is not
    // read as 1234.56499999...
    const auto c = parse(QString::number(value, 'f', QLocale::FloatingPointShortest));
    return c.value_or(fromRaw(kOverflow));
}

QString Currency::toSql() const
{
    const bool neg = raw_ < 0;
    // Unsigned subtraction also gives the magnitude of the lowest raw value, where -raw_ would
    // overflow.
    const quint64 a = neg ? quint64(0) - quint64(raw_) : quint64(raw_);
    QString s = QString::number(a / Scale);
    quint64 frac = a % Scale;
    if (frac != 0) {
        QString f = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        while (f.endsWith(u'0'))
            f.chop(1);
        s += u'.' + f;
    }
    return neg ? u'-' + s : s;
}

Currency Currency::roundedHalfUp(int digits) const
{
    if (digits >= 4 || raw_ == kOverflow)
        return *this;
    // For two digits step is 100, and raw 12345650 (1234.565) becomes 123457 steps, or 1234.57.
    // Negative digits count as 0.
    const qint64 step = pow10(4 - std::max(digits, 0));
    return fromRaw(checkedRaw(divHalfAway(raw_, step) * step));
}

Currency Currency::roundedHalfEven(int digits) const
{
    if (digits >= 4 || raw_ == kOverflow)
        return *this;
    const qint64 step = pow10(4 - std::max(digits, 0));
    __int128 q = raw_ / step;
    __int128 r = raw_ % step;  // same sign as raw_
    // On a tie an odd q moves and an even one stays: 1234.575 becomes 1234.58, but 1234.565
    // becomes 1234.56.
    const __int128 twice = (r < 0 ? -r : r) * 2;
    if (twice > step || (twice == step && (q % 2 != 0)))
        q += raw_ < 0 ? -1 : 1;
    return fromRaw(checkedRaw(q * step));
}

Currency Currency::operator*(Currency o) const
{
    if (raw_ == kOverflow || o.raw_ == kOverflow)
        return fromRaw(kOverflow);
    return fromRaw(checkedRaw(divHalfAway(__int128(raw_) * o.raw_, Scale)));
}

Currency Currency::operator/(Currency o) const
{
    if (raw_ == kOverflow || o.raw_ == kOverflow)
        return fromRaw(kOverflow);
    if (o.raw_ == 0)
        return Currency();
    // The two scales cancel in a quotient, so one is multiplied back in first: 10 / 3 is 100000 *
    // 10000 / 30000 = 33333, or 3.3333.
    __int128 num = __int128(raw_) * Scale;
    __int128 den = o.raw_;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    return fromRaw(checkedRaw(divHalfAway(num, den)));
}

Currency Currency::operator/(qint64 n) const
{
    if (raw_ == kOverflow)
        return fromRaw(kOverflow);
    if (n == 0)
        return Currency();
    __int128 num = raw_;
    __int128 den = n;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    return fromRaw(checkedRaw(divHalfAway(num, den)));
}

Currency Currency::mulDiv(Currency A, Currency B, Currency C)
{
    if (A.raw_ == kOverflow || B.raw_ == kOverflow || C.raw_ == kOverflow)
        return fromRaw(kOverflow);
    if (C.raw_ == 0)
        return Currency();
    // raw(A x B / C) = A.raw x B.raw / C.raw: one exact quotient, one rounding.
    __int128 num = __int128(A.raw_) * B.raw_;
    __int128 den = C.raw_;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const bool neg = num < 0;
    if (neg)
        num = -num;
    __int128 q = num / den;
    // 0.0005 x 50 / 100 is 5 * 500000 / 1000000 = 2.5 raw; q is 2, even, so the result is 0.0002,
    // not 0.0003.
    const __int128 twice = (num % den) * 2;
    if (twice > den || (twice == den && q % 2 != 0))
        ++q;
    return fromRaw(checkedRaw(neg ? -q : q));
}

std::optional<Currency> Currency::plus(Currency o) const
{
    // The test below relies on the header's Mark and the value used here being the same; the build
    // stops if they differ.
    static_assert(Mark == kOverflow);
    const Currency r = *this + o;
    if (r.raw_ == kOverflow)
        return std::nullopt;
    return r;
}

std::optional<Currency> Currency::minus(Currency o) const
{
    const Currency r = *this - o;
    if (r.raw_ == kOverflow)
        return std::nullopt;
    return r;
}

QString Currency::RangeText(const QString& What)
{
    return qoDecimalText::MoneyRangeText(QLocale(), What);
}
