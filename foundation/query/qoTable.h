#pragma once
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

#include "foundation/qoCurrency.h"
#include "foundation/query/qoQuery.h"
#include "foundation/query/qoSQLFormat.h"

class TqoGlobal;

// The shape of every table class: the table states its columns once and the base reads,
// inserts, updates, finds by id or code, checks a code, deletes softly, runs the in-use rules
// and saves a record as an entry window does, from that one description.
//
//     class TDBMJenisPrk : public TqoTableOf<TMJenisPrk> {
//         Q_OBJECT
//     public:
//         TDBMJenisPrk(QObject* Owner, TqoGlobal* Global)
//             : TqoTableOf(Owner, Global,
//                          {.Table = "qoGLMJenisPrk", .Alias = "MJenisPrk", ...},
//                          &TMJenisPrk::IdMJenisPrk, &TMJenisPrk::KdMJenisPrk,
//                          &TMJenisPrk::NmMJenisPrk) {}
//     protected:
//         QList<TqoColumn<TMJenisPrk>> Columns() const override {
//             return MasterColumns() << Col("TipePrk", &TMJenisPrk::TipePrk) << ...;
//         }
//         QList<TqoInUse> InUse() const override { return {{"Select ... = %1", "... %1 ..."}}; }
//     };
//
// A table whose read joins other tables overrides SelectSql and lists the joined columns with
// Shown(...). Hapus (and Void) are never in the list: SetHapus writes them, inserts leave them
// 0, updates leave them alone.

// How a table's rows are named.
struct TqoTableInfo {
    QString Table{};      // "qoGLMPrk"
    QString Alias{};      // "MPrk": the alias of the table's read statement
    QString IdField{};    // "IdMPrk"; the key
    QString KodeField{};  // "KdMPrk"; empty when the table has no code
    QString NamaField{};  // "NmMPrk"; empty when the table has no name
    // A condition on the table's own columns naming the rows this class works on, where
    // other rows share their ids ("Periode = 0": the live chart, not its period copies).
    QString Scope{};
    // How messages name a row and its code: "Pemakaian akun X tidak dapat diperiksa, ...",
    // "Kode Akun X sudah pernah ada, data tidak bisa disimpan.".
    QString Noun{};         // "akun"
    QString KodeCaption{};  // "Kode Akun"
    bool SoftDelete = true;  // a Hapus column: deleted rows leave every read and code check
    bool HasAktif = true;    // an Aktif column: lookups refuse inactive rows
    bool HasVoid = false;    // a Void column: a void row is not saved over
    bool AutoId = true;      // false: the record brings its key (one-row tables)
    // A reference master (users, currencies): changed seldom, its record reads do not wait
    // for a cluster node to catch up (TqoDBMySQL::Unwaited).
    bool Reference = false;
};

// One in-use rule: a statement that finds a row while the record is in use ("%1" stands for
// the id) and the warning shown then ("%1" stands for the record's name or code, "%2", where
// the message has it, for the first column of the row found, e.g. a document number).
struct TqoInUse {
    QString Statement;
    QString Message;
    // Asked only once a period has been posted (or when that cannot be read): an opening
    // balance the posting has booked keeps its master.
    bool OncePosted = false;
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

// A read that answers only found or not (GetByBukti ...) as a look-up: Failed when a statement
// failed on the way (its error has been shown), so that no "tidak ada" follows the error.
inline TqoFind LookUp(TqoDBMySQL* Connection, const std::function<bool()>& Read)
{
    const int errors = Connection->Errors();
    if (Read())
        return TqoFind::Found;
    return Connection->Errors() == errors ? TqoFind::NotFound : TqoFind::Failed;
}
// The same for a look-up of what the clerk typed, What naming it as its refusals do
// (TqoReading): a read that timed out on a lock is told once, in the look-up's words.
inline TqoFind LookUp(TqoDBMySQL* Connection, const QString& What, const std::function<bool()>& Read)
{
    const TqoReading reading(Connection, What);
    return LookUp(Connection, Read);
}

// One column of a record: its name, its SQL literal and how it is read back.
template <class R>
struct TqoColumn {
    QString Name;
    std::function<QString(const R&)> Write;
    std::function<void(R&, const TqoField&)> Read;  // empty: written only, never read back
    bool Insert = true;  // false: never inserted (the server's default, or a joined column)
    bool Update = true;  // false: written by the insert only (e.g. the creating user)
};

// The non-record half of every table class; what list windows and lookup fields use.
class TqoTable : public TqoQuery {
    Q_OBJECT
public:
    // The table works on Global's connection; Global stays for the module's own rules.
    TqoTable(QObject* Owner, TqoGlobal* Global, TqoTableInfo Info);
    // A table on a bare connection (Global null), for code below the context object.
    TqoTable(QObject* Owner, TqoDBMySQL* Connection, TqoTableInfo Info);

