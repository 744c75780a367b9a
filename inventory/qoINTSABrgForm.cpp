/*
 * Shows the opening stock list and decides what may be done in it. FormShow sets the permissions
 * from the posting state before the base class shows the window, and GetSQL prepares the joined
 * select for the base class. Rows are edited in TFormqoINTSABrgInput, which checks the posting
 * state for itself.
 */
#include "inventory/qoINTSABrgForm.h"

#include "foundation/qoGlobal.h"
#include "inventory/qoINTSABrg.h"
#include "inventory/qoINTSABrgInputForm.h"

TFormqoINTSABrg::TFormqoINTSABrg(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                                 const QString& Name)
    : TFormqoMaster(Owner, Global, User, MenuId, Name), DBTSABrg(new TDBTSABrg(this, Global))
{
    setWindowTitle(QStringLiteral("Saldo Awal Barang"));
    // The entry window itself turns an edit of a posted row into viewing.
    ListOf<TFormqoINTSABrgInput>(DBTSABrg, &TTSABrg::IdTSABrg, QString());
    DataSource->SetColumns(
        {{QStringLiteral("Kode"), QStringLiteral("KdMBrg"), 1, 100},
         {QStringLiteral("Nama"), QStringLiteral("NmMBrg"), 1, 180},
         {QStringLiteral("Qty"), QStringLiteral("Qty"), 3, 60, QStringLiteral("#,##0")},
         {QStringLiteral("HPP"), QStringLiteral("HPP"), 7, 80, QStringLiteral("#,##0.##")},
         {QStringLiteral("SubTotal"), QStringLiteral("SubTotal"), 7, 100, QStringLiteral("#,##0.##")},
         {QStringLiteral("Kategori"), QStringLiteral("NmMKategoriBrg"), 1, 100},
         {QStringLiteral("Merk"), QStringLiteral("NmMMerk"), 1, 100},
         {QStringLiteral("Tipe"), QStringLiteral("TipeBrgStr"), 1, 200},
         {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 240}});
}

void TFormqoINTSABrg::FormShow()
{
    // The permissions are set once per showing: a posting run while the list is open does not
    // change AllowEdit, and the entry window's own check covers that case.
    AllowNew = false;
    AllowDelete = false;
    // Editable until the first posting; a posting state that cannot be read counts as posted.
    AllowEdit = Global->NextPostingPeriode() == 1;
    DefaultFilterFieldIdx1 = 1;
    DefaultFilterFieldIdx2 = 0;
    DefaultOrderFieldIdx = 0;
    TFormqoMaster::FormShow();
}

void TFormqoINTSABrg::GetSQL(QStringList& SQL)
{
    // Inactive items are listed too. DesignSQL has to be filled before the base class's GetSQL
    // runs.
    DBTSABrg->BuildListSql(false, DesignSQL);
    TFormqoMaster::GetSQL(SQL);
}
