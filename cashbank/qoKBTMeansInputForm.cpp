/*
 * Handles the lines of a document in which each line names a means (an account, a giro, a down
 * payment), its rate and an amount. InitLines has to come first, as it sets the grid model and the
 * id field names the other methods use. A code typed or picked ends in TakeLineMeans, which fills
 * the line, and CheckDetail tests the line before it is posted, keeping in Checked_ the balance it
 * read. NoteSpentMeans then gathers in Spent_ what the lines take from each means, and
 * ApplyEffects locks those means, reads their balances again and refuses the save if one has
 * dropped too far.
 */
#include "cashbank/qoKBTMeansInputForm.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include "forms/qoBrowseForm.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoSQLFormat.h"
#include "ledger/qoGLMCurrency.h"
#include "ledger/qoGLTKurs.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoMemDataSet.h"
#include "platform/data/qoMemDataSetModel.h"
#include "platform/report/ReportFormat.h"
#include "shell/qoSYModuleServices.h"

namespace {

QString field(const char* Name)
{
    return QLatin1String(Name);
}

QString shown(Currency Value, const QString& Format)
{
    // The decimal and group separators come from the user's locale, so amounts in messages look
    // the way the user writes them.
    return ReportFormat::formatDecimal(Value.toSql(), Format, QLocale().decimalPoint().front(),
                                       QLocale().groupSeparator().front());
}

}  // namespace

TFormqoKBTMeansInput::TFormqoKBTMeansInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, int Mode,
                                           int LineSide, const QString& Code_)
    : TFormqoTransInput(Owner, Global, User, MenuId, Mode),
      Code(Code_),
      DBMRefD(new TDBMRef(this, Global, LineSide, true, true, true)),
      DBMCurrency(new TDBMCurrency(this, Global)),
      DBTKurs(new TDBTKurs(this, Global))
{
    LogCode = Code;
    LineCodeField = QStringLiteral("KdMRef");
}

// Only these kinds have a balance that lines use up. Lines of other kinds skip the balance
// question in CheckDetail and never enter Spent_, so they are not locked at the save either.
bool TFormqoKBTMeansInput::Spends(const QString& Kind)
{
    return Kind == u"G" || Kind == u"S" || Kind == u"D";
}

// Both the typed look-up and the picker use this condition, so neither accepts a means the other
// would refuse.
QString TFormqoKBTMeansInput::LineCondition() const
{
    return QStringLiteral("IsAvailable = 1");
}

void TFormqoKBTMeansInput::InitLines(const TDBTMeansD& Table)
{
    Table.DefineFields(*ClientDataSet);
    MoneyDocument(LabelDetail->text(), {{ClientDataSet, {field("Jml")}}});
    // Kept because newLine writes the line's own id and the document's id by field name, and these
    // names differ from table to table.
    LineIdField_ = Table.IdField;
    HeaderIdField_ = Table.HeaderIdField;
    Lines = DataSource;
    // A code typed into the means column is looked up, in the line's kind first.
    Lines->SetCodeColumn(field("KdMRef"), TakenAgainAfterReconnect(Global->Connection, QStringLiteral("Kode"), [this](const QString& Kode) {
        // With no lines there is no current record to read a kind from; the look-up then starts
        // with "P", the kind newLine gives.
        const QString kind = ClientDataSet->IsEmpty() ? QString() : ClientDataSet->FieldByName(field("JenisMRef")).AsString();
        return TakeLineMeans(kind.isEmpty() ? QStringLiteral("P") : kind, Kode);
    }));
    Lines->SetColumns({{field("KdMRef"), QStringLiteral("Kode"), 100},
                       {field("JenisMRef"), QStringLiteral("Jenis"), 70, true},
                       {field("Keterangan"), QStringLiteral("Keterangan"), 300},
                       {field("Jml"), QStringLiteral("Jumlah"), 110, false, 2},
                       {field("Kurs"), QStringLiteral("Kurs"), 80, true, 6},
                       {field("KdMCurrency"), QStringLiteral("Mata Uang"), 70, true}});
    Lines->SetKindWords(field("JenisMRef"), TDBMRef::KindWords());
    DBGrid->SetLinesModel(Lines);
    DBGrid->ConfirmDelete = [this] {
        return ClearingLines_ || this->Global->Confirm(QStringLiteral("Apakah anda yakin data %1 akan dihapus ?")
                                                           .arg(QStringLiteral("Detail transaksi"))) ==
                                     TqoDialogService::Yes;
    };
    // Posts made while saving skip the check, so the clerk is not asked about the balance a second
    // time.
    ClientDataSet->BeforePost = [this](TqoMemDataSet&, QString& message) { return Saving || CheckDetail(message); };
    connect(ClientDataSet, &TqoMemDataSet::changed, this, [this] { SumDetail(); });
    LabelCaptionTotal->hide();
}

