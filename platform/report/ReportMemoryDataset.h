#pragma once
#include "platform/report/ReportDataset.h"

#include <QHash>
#include <QList>
#include <vector>

class QSqlQuery;

// Rows held in memory: filled field by field and row by row, or read whole from a query result.
// Each value is kept as a kind and eight bytes (a number, a day and time, or the number of a
// text), so a long result costs about nine bytes a value instead of a variant; a field whose
// texts repeat (codes, names) keeps each distinct text once.
class ReportMemoryDataset : public ReportDataset {
public:
    void addField(const QString& name, QMetaType type);
    // One value a field: missing trailing values are null, values beyond the fields are dropped.
    void appendRow(const QVariantList& values);
    // Drops fields and rows and gives their memory back.
    void clear();
    // Replaces fields and rows with the query's result, from its first row on. DECIMAL text
    // (high-precision queries) becomes an exact number.
    void loadFromQuery(QSqlQuery& query);

    int fieldCount() const override { return int(m_names.size()); }
    QString fieldName(int field) const override { return m_names.value(field); }
    QMetaType fieldType(int field) const override { return m_types.value(field); }
    int rowCount() const override { return m_rows; }
    QVariant value(int row, int field) const override;
    using ReportDataset::value;

private:
    void append(int field, const QVariant& value);

    QStringList m_names;
    QList<QMetaType> m_types;
    int m_rows = 0;
    std::vector<quint8> m_kinds;   // row by row, field by field
    std::vector<qint64> m_values;
    QList<QString> m_texts;
    // Per field: its distinct texts while they repeat enough to be worth looking up.
    struct TextPool {
        QHash<size_t, qint64> numbers;  // by the text's hash: one text compared a look-up
        qint64 seen = 0;
        bool pooling = true;
    };
    std::vector<TextPool> m_pools;
    QList<QVariant> m_others;      // values of any other type, whole
};

// Gives the heap's free pages back to the system: after a large report's rows were dropped,
// the C library would otherwise keep them for the program.
void reportReleaseFreedMemory();
