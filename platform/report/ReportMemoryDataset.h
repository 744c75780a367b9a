#pragma once
#include "platform/report/ReportDataset.h"

#include <QList>

class QSqlQuery;

// Rows held in memory: filled field by field and row by row, or read whole from a query result.
class ReportMemoryDataset : public ReportDataset {
public:
    void addField(const QString& name, QMetaType type);
    void appendRow(const QVariantList& values);  // missing trailing values are null
    void clear();
    // Replaces fields and rows with the query's result, from its first row on. DECIMAL text
    // (high-precision queries) becomes an exact number.
    void loadFromQuery(QSqlQuery& query);

    int fieldCount() const override { return int(m_names.size()); }
    QString fieldName(int field) const override { return m_names.value(field); }
    QMetaType fieldType(int field) const override { return m_types.value(field); }
    int rowCount() const override { return int(m_rows.size()); }
    QVariant value(int row, int field) const override;
    using ReportDataset::value;

private:
    QStringList m_names;
    QList<QMetaType> m_types;
    QList<QVariantList> m_rows;
};
