#pragma once
#include "platform/report/ReportDataset.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <memory>
#include <vector>

class QSqlQuery;
class QSqlRecord;

// Rows held in memory: filled field by field and row by row, or read from query results.
// Stored a column at a time: each column keeps one kind of value (the kind of its first value)
// as whole numbers only as wide as its values need (a number, a day, a day and time, or the
// number of a text), and each distinct text of a column once. Whole numbers of
// any width the reports count with (a TINYINT reads as an int) read back as qlonglong; in a
// column of decimals they stay in place. Values of another kind, typed nulls and missing values
// are kept aside.
class ReportMemoryDataset : public ReportDataset {
public:
    void addField(const QString& name, QMetaType type);
    // One value a field: missing trailing values are null, values beyond the fields are dropped.
    void appendRow(const QVariantList& values);
    void appendRow(const QVariant* values, int count);
    // Drops fields and rows and gives their memory back.
    void clear();
    // Replaces fields and rows with the query's result, from its first row on. DECIMAL text
    // (high-precision queries) becomes an exact number.
    void loadFromQuery(QSqlQuery& query);
    // For a result read in several statements: the fields of the record from firstField on
    // (replacing fields and rows), then the row the query stands on, from the same field on.
    void setFieldsFrom(const QSqlRecord& record, int firstField);
    void appendQueryRow(const QSqlQuery& query, int firstField);

    int fieldCount() const override { return int(m_names.size()); }
    QString fieldName(int field) const override { return m_names.value(field); }
    QMetaType fieldType(int field) const override { return m_types.value(field); }
    int rowCount() const override { return m_rows; }
    QVariant value(int row, int field) const override;
    using ReportDataset::value;
    // The memory a column's values take, its kept-aside values estimated.
    size_t columnBytes(int field) const;
    // Packs the rows so far as tightly as whole blocks are: for when a read pauses or ends.
    void squeeze();

private:
    // Whole numbers in blocks of a fixed count, each block packed on its own when full: as
    // steps from its least value, each step as few bytes as its largest needs (none where all
    // are equal). Blocks of exact size are never moved or grown, so a long read leaves no
    // freed holes behind it.
    class PackedInts {
    public:
        void push(qint64 v);
        // A place for a row whose value is kept elsewhere: it takes no part in the packing.
        void pushPlaceholder();
        qint64 at(size_t i) const;
        // Every value times factor; false, changing nothing, where one would not fit.
        bool scale(qint64 factor);
        size_t bytes() const;
        // Packs the values after the full blocks too (unpacked again by the next push).
        void squeeze();

    private:
        struct Block {
            qint64 base = 0;
            quint64 step = 0;  // wraps as the values do: base + steps * step is exact
            quint32 count = 0;
            int width = 0;
            std::unique_ptr<char[]> steps;
        };
        void seal();
        void reopen();
        qint64 blockValue(const Block& b, size_t i) const;
        std::vector<Block> m_blocks;  // full ones
        std::vector<qint64> m_open;   // the values after them, as they are
        size_t m_leading = 0;         // placeholders opening m_open before any value
    };
    // A column's distinct texts, each once, numbered in the order they came: as UTF-8 with its
    // length ahead, in blocks that are never moved or grown.
    class TextPool {
    public:
        quint32 add(QStringView text);
        QString at(quint32 number) const;
        size_t bytes() const;

    private:
        QByteArrayView view(quint32 number) const;
        void rehash(size_t size);
        std::vector<std::unique_ptr<char[]>> m_blocks;
        size_t m_blockSize = 0, m_used = 0;  // of the last block
        size_t m_blockBytes = 0;             // all blocks together
        std::vector<quint32> m_where;        // text i: its block << 16 | its place there
        std::vector<quint32> m_slots;        // open addressing by hash: text number + 1, 0 free
        QByteArray m_utf8;                   // the text being added
    };
    struct Column {
        quint8 kind = 0;             // of the values kept in place; 0 until the first one
        PackedInts values;           // one a row
        std::vector<bool> aside;     // where set, the row's value is in others (missing when absent)
        std::vector<bool> whole;     // in a column of decimals, where set the row's value was whole
        QHash<int, QVariant> others;
        TextPool texts;
    };
    void append(int field, const QVariant& value);

    QStringList m_names;
    QList<QMetaType> m_types;
    int m_rows = 0;
    std::vector<Column> m_columns;
};

// Gives the heap's free pages back to the system: after a large report's rows were dropped,
// the C library would otherwise keep them for the program.
void reportReleaseFreedMemory();
