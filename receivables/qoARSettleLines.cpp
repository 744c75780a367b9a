/*
 * Fills and checks the lines of settlement, down payment and correction windows, and ties those
 * lines to one party. A typed code reaches Take through the grid model and a picked one through
 * the pickers; Take calls Fresh to get an editable line with defaults, looks the code up and
 * copies kind, id and amounts into the line. Check then adds up the document's lines on the same
 * item or means and compares the sum with the balance left. TqoLinesParty guards the other end:
 * changing the party empties the lines, after a question. Document and party ids are asked for
 * through callbacks at each use, so they follow the window.
 */
#include "receivables/qoARSettleLines.h"

#include <QLocale>
#include <QWidget>

#include "cashbank/qoKBMRef.h"
#include "forms/qoBrowseForm.h"
#include "forms/qoEntryForm.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "forms/qoTransInputForm.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoDocLines.h"
#include "foundation/query/qoSQLFormat.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoMemDataSet.h"
#include "platform/report/ReportFormat.h"
#include "parties/qoARMCust.h"
#include "receivables/qoARTRef.h"

// ---- shared --------------------------------------------------------------------------------

TqoSettleLineBase::TqoSettleLineBase(QWidget* Window, TqoGlobal* Global_, TqoMemDataSet* Lines_,
                                     TqoEntryGrid* Grid_, QString Code_, QString IdField_, QString HeaderIdField_)
    : QObject(Window), Global(Global_), Lines(Lines_), Grid(Grid_), Code(std::move(Code_)),
      IdField(std::move(IdField_)), HeaderIdField(std::move(HeaderIdField_))
{
}

void TqoSettleLineBase::Serve(TqoMemDataSetModel* Model, const QString& CodeField)
{
    Model->SetCodeColumn(CodeField, TakenAgainAfterReconnect(Global->Connection, Subject, [this](const QString& Kode) {
                             return Take(Kode);
                         }));
    Model->NewLine = [this](TqoMemDataSet&) { Fresh(); };
}

QWidget* TqoSettleLineBase::window() const
{
    return qobject_cast<QWidget*>(parent());
}

QVariant TqoSettleLineBase::value(const char* Field) const
{
    return Lines->Value(Lines->CurrentRow(), Lines->FieldIndex(QLatin1String(Field)));
}

void TqoSettleLineBase::set(const char* Field, const QVariant& Value)
{
    Lines->SetValue(Lines->FieldIndex(QLatin1String(Field)), Value);
}

// Decimals appear only when there are some: in a locale with comma grouping 1500 reads "1,500" and
// 1500.5 reads "1,500.5".
QString TqoSettleLineBase::amountText(const Currency& Amount)
{
    return ReportFormat::formatDecimal(Amount.toSql(), QStringLiteral("#,##0.##"), QLocale().decimalPoint().front(),
                                       QLocale().groupSeparator().front());
}

// Rounds once, after adding, so small fractions are not lost line by line: 0.004 + 0.004 gives
// 0.008 and so 0.01, where rounding each line first would give 0.
Currency TqoSettleLineBase::Total() const
{
    const int jml = Lines->FieldIndex(QStringLiteral("Jml"));
    Currency sum;
    for (int r = 0; r < Lines->RecordCount(); ++r)
        sum += TqoDocLines::MoneyAt(*Lines, r, jml);
    return RoundCurr(sum, 2);
}

// The current line is left out because the checks add its amount themselves; counting it here
// would weigh it twice. With 40 and 25 on other lines of the item and 10 on the current one, this
// returns 65. The sum is not rounded.
Currency TqoSettleLineBase::OthersOf(const QString& KindField, const QString& Kind, const QString& RefField,
                                     int Ref) const
{
    const int k = Lines->FieldIndex(KindField), id = Lines->FieldIndex(RefField);
    const int jml = Lines->FieldIndex(QStringLiteral("Jml"));
    Currency sum;
    for (int r = 0; r < Lines->RecordCount(); ++r)
        if (r != Lines->CurrentRow() && Lines->Value(r, k).toString() == Kind && Lines->Value(r, id).toInt() == Ref)
            sum += TqoDocLines::MoneyAt(*Lines, r, jml);
    return sum;
}

