#include "platform/data/qoEntryGrid.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QStyledItemDelegate>
#include <algorithm>

#include "platform/data/qoDataGrid.h"
#include "platform/data/qoMemDataSet.h"
#include "platform/data/qoMemDataSetModel.h"
#include "platform/ui/qoTypedDate.h"
#include "platform/ui/qoTextLimit.h"

namespace {

// Typed or loaded amounts, document numbers and codes stand whole: their columns widen.
void fitColumns(QTableView& Grid, const TqoMemDataSetModel* Model)
{
    qoFitNumberColumns(Grid);
    if (Model)
        qoFitTokenColumns(Grid, [Model](int c) { return Model->Columns()[c].FieldName; });
}

bool isCtrlDelete(const QKeyEvent* k)
{
    return k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier);
}

// A cell editor closes (its value written, its line deleted or reloaded) while it holds its
// window's focus: the grid takes it, on the cell the line's delete or move left current. An
// answer in a message box, which left the window without an active focus, would otherwise
// give the focus to the window's first field once the box is gone.
class EditorCloseWatch : public QObject {
public:
    explicit EditorCloseWatch(QTableView* grid) : QObject(grid), grid_(grid) {}

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QWidget*>(object);
        if (event->type() == QEvent::Hide && editor && grid_->isVisible() && grid_->isEnabled()) {
            const QWidget* focused = grid_->window()->focusWidget();
            if (focused && (focused == editor || editor->isAncestorOf(focused)))
                grid_->setFocus(Qt::OtherFocusReason);
        }
        return false;
    }

private:
    QTableView* grid_;
};

// Editors in the grid's formats. Besides the usual keys of a cell editor: Ctrl+Del deletes
// the line, Esc in an editor not typed into cancels the line's edit (in one typed into, it
// first takes the typing back), and the arrow keys that leave a text cell end its edit.
class EntryDelegate : public QStyledItemDelegate {
public:
    EntryDelegate(TqoEntryGrid* grid, QPointer<QWidget>* current)
        : QStyledItemDelegate(grid), grid_(grid), current_(current), closeWatch_(new EditorCloseWatch(grid)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* dt = qobject_cast<QDateTimeEdit*>(editor)) {
            dt->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
            qoTypeDatesWhole(dt);
        }
        // A cell's editor is named by its column's title, whatever names it (a refused date,
        // a number, a text cut); a text field takes no more characters than it keeps.
        if (editor)
            qoSetFieldCaption(editor, index.model()->headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString());
        auto* line = qobject_cast<QLineEdit*>(editor);
        const TqoMemDataSetModel* model = grid_->LinesModel();
        if (line && model && model->DataSet()) {
            const int f = model->FieldOf(index.column());
            const QList<TqoFieldDef>& fields = model->DataSet()->Fields();
            if (f >= 0 && f < fields.size() && fields[f].Kind == TqoFieldKind::String) qoLimitText(line, fields[f].Size);
        }
        *current_ = editor;
        if (editor)
            editor->installEventFilter(closeWatch_);
        return editor;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (isCtrlDelete(key)) {
                grid_->DeleteCurrentLine();
                return true;
            }
            if (!dateTaken(object, key))
                return true;
            const auto* line = qobject_cast<QLineEdit*>(editor);
            if (key->key() == Qt::Key_Escape && !(line && line->isModified())) {
                emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
                if (TqoMemDataSet* ds = grid_->DataSet(); ds && ds->state() != TqoMemDataSet::dsBrowse)
                    ds->Cancel();
                return true;
            }
            if (line && leavesCell(*line, *key)) {
                // The edit ends as with Tab: the value goes in first, then the grid moves
                // (and a line left is posted). A refused value keeps the editor.
                if (!commit(editor))
                    return true;
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers());
                QApplication::sendEvent(grid_, &again);
                return true;
            }
            if (line && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                const auto hint = key->key() == Qt::Key_Tab      ? QAbstractItemDelegate::EditNextItem
                                  : key->key() == Qt::Key_Backtab ? QAbstractItemDelegate::EditPreviousItem
                                  : key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter
                                      ? QAbstractItemDelegate::SubmitModelCache
                                      : QAbstractItemDelegate::RevertModelCache;
                if (hint != QAbstractItemDelegate::RevertModelCache) {
                    if (commit(editor))
                        emit closeEditor(editor, hint);
                    return true;
                }
            }
        }
        if ((qobject_cast<QLineEdit*>(object) || qobject_cast<QDateTimeEdit*>(object)) &&
            event->type() == QEvent::FocusOut) {
            // The message box of a refusal takes the focus while the value is being written.
            if (committing_)
                return true;
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // A message over the window (a cut paste told, a question, any refusal) or another
            // program took the focus: the editor stays open with its text, and the focus comes
            // back to it. Closed, its window's focus went to the first field of the header.
            // A window of the program's own (a picker) writes the cell: the edit ends first.
            if (reason == Qt::ActiveWindowFocusReason && messageOrElsewhere())
                return true;
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !dateTaken(object))
                return true;
            for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
                if (w == editor)
                    return false;
            if (commit(editor))
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            return true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

