#pragma once
#include <QDateTime>
#include <QString>

#include "cashbank/qoKBAccount.h"
#include "cashbank/qoKBTSARek.h"

class QWidget;

// One of the company's own bank accounts (qoKBMRek). KdMRek is the account number, NmMRek
// the account holder.
struct TMRek {
    int IdMRek = 0;
    QString KdMRek;
    QString NmMRek;
    int IdMBank = 0;
    int IdMPrk = 0;
    int IdMUserCreate = 0;
    QDateTime TglCreate;
    int IdMUserUpdate = 0;
    QDateTime TglUpdate;
    bool Aktif = true;
    bool Hapus = false;
    QString Keterangan;

    void Clear() { *this = TMRek(); }
};

// The bank-account table (means kind "B"), read by id and by number; CheckInUse's Nama is
// the account's number (KdMRek).
class TDBMRek : public TDBKBAccountOf<TMRek, TDBTSARek> {
    Q_OBJECT
public:
    // Owner is the window that holds the table class; the picker belongs to it.
    TDBMRek(QWidget* Owner, TqoGlobal* Global);

    // Every live account with its bank (KdMBank, NmMBank; a deleted bank too) and ledger
    // account (KdMPrk, NmMPrk, KdNmMPrk); only the active ones with OnlyActive. No ORDER BY.
    static void BuildListSql(bool OnlyActive, QString& SQL);

protected:
    QList<TqoColumn<TMRek>> Columns() const override;
};