// Makes the current line writable and gives it defaults at most once, so Take, Check and the
// pickers can each call it first without harm to what is already typed.
void TqoSettleLineBase::Fresh()
{
    // An empty dataset has no row for set to write into, so a first line is appended.
    if (Lines->IsEmpty() && !Lines->Append())
        return;
    // Applies to lines with defaults too: a posted line goes back into edit here, before Take
    // writes into it.
    if (Lines->state() == TqoMemDataSet::dsBrowse && !Lines->Edit())
        return;
    // The mark is whether IsNew holds a value at all, not which one: 0 counts as set too, and such
    // a line keeps its contents.
    if (value("IsNew").isValid())
        return;
    set("IsNew", 1);
    // A provisional id unique among the window's lines; the save gives new lines their own.
    int next = 1;
    const int idField = Lines->FieldIndex(IdField);
    for (int r = 0; r < Lines->RecordCount(); ++r)
        next = std::max(next, Lines->Value(r, idField).toInt() + 1);
    Lines->SetValue(idField, next);
    Lines->SetValue(Lines->FieldIndex(HeaderIdField), DocumentId ? DocumentId() : 0);
    set("Jml", Currency().toSql());
    set("Keterangan", QString());
    // The window's LineDefaults run last, so they can override what the controller has just set.
    NewLineDefaults();
    if (LineDefaults)
        LineDefaults();
}

// ---- open items ----------------------------------------------------------------------------

const QString TqoOpenItemLines::BalanceText =
    QStringLiteral("Saldo piutang saat ini %1. Jumlah bayar melebihi saldo piutang.");
const QString TqoOpenItemLines::PayableBalanceText =
    QStringLiteral("Saldo hutang saat ini %1. Jumlah bayar melebihi saldo hutang.");

TqoOpenItemLines::TqoOpenItemLines(QWidget* Window, TqoGlobal* Global, TqoMemDataSet* Lines, TqoEntryGrid* Grid,
                                   qoAR::TDBTRef* Refs_, QString Code, QString IdField, QString HeaderIdField)
    : TqoSettleLineBase(Window, Global, Lines, Grid, std::move(Code), std::move(IdField), std::move(HeaderIdField)),
      Refs(Refs_)
{
    // Replaces the general "Kode", so warnings and look-up errors name the document number.
    Subject = QStringLiteral("No. Bukti");
    if (Grid->LinesModel())
        Grid->LinesModel()->SetKindWords(QStringLiteral("JenisTRef"), Refs->Side.KindWords());
}

void TqoOpenItemLines::NewLineDefaults()
{
    set("JenisTRef", QStringLiteral("T"));
    set("IdTRef", 0);
    set("BuktiTRef", QString());
    set("NominalTRef", Currency().toSql());
}

QString TqoOpenItemLines::condition() const
{
    return Refs->OpenOf(PartyId ? PartyId() : 0);
}

