/*
 * Fills the item fields of a grid line from an item code. The constructor hooks TakeKode to the
 * KdMBrg column, and Pick sends the code chosen in the item window through the same method, so
 * typed and picked codes meet the same checks. TakeKode finishes its look-ups before it touches
 * the dataset, so a refused code leaves the line's fields as they were.
 */
#include "inventory/qoINBrgLines.h"

#include "forms/qoBrowseForm.h"
#include "foundation/qoGlobal.h"
#include "inventory/qoINMBrg.h"
#include "platform/data/qoMemDataSet.h"

TqoINBrgLines::TqoINBrgLines(TqoMemDataSet* Lines, TqoGlobal* Global_, TDBMBrg* DBMBrg_,
                             QObject* Parent)
    : TqoMemDataSetModel(Lines, Parent), Global(Global_), DBMBrg(DBMBrg_)
{
    SetCodeColumn(QStringLiteral("KdMBrg"), TakenAgainAfterReconnect(Global->Connection, QStringLiteral("Kode barang"), [this](const QString& Kode) {
                      return TakeKode(Kode);
                  }));
}

bool TqoINBrgLines::TakeKode(const QString& Kode)
{
    TqoMemDataSet* ds = DataSet();
    const QString kode = Kode.trimmed().toUpper();
    TMBrg item;
    if (!kode.isEmpty()) {
        TqoRef ref;
        const TqoFind found = DBMBrg->FindRef(kode, ref);
        if (found == TqoFind::Failed) return false;
        if (found == TqoFind::NotFound) {
            Global->ShowWarning(QStringLiteral("Kode barang %1 tidak ada.").arg(kode));
            return false;
        }
        if (!ref.Aktif) {
            Global->ShowWarning(QStringLiteral("Barang %1 tidak aktif.").arg(kode));
            return false;
        }
        if (!DBMBrg->GetById(ref.Id, item)) return false;
    }
    // An insert or edit already under way is kept; a line that is only being browsed must enter
    // edit before its fields can be set.
    if (ds->state() == TqoMemDataSet::dsBrowse && !ds->Edit()) return false;
    // The defaults go into a fresh line before the item's fields, as they could otherwise
    // overwrite the code just taken.
    if (ds->state() == TqoMemDataSet::dsInsert && !ds->RecordModified() && NewLine)
        NewLine(*ds);
    ds->FieldByName(QStringLiteral("KdMBrg")).SetAsString(kode);
    // Taking the code of the item already on the line leaves its names and stock values alone, so
    // a changed NmMBrgShow survives. A blank code always goes in and writes the values of the
    // untouched item record.
    if (ds->FieldByName(QStringLiteral("IdMBrg")).AsInteger() != item.IdMBrg || kode.isEmpty()) {
        ds->FieldByName(QStringLiteral("IdMBrg")).SetAsInteger(item.IdMBrg);
        ds->FieldByName(QStringLiteral("NmMBrg")).SetAsString(item.NmMBrg);
        ds->FieldByName(QStringLiteral("KdMStn")).SetAsString(item.KdMStn);
        ds->FieldByName(QStringLiteral("NmMStn")).SetAsString(item.NmMStn);
        // Lines that print their own item name or weigh the stock carry these too.
        if (ds->FieldIndex(QStringLiteral("NmMBrgShow")) >= 0)
            ds->FieldByName(QStringLiteral("NmMBrgShow")).SetAsString(item.NmMBrg);
        if (ds->FieldIndex(QStringLiteral("HasStock")) >= 0)
            ds->FieldByName(QStringLiteral("HasStock")).SetAsInteger(item.HasStock ? 1 : 0);
        for (const auto& [field, value] : {std::pair{"MinStock", item.MinStock}, {"MaxStock", item.MaxStock}})
            if (ds->FieldIndex(QLatin1String(field)) >= 0)
                ds->FieldByName(QLatin1String(field)).SetAsInteger(value);
    }
    return true;
}

void TqoINBrgLines::Pick()
{
    if (IsReadOnly()) return;
    // Without an IdTrans function the picker gets -1 as the document id.
    TFormqoBrowse* browse =
        WithStock ? DBMBrg->BrowseStock(JenisTrans, IdTrans ? IdTrans() : -1) : DBMBrg->Browse();
    if (!browse) return;
    browse->exec();
    if (browse->Selected) TakeKode(browse->SelectedKode);
}
