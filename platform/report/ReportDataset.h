#pragma once
#include <QMetaType>
#include <QStringList>
#include <QVariant>
#include <vector>

// A table of rows a report reads: the engine binds data sets by name and reads values by row and
// field. Field names are matched without regard to case, as the database does.
class ReportDataset {
public:
    virtual ~ReportDataset() = default;
    virtual int fieldCount() const = 0;
    virtual QString fieldName(int field) const = 0;
    virtual QMetaType fieldType(int field) const = 0;
    virtual int rowCount() const = 0;
    virtual QVariant value(int row, int field) const = 0;
    // The rows whose field equals key, in order. A data set that can answer this without a scan
    // overrides it; otherwise the engine builds its own index once per run (returns false).
    virtual bool rowsWithKey(int field, const QVariant& key, std::vector<int>& rows) const;

    int fieldIndex(const QString& name) const;  // -1 when absent
    QStringList fieldNames() const;
    QVariant value(int row, const QString& field) const;
};
