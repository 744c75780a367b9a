#pragma once
#include <QDateTime>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <limits>

#include "forms/qoBrowseForm.h"
#include "foundation/qoCurrency.h"
#include "foundation/query/qoTable.h"

class TqoGlobal;
class TFormqoBrowse;
class TDBTSABrg;
struct TqoTempTable;

// One row of qoINMBrg: a stocked item (HasStock) or a cost item, with its unit's code and
// name from the list statement.
struct TMBrg {
    int IdMBrg = 0;
    QString KdMBrg;
    QString NmMBrg;
    QString Barcode;
    int IdMStn = 0;
    int IdMJenisBrg = 0;
    int IdMKategoriBrg = 0;
    int IdMMerk = 0;
    QString TipeBrg;
    int MinStock = 0;
    int MaxStock = 1000;
    bool HasStock = true;
    bool HasSN = false;
    int IdMPrkPersediaan = 0;
    int IdMPrkHPP = 0;
    int IdMPrkBiaya = 0;
    int IdMUserCreate = 0;
    QDateTime TglCreate;  // invalid: the platform's day 0
    int IdMUserUpdate = 0;
    QDateTime TglUpdate;
    bool Aktif = true;
    bool Hapus = false;
    QString Keterangan;
    QString KdMStn;
    QString NmMStn;

    void Clear() { *this = TMBrg(); }
};

// Items and cost items, one table. Mode 0 sees and writes every row and column; mode 1 the
// stocked items, writing 0 for the expense account; mode 2 the cost items, writing 0 (or
// empty) for the classification, the stock columns and the two stock accounts.
class TDBMBrg : public TqoTableOf<TMBrg> {
    Q_OBJECT
public:
    TDBMBrg(QObject* Owner, TqoGlobal* Global, int Mode);

    // The code a new item is saved under when its code is to be drawn from its category.
    static const QString AutoKode;  // "<AUTO GENERATE>"

    const int Mode;

    // Inside the saving transaction, under the table's lock: the category code, "-" and the
    // next five-digit number after the highest live code of that form. Empty when it could not
    // be drawn (the error has been shown), or with Message when the five digits are used up.
    QString NextKode(const QString& KdMKategoriBrg, QString& Message);
    // Codes are unique over stocked and cost items together, whatever the mode.
    TqoFind FindKode(const QString& Kode, int ExceptId = 0) override;
    // The list statement of the mode's live rows (ActiveOnly: active ones only); Joined adds
    // the names of unit, type, category, brand and the three accounts.
    QString BuildListSql(bool ActiveOnly, bool Joined) const;
    QString SelectSql() const override;

    // The item picker over the mode's active rows.
    TFormqoBrowse* Browse();

    // ---- Stock, never stored: computed from every live document -----------------------
    // Each builder prepares what its statement reads on the connection, then gives the
    // statement in SQL. False when a preparing statement failed or was asked inside a
    // transaction (its error has been shown); SQL is then empty. A document counts as of a
    // date when it is dated on that day or before, whatever its time of day.

    // Per item IdMBrg, Qty (physical: with CountOpen the open remainders of goods receipts
    // and delivery notes too), QtyReal (invoiced) and Total (cost value). IdMBrg -1: every
    // item, over the six remainder tables built on the connection now; one item: over the
    // same remainders of that item alone, inside the statement, so nothing is built and the
    // cost does not grow with every other item's history. Documents count up to AsOf; what
    // invoiced a receipt or a note counts up to ConsumedAsOf. The calling document
    // (JenisTrans, IdTrans) is left out.
    bool BuildPosStockSql(bool CountOpen, int IdMBrg, const QDate& AsOf,
                          const QDate& ConsumedAsOf, const QString& JenisTrans, int IdTrans,
                          QString& SQL);
    // The dated part of the position (opening stock and invoiced documents) is read from the
    // closing figures of the last posted month ending on AsOf or before, plus what is dated
    // after it. The posting run keeps them: per item, period and source (0 opening stock,
    // 1 documents) as of End, inside its transaction. False when a statement failed.
    // Beside them, per line table of the invoiced kinds, the lowest id a line of a document
    // dated after End can have (StockClosingIdTable): one item's reads bound its lines by it.
    bool WriteStockClosing(int Periode, const QDate& End);
    static QString StockClosingTable();
    static QString StockClosingIdTable();
    static QString StockClosingName();
    // Per item QtyReal (stock on hand), QtyPO (still to come on purchase orders), QtySO (still
    // to go on sales orders, negative) and QtyTotal, every item, nothing left out.
    bool BuildAvailabilitySql(bool CountOpen, const QDate& AsOf, const QDate& ConsumedAsOf,
                              QString& SQL);
    // The stock card: an opening row per item as of the day before DateFrom, then every line
    // dated in the period that moved the item; no ORDER BY, the caller wraps it. Without
    // Opening the lines alone, at no cost for the history before DateFrom.
    bool BuildKartuStockSql(bool CountOpen, int IdMBrg, const QDate& DateFrom,
                            const QDate& DateTo, QString& SQL, bool Opening = true);
    // The stock summary of every item over DateFrom .. DateTo: the opening (as the position
    // the day before DateFrom, plus opening-stock rows dated in the period), each kind of
    // movement in its own column group (Qty, Total, TotalReal of LPB, SJ, Kembali, Pinjam,
    // Beli, RBeli, Jual, RJual, PenyesuaianMasuk, PenyesuaianKeluar) and the closing, grouped
    // by IdMBrg. Loans and their returns (Kembali, Pinjam) stay out of the closing. An
    // adjustment line falls in one group: by the sign of its Qty, or of its Nilai when Qty is 0.
    bool BuildRekapStockSql(bool CountOpen, const QDate& DateFrom, const QDate& DateTo,
                            QString& SQL);

