#pragma once
#include <QHash>
#include <QDate>
#include <QString>
#include <QStringList>
#include <map>
#include <tuple>

#include "forms/qoBrowseForm.h"
#include "foundation/qoCurrency.h"
#include "foundation/query/qoQuery.h"
#include "foundation/query/qoTable.h"

class TqoGlobal;

// One means of payment as the lookup lists it: a cash account (K), own bank account (B),
// giro (G), opening down payment (S), down-payment document (D) or ledger account (P).
struct TMRef {
    QString JenisMRef = QStringLiteral("K");
    QString LabelMRef = QStringLiteral("Kas");
    int IdMRef = 0;
    QString KdMRef;
    QString NmMRef;
    QString KeteranganMRef;
    int IdMCurrency = 0;
    QString KdMCurrency;
    Currency Kurs = 1;
    Currency Nominal;
    Currency Saldo;

    void Clear() { *this = TMRef(); }
};

// The means of payment of one side as one list (no table of its own): each with what is
// left of it (Saldo) and whether it may still be chosen (IsAvailable: a giro or down payment
// while its Saldo stands on its own side, SqlOnOwnSide, and a giro neither cleared nor
// bounced; accounts always), every figure computed
// from the documents without the caller's own (Code, IdTrans: "RBP", "PBH", "KTR", "KCG",
// "KTG", "KGG"; any other code leaves nothing out). Side 1 the customer side (incoming
// giros, customers' down payments), 0 the supplier side; cash and bank accounts always,
// giros, down payments and ledger accounts as the flags allow.
class TDBMRef : public TqoQuery {
    Q_OBJECT
public:
    TDBMRef(QObject* Owner, TqoGlobal* Global, int Side, bool IncludeGiro, bool IncludeDP, bool IncludeAkun);

    TqoGlobal* const Global;
    const int Side;
    const bool IncludeGiro, IncludeDP, IncludeAkun;

    // The union of the kinds the flags allow (Kind empty) or of Kind alone; Id -1 every means
    // of it, else that one (pushed into each of its terms). Empty for a kind it does not know
    // (or cannot read the default currency: the error has been shown).
    bool BuildRefSql(const QString& Kind, int Id, const QString& Code, int IdTrans, QString& SQL);
    // One means; Where a further condition on the list's columns. Failed when a statement
    // failed (its error shown), never NotFound; with an empty Kind a code found in several
    // kinds is refused as ambiguous: Failed too, with its message shown. MRef is written only
    // when found.
    TqoFind GetById(const QString& Kind, int Id, const QString& Code, int IdTrans, const QString& Where, TMRef& MRef);
    TqoFind GetByKode(const QString& Kind, const QString& KdMRef, const QString& Code, int IdTrans,
                      const QString& Where, TMRef& MRef);
    // A code typed into a line: the means of Kind first (the line's kind), then of any kind.
    TqoFind GetByKodeKindFirst(const QString& Kind, const QString& KdMRef, const QString& Code, int IdTrans,
                               const QString& Where, TMRef& MRef);
    // What is left of one means; 0 when none (or on a failure, shown).
    Currency GetSaldo(const QString& Kind, int Id, const QString& Code, int IdTrans);
    // The picker over the whole list, made on first use.
    TFormqoBrowse* Browse();
    void SetBrowseSql(const QString& Kind, int Id, const QString& Code, int IdTrans);

    // The cash-flow rows of cash accounts (Kind "K"), bank accounts ("B") or both (empty) from
    // DateFrom to DateTo (see CashFlowSql); Id -1 for every account of the kind. Nothing is
    // run; false (SQL empty) for another kind.
    bool BuildKartuSql(const QString& Kind, int Id, const QDate& DateFrom, const QDate& DateTo, QString& SQL);

    static QString AmbiguousText(const QString& Kode);
    // The word of each kind of means ("K" Kas, "B" Bank, "G" Giro, "D" DP, "S" SA DP,
    // "P" Akun), as the picker and the lines show it.
    static const QHash<QString, QString>& KindWords();

    // The lock row of one giro or down payment of this side: a save that spends it takes the
    // lock inside its transaction before it reads the balance again, so two workstations
    // cannot both spend what is left. Lock several in the order of their names.
    QString LockNameOf(const QString& Kind, int Id) const { return LockNameOf(Side, Kind, Id); }
    // The same of Side: a giro document (its MK is the side), or a void of a document of it.
    static QString LockNameOf(int Side, const QString& Kind, int Id);
    // The lock rows of the giros and down payments (kinds "G", "S", "D") of side Side named by
    // the rows (JenisMRef, IdMRef) of Sql, added to Names: what a void or delete of the
    // document that spends them takes, as its save did. False when the statement failed.
    static bool LockNamesOfMeans(TqoQuery& Q, int Side, const QString& Sql, QStringList& Names);
    // Inside a save that changes giro Id of Side itself (its register row, its opening state):
    // takes the giro's lock row, as a save spending it does, then reads what is left of it
    // after this save's own write. False when a statement failed (its error shown).
    static bool LockedGiroSaldo(TqoGlobal* Global, int Side, int Id, Currency& Saldo);

private:
    TqoMasterLookup Lookup_;
    // GetSaldo's statements by (Kind, Id, Code, IdTrans): they depend on nothing else.
    std::map<std::tuple<QString, int, QString, int>, QString> SaldoSql_;
    // The picker's FromText for these arguments, made now and before each load.
    void loadWith(TFormqoBrowse& B, const QString& Kind, int Id, const QString& Code, int IdTrans);
    // SaldoOnly: the kind, id and Saldo columns alone.
    bool buildSql(const QString& Kind, int Id, const QString& Code, int IdTrans, bool SaldoOnly, QString& SQL);
    TqoFind getWhere(const QString& Kind, int Id, const QString& Condition, const QString& Code, int IdTrans,
                     const QString& Where, TMRef& MRef, bool RefuseSeveral);
    void readRecord(TMRef& MRef);
};
