#pragma once
#include <QHash>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <map>
#include <tuple>

#include "foundation/qoCurrency.h"
#include "foundation/qoGLPosting.h"
#include "foundation/query/qoQuery.h"

class TFormqoBrowse;
class TqoGlobal;
class TqoMemDataSet;

// The open items of either side: the receivables' here, the payables' (qoAP, payables/) the
// same engine given the supplier side.
namespace qoAR {

// The due date of an invoice or return (Alias) by its own terms: the document's date Tgl for
// cash, that date plus CaraBayarTempo days for a down payment or credit.
QString DueDateSql(const QString& Alias, const QString& Tgl);

// One open item read from the union: an opening note "S", an invoice "T", a return "R" or a
// correction "K".
struct TTRef {
    QString JenisTRef = QStringLiteral("T");
    QString LabelTRef = QStringLiteral("Penjualan");
    int IdTRef = 0;
    QString BuktiTRef;
    QDateTime TglTRef = QDate::currentDate().startOfDay();
    QDateTime TglJT = QDate::currentDate().startOfDay();
    QString Keterangan;
    int IdMCurrency = 0;
    double Kurs = 1;
    Currency Nominal;
    Currency Saldo;

    void Clear() { *this = TTRef(); }
};

// One kind of open item of a side: its letter and label, table, alias, key, number and date
// columns, its due date and remark, and how its amounts are taken. Every kind counts from the
// day it was entered (Tgl<Alias>, what the as-of filter reads); Tgl is the date it ages from
// (an opening note's old note date).
struct TRefBranch {
    const char* Jenis;
    const char* Label;
    const char* Table;
    const char* Alias;
    const char* Id;
    const char* Bukti;
    const char* Tgl;
    const char* Nominal;     // the item's amount, signed
    const char* NominalExc;  // without tax (Extended sides)
    const char* Saldo;       // %1: what was paid
    bool ExcByNetto;         // SaldoExcPPN is Saldo scaled by (Netto - PPNV) / Netto
    const char* PaidSign;    // "-1 * " where settlement lines of the kind carry negatives
    const char* Live;        // the live rows of the kind
    const char* TglJT;       // empty: the due-date rule on CaraBayar (DueDateSql)
    const char* Keterangan;
    const char* Joins;       // what Keterangan needs
    const char* Sales;       // salesman and manager (Extended sides)
    const char* Manager;
    const char* Stored = nullptr;  // the amount as the document stores it (a return's
                                   // positive); none: Nominal
};

// One side of the open items: its kinds in union order, its party (Party "Cust" or "Sup":
// table qoARMCust / qoAPMSup, alias MCust / MSup, IdMCust ...), the settlement that pays them
// (lines Lines of header Header, alias Alias of the paid sum, its date and key columns) and the
// calling code that leaves one settlement out.
struct TRefSide {
    QList<TRefBranch> Branches;
    QString Party;       // "Cust", "Sup"
    QString PartyTable;  // "qoARMCust"
    QString Lines, Header, PaidAlias, TglPaid, IdPaid, Code;
    // The customer side's further columns: NominalExcPPN, SaldoExcPPN, TglLunas, IdMSales,
    // IdMSalesManager.
    bool Extended = false;
    // The pickers show the document's rate too.
    bool KursColumn = false;
    QString PartyCaption;  // "Customer", "Supplier"
    // The items still open at each posted month's end, and the name the posting run keeps
    // them under.
    QString ClosingTable, ClosingName;

    QString IdParty() const { return QStringLiteral("IdM") + Party; }
    // The word of each kind ("T" Penjualan ...), as the pickers and the lines show it.
    QHash<QString, QString> KindWords() const;
    static const TRefSide& Customer();

    // The item a document line aliased Line names (Line.JenisTRef, Line.IdTRef), for the
    // line statements of the documents that settle or correct items: its number BuktiTRef
    // ('' for none), its amount as stored NominalTRef (0) and its due date TglJT (0), over
    // ItemJoins (the kinds' tables under their aliases + Suffix).
    QString ItemColumns(const QString& Line, const QString& Suffix = QString()) const;
    QString ItemJoins(const QString& Line, const QString& Suffix = QString()) const;
    // The item's rate (0 for none), over ItemJoins.
    QString ItemRate(const QString& Line, const QString& Suffix = QString()) const;
};

// What a report keeps of the items, tested inside each branch so that no branch computes the
// columns of items it drops: dated From .. To (TglTRef, whole days; an invalid date leaves
// that end open), due before DueBefore (TglJT; invalid: any), with Open a Saldo other than 0,
// and of the parties Party holds for (a condition on the side's party table, its columns
// unqualified; empty: every party).
struct TRefFilter {
    QDate From, To, DueBefore;
    bool Open = false;
    QString Party = {};
};

// One item the multi-select picker gave.
struct TPickedRef {
    QString JenisTRef;
    int IdTRef = 0;
    QString BuktiTRef;
};

// What each document that makes or lowers a customer's receivable still leaves unpaid,
// computed from the live receipts: one UNION ALL of opening notes, invoices, returns (their
// amounts negated) and, with IncludeKoreksi, corrections. Every column of the union keeps its
// name and meaning for the receipts, corrections, due-date and ageing reports that select
// from it.
class TDBTRef : public TqoQuery {
    Q_OBJECT
public:
    TDBTRef(QObject* Owner, TqoGlobal* Global, bool IncludeKoreksi);
    ~TDBTRef() override;

    TqoGlobal* const Global;
    const bool IncludeKoreksi;
    const TRefSide& Side;

