#pragma once
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <functional>

#include "foundation/qoCurrency.h"
#include "foundation/query/qoDBMySQL.h"

class TqoMemDataSet;

// One column value of the current row, read the way the table classes need it.
// A NULL reads as "", 0, false, Currency 0 and the platform's day 0 (1899-12-30).
class TqoField {
public:
    TqoField() = default;
    explicit TqoField(QVariant Value) : Value_(std::move(Value)) {}

    bool IsNull() const { return Value_.isNull(); }
    QVariant Value() const { return Value_; }
    QString AsString() const;
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    // Exact: DECIMAL columns arrive as text and are parsed, never through double.
    Currency AsCurrency() const;
    QDateTime AsDateTime() const;
    QDate AsDate() const { return AsDateTime().date(); }
    // Nonzero numbers, "1" and "true" (any case) are true.
    bool AsBoolean() const;
    QByteArray AsBytes() const;

private:
    QVariant Value_;
};

// The query base of every table class (TDBM..., TDBT..., TDBL...) and of the general query
// of the context object. SQL is built as text with the formatters of qoSQLFormat and run
// through the operations below. Every operation catches the error of its statement and
// handles it in one place (HandleQueryError): a lost or refused connection brings up the
// reconnect dialog without an error box, any other error shows the error box; then the
// operation reports failure. The statement that failed is never repeated.
//
// Dataset reading: after OpenSQL (or TestConnection) the query stands on the first row.
//     if (OpenSQL(sql)) {
//         for (; !Eof(); Next())
//             list << FieldByName("KdMPrk").AsString();
//         Close();
//     }
// Every statement runs on a fresh QSqlQuery (numerical precision QSql::HighPrecision), so
// a new statement discards the previous result set.
//
// New rows and running numbers, always inside the saving transaction (a TqoTransaction):
//   - the id of a row inserted into an auto-increment table comes from the insert itself:
//     InsertInto(Table, Columns, Values, NewId);
//   - a running number (document number, code) is drawn with DrawNumber, which locks the
//     row of its number series (the table and the number's prefix) in the lock table until
//     the transaction ends, reads max + 1 and writes it into the counter row of the table
//     (and prefix), so a second workstation drawing from the same series waits and then sees
//     the first one's row, while one drawing from another series goes on; on a cluster,
//     where the lock holds on one node only, the later of two commits of one series fails as
//     a conflict and the save runs again (RunSave). A typed number is checked and written
//     under LockNumber, which takes the rows of the series it could be drawn in. A document number of prefix and fixed-width counter with
//     DrawPrefixedNumber:
//         TqoTransaction t(Connection);
//         QString message;
//         const QString bukti = t.Started() ? DrawPrefixedNumber("qoARTJual", "BuktiTJual",
//                                                 prefix, 4, "Hapus = 0", message) : QString();
//         int id = 0;
//         return !bukti.isEmpty() && InsertInto("qoARTJual", columns, valuesWith(bukti), id)
//                && Global->LogTrans->AddLog("RJL", id, user, "Create") && t.Commit();
//     LockTable alone serialises any other read-then-write on a table the same way.
class TqoQuery : public QObject {
    Q_OBJECT
public:
    TqoQuery(QObject* Owner, TqoDBMySQL* Connection);
    ~TqoQuery() override;

    TqoDBMySQL* Connection;

    // The text of the last statement (shown by Alt+F7, compared by tests).
    QString SQL() const { return SQL_; }