// Puts an open item into the current line by its number, trimmed and in upper case. False means
// the number was not found or the read failed; the item fields are then left as they were.
bool TqoOpenItemLines::Take(const QString& Bukti)
{
    Fresh();
    const QString bukti = Bukti.trimmed().toUpper();
    // Blanking the number is accepted and leaves kind, id and amounts alone; Check is what refuses
    // to post a line without a number.
    if (bukti.isEmpty()) {
        set("BuktiTRef", QString());
        return true;
    }
    const int doc = DocumentId ? DocumentId() : 0;
    qoAR::TTRef item;
    // Of the line's kind first, then of any: a read that failed is told once, and not as "tidak ada".
    TqoFind found = LookUp(Global->Connection, Subject + u' ' + bukti, [&] {
        return Refs->GetByBukti(value("JenisTRef").toString(), bukti, Code, doc, condition(), item);
    });
    // Only a clean "not found" widens the search to every kind. A failed read skips both this and
    // the warning below, and ends in the refusal.
    if (found == TqoFind::NotFound)
        found = LookUp(Global->Connection, Subject + u' ' + bukti,
                       [&] { return Refs->GetByBukti(QString(), bukti, Code, doc, condition(), item); });
    if (found == TqoFind::NotFound)
        Global->ShowWarning(QStringLiteral("%1 tidak ada.").arg(Subject + u' ' + bukti));
    if (found != TqoFind::Found)
        return false;
    set("BuktiTRef", item.BuktiTRef);
    // The amounts change only when the line gets another item. If an item with balance 500 was cut
    // down to 200, entering its number again keeps 200; an item with balance 300 then proposes
    // 300.
    if (item.JenisTRef != value("JenisTRef").toString() || item.IdTRef != value("IdTRef").toInt()) {
        set("JenisTRef", item.JenisTRef);
        set("IdTRef", item.IdTRef);
        set("NominalTRef", item.Nominal.toSql());
        if (ProposeSaldo)
            set("Jml", item.Saldo.toSql());
        if (!RateField.isEmpty())
            Lines->SetValue(Lines->FieldIndex(RateField), item.Kurs);
        // Runs whether or not ProposeSaldo is set, and after it, so a field listed here ends at
        // zero even if it was filled just above.
        for (const QString& f : ResetFields)
            Lines->SetValue(Lines->FieldIndex(f), Currency().toSql());
    }
    return true;
}

// Looks the item up by kind and id, not by its number. Message is written only when the item is
// not found, so the caller must pass it in empty to tell that case from a failed read.
bool TqoOpenItemLines::CheckCustomer(const QString& Missing, QString& Message)
{
    qoAR::TTRef item;
    const TqoFind found = LookUp(Global->Connection, Subject + u' ' + value("BuktiTRef").toString(), [&] {
        return Refs->GetByRef(value("JenisTRef").toString(), value("IdTRef").toInt(), Code,
                              DocumentId ? DocumentId() : 0, Refs->OfParty(PartyId ? PartyId() : 0), item);
    });
    if (found == TqoFind::NotFound)
        Message = Missing;
    return found == TqoFind::Found;
}

bool TqoOpenItemLines::Check(QString& Message)
{
    if (Saving && *Saving)
        return true;
    Fresh();
    if (value("BuktiTRef").toString().trimmed().isEmpty()) {
        Message = TFormqoEntry::RequiredText(QStringLiteral("No. Nota"));
        return false;
    }
    const QString jenis = value("JenisTRef").toString();
    const int id = value("IdTRef").toInt();
    bool ok = false;
    const TqoReading reading(Global->Connection, Subject + u' ' + value("BuktiTRef").toString());
    // The failure comes back through ok and not through the amount, since a balance of zero is a
    // valid answer.
    const Currency saldo = Refs->GetSaldo(jenis, id, Code, DocumentId ? DocumentId() : 0, &ok);
    if (!ok)
        return false;  // the balance could not be read: refuse (the error has been shown)
    // Everything this document takes of the item, the current line included. Against a balance of
    // 100, lines of 60 and 50 make 110 and are refused; against a return's -80, lines of -50 and
    // -40 make -90 and are refused, while exactly -80 passes.
    const Currency taken = OthersOf(QStringLiteral("JenisTRef"), jenis, QStringLiteral("IdTRef"), id) +
                           TqoDocLines::MoneyAt(*Lines, Lines->CurrentRow(), Lines->FieldIndex(QStringLiteral("Jml")));
    // Within the balance on the item's own side: a return's credit is used up to its amount.
    const bool within = saldo >= Currency() ? taken <= saldo : taken >= saldo;
    if (!within) {
        Message = Balance.arg(amountText(saldo));
        return false;
    }
    return true;
}