    const TqoTableInfo Info;
    TqoGlobal* const Global;

    // The refusal of an edit whose row another workstation changed or deleted meanwhile.
    static const QString ChangedElsewhereText;
    // "<KodeCaption> <Kode> sudah pernah ada, data tidak bisa disimpan."
    QString ExistsText(const QString& Kode) const;

    // The statement rows are read from; by default "SELECT <Alias>.* FROM <Table> <Alias>".
    virtual QString SelectSql() const;

    // A live row holds Kode (Failed when the check could not run); ExceptId leaves one row
    // out (the row being edited). Tables whose codes also name rows kept elsewhere (the
    // built-in users) add those.
    virtual TqoFind FindKode(const QString& Kode, int ExceptId = 0);
    // The same as a flag: true also when the check could not run (refuse).
    bool KodeExists(const QString& Kode, int ExceptId = 0);
    // The live row's id; 0 when none or on failure.
    int GetIdByKode(const QString& Kode);
    // Id, code, name and Aktif of the live row with Kode.
    virtual TqoFind FindRef(const QString& Kode, TqoRef& Ref);
    TqoFind FindRefById(int Id, TqoRef& Ref);
    // The row of the id ReadId reads (a record's, or a new line's default from the settings)
    // into Ref; none when the id is 0 or names no row. Reads cut off by a lost connection are
    // read again once it is back: a field or line does not lose its row to a reconnect, which
    // tells the clerk nothing, to be refused at the save as if he had left it out.
    void ReadRefById(const std::function<int()>& ReadId, TqoRef& Ref);
    // "IdMUserUpdate = u, TglUpdate = now, Hapus = 1" on the row.
    bool SetHapus(int Id, int IdMUser);
    // The same with "Void = 1", for tables with a Void column.
    bool SetVoid(int Id, int IdMUser);
    // A hard delete, for tables without Hapus.
    bool DeleteRow(int Id);
    // Runs the InUse rules in order: true (refuse) at the first that finds a row, with its
    // message; true also when a rule could not run, with UncheckableText.
    virtual bool CheckInUse(int Id, const QString& Nama, QString& Message);

protected:
    virtual QList<TqoInUse> InUse() const { return {}; }
    // "Pemakaian <Noun> <Nama> tidak dapat diperiksa, data tidak bisa dihapus."
    QString UncheckableText(const QString& Nama) const;
    // Opens SelectSql() filtered by the live rows of the scope and Condition (on the
    // statement's columns, unqualified); Unwaited: TqoDBMySQL::Unwaited.
    bool OpenWhere(const QString& Condition, bool Unwaited = false);
    // "Hapus = 0 AND <Scope> AND <Condition>", the parts that apply.
    QString LiveWhere(const QString& Condition) const;
    // "<Scope> AND <IdField> = Id": the row itself, deleted or not.
    QString KeyWhere(int Id) const;
    // Inside a transaction: locks the row for the rest of it and opens "SELECT *" of it.
    bool OpenForUpdate(int Id);

private:
    bool setStampedFlag(int Id, int IdMUser, const QString& Flag);
};

// The record half: insert, update, read and save from the one column list.
template <class R>
class TqoTableOf : public TqoTable {
public:
    // Where is TqoGlobal* or TqoDBMySQL*, as TqoTable's constructors take them.
    template <class Where>
    TqoTableOf(QObject* Owner, Where* On, TqoTableInfo Info, int R::*IdMember,
               QString R::*KodeMember = nullptr, QString R::*NamaMember = nullptr)
        : TqoTable(Owner, On, std::move(Info)), IdMember_(IdMember), KodeMember_(KodeMember),
          NamaMember_(NamaMember)
    {
    }

