#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

#include "foundation/qoCurrency.h"
#include "forms/qoDocTable.h"
#include "foundation/query/qoDocLines.h"

class TqoGlobal;
class TqoMemDataSet;

// One row of qoINTSJ, the header of a delivery note ("ISJ"). JenisTSJ: 0 Penjualan, 1 Retur
// Pembelian, 2 Peminjaman Barang, 3 Kirim Contoh; StatusTSJ 1 closed. The sales-side links
// are used by kinds 0, 2 and 3, the purchase-side ones (IdTBeli, IdMSup) by kind 1.
struct TTSJ {
    int IdTSJ = 0;
    QString BuktiTSJ;
    QDateTime TglTSJ = QDate::currentDate().startOfDay();
    int JenisTSJ = 0;
    int StatusTSJ = 0;
    int IdTSO = 0;
    int IdTPenawaran = 0;
    int IdMSales = 0;
    int IdMSalesManager = 0;
    int IdMCust = 0;
    int IdTBeli = 0;
    int IdMSup = 0;
    int IdMUserCreate = 0;
    QDateTime TglCreate;
    int IdMUserUpdate = 0;
    QDateTime TglUpdate;
    int CountEdit = 0;
    int CountPrint = 0;
    bool Void = false;
    bool Hapus = false;
    QString Keterangan;

    // Ids, counters and flags 0, texts empty, TglTSJ today.
    void Clear() { *this = TTSJ(); }
};

// One line of qoINTSJD; the reference prices are the source line's. A cleared record gives
// the values of a new grid line.
struct TTSJD {
    int IdTSJD = 0;
    int IdTSJ = 0;
    int IdTSOD = 0;
    int IdTPenawaranD = 0;
    int IdTBeliD = 0;
    int IdMBrg = 0;
    int Qty = 0;
    Currency HrgStnAcuan;
    Currency DiscPAcuan;
    Currency DiscVAcuan;
    QString Keterangan;
    QString NmMBrgShow;
    int IsNew = 1;

    void Clear() { *this = TTSJD(); }
};

// The delivery-note headers. The number is the document's code (KodeExists, GetIdByKode:
// among live notes, void ones included). What later documents made of a note (goods
// receipts "IPB", sales invoices "RJL", purchase returns "PRB") is computed on demand by the
// list, detail and open-quantity statements below; each builds its temporary tables first
// and so runs outside any transaction, and the statement it returns must be opened before
// the next build on the same connection.
class TDBTSJ : public TqoDocTableOf<TTSJ> {
    Q_OBJECT
public:
    // Posted: "Surat jalan <number> sudah diposting.".
    TDBTSJ(QObject* Owner, TqoGlobal* Global);

    static const QString JenisTrans;  // "ISJ"

    // Closing and re-opening by hand (StatusTSJ 1 and 0), with the audit pair.
    bool Tutup(int IdTSJ, int IdMUser);
    bool Buka(int IdTSJ, int IdMUser);
    // The stock hooks: minus the quantity per item and a card row per line (Post), or the
    // quantity back and the card's removal (Unpost). False when a read failed.
    bool PostStock(const TTSJ& Record);
    bool UnpostStock(const TTSJ& Record);

    // The list: every live note with JenisTSJStr, IsTutup, IsTerealisasi, the numbers and
    // dates of its order, quotation and purchase, the codes and names of its salesman, sales
    // manager, customer and supplier, and the numbers of the documents drawn from it.
    // ExcludeVoid and OnlyOpen narrow the notes, IdTSJ (-1: all) names one; the documents
    // drawn count up to AsOf unless AllDates (an invalid AsOf is today), the calling one
    // (Code "IPB", "RJL" or "PRB" and IdCalling) left out. False when the build failed or
    // was asked inside a transaction (the error has been shown); SQL then stays empty.
    bool BuildListSql(bool ExcludeVoid, bool OnlyOpen, bool AllDates, const QDate& AsOf,
                      const QString& Code, int IdCalling, int IdTSJ, QString& SQL) const;
    // Every line of the live notes (void ones too) with its number, date, Void, the
    // quantities drawn (QtyJual, QtyRBeli, QtyLPB), the masters' codes and names, the item
    // and unit.
    bool BuildDetailSql(bool AllDates, const QDate& AsOf, QString& SQL) const;

    // The note through the list statement (IsTerealisasi and the numbers computed for the
    // calling document), void and closed ones included; Extra (on the list's columns) must
    // hold too. False when there is none or it could not be read.
    bool GetById(int IdTSJ, TTSJ& Record) override;
    bool GetById(int IdTSJ, TTSJ& Record, const QString& Code, const QString& Extra,
                 int IdCalling);
    bool GetByBukti(const QString& Bukti, const QString& Code, TTSJ& Record,
                    const QString& Extra, int IdCalling);

    // The picker (Browse) offers the open, non-void notes; its statement's tables are made
    // again right before each of its loads, for the calling document SetBrowseSql names
    // (whose own quantities then do not count).
    void SetupBrowse(TFormqoBrowse& Browse) const override;

protected:
    // The print count is the printing's, Void the list's and StatusTSJ closing's: an edit
    // never writes them back.
    QList<TqoColumn<TTSJ>> Columns() const override;
    // The base's CheckInUse: posted, or drawn into a goods receipt, invoice or purchase
    // return, in this order.
    QList<TqoInUse> InUse() const override;

private:
    bool getWhereListed(const QString& Condition, const QString& Code, const QString& Extra,
                        int IdCalling, int IdTSJ, TTSJ& Record);
    bool positions(int IdTSJ, const QString& QtyExpression);
};

// The delivery-note lines, written from the entry window's line data set.
class TDBTSJD : public TqoDocLines {
    Q_OBJECT
public:
    TDBTSJD(QObject* Owner, TqoGlobal* Global);

    // The lines with IsNew 0 and the item's and unit's columns; no WHERE clause.
    static void BuildSelectSql(QString& SQL);
    // Declares the fields of the line data set: IsNew, the table's columns, KdMBrg, NmMBrg,
    // TipeBrg, HasStock, KdMStn, NmMStn.
    static void DefineFields(TqoMemDataSet& Lines);

    // The lines with QtySaldo: the quantity less what live goods receipts, invoices and
    // purchase returns took of it (the calling one left out), never below 0. The caller
    // appends " WHERE TSJD.IdTSJ = " id " ORDER BY TSJD.IdTSJD ". False when the build
    // failed (the error has been shown).
    bool BuildSaldoSql(const QString& Code, int IdCalling, QString& SQL);
    // The same open quantities of the note IdTSJ's lines in one statement, without temporary
    // tables: it runs inside a save's transaction.
    static QString BuildOpenSql(int IdTSJ, const QString& Code, int IdCalling);

protected:
    QString LineColumns() const override;
    QString LineValues(const TqoMemDataSet& Lines, int Row) const override;
};
