/*
 * Shows the item table as a list whose columns depend on Mode. The public constructor delegates to
 * the protected one with Mode 1, which creates the table object and the columns; the title and the
 * entry window are set after that. GetSQL reads through the same DBMBrg, so the rows follow the
 * Mode it was built with.
 */
#include "inventory/qoINMBrgForm.h"

#include "foundation/qoGlobal.h"
#include "inventory/qoINMBrg.h"
#include "inventory/qoINMBrgInputForm.h"

TFormqoINMBrg::TFormqoINMBrg(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId)
    : TFormqoINMBrg(Owner, Global, User, MenuId, 1)
{
    setWindowTitle(QStringLiteral("Master Barang"));
    ListOf<TFormqoINMBrgInput>(DBMBrg, &TMBrg::IdMBrg, QStringLiteral("Barang"));
}

// Sets neither the title nor the entry window, so a constructor built on this one has to do both.
TFormqoINMBrg::TFormqoINMBrg(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                             int Mode)
    : TFormqoMaster(Owner, Global, User, MenuId), DBMBrg(new TDBMBrg(this, Global, Mode))
{
    const bool items = Mode == 1;
    // The sections serve positive, negative and zero: 1250 shows as 1,250, -5 as (5) and 0 as a
    // dash.
    const QString count = QStringLiteral("#,##0;(#,##0);-");
    // The cost items' list keeps the item columns hidden: the filter and order choices still
    // count them. The accounts' columns are wide enough for code and name.
    DataSource->SetColumns(
        {{QStringLiteral("Aktif"), QStringLiteral("Aktif"), 2, 50},
         {QStringLiteral("Kode"), QStringLiteral("KdMBrg"), 1, 100},
         {QStringLiteral("Nama"), QStringLiteral("NmMBrg"), 1, 150},
         {QStringLiteral("Kategori"), QStringLiteral("NmMKategoriBrg"), 1, 120, {}, {}, items},
         {QStringLiteral("Merk"), QStringLiteral("NmMMerk"), 1, 120, {}, {}, items},
         {QStringLiteral("Satuan"), QStringLiteral("NmMStn"), 1, 100, {}, {}, items},
         {QStringLiteral("Tipe Barang"), QStringLiteral("TipeBrgStr"), 1, 200, {}, {}, items},
         {QStringLiteral("Min Stock"), QStringLiteral("MinStock"), 3, 70, count, {}, items},
         {QStringLiteral("Max Stock"), QStringLiteral("MaxStock"), 3, 70, count, {}, items},
         {QStringLiteral("Akun Persediaan"), QStringLiteral("KdNmMPrkPersediaan"), 1, 200, {}, {}, items},
         {QStringLiteral("Akun HPP"), QStringLiteral("KdNmMPrkHPP"), 1, 200, {}, {}, items},
         {QStringLiteral("Akun Biaya"), QStringLiteral("KdNmMPrkBiaya"), 1, 200, {}, {}, !items},
         {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, items ? 160 : 240}});
    // These are positions in the column list above, so a column added or moved near its start
    // changes what they point at.
    DefaultFilterFieldIdx1 = 2;
    DefaultFilterFieldIdx2 = 1;
    DefaultOrderFieldIdx = 1;
}

void TFormqoINMBrg::GetSQL(QStringList& SQL)
{
    SQL.clear();
    // The false keeps inactive items in the list, where the Aktif column tells them apart.
    SQL << DBMBrg->BuildListSql(false, true);
}
