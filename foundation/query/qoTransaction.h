#pragma once
#include <functional>

#include "foundation/query/qoDBMySQL.h"

// The one way to write in a transaction: the object starts it, Commit ends it, and leaving the
// scope without a successful Commit rolls everything back, whatever path the code took.
//
//     TqoTransaction t(Connection);
//     return t.Started() && Insert... && Update... && t.Commit();
//
// Made while the connection is already in a transaction, it joins that one: Commit and the
// roll-back are left to the outer object, which sees the failure through the caller's answer.
class TqoTransaction {
public:
    explicit TqoTransaction(TqoDBMySQL* Connection)
        : Connection_(Connection), Joined_(Connection->InTransaction())
    {
        Started_ = Joined_ || Connection_->StartTransaction();
    }
    ~TqoTransaction()
    {
        // A reconnect meanwhile has ended the transaction already.
        if (Started_ && !Joined_ && !Done_ && Connection_->InTransaction())
            Connection_->Rollback();
    }
    TqoTransaction(const TqoTransaction&) = delete;
    TqoTransaction& operator=(const TqoTransaction&) = delete;

    // False when START TRANSACTION failed (its error has been shown).
    bool Started() const { return Started_; }
    // False when the transaction never started or the commit failed (the work is gone then).
    bool Commit()
    {
        if (!Started_ || Done_)
            return false;
        Done_ = true;
        return Joined_ || Connection_->Commit();
    }

private:
    TqoDBMySQL* Connection_;
    bool Joined_;
    bool Started_ = false;
    bool Done_ = false;
};

// Runs one save: Attempt writes it in a transaction of its own. When the attempt failed
// because another workstation's write came first (a deadlock, or on a cluster a conflict
// found at COMMIT), the cluster lost a node or the connection was lost before COMMIT
// (TqoDBMySQL::TFault), Restore puts back what the attempt changed in memory and the save
// runs once more, whole, in a new transaction (numbers drawn again); failing so again, the
// user is told in the words of that fault. A row held past the lock wait is let go in its
// holder's own time: such a save runs again up to kLockTimeoutRetries times before the
// user is told. Nothing is half written either way. Inside a caller's transaction it runs
// once: the fault has ended that transaction too, and the caller's save runs again.
constexpr int kLockTimeoutRetries = 3;
bool RunSave(TqoDBMySQL* Connection, const std::function<bool()>& Attempt,
             const std::function<void()>& Restore = {});

// Runs the steps of one save in a transaction: committed when they all succeeded, else rolled
// back whole, and run once more after a conflict (RunSave): Steps write what they are given
// and change nothing in memory that a second run would find changed. False when the
// transaction could not start, a step failed or the commit failed.
inline bool RunInTransaction(TqoDBMySQL* Connection, const std::function<bool()>& Steps)
{
    return RunSave(Connection, [&] {
        TqoTransaction t(Connection);
        return t.Started() && Steps() && t.Commit();
    });
}
