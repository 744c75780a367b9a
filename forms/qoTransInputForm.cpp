/*
 * Builds the entry window of a document, a header above a grid of lines, and runs its checks and
 * its save. Mode 1 enters a new document, 2 edits a stored one and 3 only shows it. ValidateData
 * settles the line being typed and checks number and date; SaveData then copies the editors into
 * the bound record and has writeDocument carry out the steps in one transaction. Number and lock
 * date are checked a second time in there, because other workstations may have changed things
 * since. The steps themselves come from the bound document or a window's overrides.
 */
#include "forms/qoTransInputForm.h"

#include <QAction>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "forms/qoBusyScope.h"
#include "forms/qoFormParts.h"
#include "forms/qoStdCtrls.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoDateText.h"
#include "foundation/qoGLPosting.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoTransaction.h"
#include "foundation/qoSYLogTrans.h"
#include "foundation/query/qoSQLFormat.h"
#include "platform/data/qoDecimalText.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoGridFooter.h"
#include "platform/data/qoMemDataSet.h"
#include "platform/data/qoMemDataSetModel.h"
#include "platform/report/ReportFormat.h"
#include "foundation/qoSYMUser.h"

// Both what the number editor shows for a new document and the mark that a number is to be drawn.
// It is compared in upper case because EditBukti turns its text into upper case.
const QString TFormqoTransInput::AutoGenerateText = QStringLiteral("<Auto Generate>");

namespace {

QLabel* voidLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(QStringLiteral("Void"), parent);
    l->setObjectName(QLatin1String(name));
    QFont f = l->font();
    f.setPixelSize(32);
    f.setBold(true);
    l->setFont(f);
    l->hide();
    return l;
}


// The dynamic property in which FormShow leaves the date for writeDocument.
const char* const kLoadedTgl = "qoLoadedTgl";

// "... sudah diposting.", or "... sedang diposting." while a posting run holds the lock date.
QString lockedText(TqoGlobal* Global, const QDate& Lock)
{
    return Global->DBPosting->Running() ? Global->DBPosting->RunningText(Lock) : TFormqoTransInput::PostedText(Lock);
}

// Inside the save: the lock date read again, with the posting run's row locked until the save
// ends (a run may have started since the check). Refused gets the message, shown once the
// transaction has ended.
bool dateOpen(TqoGlobal* Global, const QDate& Tgl, const QDate& Loaded, QString& Refused)
{
    // A document dated on the lock date itself is still open. With the lock at 1 April 2024, one
    // loaded with 28 March is refused even when its date was changed to 2 April, since the edit
    // would take it out of the closed period. Loaded is invalid for a new document and is then not
    // compared.
    const QDate lock = Global->FirstOpenDate();
    if (!lock.isValid()) return false;  // the error box has been shown
    if (Tgl < lock || (Loaded.isValid() && Loaded < lock)) {
        Refused = lockedText(Global, lock);
        return false;
    }
    return true;
}

}  // namespace

