#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

#include "forms/qoDocTable.h"
#include "foundation/qoCurrency.h"
#include "foundation/query/qoDocLines.h"

class TqoGlobal;
class TqoMemDataSet;

// One customer down payment ("RDP"): money handed over before any invoice, kept as the
// customer's credit until receipts, refunds or giro replacements use it up.
struct TTDPCust {
    int IdTDPCust = 0;
    QString BuktiTDPCust;
    QDateTime TglTDPCust = QDate::currentDate().startOfDay();
    int IdMCust = 0;
    Currency Total;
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

    void Clear() { *this = TTDPCust(); }
};

// One cash ("K") or bank ("B") account the down payment went into.
struct TTDPCustD {
    int IdTDPCustD = 0;
    int IdTDPCust = 0;
    QString JenisMRef = QStringLiteral("K");
    int IdMRef = 0;
    Currency Jml;
    int IsNew = 1;

    void Clear() { *this = TTDPCustD(); }
};

// The down-payment headers; numbers DPM/yy/mm/NNNN drawn inside the saving transaction.
class TDBTDPCust : public TqoDocTableOf<TTDPCust> {
    Q_OBJECT
public:
    TDBTDPCust(QObject* Owner, TqoGlobal* Global);

    static const QString JenisTrans;  // "RDP"

    // Plain: the live headers; Joined adds the customer's and currency's code and name and
    // Saldo, what receipts, refunds and replacements of incoming giros left of Total.
    static QString BuildListSql(bool LeaveOutVoid, bool Joined);
    // Every line of the live headers with their number, date, Void, customer and currency.
    static QString BuildDetailSql();
    QString SelectSql() const override;
    // Read from the joined list, void rows included.
    bool GetById(int Id, TTDPCust& Record) override;
    void SetupBrowse(TFormqoBrowse& Browse) const override;

protected:
    QList<TqoColumn<TTDPCust>> Columns() const override;
    QList<TqoInUse> InUse() const override;
};

class TDBTDPCustD : public TqoDocLines {
    Q_OBJECT
public:
    TDBTDPCustD(QObject* Owner, TqoGlobal* Global);

    // The lines with the account's code, name and description; no WHERE clause.
    static QString BuildSelectSql();
    // The line data set's fields: IsNew, the columns, KdMRef, NmMRef, Keterangan.
    static void DefineFields(TqoMemDataSet& Lines);

protected:
    QString LineColumns() const override;
    QString LineValues(const TqoMemDataSet& Lines, int Row) const override;
};

// The three uses of a customer's down payment of kind Jenis ("D" a document, "S" an opening
// row), joined on On as TBPiutDB, TTransferD and TGantiGiroD, each with its sum Jml: live
// receipts, refunds (cash/bank payments, MK 0) and replacements of incoming giros (MK 1),
// the last two at the line's rate (0 for a rate of 0).
QString DownPaymentUseJoins(const QString& Jenis, const QString& On);
// What those uses leave of Amount.
QString DownPaymentSaldoSql(const QString& Amount);