public:
    // While the editor's text is being written, what the line's rules write into its cell on
    // the way (a new line's defaults, a code's look-up clearing it) is not what the clerk
    // typed: the editor keeps the text, which a refusal leaves there to be mended.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (committing_)
            return;
        QStyledItemDelegate::setEditorData(editor, index);
    }

    // The editor's text into its cell, as commit does; a text refused already and not changed
    // since is not written (nor told) again.
    bool settle(QWidget* editor)
    {
        const auto* line = qobject_cast<QLineEdit*>(editor);
        if (line && editor == refusedIn_ && line->text() == refusedText_) {
            editor->setFocus(Qt::OtherFocusReason);
            return false;
        }
        return commit(editor);
    }

private:
    // A date typed into a date cell's editor is read whole before the cell is written (the
    // Tab, Enter or leave that writes it): false when refused, said as the grid's refusal,
    // the editor keeping the text and the focus.
    bool dateTaken(QObject* editor, const QKeyEvent* key = nullptr)
    {
        auto* date = qobject_cast<QDateTimeEdit*>(editor);
        if (!date)
            return true;
        if (key && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            switch (key->key()) {
            case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Return: case Qt::Key_Enter: break;
            default: return true;
            }
        }
        else if (key)
            return true;
        const QString refusal = qoTakeTypedDate(date);
        if (refusal.isEmpty())
            return true;
        committing_ = true;
        emit grid_->Refused(refusal);
        committing_ = false;
        if (date->isVisible())
            date->setFocus(Qt::OtherFocusReason);
        return false;
    }

    // Writes the editor's text into its cell; a refused text stays in the editor (the
    // refusal has said why) with the cursor in it, and the answer is false.
    bool commit(QWidget* editor)
    {
        const int refusals = grid_->Refusals();
        committing_ = true;
        emit commitData(editor);
        committing_ = false;
        if (grid_->Refusals() == refusals)
            return true;
        if (const auto* line = qobject_cast<QLineEdit*>(editor)) {
            refusedIn_ = editor;
            refusedText_ = line->text();
        }
        if (editor->isVisible())
            editor->setFocus(Qt::OtherFocusReason);
        return false;
    }

    // The window now active is a message of the dialog service, or none of the program's.
    static bool messageOrElsewhere()
    {
        const QWidget* active = QApplication::activeWindow();
        return !active || qobject_cast<const QMessageBox*>(active) || qobject_cast<const QInputDialog*>(active);
    }

    bool committing_ = false;
    QPointer<QWidget> refusedIn_;  // the editor whose text was last refused, and that text
    QString refusedText_;

    // Up and Down always leave the cell; Left at the text's start and Right at its end do.
    static bool leavesCell(const QLineEdit& line, const QKeyEvent& key)
    {
        if (key.modifiers() & ~Qt::KeypadModifier)
            return false;
        switch (key.key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
            return true;
        case Qt::Key_Left:
            return !line.hasSelectedText() && line.cursorPosition() == 0;
        case Qt::Key_Right:
            return !line.hasSelectedText() && line.cursorPosition() == line.text().size();
        default:
            return false;
        }
    }

    TqoEntryGrid* grid_;
    QPointer<QWidget>* current_;
    EditorCloseWatch* closeWatch_;
};

}  // namespace

TqoEntryGrid::TqoEntryGrid(QWidget* parent) : QTableView(parent)
{
    auto* delegate = new EntryDelegate(this, &editor_);
    setItemDelegate(delegate);
    settleEditor_ = [delegate](QWidget* editor) { return delegate->settle(editor); };
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The last column takes the room left, so the grid fills its window without a gap.
    horizontalHeader()->setStretchLastSection(true);
    qoOneLineRows(*this);
    SetReadOnly(false);
    connect(qApp, &QApplication::focusChanged, this, &TqoEntryGrid::onFocusChanged);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) {
                if (model_ && width > 0)
                    model_->SetColumnWidth(column, width);
            });
    connect(this, &TqoEntryGrid::Refused, this, [this] { ++refusals_; });
}

TqoMemDataSet* TqoEntryGrid::DataSet() const { return model_ ? model_->DataSet() : nullptr; }

