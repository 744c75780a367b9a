#pragma once
#include "platform/report/ReportEnvironment.h"

class QVariant;
class QString;

// The amount in words of reports and slips, in Indonesian ("Terbilang").
QString AmountInWordsText(const QString& amount);
QString AmountInWordsValue(const QVariant& amount);

// The report conventions of this program: the application locale's separators and month
// names, and the amount in words.
ReportEnvironment SystemReportEnvironment();
