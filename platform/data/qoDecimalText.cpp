/*
 * Reads, rounds and prints decimal numbers as strings of digits, so an amount does not pass
 * through a double. Typed text goes through PlainFromTyped, which gives plain text with a dot and
 * no grouping; ParseMoney turns plain text into a qint64 of ten-thousandths, and ParseTypedInteger
 * yields 32-bit integers. MoneyToText and FormatDecimal lead back to text. Input that cannot be
 * read gives nullopt, or an empty string from FormatDecimal, and other functions here word the
 * messages for the user.
 */
#include "platform/data/qoDecimalText.h"

#include <limits>

namespace qoDecimalText {

namespace {

// The sign is kept apart from the digits, so a negative zero can exist; FormatDecimal tests for it
// before it prints a sign.
struct Decimal {
    bool negative = false;
    QString whole;     // digits, at least one
    QString fraction;  // digits, maybe none
};

// Splits "-12.5" into a minus, "12" and "5". One side of the dot may be missing, so ".5" and "5."
// are read, but "", "-" and "." are refused. A second dot ends up in the fraction and fails the
// digit test.
std::optional<Decimal> split(QStringView text)
{
    text = text.trimmed();
    Decimal d;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        d.negative = text.front() == u'-';
        text = text.mid(1);
    }
    const qsizetype dot = text.indexOf(u'.');
    const QStringView whole = dot < 0 ? text : text.left(dot);
    const QStringView fraction = dot < 0 ? QStringView() : text.mid(dot + 1);
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    // isDigit() also accepts the digits of other scripts; the second comparison limits them to 0
    // to 9, which incremented relies on when it adds 1 to a character code.
    for (QStringView part : {whole, fraction})
        for (QChar c : part)
            if (!c.isDigit() || c.unicode() > '9')
                return std::nullopt;
    d.whole = whole.isEmpty() ? QStringLiteral("0") : whole.toString();
    d.fraction = fraction.toString();
    return d;
}

// Adds one unit in the last place of a digit string; "999" becomes "1000".
QString incremented(QString digits)
{
    // The carry runs from the right: "199" turns both nines into zeros and then the 1 into 2,
    // giving "200". The loop runs out only when no digit below 9 was found.
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] == u'9') {
            digits[i] = u'0';
        } else {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
    }
    return u'1' + digits;
}

// Rounds half away from zero to the given decimals; the fraction then has exactly that many.
void round(Decimal& d, int decimals)
{
    if (d.fraction.size() <= decimals) {
        d.fraction = d.fraction.leftJustified(decimals, u'0');
        return;
    }
    // The first dropped digit alone decides: at two places 1.2349 becomes 1.23 and 1.235 becomes
    // 1.24.
    const bool up = d.fraction[decimals] >= u'5';
    // Whole and fraction are joined so that a carry can cross the dot. For 9.995 at two places
    // "999" becomes "1000", and cutting two digits from the right leaves "10" and "00".
    QString kept = d.whole + d.fraction.left(decimals);
    if (up)
        kept = incremented(kept);
    d.whole = kept.left(kept.size() - decimals);
    d.fraction = kept.right(decimals);
    if (d.whole.isEmpty())
        d.whole = QStringLiteral("0");
}

bool isZero(const Decimal& d)
{
    for (QChar c : d.whole + d.fraction)
        if (c != u'0')
            return false;
    return true;
}

}  // namespace

std::optional<qint64> ParseMoney(QStringView text)
{
    std::optional<Decimal> d = split(text);
    if (!d)
        return std::nullopt;
    // With exactly four places, the joined digits are the amount in ten-thousandths: "12.5" gives
    // "12" and "5000", so 125000. Further places are rounded, not refused.
    round(*d, 4);
    bool ok = false;
    const qulonglong magnitude = (d->whole + d->fraction).toULongLong(&ok);
    const qulonglong max = qulonglong(std::numeric_limits<qint64>::max());
    // The lowest value is the mark of overflowed arithmetic; it reads back as itself.
    if (ok && d->negative && magnitude == max + 1)
        return std::numeric_limits<qint64>::min();
    // ok is false when the digits exceed even the unsigned type; the comparison catches what fits
    // there but not in a qint64.
    if (!ok || magnitude > max)
        return std::nullopt;
    return d->negative ? -qint64(magnitude) : qint64(magnitude);
}

