#pragma once
#include <QTableView>

class TqoDataGridModel;

// The read-only grid of list and lookup windows: whole-row selection, resizable columns,
// column titles that report clicks (the window orders by SQL), no sorting of its own.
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

private:
    TqoDataGridModel* model_ = nullptr;
};
