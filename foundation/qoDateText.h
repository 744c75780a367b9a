#pragma once
#include <QDate>
#include <QString>

// Month names as the users read them (MonthNames), "Januari" to "Desember" and "Jan" to
// "Des", whatever the locale of the machine or of the program; empty for any other month.
QString MonthName(int Month);
QString ShortMonthName(int Month);
// Date in Format (the letters of QDate::toString): its MMMM and MMM from MonthName and
// ShortMonthName, the rest in Indonesian too. "MMMM yyyy" gives "Januari 2024".
QString DateText(const QDate& Date, const QString& Format);
