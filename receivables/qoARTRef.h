#pragma once
#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QString>

#include "foundation/qoCurrency.h"
#include "foundation/query/qoQuery.h"

class TFormqoBrowse;
class TqoGlobal;
class TqoMemDataSet;

// The receivables' open items; the payables keep their own of the same names in their own
// namespace.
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

    // The union of the kind Jenis ("S", "T", "R", "K"; empty: all) and, with a kind, the item
    // IdTRef (-1: none); receipts and documents up to AsOf (invalid: all dates); with Code
    // "RBP" the receipt IdTBPiut left out. No ORDER BY: callers sort.
    QString BuildRefSqlAsOf(const QString& Jenis, int IdTRef, const QDate& AsOf,
                            const QString& Code, int IdTBPiut) const;
    QString BuildRefSql(const QString& Jenis, int IdTRef, const QString& Code,
                        int IdTBPiut) const;
    // Every item as of AsOf with only what a summary over all of them reads: JenisTRef,
    // BuktiTRef, TglTRef, TglJT, IdMCurrency, Nominal, Saldo, IdMCust. A narrow union is
    // materialised and sorted at a fraction of the cost of the whole one.
    QString BuildOpenSqlAsOf(const QDate& AsOf) const;
    // Every kind's items of one customer only, each branch and its receipts restricted: the
    // pickers of a receipt or correction, which show one customer's items.
    QString BuildRefSqlOfCustomer(int IdMCust, const QString& Code, int IdTBPiut) const;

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

    // Inside a saving transaction: locks the row of the item (Jenis, IdTRef) and reads it as
    // a live item of the customer IdMCust, the calling document (Code, IdDoc) left out. False
    // with Message "Jenis nota ... tidak dikenal." for an unknown kind, with an empty one when
    // the lock or read failed (the error has been shown), and with Missing for no such item.
    bool LockOfCustomer(const QString& Jenis, int IdTRef, const QString& Code, int IdDoc, int IdMCust,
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

private:
    // The union, each branch (and its receipts) narrowed to the item of the key or number,
    // or to the customer, where given.
    QString buildUnion(const QString& Jenis, const QDate& AsOf, const QString& Code,
                       int IdTBPiut, const QString& ItemKey, const QString& ItemBukti,
                       const QString& Customer = QString(), bool Narrow = false) const;
    bool readOne(const QString& Union, const QString& Extra, TTRef& Record);
    // Both pickers' columns.
    void setupColumns(TFormqoBrowse& B) const;
    QPointer<TFormqoBrowse> FBrowse;
    QPointer<TFormqoBrowse> FBrowseDetail;
    TqoMemDataSet* FPicked = nullptr;
};

}  // namespace qoAR