    // The new row's id comes from the insert and is written into Record.
    bool InsertRow(R& Record);
    bool UpdateRow(const R& Record);
    // Live rows of the scope, active or not; false (Record untouched) when none or on
    // failure.
    virtual bool GetById(int Id, R& Record);
    virtual bool GetByKode(const QString& Kode, R& Record);
    // The current row of the last read into Record (every column of the list, and the id).
    void ReadRecord(R& Record);
    // The record's key and code members.
    int R::*IdMember() const { return IdMember_; }
    QString R::*KodeMember() const { return KodeMember_; }

    // Inside the saving transaction of an edit: locks the row and answers whether it still
    // holds every value the update writes as Loaded holds it (Loaded: the record as the
    // window read it), and is neither deleted nor void. Message is ChangedElsewhereText when
    // it does not; empty when the row could not be read (the error has been shown).
    bool RowUnchanged(const R& Loaded, QString& Message);

    // The save of an entry window, in one transaction (joining the caller's, if any):
    // the stamps (the server's clock, IdMUser; the creating pair in mode 1 only); in mode 2
    // the lost-update check against Loaded; the code checked again under the table's lock
    // (a unique key that refuses it says the same); WriteRow; then Extra, the window's own
    // steps. After a conflict with another workstation's save it runs once more, whole
    // (RunSave). False with the warning in Message (empty when an error box has been shown);
    // the record is then left as it came.
    bool SaveRow(R& Record, int Mode, const R& Loaded, int IdMUser, QString& Message,
                 const std::function<bool()>& Extra = {});

protected:
    // Every column but the key, in the table's order.
    virtual QList<TqoColumn<R>> Columns() const = 0;
    // The write of a save: mode 1 inserts, else updates. Tables that write more with a row
    // (or refuse it) override it, calling the base; Message carries a refusal.
    virtual bool WriteRow(R& Record, int Mode, QString& Message);
    bool getWhere(const QString& Condition, R& Record);

    static TqoColumn<R> Col(const QString& Name, int R::*M);
    static TqoColumn<R> Col(const QString& Name, QString R::*M);
    static TqoColumn<R> Col(const QString& Name, bool R::*M);
    static TqoColumn<R> Col(const QString& Name, QDateTime R::*M);
    static TqoColumn<R> Col(const QString& Name, QDate R::*M);
    static TqoColumn<R> Col(const QString& Name, Currency R::*M);
    static TqoColumn<R> Col(const QString& Name, double R::*M);
    // An exchange rate: written at the rate column's six decimals (SqlRate), read back whole.
    static TqoColumn<R> Rate(const QString& Name, double R::*M);
    // A date-time column that holds a day: written as the date.
    static TqoColumn<R> Day(const QString& Name, QDateTime R::*M);
    // Written by the insert only.
    static TqoColumn<R> Kept(TqoColumn<R> C);
    // Read only: a column of a joined table, or one other processes write.
    static TqoColumn<R> Shown(TqoColumn<R> C);
    // IdMUserCreate, TglCreate (insert only), IdMUserUpdate, TglUpdate.
    static QList<TqoColumn<R>> Stamps();
    // What every master holds: the code and name of the info, Aktif, Keterangan, the stamps.
    QList<TqoColumn<R>> MasterColumns() const;

private:
    int R::*IdMember_;
    QString R::*KodeMember_;
    QString R::*NamaMember_;
    bool saveSteps(R& Record, int Mode, const R& Loaded, int IdMUser, QString& Message,
                   const std::function<bool()>& Extra);
};

// The four audit values of From into To: the opening-balance row written with its master.
template <class A, class B>
void CopyStamps(const A& From, B& To)
{
    To.IdMUserCreate = From.IdMUserCreate;
    To.TglCreate = From.TglCreate;
    To.IdMUserUpdate = From.IdMUserUpdate;
    To.TglUpdate = From.TglUpdate;
}

#include "foundation/query/qoTable.inl"
