#pragma once
#include <QDate>
#include <QString>

// The ledger report statements as they stood before the faster ones: each report row of the
// shown period read with every ledger column and every account joined per row. The equality
// tests and the benchmarks compare the table class's statements with these.
namespace ombrit::former {

QString JurnalHarianSQL(const QDate& From, const QDate& To);
QString BukuBesarSQL(const QDate& From, const QDate& To);
QString NeracaSQL(int Periode);
QString LabaRugiSQL(int Periode);
QString LabaRugiTahunanSQL(int Year);
QString TrialBalanceSQL(int Periode);

QString JurnalHarianReportSQL(const QDate& From, const QDate& To, const QString& Note,
                              bool NonZeroOnly, bool MemoOnly);
QString BukuBesarReportSQL(const QDate& From, const QDate& To, const QString& KdMPrk,
                           const QString& NmMPrk, const QString& Note, bool MemoOnly);
QString NeracaReportSQL(int Periode);
QString LabaRugiReportSQL(int Periode);
QString LabaRugiTahunanReportSQL(int Year);
QString TrialBalanceReportSQL(int Periode);

}  // namespace ombrit::former
