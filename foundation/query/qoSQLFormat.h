#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

#include "foundation/qoCurrency.h"

// Every value that goes into SQL text passes through one of these. The sessions run with
// NO_BACKSLASH_ESCAPES, so doubling the single quote is the whole escape of SqlStr.

QString SqlStr(const QString& Text);
QString SqlInt(qint64 Value);
QString SqlBool(bool Value);
// 'yyyy-mm-dd 00:00:00'. An invalid date is the platform's day 0, 1899-12-30.
QString SqlDate(const QDateTime& Value);
QString SqlDate(const QDate& Value);
// 'yyyy-mm-dd hh:nn:ss', seconds truncated.
QString SqlDateTime(const QDateTime& Value);
// RoundCurr(Value, 2) as a plain decimal: 1500, 1500.5, 0.13, -7.25.
QString SqlCurr(Currency Value);
// Through currency (nearest ten-thousandth) and RoundCurr, then like SqlCurr.
QString SqlFloat(double Value);
// An exchange rate at the six decimals of the rate columns, half away from zero on the
// seventh: 15234.123456, 1, 0.000125. Never through SqlCurr: a rate cut to two decimals
// misstates every amount divided by it.
QString SqlRate(double Value);
// A report filter line: Prefix + '%text%' of the trimmed Text; empty when Text is blank, so a
// filter left empty adds no condition and a row whose column is NULL stays.
QString SqlLikeLine(const QString& Prefix, const QString& Text);
// "(Column >= start AND Column < the day after end)": whole days, whatever the time of day.
QString SqlDayRange(const QString& Column, const QDate& Start, const QDate& End);
// Half up on the next decimal, symmetric for negative amounts (-0.125 gives -0.13).
Currency RoundCurr(Currency Value, int Digits);

// An expression, not a value: 1 while Saldo (what is left of an open item or a means of
// payment) stands on the side of its own amount Nominal (both above 0 or both below), else
// 0. What is used up, or used past its amount (an overpaid invoice, a giro spent twice), is
// no longer offered.
QString SqlOnOwnSide(const QString& Nominal, const QString& Saldo);
