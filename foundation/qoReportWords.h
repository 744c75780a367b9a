#pragma once
#include "platform/report/ReportEnvironment.h"

class QVariant;
class QString;

// The amount in words of reports and slips, in Indonesian ("Terbilang"). An amount that is not
// a number, or lies beyond what an amount can hold, has no words: the text is empty and `error`
// says why, for the caller to show.
QString AmountInWordsText(const QString& amount, QString* error = nullptr);
QString AmountInWordsValue(const QVariant& amount, QString* error = nullptr);

// The report conventions of this program: the application locale's separators and month
// names, and the amount in words.
ReportEnvironment SystemReportEnvironment();