QString MoneyRangeText(const QLocale& locale, const QString& What)
{
    // The same figure serves for both ends of the range, because the lowest qint64 is kept as a
    // mark and is not offered as an amount.
    const QString largest =
        FormatDecimal(MoneyToText(std::numeric_limits<qint64>::max()), 2, locale, false);
    return QStringLiteral("%1 melebihi batas: paling besar %2, paling kecil -%2.")
        .arg(What.isEmpty() ? QStringLiteral("Nilai") : What, largest);
}

QString MoneyToText(qint64 raw)
{
    const bool negative = raw < 0;
    // Subtracting as unsigned also works for the lowest qint64, whose positive counterpart does
    // not fit the signed type.
    const qulonglong magnitude = negative ? 0ULL - qulonglong(raw) : qulonglong(raw);
    QString text = QString::number(magnitude / MoneyScale);
    // The padding keeps zeros right after the dot: 10050 leaves a remainder of 50, which becomes
    // "0050" and, once trimmed, gives "1.005".
    QString fraction = QString::number(magnitude % MoneyScale).rightJustified(4, u'0');
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += u'.' + fraction;
    return negative ? u'-' + text : text;
}

namespace {

// Empty text passes, and readNumber depends on it for numbers that have nothing on one side of the
// decimal mark.
bool asciiDigits(QStringView s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The whole part: plain digits, or (with a group separator) one to three digits followed by
// groups of exactly three.
bool wholeReads(QStringView whole, QStringView group)
{
    if (group.isEmpty() || !whole.contains(group))
        return asciiDigits(whole);
    qsizetype at = whole.indexOf(group);
    const QStringView first = whole.left(at);
    if (first.isEmpty() || first.size() > 3 || !asciiDigits(first))
        return false;
    // With a dot as separator "1.234.567" passes, while "1.23" fails on its short last group and
    // "1234.567" has already failed on its first.
    while (at >= 0) {
        const qsizetype from = at + group.size();
        const qsizetype next = whole.indexOf(group, from);
        const QStringView part = next < 0 ? whole.mid(from) : whole.mid(from, next - from);
        if (part.size() != 3 || !asciiDigits(part))
            return false;
        at = next;
    }
    return true;
}

std::optional<QString> readNumber(QStringView text, QStringView group, QStringView decimal)
{
    const qsizetype point = text.indexOf(decimal);
    const QStringView whole = point < 0 ? text : text.left(point);
    const QStringView fraction = point < 0 ? QStringView() : text.mid(point + decimal.size());
    if ((whole.isEmpty() && fraction.isEmpty()) || !asciiDigits(fraction) || !wholeReads(whole, group))
        return std::nullopt;
    QString digits;
    for (QChar c : whole)
        if (c.isDigit())
            digits += c;
    // Leading zeros go but one digit stays, so "007" becomes "7" and "000" becomes "0".
    while (digits.size() > 1 && digits.front() == u'0')
        digits.remove(0, 1);
    if (digits.isEmpty())
        digits = QStringLiteral("0");
    // Trailing zeros go, and the dot with them when nothing is left. So "5,00" in a comma locale
    // becomes "5", which ParseTypedInteger accepts as a whole number.
    QString decimals = fraction.toString();
    while (decimals.endsWith(u'0'))
        decimals.chop(1);
    return decimals.isEmpty() ? digits : digits + u'.' + decimals;
}

}  // namespace

std::optional<QString> PlainFromTyped(QStringView text, const QLocale& locale)
{
    text = text.trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    const QString decimal = locale.decimalPoint(), group = locale.groupSeparator();
    std::optional<QString> plain = readNumber(text, group, decimal);
    if (!plain) {
        // Tried only when the locale's own reading fails, and without grouping. Where the comma is
        // decimal and the dot groups, "1.234" has already been read as 1234, but "1.23" is no
        // valid grouping and is read here as 1.23.
        const QString other = decimal == u"," ? QStringLiteral(".") : QStringLiteral(",");
        plain = readNumber(text, QStringView(), other);
    }
    // readNumber reduces each form of zero to "0", so one comparison is enough to keep "-0" from
    // appearing.
    if (plain && negative && *plain != u"0")
        plain->prepend(u'-');
    return plain;
}

std::optional<qint64> ParseTypedMoney(QStringView text, const QLocale& locale)
{
    const auto plain = PlainFromTyped(text, locale);
    const auto raw = plain ? ParseMoney(*plain) : std::nullopt;
    // ParseMoney lets the lowest value through as the overflow mark; typed by a user it is refused
    // like other amounts out of range.
    return raw == std::numeric_limits<qint64>::min() ? std::nullopt : raw;
}

QString IntegerRangeText(const QLocale& locale, const QString& What)
{
    return QStringLiteral("%1 melebihi batas: paling besar %2, paling kecil %3.")
        .arg(What.isEmpty() ? QStringLiteral("Nilai") : What,
             FormatDecimal(QString::number(std::numeric_limits<qint32>::max()), 0, locale, false),
             FormatDecimal(QString::number(std::numeric_limits<qint32>::min()), 0, locale, false));
}

QString NotANumberText(QStringView text)
{
    return QStringLiteral("'%1' bukan angka yang sah.").arg(text);
}

// The caption counts as already named only when the text ends there or a space or quote follows.
// With the caption "Kurs", a refusal starting with "Kursi" still gets "Kurs: " in front.
QString FieldRefusal(const QString& Caption, const QString& Refusal)
{
    if (Caption.isEmpty() || Refusal.isEmpty()) return Refusal;
    // A refusal that begins with the field's own caption names it already ("Tanggal '...'
    // tidak ada." of the field Tanggal): said twice it read "Tanggal: Tanggal ...".
    if (Refusal.startsWith(Caption) &&
        (Refusal.size() == Caption.size() || Refusal[Caption.size()] == u' ' || Refusal[Caption.size()] == u'\''))
        return Refusal;
    return Caption + QStringLiteral(": ") + Refusal;
}

QString NegativeText(const QString& What)
{
    return QStringLiteral("%1 tidak boleh lebih kecil dari 0.").arg(What.isEmpty() ? QStringLiteral("Nilai") : What);
}

int PlacesOf(QStringView plain)
{
    // Counts the characters after the dot, zeros included: "1.50" has 2 places, but the "1.5" that
    // PlainFromTyped makes of it has 1.
    const qsizetype dot = plain.indexOf(u'.');
    return dot < 0 ? 0 : int(plain.size() - dot - 1);
}

QString PlacesText(int Places, const QString& What)
{
    const QString what = What.isEmpty() ? QStringLiteral("Nilai") : What;
    if (Places <= 0) return QStringLiteral("%1 harus bilangan bulat.").arg(what);
    return QStringLiteral("%1 paling banyak %2 angka di belakang koma.").arg(what).arg(Places);
}

std::optional<qint32> ParseTypedInteger(QStringView text, const QLocale& locale, QString* Refusal,
                                        const QString& What)
{
    // Refusal may be null for a caller that needs no message; the result is nullopt either way.
    const auto refuse = [&](const QString& message) -> std::optional<qint32> {
        if (Refusal)
            *Refusal = message;
        return std::nullopt;
    };
    const auto plain = PlainFromTyped(text, locale);
    if (!plain)
        return refuse(NotANumberText(text));
    if (plain->contains(u'.'))
        return refuse(QStringLiteral("%1 harus bilangan bulat.")
                          .arg(What.isEmpty() ? QStringLiteral("Nilai") : What));
    bool ok = false;
    const qlonglong n = plain->toLongLong(&ok);
    // The number is read as 64 bits first, so one just beyond 32 bits is compared and not cut off.
    // Digits too many even for that leave ok false and get the same message.
    if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        return refuse(IntegerRangeText(locale, What));
    return qint32(n);
}

QString FormatDecimal(QStringView plain, int decimals, const QLocale& locale,
                      bool negativeInParentheses)
{
    std::optional<Decimal> d = split(plain);
    if (!d)
        return {};
    round(*d, decimals);
    // Leading zeros would be counted as digits by the grouping below, so "0001234" would come out
    // with extra groups.
    while (d->whole.size() > 1 && d->whole.front() == u'0')
        d->whole.remove(0, 1);
    QString grouped;
    const QString group = locale.groupSeparator();
    for (qsizetype i = 0; i < d->whole.size(); ++i) {
        // A separator goes where the digits still to come are a multiple of three: in "1234567"
        // before the 2 and before the 5.
        if (i > 0 && (d->whole.size() - i) % 3 == 0)
            grouped += group;
        grouped += d->whole[i];
    }
    if (decimals > 0)
        grouped += locale.decimalPoint() + d->fraction;
    // Tested after rounding, so -0.004 at two places prints as a plain zero, without parentheses
    // or a minus.
    if (!d->negative || isZero(*d))
        return grouped;
    return negativeInParentheses ? u'(' + grouped + u')' : u'-' + grouped;
}

}  // namespace qoDecimalText
