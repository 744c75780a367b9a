#pragma once
#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QString>

#include "forms/qoDocTable.h"
#include "foundation/qoCurrency.h"
#include "foundation/query/qoDocLines.h"

class TqoGlobal;
class TqoMemDataSet;

// One cash/bank/giro receipt (MK 1) or payment (MK 0): the header means (JenisMRef "K" cash,
// "B" own bank account, "G" giro) the money arrives in or leaves from.
struct TTTransfer {
    int IdTTransfer = 0;
    QString BuktiTTransfer;
    QDateTime TglTTransfer = QDate::currentDate().startOfDay();
    int MK = 0;
    QString JenisMRef = QStringLiteral("K");
    int IdMRef = 0;
    Currency Total;
    int IdMCurrency = 0;
    double Kurs = 1;
    int IdMSales = 0;
    int IdMUserCreate = 0;
    QDateTime TglCreate;
    int IdMUserUpdate = 0;
    QDateTime TglUpdate;
    int CountEdit = 0;
    int CountPrint = 0;
    bool Void = false;
    bool Hapus = false;
    QString Keterangan;

    // Everything but the direction, which the record keeps for its life.
    void Clear()
    {
        const int mk = MK;
        *this = TTTransfer();
        MK = mk;
    }
};

// One line: the counter means (K, B, G, S, D or P) and its amount in the default currency;
// Jml / Kurs is the amount in the means' own currency. IsNew 1 for a line added in this edit.
struct TTTransferD {
    int IdTTransferD = 0;
    int IdTTransfer = 0;
    QString JenisMRef = QStringLiteral("P");
    int IdMRef = 0;
    Currency Jml;
    int IdMCurrency = 0;
    double Kurs = 1;
    QString Keterangan;
    int MK = 0;
    int IsNew = 1;

    void Clear()
    {
        const int mk = MK;
        *this = TTTransferD();
        MK = mk;
    }
};

// The choices of the daily register of receipts or payments. The texts are filters ("%text%";
// blank: no condition, so a document without salesman stays); Void shows the void documents
// alone, else the live ones alone; the period takes whole days. ByMRef groups by the header
// means, ByTgl orders by date before number within it.
struct TTransferRegisterFilter {
    bool Void = false;
    QString KdMRef{}, NmMRef{}, Bukti{}, KdMRefD{}, NmMRefD{}, KdMSales{}, NmMSales{};
    QDate From, To;
    bool ByMRef = false;
    bool ByTgl = false;
};

// The receipts (MK 1) or the payments (MK 0) of qoKBTTransfer: an object serves one direction
// and every statement it sends (reads, number checks, numbers, writes by id, the lists and
// pickers) keeps to it.
//
// What the entry and list windows call, each in one transaction:
//   new:    NextBukti (when the number reads "<Auto Generate>"), InsertRow (the id from the
//           insert), TDBTTransferD::InsertLines, log "KTR" "Create", PostHook;
//   edit:   CountEdit + 1, UnpostHook, UpdateRow, DeleteLines, InsertLines, log "Edit",
//           PostHook;
//   open:   GetById; void or CheckPosted turns an edit into a view;
//   void:   CheckPosted refuses; UnpostHook, SetVoid, log "Void";
//   delete: CheckPosted refuses; UnpostHook (not for a void one), SetHapus, log "Delete";
//   print:  "SlipTTransfer.fr3" over BuildListSql(false, true) and TDBTTransferD's
//           BuildSelectSql, then IncCountPrint and log "Print";
//   number: ChangeBukti.
class TDBTTransfer : public TqoDocTableOf<TTTransfer> {
    Q_OBJECT
public:
    TDBTTransfer(QObject* Owner, TqoGlobal* Global, int MK);
    ~TDBTTransfer() override;

    static const QString JenisTrans;  // "KTR"
    const int MK;

    // "KM"/"KK", "BM"/"BK", "GM"/"GK" by header kind and direction; empty for another kind.
    static QString Prefix(int MK, const QString& JenisMRef);
    // "Penerimaan / pembayaran kas bank <number> sudah dibatalkan."
    static QString VoidText(const QString& Bukti);
    // Prefix + "/" + "yy/MM/": the part of the number before the running counter.
    static QString Stem(int MK, const QString& JenisMRef, const QDate& Tgl);
    // One above the highest counter of the stem among this direction's live documents (void
    // ones count, a deleted top number comes again). Inside the saving transaction only: it
    // locks the table until the transaction ends. Empty when nothing could be drawn; with
    // Message when the month's 9999 numbers are used up.
    QString NextBukti(const QString& JenisMRef, const QDateTime& Tgl, QString& Message);

