#pragma once
#include <functional>

#include "foundation/query/qoDBMySQL.h"

// Runs the steps of one save in a transaction of its own: commits when they all succeeded,
// else rolls back whole. False when the transaction could not start, a step failed or the
// commit failed.
inline bool RunInTransaction(TqoDBMySQL* Connection, const std::function<bool()>& Steps)
{
    if (!Connection->StartTransaction())
        return false;
    if (!Steps()) {
        Connection->Rollback();
        return false;
    }
    return Connection->Commit();
}
