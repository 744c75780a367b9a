#pragma once
#include <QString>

// The texts the sales documents' lists compute in SQL from their stored terms, on the
// document alias A ("TPenawaran", "TSO", "TJual"); each an empty text for a value outside
// its list.

// CaraBayar 0 "Tunai"; 1 "DP 50%" [" Pelunasan 30 hari"] [" " note]; 2 "30 hari".
QString CaraBayarStrSql(const QString& A);
// Empty for a value of 0; else the value and " Tahun", " Bulan", " Minggu" or " Hari".
// Value: the SQL of the shown number (a whole column, or a decimal one formatted).
QString GaransiStrSql(const QString& A, const QString& Value);