TFormqoTransInput::TFormqoTransInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                                     int Mode)
    : TFormqoEntry(Owner, Global, User, MenuId, Mode)
{
    ActionSave->setToolTip(QStringLiteral("Simpan data"));
    ButtonSave->setToolTip(ActionSave->toolTip());
    ActionDebug = qoNewAction(this, "ActionDebug", QStringLiteral("Debug"), Qt::ALT | Qt::Key_F7);
    connect(ActionDebug, &QAction::triggered, this, [this] {
        // Switched before the call, so an override of DebugChanged reads the new state.
        DebugMode = !DebugMode;
        DebugChanged();
    });

    EditBukti = new TqoEdit(this);
    EditBukti->setObjectName(QStringLiteral("EditBukti"));
    EditBukti->SetUpperCase(true);
    // Measured with the upper case form, which is what the editor will show.
    qoSizeForNumber(EditBukti, AutoGenerateText.toUpper());
    EditTgl = new TqoDateTimePicker(this);
    EditTgl->setObjectName(QStringLiteral("EditTgl"));
    EditTgl->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    EditKeterangan = new TqoMemo(this);
    EditKeterangan->setObjectName(QStringLiteral("EditKeterangan"));
    EditKeterangan->SetMaxLength(255);
    EditKeterangan->setMaximumHeight(48);
    for (QWidget* e : {static_cast<QWidget*>(EditBukti), static_cast<QWidget*>(EditTgl),
                       static_cast<QWidget*>(EditKeterangan)})
        WatchEditor(e);

    MasterLayout = new QGridLayout;
    LabelBukti = NewCaption(QStringLiteral("No. Bukti :"), true, "LabelBukti");
    LabelTgl = NewCaption(QStringLiteral("Tanggal :"), true, "LabelTgl");
    LabelKeterangan = NewCaption(QStringLiteral("Keterangan :"), false, "LabelKeterangan");
    MasterLayout->addWidget(LabelBukti, 0, 0);
    MasterLayout->addWidget(EditBukti, 0, 1);
    MasterLayout->addWidget(LabelTgl, 1, 0);
    MasterLayout->addWidget(EditTgl, 1, 1);
    ShapeMaster = qoNewGroup(this, "ShapeMaster", "LabelMaster", "ShapeLineMaster", QStringLiteral("Master"),
                           LabelMaster, ShapeLineMaster, MasterLayout);
    BodyLayout->addWidget(ShapeMaster);

    // Has to come before the layout and the footer, which both take DBGrid.
    CreateLines();
    auto* lines = new QVBoxLayout;
    lines->addWidget(DBGrid);
    GridFooter = new TqoGridFooter(DBGrid, this);
    GridFooter->setObjectName(QStringLiteral("GridFooter"));
    lines->addWidget(GridFooter);
    ShapeDetail = qoNewGroup(this, "ShapeDetail", "LabelDetail", "ShapeLineDetail", QStringLiteral("Detail"),
                           LabelDetail, ShapeLineDetail, lines);
    // With stretch 1 the lines group gets the spare height and the master group keeps its own.
    BodyLayout->addWidget(ShapeDetail, 1);

    LabelCaptionTotal = new QLabel(QStringLiteral("Total :"), this);
    LabelCaptionTotal->setObjectName(QStringLiteral("LabelCaptionTotal"));
    LabelTotal = new QLabel(this);
    LabelTotal->setObjectName(QStringLiteral("LabelTotal"));
    LabelVoid1 = voidLabel(this, "LabelVoid1");
    LabelVoid2 = voidLabel(this, "LabelVoid2");
    BottomLayout = new QHBoxLayout;
    QHBoxLayout* bottom = BottomLayout;
    bottom->addWidget(LabelKeterangan, 0, Qt::AlignTop);
    bottom->addWidget(EditKeterangan, 1);
    bottom->addWidget(LabelVoid1);
    bottom->addWidget(LabelVoid2);
    bottom->addWidget(LabelCaptionTotal, 0, Qt::AlignTop);
    bottom->addWidget(LabelTotal, 0, Qt::AlignTop);
    BodyLayout->addLayout(bottom);
}

void TFormqoTransInput::ApplyColors()
{
    TFormqoEntry::ApplyColors();
    qoPaintGroup(Global->Setting->Color, ShapeMaster, ShapeLineMaster, LabelMaster);
    qoPaintGroup(Global->Setting->Color, ShapeDetail, ShapeLineDetail, LabelDetail);
    PaintLinesGrid();
}

void TFormqoTransInput::FormShow()
{
    TFormqoEntry::FormShow();
    // A window shown again can be cancelled again.
    Cancelling = false;
    // The date the document had: an edit may not move it out of a period being posted.
    setProperty(kLoadedTgl, Mode == 2 ? QVariant(EditTgl->date()) : QVariant());
}

