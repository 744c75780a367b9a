#pragma once
#include <QChar>
#include <QLocale>
#include <QStringList>
#include <QVariant>
#include <functional>

// What a report takes from the program around it: the number and date conventions and the
// amount in words. The engine knows no language of its own; the program installs its words.
struct ReportEnvironment {
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandSeparator = QLatin1Char('.');
    QStringList longMonthNames;   // 12 names, January first
    QStringList shortMonthNames;
    QStringList longDayNames;     // 7 names, Sunday first
    QStringList shortDayNames;
    // The amount in words (the expression function Terbilang). Without it the amount is
    // written in figures. An amount it cannot say gives the reason in `error`, and the report
    // stops with it.
    std::function<QString(const QVariant& amount, QString* error)> amountInWords;

    static ReportEnvironment fromLocale(const QLocale& locale = QLocale());
    QString inWords(const QVariant& amount, QString* error) const;
};
