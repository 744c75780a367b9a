#include "foundation/query/qoTransaction.h"

bool RunSave(TqoDBMySQL* Connection, const std::function<bool()>& Attempt,
             const std::function<void()>& Restore)
{
    if (Connection->InTransaction())
        return Attempt();
    struct Quiet {
        TqoDBMySQL* C;
        explicit Quiet(TqoDBMySQL* C) : C(C) { ++C->QuietConflicts; }
        ~Quiet() { --C->QuietConflicts; }
    } quiet(Connection);
    for (int round = 1; round <= 2; ++round) {
        Connection->ClearConflict();
        if (Attempt())
            return true;
        if (!Connection->Conflict())
            return false;
        if (round == 1 && Restore)
            Restore();
    }
    Connection->ShowConflict();
    return false;
}
