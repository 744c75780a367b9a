#pragma once
#include <QDateTime>
#include <QString>

#include "foundation/qoCurrency.h"
#include "foundation/qoFunction.h"
#include "foundation/query/qoTable.h"

class TqoGlobal;

// One fixed asset with straight-line monthly depreciation. PeriodeDepresiasi, AkkDepresiasi
// and NilaiBuku belong to the posting run: each posted month adds a month and the amount
// booked, and takes that amount off the book value.
struct TMFixedAsset {
    int IdMFixedAsset = 0;
    QString KdMFixedAsset;
    QString NmMFixedAsset;
    QDateTime TglPerolehan = FirstOfMonth();
    Currency HargaPerolehan;
    int UmurEkonomis = 48;
    Currency NilaiDepresiasi;
    int PeriodeDepresiasi = 0;
    Currency AkkDepresiasi;
    Currency NilaiBuku;
    int IdMPrkBiaya = 0;
    int IdMPrkAkumulasi = 0;
    int IdMUserCreate = 0;
    QDateTime TglCreate;
    int IdMUserUpdate = 0;
    QDateTime TglUpdate;
    bool Aktif = true;
    bool Hapus = false;
    QString Keterangan;

    void Clear() { *this = TMFixedAsset(); }
};

// The fixed-asset table (soft delete). Its saves never write the three posting-run columns
// from the record: a new asset, a copy made with Save As included, starts with no month
// depreciated, nothing accumulated and its price as book value; an edit keeps the stored
// months and accumulation and sets the book value to the price less the stored accumulation.
class TDBMFixedAsset : public TqoTableOf<TMFixedAsset> {
    Q_OBJECT
public:
    TDBMFixedAsset(QObject* Owner, TqoGlobal* Global);

    // Live assets with the codes and names of both accounts in the live chart.
    void BuildListSql(QString& SQL);
    QString SelectSql() const override;
    // True when the asset has a depreciated month (Message: "Asset " Text " sudah pernah
    // diposting."), and also when the check could not run (Message empty, the error has been
    // shown): such an asset is neither edited nor deleted. False for an undepreciated or
    // unknown asset.
    bool CheckPosted(int IdMFixedAsset, const QString& Text, QString& Message);
    // True while a posting run depreciates the asset: its stored acquisition date (0: none)
    // or Tgl, the earlier, lies before the end of the period being posted. Message is then
    // "Periode <month year> sedang diposting.", empty when the check could not run (refused
    // too). Inside a transaction a run that starts waits for it.
    bool HeldByRun(int IdMFixedAsset, const QDate& Tgl, QString& Message);
    // Price, life and monthly amount must be above zero; false with the warning's text.
    bool CheckAmounts(const TMFixedAsset& FixedAsset, QString& Message);

protected:
    QList<TqoColumn<TMFixedAsset>> Columns() const override;
    // A new asset starts undepreciated; the three starting values go back into the record.
    bool WriteRow(TMFixedAsset& Record, int Mode, QString& Message) override;
};