    // "INSERT INTO " Table " (" Columns ") VALUES (" Values ") "
    bool InsertInto(const QString& Table, const QString& Columns, const QString& Values);
    // The same; NewId receives the auto-increment value the insert produced (0 on failure).
    bool InsertInto(const QString& Table, const QString& Columns, const QString& Values,
                    int& NewId);
    // Inserts a data set's lines in at most two statements: the new ones (IsNew 1) without
    // an id, which the server gives them, then the loaded ones (IsNew 0) keeping the id they
    // hold in IdColumn. Columns and Values(Row) name and give the rest of a line; true when
    // there is no line.
    bool InsertLineRows(const QString& Table, const QString& IdColumn, const QString& Columns,
                        const TqoMemDataSet& Lines, const std::function<QString(int Row)>& Values);
    // The value rows of one of those statements, joined by "), (": the new lines' Values, or
    // the loaded lines' id (IdColumn), ", " and Values. Reads the lines in place, so the
    // user's position in the grid stays.
    static QString LineValueRows(const TqoMemDataSet& Lines, bool NewLines,
                                 const QString& IdColumn,
                                 const std::function<QString(int Row)>& Values);
    // "UPDATE " Table " SET " SetList " WHERE " Condition " "; a blank Condition updates
    // every row ("UPDATE " Table " SET " SetList " ").
    bool UpdateSet(const QString& Table, const QString& SetList, const QString& Condition);
    // "DELETE FROM " Table " WHERE " Condition " "; a blank Condition deletes every row.
    bool DeleteFrom(const QString& Table, const QString& Condition);
    bool ExecSQL(const QString& Text);
    // Opens a result set and stands on its first row; the caller reads and closes it.
    bool OpenSQL(const QString& Text);
    // "SELECT IdGlobalInfo FROM qosyglobalinfo", left open.
    bool TestConnection();
    // "SELECT Coalesce(Max(" Expression "), 0) as MaxId FROM " Table " " ["WHERE " Condition]:
    // MaxId + 1, so 1 for no row or only NULLs. 0 when the statement failed: the caller must
    // stop. Leaves the query closed. New numbers for saving come from DrawNumber.
    int NextId(const QString& Table, const QString& Expression, const QString& Condition);
    // "SELECT * FROM " Table " " ["WHERE " Condition]: at least one row. False also when the
    // statement failed. Leaves the query closed.
    bool RecordExists(const QString& Table, const QString& Condition);
    // "SELECT Now() AS Result": the server's clock; the computer's clock when it failed.
    QDateTime ServerNow();

    // Inside a transaction: locks the row of Table in the lock table until Commit or
    // Rollback (TqoDBMySQL::LockName), so other workstations reading-then-writing Table
    // under the same lock wait for this one (on a cluster: conflict at the later COMMIT).
    bool LockTable(const QString& Table);
    // Inside a transaction: locks the rows of the number series of Table that Number could
    // be drawn in (TqoDBMySQL::LockName): with the counter at its end ("PB/24/06/" of
    // "PB/24/06/0085") and at its start ("/PO/IV/21" of "0007/PO/IV/21"). A typed or changed
    // number is checked and written under them, so a draw of the same number waits for it or
    // sees it (on a cluster: a conflict at the later COMMIT), while other series go on.
    bool LockNumber(const QString& Table, const QString& Number);
    // The lock row of the number series of Table whose numbers have Head before the counter
    // and Tail after it. Digits next to the counter count as the counter's: a prefix ending
    // in digits ("JL2406") shares the row of its letters, a coarser lock and never a miss.
    static QString SeriesLockName(const QString& Table, const QString& Head, const QString& Tail);
    // Inside a transaction, before a balance of one document or means is weighed: its own row
    // Id of Table (key IdField) read FOR UPDATE, which waits for an edit, void or delete of it
    // on this node, and the lock row Name written (TqoDBMySQL::LockName), which every save
    // weighing the same balance writes too: on a cluster, where a row lock holds on its own
    // node only, two such saves then meet at the later COMMIT as a conflict and that one runs
    // again and reads the balance the first left.
    bool LockRow(const QString& Table, const QString& IdField, int Id, const QString& Name);
    // Inside a transaction: the lock of Table's one series, then NextId(Table, Expression, Condition),
    // written into Table's counter row (qosycounter, prefix ''). The table's rows decide the
    // number, so a deleted last one is drawn again. 0 when there is no transaction, the
    // lock was not granted or a statement failed.
    int DrawNumber(const QString& Table, const QString& Expression, const QString& Condition);
    // Inside a transaction, under the lock of the series: Prefix and the next counter, Width digits
    // with leading zeros. The counter is one more than the largest whole numeric tail after
    // Prefix (taken literally, "%" and "_" included) in Field among the rows of Condition
    // (tails with anything but digits take no part); it is written into the counter row of
    // Table and Prefix. Empty when the lock or a statement failed, and empty with Message when
    // the next counter would need more than Width digits.
    QString DrawPrefixedNumber(const QString& Table, const QString& Field, const QString& Prefix,
                               int Width, const QString& Condition, QString& Message);
    // The same for numbers of one series that carry more after it (the year's series
    // "2024/QAV-INV/" with the month in "2024/QAV-INV/III/"): Prefix (which starts with
    // Series) and the next counter of the whole series, read as the whole numeric tail after
    // the last "/" of the series' numbers; the counter row is Series'. Under the locks of
    // Series and of Prefix, which a typed number of that month takes.
    QString DrawSeriesNumber(const QString& Table, const QString& Field, const QString& Series,
                             const QString& Prefix, int Width, const QString& Condition,
                             QString& Message);
    // The same for numbers whose counter comes first ("0007/PO-QAV/IV/21"): the next counter
    // before Suffix, read as the whole numeric head before it; the counter row is Suffix's.
    QString DrawSuffixedNumber(const QString& Table, const QString& Field, const QString& Suffix,
                               int Width, const QString& Condition, QString& Message);

