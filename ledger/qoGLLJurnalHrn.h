#pragma once
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include "foundation/qoCurrency.h"
#include "foundation/qoGLPosting.h"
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
//
// Kept figures (ClosingTable): a posted month keeps what the ledger sums to at its end. The
// trial balance, the balance sheet and the ledger book's opening take a kept month (Kept, read
// once by ClosingBefore) and read its figures plus the rows after it; without one (the
// default) they sum every row, with the same result.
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
    static QString BukuBesarSQL(const QDate& From, const QDate& To, const TClosing& Kept = TClosing());
    // Balances cumulative to P (Jml1) and to P - 1 (Jml2) of the balance-sheet accounts;
    // Periode is P.
    static QString NeracaSQL(int Periode, const TClosing& Kept = TClosing());
    // Movements of P (Jml1) and P - 1 (Jml2) of the revenue and expense accounts that moved
    // in either; Periode is P.
    static QString LabaRugiSQL(int Periode);
    // The same for the calendar years Y and Y - 1 of the posting periods; Periode is Y, code
    // and name as of the last period of Y.
    static QString LabaRugiTahunanSQL(int Year);
    // Opening balance, debit and credit movement and closing balance of P, without its closes.
    static QString TrialBalanceSQL(int Periode, const TClosing& Kept = TClosing());

    // The writer's name of the kept figures (TDBPosting::LastClosing) and their table.
    static QString ClosingName() { return QStringLiteral("Saldo Akun"); }
    static QString ClosingTable() { return QStringLiteral("qoGLLSaldoAkhir"); }
    // Keeps the figures of Periode, whose month ends on End, from the last kept month before
    // it and the rows after that. Inside the posting run's transaction.
    bool WriteClosing(int Periode, const QDate& End);
    // The kept month a report of Periode starts from: the last one ending before the
    // period's month; none (Periode 0) when there is none or the period has no row.
    bool ClosingBefore(int Periode, TClosing& Kept);
    // The kept month the ledger book's balance before From starts from.
    bool ClosingBefore(const QDate& From, TClosing& Kept);

    // Note is matched against Keterangan and BuktiTrans ("%note%"; blank matches all). The
    // ledger book's code and name filters read the code and name the book shows; its rows are
    // ordered by code, then account id, so that each account stays one group.
    static QString JurnalHarianReportSQL(const QDate& From, const QDate& To, const QString& Note,
                                         bool NonZeroOnly, bool MemoOnly);
    // Accounts: the accounts BookAccounts read for the code and name filters (ignored without
    // them; an empty list gives no row); without it the statement finds them.
    static QString BukuBesarReportSQL(const QDate& From, const QDate& To, const QString& KdMPrk,
                                      const QString& NmMPrk, const QString& Note, bool MemoOnly,
                                      const TClosing& Kept = TClosing(), const QList<int>* Accounts = nullptr);
    // The accounts carrying a code and name matching the book's filters in any chart; none
    // when neither filters.
    bool BookAccounts(const QString& KdMPrk, const QString& NmMPrk, QList<int>& Ids);
    static QString NeracaReportSQL(int Periode, const TClosing& Kept = TClosing());
    static QString LabaRugiReportSQL(int Periode);
    static QString LabaRugiTahunanReportSQL(int Year);
    static QString TrialBalanceReportSQL(int Periode, const TClosing& Kept = TClosing());
};
