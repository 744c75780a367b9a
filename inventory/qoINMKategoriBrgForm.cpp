/*
 * Lists the item categories. The constructor connects the table, its id field and the entry
 * window, then names the columns, and GetSQL supplies the rows. Each column's field name has to
 * match one the joined select returns.
 */
#include "inventory/qoINMKategoriBrgForm.h"

#include "foundation/qoGlobal.h"
#include "inventory/qoINMKategoriBrg.h"
#include "inventory/qoINMKategoriBrgInputForm.h"

TFormqoINMKategoriBrg::TFormqoINMKategoriBrg(QWidget* Owner, TqoGlobal* Global, const TMUser& User,
                                             int MenuId)
    : TFormqoMaster(Owner, Global, User, MenuId), DBMKategoriBrg(new TDBMKategoriBrg(this, Global))
{
    setWindowTitle(QStringLiteral("Master Kategori Barang"));
    ListOf<TFormqoINMKategoriBrgInput>(DBMKategoriBrg, &TMKategoriBrg::IdMKategoriBrg,
                                       QStringLiteral("Kategori"));
    // The accounts' columns wide enough for code and name.
    DataSource->SetColumns(
        {{QStringLiteral("Aktif"), QStringLiteral("Aktif"), 2, 50},
         {QStringLiteral("Kode"), QStringLiteral("KdMKategoriBrg"), 1, 100},
         {QStringLiteral("Nama"), QStringLiteral("NmMKategoriBrg"), 1, 150},
         {QStringLiteral("Sales Manager"), QStringLiteral("NmMSalesManager"), 1, 150},
         {QStringLiteral("Akun Persediaan"), QStringLiteral("KdNmMPrkPersediaan"), 1, 200},
         {QStringLiteral("Akun HPP"), QStringLiteral("KdNmMPrkHPP"), 1, 200},
         {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 160}});
    // Positions in the column list above; keep them in step when columns are added or moved.
    DefaultFilterFieldIdx1 = 2;
    DefaultFilterFieldIdx2 = 1;
    DefaultOrderFieldIdx = 1;
}

void TFormqoINMKategoriBrg::GetSQL(QStringList& SQL)
{
    QString list;
    // The false keeps inactive categories in the list; the true adds the joins, without which the
    // manager and account columns would have no field to show.
    DBMKategoriBrg->BuildListSql(false, true, list);
    SQL.clear();
    SQL << list;
}