    // The union of the kind Jenis ("S", "T", "R", "K"; empty: all) and, with a kind, the item
    // IdTRef (-1: none); receipts and documents up to AsOf (invalid: all dates); with Code
    // "RBP" the receipt IdTBPiut left out. No ORDER BY: callers sort.
    QString BuildRefSqlAsOf(const QString& Jenis, int IdTRef, const QDate& AsOf,
                            const QString& Code, int IdTBPiut) const;
    QString BuildRefSql(const QString& Jenis, int IdTRef, const QString& Code,
                        int IdTBPiut) const;
    // Every kind's items Filter keeps, with all their settlements: the due and ageing reports.
    // With a kept month (LastKept) and only open items asked for, each kind reads the items
    // open at its end less what later settlements paid of them, and the items dated after it.
    QString BuildRefSqlOf(const TRefFilter& Filter, const TClosing& Kept = {}) const;
    // The last posted month whose open items were kept (none: Periode 0); false on failure.
    // Every settlement counts whatever its date, so the last one serves every report date.
    bool LastKept(TClosing& Kept);
    // The posting run's writer: the items open at End (month Periode), from the month kept
    // before it (From; none: every document) and what is dated after that up to End.
    QString ClosingSql(int Periode, const QDate& End, const TClosing& From) const;
    bool WriteClosing(int Periode, const QDate& End);
    // Every item as of AsOf with only what a summary over all of them reads: JenisTRef,
    // BuktiTRef, TglTRef, TglJT, IdMCurrency, Nominal, Saldo, IdMCust. A narrow union is
    // materialised and sorted at a fraction of the cost of the whole one.
    QString BuildOpenSqlAsOf(const QDate& AsOf) const;
    // Every kind's items of one customer only, each branch and its receipts restricted: the
    // pickers of a receipt or correction, which show one customer's items.
    QString BuildRefSqlOfCustomer(int IdMCust, const QString& Code, int IdTBPiut) const;
    // The same for the side's party.
    QString BuildRefSqlOfParty(int IdParty, const QString& Code, int IdDoc) const;

    // One item (of the kind, where one of S, T, R, K is given) by id or number, Extra (on
    // the union's columns) holding too; each branch reads only that item and its receipts.
    // False when there is none or it could not be read.
    bool GetByRef(const QString& Jenis, int IdTRef, const QString& Code, int IdTBPiut,
                  const QString& Extra, TTRef& Record);
    bool GetByBukti(const QString& Jenis, const QString& Bukti, const QString& Code,
                    int IdTBPiut, const QString& Extra, TTRef& Record);
    // The item's Saldo; 0 when there is none. Ok (where given) false when it could not be
    // read: a failed query is not a zero balance.
    Currency GetSaldo(const QString& Jenis, int IdTRef, const QString& Code, int IdTBPiut,
                      bool* Ok = nullptr);

    void ReadRecord(TTRef& Record);

    // Inside a saving transaction: locks the item (Jenis, IdTRef) under the lock row its
    // returns and an edit weighing what was paid take too (TqoQuery::LockRow) and reads it as
    // a live item of the customer IdMCust, the calling document (Code, IdDoc) left out. False
    // with Message "Jenis nota ... tidak dikenal." for an unknown kind, with an empty one when
    // the lock or read failed (the error has been shown), and with Missing for no such item.
    bool LockOfCustomer(const QString& Jenis, int IdTRef, const QString& Code, int IdDoc, int IdMCust,
                        const QString& Missing, TTRef& Item, QString& Message);
    // The same for the side's party.
    bool LockOfParty(const QString& Jenis, int IdTRef, const QString& Code, int IdDoc, int IdParty,
                     const QString& Missing, TTRef& Item, QString& Message);

    // The single-select picker over every open item; SetBrowseSql narrows its statement.
    TFormqoBrowse* Browse();
    void SetBrowseSql(const QString& Jenis, int IdTRef, const QString& Code, int IdTBPiut);
    // The multi-select picker over the items of one customer still open (IsAvailable), the
    // calling document (Code, IdTBPiut) left out: the clerk marks one or more, each picked
    // once. The items picked, in the order picked; none when it was closed without.
    QList<TPickedRef> BrowseDetail(int IdMCust, const QString& Code, int IdTBPiut);
    // What that picker reads: its FROM text and its fixed condition.
    QString BrowseDetailFrom(int IdMCust, const QString& Code, int IdTBPiut) const;
    static QString OpenOfCustomer(int IdMCust);
    // The items of the side's party still open ("IsAvailable = 1 AND IdMSup = ..."), and all
    // of its items ("IdMSup = ...").
    QString OpenOf(int IdParty) const;
    QString OfParty(int IdParty) const;

    // The open items of another side (the payables' TDBTRef gives its own).
    TDBTRef(QObject* Owner, TqoGlobal* Global, bool IncludeKoreksi, const TRefSide& Side);

private:
    // GetSaldo's statements by (Jenis, IdTRef, Code, IdTBPiut): they depend on nothing else.
    std::map<std::tuple<QString, int, QString, int>, QString> SaldoSql_;
    QString saldoSql(const QString& Jenis, int IdTRef, const QString& Code, int IdTBPiut) const;
    // The union, each branch (and its receipts) narrowed to the item of the key or number,
    // or to the customer, where given.
    QString buildUnion(const QString& Jenis, const QDate& AsOf, const QString& Code,
                       int IdTBPiut, const QString& ItemKey, const QString& ItemBukti,
                       const QString& Customer = QString(), bool Narrow = false,
                       const TRefFilter& Filter = {}, const TClosing& Kept = {}) const;
    bool readOne(const QString& Union, const QString& Extra, TTRef& Record);
    // Both pickers' columns.
    void setupColumns(TFormqoBrowse& B) const;
    QPointer<TFormqoBrowse> FBrowse;
    QPointer<TFormqoBrowse> FBrowseDetail;
    TqoMemDataSet* FPicked = nullptr;
};

}  // namespace qoAR
