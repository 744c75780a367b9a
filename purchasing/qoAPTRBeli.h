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

// One row of qoAPTRBeli, a purchase return ("PRB"), an open item "R" of the payables that
// lowers the supplier's balance by its Netto. Drawn from a delivery note back to the supplier
// (IdTSJ), from a purchase (IdTBeli), from both, or typed. CaraBayar: 0 Cash, 1 DP, 2 credit.
struct TTRBeli {
    int IdTRBeli = 0;
    QString BuktiTRBeli;
    QDateTime TglTRBeli = QDate::currentDate().startOfDay();
    int IdTSJ = 0;
    int IdTBeli = 0;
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

    void Clear() { *this = TTRBeli(); }
};

// One line of qoAPTRBeliD: the delivery-note line and the purchase line it was drawn from
// (0: none). HPP and HPPTotal are the cost run's and ride through edits.
struct TTRBeliD {
    int IdTRBeliD = 0;
    int IdTRBeli = 0;
    int IdTSJD = 0;
    int IdTBeliD = 0;
    int IdMBrg = 0;
    int Qty = 0;
    Currency HrgStn;
    Currency DiscP;
    Currency DiscV;
    Currency SubTotal;
    Currency HPP;
    Currency HPPTotal;
    int IsNew = 1;

    void Clear() { *this = TTRBeliD(); }
};

// The purchase returns. Numbers RB/yy/mm/NNNN, a counter per month among live rows. In use
// when posted, or named by a payment's or a payable correction's lines (open item "R").
class TDBTRBeli : public TqoDocTableOf<TTRBeli> {
    Q_OBJECT
public:
    // Posted: "Retur pembelian <number> sudah diposting.".
    TDBTRBeli(QObject* Owner, TqoGlobal* Global);

    static const QString JenisTrans;  // "PRB"

    // Stock hooks: without a delivery note the quantity per item leaves (Post) or comes back
    // (Unpost); a delivery note moved the goods itself. A card row per line.
    bool PostStock(const TTRBeli& Record);
    bool UnpostStock(const TTRBeli& Record);

    // Inside the save, after the stored return's lines were written: under its delivery
    // note's and purchase's lock rows, a line not of its sources or giving back more than its
    // source line has left (qoReturn::Refusal) as Message; empty when none. False when it
    // could not be read.
    bool CheckReturnable(const TTRBeli& Record, QString& Message);

    // "SELECT TRBeli.*" of the live returns; Joined adds BuktiTSJ, TglTSJ, BuktiTBeli,
    // TglTBeli, KdMSup, NmMSup, KdMCurrency, NmMCurrency, CaraBayarStr, JmlBayar (what live
    // payments settled) and Saldo. ExcludeVoid leaves void ones out.
    static QString BuildListSql(bool ExcludeVoid, bool Joined);
    // Every line of the live returns with the header's number, date, Void, the supplier,
    // currency, item and unit; callers append AND conditions.
    static QString BuildDetailSql();

    // Through the joined list, void ones included; Extra (on the list's columns) must hold too.
    bool GetById(int IdTRBeli, TTRBeli& Record) override;
    bool GetByIdWhere(int IdTRBeli, const QString& Extra, TTRBeli& Record);

    void SetupBrowse(TFormqoBrowse& Browse) const override;

protected:
    QList<TqoColumn<TTRBeli>> Columns() const override;
    // Payment lines, then correction lines.
    QList<TqoInUse> InUse() const override;

private:
    TARStockCard stockCard(const TTRBeli& Record) const;
};

// The return lines, written from the entry window's line data set; loaded lines keep their
// ids.
class TDBTRBeliD : public TqoDocLines {
    Q_OBJECT
public:
    TDBTRBeliD(QObject* Owner, TqoGlobal* Global);

    // The lines with IsNew 0 and the item's and unit's columns; no WHERE clause.
    static QString BuildSelectSql();
    static void DefineFields(TqoMemDataSet& Lines);

protected:
    QString LineColumns() const override;
    QString LineValues(const TqoMemDataSet& Lines, int Row) const override;
};
