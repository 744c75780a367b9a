#include "inventory/qoINBrgLines.h"

#include "forms/qoBrowseForm.h"
#include "foundation/qoGlobal.h"
#include "inventory/qoINMBrg.h"
#include "platform/data/qoMemDataSet.h"

TqoINBrgLines::TqoINBrgLines(TqoMemDataSet* Lines, TqoGlobal* Global_, TDBMBrg* DBMBrg_,
                             QObject* Parent)
    : TqoMemDataSetModel(Lines, Parent), Global(Global_), DBMBrg(DBMBrg_)
{
}

bool TqoINBrgLines::setData(const QModelIndex& index, const QVariant& value, int role)
{
    TqoMemDataSet* ds = DataSet();
    const int f = FieldOf(index.column());
    if (!index.isValid() || role != Qt::EditRole || !IsColumnEditable(index.column()) || f < 0)
        return TqoMemDataSetModel::setData(index, value, role);
    if (ds->CurrentRow() != index.row() && !ds->SetRecNo(index.row() + 1)) {
        emit Refused(ds->LastError());
        return false;
    }
    // Leaving an empty cell empty changes nothing (an untouched new line stays untouched).
    if (value.toString().trimmed().isEmpty() && !ds->Value(index.row(), f).isValid())
        return true;
    if (ds->state() == TqoMemDataSet::dsInsert && !ds->RecordModified() && NewLine)
        NewLine(*ds);
    if (ds->Fields()[f].Name.compare(QStringLiteral("KdMBrg"), Qt::CaseInsensitive) == 0)
        return TakeKode(value.toString());
    return TqoMemDataSetModel::setData(index, value, role);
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
    if (ds->state() == TqoMemDataSet::dsBrowse && !ds->Edit()) return false;
    if (ds->state() == TqoMemDataSet::dsInsert && !ds->RecordModified() && NewLine)
        NewLine(*ds);
    ds->FieldByName(QStringLiteral("KdMBrg")).SetAsString(kode);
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
    }
    return true;
}

void TqoINBrgLines::Pick()
{
    if (IsReadOnly()) return;
    TFormqoBrowse* browse = DBMBrg->BrowseStock(JenisTrans, IdTrans ? IdTrans() : -1);
    if (!browse) return;
    browse->exec();
    if (browse->Selected) TakeKode(browse->SelectedKode);
}
