#include "foundation/qoReportWords.h"

#include <QLocale>
#include <QVariant>

#include "foundation/qoCurrency.h"
#include "foundation/qoFunction.h"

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
    return AmountInWordsText(amount.toString());
}

ReportEnvironment SystemReportEnvironment()
{
    ReportEnvironment env = ReportEnvironment::fromLocale(QLocale());
    env.amountInWords = [](const QVariant& amount) { return AmountInWordsValue(amount); };
    return env;
}