void TFormqoTransInput::SetMode(int mode)
{
    TFormqoEntry::SetMode(mode);
    // The number can be typed only for a new document; a stored one keeps the number it has.
    SetEditorReadOnly(EditBukti, mode != 1);
    SetEditorReadOnly(EditTgl, mode == 3);
    SetEditorReadOnly(EditKeterangan, mode == 3);
    DBGrid->SetReadOnly(mode == 3);
    // In an edit the number is read-only, so typing starts at the date.
    if (mode == 2)
        EditTgl->setFocus();
    else
        EditBukti->setFocus();
    Mode = mode;
}

bool TFormqoTransInput::MayWrite(int mode)
{
    // Only an edit of a bound document depends on the print count; the other cases follow the
    // base's rule.
    if (mode != 2 || !Binding().Id || !Binding().Table) return TFormqoEntry::MayWrite(mode);
    // The right to re-edit covers printed and unprinted documents alike, so the count need not be
    // read.
    if (DBUser->CanReedit(*ActiveUser, MenuId)) return true;
    TqoQuery& q = *Global->Query;
    const TqoTableInfo& table = Binding().Table->Info;
    if (!q.OpenSQL(QStringLiteral("SELECT CountPrint FROM ") + table.Table + QStringLiteral(" WHERE ") +
                   table.IdField + QStringLiteral(" = ") + SqlInt(*Binding().Id)))
        return false;  // the count could not be read: refuse
    // A row that is no longer there counts as printed, which refuses the edit. With CountPrint 0
    // the plain edit right decides; from 1 on it is not enough.
    const bool printed = q.Eof() || q.FieldByName(QStringLiteral("CountPrint")).AsInteger() > 0;
    q.Close();
    return !printed && DBUser->CanEdit(*ActiveUser, MenuId);
}

void TFormqoTransInput::ShowDocument(const QString& Number, const QDateTime& Tgl,
                                     const QString& Keterangan)
{
    // A new document shows the placeholder whatever Number holds.
    EditBukti->setText(Mode == 1 ? AutoGenerateText : Number);
    EditTgl->setDateTime(Tgl);
    EditKeterangan->setPlainText(Keterangan);
    // Selected whole, so that the first key typed replaces the placeholder.
    if (Mode == 1) EditBukti->selectAll();
}

QString TFormqoTransInput::EditPrintCountText(int CountEdit, int CountPrint)
{
    const QLocale loc;
    auto count = [&](int n) {
        const QString digits = loc.toString(std::abs(n));
        return n < 0 ? QStringLiteral("(") + digits + QStringLiteral(")") : digits;
    };
    QString text;
    // A counter of 0 or less leaves its part out.
    if (CountEdit > 0) text = QStringLiteral(" Edit: ") + count(CountEdit) + QStringLiteral("x ");
    if (CountPrint > 0) {
        if (!text.isEmpty()) text += QLatin1Char(' ');
        text += QStringLiteral(" Print: ") + count(CountPrint) + QStringLiteral("x ");
    }
    return text;
}

QString TFormqoTransInput::PostedText(const QDate& LockDate)
{
    return TDBPosting::PostedText(LockDate);
}

bool TFormqoTransInput::AmountsInRange(std::initializer_list<std::pair<QString, Currency>> Amounts)
{
    // Stops at the first total out of range, so the order of Amounts decides which caption the
    // warning names.
    for (const auto& [name, amount] : Amounts)
        if (qoDecimalText::IsOverflow(amount.raw())) {
            Global->ShowWarning(Currency::RangeText(name));
            return false;
        }
    return true;
}

namespace {

// Whether a line of Lines holds an amount other than 0 (to the cent) in one of Fields.
bool anyAmount(const TqoMemDataSet& Lines, const QStringList& Fields)
{
    // The positions are looked up once instead of for each row. Amounts are tested one by one and
    // not summed, so lines of 5,00 and -5,00 count as holding amounts, while 0,004 rounds to 0,00
    // and does not.
    QList<int> fields;
    for (const QString& f : Fields) fields << Lines.FieldIndex(f);
    for (int row = 0; row < Lines.RecordCount(); ++row)
        for (const int f : fields)
            if (RoundCurr(TqoDocLines::MoneyAt(Lines, row, f), 2) != Currency()) return true;
    return false;
}

QString allZeroText(const QString& What)
{
    return QStringLiteral("Nilai %1 masih 0 semua, data tidak bisa disimpan.").arg(What);
}

}  // namespace

