#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

#include "foundation/qoCurrency.h"
#include "forms/qoDocTable.h"
#include "foundation/query/qoDocLines.h"

class TqoGlobal;
class TqoMemDataSet;

// One row of qoARTSO, a sales order ("PO In"). DeliveryTime in days; the terms as a
// quotation's; GaransiValue with two decimals, GaransiJangkaWaktu 0 Tahun, 1 Bulan,
// 2 Minggu, 3 Hari.
struct TTSO {
    int IdTSO = 0;
    QString BuktiTSO;
    QDateTime TglTSO = QDate::currentDate().startOfDay();
    int IdTPenawaran = 0;
    int IdMSales = 0;
    int IdMSalesManager = 0;
    int IdMCust = 0;
    int DeliveryTime = 14;
    int CaraBayar = 0;
    int CaraBayarDPP = 50;
    int CaraBayarTempo = 30;
    QString CaraBayarKeterangan;
    QString TempatPenyerahan;
    Currency GaransiValue = Currency(1);
    int GaransiJangkaWaktu = 0;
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

    void Clear() { *this = TTSO(); }
};

// One line of qoARTSOD with the grid's display columns; Clear keeps the four texts.
struct TTSOD {
    int IdTSOD = 0;
    int IdTSO = 0;
    int IdTPenawaranD = 0;
    int IdMBrg = 0;
    int Qty = 0;
    Currency HrgStn;
    Currency DiscP;
    Currency DiscV;
    Currency SubTotal;
    int IsNew = 1;
    QString KdMBrg;
    QString NmMBrg;
    QString KdMStn;
    QString NmMStn;

    void Clear()
    {
        TTSOD cleared;
        cleared.KdMBrg = KdMBrg;
        cleared.NmMBrg = NmMBrg;
        cleared.KdMStn = KdMStn;
        cleared.NmMStn = NmMStn;
        *this = cleared;
    }
};

// The sales orders. The number (SO/yy/MM/NNNN, a counter per month) is the document's code
// (KodeExists, GetIdByKode among live orders, void ones included). Realisation is computed
// on demand against the live delivery notes and the invoices made without one, the calling
// document left out; the statements that compute it build temporary tables first and so run
// outside any transaction.
class TDBTSO : public TqoDocTableOf<TTSO> {
    Q_OBJECT
public:
    // Posted: "PO In <number> sudah diposting.".
    TDBTSO(QObject* Owner, TqoGlobal* Global);

    // The orders: "SELECT TSO.*" of the live rows; Joined adds IsTerealisasi (realised when
    // the order's whole quantity is covered, lines taken together), the quotation's number
    // and date, the masters' codes and names, DeliveryTimeStr, CaraBayarStr, GaransiStr;
    // the delivery notes ("ISJ") or invoices ("RJL") of Code leave IdCalling out.
    // ExcludeVoid leaves void orders out; IdTSO (-1: all) names one. Each row sums only its
    // own deliveries. False when the build failed (the error has been shown).
    bool BuildListSql(bool ExcludeVoid, bool Joined, int IdTSO, const QString& Code,
                      int IdCalling, QString& SQL) const;
    // Every order line of the live orders with QtySJ and QtyJual, the header's number, date,
    // DeliveryTime, Void, the masters, item and unit; the caller appends conditions.
    bool BuildDetailSql(QString& SQL) const;

    // The order through the joined list, void ones included; Extra (on the list's columns,
    // "IsTerealisasi = 0") must hold too. False when there is none or it could not be read.
    bool GetById(int IdTSO, TTSO& Record) override;
    bool GetByIdWhere(int IdTSO, const QString& Code, int IdCalling, const QString& Extra,
                      TTSO& Record);
    bool GetByBukti(const QString& Bukti, const QString& Code, int IdCalling,
                    const QString& Extra, TTSO& Record);

    // The open, non-void orders' picker; SetBrowseSql names the calling document.
    void SetupBrowse(TFormqoBrowse& Browse) const override;

protected:
    // The print count is the printing's and Void the list's: an edit never writes them back.
    QList<TqoColumn<TTSO>> Columns() const override;
    // Delivery notes, purchase orders, invoices, in this order.
    QList<TqoInUse> InUse() const override;

private:
    bool getListed(const QString& Condition, int IdTSO, const QString& Code, int IdCalling,
                   const QString& Extra, TTSO& Record);
};

// The order lines, written from the entry window's line data set.
class TDBTSOD : public TqoDocLines {
    Q_OBJECT
public:
    TDBTSOD(QObject* Owner, TqoGlobal* Global);

    // The lines with IsNew 0 and the item's and unit's columns; no WHERE clause.
    static QString BuildSelectSql();
    // The lines with QtySaldo: the quantity less what live delivery notes and note-less
    // invoices took of it (the calling one of Code left out), never below 0. The caller
    // appends " WHERE TSOD.IdTSO = " id " ORDER BY TSOD.IdTSOD ".
    static QString BuildSaldoSql(const QString& Code, int IdCalling);
    // Declares the fields of the line data set: IsNew, the table's columns, KdMBrg, NmMBrg,
    // MinStock, MaxStock, HasStock, KdMStn, NmMStn.
    static void DefineFields(TqoMemDataSet& Lines);
    // The current grid row into the record, or the record into the current row (in edit
    // state): every column but the two keys.
    static void ReadLine(TqoMemDataSet& Lines, TTSOD& Line);
    static void WriteLine(TqoMemDataSet& Lines, const TTSOD& Line);

protected:
    QString LineColumns() const override;
    QString LineValues(const TqoMemDataSet& Lines, int Row) const override;
};
