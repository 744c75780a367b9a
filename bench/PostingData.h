#pragma once
// The company of the posting benchmark: 200 accounts, 2,000 items, 50 customers, 50 suppliers,
// a cash and a bank account, 200 fixed assets, and History + 1 months from January 2019 of
// Documents documents of every kind the run posts; the first History months posted by the
// run itself (with the sub-ledgers' month-end figures it keeps), the last one open.
#include <QDate>
#include <benchmark/benchmark.h>
#include <memory>

class TqoGlobal;

namespace bench {

// The first month of the documents.
QDate postingFirstMonth();

// The database of that size (ombrit_bench_posting_ap_<Documents>_<History>), made when it
// does not hold the finished data, and the system's context on it; null after the
// benchmark's error is set.
std::unique_ptr<TqoGlobal> postingData(benchmark::State& state, int Documents, int History);

}  // namespace bench
