#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

#include "cashbank/qoKBTGiroDoc.h"

// One giro clearing: incoming giros (MK 1) credited to the company's bank account IdMRek, or
// outgoing giros (MK 0) debited from the account they are drawn on. It stores no amount: its
// amount is the sum of its giros' Nominal.
struct TTCairGiro {
    int IdTCairGiro = 0;
    QString BuktiTCairGiro;
    QDateTime TglTCairGiro = QDate::currentDate().startOfDay();
    int MK = 0;
    int IdMRek = 0;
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
        *this = TTCairGiro();
        MK = mk;
    }
};

// One cleared giro; a cleared record gives the values of a new grid line.
struct TTCairGiroD {
    int IdTCairGiroD = 0;
    int IdTCairGiro = 0;
    int IdMGiro = 0;
    QString Keterangan;
    int MK = 0;
    int IsNew = 1;

    void Clear()
    {
        const int mk = MK;
        *this = TTCairGiroD();
        MK = mk;
    }
};

// The clearings of one direction ("KCG"). Numbers CM/yy/mm/NNNN (incoming) or CK/yy/mm/NNNN
// (outgoing); locked once posted ("Pencairan giro <number> sudah diposting.") or once a giro
// of it was bounced by a later bounce of the same direction. The list adds the account's
// KdMRek, NmMRek and KeteranganMRek (bank name, " a.n ", account name).
class TDBTCairGiro : public TDBTGiroDocOf<TTCairGiro> {
    Q_OBJECT
public:
    TDBTCairGiro(QObject* Owner, TqoGlobal* Global, int MK);

protected:
    QString ListNames() const override;
    QString ListJoins() const override;
    QList<TqoColumn<TTCairGiro>> Columns() const override;
};

// The cleared giros of the clearings of one direction.
class TDBTCairGiroD : public TDBTGiroDocD {
    Q_OBJECT
public:
    TDBTCairGiroD(QObject* Owner, TqoGlobal* Global, int MK);
};
