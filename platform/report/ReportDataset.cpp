/*
 * Adds look-up by field name over the virtual access by number, and a default key search that
 * finds nothing itself.
 */
#include "platform/report/ReportDataset.h"

bool ReportDataset::rowsWithKey(int, const QVariant&, std::vector<int>&) const
{
    return false;
}

int ReportDataset::fieldIndex(const QString& name) const
{
    for (int i = 0, n = fieldCount(); i < n; ++i)
        if (fieldName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QStringList ReportDataset::fieldNames() const
{
    QStringList out;
    for (int i = 0, n = fieldCount(); i < n; ++i)
        out << fieldName(i);
    return out;
}

QVariant ReportDataset::value(int row, const QString& field) const
{
    const int f = fieldIndex(field);
    // An unknown field or a row outside 0 to rowCount() - 1 gives a null value instead of reaching
    // the virtual call.
    return f < 0 || row < 0 || row >= rowCount() ? QVariant() : value(row, f);
}