void TFormqoKBTMeansInput::FormShow()
{
    Total = Currency();
    ClearingLines_ = false;
    TFormqoTransInput::FormShow();
}

QPushButton* TFormqoKBTMeansInput::AddGiroButton(int MenuId, QWidget* GiroEditor)
{
    GiroMenuId_ = MenuId;
    GiroEditor_ = GiroEditor;
    ButtonAddMGiro_ = new QPushButton(QStringLiteral("+"), this);
    ButtonAddMGiro_->setObjectName(QStringLiteral("ButtonAddMGiro"));
    ButtonAddMGiro_->setToolTip(QStringLiteral("Tambah Master Giro"));
    ButtonAddMGiro_->setFixedWidth(24);
    // The button must not take the focus: AddMaster looks at whether the giro editor has it.
    ButtonAddMGiro_->setFocusPolicy(Qt::NoFocus);
    // Otherwise Enter in a dialog could press this button.
    ButtonAddMGiro_->setAutoDefault(false);
    connect(ButtonAddMGiro_, &QPushButton::clicked, this, [this] {
        if (MayAddMaster(GiroMenuId_)) OpenAddMasterWindow(GiroMenuId_, this, Global, ActiveUser);
    });
    return ButtonAddMGiro_;
}

void TFormqoKBTMeansInput::SetMode(int mode)
{
    TFormqoTransInput::SetMode(mode);
    // The button exists only in windows that called AddGiroButton, hence the null test. Its
    // visibility is set here, after the base has taken the new mode.
    if (ButtonAddMGiro_) ButtonAddMGiro_->setVisible(MayAddMaster(GiroMenuId_));
}

void TFormqoKBTMeansInput::AddMaster()
{
    TFormqoTransInput::AddMaster();
    // click() works on a hidden button too, so the MayAddMaster test in the clicked handler is
    // what stops a user without that right.
    if (GiroEditor_ && GiroEditor_->hasFocus() && ButtonAddMGiro_) ButtonAddMGiro_->click();
}

void TFormqoKBTMeansInput::LoadMeansLines(const TDBTMeansD& Table)
{
    DBMRefD->SetBrowseSql(QString(), -1, Code, DocumentId());
    QString sql;
    Table.BuildSelectSql(sql);
    LoadLines(sql + QStringLiteral(" WHERE ") + Table.Alias + u'.' + Table.HeaderIdField + QStringLiteral(" = ") +
              SqlInt(DocumentId()) + QStringLiteral(" ORDER BY ") + Table.Alias + u'.' + Table.IdField);
    SumDetail();
}

// Overwrites kind, id, amount and rate unconditionally, so callers first test that IsNew is null;
// on a filled line it would wipe the means already taken. MRefD is cleared so that it does not
// keep the means of the line before.
void TFormqoKBTMeansInput::newLine()
{
    TqoMemDataSet& ds = *ClientDataSet;
    ds.FieldByName(field("IsNew")).SetAsInteger(1);
    ds.FieldByName(LineIdField_).SetAsInteger(Lines->NextLineId(LineIdField_));
    ds.FieldByName(HeaderIdField_).SetAsInteger(DocumentId());
    ds.FieldByName(field("JenisMRef")).SetAsString(QStringLiteral("P"));
    ds.FieldByName(field("IdMRef")).SetAsInteger(0);
    ds.FieldByName(field("Jml")).SetAsCurrency(Currency().raw());
    ds.FieldByName(field("Kurs")).SetAsFloat(1);
    MRefD.Clear();
}

