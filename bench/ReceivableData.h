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

// The customer's invoices with something left, written by hand in the open-item pickers'
// columns (the data has no notes, returns or corrections to the customer): each invoice's
// live receipts summed once.
QString handOpenInvoices(int IdMCust);

}  // namespace bench
