/*
 * Connects account codes typed or picked in a line grid with the chart of accounts. TqoGLPrkLines
 * serves lines with a debit and a credit side, and TqoPrkColumn serves lines with a single
 * account; both register TakeKode as the handler of their code column, and Pick feeds the chosen
 * code through that same method. The id, code and name of an account are written together so that
 * a line stays consistent. The free functions supply the SQL and the fields that the two-sided
 * lines need.
 */
#include "ledger/qoGLPrkLines.h"

#include "forms/qoBrowseForm.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "platform/data/qoMemDataSet.h"

namespace {

QString side(bool Debit, const char* Stem)
{
    // Builds a side's field name: side(true, "KdMPrk") gives KdMPrkD and side(false, "KdMPrk")
    // gives KdMPrkK.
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
    // A line normally fills one side, so the other side's id matches no account; the outer join
    // keeps such a line with null names. The Periode test sits in the ON clause for the same
    // reason: in a WHERE clause it would drop these lines.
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
    for (bool debit : {true, false})
        SetCodeColumn(side(debit, "KdMPrk"), TakenAgainAfterReconnect(Global->Connection, QStringLiteral("Kode Akun"), [this, debit](const QString& Kode) {
                          return TakeKode(debit, Kode);
                      }));
    // An amount on a side that names its account empties the other side's amount.
    connect(this, &TqoMemDataSetModel::Written, this, [this](const QString& Field) {
        // The other side is emptied only if this side already names an account. With a debit code
        // present, writing 500 to JmlDField sets JmlKField to 0; without the code both amounts
        // stay.
        TqoMemDataSet* ds = DataSet();
        for (bool debit : {true, false}) {
            const QString amount = debit ? JmlDField : JmlKField;
            const QString other = debit ? JmlKField : JmlDField;
            if (!amount.isEmpty() && Field.compare(amount, Qt::CaseInsensitive) == 0 &&
                !ds->FieldByName(side(debit, "KdMPrk")).AsString().trimmed().isEmpty())
                ds->FieldByName(other).SetAsCurrency(0);
        }
    });
}

void TqoGLPrkLines::clearSide(bool Debit)
{
    TqoMemDataSet* ds = DataSet();
    ds->FieldByName(side(Debit, "IdMPrk")).SetAsInteger(0);
    ds->FieldByName(side(Debit, "KdMPrk")).SetAsString(QString());
    ds->FieldByName(side(Debit, "NmMPrk")).SetAsString(QString());
    const QString amount = Debit ? JmlDField : JmlKField;
    // Templates leave the amount field names empty, so there is no amount to reset.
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
        // NotFound is reported here, while other failures return without a message. Both leave
        // before the line is touched.
        const TqoFind answer = DBPrk->FindRef(kode, found);
        if (answer == TqoFind::NotFound)
            emit Refused(QStringLiteral("Kode Akun %1 tidak ada.").arg(kode));
        if (answer != TqoFind::Found)
            return false;
    }
    TqoRef& account = Debit ? MPrkD : MPrkK;
    account = found;
    // A grid without lines has no current record to write into, so one is appended first.
    if (ds->IsEmpty() && !ds->Append())
        return false;
    // The defaults must come before the code: a NewLine handler may reset the account ids and the
    // note, which would wipe values written earlier.
    if (ds->state() == TqoMemDataSet::dsInsert && !ds->RecordModified() && NewLine)
        NewLine(*ds);
    ds->FieldByName(side(Debit, "KdMPrk")).SetAsString(kode);
    // Typing the same account's code again leaves name and note alone, so a note edited by hand
    // survives. A different account replaces the name and, for templates, the note.
    if (ds->FieldByName(side(Debit, "IdMPrk")).AsInteger() != account.Id) {
        ds->FieldByName(side(Debit, "IdMPrk")).SetAsInteger(account.Id);
        ds->FieldByName(side(Debit, "NmMPrk")).SetAsString(account.Nama);
        if (NoteFromAccount)
            ds->FieldByName(QStringLiteral("Keterangan")).SetAsString(account.Nama);
    }
    // Only a real code empties the opposite side; blanking one side leaves the other as it is.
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
    // Both texts are cleared on each call, before the lookup opens. Leaving it without a choice
    // changes nothing in the line.
    browse->Where2Text.clear();
    browse->FilterText.clear();
    browse->exec();
    if (browse->Selected)
        TakeKode(Debit, browse->SelectedKode);
}

