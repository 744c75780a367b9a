#pragma once
#include <QDateTime>
#include <QString>

#include "foundation/qoCurrency.h"
#include "foundation/query/qoQuery.h"

class TqoGlobal;

// One stock-card row as a stock document hands it to the card hook.
struct TLKartuStock {
    int IdMBrg = 0;
    QString JenisTrans;
    int IdTrans = 0;
    int IdTransD = 0;
    int IdTransRef = 0;
    QString BuktiTrans;
    QDateTime TglTrans{QDate(2000, 1, 1), QTime(0, 0)};
    QDateTime TglUpdate{QDate(2000, 1, 1), QTime(0, 0)};
    int Qty = 0;
    Currency HrgStn;
    Currency DiscP;
    Currency DiscV;
    Currency SubTotal;
    Currency DiscPMaster;
    Currency DiscVMaster;
    Currency DPP;
    Currency PPNPMaster;
    Currency PPNVMaster;
    Currency Netto;
    Currency HPP;

    // Numbers 0, texts empty, both dates 2000-01-01.
    void Clear() { *this = TLKartuStock(); }
    void SetData(int IdMBrg, const QString& JenisTrans, int IdTrans, int IdTransD,
                 int IdTransRef, const QString& BuktiTrans, const QDateTime& TglTrans,
                 const QDateTime& TglUpdate, int Qty, Currency HrgStn, Currency DiscP,
                 Currency DiscV, Currency SubTotal, Currency DiscPMaster, Currency DiscVMaster,
                 Currency DPP, Currency PPNPMaster, Currency PPNVMaster, Currency Netto,
                 Currency HPP);
};

// The place where a stored stock card would be kept. Like the position hook it stores
// nothing (the card is computed from the documents) and answers true.
class TDBLKartuStock : public TqoQuery {
    Q_OBJECT
public:
    TDBLKartuStock(QObject* Owner, TqoGlobal* Global);

    bool InsertRow(const TLKartuStock& Row);
    bool Delete(const QString& JenisTrans, int IdTrans);
};