// Looks up the means and its rate before changing anything, so a refused code or a failed read
// leaves the line as it was. Fills the current line, or appends one when there are none.
bool TFormqoKBTMeansInput::TakeLineMeans(const QString& Kind, const QString& Kode)
{
    TqoMemDataSet& ds = *ClientDataSet;
    const QString kode = Kode.trimmed().toUpper();
    TMRef found;
    const QString condition = LineCondition();
    // The line's own kind first (a new line's is an account), then any kind.
    const TqoFind answer =
        kode.isEmpty() ? TqoFind::Found : DBMRefD->GetByKodeKindFirst(Kind, kode, Code, DocumentId(), condition, found);
    if (answer == TqoFind::NotFound)
        Global->ShowWarning(QStringLiteral("%1 tidak ada.").arg(QStringLiteral("Kode ") + kode));
    if (answer != TqoFind::Found)
        return false;
    // An empty code needs no rate and keeps the 1.0. For any other code the rate is read at the
    // document's date, and an empty optional means the read failed.
    std::optional<double> kurs = 1.0;
    if (!kode.isEmpty() && !(kurs = DBTKurs->RateValueAt(found.IdMCurrency, EditTgl->dateTime())))
        return false;  // the rate could not be read (shown)
    if ((ds.IsEmpty() && !ds.Append()) || (ds.state() == TqoMemDataSet::dsBrowse && !ds.Edit()))
        return false;
    if (ds.FieldByName(field("IsNew")).IsNull())
        newLine();
    ds.FieldByName(field("KdMRef")).SetAsString(kode);
    // Clearing the code removes the id and the name, but kind, rate and amount stay on the line.
    if (kode.isEmpty()) {
        MRefD.Clear();
        ds.FieldByName(field("IdMRef")).SetAsInteger(0);
        ds.FieldByName(field("NmMRef")).SetAsString(QString());
        return true;
    }
    MRefD = found;
    // Entering the same means again returns here, which keeps an amount the clerk has already
    // changed from being replaced by the proposal below.
    if (ds.FieldByName(field("JenisMRef")).AsString() == found.JenisMRef &&
        ds.FieldByName(field("IdMRef")).AsInteger() == found.IdMRef)
        return true;
    ds.FieldByName(field("JenisMRef")).SetAsString(found.JenisMRef);
    ds.FieldByName(field("IdMRef")).SetAsInteger(found.IdMRef);
    ds.FieldByName(field("NmMRef")).SetAsString(found.NmMRef);
    ds.FieldByName(field("IdMCurrency")).SetAsInteger(found.IdMCurrency);
    ds.FieldByName(field("KdMCurrency")).SetAsString(found.KdMCurrency);
    // The rate as read, unrounded; a giro or down payment proposes what is left of it.
    ds.FieldByName(field("Kurs")).SetAsFloat(*kurs);
    // The balance is in the means' currency and the amount is converted by the rate: a balance of
    // 100 at a rate of 15000 proposes 1,500,000.
    ds.FieldByName(field("Jml")).SetAsCurrency(Currency::fromDouble(*kurs * found.Saldo.toDouble()).raw());
    return true;
}

// Adds up the lines per means, since the balance must cover all of them together: two lines of
// kind "G" and id 5 with 300 and 200 become one entry {"G", -5} with Jml 500. Kode and Kurs are
// those of the last such line.
QMap<TFormqoKBTMeansInput::TMeansKey, TFormqoKBTMeansInput::TSpent> TFormqoKBTMeansInput::spentMeans() const
{
    QMap<TMeansKey, TSpent> spent;
    const TqoMemDataSet& ds = *ClientDataSet;
    const int jenis = ds.FieldIndex(field("JenisMRef")), id = ds.FieldIndex(field("IdMRef")),
              jml = ds.FieldIndex(field("Jml")), kurs = ds.FieldIndex(field("Kurs")),
              kode = ds.FieldIndex(field("KdMRef"));
    for (int row = 0; row < ds.RecordCount(); ++row) {
        const QString kind = ds.Value(row, jenis).toString();
        // A line whose id is 0 names no means yet and has no balance to check.
        if (!Spends(kind) || ds.Value(row, id).toInt() == 0)
            continue;
        TSpent& s = spent[{kind, -ds.Value(row, id).toInt()}];  // the lines' side: negative ids apart
        s.Lookup = DBMRefD;
        s.Kode = ds.Value(row, kode).toString();
        s.Kurs = ds.Value(row, kurs).toDouble();
        s.Jml += TqoDocLines::MoneyAt(ds, row, jml);
    }
    return spent;
}

