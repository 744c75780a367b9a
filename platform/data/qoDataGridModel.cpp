/*
 * Holds query results as rows of raw values and gives a Qt view their text, alignment and
 * captions. SetColumns fixes the layout and drops the old rows; LoadFromQuery reads a result into
 * that layout by field name and passes it to SetRows, which makes each row as wide as the columns.
 * Because of that width, data can index a row without checking it. Text is made on request, by
 * FormatDisplay when the column has a format and by FormatValue when it has none. Columns must be
 * set before rows are loaded.
 */
#include "platform/data/qoDataGridModel.h"

#include <QDateTime>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

#include "platform/data/qoDecimalText.h"
#include "platform/report/ReportEnvironment.h"
#include "platform/report/ReportFormat.h"

TqoDataGridModel::TqoDataGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void TqoDataGridModel::SetColumns(const QList<TqoDataGridColumn>& columns)
{
    beginResetModel();
    columns_ = columns;
    // The old values were in the old column order, so they go within the same reset.
    rows_.clear();
    endResetModel();
    // Sent after the reset has ended, so a listener that reads Columns() finds the new ones and
    // the view already has its sections.
    emit ColumnsSet();
}

int TqoDataGridModel::ColumnByField(const QString& fieldName) const
{
    // The first match wins when two columns read the same field.
    for (int c = 0; c < columns_.size(); ++c)
        if (columns_[c].FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

// Emits nothing, so the grid's resize handler can write a width back without starting another
// layout. A caller that wants the new width shown has to apply the columns again. A column out of
// range is ignored.
void TqoDataGridModel::SetColumnWidth(int column, int width)
{
    if (column >= 0 && column < columns_.size())
        columns_[column].Width = width;
}

void TqoDataGridModel::SetRows(QList<QVector<QVariant>> rows)
{
    // Taken over whole: a row is copied only when its width is not the columns'.
    for (auto& row : rows)
        if (row.size() != columns_.size())
            row.resize(columns_.size());
    // As many rows as before (a list at its row limit, loaded again): the views keep their
    // layout and only repaint, which spares the header layout a reset costs on every load.
    // Selections go as on a reset (RowsReplaced).
    if (!rows.isEmpty() && rows.size() == rows_.size() && !columns_.isEmpty()) {
        // Loading 200 rows over 200 comes this way; 199 over 200, or none over none, takes the
        // reset below. The test for columns keeps the last index from being built with column -1.
        rows_ = std::move(rows);
        // The new rows are already in place here, so the grid can fit its columns to them while it
        // drops the old selection.
        emit RowsReplaced();
        emit dataChanged(index(0, 0), index(int(rows_.size()) - 1, int(columns_.size()) - 1));
        return;
    }
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

bool TqoDataGridModel::IsTokenField(const QString& fieldName)
{
    // "No" and "Kd" only before a capital: "Nominal" is an amount, "KdNm..." a code and a name.
    const auto prefixed = [&fieldName](QLatin1StringView prefix) {
        // The size test guards the index after it: "No" alone is not a token field, "NoRef" is.
        return fieldName.startsWith(prefix) && fieldName.size() > prefix.size() && fieldName[prefix.size()].isUpper();
    };
    // A field such as "KdNmX" would pass the "Kd" test, since a capital N follows, and so it is
    // excluded by name. These tests respect case, unlike ColumnByField.
    return fieldName.startsWith(QLatin1StringView("Bukti"))
           || (prefixed(QLatin1StringView("Kd")) && !fieldName.startsWith(QLatin1StringView("KdNm")))
           || prefixed(QLatin1StringView("No"));
}

bool TqoDataGridModel::LoadFromQuery(QSqlQuery& query)
{
    QList<QVector<QVariant>> rows;
    const bool open = query.isActive() && query.isSelect();
    if (open) {
        const QSqlRecord rec = query.record();
        // Positions are looked up once for the whole result and not for each row. A column the
        // result lacks gets -1 and its cells stay empty.
        QVector<int> source(columns_.size());
        for (int c = 0; c < columns_.size(); ++c)
            source[c] = rec.indexOf(columns_[c].FieldName);
        // The size is -1 when the driver cannot report it, and then the list simply grows.
        if (query.size() > 0)
            rows.reserve(query.size());
        // A forward-only query cannot go back, so it is read from the row it stands on, or from
        // next() when it has not started. Other queries return to their first row, even if they
        // were partly read before.
        bool onRow = query.isForwardOnly() ? (query.at() >= 0 || query.next()) : query.first();
        while (onRow) {
            // Cells start as invalid values and NULL is not copied over them, so NULL and a
            // missing field both show as empty text.
            QVector<QVariant> row(columns_.size());
            for (int c = 0; c < columns_.size(); ++c)
                if (source[c] >= 0 && !query.isNull(source[c]))
                    row[c] = query.value(source[c]);
            rows.append(std::move(row));
            onRow = query.next();
        }
    }
    // Also reached when the query is not open: the empty list then clears the grid, so no rows of
    // an earlier load stay in sight.
    SetRows(std::move(rows));
    return open;
}

void TqoDataGridModel::Clear() { SetRows({}); }

QVariant TqoDataGridModel::Value(int row, int column) const
{
    if (row < 0 || row >= rows_.size() || column < 0 || column >= columns_.size())
        return {};
    return rows_[row][column];
}

QVariant TqoDataGridModel::Value(int row, const QString& fieldName) const
{
    // An unknown field gives column -1, which the other overload answers with an invalid value.
    return Value(row, ColumnByField(fieldName));
}

int TqoDataGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int TqoDataGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant TqoDataGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const TqoDataGridColumn& col = columns_[index.column()];
    switch (role) {
    case Qt::DisplayRole: {
        const QVariant& value = rows_[index.row()][index.column()];
        return col.Format.isEmpty() ? FormatValue(value, col.DataType) : FormatDisplay(value, col.Format);
    }
    case Qt::TextAlignmentRole:
        // A column's own alignment is joined with vertical centring. The result is an int because
        // the grid reads it back with toInt() to find the right-aligned columns.
        return int(col.Alignment.toInt() != 0 ? col.Alignment | Qt::AlignVCenter : AlignmentFor(col.DataType));
    case Qt::UserRole:
        return rows_[index.row()][index.column()];
    default:
        return {};
    }
}

QVariant TqoDataGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return columns_[section].Caption;
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags TqoDataGridModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QString TqoDataGridModel::FormatValue(const QVariant& value, int dataType, int decimals,
                                      const QLocale& locale)
{
    if (!value.isValid() || value.isNull())
        return {};
    const bool isText = value.typeId() == QMetaType::QString;
    switch (dataType) {
    case 2:
        // Positive means marked: 1 and 3 show "v", while 0 and -1 show nothing.
        return (isText ? value.toString().toDouble() : value.toDouble()) > 0 ? QStringLiteral("v")
                                                                            : QString();
    case 5: {
        const QString s = value.toString().trimmed();
        // Accepts a real Boolean, the word "true" in either case, or a number other than 0. Other
        // words, such as "false", convert to 0 and count as off.
        const bool on = value.typeId() == QMetaType::Bool ? value.toBool()
                      : s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || s.toDouble() != 0;
        return on ? QStringLiteral("v") : QString();
    }
    case 3:
    case 25:
        // Decimal text is rounded to a whole number by FormatDecimal: "12.5" shows as 13. Negative
        // values get parentheses.
        return qoDecimalText::FormatDecimal(isText ? value.toString()
                                                   : QString::number(value.toLongLong()),
                                            0, locale, true);
    case 6:
    case 7:
    case 8: {
        const int places = decimals < 0 ? 2 : decimals;
        // Exact decimal text as the server sent it; a double only at its own precision.
        const QString plain = isText ? value.toString()
                                     : QString::number(value.toDouble(), 'f', places);
        return qoDecimalText::FormatDecimal(plain, places, locale, true);
    }
    case 9:
    case 11: {
        const QDate d = value.typeId() == QMetaType::QDate ? value.toDate()
                                                           : value.toDateTime().date();
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    }
    default:
        return value.toString();
    }
}

QString TqoDataGridModel::FormatDisplay(const QVariant& value, const QString& format,
                                        const QLocale& locale)
{
    if (!value.isValid() || value.isNull())
        return {};
    // The month names and separators of a locale, built once per locale for every cell.
    static QHash<QString, ReportEnvironment> environments;
    // The cache key is the locale's name, so two locales of the same name share the separators and
    // month names of the first one used.
    auto env = environments.find(locale.name());
    if (env == environments.end())
        env = environments.insert(locale.name(), ReportEnvironment::fromLocale(locale));
    if (ReportFormat::isDateFormat(format)) {
        // A plain date is taken as midnight, so dates and date-times go through one formatter.
        const QDateTime t = value.typeId() == QMetaType::QDate ? QDateTime(value.toDate(), QTime(0, 0))
                                                               : value.toDateTime();
        return t.isValid() ? ReportFormat::formatDateTime(t, format, *env) : QString();
    }
    // Decimal columns arrive as exact text.
    if (value.typeId() == QMetaType::QString)
        return ReportFormat::formatDecimal(value.toString().trimmed(), format, env->decimalSeparator,
                                           env->thousandSeparator);
    return ReportFormat::formatNumber(value, format, env->decimalSeparator, env->thousandSeparator);
}

Qt::Alignment TqoDataGridModel::AlignmentFor(int dataType)
{
    switch (dataType) {
    case 2: case 5:
        return Qt::AlignCenter;
    // The right alignment also marks a column for qoFitNumberColumns, so a type added here has its
    // column widened to its values.
    case 3: case 6: case 7: case 8: case 25:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}
