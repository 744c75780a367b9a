#pragma once
#include <QDateTime>
#include <QString>
#include <memory>

#include "foundation/query/qoDBMySQL.h"

// A long job run once at a time across workstations and the nodes of a cluster: a lease on a
// name in the lock table (qoSYLock). The row names the holder (this workstation), the server
// time it took the lease and the server time the lease holds until; it is taken, renewed and
// cleared each in a short transaction of its own, on a connection of the lease's own, so that
// it is committed (and on a cluster seen by every node) at once while the job's own
// transaction runs on. The term is short and judged by the server's clock: a thread of the
// lease, on a connection of its own, renews it a third of the way through each term, however
// long one statement of the job takes. A holder that is gone (the program killed, its node or
// the network lost) stops renewing and lets its lease run out within a term; another may then
// take it over. A lease that ran out is lost for good, also when nobody took it meanwhile:
// others may have written what it kept out.
//
//     TqoLease lease(Connection, "job name");
//     if (lease.Take() != TqoLease::Taken) return false;   // Held: tell the user
//     ... lease.Holding() between steps (false: the lease was lost, stop) ...
//     ... lease.HeldIn(Connection) last inside the job's transaction, then its commit ...
//     // the destructor clears it
class TqoLease {
public:
    enum TTake { Taken, Held, Failed };

    // Connection gives the server and the account; nothing runs on it. User: the code of the
    // user the job runs for, named with the workstation to whoever finds the lease held.
    TqoLease(TqoDBMySQL* Connection, const QString& Name, const QString& User = QString());
    ~TqoLease();
    TqoLease(const TqoLease&) = delete;
    TqoLease& operator=(const TqoLease&) = delete;

    // The term of every lease, in seconds (20); the tests shorten it.
    static int Term();
    static void SetTerm(int Seconds);

    // Takes the lease when it is free, run out, or this object's already, and keeps it
    // renewed until it is released. Held when another holder's lease still holds (Holder()
    // and Since() name it); Failed when a statement failed (its error shown).
    TTake Take();
    // What Take would find, read on Connection without taking anything: Held with Holder and
    // Since while another holder's term runs, Failed when it could not be read (its error
    // shown), else Taken.
    static TTake Peek(TqoDBMySQL* Connection, const QString& Name, QString& Holder, QDateTime& Since);
    // Holds the lease for another full term at once. False when it is no longer this
    // object's: it ran out (and maybe was taken over), or could not be written.
    bool Renew();
    // Inside the job's own transaction, as its last step: whether the lease still holds, read
    // after Refer, so no take-over comes between the check and the commit (on a cluster one
    // that came would fail the commit). The row is referred to, not written: a write would
    // also meet, at the job's commit, every writer of another node that referred to the row
    // meanwhile (a save of another month). False when the lease is lost or a statement failed
    // (its error shown): the job must roll back.
    bool HeldIn(TqoDBMySQL* Connection);
    // Inside a transaction of Connection: a row of qoSYLockPakai refers to the lease Name's row
    // and goes again at once. Its foreign key locks the row shared to the transaction's end
    // and, on a cluster, puts the row's key into the commit, so a take (which writes the row
    // anew) and the transaction wait for each other on one server and conflict on a cluster.
    // False when a statement failed (its error shown).
    static bool Refer(TqoDBMySQL* Connection, const QString& Name);
    // Clears the row when it is still this object's; a connection lost meanwhile is opened
    // again for it.
    void Release();

    // What the holder holds, written with the take into the row's Catatan (cleared with it),
    // for those who read the row; set before Take.
    QString Note;

    // False once the lease was found lost (by the renewal or Renew).
    bool Holding() const;
    // The holder named in the row when Take answered Held, and since when it holds (server
    // time); this object's own since its take.
    QString Holder() const { return Holder_; }
    QDateTime Since() const { return Since_; }
    // What this object writes as holder: the user, the workstation, the process and the
    // lease ("KASIR@KASIR-2 4711.1").
    QString Me() const { return Me_; }
    // The holder as a clerk knows it: "user KASIR di komputer KASIR-2 sejak 02/04/2024 08:15"
    // (server time), without Since "user KASIR di komputer KASIR-2"; a holder that names no
    // user (an earlier build's) "komputer KASIR-2". The process is left out.
    static QString Who(const QString& Holder, const QDateTime& Since);

private:
    class TRenewal;

    // One take in a transaction of its own; WriterFirst when it met a writer's reference on
    // a cluster instead of another holder (the row still free): Take then tries again.
    TTake takeOnce(bool& WriterFirst);
    static constexpr int kTakeAttempts = 3;
    bool open(bool Quiet = false);
    bool exec(const QString& Sql, int* Affected = nullptr, bool* Lost = nullptr);
    // Write once more on a fresh connection when the first try found the connection lost.
    bool execAgain(const QString& Sql, int* Affected = nullptr);

    TqoDBMySQL* Main_;
    std::unique_ptr<TqoDBMySQL> Own_;
    std::unique_ptr<TRenewal> Renewal_;
    QString Name_;
    QString Me_;
    QString Holder_;
    QDateTime Since_;
    bool Holding_ = false;
};
