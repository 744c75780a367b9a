#include "foundation/qoReportWords.h"

#include <QLocale>
#include <QVariant>

#include "foundation/qoCurrency.h"
#include "foundation/qoFunction.h"
#include "platform/report/ReportValue.h"

QString AmountInWordsText(const QString& amount)
{
    bool ok = false;
    const Currency value = Currency::fromString(amount.trimmed(), &ok);
    if (!ok)
        return QString();
    try {
        return Terbilang(value);
    } catch (const ERangeError&) {
        return QString();
    }
}

QString AmountInWordsValue(const QVariant& amount)
{
    if (amount.typeId() == QMetaType::Double || amount.typeId() == QMetaType::Float)
        return AmountInWordsText(Currency::fromDouble(amount.toDouble()).toSql());
    // A report's exact decimal (a money column of a data set) has no text of its own.
    if (amount.metaType().id() == qMetaTypeId<ReportDecimal>())
        return AmountInWordsText(ReportValue::toDecimalText(amount));
    return AmountInWordsText(amount.toString());
}

ReportEnvironment SystemReportEnvironment()
{
    ReportEnvironment env = ReportEnvironment::fromLocale(QLocale());
    env.amountInWords = [](const QVariant& amount) { return AmountInWordsValue(amount); };
    return env;
}