    // The item lines of the purchase side (open purchase receipts "IPB" and deliveries back
    // to suppliers "ISJ" with IncludeOpen, then purchases "PBL" and purchase returns "PRB",
    // returns negative) and of the sales side (open deliveries "ISJ" and receipts of returned
    // goods "IPB" with IncludeOpen, then invoices "RJL" and sales returns "RRJ") dated in the
    // period, live documents only, with partner, currency, amounts and item columns; amounts
    // in base currency with BaseCurrency, else in the document's. Text only.
    QString BuildBeliTransSql(bool IncludeOpen, bool BaseCurrency, const QDate& DateFrom,
                              const QDate& DateTo) const;
    QString BuildJualTransSql(bool IncludeOpen, bool BaseCurrency, const QDate& DateFrom,
                              const QDate& DateTo) const;
    // The same sales-side lines narrow, for a summary that groups them first: JenisTrans,
    // TglTrans, IdMSales, IdMCust, IdMBrg, Qty, HrgStn, Total, TotalwPPN. Grouping a hundred
    // thousand lines with their names costs twice as much as grouping their ids and naming
    // the groups (NameJualTransSql).
    QString BuildJualTransKeysSql(bool IncludeOpen, bool BaseCurrency, const QDate& DateFrom,
                                  const QDate& DateTo) const;
    // Rows carrying IdMSales, IdMCust and IdMBrg with the salesman, customer, currency and
    // item columns of BuildJualTransSql's lines joined on.
    static QString NameJualTransSql(const QString& Rows);
    // The purchase side's narrow lines: JenisTrans, TglTrans, IdMSup, Kurs, IdMBrg, Qty,
    // HrgStn, Total, TotalwPPN; and rows carrying IdMSup and IdMBrg named as
    // BuildBeliTransSql's lines.
    QString BuildBeliTransKeysSql(bool IncludeOpen, bool BaseCurrency, const QDate& DateFrom,
                                  const QDate& DateTo) const;
    static QString NameBeliTransSql(const QString& Rows);
    // The live invoice lines of the period with the cost of the FIFO pieces they consumed
    // (with and without VAT), the purchases and adjustments they came from and their suppliers;
    // every amount in the default currency.
    QString BuildHPPJualSql(const QDate& DateFrom, const QDate& DateTo) const;
    // The FIFO pieces of the invoices Invoices (an "IN" list or sub-select), one row per
    // invoice line IdTJualD with the cost of its pieces with and without VAT (TotalwPPN,
    // TotalwoPPN), their sources' numbers (BuktiTrans) and suppliers (KdMRef, NmMRef); in
    // parentheses, without alias. With CostOnly the two costs alone: gathering the numbers
    // and suppliers costs more than the rest of a commission statement.
    static QString BuildJualPiecesSql(const QString& Invoices, bool CostOnly = false);

