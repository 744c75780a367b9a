#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

#include "forms/qoPartyOpening.h"
#include "foundation/qoCurrency.h"
#include "foundation/qoFunction.h"

class TqoGlobal;

// One supplier opening row: an old note (IsDP false, "Hutang") or an old advance paid to the
// supplier (IsDP true, "Uang Muka"), in the row's currency at its rate. KdMSup, NmMSup,
// KdMCurrency and NmMCurrency come with the read, for display.
struct TTSASup {
    int IdTSASup = 0;
    int IdMSup = 0;
    QDateTime TglTSASup = FirstOfMonth();
    bool IsDP = false;
    QString BuktiTSASup;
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
    QString KdMSup;
    QString NmMSup;
    QString KdMCurrency;
    QString NmMCurrency;

    void Clear() { *this = TTSASup(); }
};

// The supplier opening rows; numbers unique among live rows of live suppliers. A note is
// lowered by payments (JmlHut, SaldoHut), an advance by payments that use it, cash and bank
// receipts that refund it and replacements of outgoing giros (JmlDP, SaldoDP). Editable only
// until the first posting and while no later document uses the row.
class TDBTSASup : public TqoOpeningTableOf<TTSASup> {
    Q_OBJECT
public:
    TDBTSASup(QObject* Owner, TqoGlobal* Global);

    static const TqoOpeningSide& SupplierSide();
    // One row per live supplier with JmlHut and JmlDP (see OpeningSummarySql).
    static QString BuildSummarySql(bool ActiveOnly);
    // The rows with JmlHut, SaldoHut, JmlDP, SaldoDP (see OpeningDetailSql).
    static QString BuildListSql(bool ActiveOnly);

protected:
    QList<TqoColumn<TTSASup>> Columns() const override;
    QList<TqoInUse> OpeningUses(bool CountVoid) const override;
};
