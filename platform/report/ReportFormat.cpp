/*
 * Writes values as text by format strings: numbers by places of 0 and #, dates by runs of letters
 * such as dd and yyyy. formatValue() looks at the value's type and sends it to formatNumber() or
 * formatDateTime(), or uses a plain form if the format is empty or of the other kind. Numbers are
 * handled here as decimal text, not as binary fractions: formatDecimal() picks the section for
 * positive, negative or zero, parseSection() reads it, and applySection() rounds and lays out the
 * digits.
 */
#include "platform/report/ReportFormat.h"

#include "platform/report/ReportEnvironment.h"
#include "platform/report/ReportValue.h"

namespace {

// The quotes stay in the result, because parseSection() needs them to tell fixed text from digit
// places. A ; inside quotes does not split. There is at least one section even for an empty
// format, so sections[0] exists.
QStringList splitSections(const QString& format)
{
    QStringList out{QString()};
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            out << QString();
            continue;
        }
        out.last() += c;
    }
    return out;
}

QString unquote(const QString& s)
{
    QString out;
    QChar quote;
    for (QChar c : s) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar(); else out += c;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else {
            out += c;
        }
    }
    return out;
}

// intZeros is the least number of integer digits; minDec and maxDec are the bounds for the
// decimals. The format 0.0# gives 1, 1 and 2.
struct NumberSection {
    QString prefix, suffix;
    int intZeros = 0, minDec = 0, maxDec = 0;
    bool thousands = false, hasDigits = false;
};

NumberSection parseSection(const QString& s)
{
    NumberSection sec;
    int first = -1, last = -1;
    QChar quote;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (!quote.isNull()) { if (c == quote) quote = QChar(); continue; }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) { quote = c; continue; }
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            // A point directly before the first place belongs to the number and not to the prefix:
            // .00 has an empty prefix and two decimals.
            if (first < 0) first = (i > 0 && s[i - 1] == QLatin1Char('.')) ? i - 1 : i;
            last = i;
        }
    }
    // Without a 0 or # outside quotes the whole section is fixed text, and applySection() prints
    // it with no digits.
    if (first < 0) { sec.prefix = unquote(s); return sec; }
    sec.hasDigits = true;
    sec.prefix = unquote(s.left(first));
    sec.suffix = unquote(s.mid(last + 1));
    bool afterDot = false;
    for (int i = first; i <= last; ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('.')) afterDot = true;
        else if (c == QLatin1Char(',') && !afterDot) sec.thousands = true;
        else if (c == QLatin1Char('0')) { if (afterDot) { ++sec.minDec; ++sec.maxDec; } else ++sec.intZeros; }
        else if (c == QLatin1Char('#') && afterDot) ++sec.maxDec;
    }
    return sec;
}

// Rounds the unsigned decimal text (digits with an optional '.') to `decimals` places, half
// away from zero, and splits it.
void roundDigits(const QString& text, int decimals, QString& intPart, QString& frac)
{
    const int dot = text.indexOf(QLatin1Char('.'));
    intPart = dot < 0 ? text : text.left(dot);
    frac = dot < 0 ? QString() : text.mid(dot + 1);
    if (frac.size() <= decimals) return;
    const bool up = frac[decimals] >= QLatin1Char('5');
    frac.truncate(decimals);
    if (!up) return;
    // Carries through both parts as one row of digits. For 9.995 to 2 places the third decimal
    // rounds up, 999 becomes 000, a 1 goes in front, and 1000 is split again into 10 and 00.
    QString all = intPart + frac;
    int i = all.size() - 1;
    while (i >= 0 && all[i] == QLatin1Char('9')) { all[i] = QLatin1Char('0'); --i; }
    if (i >= 0) all[i] = QChar(all[i].unicode() + 1); else all.prepend(QLatin1Char('1'));
    intPart = all.left(all.size() - decimals);
    frac = all.right(decimals);
}

bool allZero(const QString& a, const QString& b)
{
    for (QChar c : a + b) if (c != QLatin1Char('0')) return false;
    return true;
}

QString applySection(const NumberSection& sec, const QString& absText, QChar dec, QChar thou)
{
    if (!sec.hasDigits) return sec.prefix;
    QString ip, frac;
    roundDigits(absText, sec.maxDec, ip, frac);
    while (frac.size() > sec.minDec && frac.endsWith(QLatin1Char('0'))) frac.chop(1);
    while (frac.size() < sec.minDec) frac += QLatin1Char('0');
    while (ip.size() > 1 && ip.startsWith(QLatin1Char('0'))) ip.remove(0, 1);
    // Only a 0 among the integer places keeps a lone zero: 0.5 prints as 0.5 with 0.## and as .5
    // with #.##.
    if (ip == QLatin1String("0") && sec.intZeros == 0) ip.clear();
    while (ip.size() < sec.intZeros) ip.prepend(QLatin1Char('0'));
    // Goes from right to left, so an insertion does not shift the places still to come: 1234567
    // gets a separator before 567, then before 234. Zeros added as padding are grouped too.
    if (sec.thousands && !thou.isNull())
        for (int i = ip.size() - 3; i > 0; i -= 3) ip.insert(i, thou);
    return sec.prefix + ip + (frac.isEmpty() ? QString() : dec + frac) + sec.suffix;
}

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

