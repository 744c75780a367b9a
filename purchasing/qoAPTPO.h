#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

#include "forms/qoDocTable.h"
#include "foundation/qoCurrency.h"
#include "foundation/query/qoDocLines.h"

class TqoGlobal;
class TqoMemDataSet;

// One row of qoAPTPO, a purchase order ("PO Out"): drawn from a sales order or a quotation
// (their ids), the supplier's terms, currency and rate; DeliveryTime in days.
struct TTPO {
    int IdTPO = 0;
    QString BuktiTPO;
    QDateTime TglTPO = QDate::currentDate().startOfDay();
    int IdTSO = 0;
    int IdTPenawaran = 0;
    int IdMSup = 0;
    QString CP;
    QString NoRef;
    int DeliveryTime = 14;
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

    void Clear() { *this = TTPO(); }
};

// The purchase orders. The number (0001/PO-QAV/IV/21: a counter per month first) is the
// document's code among live orders. Realisation is computed on demand against the live
// goods receipts and the purchases made without one, the calling document left out: an order
// is realised only when no line of it is left open. Reads go through the list, so a caller's
// condition may name IsTerealisasi; void orders are found (the caller refuses them).
class TDBTPO : public TqoDocTableOf<TTPO> {
    Q_OBJECT
public:
    // Posted: "PO Out <number> sudah diposting.".
    TDBTPO(QObject* Owner, TqoGlobal* Global);

    // The orders: "SELECT TPO.*" of the live rows; Joined adds IsTerealisasi, the sales
    // order's and quotation's numbers and dates, the supplier's and currency's codes and
    // names, DeliveryTimeStr and CaraBayarStr; the goods receipts ("IPB") or purchases ("PBL")
    // of Code leave IdCalling out. ExcludeVoid leaves void orders out; IdTPO (-1: all) names
    // one.
    bool BuildListSql(bool ExcludeVoid, bool Joined, int IdTPO, const QString& Code,
                      int IdCalling, QString& SQL) const;
    // Every line of the live orders with QtyLPB received and QtyBeli bought without a receipt,
    // the header's number, date, DeliveryTime and Void, the supplier, item and unit; the caller
    // appends conditions. False when its temporary tables could not be built.
    bool BuildDetailSql(QString& SQL) const;

    bool GetById(int IdTPO, TTPO& Record) override;
    bool GetByBukti(const QString& Bukti, const QString& Code, TTPO& Record,
                    const QString& Extra, int IdCalling);

    // The live, non-void orders' picker with IsTerealisasi (for Where2Text); the calling
    // document SetBrowseSql names does not count towards it.
    void SetupBrowse(TFormqoBrowse& Browse) const override;

protected:
    QList<TqoColumn<TTPO>> Columns() const override;
    // Goods receipts, then purchases.
    QList<TqoInUse> InUse() const override;
};

// The order lines, written from the entry window's line data set.
class TDBTPOD : public TqoDocLines {
    Q_OBJECT
public:
    TDBTPOD(QObject* Owner, TqoGlobal* Global);

    // The lines with IsNew 0 and the item's and unit's columns; no WHERE clause.
    static QString BuildSelectSql();
    // The lines with QtySaldo: the quantity less what live goods receipts and receipt-less
    // purchases took of it (the calling one of Code left out), never below 0. The caller
    // appends " WHERE TPOD.IdTPO = " id.
    static QString BuildSaldoSql(const QString& Code, int IdCalling);
    // Declares the fields of the line data set: IsNew, the table's columns, KdMBrg, NmMBrg,
    // MinStock, MaxStock, HasStock, KdMStn, NmMStn.
    static void DefineFields(TqoMemDataSet& Lines);

protected:
    QString LineColumns() const override;
    QString LineValues(const TqoMemDataSet& Lines, int Row) const override;
};
