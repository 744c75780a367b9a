/*
 * Shared ground of item document windows: it fills the line grid from queries, takes source
 * document numbers into their edits and weighs the lines against what their source has left. A
 * typed number passes through SourceExit and a picked one through TakePicked; both hand it to the
 * window's Choose, and AcceptSource, when a look-up reports to it, settles whether it stands. The
 * two routes share flags so that the clerk is asked only once about replacing lines and so that
 * focus moved by a message does not start a second judgement. Line loading runs with the loading
 * state on and calls LinesLoaded after it is off.
 */
#include "forms/qoItemDocInputForm.h"

#include <algorithm>
#include <utility>

#include <QFocusEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMap>
#include <QPushButton>

#include "forms/qoBrowseForm.h"
#include "forms/qoFormParts.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoQuery.h"
#include "foundation/query/qoReturnRefusal.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoMemDataSet.h"
#include "platform/ui/qoTextLimit.h"

namespace {
const QString kDetail = QStringLiteral("Detail Barang");
QString deleteQuestion() { return QStringLiteral("Apakah anda yakin data %1 akan dihapus ?").arg(kDetail); }
}  // namespace

TFormqoItemDocInput::TFormqoItemDocInput(QWidget* Owner, TqoGlobal* Global, TMUser* User,
                                         int MenuId, int Mode)
    : TFormqoTransInput(Owner, Global, User, MenuId, Mode)
{
    LabelDetail->setText(kDetail);
    LineCodeField = QStringLiteral("KdMBrg");
}

void TFormqoItemDocInput::SetupLines(TqoMemDataSetModel* Model, const QList<TqoGridColumn>& Columns)
{
    // The old source is freed before the new one is put in its place, so Model must not be the
    // object DataSource already points to. lineModel_ keeps the model under its own type for the
    // column look-up in BrowseLineField.
    delete DataSource;
    lineModel_ = Model;
    DataSource = Model;
    Model->SetColumns(Columns);
    DBGrid->SetLinesModel(Model);
    DBGrid->SetStretchField(QStringLiteral("NmMBrg"));
    // Deletions made while the kind changes or lines load pass without a question; otherwise only
    // a Yes lets the line go.
    DBGrid->ConfirmDelete = [this] {
        return ChangingKind || Loading || Global->Confirm(deleteQuestion()) == TqoDialogService::Yes;
    };
    // The checks stand back while lines are drawn from a source and while the save writes them.
    ClientDataSet->BeforePost = [this](TqoMemDataSet&, QString& message) {
        return Loading || Saving || CheckDetail(message);
    };
}

bool TFormqoItemDocInput::ConfirmClearDetail()
{
    // With no lines there is nothing to lose, so callers may go on without a question.
    if (ClientDataSet->IsEmpty()) return true;
    return Global->Confirm(deleteQuestion()) != TqoDialogService::No;
}

void TFormqoItemDocInput::LoadLinesOf(const QString& Sql)
{
    SetLoading(true);
    LoadLines(Sql);
    SetLoading(false);
    // Called only once loading is off, so what it does is not taken for part of the load.
    LinesLoaded();
}

