#pragma once
#include <QString>
#include <initializer_list>

class TqoMemDataSet;

// What the sales documents' statements share, on the document alias A ("TPenawaran",
// "TSO", "TJual") or the line alias D ("TPenawaranD" ...): the joined masters and the texts
// computed from stored terms, each text empty for a value outside its list.

// The salesman MSales, manager MSalesManager and customer MCust, and their codes and names
// (empty texts when missing).
QString SalesMasterJoinsSql(const QString& A);
QString SalesMasterNamesSql();
// The currency MCurrency with KdMCurrency and NmMCurrency.
QString CurrencyJoinSql(const QString& A);
QString CurrencyNamesSql();
// The item MBrg and unit MStn of the lines D, and KdMBrg, NmMBrg, TipeBrg, MinStock,
// MaxStock, HasStock, KdMStn, NmMStn.
QString ItemJoinsSql(const QString& D);
QString ItemNamesSql();

// The line data set of a priced item document: IsNew, KeyField (required), the integer
// columns Ids (header id, source lines, IdMBrg, Qty), HrgStn, DiscP, DiscV, SubTotal, and the
// item's KdMBrg, NmMBrg, KdMStn, NmMStn, MinStock, MaxStock, HasStock.
void DefinePricedLineFields(TqoMemDataSet& Lines, const QString& KeyField,
                            std::initializer_list<const char*> Ids);

// CaraBayar 0 Cash ("Tunai"); 1 "DP 50%" [" Pelunasan 30 hari"] [" " note, WithNote: the
// document keeps CaraBayarKeterangan]; 2 "30" Days (" hari").
QString CaraBayarStrSql(const QString& A, const QString& Cash = QStringLiteral("Tunai"),
                        const QString& Days = QStringLiteral(" hari"), bool WithNote = true);
// The warranty: the value and " Tahun", " Bulan", " Minggu" or " Hari"; with ZeroIsNone,
// empty for a value of 0. Value: the SQL of the shown number.
QString GaransiStrSql(const QString& A, const QString& Value, bool ZeroIsNone);
// A decimal column as the server shows a float: 1.5 for 1.5000, 2 for 2.0000.
QString DecimalTextSql(const QString& Column);
