#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

#include "cashbank/qoKBTGiroDoc.h"

// One giro bounce: cleared giros of one direction that came back unpaid. It names no account
// and stores no amount (its amount is the sum of its giros' Nominal); from its date it takes
// back what its giros' clearings moved in the bank accounts, and its giros become bounced and
// so open to replacement.
struct TTTolakGiro {
    int IdTTolakGiro = 0;
    QString BuktiTTolakGiro;
    QDateTime TglTTolakGiro = QDate::currentDate().startOfDay();
    int MK = 0;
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
        *this = TTTolakGiro();
        MK = mk;
    }
};

// The bounces of one direction ("KTG"). Numbers TM/yy/mm/NNNN (incoming) or TK/yy/mm/NNNN
// (outgoing); locked once posted ("Tolakan giro <number> sudah diposting.") or once a giro of
// it was replaced by a replacement of the same direction. The list adds the currency's
// KdMCurrency and NmMCurrency.
class TDBTTolakGiro : public TDBTGiroDocOf<TTTolakGiro> {
    Q_OBJECT
public:
    TDBTTolakGiro(QObject* Owner, TqoGlobal* Global, int MK);

protected:
    QString ListNames() const override;
    QString ListJoins() const override;
    QList<TqoColumn<TTTolakGiro>> Columns() const override;
};

// The bounced giros of the bounces of one direction.
class TDBTTolakGiroD : public TDBTGiroDocD {
    Q_OBJECT
public:
    TDBTTolakGiroD(QObject* Owner, TqoGlobal* Global, int MK);
};