    // A live document of this direction holds the number (true also when the check could not
    // run: refuse); its id (0 when none or on failure).
    bool BuktiExists(const QString& Bukti) { return KodeExists(Bukti); }
    int GetIdByBukti(const QString& Bukti) { return GetIdByKode(Bukti); }

    // The posting hooks: nothing to undo or do before the ledger posting reads the documents.
    bool UnpostHook(const TTTransfer& Record) { (void)Record; return true; }
    bool PostHook() { return true; }

    // In one transaction under the table's lock: a number no other live document of this
    // direction holds becomes the document's, with the log row "Ganti Kode <old> -> <new>".
    // False with Message "No. Bukti <new> sudah pernah ada, data tidak bisa disimpan." when
    // taken, with the posted text or VoidText for a posted or void document; with an empty
    // Message when a statement failed (its error shown) or the document is gone.
    bool ChangeBukti(int IdTTransfer, const QString& NewBukti, int IdMUser, QString& Message);

    // The live documents of this direction (void ones too unless ExcludeVoid). Joined adds,
    // after TTransfer.*, the salesman and his manager (KdMSales, NmMSales, KdMSalesManager,
    // NmMSalesManager), the header means (KdMRef, NmMRef, KeteranganMRef) and the currency
    // (KdMCurrency, NmMCurrency).
    void BuildListSql(bool ExcludeVoid, bool Joined, QString& SQL) const;
    // One row per line of this direction's live documents, void ones included, with the
    // header's values and the line means' JenisMRefStrD, KdMRefD, NmMRefD, KeteranganMRefD.
    // No ORDER BY: callers wrap it and add their filters.
    void BuildDetailSql(QString& SQL) const;
    // The list window's rows: one per live document of this direction, void ones and those
    // without lines included, with the header's names (as BuildListSql joined) and KdMRefD,
    // NmMRefD: the line means' codes and names joined by commas, at most 200 characters. The
    // lines are read per document, so a filtered, limited page reads only its own.
    void BuildGroupedListSql(QString& SQL) const;
    // The daily register over BuildDetailSql: one row per document with its total and the
    // codes and names of its matching lines joined (KdMRefD, NmMRefD, at most 200 characters;
    // a line filter lists a document when one of its lines matches), or with Lines one row
    // per matching line (the number filter left to the documents they print under). The
    // salesman filters apply to payments only.
    void BuildRegisterSql(const TTransferRegisterFilter& Filter, bool Lines, QString& SQL) const;
    QString SelectSql() const override;

    // Both pickers of this direction, made on first use: the live documents without (Browse)
    // or with (BrowseAll) the void ones.
    void SetupBrowse(TFormqoBrowse& B) const override;
    void SetupBrowseAll(TFormqoBrowse& B) const;
    TFormqoBrowse* BrowseAll();

protected:
    // MK is the object's, written once by the insert; the print count and Void are the
    // printing's and the list's: an edit never writes them back.
    QList<TqoColumn<TTTransfer>> Columns() const override;

private:
    QPointer<TFormqoBrowse> FBrowseAll;
    void setupPicker(TFormqoBrowse& B, bool WithVoid) const;
};

// The lines of a document that each name a means of payment (K cash, B own bank account, G
// giro, S opening down payment, D down-payment document, P ledger account) with an amount in
// the default currency (Jml; Jml / Kurs in the means' own currency). Side: whose giros and down
// payments the lines name (1 incoming giros and customers' down payments, 0 outgoing giros
// and suppliers').
class TDBTMeansD : public TqoDocLines {
    Q_OBJECT
public:
    TDBTMeansD(QObject* Owner, TqoGlobal* Global, const QString& Table, const QString& Alias, const QString& IdField,
               const QString& HeaderIdField, int Side);

    const int Side;
    const QString Alias;  // "TTransferD"

    // "SELECT <Alias>.*, 0 as IsNew", KdMCurrency, and KdMRef, NmMRef of the line's means;
    // no WHERE clause.
    void BuildSelectSql(QString& SQL) const;
    // The fields of the line data set: IsNew, the table's columns, KdMCurrency, KdMRef,
    // NmMRef.
    void DefineFields(TqoMemDataSet& Lines) const;
    static void DefineFields(TqoMemDataSet& Lines, const QString& IdField, const QString& HeaderIdField);

protected:
    QString LineColumns() const override;
    // The rate at the rate column's precision, never as money.
    QString LineValues(const TqoMemDataSet& Lines, int Row) const override;
};

// The lines of the receipts or payments; MK says which side the giros and down payments of
// the lines belong to (receipts: outgoing giros and supplier down payments; payments: incoming
// giros and customer down payments).
class TDBTTransferD : public TDBTMeansD {
    Q_OBJECT
public:
    TDBTTransferD(QObject* Owner, TqoGlobal* Global, int MK);

    const int MK;

    static void DefineFields(TqoMemDataSet& Lines);
};
