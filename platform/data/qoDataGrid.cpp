#include "platform/data/qoDataGrid.h"

#include <QEvent>
#include <QHeaderView>

#include "platform/data/qoDataGridModel.h"

namespace {

// Widens a column to its widest shown value when that is wider; never narrows.
void fitColumnToValues(QTableView& Grid, int Column)
{
    const int needed = static_cast<const QAbstractItemView&>(Grid).sizeHintForColumn(Column);
    if (needed > Grid.columnWidth(Column))
        Grid.setColumnWidth(Column, needed);
}

}  // namespace

void qoFitCaptions(QTableView& Grid)
{
    const QHeaderView* header = Grid.horizontalHeader();
    for (int c = 0; c < header->count(); ++c) {
        if (Grid.isColumnHidden(c) || header->sectionResizeMode(c) == QHeaderView::Stretch)
            continue;
        const int needed = header->sectionSizeHint(c);
        if (needed > Grid.columnWidth(c))
            Grid.setColumnWidth(c, needed);
    }
}

void qoFitTokenColumns(QTableView& Grid, const std::function<QString(int)>& FieldOf)
{
    if (!Grid.model() || Grid.model()->rowCount() == 0)
        return;
    for (int c = 0; c < Grid.model()->columnCount(); ++c)
        if (!Grid.isColumnHidden(c) && TqoDataGridModel::IsTokenField(FieldOf(c)))
            fitColumnToValues(Grid, c);
}

void qoFitNumberColumns(QTableView& Grid)
{
    const QAbstractItemModel* model = Grid.model();
    if (!model || model->rowCount() == 0)
        return;
    for (int c = 0; c < model->columnCount(); ++c) {
        // The alignment first: asking the header whether a column is hidden lays it out.
        const auto align = Qt::Alignment(model->index(0, c).data(Qt::TextAlignmentRole).toInt());
        if (!(align & Qt::AlignRight) || Grid.isColumnHidden(c))
            continue;
        fitColumnToValues(Grid, c);
    }
}

void qoOneLineRows(QTableView& Grid)
{
    Grid.setWordWrap(false);
    Grid.verticalHeader()->setDefaultSectionSize(Grid.fontMetrics().height() + 8);
}

TqoDataGrid::TqoDataGrid(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setTabKeyNavigation(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSortIndicatorShown(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    qoOneLineRows(*this);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TqoDataGrid::TitleClicked);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) {
                if (model_ && !isColumnHidden(column) && width > 0)
                    model_->SetColumnWidth(column, width);
            });
}

void TqoDataGrid::SetDataModel(TqoDataGridModel* model)
{
    model_ = model;
    setModel(model);
    if (model) {
        // New rows keep the header's sections (the column count is the same), so only new
        // columns are applied again; number and code columns fit the values of every load.
        connect(model, &TqoDataGridModel::ColumnsSet, this, &TqoDataGrid::ApplyColumns);
        connect(model, &QAbstractItemModel::modelReset, this, &TqoDataGrid::fitColumns);
        // Rows replaced in place leave no current row or selection, as a reset does (silently).
        connect(model, &TqoDataGridModel::RowsReplaced, this, [this] {
            selectionModel()->reset();
            fitColumns();
        });
    }
    ApplyColumns();
}

void TqoDataGrid::ApplyColumns()
{
    if (!model_)
        return;
    const auto columns = model_->Columns();  // a copy: resizing writes widths back
    for (int c = 0; c < columns.size(); ++c) {
        setColumnHidden(c, !columns[c].Visible || columns[c].Width <= 0);
        if (columns[c].Visible && columns[c].Width > 0)
            setColumnWidth(c, columns[c].Width);
    }
    qoFitCaptions(*this);
    fitColumns();
}

void TqoDataGrid::fitColumns()
{
    qoFitNumberColumns(*this);
    // A number or code broken over two lines, or cut, is misread: its column takes the
    // longest one shown.
    if (model_)
        qoFitTokenColumns(*this, [this](int c) { return model_->Columns()[c].FieldName; });
}

void TqoDataGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        qoOneLineRows(*this);
}

QList<int> TqoDataGrid::ColumnWidths() const
{
    QList<int> widths;
    if (model_)
        for (const TqoDataGridColumn& c : model_->Columns())
            widths.append(c.Width);
    return widths;
}

void TqoDataGrid::SetColumnWidths(const QList<int>& widths)
{
    if (!model_)
        return;
    for (int c = 0; c < widths.size() && c < model_->Columns().size(); ++c)
        model_->SetColumnWidth(c, widths[c]);
    ApplyColumns();
}