void TqoEntryGrid::SetLinesModel(TqoMemDataSetModel* model)
{
    model_ = model;
    setModel(model);
    if (!model)
        return;
    model->SetReadOnly(readOnly_);
    TqoMemDataSet* ds = model->DataSet();
    auto hold = [this] { syncing_ = true; };
    auto release = [this] {
        syncing_ = false;
        followDataSet(DataSet()->CurrentRow());
    };
    connect(ds, &TqoMemDataSet::aboutToReset, this, hold);
    connect(ds, &TqoMemDataSet::aboutToInsertRow, this, hold);
    connect(ds, &TqoMemDataSet::aboutToRemoveRow, this, hold);
    connect(ds, &TqoMemDataSet::reset, this, release);
    connect(ds, &TqoMemDataSet::rowInserted, this, release);
    connect(ds, &TqoMemDataSet::rowRemoved, this, release);
    connect(ds, &TqoMemDataSet::currentChanged, this, &TqoEntryGrid::followDataSet);
    connect(model, &QAbstractItemModel::modelReset, this, &TqoEntryGrid::ApplyColumns);
    connect(model, &QAbstractItemModel::dataChanged, this, [this] { fitColumns(*this, model_); });
    connect(model, &QAbstractItemModel::rowsInserted, this, [this] { fitColumns(*this, model_); });
    connect(model, &TqoMemDataSetModel::Refused, this, &TqoEntryGrid::Refused);
    ApplyColumns();
    followDataSet(ds->CurrentRow());
}

void TqoEntryGrid::ApplyColumns()
{
    if (!model_)
        return;
    const auto columns = model_->Columns();
    for (int c = 0; c < columns.size(); ++c) {
        const bool stretch = !stretchField_.isEmpty() && columns[c].FieldName == stretchField_;
        horizontalHeader()->setSectionResizeMode(c, stretch ? QHeaderView::Stretch : QHeaderView::Interactive);
        if (stretch)
            horizontalHeader()->setStretchLastSection(false);
        setColumnWidth(c, columns[c].Width);
    }
    qoFitCaptions(*this);
    fitColumns(*this, model_);
}

void TqoEntryGrid::SetStretchField(const QString& field)
{
    stretchField_ = field;
    ApplyColumns();
}

void TqoEntryGrid::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    if (model_)
        model_->SetReadOnly(readOnly);
    setSelectionBehavior(readOnly ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                   | QAbstractItemView::AnyKeyPressed
                                   | QAbstractItemView::SelectedClicked);
    setTabKeyNavigation(!readOnly);
}

int TqoEntryGrid::firstEditableColumn(bool fromLeft) const
{
    if (!model_)
        return -1;
    const int n = model_->columnCount();
    for (int i = 0; i < n; ++i) {
        const int c = fromLeft ? i : n - 1 - i;
        if (model_->IsColumnEditable(c) && !isColumnHidden(c))
            return c;
    }
    return -1;
}

QModelIndex TqoEntryGrid::nextCell(bool forward)
{
    TqoMemDataSet* ds = DataSet();
    const int first = firstEditableColumn(forward);
    if (!ds || first < 0)
        return {};
    const QModelIndex cur = currentIndex();
    int row = cur.isValid() ? cur.row() : 0;
    int col = cur.isValid() ? cur.column() : (forward ? -1 : model_->columnCount());
    const int rows = model_->rowCount();
    const int step = forward ? 1 : -1;
    while (rows > 0) {
        col += step;
        if (col < 0 || col >= model_->columnCount()) {
            row += step;
            col = first;
        }
        if (row < 0)
            return {};  // before the first cell: the focus moves on
        if (row >= rows)
            break;
        if (model_->IsColumnEditable(col) && !isColumnHidden(col))
            return model_->index(row, col);
    }
    if (!forward || !allowAppend_ || readOnly_)
        return {};
    if (ds->IsHalfTyped())
        return cur;  // one empty new line is enough
    if (!ds->Append()) {
        emit Refused(ds->LastError());
        return cur;
    }
    return model_->index(ds->CurrentRow(), first);
}

QModelIndex TqoEntryGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    TqoMemDataSet* ds = DataSet();
    switch (cursorAction) {
    case MoveNext:
    case MovePrevious: {
        const QModelIndex next = nextCell(cursorAction == MoveNext);
        return next.isValid() ? next : currentIndex();
    }
    case MoveDown:
        // Down on the last line opens a new one, as Tab off its last cell does.
        if (ds && model_ && allowAppend_ && !readOnly_ && currentIndex().isValid()
            && currentIndex().row() == model_->rowCount() - 1) {
            if (ds->IsHalfTyped())
                return currentIndex();
            if (!ds->Append()) {
                emit Refused(ds->LastError());
                return currentIndex();
            }
            // A new line is typed from its first cell (the item code), wherever the last one ended.
            return model_->index(ds->CurrentRow(), std::max(firstEditableColumn(true), 0));
        }
        return QTableView::moveCursor(cursorAction, modifiers);
    default:
        return QTableView::moveCursor(cursorAction, modifiers);
    }
}

