#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

#include "receivables/qoARTDPCust.h"

// One supplier down payment ("PDP"): money paid to a supplier in advance, in the supplier's
// currency, used up by payments of payables, refunds (cash/bank receipts) and replacements
// of bounced outgoing giros.
struct TTDPSup {
    int IdTDPSup = 0;
    QString BuktiTDPSup;
    QDateTime TglTDPSup = QDate::currentDate().startOfDay();
    int IdMSup = 0;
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

    void Clear() { *this = TTDPSup(); }
};

// One cash ("K") or bank ("B") account the money was paid from.
struct TTDPSupD {
    int IdTDPSupD = 0;
    int IdTDPSup = 0;
    QString JenisMRef = QStringLiteral("K");
    int IdMRef = 0;
    Currency Jml;
    int IsNew = 1;

    void Clear() { *this = TTDPSupD(); }
};

// The down-payment headers; numbers DPK/yy/mm/NNNN. Locked once posted, or named by a cash/bank
// receipt, a replacement of an outgoing giro (a void one too) or a payment, in that order.
class TDBTDPSup : public TqoDownPaymentTableOf<TTDPSup> {
    Q_OBJECT
public:
    TDBTDPSup(QObject* Owner, TqoGlobal* Global);

    static const QString JenisTrans;  // "PDP"
    static const TqoDPSide& Side();

    // Plain: the live headers; Joined adds the supplier's and currency's code and name and
    // Saldo, what payments, refunds and replacements of outgoing giros left of Total.
    static QString BuildListSql(bool LeaveOutVoid, bool Joined);
    // Every line of the live headers with their number, date, Void, supplier and currency.
    static QString BuildDetailSql();

protected:
    QList<TqoColumn<TTDPSup>> Columns() const override;
};

class TDBTDPSupD : public TqoDownPaymentLinesOf {
    Q_OBJECT
public:
    TDBTDPSupD(QObject* Owner, TqoGlobal* Global);

    // The lines with the account's code, name and description; no WHERE clause.
    static QString BuildSelectSql();
    static void DefineFields(TqoMemDataSet& Lines);
};
