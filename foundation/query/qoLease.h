#pragma once
#include <QElapsedTimer>
#include <QString>
#include <memory>

#include "foundation/query/qoDBMySQL.h"

// A long job run once at a time across workstations and the nodes of a cluster: a lease on a
// name in the lock table (qoSYLock). The row names the holder (this workstation) and the
// server time the lease holds until; it is taken, renewed and cleared each in a short
// transaction of its own, on a connection of the lease's own, so that it is committed (and
// on a cluster seen by every node) at once while the job's own transaction runs on. A holder
// that stops renewing, a crashed workstation, lets its lease run out; another may then take it
// over.
//
//     TqoLease lease(Connection, "job name");
//     if (lease.Take() != TqoLease::Taken) return false;   // Held: tell the user
//     ... lease.Renew() between steps (false: the lease was lost, stop) ...
//     // the destructor clears it
class TqoLease {
public:
    enum TTake { Taken, Held, Failed };

    // Connection gives the server and the account; nothing runs on it.
    TqoLease(TqoDBMySQL* Connection, const QString& Name, int Seconds = 300);
    ~TqoLease();
    TqoLease(const TqoLease&) = delete;
    TqoLease& operator=(const TqoLease&) = delete;

    // Takes the lease when it is free, run out, or this object's already. Held when another
    // holder's lease still holds (Holder() names it); Failed when a statement failed (its
    // error shown).
    TTake Take();
    // Holds the lease for another full term once a third of it has passed since the last
    // write (at once with Force). False when it is no longer this object's: it ran out and
    // was taken over, or could not be written.
    bool Renew(bool Force = false);
    // Clears the row when it is still this object's.
    void Release();

    // What the holder holds, written with the take into the row's Catatan (cleared with it),
    // for those who read the row; set before Take.
    QString Note;

    bool Holding() const { return Holding_; }
    // The holder named in the row when Take answered Held.
    QString Holder() const { return Holder_; }
    // What this object writes as holder: the workstation, the process and the lease.
    QString Me() const { return Me_; }

private:
    bool open();
    bool exec(const QString& Sql, int* Affected = nullptr, bool* Lost = nullptr);

    TqoDBMySQL* Main_;
    std::unique_ptr<TqoDBMySQL> Own_;
    QString Name_;
    QString Me_;
    QString Holder_;
    int Seconds_;
    bool Holding_ = false;
    QElapsedTimer Written_;
};
