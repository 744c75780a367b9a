#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

#include "forms/qoDocTable.h"
#include "foundation/qoCurrency.h"
#include "receivables/qoARTBPiut.h"

class TqoGlobal;
class TqoMemDataSet;

// One payment of payables ("PBH"): open items of one supplier settled with means of payment,
// in the supplier's currency at the payment's rate.
struct TTBHut {
    int IdTBHut = 0;
    QString BuktiTBHut;
    QDateTime TglTBHut = QDate::currentDate().startOfDay();
    int IdMSup = 0;
    Currency TotalNota;
    Currency TotalBayar;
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

    void Clear() { *this = TTBHut(); }
};

// One paid open item: "S" opening payable, "T" purchase, "R" return (negative), "K" correction.
struct TTBHutDI {
    int IdTBHutDI = 0;
    int IdTBHut = 0;
    QString JenisTRef = QStringLiteral("T");
    int IdTRef = 0;
    Currency Jml;
    QString Keterangan;
    int IsNew = 1;

    void Clear() { *this = TTBHutDI(); }
};

// One means of payment: "K" cash, "B" bank, "G" outgoing giro, "S" opening down payment, "D"
// down-payment document.
struct TTBHutDB {
    int IdTBHutDB = 0;
    int IdTBHut = 0;
    QString JenisMRef = QStringLiteral("K");
    int IdMRef = 0;
    Currency Jml;
    QString Keterangan;
    int IsNew = 1;

    void Clear() { *this = TTBHutDB(); }
};

// The payment headers; numbers BH/yy/mm/NNNN. Nothing refers to a payment: only the posted
// check locks it.
class TDBTBHut : public TqoDocTableOf<TTBHut> {
    Q_OBJECT
public:
    TDBTBHut(QObject* Owner, TqoGlobal* Global);

    static const QString JenisTrans;  // "PBH"
    static const TqoSettleSide& Side();

    // Plain: the live headers; Joined adds the supplier's and currency's code and name.
    static QString BuildListSql(bool LeaveOutVoid, bool Joined);
    // For reports: the paid items, and the means, of the live payments (void ones too).
    static QString BuildDetailSql();
    static QString BuildDetailBayarSql();
    QString SelectSql() const override;
    bool GetById(int Id, TTBHut& Record) override;
    void SetupBrowse(TFormqoBrowse& Browse) const override;

    // Inside the saving transaction, after the payment's lines are written: every item and
    // means weighed again under lock (CheckSettlementOf), then each item line keeps the
    // payment's rate (Kurs) and the paid document's (KursTRef) as they stand now.
    bool CheckSettlement(const TTBHut& Payment, QString& Message);

protected:
    QList<TqoColumn<TTBHut>> Columns() const override;
};

// The paid items of a payment.
class TDBTBHutDI : public TqoSettleLinesOf {
    Q_OBJECT
public:
    TDBTBHutDI(QObject* Owner, TqoGlobal* Global);

    // The lines (with the rates they were saved with, Kurs and KursTRef) and the item's
    // number (BuktiTRef), amount (NominalTRef, as stored) and due date; no WHERE clause.
    static QString BuildSelectSql();
    static void DefineFields(TqoMemDataSet& Lines);
};

// The means of payment of a payment.
class TDBTBHutDB : public TqoSettleLinesOf {
    Q_OBJECT
public:
    TDBTBHutDB(QObject* Owner, TqoGlobal* Global);

    // The lines with the means' code and name (KdMRef, NmMRef); no WHERE clause.
    static QString BuildSelectSql();
    static void DefineFields(TqoMemDataSet& Lines);
};
