#pragma once
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

#include "foundation/qoCurrency.h"
#include "foundation/query/qoQuery.h"
#include "foundation/query/qoSQLFormat.h"

// The shape of every table class: the table states its columns once and the base reads,
// inserts, updates, finds by id or code, checks a code, deletes softly and runs the in-use
// rules from that one description.
//
//     class TDBMJenisPrk : public TqoTableOf<TMJenisPrk> {
//         Q_OBJECT
//     public:
//         TDBMJenisPrk(QObject* Owner, TqoGlobal* Global);
//     protected:
//         QList<TqoColumn<TMJenisPrk>> Columns() const override {
//             return {Col("KdMJenisPrk", &TMJenisPrk::KdMJenisPrk), ...};
//         }
//         QList<TqoInUse> InUse() const override { return kUses; }
//     };

// How a table's rows are named.
struct TqoTableInfo {
    QString Table;      // "qoGLMPrk"
    QString Alias;      // "MPrk": the alias of the table's read statement
    QString IdField;    // "IdMPrk"; the auto-increment key
    QString KodeField;  // "KdMPrk"; empty when the table has no code
    QString NamaField;  // "NmMPrk"; empty when the table has no name
    bool SoftDelete = true;  // a Hapus column: deleted rows leave every read and code check
    bool HasAktif = true;    // an Aktif column: lookups refuse inactive rows
};

// One in-use rule: a statement that finds a row while the record is in use ("%1" stands for
// the id) and the warning shown then ("%1" stands for the record's name or code).
struct TqoInUse {
    QString Statement;
    QString Message;
};

// A row named by its code, as lookup fields take it.
struct TqoRef {
    int Id = 0;
    QString Kode;
    QString Nama;
    bool Aktif = true;
};

// The answer of a look-up: a failed statement is an error, never "not found".
enum class TqoFind { Found, NotFound, Failed };

// One column of a record: its name, its SQL literal and how it is read back.
template <class R>
struct TqoColumn {
    QString Name;
    std::function<QString(const R&)> Write;
    std::function<void(R&, const TqoField&)> Read;  // empty: written only, never read back
    bool Insert = true;  // false: read and updated, never inserted
    bool Update = true;  // false: written by the insert only (e.g. the creating user)
};

// The non-record half of every table class; what list windows and lookup fields use.
class TqoTable : public TqoQuery {
    Q_OBJECT
public:
    TqoTable(QObject* Owner, TqoDBMySQL* Connection, TqoTableInfo Info);

    const TqoTableInfo Info;

    // The statement rows are read from; by default "SELECT <Alias>.* FROM <Table> <Alias>".
    virtual QString SelectSql() const;

    // A live row (Hapus = 0) holds Kode; ExceptId leaves one row out (the row being edited).
    // True also when the check could not run (refuse).
    bool KodeExists(const QString& Kode, int ExceptId = 0);
    // The live row's id; 0 when none or on failure.
    int GetIdByKode(const QString& Kode);
    // Id, code, name and Aktif of the live row with Kode.
    TqoFind FindRef(const QString& Kode, TqoRef& Ref);
    TqoFind FindRefById(int Id, TqoRef& Ref);
    // "IdMUserUpdate = u, TglUpdate = now, Hapus = 1" on the row.
    bool SetHapus(int Id, int IdMUser);
    // A hard delete, for tables without Hapus.
    bool DeleteRow(int Id);
    // Runs the InUse rules in order: true (refuse) at the first that finds a row, with its
    // message; true also when a rule could not run, with UncheckableText.
    bool CheckInUse(int Id, const QString& Nama, QString& Message);

protected:
    virtual QList<TqoInUse> InUse() const { return {}; }
    // "Pemakaian <what> %1 tidak dapat diperiksa, data tidak bisa dihapus."
    virtual QString UncheckableText(const QString& Nama) const;
    // Opens SelectSql() filtered by Condition (on the alias's columns).
    bool OpenWhere(const QString& Condition);
    QString LiveCondition() const;  // "<Alias>.Hapus = 0" or "1 = 1"
};

// The record half: insert, update and read from the one column list.
template <class R>
class TqoTableOf : public TqoTable {
public:
    TqoTableOf(QObject* Owner, TqoDBMySQL* Connection, TqoTableInfo Info, int R::*IdMember)
        : TqoTable(Owner, Connection, std::move(Info)), IdMember_(IdMember)
    {
    }

    // The new row's id comes from the insert and is written into Record.
    bool InsertRow(R& Record);
    bool UpdateRow(const R& Record);
    bool GetById(int Id, R& Record);
    bool GetByKode(const QString& Kode, R& Record);
    // The current row of the last read into Record (every column of the list, and the id).
    void ReadRecord(R& Record);

protected:
    // Every column but the id, in the table's order.
    virtual QList<TqoColumn<R>> Columns() const = 0;
    bool getWhere(const QString& Condition, R& Record);

    static TqoColumn<R> Col(const QString& Name, int R::*M);
    static TqoColumn<R> Col(const QString& Name, QString R::*M);
    static TqoColumn<R> Col(const QString& Name, bool R::*M);
    static TqoColumn<R> Col(const QString& Name, QDateTime R::*M);
    static TqoColumn<R> Col(const QString& Name, QDate R::*M);
    static TqoColumn<R> Col(const QString& Name, Currency R::*M);
    static TqoColumn<R> Col(const QString& Name, double R::*M);

private:
    int R::*IdMember_;
};

#include "foundation/query/qoTable.inl"