// Replaces all lines with the rows of Sql. An empty Sql, or one that fails to open, leaves the
// document without lines, and LinesLoaded still runs.
void TFormqoItemDocInput::DrawLines(const QString& Sql, const std::function<void(TqoQuery&)>& PerLine)
{
    SetLoading(true);
    DBGrid->setUpdatesEnabled(false);
    // A line still being edited is dropped first, so that emptying does not meet a pending edit.
    ClientDataSet->Cancel();
    ClientDataSet->EmptyDataSet();
    TqoMemDataSet& ds = *ClientDataSet;
    // Not every window's lines have these two fields; their presence is looked up once, before the
    // loop, and a negative index means absent.
    const bool hasStock = ds.FieldIndex(QStringLiteral("HasStock")) >= 0;
    const bool shownName = ds.FieldIndex(QStringLiteral("NmMBrgShow")) >= 0;
    if (!Sql.isEmpty() && Query->OpenSQL(Sql)) {
        for (; !Query->Eof(); Query->Next()) {
            ds.Append();
            // The order lets later values win: the defaults of a new line, then the source's item
            // fields, then whatever PerLine sets.
            NewLine(ds);
            ds.FieldByName(QStringLiteral("IdMBrg")).SetAsInteger(Query->FieldByName(QStringLiteral("IdMBrg")).AsInteger());
            for (const char* f : {"KdMBrg", "NmMBrg", "KdMStn", "NmMStn"})
                ds.FieldByName(QLatin1String(f)).SetAsString(Query->FieldByName(QLatin1String(f)).AsString());
            if (hasStock)
                ds.FieldByName(QStringLiteral("HasStock"))
                    .SetAsInteger(Query->FieldByName(QStringLiteral("HasStock")).AsInteger());
            if (shownName)
                ds.FieldByName(QStringLiteral("NmMBrgShow"))
                    .SetAsString(Query->FieldByName(QStringLiteral("NmMBrg")).AsString());
            // PerLine gets the same Query the loop steps through, so it may read the current row
            // but must not move, reopen or close it.
            PerLine(*Query);
            ds.Post();
        }
        Query->Close();
    }
    DBGrid->setUpdatesEnabled(true);
    SetLoading(false);
    LinesLoaded();
}

// The result tells whether the grid had the focus, not whether an item was picked: in another
// column it is true with nothing opened.
bool TFormqoItemDocInput::BrowseLineField()
{
    if (!GridHasFocus()) return false;
    if (lineModel_ && PickItem &&
        lineModel_->FieldOf(DBGrid->currentIndex().column()) == ClientDataSet->FieldIndex(QStringLiteral("KdMBrg")))
        PickItem();
    return true;
}