bool TFormqoTransInput::LinesHoldAmounts(const QStringList& Fields, const QString& What)
{
    // A document without lines passes here; only lines that are all 0 are refused.
    if (ClientDataSet->RecordCount() == 0 || anyAmount(*ClientDataSet, Fields)) return true;
    Global->ShowWarning(allZeroText(What));
    DBGrid->setFocus();
    return false;
}

bool TFormqoTransInput::LinesHoldAmounts(const std::function<bool(int Row)>& Holds, const QString& What)
{
    const TqoMemDataSet& ds = *ClientDataSet;
    if (ds.RecordCount() == 0) return true;
    // Holds is asked row by row up to the first that answers true.
    for (int row = 0; row < ds.RecordCount(); ++row)
        if (Holds(row)) return true;
    Global->ShowWarning(allZeroText(What));
    DBGrid->setFocus();
    return false;
}

void TFormqoTransInput::MoneyDocument(const QString& What, const QList<TqoAmountColumns>& Amounts)
{
    // Only noted here and evaluated at save. The Lines pointers are kept, so the data sets must
    // live as long as the window may save.
    Money_.What = What;
    Money_.Amounts = Amounts;
}

bool TFormqoTransInput::MoneyMoves() const
{
    for (const TqoAmountColumns& a : Money_.Amounts)
        if (anyAmount(*a.Lines, a.Fields)) return true;
    return false;
}

bool TFormqoTransInput::refuseNoMoney()
{
    // A window that never called MoneyDocument has no columns noted and is not refused.
    if (Money_.Amounts.isEmpty() || MoneyMoves()) return false;
    bool lines = false;
    // Tells two cases apart for the message: no line in any of the data sets asks for the field to
    // be filled, while lines that are there but all 0 get the text about zero amounts.
    for (const TqoAmountColumns& a : Money_.Amounts) lines = lines || a.Lines->RecordCount() > 0;
    Global->ShowWarning(lines ? allZeroText(Money_.What) : RequiredText(Money_.What));
    DBGrid->setFocus();
    return true;
}

QString TFormqoTransInput::AmountText(Currency Amount)
{
    if (qoDecimalText::IsOverflow(Amount.raw()))
        return QStringLiteral("melebihi batas");
    // At least two and at most seven decimals are shown, and the second half of the format puts
    // negatives in brackets. Where the locale has a decimal comma, 1234.5 becomes "1.234,50" and
    // -5 becomes "(5,00)".
    return ReportFormat::formatDecimal(Amount.toSql(), QStringLiteral("#,##0.00#####;(#,##0.00#####)"),
                                       QLocale().decimalPoint().front(), QLocale().groupSeparator().front());
}

void TFormqoTransInput::ShowTotalLabel(Currency Total)
{
    LabelTotal->setText(QStringLiteral("Total : ") + AmountText(Total));
}

bool TFormqoTransInput::SettleLines()
{
    // In browse state no line is being typed, so there is nothing to settle.
    if (ClientDataSet->state() == TqoMemDataSet::dsBrowse) return true;
    // A code of blanks alone counts as empty. Without a LineCodeField no line is dropped and every
    // pending one goes to Post.
    if (!LineCodeField.isEmpty() &&
        ClientDataSet->FieldByName(LineCodeField).AsString().trimmed().isEmpty()) {
        ClientDataSet->Cancel();
        return true;
    }
    // A refused Post keeps the line in the grid with the focus on it, so the user can correct or
    // clear it.
    if (ClientDataSet->Post()) return true;
    if (!ClientDataSet->LastError().isEmpty()) Global->ShowWarning(ClientDataSet->LastError());
    DBGrid->setFocus();
    return false;
}

