#pragma once
#include <QDateTime>
#include <QString>

#include "forms/qoBrowseForm.h"
#include "foundation/query/qoTable.h"

class QWidget;
class TqoGlobal;
class TDBTSAKas;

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

// The cash-account table: reads by id and code, the list query, the picker, the in-use check
// (CheckInUse's Nama: the account's name) and the save, which makes a new account's opening
// balance in the same transaction.
class TDBMKas : public TqoTableOf<TMKas> {
    Q_OBJECT
public:
    TDBMKas(QObject* Owner, TqoGlobal* Global);

    // Every live account with its ledger account (KdMPrk, NmMPrk, KdNmMPrk); only the active
    // ones with OnlyActive. No ORDER BY.
    static void BuildListSql(bool OnlyActive, QString& SQL);
    QString SelectSql() const override;

    // The picker of active accounts, made and set up on first use.
    TFormqoBrowse* Browse();

protected:
    QList<TqoColumn<TMKas>> Columns() const override;
    QList<TqoInUse> InUse() const override;
    bool WriteRow(TMKas& Record, int Mode, QString& Message) override;

private:
    TqoMasterLookup Browse_;
    TDBTSAKas* DBTSAKas;
};