QPushButton* TFormqoItemDocInput::BrowseButton(QWidget* Parent, const char* Name)
{
    auto* b = new QPushButton(QStringLiteral("..."), Parent);
    b->setObjectName(QLatin1String(Name));
    b->setFixedWidth(24);
    // A click on the button leaves the focus in the number edit, so opening the browse does not
    // count as leaving that edit.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

namespace {

// How a source number's edit was last left. The focus lost to another window (the close
// question, a message) is no leave: the edit's signal of a leave, given once per edit, is then
// used up, so the number is judged on the next leave by the keyboard or the mouse instead,
// unless it is typed into first (its own signal then comes again).
class SourceLeave : public QObject {
public:
    static constexpr const char* Name = "qoSourceLeave";

    explicit SourceLeave(QLineEdit* Edit) : QObject(Edit)
    {
        setObjectName(QLatin1String(Name));
        Edit->installEventFilter(this);
        connect(Edit, &QLineEdit::textEdited, this, [this] { judge_ = nullptr; });
    }
    // The class has no Q_OBJECT, so it is found by object name and cast; no other direct child of
    // the edit may carry that name. Null for an edit that NumberEdit did not make.
    static SourceLeave* Of(const QWidget* Edit)
    {
        return static_cast<SourceLeave*>(Edit->findChild<QObject*>(QLatin1String(Name), Qt::FindDirectChildrenOnly));
    }
    bool LostToAnotherWindow() const { return lost_; }
    void JudgeOnNextLeave(std::function<void()> Judge) { judge_ = std::move(Judge); }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        // An event filter runs before the edit handles the event itself, so lost_ is already right
        // when the edit's own signal of a leave arrives.
        if (Event->type() == QEvent::FocusIn) lost_ = false;
        if (Event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(Event)->reason();
            lost_ = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
            // The judge is taken out before it runs: it may move the focus or register a new one,
            // and clearing it afterwards would wipe that or let it run twice.
            if (!lost_ && judge_) std::exchange(judge_, nullptr)();
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    bool lost_ = false;
    std::function<void()> judge_;
};

}  // namespace

TqoEdit* TFormqoItemDocInput::NumberEdit(QWidget* Parent, const char* Name)
{
    auto* e = new TqoEdit(Parent);
    e->setObjectName(QLatin1String(Name));
    e->SetUpperCase(true);
    qoSizeForNumber(e, QString());
    // Owned by the edit as its child and deleted with it; SourceExit finds it again through Of.
    new SourceLeave(e);
    return e;
}

QString TFormqoItemDocInput::SourceWords(const TqoEdit* Edit, const QString& Number)
{
    return qoFieldCaption(Edit) + u' ' + Number;
}

// True only for a number that was found, is not void and whose taking the clerk did not decline.
// The exchange uses the request to ask up, so one leave asks at most once, and a picked number,
// already confirmed in TakePicked, is not asked about again.
bool TFormqoItemDocInput::AcceptSource(TqoEdit* Edit, const QString& Number, TqoFind Found, bool Void)
{
    const bool found = Found == TqoFind::Found;
    if (found && !Void) {
        // A number typed and left is taken only once the lines standing may be replaced.
        if (!std::exchange(askBeforeTaking_, false) || ConfirmClearDetail()) return true;
        // Tells SourceExit to put the loaded number back; a refused number leaves this false and
        // stays in the field.
        declined_ = true;
        return false;
    }
    // A look-up that failed has shown its error: the number is neither missing nor void.
    return RefuseSource(Edit, Found == TqoFind::Failed ? QString()
                        : (found ? QStringLiteral("%1 sudah dibatalkan.") : QStringLiteral("%1 tidak ada.")).arg(SourceWords(Edit, Number)));
}

// The result is always false, so a caller can return it directly as its own refusal. An empty
// message skips the warning but still brings the focus back.
bool TFormqoItemDocInput::RefuseSource(TqoEdit* Edit, const QString& Message)
{
    if (!Message.isEmpty()) Global->ShowWarning(Message);
    Edit->setFocus();
    return false;
}

void TFormqoItemDocInput::SourceExit(TqoEdit* Edit, const QString& Loaded,
                                     const std::function<void(const QString&)>& Choose)
{
    // Messages and setFocus further down move the focus and can call this again, which
    // inSourceExit_ stops. A number equal to the loaded one, spaces at its ends aside, needs no
    // judging.
    if (inSourceExit_ || Edit->ReadOnly() || !Edit->isVisible() || Edit->text().trimmed() == Loaded)
        return;
    // The focus lost to another window (the close question, a message) is no leaving: the
    // number is judged when the clerk leaves it or saves, and said then, once.
    if (SourceLeave* leave = SourceLeave::Of(Edit); leave && leave->LostToAnotherWindow()) {
        // Loaded and Choose are captured as copies, since the caller's references may be gone when
        // the next leave comes.
        leave->JudgeOnNextLeave([this, Edit, Loaded, Choose] { SourceExit(Edit, Loaded, Choose); });
        return;
    }
    inSourceExit_ = true;
    if (Edit->text().trimmed().isEmpty()) {
        if (ConfirmClearDetail())
            Choose(Edit->text());
        else
            Edit->setText(Loaded);
    } else {
        // The number is looked up before the lines are asked about (AcceptSource asks): one
        // refused is said so and stays in the field, as the save refuses it, rather than
        // giving way to the loaded number unseen.
        askBeforeTaking_ = true;
        // Cleared before each Choose, as an earlier refusal to replace the lines would otherwise
        // undo this number too.
        declined_ = false;
        Choose(Edit->text());
        askBeforeTaking_ = false;
        if (declined_) Edit->setText(Loaded);
    }
    inSourceExit_ = false;
}

void TFormqoItemDocInput::TakePicked(TFormqoBrowse* Browse, TqoEdit* Edit,
                                     const std::function<void(const QString&)>& Choose)
{
    if (Edit->ReadOnly() || !Edit->isEnabled() || !Browse->Selected) return;
    // Held over the question and the choice, so the focus they move does not have SourceExit judge
    // the same number.
    inSourceExit_ = true;
    if (ConfirmClearDetail()) {
        Edit->setText(Browse->SelectedKode);
        Choose(Browse->SelectedKode);
    }
    inSourceExit_ = false;
    Edit->setFocus();
}

// The order of Sources matters: a linked source stays open itself but fixes those after it, and
// the parties. With three sources and the second linked, the first two can be changed, the third
// and the parties cannot. Linked fixes the parties alone.
void TFormqoItemDocInput::ShowSources(const QList<TqoDocSource>& Sources,
                                      const QList<TqoLookupField*>& Parties, bool Frozen, bool Linked)
{
    bool fixed = Frozen;
    for (const TqoDocSource& s : Sources) {
        SetEditorReadOnly(s.Edit, fixed);
        if (s.Button) s.Button->setEnabled(!fixed);
        if (s.Linked && s.Linked()) fixed = true;
    }
    fixed = fixed || Linked;
    for (TqoLookupField* f : Parties) {
        SetEditorReadOnly(f->Edit, fixed);
        f->ButtonBrowse->setEnabled(!fixed);
    }
}

QString TFormqoItemDocInput::UsedOrPrintedActivity(bool InUse, int CountPrint) const
{
    if (Mode == 1) return QStringLiteral("Create");
    // Use outweighs printing: a document in use and printed twice is logged as used.
    if (InUse) return QStringLiteral("Edit setelah nota terpakai");
    return CountPrint > 0 ? QStringLiteral("Edit setelah cetak") : QStringLiteral("Edit");
}

QString TFormqoItemDocInput::SourceLockName(const QString& Table, int Id)
{
    return qoReturn::SourceLockName(Table, Id);
}

bool TFormqoItemDocInput::SourceHolds(const TqoOpenSource& Source)
{
    if (Source.Id == 0) return true;
    const TqoMemDataSet& ds = *ClientDataSet;
    const int fLine = ds.FieldIndex(Source.LineField), fQty = ds.FieldIndex(QStringLiteral("Qty"));
    const int fSeen = Source.SeenField.isEmpty() ? -1 : ds.FieldIndex(Source.SeenField);
    // Summed per source line, since several rows may draw from one: rows of 4 and 3 against 5 left
    // each fit alone, but their 7 is refused.
    QMap<int, qint64> taken;
    for (int row = 0; row < ds.RecordCount(); ++row)
        if (const int line = ds.Value(row, fLine).toInt(); line != 0) {
            const qint64 qty = ds.Value(row, fQty).toLongLong();
            // With a seen field, a row counts for no more than that figure, and a negative one as
            // 0: Qty 10 with 6 seen takes 6, with -2 seen takes 0.
            taken[line] += fSeen < 0 ? qty : std::min(qty, std::max<qint64>(0, ds.Value(row, fSeen).toLongLong()));
        }
    // Without rows tied to a source line, neither the lock nor the query is needed.
    if (taken.isEmpty()) return true;
    // Two documents drawing from one source weigh what is left of it one after the other.
    if (!Global->Connection->LockName(SourceLockName(Source.Table, Source.Id))) return false;
    // The balance is read only after the lock is held; read earlier, it could be out of date by
    // the comparison. The lock is not released in this function.
    TqoQuery q(nullptr, Global->Connection);
    if (!q.OpenSQL(Source.OpenSql)) return false;
    QString refusal;
    // Stops at the first line that asks too much, so the clerk sees one warning per attempt.
    for (; !q.Eof() && refusal.isEmpty(); q.Next()) {
        const qint64 left = q.FieldByName(QStringLiteral("QtySaldo")).AsInteger();
        const qint64 takes = taken.value(q.FieldByName(Source.LineField).AsInteger());
        if (takes > left)
            refusal = QStringLiteral("Qty Barang %1 lebih besar dari sisa %2 yaitu %3, data tidak bisa disimpan.")
                          .arg(q.FieldByName(QStringLiteral("KdMBrg")).AsString(), Source.What,
                               QLocale().toString(left));
    }
    q.Close();
    if (refusal.isEmpty()) return true;
    Global->ShowWarning(refusal);
    return false;
}
