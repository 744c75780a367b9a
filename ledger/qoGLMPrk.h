#pragma once
#include <QDateTime>
#include <QString>

#include "forms/qoBrowseForm.h"
#include "foundation/query/qoTable.h"

class TqoGlobal;
class TDBTSAPrk;
struct TMJenisPrk;

// One row of qoGLMPrk: an account of the live chart (Periode 0) or of a period's copy.
struct TMPrk {
    int Periode = 0;
    int IdMPrk = 0;
    int IdMJenisPrk = 0;
    int IdMUserCreate = 0;
    int IdMUserUpdate = 0;
    QString KdMPrk;
    QString NmMPrk;
    QString Keterangan;
    QDateTime TglCreate;  // invalid: the platform's day 0
    QDateTime TglUpdate;
    bool Aktif = true;
    bool Hapus = false;

    void Clear() { *this = TMPrk(); }
};

// The chart of accounts. Users edit the live chart (Periode 0); the posting run freezes a
// copy of it under each posted period's number (same ids), which the ledger reports read.
class TDBMPrk : public TqoTableOf<TMPrk> {
    Q_OBJECT
public:
    // Owner is the window the lookup belongs to (a widget, or none).
    TDBMPrk(QObject* Owner, TqoGlobal* Global);

    bool ClearPeriode(int Periode);
    // Copies every row of period From, deleted ones included, to period To.
    bool CopyPeriode(int From, int To);
    // Live accounts added since period n's copy, or with another code, name, note or active
    // flag there: "Name (CODE), ..." in List. False when none or on failure.
    bool ChangedAccounts(int Periode, QString& List);
    // Whether anything still books to the account (an opening balance before the lock date
    // first, then the rules of InUse); the first use found fills Message. A check that
    // cannot run answers true: the account is kept.
    bool CheckInUse(int Id, const QString& Nama, QString& Message) override;
    void ListSQL(bool ActiveOnly, QString& Statement);
    // Of Ids, the accounts a cash box, bank account, customer, supplier, item category, item
    // (other than its category's) or giro names as its own, whose sub-ledger report a journal
    // on them leaves unchanged: one line each,
    // "Akun 1-110 Kas adalah akun kas Kas Toko; saldo laporan kas tidak ikut berubah.". False
    // when the statement failed (its error has been shown).
    bool SubledgerAccounts(const QList<int>& Ids, QStringList& Lines);

    // The entry rules before a save (mode 1 new, 2 edit), with the account type's code as
    // typed: false with the warning and the field to focus ("KdMPrk", "NmMPrk",
    // "KdMJenisPrk"). On success JenisPrk holds the chosen type.
    bool CheckRecord(const TMPrk& Record, int Mode, const QString& KdMJenisPrk,
                     TMJenisPrk& JenisPrk, QString& Message, QString& FieldName);

    // The lookup of active rows, made and set up on the first call; later calls return it.
    TFormqoBrowse* Browse();

protected:
    QList<TqoColumn<TMPrk>> Columns() const override;
    QList<TqoInUse> InUse() const override;
    // A new account comes with its opening-balance row (amount 0), in the same transaction.
    bool WriteRow(TMPrk& Record, int Mode, QString& Message) override;

private:
    TqoMasterLookup FBrowse;
    TDBTSAPrk* DBTSAPrk;
};
