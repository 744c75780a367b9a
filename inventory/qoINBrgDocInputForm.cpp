/*
 * Gives documents with item lines their shared parts: the line grid with its checks and delete
 * questions, the quantity total, and the filling of lines from a source document. SetupLines has
 * to run before the lines are used, since it creates the line model and hooks up the data set.
 * While lines are drawn, Loading holds back the line checks and the running total, which is then
 * summed once at the end. A source number, typed or picked, passes through SourceExit or
 * TakePicked, which ask before existing lines are given up and then hand it to the caller's
 * Choose.
 */
#include "inventory/qoINBrgDocInputForm.h"

#include <QLocale>
#include <QPushButton>

#include "forms/qoBrowseForm.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "inventory/qoINBrgLines.h"
#include "inventory/qoINMBrg.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoMemDataSet.h"

namespace {
const QString kDetail = QStringLiteral("Detail Barang");
QString deleteQuestion() { return QStringLiteral("Apakah anda yakin data %1 akan dihapus ?").arg(kDetail); }
}  // namespace

TFormqoINBrgDocInput::TFormqoINBrgDocInput(QWidget* Owner, TqoGlobal* Global, TMUser* User,
                                           int MenuId, int Mode)
    : TFormqoTransInput(Owner, Global, User, MenuId, Mode), DBMBrg(new TDBMBrg(this, Global, 0))
{
    LabelDetail->setText(kDetail);
    LineCodeField = QStringLiteral("KdMBrg");
    LabelCaptionTotal->hide();
}

void TFormqoINBrgDocInput::SetupLines(const QList<TqoGridColumn>& Columns)
{
    // The model set up earlier is replaced: DataSource must point to the new one before anything
    // uses it again, as the old object is gone.
    delete DataSource;
    Lines = new TqoINBrgLines(ClientDataSet, Global, DBMBrg, this);
    Lines->NewLine = [this](TqoMemDataSet& ds) { NewLine(ds); };
    DataSource = Lines;
    Lines->SetColumns(Columns);
    DBGrid->SetLinesModel(Lines);
    // Deletes made by the form itself, while it loads or changes kind, go through without a
    // question.
    DBGrid->ConfirmDelete = [this] {
        return ChangingKind || Loading || Global->Confirm(deleteQuestion()) == TqoDialogService::Yes;
    };
    // The checks stand back while lines are drawn from a source and while the save writes them.
    ClientDataSet->BeforePost = [this](TqoMemDataSet&, QString& message) {
        return Loading || Saving || CheckDetail(message);
    };
    for (auto signal : {&TqoMemDataSet::posted, &TqoMemDataSet::cancelled, &TqoMemDataSet::deleted})
        connect(ClientDataSet, signal, this, [this] {
            // DrawLines posts once per row; summing at each post would walk all lines again for
            // every line added.
            if (Loading) return;
            SumQty();
            ShowTotal();
        });
}

// Only asks, and only when there are lines to lose; emptying them is left to what the caller does
// next.
bool TFormqoINBrgDocInput::ConfirmClearDetail()
{
    if (ClientDataSet->IsEmpty()) return true;
    return Global->Confirm(deleteQuestion()) != TqoDialogService::No;
}

// Rows are read by index, so the sum does not depend on which line is current.
void TFormqoINBrgDocInput::SumQty()
{
    TotalQty = 0;
    const int f = ClientDataSet->FieldIndex(QStringLiteral("Qty"));
    for (int row = 0; row < ClientDataSet->RecordCount(); ++row)
        TotalQty += ClientDataSet->Value(row, f).toLongLong();
}

// A negative total is shown in parentheses: -5 gives "Total Qty : (5)".
void TFormqoINBrgDocInput::ShowTotal()
{
    const QString n = QLocale().toString(std::abs(TotalQty));
    LabelTotal->setText(QStringLiteral("Total Qty : ") +
                        (TotalQty < 0 ? QStringLiteral("(") + n + QStringLiteral(")") : n));
}

// Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
Currency TFormqoINBrgDocInput::WholeReference(Currency Value) { return Value.roundedHalfEven(0); }

void TFormqoINBrgDocInput::LoadLinesOf(const QString& Sql)
{
    Loading = true;
    LoadLines(Sql);
    Loading = false;
    // The signals were ignored during the load, so the total has to be brought up to date by hand.
    SumQty();
    ShowTotal();
}

