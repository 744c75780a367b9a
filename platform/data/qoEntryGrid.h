#pragma once
#include <QPointer>
#include <QTableView>
#include <functional>

class TqoMemDataSet;
class TqoMemDataSetModel;

// The line grid of an entry window over its in-memory data set. Tab and Shift+Tab move
// between the editable cells, row by row; Tab off the last cell of the last row appends a
// line when appending is allowed. Moving to another row settles the row that was pending
// (an unchanged new line is dropped, a changed one posted). A half-typed new line is dropped
// when the focus leaves the grid for another control of its window. Ctrl+Del deletes the
// current line, Esc cancels the edit of the current line. In a cell editor, Up and Down (and
// Left at the text's start, Right at its end) end the edit and move, as Tab does.
class TqoEntryGrid : public QTableView {
    Q_OBJECT
public:
    explicit TqoEntryGrid(QWidget* parent = nullptr);

    void SetLinesModel(TqoMemDataSetModel* model);
    TqoMemDataSetModel* LinesModel() const { return model_; }
    TqoMemDataSet* DataSet() const;

    // View mode: whole rows selected, nothing edited, nothing appended or deleted.
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return readOnly_; }
    void SetAllowAppend(bool allow) { allowAppend_ = allow; }
    bool AllowAppend() const { return allowAppend_; }

    // Asked before Ctrl+Del deletes; unset means no question.
    std::function<bool()> ConfirmDelete;

    // Deletes the current line (after ConfirmDelete); false when there is none or the
    // question was declined.
    bool DeleteCurrentLine();
    // Drops the current line when it is a half-typed new one; true when it dropped it.
    bool DropHalfTypedLine();

    // Widths from the model's columns, number columns widened to fit their values.
    void ApplyColumns();
    // The column of Field takes the room left instead of the last one (a name column, so
    // long names show whole and the amounts keep their widths).
    void SetStretchField(const QString& field);

    // How many posts or values were refused so far.
    int Refusals() const { return refusals_; }

signals:
    // A post or a typed value was refused; the message says why.
    void Refused(const QString& message);

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QModelIndex nextCell(bool forward);
    int firstEditableColumn(bool fromLeft) const;
    void followDataSet(int row);
    void onFocusChanged(QWidget* old, QWidget* now);
    bool isOwnWidget(QWidget* w) const;

    TqoMemDataSetModel* model_ = nullptr;
    bool readOnly_ = false;
    bool allowAppend_ = true;
    bool syncing_ = false;
    bool keepingCell_ = false;  // going back to a cell whose typed value was refused
    int refusals_ = 0;
    QString stretchField_;
    QPointer<QWidget> editor_;  // the cell editor last opened
    std::function<bool(QWidget*)> settleEditor_;  // its text into the cell; false when refused
};
