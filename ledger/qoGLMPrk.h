#pragma once
#include <QDateTime>
#include <QPointer>
#include <QString>

#include "foundation/query/qoQuery.h"

class TqoGlobal;
class TFormqoBrowse;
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

    TMPrk() { Clear(); }
    // Integers 0, texts empty, dates 0, active, not deleted.
    void Clear();
};

// The chart of accounts. Users edit the live chart (Periode 0); the posting run freezes a
// copy of it under each posted period's number (same ids), which the ledger reports read.
class TDBMPrk : public TqoQuery {
    Q_OBJECT
public:
    // Owner is the window the lookup belongs to (a widget, or none).
    TDBMPrk(QObject* Owner, TqoGlobal* Global);
    ~TDBMPrk() override;

    TqoGlobal* Global;

    // A live account and its opening-balance row (amount 0); the new id comes from the
    // insert and is written back into the record. Run inside the caller's transaction.
    bool InsertRow(TMPrk& Record);
    bool UpdateRow(const TMPrk& Record);
    bool SetHapus(int Id, int IdMUser);
    bool ClearPeriode(int Periode);
    // Copies every row of period From, deleted ones included, to period To.
    bool CopyPeriode(int From, int To);
    // Live accounts added since period n's copy, or with another code, name, note or active
    // flag there: "Name (CODE), ..." in List. False when none or on failure.
    bool ChangedAccounts(int Periode, QString& List);
    // Live accounts not deleted, active or not.
    bool GetById(int Id, TMPrk& Record);
    bool GetByKode(const QString& Kode, TMPrk& Record);
    bool KodeExists(const QString& Kode);
    // 0 when none or on failure.
    int GetIdByKode(const QString& Kode);
    // Whether anything still books to the account; the first use found fills Message.
    // A check that cannot run answers true: the account is kept.
    bool CheckInUse(int Id, const QString& Nama, QString& Message);
    void ListSQL(bool ActiveOnly, QString& Statement);
    void ReadRecord(TMPrk& Record);

    // The entry rules before a save (mode 1 new, 2 edit), with the account type's code as
    // typed: false with the warning and the field to focus ("KdMPrk", "NmMPrk",
    // "KdMJenisPrk"). On success JenisPrk holds the chosen type.
    bool CheckRecord(const TMPrk& Record, int Mode, const QString& KdMJenisPrk,
                     TMJenisPrk& JenisPrk, QString& Message, QString& FieldName);
    // Mode 1 inserts (with the opening balance), mode 2 updates, in one transaction.
    bool SaveRow(TMPrk& Record, int Mode);

    // The lookup of active rows, made and set up on the first call; later calls return it.
    TFormqoBrowse* Browse();
    void SetupBrowse();

private:
    QPointer<TFormqoBrowse> FBrowse;
    TDBTSAPrk* DBTSAPrk;
    bool getWhere(const QString& Condition, TMPrk& Record);
};