    // Today plus 1200 months: the date of the document-entry figures, so that documents of
    // every date count.
    static QDate FarDate();
    // GetStockQty's statement: the physical stock of one item (not -1) over all dates, the
    // calling document left out, as one row (Qty). Each block of the position is summed
    // apart and the remainders are read per document line, so no table is built and the
    // server groups nothing apart; the figure is the position's Qty of that item.
    bool BuildStockQtySql(int IdMBrg, const QString& JenisTrans, int IdTrans, QString& SQL);
    // The physical stock of one item over all dates, the calling document left out. False
    // when it could not be read (the error has been shown): never a stock of 0 then. Summed
    // in 64 bits: a stock read past the range below is still read as it is.
    bool GetStockQty(int IdMBrg, const QString& JenisTrans, int IdTrans, qint64& Qty);
    // GetStockQty of every item of Items in one statement (IdMBrg, Qty: a row per item that
    // has any), and its read: Qty holds each of Items, 0 where no row came.
    bool BuildStockQtysSql(const QList<int>& Items, const QString& JenisTrans, int IdTrans, QString& SQL);
    bool GetStockQtys(const QList<int>& Items, const QString& JenisTrans, int IdTrans, QMap<int, qint64>& Qty);
    // What an item's stock may reach: the range of the quantity columns, which hold a stock
    // carried forward (an opening stock, a cost layer) as they hold a line's quantity.
    static constexpr qint64 StockQtyMin = std::numeric_limits<qint32>::min();
    static constexpr qint64 StockQtyMax = std::numeric_limits<qint32>::max();
    // Rebuilds tempMBrg_LPosStock (IdMBrg, Qty, QtyReal, Total) from BuildPosStockSql.
    bool InitLPosStock(bool CountOpen, int IdMBrg, const QDate& AsOf,
                       const QDate& ConsumedAsOf, const QString& JenisTrans, int IdTrans);
    // The mode's active items with PosQty from a fresh tempMBrg_LPosStock over all dates, the
    // calling document left out.
    bool BuildStockListSql(const QString& JenisTrans, int IdTrans, QString& SQL);
    // The item picker with the column "Stock", made on the first call with the document being
    // edited (JenisTrans and IdTrans; none by default) left out; showing it again re-reads the
    // stock table without rebuilding it.
    TFormqoBrowse* BrowseStock(const QString& JenisTrans = QString(), int IdTrans = -1);
    // Rebuilds the picker's stock leaving the document being edited out; nothing before the
    // picker exists.
    void SetBrowseStockSql(const QString& JenisTrans, int IdTrans);

    // Every statement that built a temporary table, each table after "-- InitMBrg_<name>".
    QStringList SqlLog;

    // Cost rows of one item (-1: every item) dated on AsOf's day or before: opening stock
    // (Urut 0, or 2 without a quantity), purchases (0) and adjustments (1), with the stock
    // card's amount columns and the line id that orders rows of one date.
    QString BuildLastHPPSql(int IdMBrg, const QDate& AsOf) const;
    // The item's last known cost on AsOf: the first row by Urut, then the newest date, then
    // the newest line; 0 when there is none. False when the query failed (the error was
    // shown): the caller must not take 0 for a cost then.
    bool GetLastHPP(int IdMBrg, const QDate& AsOf, Currency& HPP);
    // The highest cost of the item on a live invoice, 0 when it has none; false as above.
    bool GetInvoiceHPP(int IdMBrg, int IdTJual, Currency& HPP);

protected:
    QList<TqoColumn<TMBrg>> Columns() const override;
    QList<TqoInUse> InUse() const override;
    // A new item draws its code when asked to (AutoKode) and comes with its opening-stock
    // row, in the same transaction.
    bool WriteRow(TMBrg& Record, int Mode, QString& Message) override;

private:
    bool writeFirstLines(int Periode, const QDate& End);
    QString jualTransSql(bool IncludeOpen, bool BaseCurrency, const QDate& DateFrom, const QDate& DateTo,
                         bool Narrow) const;
    QString beliTransSql(bool IncludeOpen, bool BaseCurrency, const QDate& DateFrom, const QDate& DateTo,
                         bool Narrow) const;
    TqoMasterLookup Lookup;
    TqoMasterLookup LookupStock;
    TDBTSABrg* DBTSABrg;
    TqoQuery* ExecQuery;  // the statements that build temporary tables
    bool buildTemp(const QString& LogName, const TqoTempTable& Table);
    // The list statement; Accounts adds the three accounts' columns, More the caller's.
    QString listSql(bool ActiveOnly, bool Joined, bool Accounts, const QString& MoreColumns,
                    const QString& MoreJoins) const;
    // The active items with PosQty from tempMBrg_LPosStock as it stands.
    QString stockListSql() const;
};
