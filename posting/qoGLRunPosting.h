#pragma once
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "foundation/qoCurrency.h"
#include "foundation/query/qoQuery.h"
#include "posting/qoGLPostingRow.h"

class TqoGlobal;
class TDBMPrk;
class TDBLJurnalHrn;
class TDBMCurrency;
struct TPosting;

// A kind of document the run posts: its caption, its source and its row kinds. A kind whose
// rows are not written yet stays in the run under its caption: a period holding such
// documents is refused, never posted without them.
struct TPostingKind {
    QString Caption;
    TPostingSource Source;
    QList<TPostingRow> Rows;  // empty: not built yet
};

// The monthly posting run: turns the documents of one period into ledger rows.
//
// The whole run is one transaction: the period's ledger rows, its chart snapshot, the
// fixed-asset register and, in period 1, the opening dates change together or not at all.
// Running a period again gives the same rows and the same register: the register's
// depreciation of the period is taken back before the period's rows are cleared. A row
// whose account does not resolve (missing master, unset setting, deleted account) stops the
// run before it commits, with the list of the documents and what is missing.
class TRunPosting : public TqoQuery {
    Q_OBJECT
public:
    // Done steps of Count, and the caption of the step now running (empty when reset).
    using TProgress = std::function<void(int Done, int Count, const QString& Caption)>;

    TRunPosting(QObject* Owner, TqoGlobal* Global, TProgress Progress = {});

    QObject* Form;
    TqoGlobal* Global;
    TProgress Progress;
    TDBMPrk* DBMPrk;
    TDBLJurnalHrn* DBLJurnalHrn;
    TDBMCurrency* DBMCurrency;
    int DefaultCurrencyId = 0;
    Currency BaseRate = Currency::fromUnits(1);

    // The period close and year close are not built yet. Unless the caller accepts a period
    // left open, a run refuses before it starts; accepted, it writes no close rows and lists
    // their captions in Pending().
    bool AcceptOpenPeriod = false;

    // Posts Posting.Periode (month of Posting.Tgl). InTransaction, when given, runs last
    // inside the run's transaction (the caller's period row and log row); its failure rolls
    // the run back too. True when committed. A refusal or failure has shown its message.
    bool Run(const TPosting& Posting, const std::function<bool()>& InTransaction = {});

    // The steps the last run skipped because they are not built yet.
    QStringList Pending() const { return Pending_; }
    // Period 1: the signed sum of the account opening balances (0 when they balance).
    Currency OpeningDifference() const { return OpeningDifference_; }

    // The document kinds in the order the run posts them.
    const QList<TPostingKind>& Kinds() const { return Kinds_; }

    // Steps, each true on success. Document steps take the period and its date range.
    bool PostPenyesuaian(int Periode, const QDate& StartDate, const QDate& EndDate);
    bool PostJurnal(int Periode, const QDate& StartDate, const QDate& EndDate);
    bool PostKind(const TPostingKind& Kind, int Periode, const QDate& StartDate,
                  const QDate& EndDate);
    bool PostStockNotRecorded(int Periode, const QDate& StartDate, const QDate& EndDate);
    // The first day of the month of the earliest ledger row, when before OpeningDate.
    bool FirstLedgerDate(QDate& OpeningDate);
    bool UpdateOpeningDates(const QDate& OpeningDate);
    bool PostSaldoAwalAkun(int Periode);
    bool PostPenyusutan(int Periode, const QDate& EndDate);
    bool UpdateFixedAssets(int Periode);
    // The exact inverse of UpdateFixedAssets; runs while the period's TPA rows exist.
    bool ReverseFixedAssets(int Periode);

    // The opening balances and depreciation, as row kinds of the generator.
    static TPostingSource SaldoAwalSource();
    static QList<TPostingRow> SaldoAwalRows();
    static TPostingSource PenyusutanSource(const QDate& EndDate, const QDateTime& Clock);
    static QList<TPostingRow> PenyusutanRows();

    // Captions of a period's run, in order: 24, plus 2 for period 1, plus 1 for December.
    QStringList Captions(int Periode, const QDate& Tgl) const;

private:
    void ProgressStart(int Count);
    void ProgressReset();
    void ProgressStep(const QString& Caption);
    bool runSteps(const TPosting& Posting);
    bool postRows(const TPostingSource& Source, const QList<TPostingRow>& Rows,
                  const TPostingRange& Range);
    // A kind not built yet: refuses when the period holds documents of it.
    bool refuseUnbuilt(const TPostingKind& Kind, const TPostingRange& Range);
    // Rounding is not built yet: refuses when a document of the period does not balance.
    bool checkBalanced(int Periode);
    bool checkAccounts(int Periode);
    bool checkOpeningBalance();
    TPostingRange range(int Periode, const QDate& StartDate, const QDate& EndDate) const;

    QList<TPostingKind> Kinds_;
    QStringList Pending_;
    Currency OpeningDifference_;
    int Done_ = 0;
    int Count_ = 0;
};
