#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

#include "forms/qoDocTable.h"
#include "foundation/qoCurrency.h"
#include "foundation/query/qoDocLines.h"

class TqoGlobal;
class TqoMemDataSet;
namespace qoAR {
struct TRefSide;
}

// One side of the document that settles open items with means of payment: the receipt of
// receivables ("RBP") or the payment of payables ("PBH"). Its tables are named from Module
// and Object ("AR", "BPiut": qoARTBPiut with the item lines qoARTBPiutDI and the means lines
// qoARTBPiutDB, keys IdTBPiut, IdTBPiutDI, IdTBPiutDB, columns BuktiTBPiut and TglTBPiut,
// alias TBPiut); its party and open items are Refs', its means the lookup's side MeansSide.
struct TqoSettleSide {
    QString Module;
    QString Object;
    QString Code;
    int MeansSide = 1;
    const qoAR::TRefSide* Refs = nullptr;
    // JenisTRefStr of the detail statement: the CASE branches by kind.
    QString KindLabels;
    // A giro line's description (%1 the line alias) and the join it needs after the giro's.
    QString GiroText;
    QString GiroJoin;
    // "customer", "supplier"; "piutang", "hutang": the save's refusals.
    QString Owner;
    QString Balance;

    QString Alias() const { return QStringLiteral("T") + Object; }
    QString Table() const { return QStringLiteral("qo") + Module + Alias(); }
    QString Id() const { return QStringLiteral("Id") + Alias(); }

    static const TqoSettleSide& Receipt();
};

// The statements of a side (see TDBTBPiut), and the save's check of its lines.
QString SettleListSql(const TqoSettleSide& Side, bool LeaveOutVoid, bool Joined);
QString SettleDetailSql(const TqoSettleSide& Side);
QString SettleDetailBayarSql(const TqoSettleSide& Side);
QString SettleItemSelectSql(const TqoSettleSide& Side);
QString SettleMeansSelectSql(const TqoSettleSide& Side);
void DefineSettleItemFields(const TqoSettleSide& Side, TqoMemDataSet& Lines);
void DefineSettleMeansFields(const TqoSettleSide& Side, TqoMemDataSet& Lines);
// Inside the saving transaction, after the document IdDoc's lines are written: locks every
// open item, giro and down payment they name (in key order) and reads its balance again
// without this document. Refuses (Message) an item or means of another party, one that no
// longer exists, and lines of one item or means that together take more than its balance
// (for a negative item: more of its credit), or take it on the wrong side. A giro's balance
// is in the default currency: its lines weigh at the document's Rate. False with an empty
// Message when a read failed (the error has been shown).
bool CheckSettlementOf(TqoQuery& Query, TqoGlobal* Global, const TqoSettleSide& Side, int IdDoc, int IdParty,
                       double Rate, QString& Message);
// Before the live document IdDoc is voided or deleted, under its giros' lock rows: a giro it
// spends that was cleared or bounced meanwhile stays used in full, so giving it back would
// leave that giro with a balance. Refuses (Message) the first such giro; false with an empty
// Message when a read failed (the error has been shown).
bool CheckGirosKeptOf(TqoQuery& Query, TqoGlobal* Global, const TqoSettleSide& Side, int IdDoc, QString& Message);

// The item lines (IdT...DI) and means lines (IdT...DB) of a side's document.
class TqoSettleLinesOf : public TqoDocLines {
    Q_OBJECT
public:
    // Means: the means lines, else the item lines.
    TqoSettleLinesOf(QObject* Owner, TqoGlobal* Global, const TqoSettleSide& Side, bool Means);

protected:
    QString LineColumns() const override;
    QString LineValues(const TqoMemDataSet& Lines, int Row) const override;

private:
    const QString kind_, ref_;
};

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
class TDBTBPiutDI : public TqoSettleLinesOf {
    Q_OBJECT
public:
    TDBTBPiutDI(QObject* Owner, TqoGlobal* Global);

    // The lines with the item's number (BuktiTRef), amount (NominalTRef, as stored) and
    // due date; no WHERE clause.
    static QString BuildSelectSql();
    static void DefineFields(TqoMemDataSet& Lines);
};

// The means of payment of a receipt.
class TDBTBPiutDB : public TqoSettleLinesOf {
    Q_OBJECT
public:
    TDBTBPiutDB(QObject* Owner, TqoGlobal* Global);

    // The lines with the means' code and name (KdMRef, NmMRef); no WHERE clause.
    static QString BuildSelectSql();
    static void DefineFields(TqoMemDataSet& Lines);
};
