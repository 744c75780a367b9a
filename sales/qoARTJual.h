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

// One row of qoARTJual, a sales invoice ("RJL"), an open item "T" of the receivables.
// CaraBayar: 0 Tunai, 1 DP, 2 Piutang; DiscP and PPNP are percentages.
struct TTJual {
    int IdTJual = 0;
    QString BuktiTJual;
    QDateTime TglTJual = QDate::currentDate().startOfDay();
    QString NoKuitansi;
    QString NoFakturPajak;
    int IdTSJ = 0;
    int IdTSO = 0;
    int IdTPenawaran = 0;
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

    void Clear() { *this = TTJual(); }
};

// One line of qoARTJualD; HPP and HPPTotal are the cost run's and ride through edits.
struct TTJualD {
    int IdTJualD = 0;
    int IdTJual = 0;
    int IdTSJD = 0;
    int IdTSOD = 0;
    int IdTPenawaranD = 0;
    int IdMBrg = 0;
    int Qty = 0;
    Currency HrgStn;
    Currency DiscP;
    Currency DiscV;
    Currency SubTotal;
    Currency HPP;
    Currency HPPTotal;
    int IsNew = 1;

    void Clear() { *this = TTJualD(); }
};

// The sales invoices. The number (yyyy/QAV-INV/<Roman month>/NNNN) and the receipt number
// (yyyy/QAV-KW/<Roman month>/NNNN) each count through the year; the number is the document's
// code (KodeExists, GetIdByKode among live invoices, void ones included). What was paid is
// computed on demand from the live receipts; the statements that compute it build a
// temporary table first and so run outside any transaction.
class TDBTJual : public TqoDocTableOf<TTJual> {
    Q_OBJECT
public:
    // Posted: "Invoice <number> sudah diposting.".
    TDBTJual(QObject* Owner, TqoGlobal* Global);

    static const QString JenisTrans;  // "RJL"

    // Inside the saving transaction, as NextBukti.
    QString NextNoKuitansi(const QDateTime& Tgl, QString& Message);

    // Stock hooks: without a delivery note the quantity per item leaves (Post) or comes back
    // (Unpost); a card row per line with its share of the header's discount and tax.
    bool PostStock(const TTJual& Record);
    bool UnpostStock(const TTJual& Record);

    // The invoices: "SELECT TJual.*" of the live rows; Joined adds the source documents'
    // numbers and dates, the masters' codes and names, CaraBayarStr, the due date TglJT,
    // JmlBayar, Saldo, BuktiBayar and TglBayar (what live receipts paid, their numbers and last
    // date). ExcludeVoid leaves void ones out; IdTJual (-1: all) names one. False when the
    // build failed (the error has been shown).
    bool BuildListSql(bool ExcludeVoid, bool Joined, int IdTJual, QString& SQL) const;
    // Every line of the live invoices with the header's number, date, Void, the masters,
    // item and unit; callers append AND conditions.
    static QString BuildDetailSql();

    // The invoice through the joined list, void ones included; Extra (on the list's columns)
    // must hold too.
    bool GetById(int IdTJual, TTJual& Record) override;
    bool GetByIdWhere(int IdTJual, const QString& Extra, TTJual& Record);
    bool GetByBukti(const QString& Bukti, const QString& Extra, TTJual& Record);

    void SetupBrowse(TFormqoBrowse& Browse) const override;

protected:
    // The print count is the printing's and Void the list's: an edit never writes them back.
    QList<TqoColumn<TTJual>> Columns() const override;
    // Goods receipts, sales returns, receipt lines, correction lines, in this order.
    QList<TqoInUse> InUse() const override;

private:
    bool getListed(const QString& Condition, int IdTJual, const QString& Extra, TTJual& Record);
    TARStockCard stockCard(const TTJual& Record) const;
};

// The invoice lines, written from the entry window's line data set; loaded lines keep
// their ids (the cost pieces and return lines point at them).
class TDBTJualD : public TqoDocLines {
    Q_OBJECT
public:
    TDBTJualD(QObject* Owner, TqoGlobal* Global);

    // The lines with IsNew 0 and the item's and unit's columns; no WHERE clause.
    static QString BuildSelectSql();
    // The lines with QtySaldo: the quantity less what live sales returns took back (the
    // calling return of "RRJ" left out), never below 0; callers append WHERE. False when the
    // build failed.
    bool BuildSaldoSql(const QString& Code, int IdCalling, QString& SQL);
    // The lines of invoice IdTJual with the item's and unit's columns and QtySaldo: what is
    // left of each to come back through a goods receipt, its quantity less the live receipts
    // drawn from it (receipt IdTLPB left out) and the live returns drawn from it without a
    // receipt, which brought their goods back themselves; never below 0. No temporary table:
    // it is read again inside the receipt's save.
    static QString ReceiptOpenSql(int IdTJual, int IdTLPB);
    // Declares the fields of the line data set: IsNew, the table's columns, KdMBrg, NmMBrg,
    // TipeBrg, MinStock, MaxStock, HasStock, KdMStn, NmMStn.
    static void DefineFields(TqoMemDataSet& Lines);

protected:
    QString LineColumns() const override;
    QString LineValues(const TqoMemDataSet& Lines, int Row) const override;
};
