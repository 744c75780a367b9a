#include "foundation/query/qoSQLFormat.h"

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
    const QDate d = Value.isValid() ? Value : DayZero;
    return quoted(d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"));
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
    return RoundCurr(Value, 2).toSql();
}

QString SqlFloat(double Value)
{
    return SqlCurr(Currency::fromDouble(Value));
}