void TFormqoTransInput::SelectLineColumn(const QString& FieldName)
{
    // Without the focus in the grid the current cell stays where it is, so a check run from
    // elsewhere does not move it.
    if (!GridHasFocus()) return;
    for (int c = 0; c < DataSource->columnCount(); ++c)
        if (DataSource->Columns()[c].FieldName == FieldName)
            DBGrid->setCurrentIndex(DataSource->index(ClientDataSet->CurrentRow(), c));
}

QString TFormqoTransInput::NotBelowZeroText(const QString& Caption)
{
    return QStringLiteral("%1 harus lebih besar dari atau sama dengan %2.").arg(Caption, QStringLiteral("0"));
}

bool TFormqoTransInput::LineNotBelowZero(const QString& FieldName, QString& Message)
{
    TqoMemDataSet& ds = *ClientDataSet;
    // Exactly 0 passes, and so does an empty value, which reads as 0.
    if (ds.Value(ds.CurrentRow(), ds.FieldIndex(FieldName)).toLongLong() >= 0) return true;
    Message = NotBelowZeroText(ds.CaptionOf(FieldName));
    SelectLineColumn(FieldName);
    return false;
}

bool TFormqoTransInput::NumberExists(const QString& Number, bool& Ok)
{
    const TqoFind found = Binding().Table->FindKode(Number);
    // The result is false both when the number is free and when the lookup failed, so callers must
    // look at Ok before they trust it.
    Ok = found != TqoFind::Failed;
    return found == TqoFind::Found;
}

bool TFormqoTransInput::ValidateData()
{
    if (!TFormqoEntry::ValidateData()) return false;
    // Settled before the other checks, so a window that calls the base first then checks lines
    // that are posted or dropped.
    if (!SettleLines()) return false;
    const QString number = EditBukti->text().trimmed();
    if (number.isEmpty()) {
        Global->ShowWarning(RequiredText(QStringLiteral("No. Bukti")));
        EditBukti->setFocus();
        return false;
    }
    // Only a typed number of a new document is looked up; the placeholder stands for a number not
    // drawn yet. This is an early answer for the user, and takeNumber asks again under the lock.
    if (Mode == 1 && number.toUpper() != AutoGenerateText.toUpper() && Binding().Number) {
        bool ok = true;
        const bool exists = NumberExists(number, ok);
        if (!ok) return false;
        if (exists) {
            Global->ShowWarning(ExistsText(QStringLiteral("No. Bukti ") + number));
            EditBukti->setFocus();
            return false;
        }
    }
    // Also an early answer, given before anything is written; dateOpen reads the lock date again
    // inside the transaction.
    const QDate lock = Global->FirstOpenDate();
    if (!lock.isValid()) return false;  // the lock date could not be read: refuse
    if (EditTgl->date() < lock) {
        Global->ShowWarning(lockedText(Global, lock));
        EditTgl->setFocus();
        return false;
    }
    return true;
}

QList<std::pair<QWidget*, QString>> TFormqoTransInput::ColumnEditors() const
{
    return {{EditBukti, Binding().NumberField}, {EditKeterangan, QStringLiteral("Keterangan")}};
}

