#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

#include "forms/qoDocTable.h"
#include "foundation/qoCurrency.h"
#include "foundation/query/qoDocLines.h"

class TqoGlobal;
class TqoMemDataSet;

// One row of qoINTLPB, the header of a goods receipt ("IPB"). JenisTLPB 0 "Pembelian" (from
// a supplier, optionally against a purchase order), 1 "Retur Penjualan" (against an invoice),
// 2 "Pengembalian Barang" (lent goods back against a lending delivery note); StatusTLPB 0
// open, 1 closed.
struct TTLPB {
    int IdTLPB = 0;
    QString BuktiTLPB;
    QDateTime TglTLPB = QDate::currentDate().startOfDay();
    int JenisTLPB = 0;
    int StatusTLPB = 0;
    int IdTPO = 0;
    int IdMSup = 0;
    int IdTJual = 0;
    int IdTSJ = 0;
    int IdMSales = 0;
    int IdMSalesManager = 0;
    int IdMCust = 0;
    int IdMUserCreate = 0;
    QDateTime TglCreate;
    int IdMUserUpdate = 0;
    QDateTime TglUpdate;
    int CountEdit = 0;
    int CountPrint = 0;
    bool Void = false;
    bool Hapus = false;
    QString Keterangan;

    void Clear() { *this = TTLPB(); }
};

// One line of qoINTLPBD; the source line it was drawn from and that line's price and
// discounts (whole numbers) for the documents drawn from the receipt later. A cleared record
// gives the values of a new grid line.
struct TTLPBD {
    int IdTLPBD = 0;
    int IdTLPB = 0;
    int IdTPOD = 0;
    int IdTJualD = 0;
    int IdTSJD = 0;
    int IdMBrg = 0;
    int Qty = 0;
    Currency HrgStnAcuan;
    Currency DiscPAcuan;
    Currency DiscVAcuan;
    int IsNew = 1;

    void Clear() { *this = TTLPBD(); }
};

// The goods receipt headers. Numbers LPB/yy/mm/NNNN; the number is the code (KodeExists,
// GetIdByKode: among live receipts, void ones included). Reads by id or number go through the
// joined list, so the record comes with what the list computes and a caller's condition may
// name IsTerealisasi. The list, detail and picker statements build temporary tables: they
// refuse to run inside a transaction.
class TDBTLPB : public TqoDocTableOf<TTLPB> {
    Q_OBJECT
public:
    TDBTLPB(QObject* Owner, TqoGlobal* Global);

    static const QString JenisTrans;  // "IPB"

    // StatusTLPB 1 (closed) or 0 (open again), with the user and the server's time.
    bool Tutup(int IdTLPB, int IdMUser);
    bool Buka(int IdTLPB, int IdMUser);

    // The receipt with that id from the joined list of every date, its realisation computed
    // without the calling document (code "PBL" or "RRJ" and its id), ANDed with Condition
    // (which may name the list's computed columns). Void and closed receipts are found.
    bool GetByIdEx(int IdTLPB, const QString& JenisTransCall, int ExcludedId,
                   const QString& Condition, TTLPB& Record);
    bool GetById(int IdTLPB, TTLPB& Record) override;
    bool GetByBukti(const QString& Bukti, const QString& JenisTransCall, TTLPB& Record,
                    const QString& Condition, int ExcludedId);

    // Whether the receipt may not be edited or deleted (Flag 1) or voided (Flag 0): posted
    // ("Penerimaan barang <number> sudah diposting."), or named by a live purchase or sales
    // return (for Flag 0 a void one frees it). A check that cannot run refuses.
    bool CheckInUse(int IdTLPB, const QString& Bukti, int Flag, QString& Message);

    // The stock hooks: the net quantity per item and one card row per line (Post), or minus
    // the net quantity and the card's removal (Unpost).
    bool PostStock(const TTLPB& Record);
    bool UnpostStock(const TTLPB& Record);

    // The receipt list. Plain (Joined false): the live headers. Joined: one row per receipt
    // with JenisTLPBStr, IsTutup, IsTerealisasi, the source documents' and parties' numbers
    // and names and the numbers of the purchases and sales returns drawn from it (all of
    // them, in order); purchases and sales returns of the calling document ("PBL", "RRJ")
    // left out and, unless AllDates, those after AsOf (today when invalid). False (SQL empty,
    // the error shown) when its temporary tables could not be built.
    bool BuildListSql(bool ExcludeVoid, bool OpenOnly, bool Joined, int IdFilter,
                      const QString& JenisTransCall, int ExcludedId, bool AllDates,
                      const QDate& AsOf, QString& SQL);
    // The live receipts' lines with purchased and sales-returned quantities (up to AsOf
    // unless AllDates), header, party, item and unit columns; void receipts included.
    bool BuildDetailSql(bool AllDates, const QDate& AsOf, QString& SQL);
    QString SelectSql() const override;

    // The picker of open, non-void receipts; its realisation leaves out the document named by
    // SetBrowseSql. Its temporary tables are built again right before each of its loads.
    void SetupBrowse(TFormqoBrowse& Browse) const override;
    void SetBrowseSql(const QString& JenisTransCall, int ExcludedId);

protected:
    // The print count is the printing's, the status the list's and Void the list's: an edit
    // never writes them back.
    QList<TqoColumn<TTLPB>> Columns() const override;
    QList<TqoInUse> InUse() const override;

private:
    bool createTemp(const QString& BeliCondition, const QString& RJualCondition);
    bool readWhere(const QString& ListSql, const QString& Condition, const QString& Extra,
                   TTLPB& Record);
    int inUseFlag_ = 1;
    QString browseCode_;
    int browseExcluded_ = -1;
};

// The goods receipt lines, written from the entry window's line data set (the kept lines
// under their own keys: purchase and sales-return lines point at them).
class TDBTLPBD : public TqoDocLines {
    Q_OBJECT
public:
    TDBTLPBD(QObject* Owner, TqoGlobal* Global);

    // The lines with item and unit columns, IsNew 0 and QtySaldo 0; no WHERE clause.
    static void BuildSelectSql(QString& SQL);
    // The lines with QtySaldo: the received quantity less what live purchase and sales-return
    // lines drawn from each line hold, the calling document ("PBL" or "RRJ" and its id) left
    // out, never below 0; no WHERE clause. False (SQL empty, the error shown) when its
    // temporary tables could not be built.
    bool BuildSaldoSql(const QString& JenisTransCall, int ExcludedId, QString& SQL);
    // The same open quantity for the lines of one receipt without temporary tables, for a
    // check inside a save: IdTLPBD, KdMBrg, QtySaldo.
    static QString BuildOpenSql(int IdTLPB, const QString& JenisTransCall, int ExcludedId);
    // Declares the fields of the line data set: IsNew, the table's columns, KdMBrg, NmMBrg,
    // KdMStn, NmMStn, QtySaldo.
    static void DefineFields(TqoMemDataSet& Lines);

protected:
    QString LineColumns() const override;
    QString LineValues(const TqoMemDataSet& Lines, int Row) const override;
};
