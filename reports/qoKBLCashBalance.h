#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

#include "foundation/query/qoQuery.h"

class TqoGlobal;
class TDBTKurs;
namespace qoAR {
class TDBTRef;
}
namespace qoAP {
class TDBTRef;
}

// The choices of the cash balance projection: the as-of day, the supplier and customer
// texts as filters ("%text%"; blank: no condition, so a giro without a party stays) and the
// order: 0 document date, 1 due date, 2 document number.
struct TCashBalanceFilter {
    QDate AsOf;
    QString KdMSup{}, NmMSup{}, KdMCust{}, NmMCust{};
    int Order = 0;
};

// The projection of the money to come in and go out as of one day, spread over weekly
// buckets by due date: the open receivable and payable items (in the default currency at
// the rate of the day) and the giros not cleared by then. Every source gives the row IsPiut,
// IsGiro, Jenis, BuktiTrans, TglTrans, TglJT, NominalPiut, SaldoPiut, NominalHut, SaldoHut,
// IdMCust, IdMSup, IdMCurrency, NominalAsli (as typed), SupCust, KdMCust, NmMCust, KdMSup,
// NmMSup, Keterangan.
class TDBLCashBalance : public TqoQuery {
    Q_OBJECT
public:
    enum { BucketCount = 10 };

    TDBLCashBalance(QObject* Owner, TqoGlobal* Global);

    TqoGlobal* const Global;
    qoAR::TDBTRef* DBTRefPiut;
    qoAP::TDBTRef* DBTRefHut;
    TDBTKurs* DBTKurs;

    // The Monday of the week of AsOf: the first day of the bucket "Minggu Ini".
    static QDate StartOfTheWeek(const QDate& AsOf);
    // The bucket names, in order: MingguLalu, MingguIni, Minggu1 ... Minggu7, MingguSelanjutnya.
    static QStringList BucketNames();
    // The bucket captions of the workbook and the report, "d MMM": "< W", "W - W+6", ...,
    // "W+49 - W+55", ">= W+56".
    static QStringList BucketCaptions(const QDate& AsOf);

    void BuildPiutSql(QString& SQL, const QDate& AsOf) const;
    void BuildHutSql(QString& SQL, const QDate& AsOf) const;
    // The giros not cleared (nor bounced) by AsOf with their whole Nominal; void giros count
    // for nothing.
    void BuildGiroMSql(QString& SQL, const QDate& AsOf) const;
    void BuildGiroKSql(QString& SQL, const QDate& AsOf) const;
    // The whole statement: the buckets over the four sources, the filters and the order.
    QString BuildSql(const TCashBalanceFilter& Filter) const;
    // Whether every foreign currency of the open items has a rate as of AsOf; else false with
    // the message that names it (empty when a query failed and has been shown).
    bool CheckRates(const QDate& AsOf, QString& Message);
};
