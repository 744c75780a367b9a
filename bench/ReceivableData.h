#pragma once
// The receivables the sales and receivable benchmarks run on: 5,000 customers, 2,000 items,
// over 2021 .. 2023 200,000 invoices with about 1.5 million lines, 250,000 receipts, 30,000
// down payments, 50,000 quotations and 50,000 sales orders (three lines each). Every value
// follows from the row's number: the same run gives the same rows.
#include <QString>
#include <memory>

class TqoGlobal;

namespace bench {

struct ReceivableData {
    QString database;
    QString error;
    double seconds = 0;                 // spent generating in this run, 0 when reused
    std::unique_ptr<TqoGlobal> global;  // the system's context on the database
};

// The database, generated when it does not hold the finished data, and a context on it.
ReceivableData& receivableData();

// The customer's items of every kind the pickers show (opening notes, invoices, returns,
// corrections; the data has invoices only) still open on their own side, written by hand in
// the open items' columns: each kind's live receipts summed per item of the customer once.
QString handOpenItems(int IdMCust);

}  // namespace bench
