#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

#include "cashbank/qoKBTGiroDoc.h"
#include "cashbank/qoKBTTransfer.h"
#include "foundation/qoCurrency.h"

// One giro replacement: how a bounced giro of one direction (IdMGiro; MK 1 incoming, the
// customer brings the replacement, MK 0 outgoing, the company gives it) was made good, by
// lines of means of payment; TotalGanti is their sum.
struct TTGantiGiro {
    int IdTGantiGiro = 0;
    QString BuktiTGantiGiro;
    QDateTime TglTGantiGiro = QDate::currentDate().startOfDay();
    int MK = 0;
    int IdMGiro = 0;
    Currency TotalGanti;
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

    // Everything but the direction, which the record keeps for its life.
    void Clear()
    {
        const int mk = MK;
        *this = TTGantiGiro();
        MK = mk;
    }
};

// One means of a replacement: a cash or bank account, a giro of the replaced giro's register,
// a down payment of its party or a ledger account, with its amount in the default currency.
struct TTGantiGiroD {
    int IdTGantiGiroD = 0;
    int IdTGantiGiro = 0;
    QString JenisMRef = QStringLiteral("P");
    int IdMRef = 0;
    Currency Jml;
    int IdMCurrency = 0;
    double Kurs = 1;
    QString Keterangan;
    int MK = 0;
    int IsNew = 1;

    void Clear()
    {
        const int mk = MK;
        *this = TTGantiGiroD();
        MK = mk;
    }
};

// The replacements of one direction ("KGG"). Numbers GM/yy/mm/NNNN (incoming) or GK/yy/mm/NNNN
// (outgoing), counted over this table alone; locked only once posted ("Penggantian giro
// <number> sudah diposting."). The list adds the replaced giro's KdMGiro, NmMGiro and
// KeteranganMGiro ("Giro Bank <bank>" / "Giro Rek <account>").
class TDBTGantiGiro : public TDBTGiroDocOf<TTGantiGiro> {
    Q_OBJECT
public:
    TDBTGantiGiro(QObject* Owner, TqoGlobal* Global, int MK);

protected:
    QString ListNames() const override;
    QString ListJoins() const override;
    QList<TqoColumn<TTGantiGiro>> Columns() const override;
};

// The means of the replacements of one direction: the replaced giro's side, so incoming
// giros and customers' down payments for MK 1, outgoing giros and suppliers' for MK 0.
class TDBTGantiGiroD : public TDBTMeansD {
    Q_OBJECT
public:
    TDBTGantiGiroD(QObject* Owner, TqoGlobal* Global, int MK);

    const int MK;
};
