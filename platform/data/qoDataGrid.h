#pragma once
#include <functional>
#include <QTableView>

class TqoDataGridModel;

// Widens each right-aligned (number) column of Grid that is narrower than its widest shown
// value, so amounts are never cut; no column is narrowed.
void qoFitNumberColumns(QTableView& Grid);
// Widens each shown column narrower than its caption (the design width of a long title at the
// screen's font), so no title is cut; a stretched column is left to its stretch.
void qoFitCaptions(QTableView& Grid);
// Widens each shown column of document numbers and codes (TqoDataGridModel::IsTokenField of
// the field FieldOf names) to the longest one shown: one cut or broken is misread.
void qoFitTokenColumns(QTableView& Grid, const std::function<QString(int)>& FieldOf);
// One line of text per row, whatever the cell holds: more rows in sight, none taller.
void qoOneLineRows(QTableView& Grid);

// The read-only grid of list and lookup windows: whole-row selection, resizable columns,
// column titles that report clicks (the window orders by SQL), no sorting of its own.
// Number columns and those of document numbers and codes fit their values after every load,
// on one line; longer texts such as names end in an ellipsis.
class TqoDataGrid : public QTableView {
    Q_OBJECT
public:
    explicit TqoDataGrid(QWidget* parent = nullptr);

    void SetDataModel(TqoDataGridModel* model);
    TqoDataGridModel* DataModel() const { return model_; }

    // Widths and visibility from the model's columns (after SetColumns or a width change).
    void ApplyColumns();
    // The width of every column in grid order, hidden ones included (their stored width).
    QList<int> ColumnWidths() const;
    void SetColumnWidths(const QList<int>& widths);

signals:
    void TitleClicked(int column);

protected:
    void changeEvent(QEvent* event) override;

private:
    void fitColumns();

    TqoDataGridModel* model_ = nullptr;
};
