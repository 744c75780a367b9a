/*
 * Builds the list windows of the three classification masters on one shared window. The shared
 * constructor takes the table from the kind, names the columns after it and sets the default
 * filter and order; the list text then comes from the table class. Each concrete window adds the
 * one thing the base cannot know, the entry window its rows open in.
 */
#include "inventory/qoINMStnForm.h"

#include "foundation/qoGlobal.h"

TFormqoINMKlasifikasi::TFormqoINMKlasifikasi(QWidget* Owner, TqoGlobal* Global, const TMUser& User,
                                             int MenuId,
                                             const TFormqoINMKlasifikasiInput::TKind& Kind)
    : TFormqoMaster(Owner, Global, User, MenuId),
      DBMKlasifikasi(new TDBMKlasifikasi(this, Global, *Kind.Table))
{
    setWindowTitle(QStringLiteral("Master ") + QLatin1String(Kind.Label));
    const QString entity = QLatin1String(Kind.Table->Entity);
    DataSource->SetColumns({{QStringLiteral("Aktif"), QStringLiteral("Aktif"), 2, 50},
                            {QStringLiteral("Kode"), QStringLiteral("KdM") + entity, 1, 100},
                            {QStringLiteral("Nama"), QStringLiteral("NmM") + entity, 1, 150},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 330}});
    // The indexes count from 0 in the column list above: 2 is Nama, 1 is Kode.
    DefaultFilterFieldIdx1 = 2;
    DefaultFilterFieldIdx2 = 1;
    DefaultOrderFieldIdx = 1;
}

void TFormqoINMKlasifikasi::GetSQL(QStringList& SQL)
{
    QString list;
    // Inactive rows are wanted here, so ActiveOnly is false; Joined makes no difference, as these
    // tables refer to no other.
    DBMKlasifikasi->BuildListSql(false, false, list);
    SQL.clear();
    SQL << list;
}

TFormqoINMStn::TFormqoINMStn(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId)
    : TFormqoINMKlasifikasi(Owner, Global, User, MenuId, TFormqoINMKlasifikasiInput::Stn)
{
    // Must be the kind handed to the base constructor: the table comes from that one, the label
    // from this one.
    ListOfKind<TFormqoINMStnInput>(TFormqoINMKlasifikasiInput::Stn);
}

TFormqoINMJenisBrg::TFormqoINMJenisBrg(QWidget* Owner, TqoGlobal* Global, const TMUser& User,
                                       int MenuId)
    : TFormqoINMKlasifikasi(Owner, Global, User, MenuId, TFormqoINMKlasifikasiInput::JenisBrg)
{
    ListOfKind<TFormqoINMJenisBrgInput>(TFormqoINMKlasifikasiInput::JenisBrg);
}

TFormqoINMMerk::TFormqoINMMerk(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId)
    : TFormqoINMKlasifikasi(Owner, Global, User, MenuId, TFormqoINMKlasifikasiInput::Merk)
{
    ListOfKind<TFormqoINMMerkInput>(TFormqoINMKlasifikasiInput::Merk);
}
