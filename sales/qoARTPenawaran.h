#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

#include "foundation/qoCurrency.h"
#include "forms/qoDocTable.h"
#include "foundation/query/qoDocLines.h"

class TqoGlobal;
class TqoMemDataSet;

// One row of qoARTPenawaran, a quotation. CaraBayar: 0 Tunai, 1 DP, 2 Piutang;
// GaransiJangkaWaktu: 0 Tahun, 1 Bulan, 2 Minggu, 3 Hari; StatusPenawaran: 0 Baru,
// 1 Diterima, 2 Ditolak, 3 Pending. DiscP and PPNP are percentages.
struct TTPenawaran {
    int IdTPenawaran = 0;
    QString BuktiTPenawaran;
    QDateTime TglTPenawaran = QDate::currentDate().startOfDay();
    int IdMSales = 0;
    int IdMSalesManager = 0;
    int IdMCust = 0;
    QString Attn;
    QString NoPermintaanPenawaran;
    int MasaBerlaku = 30;
    int CaraBayar = 0;
    int CaraBayarDPP = 50;
    int CaraBayarTempo = 30;
    QString CaraBayarKeterangan;
    QString TempatPenyerahan;
    int GaransiValue = 1;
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
    int StatusPenawaran = 0;
    int IdMUserCreate = 0;
    QDateTime TglCreate;
    int IdMUserUpdate = 0;
    QDateTime TglUpdate;
    int CountEdit = 0;
    int CountPrint = 0;
    bool Void = false;
    bool Hapus = false;
    QString Keterangan;

    void Clear() { *this = TTPenawaran(); }
};

// One line of qoARTPenawaranD; a cleared record gives a new grid line's values.
struct TTPenawaranD {
    int IdTPenawaranD = 0;
    int IdTPenawaran = 0;
    int IdMBrg = 0;
    int Qty = 0;
    Currency HrgStn;
    Currency DiscP;
    Currency DiscV;
    Currency SubTotal;
    QString DeliveryTime;
    QString Keterangan;
    int IsNew = 1;

    void Clear() { *this = TTPenawaranD(); }
};

// The quotations ("Surat Penawaran"). The number (yyyy-NNNN, a counter per calendar year) is
// the document's code: KodeExists and GetIdByKode look among live quotations, void ones
// included; GetById and GetByKode read through the joined list, so void ones are found and
// deleted ones are not. What sales orders and delivery notes made of a quotation is computed
// on demand by the detail and line statements, which build their temporary tables first and
// so run outside any transaction.
class TDBTPenawaran : public TqoDocTableOf<TTPenawaran> {
    Q_OBJECT
public:
    TDBTPenawaran(QObject* Owner, TqoGlobal* Global);

    // StatusPenawaran alone: no audit columns change.
    bool SetStatusPenawaran(int IdTPenawaran, int Status);

    // The quotations: "SELECT TPenawaran.*" of the live rows; Joined adds the salesman's,
    // manager's, customer's and currency's codes and names (empty when missing) and
    // MasaBerlakuStr, CaraBayarStr, GaransiStr, StatusPenawaranStr. ExcludeVoid leaves void
    // ones out, IdTPenawaran (-1: all) names one.
    QString BuildListSql(bool ExcludeVoid, bool Joined, int IdTPenawaran) const;
    // The joined list with void rows, and BuktiTSO, BuktiTPO, BuktiTSJ: the numbers of the
    // live orders, purchase orders and order-less delivery notes drawn from each quotation.
    QString BuildLinkedListSql() const;
    // Every line of the live quotations with QtySO and QtySJ (what live orders and
    // order-less delivery notes took of it), the header's number, date, Attn, Void, masters,
    // item and unit; the caller appends its conditions and order. False when the build
    // failed (the error has been shown); SQL then stays empty.
    bool BuildDetailSql(QString& SQL) const;
    // Every quotation line with the header's terms and texts, the item, unit, brand and
    // category, QtySO and QtySJ.
    bool BuildLineListSql(QString& SQL) const;

    // The picker of valid documents' windows: the live, non-void quotations, by number.
    void SetupBrowse(TFormqoBrowse& Browse) const override;

protected:
    // The joined list of every id: GetById and GetByKode read through it.
    QString SelectSql() const override;
    // The print count is the printing's, Void the list's and the status its own setter's:
    // an edit never writes them back.
    QList<TqoColumn<TTPenawaran>> Columns() const override;
    // Delivery notes, purchase orders, sales orders, invoices, in this order.
    QList<TqoInUse> InUse() const override;
};

// The quotation lines, written from the entry window's line data set.
class TDBTPenawaranD : public TqoDocLines {
    Q_OBJECT
public:
    TDBTPenawaranD(QObject* Owner, TqoGlobal* Global);

    // The lines with IsNew 0 and the item's and unit's columns; no WHERE clause.
    static QString BuildSelectSql();
    // Declares the fields of the line data set: IsNew, the table's columns, KdMBrg, NmMBrg,
    // TipeBrg, MinStock, MaxStock, HasStock, KdMStn, NmMStn.
    static void DefineFields(TqoMemDataSet& Lines);

protected:
    QString LineColumns() const override;
    QString LineValues(const TqoMemDataSet& Lines, int Row) const override;
};
