#pragma once
#include <QDate>
#include <QString>

// Day boundaries as the user sees them: a row belongs to the day it is dated, whatever its
// time of day, and the column stays bare so that its index serves. A period of whole days is
// SqlDayRange (qoSQLFormat.h).

// "Column < the day after Day": dated on Day or before.
QString SqlUpToDay(const QString& Column, const QDate& Day);
// "Column >= the day after Day": dated after Day.
QString SqlAfterDay(const QString& Column, const QDate& Day);
