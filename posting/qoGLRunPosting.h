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
#include "posting/qoGLClosing.h"
#include "posting/qoGLPostingRow.h"

class TqoGlobal;
class TDBMPrk;
class TDBLJurnalHrn;
class TDBMCurrency;
struct TPosting;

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
    // The sub-ledgers' closing figures the run writes at the period's end (ClosingWriters()).
    QList<TClosingWriter> Writers;
    Currency BaseRate = Currency::fromUnits(1);

    // Posts Posting.Periode (month of Posting.Tgl). InTransaction, when given, runs last
    // inside the run's transaction (the caller's period row and log row); its failure rolls
    // the run back too. True when committed. A refusal or failure has shown its message.
    bool Run(const TPosting& Posting, const std::function<bool()>& InTransaction = {});

    // Takes the last posted period out again: its ledger rows, its chart snapshot and its
    // depreciation in the register, in one transaction with InTransaction. Asks first when
    // the live chart differs from the period's; may put the period's chart back as the live
    // one. False when declined, refused (not the last period) or failed.
    bool Undo(const TPosting& Posting, const std::function<bool()>& InTransaction = {});

    // Why an account cannot be the period-close setting Item (IdMPrkLabaBulanBerjalan,
    // IdMPrkLabaDitahan, IdMPrkModal) or the rounding account: empty when it can. The
    // setting's window asks it before it stores the setting; the run asks it before it starts.
    QString SettingAccountProblem(const QString& Item, int IdMPrk);

    // How far the rows of one document may miss balance and still be rounded: the setting
    // "ToleransiPembulatanSen" in cents, 1 when not set; in cents and in money.
    int RoundingToleranceCents();
    Currency RoundingTolerance();
    // The setting's item, and its caption in the posting window, which the rounding stop names.
    static QString RoundingToleranceItem();
    static QString RoundingToleranceCaption();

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
    // Dates every opening row to OpeningDate but one dated after EndDate, the period's last
    // day, that was entered while the period stood posted (by an earlier build), as the log
    // of the posting windows tells.
    bool UpdateOpeningDates(const QDate& OpeningDate, const QDate& EndDate);
    // What the posting windows log of a period (qoSYLogTrans, IdTrans the period): the code,
    // and the activity of a posting and of a Batal Posting.
    static QString LogCode();
    static QString PostedActivity();
    static QString TakenBackActivity();
    bool PostSaldoAwalAkun(int Periode);
    bool PostPenyusutan(int Periode, const QDate& EndDate);
    bool UpdateFixedAssets(int Periode);
    // The exact inverse of UpdateFixedAssets; runs while the period's TPA rows exist.
    bool ReverseFixedAssets(int Periode);
    // Makes every document of the period balance; one that misses by more than the
    // tolerance stops the run and is listed.
    bool PostPembulatan(int Periode);
    bool TutupPeriode(int Periode, const QDate& EndDate);
    // The rounding rows and the close of every income and expense account, as statements.
    QString PembulatanSQL(int Periode);
    QString TutupPeriodeSQL(int Periode, const QDate& EndDate, const QDateTime& Clock) const;
    bool TutupTahun(int Periode, const QDate& EndDate);
    // Every writer's figures as of EndDate, the period's earlier ones replaced.
    bool WriteClosings(int Periode, const QDate& EndDate);
    bool ClearClosings(int Periode);
    // Sums up to and including Periode (0 when empty); false when the query fails.
    bool ProfitLossOfPeriode(int Periode, Currency& Amount);
    bool CurrentEarningsBalance(int Periode, Currency& Amount);
    bool RetainedEarningsBalance(int Periode, Currency& Amount);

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
    // Refuses a period holding documents its kind cannot post, naming them.
    bool refuseDocuments(const TPostingKind& Kind, const TPostingRange& Range);
    bool refuseDocuments(const TPostingKind& Kind, const TPostingRefusal& Refusal, const TPostingRange& Range);
    // Lists the documents of the period that miss balance by more than Tolerance, each with
    // its kind's cause where one holds.
    bool checkBalanced(int Periode, Currency Tolerance);
    bool checkSettingAccounts();
    bool sumOf(const QString& From, Currency& Amount);
    bool closeRow(int Periode, int IdMPrk, const QString& JenisTrans, const QDate& EndDate,
                  int OrderBy, Currency Jml, const QString& Keterangan);
    bool restoreChart(int Periode);
    bool checkAccounts(int Periode);
    bool checkOpeningBalance();
    TPostingRange range(int Periode, const QDate& StartDate, const QDate& EndDate) const;

    QList<TPostingKind> Kinds_;
    QDateTime Clock_;
    Currency OpeningDifference_;
    int Done_ = 0;
    int Count_ = 0;
};
