#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

#include "forms/qoDocTable.h"
#include "foundation/qoCurrency.h"

class TqoGlobal;

// One row of qoAPTBeli, a purchase invoice ("PBL"): from a goods receipt (IdTLPB), a purchase
// order (IdTPO) or typed free. CaraBayar: 0 Cash, 1 DP, 2 credit; DiscP and PPNP are
// percentages.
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

// The purchase invoices, as the inventory side reads them: a purchase is found by id or
// number and picked; a delivery note sends its goods back.
class TDBTBeli : public TqoDocTableOf<TTBeli> {
    Q_OBJECT
public:
    TDBTBeli(QObject* Owner, TqoGlobal* Global);

    // "SELECT TBeli.*" of the live purchases with the receipt's and order's numbers and dates
    // (BuktiTLPB, TglTLPB, BuktiTPO, TglTPO, NoRef), KdMSup, NmMSup, KdMCurrency, NmMCurrency,
    // CaraBayarStr, JmlBayar (live payments) and Saldo; ExcludeVoid leaves void ones out,
    // IdTBeli (-1: all) names one.
    static QString BuildListSql(bool ExcludeVoid, int IdTBeli = -1);
    bool GetById(int IdTBeli, TTBeli& Record) override;
    // By number; Extra (where not blank) is ANDed and may name the list's columns. Void
    // purchases are found: the caller refuses them.
    bool GetByBukti(const QString& Bukti, const QString& Extra, TTBeli& Record);

    // The live, non-void purchases; the caller sets the second condition.
    void SetupBrowse(TFormqoBrowse& B) const override;

protected:
    QList<TqoColumn<TTBeli>> Columns() const override;
};

// The purchase lines.
class TDBTBeliD {
public:
    // "SELECT TBeliD.*, 0 as IsNew" with the item's KdMBrg, NmMBrg, MinStock, MaxStock,
    // HasStock and its unit's KdMStn, NmMStn; the caller appends WHERE and ORDER BY.
    static QString BuildSelectSql();
};
