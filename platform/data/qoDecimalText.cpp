#include "platform/data/qoDecimalText.h"

#include <limits>

namespace qoDecimalText {

namespace {

struct Decimal {
    bool negative = false;
    QString whole;     // digits, at least one
    QString fraction;  // digits, maybe none
};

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
    const bool up = d.fraction[decimals] >= u'5';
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
    round(*d, 4);
    bool ok = false;
    const qulonglong magnitude = (d->whole + d->fraction).toULongLong(&ok);
    if (!ok || magnitude > qulonglong(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    return d->negative ? -qint64(magnitude) : qint64(magnitude);
}

QString MoneyRangeText(const QLocale& locale, const QString& What)
{
    const QString largest =
        FormatDecimal(MoneyToText(std::numeric_limits<qint64>::max()), 2, locale, false);
    return QStringLiteral("%1 melebihi batas: paling besar %2, paling kecil -%2.")
        .arg(What.isEmpty() ? QStringLiteral("Nilai") : What, largest);
}

QString MoneyToText(qint64 raw)
{
    const bool negative = raw < 0;
    const qulonglong magnitude = negative ? 0ULL - qulonglong(raw) : qulonglong(raw);
    QString text = QString::number(magnitude / MoneyScale);
    QString fraction = QString::number(magnitude % MoneyScale).rightJustified(4, u'0');
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += u'.' + fraction;
    return negative ? u'-' + text : text;
}

std::optional<QString> PlainFromTyped(const QString& text, const QLocale& locale)
{
    const QString decimal = locale.decimalPoint();
    auto plain = [&](QString s) -> std::optional<QString> {
        if (decimal != u"." ) {
            if (s.contains(u'.'))
                return std::nullopt;
            s.replace(decimal, QStringLiteral("."));
        }
        return split(s) ? std::optional<QString>(s.trimmed()) : std::nullopt;
    };
    if (auto p = plain(text))
        return p;
    QString swapped = text;
    for (QChar& c : swapped)
        c = c == u',' ? u'.' : c == u'.' ? u',' : c;
    return plain(swapped);
}

std::optional<qint64> ParseTypedMoney(const QString& text, const QLocale& locale)
{
    const auto plain = PlainFromTyped(text, locale);
    return plain ? ParseMoney(*plain) : std::nullopt;
}

QString FormatDecimal(QStringView plain, int decimals, const QLocale& locale,
                      bool negativeInParentheses)
{
    std::optional<Decimal> d = split(plain);
    if (!d)
        return {};
    round(*d, decimals);
    while (d->whole.size() > 1 && d->whole.front() == u'0')
        d->whole.remove(0, 1);
    QString grouped;
    const QString group = locale.groupSeparator();
    for (qsizetype i = 0; i < d->whole.size(); ++i) {
        if (i > 0 && (d->whole.size() - i) % 3 == 0)
            grouped += group;
        grouped += d->whole[i];
    }
    if (decimals > 0)
        grouped += locale.decimalPoint() + d->fraction;
    if (!d->negative || isZero(*d))
        return grouped;
    return negativeInParentheses ? u'(' + grouped + u')' : u'-' + grouped;
}

}  // namespace qoDecimalText
