/*
 * Repeats a whole save while its failure is a conflict, restoring memory between tries, and shows
 * the conflict once the tries run out.
 */
#include "foundation/query/qoTransaction.h"

bool RunSave(TqoDBMySQL* Connection, const std::function<bool()>& Attempt,
             const std::function<void()>& Restore)
{
    if (Connection->InTransaction())
        return Attempt();
    struct Quiet {
        TqoDBMySQL* C;
        explicit Quiet(TqoDBMySQL* C) : C(C)
        {
            ++C->QuietConflicts;
            ++C->ConfirmCommits;
        }
        ~Quiet()
        {
            --C->QuietConflicts;
            --C->ConfirmCommits;
        }
    } quiet(Connection);
    int conflicts = 0, timeouts = 0;
    for (;;) {
        Connection->ClearConflict();
        if (Attempt())
            return true;
        if (!Connection->Conflict())
            return false;
        const bool timedOut = Connection->LastFault() == TqoDBMySQL::TFault::LockTimeout;
        // Each kind has its own count: the fourth lock timeout or the second other conflict ends
        // the loop, so one of each still leaves another try.
        if (timedOut ? ++timeouts > kLockTimeoutRetries : ++conflicts > 1)
            break;
        if (Restore)
            Restore();
    }
    Connection->ShowConflict();
    return false;
}
