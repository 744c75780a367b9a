#pragma once
// The positions a MariaDB developer would write by hand over the posting run's kept figures:
// the kept row of the month Kept (its number; 0: none) and the documents dated from Since up
// to AsOf. The readers' benchmarks compare the program's positions with them; the posting
// run's floor writes them as the month's kept figures.
#include <QDate>
#include <QString>

namespace bench {

// "Column >= Since AND Column < the day after AsOf": a document of the open month up to AsOf.
QString inOpen(const QString& Column, const QDate& Since, const QDate& AsOf);

// Every customer's (Id -1) or one customer's IdMCust, JmlDP, JmlPiut.
QString handCustomer(int Id, int Kept, const QDate& Since, const QDate& AsOf);
// Every supplier's (Id -1) or one supplier's IdMSup, JmlDP, JmlDPDef, JmlHut, JmlHutDef.
QString handSupplier(int Id, int Kept, const QDate& Since, const QDate& AsOf);
// Every cash ('K') or bank ('B') account's id and balance.
QString handAccount(char Jenis, int Kept, const QDate& Since, const QDate& AsOf);

}  // namespace bench
