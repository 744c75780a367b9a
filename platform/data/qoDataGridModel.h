#pragma once
#include <QAbstractTableModel>
#include <QList>
#include <QLocale>
#include <QString>
#include <QVariant>
#include <QVector>

class QSqlQuery;

// One column of a read-only data grid: the caption shown, the result column it reads, its
// field type code (1 string, 2 small integer, 3 integer, 5 Boolean, 6 float, 7 currency,
// 8 BCD, 9 date, 11 date-time, 24 wide string, 25 large integer), its width in pixels, its
// display format and alignment, and whether it is shown.
struct TqoDataGridColumn {
    QString Caption;
    QString FieldName;
    int DataType = 1;
    int Width = 64;
    // In the report engine's syntax ("#,##0.##" up to two decimals, "dd/mm/yyyy",
    // "dd MMM yyyy"); empty: the type's own display (FormatValue).
    QString Format = QString();
    // Empty: the type's (AlignmentFor).
    Qt::Alignment Alignment = {};
    bool Visible = true;
};

// The rows of a list or lookup window, read-only, in the order the caller loaded them.
// Ordering is the caller's (by SQL); the model never sorts.
class TqoDataGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TqoDataGridModel(QObject* parent = nullptr);

    void SetColumns(const QList<TqoDataGridColumn>& columns);
    const QList<TqoDataGridColumn>& Columns() const { return columns_; }
    int ColumnByField(const QString& fieldName) const;  // case-insensitive; -1 when absent
    void SetColumnWidth(int column, int width);

    // Rows hold one value per column, in column order. As many rows as before replace the old
    // ones in place (RowsReplaced, dataChanged); any other count resets the model.
    void SetRows(QList<QVector<QVariant>> rows);
    // Every row of an open query, from its first row; columns are read by field name.
    // False when the query is not an open SELECT (the grid is then empty).
    bool LoadFromQuery(QSqlQuery& query);
    void Clear();

    QVariant Value(int row, int column) const;
    QVariant Value(int row, const QString& fieldName) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The grid's text of a value: 2 "v" when positive; 3 and 25 "#,##0;(#,##0)"; 5 "v" when
    // true; 6, 7 and 8 "#,##0.00;(#,##0.00)" (exact for decimal text); 9 and 11 "dd/MM/yyyy";
    // anything else as text. Null is empty.
    static QString FormatValue(const QVariant& value, int dataType, int decimals = -1,
                               const QLocale& locale = QLocale());
    // A value by a display format: numbers (decimal text exactly) by a number format, dates
    // by a date format, with the locale's separators and month names. Null is empty.
    static QString FormatDisplay(const QVariant& value, const QString& format,
                                 const QLocale& locale = QLocale());
    static Qt::Alignment AlignmentFor(int dataType);
    // A column of document numbers ("Bukti..."), codes ("Kd...", not the code-and-name
    // "KdNm...") or reference numbers ("No..."): one token a clerk reads and searches whole.
    static bool IsTokenField(const QString& fieldName);

signals:
    // SetColumns took new columns (after its reset); a reset by new rows keeps the columns.
    void ColumnsSet();
    // SetRows took as many rows as it held, without a reset: selections on the old rows are
    // void (dataChanged follows for every cell).
    void RowsReplaced();

private:
    QList<TqoDataGridColumn> columns_;
    QList<QVector<QVariant>> rows_;
};
