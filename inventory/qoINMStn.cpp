/*
 * Turns the three short names of a kind into the table description that the shared master class
 * works from, so one class can serve three tables that differ in nothing but their names.
 */
#include "inventory/qoINMStn.h"

const TDBMKlasifikasi::TKind TDBMKlasifikasi::Stn{"qoINMStn", "Stn", "Satuan"};
const TDBMKlasifikasi::TKind TDBMKlasifikasi::JenisBrg{"qoINMJenisBrg", "JenisBrg", "Jenis barang"};
const TDBMKlasifikasi::TKind TDBMKlasifikasi::Merk{"qoINMMerk", "Merk", "Merk"};

namespace {

// For Stn this gives table qoINMStn, alias MStn, fields IdMStn, KdMStn and NmMStn, the noun
// "satuan" and the caption "Kode Satuan".
TqoTableInfo infoOf(const TDBMKlasifikasi::TKind& K)
{
    const QString entity = QLatin1String(K.Entity);
    const QString label = QLatin1String(K.Label);
    return {.Table = QLatin1String(K.Table), .Alias = QStringLiteral("M") + entity,
            .IdField = QStringLiteral("IdM") + entity, .KodeField = QStringLiteral("KdM") + entity,
            .NamaField = QStringLiteral("NmM") + entity, .Noun = label.toLower(),
            .KodeCaption = QStringLiteral("Kode ") + label};
}

}  // namespace

TDBMKlasifikasi::TDBMKlasifikasi(QObject* Owner, TqoGlobal* Global, const TKind& Kind)
    : TDBINMasterOf(Owner, Global, infoOf(Kind), QLatin1String(Kind.Label) + u' ',
                    &TMKlasifikasi::Id, &TMKlasifikasi::Kode, &TMKlasifikasi::Nama)
{
}

QList<TqoColumn<TMKlasifikasi>> TDBMKlasifikasi::Columns() const
{
    return MasterColumns();
}
