#include "platform/report/ReportMemoryDataset.h"

#include "platform/report/ReportValue.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

void ReportMemoryDataset::addField(const QString& name, QMetaType type)
{
    m_names << name;
    m_types << type;
}

void ReportMemoryDataset::appendRow(const QVariantList& values)
{
    m_rows << values;
}

void ReportMemoryDataset::clear()
{
    m_names.clear();
    m_types.clear();
    m_rows.clear();
}

QVariant ReportMemoryDataset::value(int row, int field) const
{
    if (row < 0 || row >= m_rows.size()) return {};
    return m_rows[row].value(field);
}

void ReportMemoryDataset::loadFromQuery(QSqlQuery& query)
{
    clear();
    const QSqlRecord rec = query.record();
    for (int i = 0; i < rec.count(); ++i)
        addField(rec.fieldName(i), rec.field(i).metaType());
    if (!query.isActive() || !query.isSelect()) return;
    const int n = rec.count();
    for (bool ok = query.first(); ok; ok = query.next()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i) {
            QVariant v = query.value(i);
            const int t = m_types[i].id();
            const bool numeric = t == QMetaType::Double || t == QMetaType::LongLong || t == QMetaType::Int
                || t == QMetaType::UInt || t == QMetaType::ULongLong || t == QMetaType::Float;
            if (v.isNull())
                v = QVariant();
            else if (numeric && v.metaType().id() == QMetaType::QString)
                v = ReportValue::fromDecimalText(v.toString());
            else if (t == QMetaType::Int || t == QMetaType::UInt || t == QMetaType::Short || t == QMetaType::UShort)
                v = qlonglong(v.toLongLong());
            row << v;
        }
        m_rows << row;
    }
}
