#pragma once
#include <QDateTime>
#include <QString>

#include "cashbank/qoKBAccount.h"
#include "cashbank/qoKBTSAKas.h"

// One of the company's cash accounts (qoKBMKas) with the ledger account it posts to.
struct TMKas {
    int IdMKas = 0;
    QString KdMKas;
    QString NmMKas;
    int IdMPrk = 0;
    int IdMUserCreate = 0;
    QDateTime TglCreate;
    int IdMUserUpdate = 0;
    QDateTime TglUpdate;
    bool Aktif = true;
    bool Hapus = false;
    QString Keterangan;

    void Clear() { *this = TMKas(); }
};

// The cash-account table (means kind "K"); CheckInUse's Nama is the account's name.
class TDBMKas : public TDBKBAccountOf<TMKas, TDBTSAKas> {
    Q_OBJECT
public:
    TDBMKas(QObject* Owner, TqoGlobal* Global);

    // Every live account with its ledger account (KdMPrk, NmMPrk, KdNmMPrk); only the active
    // ones with OnlyActive. No ORDER BY.
    static void BuildListSql(bool OnlyActive, QString& SQL);

protected:
    QList<TqoColumn<TMKas>> Columns() const override;
};
