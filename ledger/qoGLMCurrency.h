#pragma once
#include <QDateTime>
#include <QPointer>
#include <QString>

#include "foundation/query/qoQuery.h"

class TFormqoBrowse;
class TqoGlobal;

// One row of qoGLMCurrency.
struct TMCurrency {
    int IdMCurrency = 0;
    QString KdMCurrency;
    QString NmMCurrency;
    bool IsDefault = false;
    int IdMUserCreate = 0;
    QDateTime TglCreate;
    int IdMUserUpdate = 0;
    QDateTime TglUpdate;
    bool Aktif = true;
    bool Hapus = false;
    QString Keterangan;

    TMCurrency() { Clear(); }
    // Everything zero or empty, Aktif true.
    void Clear();
};

// The currency master, the one access point to the base currency (IsDefault = 1).
// IsDefault is written as 1 only by SeedDefault: a row inserted from a record copied off
// the base currency (Save As) is an ordinary currency.
class TDBMCurrency : public TqoQuery {
    Q_OBJECT
public:
    TDBMCurrency(QObject* Owner, TqoGlobal* Global);
    ~TDBMCurrency() override;

    TqoGlobal* Global;

    // The live rows; ActiveOnly adds the Aktif line.
    static void BuildListSql(bool ActiveOnly, QString& SQL);

    // Both time stamps are the server's clock; the record's id becomes the new row's id.
    bool InsertRow(TMCurrency& Currency);
    // The creation pair stays; TglUpdate is the server's clock.
    bool UpdateRow(const TMCurrency& Currency);
    bool SetHapus(int IdMCurrency, int IdMUser);

    // Live rows, active or not; false when none or on failure.
    bool GetById(int IdMCurrency, TMCurrency& Currency);
    bool GetByKode(const QString& KdMCurrency, TMCurrency& Currency);
    bool GetDefault(TMCurrency& Currency);
    bool KodeExists(const QString& KdMCurrency);
    int GetIdByKode(const QString& KdMCurrency);
    // The base currency; 0 and "" when none or on failure.
    int DefaultId();
    QString DefaultCode();

    // Whether the currency may not be deleted; Message names the reason. A usage query that
    // fails counts as a use (its error box has been shown).
    bool CheckInUse(int IdMCurrency, const QString& Text, QString& Message);

    // Inserts the base currency "IDR" "Rupiah" when the table holds no row at all (deleted
    // rows count). Serialised between workstations starting at the same moment.
    bool SeedDefault();

    void ReadRecord(TMCurrency& Currency);

    // The lookup of the active currencies, made on the first call and kept (with its filter
    // and layout) until this object goes; its owner is this object's owner window.
    TFormqoBrowse* Browse();
    static void SetupBrowse(TFormqoBrowse& Browse);

private:
    QPointer<TFormqoBrowse> FBrowse;

    bool getWhere(const QString& Condition, TMCurrency& Currency);
    bool insert(TMCurrency& Currency, bool IsDefault);
};
