#include "foundation/qoReportWords.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <QVariant>

#include "foundation/qoCurrency.h"
#include "foundation/qoDateText.h"
#include "foundation/qoFunction.h"
#include "platform/report/ReportValue.h"

namespace {

QString Refused(const QString& amount, QString* error)
{
    if (error)
        *error = Currency::RangeText(QStringLiteral("Jumlah yang dieja (%1)").arg(amount));
    return QString();
}

}  // namespace

QString AmountInWordsText(const QString& amount, QString* error)
{
    const std::optional<Currency> value = Currency::parse(amount.trimmed());
    if (!value) {
        // Digits alone that did not parse lie beyond the range; anything else is no number.
        static const QRegularExpression digits(QStringLiteral("^\\s*-?\\d+(\\.\\d*)?\\s*$"));
        if (digits.match(amount).hasMatch())
            return Refused(amount.trimmed(), error);
        if (error)
            *error = QStringLiteral("Jumlah \"%1\" bukan angka dan tidak dapat dieja.").arg(amount);
        return QString();
    }
    try {
        return Terbilang(*value);
    } catch (const ERangeError&) {
        return Refused(amount.trimmed(), error);
    }
}

QString AmountInWordsValue(const QVariant& amount, QString* error)
{
    if (amount.typeId() == QMetaType::Double || amount.typeId() == QMetaType::Float) {
        // Never through the saturating conversion: a value past the range has no words.
        const double v = amount.toDouble();
        if (!std::isfinite(v) || std::fabs(v) >= Currency::Max().toDouble())
            return Refused(QString::number(v, 'f', 2), error);
        return AmountInWordsText(Currency::fromDouble(v).toSql(), error);
    }
    // A report's exact decimal (a money column of a data set) has no text of its own.
    if (amount.metaType().id() == qMetaTypeId<ReportDecimal>())
        return AmountInWordsText(ReportValue::toDecimalText(amount), error);
    return AmountInWordsText(amount.toString(), error);
}

ReportEnvironment SystemReportEnvironment()
{
    ReportEnvironment env = ReportEnvironment::fromLocale(QLocale());
    // Month names as every other text of the program gives them, whatever the locale.
    env.longMonthNames.clear();
    env.shortMonthNames.clear();
    for (int m = 1; m <= 12; ++m) {
        env.longMonthNames << MonthName(m);
        env.shortMonthNames << ShortMonthName(m);
    }
    env.amountInWords = [](const QVariant& amount, QString* error) { return AmountInWordsValue(amount, error); };
    return env;
}
