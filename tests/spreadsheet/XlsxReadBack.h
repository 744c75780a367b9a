#pragma once
#include <QMap>
#include <QString>
#include <QStringList>

#include "foundation/qoRowSource.h"
#include "platform/spreadsheet/XmlTree.h"

namespace ombrit::test {

// A written .xlsx read back from its XML: each cell's stored type, value, formula and
// the style it points to, resolved to number format, font, alignment and borders.
class XlsxReadBack {
public:
    struct Cell {
        bool exists = false;
        QString type;  // the t attribute: "s", "inlineStr", "str", "" for a number
        QString value;  // <v> as stored
        QString formula;  // <f>, empty when none
        QString text;  // the shown text of a string cell, else value
        int style = 0;
    };
    struct Style {
        QString numberFormat;  // "General" for none
        bool bold = false;
        double fontSize = 11;
        QString align;  // "", "left", "center", "right"
        QString top, bottom;  // border styles, "" for none
    };

    explicit XlsxReadBack(const QString& path);
    bool ok() const { return m_ok; }
    Cell cell(const QString& ref) const { return m_cells.value(ref); }
    Style style(const QString& ref) const;
    double columnWidth(int col) const;  // 0 when not set
    QStringList refs() const { return m_cells.keys(); }
    QString sheetXml() const { return m_sheetXml; }

private:
    bool m_ok = false;
    QMap<QString, Cell> m_cells;
    QList<Style> m_styles;
    QMap<int, double> m_widths;
    QString m_sheetXml;
};

// Rows in memory for the Excel writers; as an SQL source it answers the statements it
// was given tables for and fails on any other.
class MemoryRows : public TqoSqlRowSource {
public:
    struct Table {
        QStringList names;
        QList<int> types;
        QList<QVariantList> rows;
    };
    MemoryRows() = default;
    explicit MemoryRows(Table t) : m_current(std::move(t)) {}

    QMap<QString, Table> tables;  // by SQL text
    QStringList opened;  // the SQL texts opened, in order

    int FieldCount() const override { return static_cast<int>(m_current.names.size()); }
    QString FieldName(int f) const override { return m_current.names.value(f); }
    int FieldType(int f) const override { return m_current.types.value(f); }
    int RecordCount() const override { return static_cast<int>(m_current.rows.size()); }
    QVariant Value(int r, int f) const override { return m_current.rows.value(r).value(f); }
    bool Open(const QString& sql, QString& error) override;
    void Close() override { m_current = {}; }

private:
    Table m_current;
};

}  // namespace ombrit::test
