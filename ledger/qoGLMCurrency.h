#pragma once
#include <QDateTime>
#include <QString>

#include "forms/qoBrowseForm.h"
#include "foundation/query/qoTable.h"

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

    void Clear() { *this = TMCurrency(); }
};

// The currency master, the one access point to the base currency (IsDefault = 1).
// IsDefault is written as 1 only by SeedDefault: inserts and updates leave it alone, so a row
// inserted from a record copied off the base currency (Save As) is an ordinary currency.
class TDBMCurrency : public TqoTableOf<TMCurrency> {
    Q_OBJECT
public:
    TDBMCurrency(QObject* Owner, TqoGlobal* Global);

    // The live rows; ActiveOnly adds the Aktif line.
    static void BuildListSql(bool ActiveOnly, QString& SQL);

    bool GetDefault(TMCurrency& Currency);
    // The base currency; 0 and "" when none or on failure.
    int DefaultId();
    QString DefaultCode();

    // Inserts the base currency "IDR" "Rupiah" when the table holds no row at all (deleted
    // rows count). Serialised between workstations starting at the same moment.
    bool SeedDefault();

    // The lookup of the active currencies, made on the first call and kept (with its filter
    // and layout) until this object goes; its owner is this object's owner window.
    TFormqoBrowse* Browse();

protected:
    QList<TqoColumn<TMCurrency>> Columns() const override;
    // The base currency first, then masters, documents and their lines, giro, rates.
    QList<TqoInUse> InUse() const override;

private:
    TqoMasterLookup FBrowse;
};