// Replaces all lines with the rows of Sql; an empty Sql just clears them. PerLine runs after the
// defaults and item fields are set and before the post, so it can overwrite them. It must leave
// Query open on its current row, because the loop goes on from there.
void TFormqoINBrgDocInput::DrawLines(const QString& Sql, const std::function<void(TqoQuery&)>& PerLine)
{
    Loading = true;
    DBGrid->setUpdatesEnabled(false);
    // An edit in progress is dropped before the lines are emptied. Loading is already set, so the
    // cancel does not trigger a total.
    ClientDataSet->Cancel();
    ClientDataSet->EmptyDataSet();
    TqoMemDataSet& ds = *ClientDataSet;
    // These two columns are optional in the line data set. Where HasStock exists, Sql must return
    // it too, while NmMBrgShow is filled from NmMBrg.
    const bool hasStock = ds.FieldIndex(QStringLiteral("HasStock")) >= 0;
    const bool shownName = ds.FieldIndex(QStringLiteral("NmMBrgShow")) >= 0;
    if (!Sql.isEmpty() && Query->OpenSQL(Sql)) {
        for (; !Query->Eof(); Query->Next()) {
            ds.Append();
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
            PerLine(*Query);
            ds.Post();
        }
        Query->Close();
    }
    // Also reached when the query failed: the grid is released again, with no lines and a total of
    // 0.
    DBGrid->setUpdatesEnabled(true);
    Loading = false;
    SumQty();
    ShowTotal();
}

// Suffix picks the source columns: with "X", HrgStnX goes into HrgStnAcuan, rounded to whole
// units. The values land in the current line, which must be open for editing, as it is inside
// DrawLines' PerLine.
void TFormqoINBrgDocInput::TakeReferences(TqoQuery& Source, const QString& Suffix)
{
    for (const char* f : {"HrgStn", "DiscP", "DiscV"})
        ClientDataSet->FieldByName(QLatin1String(f) + QStringLiteral("Acuan"))
            .SetAsCurrency(WholeReference(Source.FieldByName(QLatin1String(f) + Suffix).AsCurrency()).raw());
}

bool TFormqoINBrgDocInput::BrowseLineField()
{
    if (!GridHasFocus()) return false;
    if (Lines->FieldOf(DBGrid->currentIndex().column()) == ClientDataSet->FieldIndex(QStringLiteral("KdMBrg")))
        Lines->Pick();
    // True in any column while the grid has focus, even when nothing was picked, so the caller
    // looks no further.
    return true;
}

QPushButton* TFormqoINBrgDocInput::BrowseButton(QWidget* Parent, const char* Name)
{
    auto* b = new QPushButton(QStringLiteral("..."), Parent);
    b->setObjectName(QLatin1String(Name));
    b->setFixedWidth(24);
    // A click leaves the focus where it was, so pressing the button does not count as leaving the
    // edit beside it.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

TqoEdit* TFormqoINBrgDocInput::NumberEdit(QWidget* Parent, const char* Name)
{
    auto* e = new TqoEdit(Parent);
    e->setObjectName(QLatin1String(Name));
    e->SetUpperCase(true);
    return e;
}

bool TFormqoINBrgDocInput::AcceptSource(TqoEdit* Edit, const QString& What, TqoFind Found, bool Void)
{
    const bool found = Found == TqoFind::Found;
    if (found && !Void) return true;
    // A look-up that failed has shown its error: the number is neither missing nor void.
    if (Found != TqoFind::Failed)
        Global->ShowWarning((found ? QStringLiteral("%1 sudah dibatalkan.") : QStringLiteral("%1 tidak ada.")).arg(What));
    // Every refusal brings the user back to the number, including a failed look-up that gets no
    // warning here.
    Edit->setFocus();
    return false;
}

void TFormqoINBrgDocInput::SourceExit(TqoEdit* Edit, const QString& Loaded,
                                      const std::function<void(const QString&)>& Choose)
{
    // Loaded is the number the present lines came from; leaving the field with the same number,
    // spaces around it aside, must not ask or load again.
    if (inSourceExit_ || Edit->ReadOnly() || !Edit->isVisible() || Edit->text().trimmed() == Loaded)
        return;
    // The question takes the focus away and can bring on another exit of the same field; the flag
    // stops a second question.
    inSourceExit_ = true;
    if (ConfirmClearDetail())
        Choose(Edit->text());
    else
        Edit->setText(Loaded);
    inSourceExit_ = false;
}

void TFormqoINBrgDocInput::TakePicked(TFormqoBrowse* Browse, TqoEdit* Edit,
                                      const std::function<void(const QString&)>& Choose)
{
    if (Edit->ReadOnly() || !Edit->isEnabled() || !Browse->Selected) return;
    // Set here too, so that focus changes during the question do not start SourceExit with the old
    // text. Unlike there, picking the number already loaded does load it again.
    inSourceExit_ = true;
    if (ConfirmClearDetail()) {
        Edit->setText(Browse->SelectedKode);
        Choose(Browse->SelectedKode);
    }
    inSourceExit_ = false;
    Edit->setFocus();
}
