#pragma once
#include <QSqlError>
#include <QString>
#include <memory>

class ReportMemoryDataset;
class TqoDBMySQL;

// One statement's rows as the server sends them, read on a connection of its own (the same
// account, the same session set-up) in a thread of its own: the first rows are here as soon
// as the server has them, in the statement's order, and the client holds only the rows
// handed over but not yet taken. Values are those a whole read gives the report data set.
class TqoRowStream {
public:
    TqoRowStream(TqoDBMySQL* Main, const QString& Text);
    ~TqoRowStream();  // stops the read and closes its connection
    TqoRowStream(const TqoRowStream&) = delete;
    TqoRowStream& operator=(const TqoRowStream&) = delete;

    // Opens the second connection and sends the statement; false when no second connection
    // could be had (the caller reads another way; nothing was shown).
    bool Start();
    // Up to Rows more rows into Dataset (its fields set with the first); waits for them.
    // False when the statement failed (Error says why).
    bool ReadInto(ReportMemoryDataset& Dataset, int Rows);
    bool Done() const;
    qint64 RowsRead() const;
    QSqlError Error() const;
    // Stops the server's work and the thread now.
    void Stop();

private:
    struct Shared;
    std::shared_ptr<Shared> d;
    TqoDBMySQL* main_;
    bool fields_ = false;
    qint64 read_ = 0;
};