// Run before a line is posted. On false the line stays in edit, and Message is empty when the
// clerk has already answered a question, so there is nothing more to show.
bool TFormqoKBTMeansInput::CheckDetail(QString& Message)
{
    TqoMemDataSet& ds = *ClientDataSet;
    if (ds.FieldByName(field("IsNew")).IsNull())
        newLine();
    const std::pair<const char*, const char*> required[] = {{"KdMRef", "Kas / Bank / Giro / Akun"},
                                                            {"Keterangan", "Keterangan"}};
    for (const auto& [name, caption] : required)
        if (ds.FieldByName(field(name)).AsString().trimmed().isEmpty()) {
            Message = RequiredText(QLatin1String(caption));
            SelectLineColumn(field(name));
            return false;
        }
    if (!LineNotBelowZero(field("Jml"), Message)) return false;
    const Currency jml = Currency::fromRaw(ds.FieldByName(field("Jml")).AsCurrency());
    if (!TDBTKurs::CheckKurs(Currency::fromDouble(ds.FieldByName(field("Kurs")).AsFloat()), Message)) {
        // The rate is set when the means is taken, so the cursor goes to the code, where another
        // means can be entered.
        SelectLineColumn(field("KdMRef"));
        return false;
    }
    const QString kind = ds.FieldByName(field("JenisMRef")).AsString();
    if (!Spends(kind))
        return true;
    const int id = ds.FieldByName(field("IdMRef")).AsInteger();
    const Currency kurs = Currency::fromDouble(ds.FieldByName(field("Kurs")).AsFloat());
    // What this document's lines take of the means, this line as typed.
    Currency taken = jml;
    const int jenisF = ds.FieldIndex(field("JenisMRef")), idF = ds.FieldIndex(field("IdMRef")),
              jmlF = ds.FieldIndex(field("Jml"));
    // The other lines of the same means are added to taken; the current row is skipped because its
    // amount is already in.
    for (int row = 0; row < ds.RecordCount(); ++row)
        if (row != ds.CurrentRow() && ds.Value(row, jenisF).toString() == kind && ds.Value(row, idF).toInt() == id)
            taken += TqoDocLines::MoneyAt(ds, row, jmlF);
    const Currency saldo = DBMRefD->GetSaldo(kind, id, Code, DocumentId());
    // ApplyEffects later measures the fresh balance against this one, so it has to be noted even
    // if the clerk then agrees to go past it.
    Checked_[{kind, -id}] = saldo;
    const Currency left = kurs * saldo;
    // Both sides are rounded to 2 decimals so that a tiny remainder from the rate raises no
    // question. With a balance of 100 at rate 15000, left is 1,500,000; lines of 1,000,000 and
    // 600,000 take 1,600,000 and the clerk is asked.
    if (RoundCurr(left, 2) >= RoundCurr(taken, 2))
        return true;
    if (Global->Confirm(QStringLiteral("Saldo saat ini ") + shown(left, QStringLiteral("#,##0.##")) +
                        QStringLiteral(". ") +
                        QStringLiteral("%1 lebih kecil dari %2. Dilanjutkan ?").arg(QStringLiteral("Saldo"),
                                                                                    QStringLiteral("0"))) ==
        TqoDialogService::Yes)
        return true;
    Message.clear();  // answered No: the line stays in edit
    return false;
}

void TFormqoKBTMeansInput::SumDetail()
{
    const TqoMemDataSet& ds = *ClientDataSet;
    const int jml = ds.FieldIndex(field("Jml"));
    Currency sum;
    // Amounts are already converted by their rates, so lines in different currencies can be added
    // directly.
    for (int row = 0; row < ds.RecordCount(); ++row)
        sum += TqoDocLines::MoneyAt(ds, row, jml);
    Total = RoundCurr(sum, 2);
    ShowTotalLabel(Total);
}

