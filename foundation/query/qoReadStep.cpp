/*
 * Steps on one connection nest by a count kept per thread, and they share a single told flag,
 * which the first failed read sets and which lasts until the outermost step closes.
 */
#include "foundation/query/qoReadStep.h"

#include <QHash>
#include <utility>

namespace {

struct TStep {
    int Open = 0;  // steps open, one inside another
    bool Told = false;
};

// A connection is used on the thread that made it.
thread_local QHash<const TqoDBMySQL*, TStep> t_steps;

}  // namespace

TqoReadStep::TqoReadStep(TqoDBMySQL* Connection, const QString& What)
    : Reading_(Connection, What), Connection_(Connection)
{
    ++t_steps[Connection_].Open;
}

TqoReadStep::~TqoReadStep()
{
    auto step = t_steps.find(Connection_);
    // An inner step only lowers the count; dropping the entry at 0 lets the next step start
    // untold.
    if (step != t_steps.end() && --step->Open <= 0)
        t_steps.erase(step);
}

bool TqoReadStep::Tell(const TqoDBMySQL* Connection)
{
    auto step = t_steps.find(Connection);
    if (step == t_steps.end())
        return true;
    return !std::exchange(step->Told, true);
}

bool TqoReadStep::Told() const
{
    const auto step = t_steps.constFind(Connection_);
    return step != t_steps.constEnd() && step->Told;
}