void TqoEntryGrid::keyPressEvent(QKeyEvent* event)
{
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) && plain) {
        const bool forward = event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier);
        const QModelIndex next = nextCell(forward);
        if (!next.isValid()) {
            event->ignore();
            return;
        }
        if (next != currentIndex())
            setCurrentIndex(next);
        event->accept();
        return;
    }
    if (isCtrlDelete(event)) {
        DeleteCurrentLine();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape && DataSet() && DataSet()->state() != TqoMemDataSet::dsBrowse) {
        DataSet()->Cancel();
        event->accept();
        return;
    }
    // Its last line deleted, the grid kept the focus with no line: what is typed starts a new
    // one, from its first cell.
    TqoMemDataSet* ds = DataSet();
    if (ds && ds->IsEmpty() && plain && !event->text().isEmpty() && event->text().at(0).isPrint() && allowAppend_ &&
        !readOnly_ && firstEditableColumn(true) >= 0 && ds->Append())
        setCurrentIndex(model_->index(ds->CurrentRow(), firstEditableColumn(true)));
    QTableView::keyPressEvent(event);
}

void TqoEntryGrid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    // An empty grid offers one new line to type into; left untouched it is dropped again.
    TqoMemDataSet* ds = DataSet();
    if (ds && ds->IsEmpty() && allowAppend_ && !readOnly_ && firstEditableColumn(true) >= 0)
        ds->Append();
}

void TqoEntryGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (keepingCell_)
        return;
    // Another cell chosen (a click) while one is being typed into: the typed value goes in
    // first; a refused one keeps its cell, its editor and the text for the user to mend,
    // where the view would close the editor and lose the text.
    if (!syncing_ && editor_ && state() == EditingState && previous.isValid() && settleEditor_) {
        if (!settleEditor_(editor_)) {
            keepingCell_ = true;
            selectionModel()->setCurrentIndex(previous, QItemSelectionModel::ClearAndSelect);
            keepingCell_ = false;
            return;
        }
        closeEditor(editor_, QAbstractItemDelegate::NoHint);
    }
    QTableView::currentChanged(current, previous);  // commits the cell being left
    TqoMemDataSet* ds = DataSet();
    if (syncing_ || !ds || !current.isValid() || current.row() == ds->CurrentRow())
        return;
    int target = current.row();
    // An unchanged new line before the target is about to be dropped.
    if (ds->state() == TqoMemDataSet::dsInsert && !ds->RecordModified() && target > ds->CurrentRow())
        --target;
    const int column = current.column();
    if (!ds->SetRecNo(target + 1)) {
        emit Refused(ds->LastError());
        syncing_ = true;
        setCurrentIndex(previous.isValid() && previous.row() == ds->CurrentRow()
                            ? previous : model_->index(ds->CurrentRow(), column));
        syncing_ = false;
        return;
    }
    followDataSet(ds->CurrentRow());
}

void TqoEntryGrid::followDataSet(int row)
{
    if (syncing_ || !model_ || row < 0 || row >= model_->rowCount())
        return;
    const QModelIndex cur = currentIndex();
    if (cur.isValid() && cur.row() == row)
        return;
    int col = cur.isValid() ? cur.column() : firstEditableColumn(true);
    if (col < 0)
        col = 0;
    syncing_ = true;
    setCurrentIndex(model_->index(row, col));
    syncing_ = false;
}

bool TqoEntryGrid::DeleteCurrentLine()
{
    TqoMemDataSet* ds = DataSet();
    if (readOnly_ || !ds || ds->IsEmpty())
        return false;
    if (ConfirmDelete && !ConfirmDelete())
        return false;
    if (editor_ && state() == EditingState)
        closeEditor(editor_, QAbstractItemDelegate::RevertModelCache);
    return ds->Delete();
}

bool TqoEntryGrid::DropHalfTypedLine()
{
    TqoMemDataSet* ds = DataSet();
    if (!ds || !ds->IsHalfTyped())
        return false;
    ds->Cancel();
    return true;
}

bool TqoEntryGrid::isOwnWidget(QWidget* w) const
{
    return w && (w == this || isAncestorOf(w));
}

void TqoEntryGrid::onFocusChanged(QWidget* old, QWidget* now)
{
    // Only a move to another control of this window: a picker or a message box opened
    // over it leaves the line alone.
    if (isOwnWidget(old) && now && !isOwnWidget(now) && now->window() == window())
        DropHalfTypedLine();
}
