#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

#include "forms/qoDocTable.h"
#include "foundation/qoCurrency.h"
#include "foundation/query/qoDocLines.h"

struct TARStockCard;
class TqoGlobal;
class TqoMemDataSet;

// One row of qoAPTBeli, a purchase invoice ("PBL"), an open item "T" of the payables: from a
// goods receipt (IdTLPB, and its order in IdTPO), a purchase order (IdTPO) or typed free.
// CaraBayar: 0 Tunai, 1 DP, 2 Hutang; DiscP and PPNP are percentages.
struct TTBeli {
    int IdTBeli = 0;
    QString BuktiTBeli;
    QDateTime TglTBeli = QDate::currentDate().startOfDay();
    int IdTLPB = 0;
    int IdTPO = 0;
    int IdMSup = 0;
    int CaraBayar = 0;
    int CaraBayarDPP = 50;
    int CaraBayarTempo = 30;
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

    void Clear() { *this = TTBeli(); }
};

// One line of qoAPTBeliD; HPP and HPPTotal (the unit and line cost in the default currency)
// are computed at the save and rewritten by the cost run.
struct TTBeliD {
    int IdTBeliD = 0;
    int IdTBeli = 0;
    int IdTLPBD = 0;
    int IdTPOD = 0;
    int IdMBrg = 0;
    int Qty = 0;
    Currency HrgStn;
    Currency DiscP;
    Currency DiscV;
    Currency SubTotal;
    Currency HPP;
    Currency HPPTotal;
    QString Keterangan;
    int IsNew = 1;

    void Clear() { *this = TTBeliD(); }
};

// The purchase invoices. Numbers BL/yy/mm/NNNN, drawn inside the save under the table's lock
// row; the number is the document's code among live invoices (void ones included). What was
// paid is computed on demand from the live payments. A used invoice is locked, in this order:
// posted, then delivery notes, purchase returns, payment lines and correction lines naming it.
class TDBTBeli : public TqoDocTableOf<TTBeli> {
    Q_OBJECT
public:
    // Posted: "Pembelian <number> sudah diposting.".
    TDBTBeli(QObject* Owner, TqoGlobal* Global);

    static const QString JenisTrans;  // "PBL"

    // "SELECT TBeli.*" of the live purchases; Joined adds the receipt's and order's numbers and
    // dates (BuktiTLPB, TglTLPB, BuktiTPO, TglTPO, NoRef), KdMSup, NmMSup, KdMCurrency,
    // NmMCurrency, CaraBayarStr, JmlBayar (what live payments paid) and Saldo (Netto less it).
    // ExcludeVoid leaves void ones out, IdTBeli (-1: all) names one. It reads no temporary
    // table, so it runs inside a transaction too.
    static QString BuildListSql(bool ExcludeVoid, int IdTBeli = -1, bool Joined = true);
    // Every line of the live purchases with the header's number, date and Void, the supplier,
    // currency, item and unit; callers append AND conditions.
    static QString BuildDetailSql();
    // What live payments paid of the purchase (one row, Jml).
    static QString PaidSql(int IdTBeli);

    // The purchase through the joined list, void ones included; Extra (on the list's columns)
    // must hold too.
    bool GetById(int IdTBeli, TTBeli& Record) override;
    bool GetByIdWhere(int IdTBeli, const QString& Extra, TTBeli& Record);
    bool GetByBukti(const QString& Bukti, const QString& Extra, TTBeli& Record);

    // Stock hooks: without a goods receipt the quantity per item comes in (Post) or goes back
    // (Unpost); a card row per line with its share of the header's discount and tax.
    bool PostStock(const TTBeli& Record);
    bool UnpostStock(const TTBeli& Record);

    // The live, non-void purchases; the caller sets the second condition.
    void SetupBrowse(TFormqoBrowse& B) const override;

protected:
    QList<TqoColumn<TTBeli>> Columns() const override;
    // Delivery notes, purchase returns, payment lines, correction lines, in this order.
    QList<TqoInUse> InUse() const override;

private:
    TARStockCard stockCard(const TTBeli& Record) const;
};

// The purchase lines, written from the entry window's line data set; loaded lines keep their
// ids (return lines, delivery-note lines and the cost pieces point at them).
class TDBTBeliD : public TqoDocLines {
    Q_OBJECT
public:
    TDBTBeliD(QObject* Owner, TqoGlobal* Global);

    // "SELECT TBeliD.*, 0 as IsNew" with the item's KdMBrg, NmMBrg, MinStock, MaxStock,
    // HasStock and its unit's KdMStn, NmMStn; the caller appends WHERE and ORDER BY.
    static QString BuildSelectSql();
    // The lines with QtySaldo, what is still returnable: the quantity less what live purchase
    // returns took back (the calling return of "PRB" left out), never below 0; the caller
    // appends WHERE and ORDER BY. It builds a temporary table first: outside a transaction
    // only; false (SQL empty, the error shown) when that failed.
    bool BuildSaldoSql(const QString& Code, int IdCalling, QString& SQL);
    // The same returnable quantity for the lines of one purchase without temporary tables,
    // for a check inside a save: IdTBeliD, KdMBrg, QtySaldo.
    static QString BuildOpenSql(int IdTBeli, const QString& Code, int IdCalling);
    // Per line of the purchase that a later document names (a live purchase return or
    // delivery note): IdTBeliD, IdMBrg, KdMBrg and Qty, the larger of what the two took (a
    // return drawn from a delivery note names the line twice).
    static QString TakenSql(int IdTBeli);
    // Declares the fields of the line data set: IsNew, the table's columns, KdMBrg, NmMBrg,
    // MinStock, MaxStock, HasStock, KdMStn, NmMStn.
    static void DefineFields(TqoMemDataSet& Lines);

protected:
    QString LineColumns() const override;
    QString LineValues(const TqoMemDataSet& Lines, int Row) const override;
};