bool TFormqoKBTMeansInput::ValidateData()
{
    if (!TFormqoTransInput::ValidateData())
        return false;
    // A line loaded at a rate of 0 was never checked again: the ledger would read it at 1,
    // the down payment it gives back at nothing.
    TqoMemDataSet& ds = *ClientDataSet;
    const int kurs = ds.FieldIndex(field("Kurs"));
    for (int row = 0; row < ds.RecordCount(); ++row) {
        QString message;
        if (TDBTKurs::CheckKurs(Currency::fromDouble(ds.Value(row, kurs).toDouble()), message))
            continue;
        // Record numbers start at 1 while the loop's rows start at 0, so row 2 is record 3. Moving
        // there shows the clerk which line the warning is about.
        ds.SetRecNo(row + 1);
        Global->ShowWarning(message);
        DBGrid->setFocus();
        return false;
    }
    SumDetail();
    return AmountsInRange({{QStringLiteral("Total"), Total}});
}

void TFormqoKBTMeansInput::ClearDetail()
{
    ClearingLines_ = true;
    ClientDataSet->Cancel();
    // The loop also ends when First or Delete fails, so a delete that is refused cannot keep it
    // running forever.
    while (!ClientDataSet->IsEmpty() && ClientDataSet->First() && ClientDataSet->Delete()) {
    }
    ClearingLines_ = false;
    SumDetail();
}

// Has to run before ApplyEffects, which works from Spent_ alone and would otherwise check an empty
// or outdated list. Seen is the balance from CheckDetail where the means was checked there; for
// lines loaded and left untouched it is read now.
void TFormqoKBTMeansInput::NoteSpentMeans()
{
    SumDetail();
    Spent_ = spentMeans();
    for (auto it = Spent_.begin(); it != Spent_.end(); ++it)
        it->Seen = Checked_.contains(it.key())
                       ? Checked_.value(it.key())
                       : it->Lookup->GetSaldo(it.key().first, std::abs(it.key().second), Code, DocumentId());
}

void TFormqoKBTMeansInput::BrowseField()
{
    if (!GridHasFocus()) {
        TFormqoTransInput::BrowseField();
        return;
    }
    const int f = Lines->FieldOf(DBGrid->currentIndex().column());
    if (DBGrid->IsReadOnly() || f < 0 || ClientDataSet->Fields()[f].Name != QLatin1String("KdMRef"))
        return;
    TFormqoBrowse* b = DBMRefD->Browse();
    b->Where2Text = LineCondition();
    // Text left from an earlier search would hide means from the list.
    b->FilterText.clear();
    b->exec();
    // The picked code goes through the same path as a typed one, so it gets the same look-up, rate
    // and proposed amount.
    if (b->Selected)
        TakeLineMeans(b->SelectedKey2, b->SelectedKode);
}

bool TFormqoKBTMeansInput::ApplyEffects()
{
    // In the order of their names on every workstation, so two saves never wait for each
    // other crosswise.
    QStringList names;
    for (auto it = Spent_.cbegin(); it != Spent_.cend(); ++it)
        names << it->Lookup->LockNameOf(it.key().first, std::abs(it.key().second));
    names.sort();
    // All locks are taken before the first balance is read, so another save that takes the same
    // locks cannot lower a balance between this check and the end of the save.
    for (const QString& name : names)
        if (!Global->Connection->LockName(name))
            return false;
    for (auto it = Spent_.cbegin(); it != Spent_.cend(); ++it) {
        // A changed error count is the only sign that the balance returned next came from a failed
        // read.
        const int errors = Global->Connection->Errors();
        const Currency fresh = it->Lookup->GetSaldo(it.key().first, std::abs(it.key().second), Code, DocumentId());
        // A read that failed (on a cluster: a conflict, and the save runs again) is no balance of 0.
        if (Global->Connection->Errors() != errors)
            return false;
        // At rate 1 with 100 seen and 120 agreed to, a fresh balance of 100 still saves, while 80
        // is refused. With only 60 taken, 80 is enough and the save goes on although the balance
        // fell.
        const Currency left = RoundCurr(Currency::fromDouble(it->Kurs) * fresh, 2);
        // Spending past the balance the clerk was shown (and agreed to) stands; past one
        // another save has lowered since, not.
        if (left < RoundCurr(it->Jml, 2) && fresh < it->Seen) {
            Global->ShowWarning(QStringLiteral("Saldo %1 sudah berubah, saldo saat ini %2. Data tidak bisa disimpan.")
                                    .arg(it->Kode, shown(left, QStringLiteral("#,##0.##"))));
            return false;
        }
    }
    return true;
}
