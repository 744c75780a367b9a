#include "platform/report/ReportMemoryDataset.h"

#include "platform/report/ReportValue.h"

#include <QDateTime>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <bit>
#include <malloc.h>

namespace {

enum Kind : quint8 { Missing, Null, Text, Integer, Decimal, Real, Bool, Date, DateTime, Other };

constexpr qint64 MsecsPerDay = 86400000;

}  // namespace

void ReportMemoryDataset::addField(const QString& name, QMetaType type)
{
    m_names << name;
    m_types << type;
}

void ReportMemoryDataset::append(int field, const QVariant& v)
{
    const int type = v.metaType().id();
    Kind kind = Other;
    qint64 n = 0;
    if (!v.isValid()) {
        kind = Missing;
    } else if (v.isNull()) {
        kind = Null;
        n = type;
    } else if (type == QMetaType::QString) {
        kind = Text;
        const QString text = v.toString();
        if (size_t(field) >= m_pools.size()) m_pools.resize(size_t(field) + 1);
        TextPool& pool = m_pools[size_t(field)];
        // A field of mostly distinct texts (numbers, notes) is not looked up any more.
        if (pool.pooling && ++pool.seen == 1024 && pool.numbers.size() > 512) {
            pool.pooling = false;
            pool.numbers = {};
        }
        if (pool.pooling) {
            const size_t hash = qHash(text);
            const auto it = pool.numbers.constFind(hash);
            if (it != pool.numbers.constEnd() && m_texts[it.value()] == text) {
                n = it.value();
            } else {
                n = m_texts.size();
                m_texts << text;
                if (it == pool.numbers.constEnd()) pool.numbers.insert(hash, n);
            }
        } else {
            n = m_texts.size();
            m_texts << text;
        }
    } else if (type == QMetaType::LongLong) {
        kind = Integer;
        n = v.toLongLong();
    } else if (type == qMetaTypeId<ReportDecimal>()) {
        kind = Decimal;
        n = v.value<ReportDecimal>().units;
    } else if (type == QMetaType::Double) {
        kind = Real;
        n = std::bit_cast<qint64>(v.toDouble());
    } else if (type == QMetaType::Bool) {
        kind = Bool;
        n = v.toBool();
    } else if (type == QMetaType::QDate) {
        kind = Date;
        n = v.toDate().toJulianDay();
    } else if (type == QMetaType::QDateTime && v.toDateTime().timeSpec() == Qt::LocalTime &&
               v.toDateTime().isValid()) {
        // The day and the time of day as read, never through a time zone.
        const QDateTime d = v.toDateTime();
        kind = DateTime;
        n = d.date().toJulianDay() * MsecsPerDay + d.time().msecsSinceStartOfDay();
    }
    if (kind == Other) {
        n = m_others.size();
        m_others << v;
    }
    m_kinds.push_back(kind);
    m_values.push_back(n);
}

void ReportMemoryDataset::appendRow(const QVariantList& values)
{
    for (int f = 0; f < fieldCount(); ++f)
        append(f, values.value(f));
    ++m_rows;
}

void ReportMemoryDataset::clear()
{
    m_names.clear();
    m_types.clear();
    m_rows = 0;
    std::vector<quint8>().swap(m_kinds);
    std::vector<qint64>().swap(m_values);
    m_texts = {};
    m_pools = {};
    m_others = {};
}

QVariant ReportMemoryDataset::value(int row, int field) const
{
    if (row < 0 || row >= m_rows || field < 0 || field >= fieldCount()) return {};
    const size_t i = size_t(row) * size_t(fieldCount()) + size_t(field);
    const qint64 n = m_values[i];
    switch (m_kinds[i]) {
    case Null: return QVariant(QMetaType(int(n)));
    case Text: return m_texts[n];
    case Integer: return n;
    case Decimal: return QVariant::fromValue(ReportDecimal{n});
    case Real: return std::bit_cast<double>(n);
    case Bool: return n != 0;
    case Date: return QDate::fromJulianDay(n);
    case DateTime:
        return QDateTime(QDate::fromJulianDay(n / MsecsPerDay), QTime::fromMSecsSinceStartOfDay(int(n % MsecsPerDay)));
    case Other: return m_others[n];
    default: return {};
    }
}

void ReportMemoryDataset::loadFromQuery(QSqlQuery& query)
{
    clear();
    const QSqlRecord rec = query.record();
    for (int i = 0; i < rec.count(); ++i)
        addField(rec.field(i).name(), rec.field(i).metaType());
    if (!query.isActive() || !query.isSelect()) return;
    const int n = rec.count();
    if (query.size() > 0) {
        m_kinds.reserve(size_t(query.size()) * size_t(n));
        m_values.reserve(size_t(query.size()) * size_t(n));
    }
    for (bool ok = query.first(); ok; ok = query.next()) {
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
            append(i, v);
        }
        ++m_rows;
    }
}

void reportReleaseFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
