/*
 * Turns values into SQL literals and builds small conditions from them. Both date overloads end in
 * one place that replaces an invalid date, and floating amounts pass through the currency path, so
 * they share its rounding and its overflow rule. Conditions on days use a lower bound that is
 * included and an upper bound that is not, the midnight after the last day.
 */
#include "foundation/query/qoSQLFormat.h"
#include "foundation/query/qoSQLDay.h"

#include "platform/data/qoDecimalText.h"
#include "foundation/query/qoSQLLike.h"

namespace {
const QDate DayZero(1899, 12, 30);

QString quoted(const QString& s)
{
    return u'\'' + s + u'\'';
}
}  // namespace

QString SqlStr(const QString& Text)
{
    QString s = Text;
    s.replace(u'\'', QStringLiteral("''"));
    return quoted(s);
}

QString SqlInt(qint64 Value)
{
    return QString::number(Value);
}

QString SqlBool(bool Value)
{
    return Value ? QStringLiteral("1") : QStringLiteral("0");
}

QString SqlDate(const QDate& Value)
{
    // An invalid date formats as empty text, which would leave only the time between the quotes.
    const QDate d = Value.isValid() ? Value : DayZero;
    return quoted(d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"));
}

QString SqlLikeText(const QString& Before, const QString& Text, const QString& After)
{
    // An escape of its own: with NO_BACKSLASH_ESCAPES a LIKE has none unless told.
    QString t = Text;
    // The '!' must be doubled first. Done last, it would also double the one just put before '%',
    // and "5%" would become "5!!%": a literal '!' followed by a live wildcard.
    t.replace(u'!', QStringLiteral("!!")).replace(u'%', QStringLiteral("!%")).replace(u'_', QStringLiteral("!_"));
    // Before and After keep their wildcards; only their quotes are escaped.
    return SqlStr(Before + t + After) + QStringLiteral(" ESCAPE '!'");
}

QString SqlLikeLine(const QString& Prefix, const QString& Text)
{
    const QString t = Text.trimmed();
    return t.isEmpty() ? QString() : Prefix + SqlLikeText(QStringLiteral("%"), t, QStringLiteral("%"));
}

QString SqlUpToDay(const QString& Column, const QDate& Day)
{
    // For 31 January the bound is 1 February at midnight, so a row at 23:59:59 on the 31st is
    // still in. An invalid Day stays invalid through addDays and ends at DayZero.
    return Column + QStringLiteral(" < ") + SqlDate(Day.addDays(1));
}

QString SqlAfterDay(const QString& Column, const QDate& Day)
{
    return Column + QStringLiteral(" >= ") + SqlDate(Day.addDays(1));
}

QString SqlDayRange(const QString& Column, const QDate& Start, const QDate& End)
{
    return u'(' + Column + QStringLiteral(" >= ") + SqlDate(Start) + QStringLiteral(" AND ") + SqlUpToDay(Column, End) +
           u')';
}

QString SqlDate(const QDateTime& Value)
{
    return SqlDate(Value.isValid() ? Value.date() : DayZero);
}

QString SqlDateTime(const QDateTime& Value)
{
    if (!Value.isValid())
        return SqlDate(DayZero);
    return quoted(Value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

Currency RoundCurr(Currency Value, int Digits)
{
    return Value.roundedHalfUp(Digits);
}

QString SqlCurr(Currency Value)
{
    // Arithmetic gone beyond the range is never written as an amount: every amount column
    // refuses NULL, so the statement fails and nothing is stored.
    if (qoDecimalText::IsOverflow(Value.raw()))
        return QStringLiteral("NULL");
    return RoundCurr(Value, 2).toSql();
}

QString SqlRate(double Value)
{
    // Whole millionths first, so the text never shows the binary value's tail.
    const qint64 millionths = qRound64(Value * 1e6);
    const qint64 whole = millionths / 1000000;
    qint64 part = millionths % 1000000;
    // The sign comes from millionths because whole loses it: -0.5 gives -500000 millionths and a
    // whole of 0.
    QString text = (millionths < 0 ? QStringLiteral("-") : QString()) + QString::number(qAbs(whole));
    if (part == 0)
        return text;
    part = qAbs(part);
    // Padding to six digits keeps the place value: 125 millionths become "000125", not "125". The
    // loop below stops because part is not 0.
    QString decimals = QStringLiteral("%1").arg(part, 6, 10, QLatin1Char('0'));
    while (decimals.endsWith(u'0'))
        decimals.chop(1);
    return text + u'.' + decimals;
}

QString SqlFloat(double Value)
{
    // Rounding happens twice: 0.12496 becomes 0.1250 as currency and then 0.13, though it lies
    // nearer to 0.12.
    return SqlCurr(Currency::fromDouble(Value));
}

QString SqlOnOwnSide(const QString& Nominal, const QString& Saldo)
{
    // Both texts may be whole expressions, hence the brackets. A 0 or NULL on either side gives 0.
    return QStringLiteral("IF(((%1) > 0 AND (%2) > 0) OR ((%1) < 0 AND (%2) < 0), 1, 0)").arg(Nominal, Saldo);
}