// Adds the picked items one by one, posting each before the next. It stops at the first one that
// cannot be taken or posted; the picks posted before it stay.
void TqoOpenItemLines::BrowseDetail()
{
    const int doc = DocumentId ? DocumentId() : 0;
    const QList<qoAR::TPickedRef> picked = Refs->BrowseDetail(PartyId ? PartyId() : 0, Code, doc);
    const int bukti = Lines->FieldIndex(QStringLiteral("BuktiTRef"));
    const int kind = Lines->FieldIndex(QStringLiteral("JenisTRef"));
    const int ref = Lines->FieldIndex(QStringLiteral("IdTRef"));
    for (const qoAR::TPickedRef& p : picked) {
        bool present = false;
        // Matches by number or by kind and id. Lines added earlier in this loop are searched too,
        // so an item picked twice gets one line.
        for (int r = 0; r < Lines->RecordCount() && !present; ++r)
            present = Lines->Value(r, bukti).toString() == p.BuktiTRef ||
                      (Lines->Value(r, kind).toString() == p.JenisTRef && Lines->Value(r, ref).toInt() == p.IdTRef);
        if (present)
            continue;
        // A line being typed is settled first; an empty one is taken for the first pick.
        if (Lines->state() != TqoMemDataSet::dsBrowse && !value("BuktiTRef").toString().trimmed().isEmpty() &&
            !Lines->Post())
            return;
        // A line still open at this point has no number yet and is reused, so no blank line is
        // left behind.
        if (Lines->state() == TqoMemDataSet::dsBrowse && !Lines->Append())
            return;
        // Must come before the kind is set: the defaults write "T" and would overwrite the picked
        // kind.
        Fresh();
        set("JenisTRef", p.JenisTRef);
        // Take searches the line's kind first, so a number that occurs in two kinds resolves to
        // the picked one.
        if (!Take(p.BuktiTRef) || !Lines->Post())
            return;
    }
}

// ---- means of payment ----------------------------------------------------------------------

const QString TqoMeansLines::BalanceText = QStringLiteral("Saldo saat ini %1. Jumlah melebihi saldo.");

TqoMeansLines::TqoMeansLines(QWidget* Window, TqoGlobal* Global, TqoMemDataSet* Lines, TqoEntryGrid* Grid,
                             TDBMRef* Means_, QString Code, QString IdField, QString HeaderIdField)
    : TqoSettleLineBase(Window, Global, Lines, Grid, std::move(Code), std::move(IdField), std::move(HeaderIdField)),
      Means(Means_)
{
    if (Grid->LinesModel())
        Grid->LinesModel()->SetKindWords(QStringLiteral("JenisMRef"), TDBMRef::KindWords());
}

void TqoMeansLines::NewLineDefaults()
{
    set("JenisMRef", QStringLiteral("K"));
    set("IdMRef", 0);
    set("KdMRef", QString());
    set("NmMRef", QString());
}

// Means of this party, or those whose party field is -1, which fit any party. For customer 12 the
// text reads: IsAvailable = 1 AND (IdMCust = -1 OR IdMCust = 12).
QString TqoMeansLines::condition() const
{
    const QString party = Means->Side == 1 ? QStringLiteral("IdMCust") : QStringLiteral("IdMSup");
    return QStringLiteral("IsAvailable = ") + SqlInt(1) + QStringLiteral(" AND (%1 = -1 OR %1 = ").arg(party) +
           SqlInt(PartyId ? PartyId() : 0) + u')';
}

// Only kind "G" is converted: 300000 at a rate of 15000 becomes 20. Other kinds, and a rate of 1,
// return the balance untouched and so avoid the detour through double.
Currency TqoMeansLines::inDocument(const QString& Jenis, const Currency& Saldo) const
{
    const double rate = Rate ? Rate() : 1;
    if (Jenis != u"G" || rate == 1)
        return Saldo;
    return Currency::fromDouble(Saldo.toDouble() / (rate == 0 ? 1 : rate));
}

