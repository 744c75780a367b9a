#include "ledger/qoGLPrkLines.h"

#include "forms/qoBrowseForm.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"

namespace {

QString side(bool Debit, const char* Stem)
{
    return QLatin1String(Stem) + (Debit ? QLatin1Char('D') : QLatin1Char('K'));
}

}  // namespace

QString PrkLinesColumns()
{
    return QStringLiteral(", MPrkD.KdMPrk as KdMPrkD, MPrkD.NmMPrk as NmMPrkD, "
                          "MPrkK.KdMPrk as KdMPrkK, MPrkK.NmMPrk as NmMPrkK");
}

QString PrkLinesJoins(const QString& Alias)
{
    QString joins;
    for (const char* side : {"D", "K"})
        joins += QStringLiteral("LEFT OUTER JOIN qoGLMPrk MPrk%2 ON (%1.IdMPrk%2 = MPrk%2.IdMPrk AND "
                                "MPrk%2.Periode = 0)\n")
                     .arg(Alias, QLatin1String(side));
    return joins;
}

void DefinePrkFields(TqoMemDataSet& L)
{
    L.AddField(QStringLiteral("KdMPrkD"), TqoFieldKind::String, 100);
    L.AddField(QStringLiteral("NmMPrkD"), TqoFieldKind::String, 255);
    L.AddField(QStringLiteral("KdMPrkK"), TqoFieldKind::String, 100);
    L.AddField(QStringLiteral("NmMPrkK"), TqoFieldKind::String, 255);
}

TqoGLPrkLines::TqoGLPrkLines(TqoMemDataSet* Lines, TqoGlobal* Global_, QObject* Parent)
    : TqoMemDataSetModel(Lines, Parent), Global(Global_), DBPrk(new TDBMPrk(Parent, Global_))
{
    connect(Lines, &TqoMemDataSet::currentChanged, this, &TqoGLPrkLines::AccountChanged);
}

bool TqoGLPrkLines::setData(const QModelIndex& index, const QVariant& value, int role)
{
    TqoMemDataSet* ds = DataSet();
    const int f = FieldOf(index.column());
    if (!index.isValid() || role != Qt::EditRole || !IsColumnEditable(index.column()) || f < 0)
        return TqoMemDataSetModel::setData(index, value, role);
    if (ds->CurrentRow() != index.row() && !ds->SetRecNo(index.row() + 1)) {
        emit Refused(ds->LastError());
        return false;
    }
    const QString field = ds->Fields()[f].Name;
    const bool blank = value.toString().trimmed().isEmpty();
    // Leaving an empty cell empty changes nothing (an untouched new line stays untouched).
    if (blank && !ds->Value(index.row(), f).isValid())
        return true;
    if (ds->state() == TqoMemDataSet::dsInsert && !ds->RecordModified() && NewLine)
        NewLine(*ds);
    for (bool debit : {true, false})
        if (field.compare(side(debit, "KdMPrk"), Qt::CaseInsensitive) == 0)
            return TakeKode(debit, value.toString());
    if (!TqoMemDataSetModel::setData(index, value, role))
        return false;
    // An amount on a side that names its account empties the other side's amount.
    for (bool debit : {true, false}) {
        const QString amount = debit ? JmlDField : JmlKField;
        const QString other = debit ? JmlKField : JmlDField;
        if (!amount.isEmpty() && field.compare(amount, Qt::CaseInsensitive) == 0 &&
            !ds->FieldByName(side(debit, "KdMPrk")).AsString().trimmed().isEmpty())
            ds->FieldByName(other).SetAsCurrency(0);
    }
    return true;
}

void TqoGLPrkLines::clearSide(bool Debit)
{
    TqoMemDataSet* ds = DataSet();
    ds->FieldByName(side(Debit, "IdMPrk")).SetAsInteger(0);
    ds->FieldByName(side(Debit, "KdMPrk")).SetAsString(QString());
    ds->FieldByName(side(Debit, "NmMPrk")).SetAsString(QString());
    const QString amount = Debit ? JmlDField : JmlKField;
    if (!amount.isEmpty())
        ds->FieldByName(amount).SetAsCurrency(0);
    (Debit ? MPrkD : MPrkK) = TqoRef();
}

bool TqoGLPrkLines::TakeKode(bool Debit, const QString& Kode)
{
    TqoMemDataSet* ds = DataSet();
    const QString kode = Kode.trimmed().toUpper();
    TqoRef found;
    if (!kode.isEmpty()) {
        // A look-up cut off by a lost connection asks again once the connection is back.
        TqoFind answer = TqoFind::Failed;
        ReadAgainAfterReconnect(Global->Connection, [&] {
            answer = DBPrk->FindRef(kode, found);
            return answer != TqoFind::Failed;
        });
        if (answer == TqoFind::NotFound)
            emit Refused(QStringLiteral("Kode Akun %1 tidak ada.").arg(kode));
        if (answer != TqoFind::Found)
            return false;
    }
    TqoRef& account = Debit ? MPrkD : MPrkK;
    account = found;
    if (ds->IsEmpty() && !ds->Append())
        return false;
    if (ds->state() == TqoMemDataSet::dsInsert && !ds->RecordModified() && NewLine)
        NewLine(*ds);
    ds->FieldByName(side(Debit, "KdMPrk")).SetAsString(kode);
    if (ds->FieldByName(side(Debit, "IdMPrk")).AsInteger() != account.Id) {
        ds->FieldByName(side(Debit, "IdMPrk")).SetAsInteger(account.Id);
        ds->FieldByName(side(Debit, "NmMPrk")).SetAsString(account.Nama);
        if (NoteFromAccount)
            ds->FieldByName(QStringLiteral("Keterangan")).SetAsString(account.Nama);
    }
    if (!kode.isEmpty() &&
        !ds->FieldByName(side(!Debit, "KdMPrk")).AsString().trimmed().isEmpty())
        clearSide(!Debit);
    emit AccountChanged();
    return true;
}

void TqoGLPrkLines::Pick(bool Debit)
{
    if (IsReadOnly())
        return;
    TFormqoBrowse* browse = DBPrk->Browse();
    browse->Where2Text.clear();
    browse->FilterText.clear();
    browse->exec();
    if (browse->Selected)
        TakeKode(Debit, browse->SelectedKode);
}

void TqoGLPrkLines::PickAt(int Column)
{
    const int f = FieldOf(Column);
    if (f < 0)
        return;
    const QString field = DataSet()->Fields()[f].Name;
    for (bool debit : {true, false})
        if (field.compare(side(debit, "KdMPrk"), Qt::CaseInsensitive) == 0)
            Pick(debit);
}

QString TqoGLPrkLines::AccountText()
{
    TqoMemDataSet* ds = DataSet();
    QString name;
    if (!ds->IsEmpty()) {
        if (ds->FieldByName(QStringLiteral("IdMPrkD")).AsInteger() != 0)
            name = ds->FieldByName(QStringLiteral("NmMPrkD")).AsString();
        else if (ds->FieldByName(QStringLiteral("IdMPrkK")).AsInteger() != 0)
            name = ds->FieldByName(QStringLiteral("NmMPrkK")).AsString();
    }
    return QStringLiteral("Nama Akun : ") + name;
}
