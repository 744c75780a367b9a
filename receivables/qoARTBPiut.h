#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

#include "forms/qoDocTable.h"
#include "foundation/qoCurrency.h"
#include "foundation/query/qoDocLines.h"

class TqoGlobal;
class TqoMemDataSet;

// One receipt of payment ("RBP"): open items of one customer settled with means of payment.
struct TTBPiut {
    int IdTBPiut = 0;
    QString BuktiTBPiut;
    QDateTime TglTBPiut = QDate::currentDate().startOfDay();
    int IdMCust = 0;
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

    void Clear() { *this = TTBPiut(); }
};

// One settled open item: "S" opening note, "T" invoice, "R" return (negative), "K" correction.
struct TTBPiutDI {
    int IdTBPiutDI = 0;
    int IdTBPiut = 0;
    QString JenisTRef = QStringLiteral("T");
    int IdTRef = 0;
    Currency Jml;
    QString Keterangan;
    int IsNew = 1;

    void Clear() { *this = TTBPiutDI(); }
};

// One means of payment: "K" cash, "B" bank, "G" incoming giro, "S" opening down payment,
// "D" down-payment document.
struct TTBPiutDB {
    int IdTBPiutDB = 0;
    int IdTBPiut = 0;
    QString JenisMRef = QStringLiteral("K");
    int IdMRef = 0;
    Currency Jml;
    QString Keterangan;
    int IsNew = 1;

    void Clear() { *this = TTBPiutDB(); }
};

// The receipt headers; numbers BP/yy/mm/NNNN. Nothing refers to a receipt: only the posted
// check locks it.
class TDBTBPiut : public TqoDocTableOf<TTBPiut> {
    Q_OBJECT
public:
    TDBTBPiut(QObject* Owner, TqoGlobal* Global);

    static const QString JenisTrans;  // "RBP"

    // Plain: the live headers; Joined adds the customer's and currency's code and name.
    static QString BuildListSql(bool LeaveOutVoid, bool Joined);
    // For reports: the settled items, and the means, of the live receipts (void ones too).
    static QString BuildDetailSql();
    static QString BuildDetailBayarSql();
    QString SelectSql() const override;
    bool GetById(int Id, TTBPiut& Record) override;
    void SetupBrowse(TFormqoBrowse& Browse) const override;

    // Inside the saving transaction, after the receipt's lines are written: locks every open
    // item, giro and down payment they name (in key order) and reads its balance again
    // without this receipt. Refuses (Message) an item or means of another customer, one
    // that no longer exists, and lines of one item or means that together take more than
    // its balance (for a negative item: more of its credit). False with an empty Message
    // when a read failed (the error has been shown).
    bool CheckSettlement(const TTBPiut& Receipt, QString& Message);

protected:
    QList<TqoColumn<TTBPiut>> Columns() const override;
};

// The settled items of a receipt.
class TDBTBPiutDI : public TqoDocLines {
    Q_OBJECT
public:
    TDBTBPiutDI(QObject* Owner, TqoGlobal* Global);

    // The lines with the item's number (BuktiTRef), amount (NominalTRef, as stored) and
    // due date; no WHERE clause.
    static QString BuildSelectSql();
    static void DefineFields(TqoMemDataSet& Lines);

protected:
    QString LineColumns() const override;
    QString LineValues(const TqoMemDataSet& Lines, int Row) const override;
};

// The means of payment of a receipt.
class TDBTBPiutDB : public TqoDocLines {
    Q_OBJECT
public:
    TDBTBPiutDB(QObject* Owner, TqoGlobal* Global);

    // The lines with the means' code and name (KdMRef, NmMRef); no WHERE clause.
    static QString BuildSelectSql();
    static void DefineFields(TqoMemDataSet& Lines);

protected:
    QString LineColumns() const override;
    QString LineValues(const TqoMemDataSet& Lines, int Row) const override;
};
