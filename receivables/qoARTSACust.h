#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

#include "foundation/qoCurrency.h"
#include "foundation/qoFunction.h"
#include "forms/qoPartyOpening.h"
#include "foundation/query/qoTable.h"

class TqoGlobal;

// One customer opening row: an old note (IsDP false) or an old down payment (IsDP true).
// KdMCust and NmMCust come with the read, for display.
struct TTSACust {
    int IdTSACust = 0;
    int IdMCust = 0;
    int IdMSales = 0;
    QDateTime TglTSACust = FirstOfMonth();
    bool IsDP = false;
    QString BuktiTSACust;
    QDateTime TglNota = FirstOfMonth();
    QDateTime TglJT = FirstOfMonth().addDays(30);
    Currency Jml;
    int IdMCurrency = 0;
    double Kurs = 1;
    int IdMUserCreate = 0;
    QDateTime TglCreate;
    int IdMUserUpdate = 0;
    QDateTime TglUpdate;
    bool Hapus = false;
    QString Keterangan;
    QString KdMCust;
    QString NmMCust;

    void Clear() { *this = TTSACust(); }
};

// The opening rows; numbers unique among live rows of live customers. Editable only until
// the first posting and while no later document uses the row.
class TDBTSACust : public TqoOpeningTableOf<TTSACust> {
    Q_OBJECT
public:
    TDBTSACust(QObject* Owner, TqoGlobal* Global);

    // The customers' side of the opening balances.
    static const TqoOpeningSide& CustomerSide();
    // One row per live customer (ActiveOnly: active ones) with its default currency and the
    // sums of its live notes (JmlPiut) and down payments (JmlDP).
    static QString BuildListSql(bool ActiveOnly);
    // The live rows of live customers with JmlPiut, SaldoPiut, JmlDP, SaldoDP and the
    // customer's, salesman's and currency's codes and names.
    static QString BuildDetailSql(bool ActiveOnly);

protected:
    QList<TqoColumn<TTSACust>> Columns() const override;
    QList<TqoInUse> OpeningUses(bool CountVoid) const override;
};
