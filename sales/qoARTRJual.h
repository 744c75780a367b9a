#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

#include "foundation/qoCurrency.h"
#include "forms/qoDocTable.h"
#include "foundation/query/qoDocLines.h"

struct TARStockCard;
class TqoGlobal;
class TqoMemDataSet;

// One row of qoARTRJual, a sales return ("RRJ"), an open item "R" of the receivables that
// lowers the customer's balance by its Netto. Drawn from a customer-return goods receipt
// (IdTLPB), from an invoice (IdTJual), or typed. CaraBayar: 0 Tunai, 1 DP, 2 Piutang.
struct TTRJual {
    int IdTRJual = 0;
    QString BuktiTRJual;
    QDateTime TglTRJual = QDate::currentDate().startOfDay();
    int IdTLPB = 0;
    int IdTJual = 0;
    int IdMSales = 0;
    int IdMSalesManager = 0;
    int IdMCust = 0;
    int CaraBayar = 0;
    int CaraBayarDPP = 50;
    int CaraBayarTempo = 30;
    QString CaraBayarKeterangan;
    Currency Bruto;
    Currency DiscP;
    Currency DiscV;
    Currency DPP;
    Currency PPNP = Currency(11);
    Currency PPNV;
    Currency Netto;
    // Which of each header pair was typed (qoItemCalc::TypedPercent ...; 0 not known).
    int DiscDiketik = 0;
    int PPNDiketik = 0;
    int IdMCurrency = 0;
    double Kurs = 1;
    int IdMUserCreate = 0;
    QDateTime TglCreate;
    int IdMUserUpdate = 0;
    QDateTime TglUpdate;
    int CountEdit = 0;
    int CountPrint = 0;
    bool Void = false;
    bool Hapus = false;
    QString Keterangan;

    void Clear() { *this = TTRJual(); }
};

// One line of qoARTRJualD: the goods-receipt line and the invoice line it was drawn from
// (0: none). HPP and HPPTotal are the cost run's and ride through edits.
struct TTRJualD {
    int IdTRJualD = 0;
    int IdTRJual = 0;
    int IdTLPBD = 0;
    int IdTJualD = 0;
    int IdMBrg = 0;
    int Qty = 0;
    Currency HrgStn;
    Currency DiscP;
    Currency DiscV;
    Currency SubTotal;
    Currency HPP;
    Currency HPPTotal;
    int IsNew = 1;

    void Clear() { *this = TTRJualD(); }
};

// The sales returns. Numbers RJ/yy/mm/NNNN, a counter per month among live rows; the number
// is the document's code. In use when posted, or named by a receipt's or a correction's
// lines (open item "R").
class TDBTRJual : public TqoDocTableOf<TTRJual> {
    Q_OBJECT
public:
    // Posted: "Retur penjualan <number> sudah diposting.".
    TDBTRJual(QObject* Owner, TqoGlobal* Global);

    static const QString JenisTrans;  // "RRJ"

    // Stock hooks: without a goods receipt the quantity per item comes back (Post) or leaves
    // again (Unpost); a receipt moved the goods itself. A card row per line with its share of
    // the header's discount and tax.
    bool PostStock(const TTRJual& Record);
    bool UnpostStock(const TTRJual& Record);

    // The returns: "SELECT TRJual.*" of the live rows; Joined adds the sources' numbers and
    // dates (goods receipt, invoice, the invoice's quotation), the masters' codes and names,
    // CaraBayarStr, the due date TglJT, JmlBayar (what live receipts settled) and Saldo.
    // ExcludeVoid leaves void ones out.
    static QString BuildListSql(bool ExcludeVoid, bool Joined);
    // Every line of the live returns with the header's number, date, Void, the masters, item
    // and unit; callers append AND conditions.
    static QString BuildDetailSql();

    // Through the joined list, void ones included; Extra (on the list's columns) must hold too.
    bool GetById(int IdTRJual, TTRJual& Record) override;
    bool GetByIdWhere(int IdTRJual, const QString& Extra, TTRJual& Record);

    void SetupBrowse(TFormqoBrowse& Browse) const override;

protected:
    QList<TqoColumn<TTRJual>> Columns() const override;
    // Receipt lines, then correction lines.
    QList<TqoInUse> InUse() const override;

private:
    TARStockCard stockCard(const TTRJual& Record) const;
};

// The return lines, written from the entry window's line data set; loaded lines keep their
// ids.
class TDBTRJualD : public TqoDocLines {
    Q_OBJECT
public:
    TDBTRJualD(QObject* Owner, TqoGlobal* Global);

    // The lines with IsNew 0 and the item's and unit's columns; no WHERE clause.
    static QString BuildSelectSql();
    // Declares the fields of the line data set: IsNew, the table's columns, KdMBrg, NmMBrg,
    // TipeBrg, MinStock, MaxStock, HasStock, KdMStn, NmMStn.
    static void DefineFields(TqoMemDataSet& Lines);

protected:
    QString LineColumns() const override;
    QString LineValues(const TqoMemDataSet& Lines, int Row) const override;
};
