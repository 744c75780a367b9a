#pragma once
#include <QDateTime>
#include <QString>

#include "forms/qoBrowseForm.h"
#include "foundation/query/qoTable.h"

class QWidget;
class TqoGlobal;
class TDBTSARek;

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

// The bank-account table: the reads by id and by number, the list query, the picker, the
// in-use check (CheckInUse's Nama: the account's number, KdMRek) and the save, which makes a
// new account's opening balance in the same transaction.
class TDBMRek : public TqoTableOf<TMRek> {
    Q_OBJECT
public:
    // Owner is the window that holds the table class; the picker belongs to it.
    TDBMRek(QWidget* Owner, TqoGlobal* Global);

    // Every live account with its bank (KdMBank, NmMBank) and ledger account (KdMPrk, NmMPrk,
    // KdNmMPrk); only the active ones with OnlyActive. No ORDER BY.
    static void BuildListSql(bool OnlyActive, QString& SQL);
    QString SelectSql() const override;

    // The picker of active accounts, made and set up on first use.
    TFormqoBrowse* Browse();

protected:
    QList<TqoColumn<TMRek>> Columns() const override;
    QList<TqoInUse> InUse() const override;
    bool WriteRow(TMRek& Record, int Mode, QString& Message) override;

private:
    TqoMasterLookup Browse_;
    TDBTSARek* DBTSARek;
};
