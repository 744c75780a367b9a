/*
 * Fills a report's separators and its month and day names from a Qt locale, and writes an amount
 * through the installed words function or, without one, in figures.
 */
#include "platform/report/ReportEnvironment.h"

#include "platform/report/ReportFormat.h"

ReportEnvironment ReportEnvironment::fromLocale(const QLocale& locale)
{
    ReportEnvironment env;
    // QLocale gives the separators as text while the report keeps one character, so the first is
    // taken; an empty text falls back to a point here and a comma below.
    env.decimalSeparator = locale.decimalPoint().isEmpty() ? QLatin1Char('.') : locale.decimalPoint().at(0);
    env.thousandSeparator = locale.groupSeparator().isEmpty() ? QLatin1Char(',') : locale.groupSeparator().at(0);
    for (int m = 1; m <= 12; ++m) {
        env.longMonthNames << locale.monthName(m, QLocale::LongFormat);
        env.shortMonthNames << locale.monthName(m, QLocale::ShortFormat);
    }
    for (int d = 0; d < 7; ++d) {
        const int qtDay = d == 0 ? 7 : d;  // Qt counts from Monday
        env.longDayNames << locale.dayName(qtDay, QLocale::LongFormat);
        env.shortDayNames << locale.dayName(qtDay, QLocale::ShortFormat);
    }
    return env;
}

QString ReportEnvironment::inWords(const QVariant& amount, QString* error) const
{
    if (amountInWords)
        return amountInWords(amount, error);
    return ReportFormat::formatValue(amount, QStringLiteral("#,##0.##"), *this);
}