namespace ReportFormat {

bool isDateFormat(const QString& format)
{
    const QString f = unquote(format).toLower();
    return f.contains(QLatin1Char('y')) || f.contains(QLatin1Char('d')) || f.contains(QLatin1Char('m'))
        || f.contains(QLatin1Char('h')) || f.contains(QLatin1Char('n'));
}

QString formatNumber(const QVariant& number, const QString& format, QChar dec, QChar thou)
{
    return formatDecimal(ReportValue::toDecimalText(number), format, dec, thou);
}

QString formatDecimal(const QString& decimalText, const QString& format, QChar dec, QChar thou)
{
    QString text = decimalText;
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative) text.remove(0, 1);
    const QStringList sections = splitSections(format);
    const NumberSection pos = parseSection(sections[0]);
    QString ip, frac;
    // Zero is judged after rounding to the first section's decimals. With #,##0;(#,##0);- the
    // value -0.4 counts as zero and prints -, while -1234 prints (1,234) with a comma as the
    // separator. An empty second or third section falls back to the first.
    roundDigits(text, pos.hasDigits ? pos.maxDec : 0, ip, frac);
    const bool zero = allZero(ip, frac);
    if (zero && sections.size() >= 3 && !sections[2].isEmpty())
        return applySection(parseSection(sections[2]), QStringLiteral("0"), dec, thou);
    if (negative && !zero && sections.size() >= 2 && !sections[1].isEmpty())
        return applySection(parseSection(sections[1]), text, dec, thou);
    const QString body = applySection(pos, text, dec, thou);
    // The first section has no sign of its own, so the minus is put before its prefix. A value
    // that rounds to zero gets none: -0.4 with the format 0 prints 0.
    return negative && !zero ? QLatin1Char('-') + body : body;
}

QString formatDateTime(const QDateTime& value, const QString& format, const ReportEnvironment& env)
{
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    // An m means the month except after an hour: in dd/mm/yyyy hh:mm the first mm is the month and
    // the second the minutes. Blanks and colons keep this flag; other plain characters and a day,
    // year or minute clear it.
    bool afterHour = false;
    for (int i = 0; i < format.size();) {
        const QChar c = format[i];
        const QChar lc = c.toLower();
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int end = format.indexOf(c, i + 1);
            out += format.mid(i + 1, (end < 0 ? format.size() : end) - i - 1);
            // An unclosed quote takes the rest of the format as fixed text.
            i = end < 0 ? format.size() : end + 1;
            continue;
        }
        int n = 1;
        while (i + n < format.size() && format[i + n].toLower() == lc) ++n;
        if (lc == QLatin1Char('d')) {
            // Qt numbers Sunday 7 while the name lists start with Sunday, so 7 must become 0.
            const int dow = d.dayOfWeek() % 7;  // Sunday 0
            if (n == 1) out += QString::number(d.day());
            else if (n == 2) out += twoDigits(d.day());
            else if (n == 3) out += env.shortDayNames.value(dow);
            else out += env.longDayNames.value(dow);
            afterHour = false;
        } else if (lc == QLatin1Char('m') && !afterHour) {
            if (n == 1) out += QString::number(d.month());
            else if (n == 2) out += twoDigits(d.month());
            else if (n == 3) out += env.shortMonthNames.value(d.month() - 1);
            else out += env.longMonthNames.value(d.month() - 1);
        } else if (lc == QLatin1Char('m') || lc == QLatin1Char('n')) {
            out += n == 1 ? QString::number(t.minute()) : twoDigits(t.minute());
            afterHour = false;
        } else if (lc == QLatin1Char('y')) {
            out += n <= 2 ? twoDigits(d.year() % 100) : QString::number(d.year());
            afterHour = false;
        } else if (lc == QLatin1Char('h')) {
            out += n == 1 ? QString::number(t.hour()) : twoDigits(t.hour());
            afterHour = true;
        } else if (lc == QLatin1Char('s')) {
            out += n == 1 ? QString::number(t.second()) : twoDigits(t.second());
        } else if (lc == QLatin1Char('z')) {
            out += QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0'));
        } else {
            out += QString(n, c);
            if (!c.isSpace() && c != QLatin1Char(':')) afterHour = false;
        }
        i += n;
    }
    return out;
}

QString formatValue(const QVariant& value, const QString& format, const ReportEnvironment& env,
                    QChar dec, QChar thou)
{
    // A null separator asks for the environment's own, so a caller can replace just one of the
    // two.
    if (dec.isNull()) dec = env.decimalSeparator;
    if (thou.isNull()) thou = env.thousandSeparator;
    if (!value.isValid() || value.isNull())
        return QString();
    if (ReportValue::isNumber(value)) {
        if (!format.isEmpty() && !isDateFormat(format))
            return formatNumber(value, format, dec, thou);
        // A number without a usable number format keeps all the decimals toDecimalText() gives and
        // gets no grouping.
        QString s = ReportValue::toDecimalText(value);
        return s.replace(QLatin1Char('.'), dec);
    }
    if (ReportValue::isDate(value)) {
        const QDateTime dt = value.metaType().id() == QMetaType::QDate
            ? QDateTime(value.toDate(), QTime(0, 0)) : value.toDateTime();
        if (!format.isEmpty() && isDateFormat(format))
            return formatDateTime(dt, format, env);
        // Midnight is taken to mean that there is no time, so a date-time at exactly 00:00:00
        // prints the date alone.
        return formatDateTime(dt, dt.time() == QTime(0, 0) ? QStringLiteral("dd/mm/yyyy")
                                                            : QStringLiteral("dd/mm/yyyy hh:nn:ss"), env);
    }
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return value.toString();
}

}  // namespace ReportFormat