// Works as the open items' Take does, except that one look-up receives the line's kind along with
// the code. A blank code clears only the code and is refused later by Check.
bool TqoMeansLines::Take(const QString& Kode)
{
    Fresh();
    const QString kode = Kode.trimmed().toUpper();
    if (kode.isEmpty()) {
        set("KdMRef", QString());
        return true;
    }
    const int doc = DocumentId ? DocumentId() : 0;
    TMRef m;
    const TqoFind answer = Means->GetByKodeKindFirst(value("JenisMRef").toString(), kode, Code, doc, condition(), m);
    if (answer == TqoFind::NotFound)
        Global->ShowWarning(QStringLiteral("%1 tidak ada.").arg(Subject + u' ' + kode));
    if (answer != TqoFind::Found)
        return false;
    set("KdMRef", m.KdMRef);
    // Entering the same means again keeps the amount and description already typed; only another
    // means replaces them.
    if (m.JenisMRef != value("JenisMRef").toString() || m.IdMRef != value("IdMRef").toInt()) {
        set("JenisMRef", m.JenisMRef);
        set("IdMRef", m.IdMRef);
        set("NmMRef", m.NmMRef);
        if (!DescriptionField.isEmpty())
            Lines->SetValue(Lines->FieldIndex(DescriptionField), m.KeteranganMRef);
        // Converted and rounded just as Check does it, so a proposal is not refused over a
        // fraction: 100 at a rate of 3 proposes 33.33.
        if (ProposeSaldo)
            set("Jml", RoundCurr(inDocument(m.JenisMRef, m.Saldo), 2).toSql());
    }
    return true;
}

bool TqoMeansLines::Check(QString& Message)
{
    if (Saving && *Saving)
        return true;
    Fresh();
    if (value("KdMRef").toString().trimmed().isEmpty()) {
        Message = TFormqoEntry::RequiredText(QStringLiteral("Kas / Bank / Giro / Akun"));
        return false;
    }
    const Currency jml =
        TqoDocLines::MoneyAt(*Lines, Lines->CurrentRow(), Lines->FieldIndex(QStringLiteral("Jml")));
    if (NonNegative && jml < Currency()) {
        Message = TFormqoTransInput::NotBelowZeroText(Lines->CaptionOf(QStringLiteral("Jml")));
        return false;
    }
    const QString jenis = value("JenisMRef").toString();
    // Other kinds, such as the default "K", pass here with no balance read.
    if (!WeighBalance || (jenis != u"G" && jenis != u"S" && jenis != u"D"))
        return true;
    const int id = value("IdMRef").toInt();
    // Both sides are rounded to two decimals before they are compared. For a giro of 100 at a rate
    // of 3 the limit is 33.33: one line of 33.33 passes, 20 and 13.34 together make 33.34 and are
    // refused.
    const Currency saldo =
        RoundCurr(inDocument(jenis, Means->GetSaldo(jenis, id, Code, DocumentId ? DocumentId() : 0)), 2);
    const Currency taken =
        RoundCurr(OthersOf(QStringLiteral("JenisMRef"), jenis, QStringLiteral("IdMRef"), id) + jml, 2);
    // A negative amount is refused here even without NonNegative, because it would lower the sum
    // and let another line take more than the balance.
    if (taken > saldo || jml < Currency()) {
        Message = BalanceText.arg(amountText(saldo));
        return false;
    }
    return true;
}

void TqoMeansLines::Browse()
{
    TFormqoBrowse* b = Means->Browse();
    // Must be set before exec, so that the picker opens limited to this party's available means.
    b->Where2Text = condition();
    b->exec();
    // With a read-only grid the picker can still be opened to look, but a pick changes nothing.
    if (!b->Selected || Grid->IsReadOnly())
        return;
    // Comes before the kind is set, since the defaults of a new line would put "K" back over it.
    Fresh();
    set("JenisMRef", b->SelectedKey2);
    Take(b->SelectedKode);
}