bool TFormqoTransInput::SaveData()
{
    const TqoRecordBinding& b = Binding();
    // Without a bound record there is nothing to write, and that counts as a successful save.
    if (!b.Id) return true;
    // Here, not in ValidateData: every window's own checks have put its lines in by now.
    if (refuseNoMoney()) return false;
    TqoBusyScope saving(Saving);
    // A failed save leaves the record as the window found it, so a second attempt starts
    // from the same counters and draws its number again.
    const auto restore = b.Keep();
    // After a conflict with another workstation's save the whole save runs once more from
    // the record as the window found it, drawing its number again.
    const bool ok = RunSave(Global->Connection, [&] {
        CopyToRecord();
        const QString number = EditBukti->text().trimmed();
        const bool autoNumber = Mode == 1 && number.toUpper() == AutoGenerateText.toUpper();
        // Set after CopyToRecord, so that an automatic number stands empty in the record instead
        // of as the placeholder, until takeNumber fills it inside the transaction.
        if (b.Number) *b.Number = autoNumber ? QString() : number;
        // Counted inside the repeated part: restore puts the old count back before a second run,
        // so a document edited 2 times ends at 3 and not at 4.
        if (Mode == 2 && b.CountEdit) ++*b.CountEdit;
        StampRecord();
        return writeDocument(autoNumber);
    }, restore);
    if (!ok) restore();
    return ok;
}

// Settles the number of a new document inside the save's transaction, before InsertHeader writes
// it.
bool TFormqoTransInput::takeNumber(bool AutoNumber)
{
    const TqoRecordBinding& b = Binding();
    if (AutoNumber) {
        const QString drawn = DrawNumber();
        // No number could be drawn, so the save stops before the header is inserted.
        if (drawn.isEmpty()) return false;
        if (b.Number) *b.Number = drawn;
        return true;
    }
    // A typed number: under the lock of the series it could be drawn in, so no other
    // workstation draws or types it between this check and the insert.
    if (!Global->Query->LockNumber(b.Table->Info.Table, *b.Number)) return false;
    bool ok = true;
    const bool exists = NumberExists(*b.Number, ok);
    // A lookup that failed says nothing about the number, so the message is kept for one really
    // found; either way the save stops.
    if (ok && exists) {
        Global->ShowWarning(ExistsText(QStringLiteral("No. Bukti ") + *b.Number));
        EditBukti->setFocus();
    }
    return ok && !exists;
}

bool TFormqoTransInput::writeDocument(bool AutoNumber)
{
    QString refused;
    // The lambda bounds the life of the transaction. It is over before the refusal is shown below,
    // so no row stays locked while the message box waits for the user.
    const bool ok = [&] {
        const TqoRecordBinding& b = Binding();
        TqoTransaction transaction(Global->Connection);
        if (!transaction.Started() || !dateOpen(Global, EditTgl->date(), property(kLoadedTgl).toDate(), refused))
            return false;
        bool ok;
        if (Mode == 1) {
            int id = 0;
            // Each step runs only when the one before succeeded, and an id of 0 or less counts as
            // a failed insert.
            ok = takeNumber(AutoNumber) && InsertHeader(id) && id > 0;
            // The lines are inserted under the record's id, so it must be set before InsertLines.
            if (ok) *b.Id = id;
            ok = ok && InsertLines();
        } else {
            // RowUnchanged is asked before anything is written, and the effects of the old version
            // are taken back while its header and lines are still stored. The lines are then
            // replaced as a whole, deleted and inserted again from the grid.
            ok = RowUnchanged() && ReverseEffects() && UpdateHeader() && DeleteLines() &&
                 InsertLines();
        }
        // ApplyEffects comes after header and lines, so it can work from the stored new version.
        // Commit is last: a failed log entry or effect keeps the whole document from being
        // committed.
        return ok && WriteLog() && ApplyEffects() && transaction.Commit();
    }();
    if (!refused.isEmpty()) {
        Global->ShowWarning(refused);
        EditTgl->setFocus();
    }
    return ok;
}

void TFormqoTransInput::Cancel()
{
    if (Busy) {
        // While a save is running, only Yes closes the window; with another answer it stays open.
        if (Global->Confirm(QStringLiteral("Form sedang dalam proses menyimpan. Keluar ?")) ==
            TqoDialogService::Yes)
            CloseWithoutQuestion();
        return;
    }
    // Ignores a second cancel that arrives while the first is still being handled, for instance
    // during the close question.
    if (Cancelling) return;
    TqoBusyScope cancelling(Cancelling);
    CancelData();
    // Not Closing: a changed document goes through the close question.
    reject();
}