    // The error handling of every operation (see the class comment). Message only: the
    // lost-connection texts are matched as exact, case-sensitive substrings.
    bool HandleQueryError(const QSqlError& Error);
    bool HandleQueryError(const QString& Message);

    // The last statement failed because a unique key already holds its value (server error
    // 1062). While QuietDuplicateKey is set, such a failure shows no error box: the caller
    // tells the user what was taken.
    bool DuplicateKey() const { return DuplicateKey_; }
    bool QuietDuplicateKey = false;

    // Dataset reading.
    bool Active() const { return Active_; }
    int RecordCount() const;
    void First();
    void Next();
    // Past the last row (after Next on it) or no row at all.
    bool Eof() const;
    void Close();
    bool FieldExists(const QString& Name) const;
    // The column of the current row; an unknown name reads as NULL.
    TqoField FieldByName(const QString& Name) const;
    TqoField Field(int Index) const;
    int FieldCount() const { return Record_.count(); }
    QString FieldName(int Index) const { return Record_.fieldName(Index); }

protected:
    // A fresh statement on the connection with the precision policy set.
    QSqlQuery NewStatement() const;
    // Runs Text on a fresh statement as the query's SQL; failures go to HandleQueryError.
    bool execute(const QString& Text);
    // Runs Text as a statement that leaves no result set.
    bool run(const QString& Text, int* NewId = nullptr);
    // The statement SQL() names when a derived query ran it its own way.
    void setSQL(const QString& Text) { SQL_ = Text; }
    QSqlQuery Query_;

private:
    // Writes Number into the counter row of Table and Prefix; SQL() stays the draw's own.
    bool countDrawn(const QString& Table, const QString& Prefix, qint64 Number);
    // The counter (an expression on Field) of the rows whose Field is LIKE Pattern, written
    // into the counter row of Series, under the lock rows Locks; Number makes the number of a
    // counter text.
    QString drawNumber(const QString& Table, const QStringList& Locks, const QString& Field,
                       const QString& Pattern, const QString& Series, const QString& Counter, int Width,
                       const QString& Condition, QString& Message,
                       const std::function<QString(const QString&)>& Number);

    QString SQL_;
    QSqlRecord Record_;
    bool Active_ = false;
    bool Eof_ = true;
    bool DuplicateKey_ = false;
    // The statement running is an insert whose rows get the ids the server hands out.
    bool ServerKeys_ = false;
};
