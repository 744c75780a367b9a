#include "tests/support/SaveAgain.h"

#include "foundation/query/qoDBMySQL.h"
#include "tests/support/TestDatabase.h"

namespace ombrit::test {

bool SaveAgain::operator()(const std::function<bool()>& Try)
{
    for (int i = 0; i < kTries; ++i) {
        // A save refused by a conflict leaves the connection's mark, told or not.
        Connection_->ClearConflict();
        if (Try())
            return true;
        if (!Connection_->Conflict())
            return false;
        ++Told_;
        if (clusterNodes() == 0)
            return false;
    }
    return false;
}

}  // namespace ombrit::test