void TqoGLPrkLines::PickAt(int Column)
{
    // A column without a field gives a negative index, which must not reach the field list.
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
        // Tests the ids rather than the names, so a debit account wins even if its name is blank.
        if (ds->FieldByName(QStringLiteral("IdMPrkD")).AsInteger() != 0)
            name = ds->FieldByName(QStringLiteral("NmMPrkD")).AsString();
        else if (ds->FieldByName(QStringLiteral("IdMPrkK")).AsInteger() != 0)
            name = ds->FieldByName(QStringLiteral("NmMPrkK")).AsString();
    }
    return QStringLiteral("Nama Akun : ") + name;
}

TqoPrkColumn::TqoPrkColumn(TqoMemDataSetModel* Model_, TqoGlobal* Global_, QObject* Parent)
    : QObject(Parent), Global(Global_), DBPrk(new TDBMPrk(Parent, Global_)), Model(Model_)
{
    Model->SetCodeColumn(QStringLiteral("KdMPrk"), TakenAgainAfterReconnect(Global->Connection, QStringLiteral("Kode Akun"), [this](const QString& Kode) {
                             return TakeKode(Kode);
                         }));
    // Moving to another line changes the account shown, so the data set's signal is passed on as
    // AccountChanged.
    connect(Model->DataSet(), &TqoMemDataSet::currentChanged, this, &TqoPrkColumn::AccountChanged);
}

void TqoPrkColumn::write(const TqoRef& Account, const QString& Kode)
{
    TqoMemDataSet* ds = Model->DataSet();
    ds->FieldByName(QStringLiteral("KdMPrk")).SetAsString(Kode);
    ds->FieldByName(QStringLiteral("IdMPrk")).SetAsInteger(Account.Id);
    ds->FieldByName(QStringLiteral("NmMPrk")).SetAsString(Account.Nama);
    emit AccountChanged();
}

bool TqoPrkColumn::TakeKode(const QString& Kode)
{
    const QString kode = Kode.trimmed().toUpper();
    TqoRef account;
    if (!kode.isEmpty()) {
        const TqoFind answer = DBPrk->FindRef(kode, account);
        if (answer == TqoFind::NotFound)
            Global->ShowWarning(QStringLiteral("%1 tidak ada.").arg(QStringLiteral("Kode Akun ") + kode));
        if (answer != TqoFind::Found)
            return false;
    }
    // Runs after the look-up, so a refused code does not prepare a line, and before write, which
    // needs a line ready for editing.
    if (PrepareLine && !PrepareLine())
        return false;
    write(account, kode);
    return true;
}

void TqoPrkColumn::SetAccount(const std::function<int()>& IdMPrk)
{
    // When no account is read, the reference keeps its defaults and the line's account is cleared.
    // PrepareLine is not called here, so the caller must have the line ready.
    TqoRef account;
    DBPrk->ReadRefById(IdMPrk, account);
    write(account, account.Kode);
}

void TqoPrkColumn::Pick()
{
    if (Model->IsReadOnly())
        return;
    TFormqoBrowse* browse = DBPrk->Browse();
    browse->Where2Text.clear();
    browse->FilterText.clear();
    browse->exec();
    if (browse->Selected)
        TakeKode(browse->SelectedKode);
}

QString TqoPrkColumn::AccountText() const
{
    const TqoMemDataSet* ds = Model->DataSet();
    return QStringLiteral("Nama Akun : ") +
           (ds->IsEmpty() ? QString() : ds->Value(ds->CurrentRow(), ds->FieldIndex(QStringLiteral("NmMPrk"))).toString());
}
