#pragma once
#include <QString>

#include "foundation/query/qoDBMySQL.h"

// The reads of one step that is no save (a window opening, a new line's first value), named
// as a look-up's (TqoReading): should they time out on a lock or on the cluster node's wait,
// the clerk is told once that the data cannot be read now, however many of the step's reads,
// or of the look-ups inside it, fail after the first; the step goes on as far as it can.
class TqoReadStep {
public:
    TqoReadStep(TqoDBMySQL* Connection, const QString& What);
    ~TqoReadStep();
    TqoReadStep(const TqoReadStep&) = delete;
    TqoReadStep& operator=(const TqoReadStep&) = delete;

    // Whether a read that failed so on Connection is to be told now: outside a step always,
    // inside one the first time only.
    static bool Tell(const TqoDBMySQL* Connection);
    // A read of this step (or of a step inside it) failed and was told.
    bool Told() const;

private:
    TqoReading Reading_;
    const TqoDBMySQL* Connection_;
};
