#pragma once
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

#include "foundation/query/qoQuery.h"

// One row of qoGLPosting: a month of the posting run.
struct TPosting {
    int Periode = 0;
    QDateTime Tgl = QDateTime::currentDateTime();
    int IdMUserPrepared = 0;
    QDateTime TglPrepared = Tgl;
    bool Prepared = false;
    int IdMUserPosted = 0;
    QDateTime TglPosted = Tgl;
    bool Posted = false;
    QString Keterangan;

    void Clear() { *this = TPosting(); }
};

// A posted month whose closing figures a reader starts from; Periode 0: none.
struct TClosing {
    int Periode = 0;
    QDate End;  // the month's last day

    bool Exists() const { return Periode != 0; }
};

// (label, number) pairs for the period and year pickers.
using TPostingItems = QList<QPair<QString, int>>;

// The posting-period table. The lock date and the next period are read afresh at every
// call and fail closed: when their statement fails (after the error box) they answer an
// invalid date and 0, which callers take as "refuse".
class TDBPosting : public TqoQuery {
    Q_OBJECT
public:
    TDBPosting(QObject* Owner, TqoDBMySQL* Connection) : TqoQuery(Owner, Connection) {}

    bool InsertRow(const TPosting& Posting);
    bool UpdateRow(const TPosting& Posting);
    // Deletes period n and every later one.
    bool DeleteFromPeriode(int Periode);
    bool PeriodeExists(int Periode);
    bool GetByPeriode(int Periode, TPosting& Posting);

    // The highest posted period + 1; 1 when none is posted; 0 when the statement failed.
    int NextPostingPeriode();
    // The first day of the month after the highest posted period; 1 January 2000 when none
    // is posted; an invalid date when the statement failed. While a posting run holds its
    // lease (RunLockName), the day after the period it posts, when that is later. Inside a
    // transaction the lease row stays locked shared (on a cluster also referred to) until the
    // end, so a run that starts waits for the transaction (on a cluster: the later of the two
    // to commit fails and runs again), and the transaction never commits into a period being
    // posted.
    QDate FirstOpenDate();
    // Called by FirstOpenDate inside a transaction once the month is checked: between a
    // writer's check and its commit. Tests hold a save there.
    std::function<void()> Checked;
    // Whether the last FirstOpenDate came from a running posting.
    bool Running() const { return Running_; }
    // The lease row of the posting run; its note holds the last day of the period it posts.
    static QString RunLockName() { return QStringLiteral("posting"); }
    // "Periode Maret 2024 sedang diposting oleh KASIR-2 4711.1 sejak 02/04/2024 08:15." for
    // the lock date 1 April 2024, with the holder of the run the last FirstOpenDate found.
    QString RunningText(const QDate& LockDate) const;
    // "Periode Maret 2024 sudah diposting." for the lock date 1 April 2024.
    static QString PostedText(const QDate& LockDate);
    // The writer's check inside its own transaction: the lock date read afresh, the posting
    // run's lease row then locked shared until the transaction ends, so a run that starts
    // meanwhile waits for the writer and the writer never commits into a period being posted.
    // True when a row dated Date may be written. An invalid Date stands for an opening
    // balance, which the first period's run books whole: open only while no period is posted
    // and no run works on the first. Refused: Message is "Periode <month year> sedang
    // diposting." while a run holds the row's period, else Posted; empty when the posting
    // state could not be read (its error box has been shown). A null Posted: a posted period
    // refuses nothing; a running one refuses every date before its end (rows a run reads up
    // to its period whole, such as fixed assets).
    bool StillOpen(const QDate& Date, const QString& Posted, QString& Message);

    // The period the posting window works on: the prepared row, or the month after the last
    // posted one, or period 1 in the current month. False (record cleared) on failure.
    bool GetCurrentPeriode(TPosting& Posting, bool IncludePrepared);
    // The highest posted row, a cleared record when none; false only on failure.
    bool GetLastPosted(TPosting& Posting);
    // At most 12 lines, newest period first; true when there is at least one.
    bool GetHistory(QStringList& Lines, bool IncludePrepared);
    // ("Januari 2024", period) newest first; true when there is at least one.
    bool PeriodeListSQL(TPostingItems& Items, bool IncludePrepared);
    // ("2024", 2024) newest first; true when there is at least one.
    bool YearListSQL(TPostingItems& Items, bool IncludePrepared);
    void ReadRecord(TPosting& Posting);
    // The last posted month ending on AsOf or before whose closing figures Name (a writer's
    // caption) were kept (none: Periode 0). False on failure. Months posted before a writer
    // existed have none of its figures: a reader starts from an earlier month then, or from
    // the first document.
    bool LastClosing(const QString& Name, const QDate& AsOf, TClosing& Closing);
    // The month a reader starts from: LastClosing, none when it cannot be read (its error
    // has been shown; the reader then reads every document, slower but never wrong).
    static TClosing KeptBefore(TqoDBMySQL* Connection, const QString& Name, const QDate& AsOf);
    // The marks of kept figures, one row per period and writer.
    static QString ClosingMarkTable() { return QStringLiteral("qoGLTutup"); }

private:
    // Opens the highest posted row (none: Eof).
    bool openLastPosted();
    bool Running_ = false;
    QString RunHolder_;
    QDateTime RunSince_;
};