// ---- the customer of the lines -------------------------------------------------------------

TqoLinesCustomer::TqoLinesCustomer(QWidget* Window, TqoGlobal* Global, TDBMCust* Customers, QString Question,
                                   QList<TqoMemDataSet*> Lines, bool* Clearing)
    : TqoLinesParty(Window, Global, Customers, QStringLiteral("MCust"), QStringLiteral("Kode Customer"),
                    [Customers] { return Customers->Browse(); }, std::move(Question), std::move(Lines), Clearing)
{
}

// Clearing is kept as a pointer and written during a change of party, so it must be valid and
// outlive this object.
TqoLinesParty::TqoLinesParty(QWidget* Window, TqoGlobal* Global_, TqoTable* Parties, const QString& Stem,
                             const QString& Subject, std::function<TFormqoBrowse*()> Browse, QString Question_,
                             QList<TqoMemDataSet*> Lines_, bool* Clearing_)
    : QObject(Window),
      Field(new TqoLookupField(Window, Global_, Parties, Stem)),
      Global(Global_),
      Question(std::move(Question_)),
      Lines(std::move(Lines_)),
      Clearing(Clearing_)
{
    Field->Subject = Subject;
    Field->Browse = std::move(Browse);
    Field->Accept = [this](const TqoRef& Row, QString&) { return accept(Row.Id); };
    // Answered No: the customer the lines belong to stays, its code in the edit too.
    connect(Field, &TqoLookupField::Refused, this, [this] {
        // The flag tells a No from other refusals, such as a code that does not exist; those leave
        // the edit alone.
        if (answeredNo_)
            Field->SetId(shown_);
        answeredNo_ = false;
    });
}

void TqoLinesParty::Show(int IdMCust)
{
    // Set first so that, should SetId come back through accept, the party counts as unchanged and
    // no question is asked. Afterwards it is read back, to hold what the field really shows.
    shown_ = IdMCust;
    Field->SetId(IdMCust);
    shown_ = Field->Id();
}

// Decides on a new party before the field takes it. With party 5 shown and lines present, entering
// 8 asks: No keeps shown_ at 5 and the field returns to it; Yes empties the lines and moves shown_
// to 8. Without lines the change goes through unasked.
bool TqoLinesParty::accept(int IdMCust)
{
    // The same party again is accepted without a question and without calling Changed.
    if (IdMCust == shown_)
        return true;
    bool any = false;
    for (TqoMemDataSet* ds : Lines)
        any = any || !ds->IsEmpty();
    if (any) {
        if (Global->Confirm(Question) != TqoDialogService::Yes) {
            answeredNo_ = true;
            return false;
        }
        *Clearing = true;
        for (TqoMemDataSet* ds : Lines) {
            // Drops a line still being typed first, so that emptying the dataset does not meet a
            // pending edit.
            ds->Cancel();
            ds->EmptyDataSet();
        }
        *Clearing = false;
        // Called with Clearing already false again, so the window's handler runs under its normal
        // rules.
        if (Cleared)
            Cleared();
    }
    // Updated before Changed, so a handler that leads back here with the same id finds nothing to
    // do.
    shown_ = IdMCust;
    if (Changed)
        Changed(IdMCust);
    return true;
}

QString SettleAmountText(const Currency& Amount)
{
    return TFormqoTransInput::AmountText(Amount);
}

bool CheckCustomerField(TqoGlobal* Global, TqoLookupField* Customer)
{
    return CheckPartyField(Global, Customer, QStringLiteral("Customer"));
}

// A blank field is caught first, to give the "required" message and the focus; a filled one is
// left to the field's own recheck, whose answer is returned.
bool CheckPartyField(TqoGlobal* Global, TqoLookupField* Party, const QString& Caption)
{
    if (Party->Edit->text().trimmed().isEmpty()) {
        Global->ShowWarning(TFormqoEntry::RequiredText(Caption));
        Party->Edit->setFocus();
        return false;
    }
    return Party->Recheck();
}
