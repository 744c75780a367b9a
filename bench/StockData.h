#pragma once
// The trading company the stock benchmarks (and later the FIFO run, the reports and the cash
// and bank figures) run on: 5,000 items (4,500 stocked, every tenth id a cost item), 50
// categories, 30 brands, 300 customers, 100 suppliers, 10 salesmen, and per year about
// 200,000 document lines over purchase and sales orders, goods receipts, delivery notes,
// purchases, invoices, both kinds of returns and stock adjustments, ending in December 2023.
// Documents drawn from another take its lines; about 7 % of the documents are void or
// deleted (a void or deleted copy stands beside its live twin where a document was drawn),
// and about 5 % of the receipts and notes stay open (never or only half invoiced).
// Every value comes from a hash of the row's key: the same years give the same rows.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <map>
#include <memory>

class TqoGlobal;

namespace bench {

struct StockData {
    QString database;
    QString error;
    double seconds = 0;                  // spent generating in this run, 0 when reused
    std::map<QString, qint64> rows;      // rows of each generated table
    std::unique_ptr<TqoGlobal> global;   // the system's context on the database
    qint64 documentLines() const;        // lines of every document table together
};

// ombrit_bench_stock_<Years>y
QString stockDatabase(int Years);

// Fills the tables of the database the connection uses (made from schema/ and empty).
bool generateStock(QSqlDatabase& db, int Years, QString& error);

// The database of that many years, generated when it does not hold the finished data, and a
// context on it; Error is set when either failed.
StockData& stockData(int Years);

// Every item's stock position as of AsOf written by hand, in the program's columns (IdMBrg,
// physical quantity, invoiced quantity, cost value). With KeptPeriode the posting run's kept
// figures of that month stand for every dated row before Since; Item >= 0: that item alone.
QString handStockPosition(const QDate& AsOf, int KeptPeriode = 0, const QDate& Since = QDate(), int Item = -1);
// The same of the items Items (ids separated by commas) alone.
QString handStockPosition(const QDate& AsOf, const QString& Items, int KeptPeriode = 0, const QDate& Since = QDate());

}  // namespace bench
