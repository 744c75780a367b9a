#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

#include "foundation/qoCurrency.h"
#include "foundation/query/qoQuery.h"

class TqoGlobal;

// The general ledger (qoGLLJurnalHrn): one signed amount per account line of a source
// document and period, + debit, - credit. The posting run writes it; the ledger reports read it.
//
// The builders return SQL text only and open nothing. The *SQL texts are the report rows; the
// *ReportSQL texts add the report window's filters and order, ready for OpenSQL. A row takes
// its account type from the chart snapshot of its own period; the grouped reports and the
// ledger book show an account's code and name as the chart of the period they show has them.
// Date ranges take whole days: From at 00:00 up to, not including, the day after To, so a
// booking late on the last day is reported. Balances are tested against zero after rounding
// to two decimals, so a sum that is zero in cents counts as zero. The grouped reports sum the
// ledger per period and account before they join the chart, and each filter is applied where
// the ledger is read.
class TDBLJurnalHrn : public TqoQuery {
    Q_OBJECT
public:
    TDBLJurnalHrn(QObject* Owner, TqoGlobal* Global);

    TqoGlobal* Global;

    // One ledger row; Jml and Kurs are written rounded to two decimals. Starts no transaction.
    bool InsertRow(int Periode, int IdMPrk, const QString& JenisTrans, int IdTrans, int IdTransD,
                   const QString& BuktiTrans, const QDateTime& TglTrans,
                   const QDateTime& TglCreate, int OrderBy, Currency Jml, int IdMCurrency,
                   Currency Kurs, const QString& Keterangan);
    // Deletes every row of the period; a period without rows succeeds.
    bool ClearPeriode(int Periode);

    static QString JurnalHarianSQL(const QDate& From, const QDate& To);
    // Per account one opening row (every row dated before From; Periode the earliest of them),
    // then the rows of the range.
    static QString BukuBesarSQL(const QDate& From, const QDate& To);
    // Balances cumulative to P (Jml1) and to P - 1 (Jml2) of the balance-sheet accounts;
    // Periode is P.
    static QString NeracaSQL(int Periode);
    // Movements of P (Jml1) and P - 1 (Jml2) of the revenue and expense accounts that moved
    // in either; Periode is P.
    static QString LabaRugiSQL(int Periode);
    // The same for the calendar years Y and Y - 1 of the posting periods; Periode is Y, code
    // and name as of the last period of Y.
    static QString LabaRugiTahunanSQL(int Year);
    // Opening balance, debit and credit movement and closing balance of P, without its closes.
    static QString TrialBalanceSQL(int Periode);

    // Note is matched against Keterangan and BuktiTrans ("%note%"; blank matches all). The
    // ledger book's code and name filters read the code and name the book shows; its rows are
    // ordered by code, then account id, so that each account stays one group.
    static QString JurnalHarianReportSQL(const QDate& From, const QDate& To, const QString& Note,
                                         bool NonZeroOnly, bool MemoOnly);
    static QString BukuBesarReportSQL(const QDate& From, const QDate& To, const QString& KdMPrk,
                                      const QString& NmMPrk, const QString& Note, bool MemoOnly);
    static QString NeracaReportSQL(int Periode);
    static QString LabaRugiReportSQL(int Periode);
    static QString LabaRugiTahunanReportSQL(int Year);
    static QString TrialBalanceReportSQL(int Periode);
};
