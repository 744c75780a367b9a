#include "platform/report/ReportMemoryDataset.h"

#include "platform/report/ReportValue.h"

#include <QDateTime>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <bit>
#include <cstring>
#include <limits>
#include <malloc.h>

namespace {

enum Kind : quint8 { Unset, Text, Integer, Decimal, Real, Bool, Date, DateTime };

constexpr qint64 MsecsPerDay = 86400000;

int widthOf(qint64 v)
{
    if (v >= std::numeric_limits<qint8>::min() && v <= std::numeric_limits<qint8>::max()) return 1;
    if (v >= std::numeric_limits<qint16>::min() && v <= std::numeric_limits<qint16>::max()) return 2;
    if (v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max()) return 4;
    return 8;
}

template <typename T>
qint64 load(const char* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T>
void store(char* p, qint64 v)
{
    const T t = T(v);
    std::memcpy(p, &t, sizeof t);
}

qint64 loadAs(int width, const char* p)
{
    switch (width) {
    case 1: return load<qint8>(p);
    case 2: return load<qint16>(p);
    case 4: return load<qint32>(p);
    default: return load<qint64>(p);
    }
}

void storeAs(int width, char* p, qint64 v)
{
    switch (width) {
    case 1: store<qint8>(p, v); break;
    case 2: store<qint16>(p, v); break;
    case 4: store<qint32>(p, v); break;
    default: store<qint64>(p, v); break;
    }
}

}  // namespace

// ---- PackedInts ---------------------------------------------------------------------------
// Each value is kept as a number of steps from the column's first value: amounts in whole
// units, moments in whole seconds or days, numbers near each other take few bytes. The first
// value and the step lead the bytes; the step is the greatest common divisor of the distances
// so far (0 while all are equal). A distance beyond 64 bits keeps values as they are (step 1
// from 0).

namespace {

constexpr size_t Head = 2 * sizeof(qint64);

quint64 gcd64(quint64 a, quint64 b)
{
    while (b != 0) {
        const quint64 t = a % b;
        a = b;
        b = t;
    }
    return a;
}

}  // namespace

void ReportMemoryDataset::PackedInts::push(qint64 v)
{
    if (m_bytes.empty()) {
        m_bytes.resize(Head + 64);
        store<qint64>(m_bytes.data(), v);
        store<qint64>(m_bytes.data() + sizeof(qint64), 0);
    }
    qint64 base = load<qint64>(m_bytes.data());
    qint64 step = load<qint64>(m_bytes.data() + sizeof(qint64));
    qint64 d = 0;
    if (__builtin_sub_overflow(v, base, &d)) {
        // Values as they are from now on.
        std::vector<qint64> all(m_count);
        for (size_t i = 0; i < m_count; ++i) all[i] = at(i);
        m_bytes.assign(Head + std::max<size_t>(64, m_count * 8 + 8), 0);
        store<qint64>(m_bytes.data() + sizeof(qint64), 1);
        m_width = 8;
        for (size_t i = 0; i < m_count; ++i) storeAs(8, m_bytes.data() + Head + i * 8, all[i]);
        base = 0;
        step = 1;
        d = v;
    }
    if (d != 0 && step != 1) {
        const quint64 mag = d < 0 ? quint64(0) - quint64(d) : quint64(d);
        const qint64 g = qint64(gcd64(quint64(step), mag) == 0 ? mag : gcd64(quint64(step), mag));
        if (g != step) {
            // A finer step: the kept values become as many more steps.
            const qint64 factor = step == 0 ? 1 : step / g;
            if (step != 0) {
                std::vector<qint64> steps(m_count);
                for (size_t i = 0; i < m_count; ++i) {
                    steps[i] = loadAs(m_width, m_bytes.data() + Head + i * size_t(m_width)) * factor;
                }
                int w = m_width;
                for (qint64 s : steps) w = std::max(w, widthOf(s));
                if (w != m_width) m_bytes.assign(Head + std::max<size_t>(64, m_count * size_t(w) * 3 / 2), 0);
                m_width = w;
                store<qint64>(m_bytes.data(), base);
                for (size_t i = 0; i < m_count; ++i) storeAs(w, m_bytes.data() + Head + i * size_t(w), steps[i]);
            }
            step = g;
            store<qint64>(m_bytes.data() + sizeof(qint64), step);
        }
    }
    const qint64 s = step == 0 ? 0 : d / step;
    if (const int w = widthOf(s); w > m_width) widen(w);
    if (m_bytes.size() < Head + (m_count + 1) * size_t(m_width))
        m_bytes.resize(Head + std::max<size_t>(64, (m_bytes.size() - Head) * 3 / 2));
    storeAs(m_width, m_bytes.data() + Head + m_count * size_t(m_width), s);
    ++m_count;
}

qint64 ReportMemoryDataset::PackedInts::at(size_t i) const
{
    const qint64 s = loadAs(m_width, m_bytes.data() + Head + i * size_t(m_width));
    const qint64 base = load<qint64>(m_bytes.data());
    const qint64 step = load<qint64>(m_bytes.data() + sizeof(qint64));
    return qint64(quint64(base) + quint64(s) * quint64(step));
}

void ReportMemoryDataset::PackedInts::widen(int width)
{
    std::vector<char> wider(Head + std::max<size_t>(64, m_count * 3 / 2 * size_t(width) + size_t(width)));
    std::memcpy(wider.data(), m_bytes.data(), Head);
    for (size_t i = 0; i < m_count; ++i) {
        storeAs(width, wider.data() + Head + i * size_t(width),
                loadAs(m_width, m_bytes.data() + Head + i * size_t(m_width)));
    }
    m_bytes.swap(wider);
    m_width = width;
}

// ---- TextPool -----------------------------------------------------------------------------

QStringView ReportMemoryDataset::TextPool::view(quint32 number) const
{
    return QStringView(m_chars).mid(m_starts[number], m_starts[number + 1] - m_starts[number]);
}

QString ReportMemoryDataset::TextPool::at(quint32 number) const
{
    return view(number).toString();
}

void ReportMemoryDataset::TextPool::rehash(size_t size)
{
    m_slots.assign(size, 0);
    const size_t mask = size - 1;
    for (quint32 n = 0; n + 1 < m_starts.size(); ++n) {
        size_t s = qHash(view(n)) & mask;
        while (m_slots[s] != 0) s = (s + 1) & mask;
        m_slots[s] = n + 1;
    }
}

quint32 ReportMemoryDataset::TextPool::add(QStringView text)
{
    if (m_slots.empty()) rehash(64);
    const size_t mask = m_slots.size() - 1;
    size_t s = qHash(text) & mask;
    for (; m_slots[s] != 0; s = (s + 1) & mask)
        if (view(m_slots[s] - 1) == text) return m_slots[s] - 1;
    const quint32 number = quint32(m_starts.size() - 1);
    m_chars.append(text);
    m_starts.push_back(quint32(m_chars.size()));
    m_slots[s] = number + 1;
    if ((number + 1) * 2 > m_slots.size()) rehash(m_slots.size() * 2);
    return number;
}

// ---- ReportMemoryDataset ------------------------------------------------------------------

void ReportMemoryDataset::addField(const QString& name, QMetaType type)
{
    m_names << name;
    m_types << type;
    m_columns.emplace_back();
}

void ReportMemoryDataset::append(int field, const QVariant& v)
{
    Column& c = m_columns[size_t(field)];
    const int type = v.metaType().id();
    Kind kind = Unset;
    qint64 n = 0;
    if (!v.isValid() || v.isNull()) {
        // kept aside: missing, or a null of its type
    } else if (type == QMetaType::QString) {
        // A null text stays apart from an empty one.
        if (!v.toString().isNull()) kind = Text;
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
    if (kind != Unset && c.kind == Unset) c.kind = kind;
    if (kind != Unset && kind == c.kind) {
        if (kind == Text) n = c.texts.add(v.toString());
        c.values.push(n);
        if (!c.aside.empty()) c.aside.push_back(false);
        return;
    }
    c.values.push(0);
    c.aside.resize(size_t(m_rows), false);
    c.aside.push_back(true);
    if (v.isValid()) c.others.insert(m_rows, v);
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
    std::vector<Column>().swap(m_columns);
}

QVariant ReportMemoryDataset::value(int row, int field) const
{
    if (row < 0 || row >= m_rows || field < 0 || field >= fieldCount()) return {};
    const Column& c = m_columns[size_t(field)];
    if (size_t(row) < c.aside.size() && c.aside[size_t(row)]) return c.others.value(row);
    const qint64 n = c.values.at(size_t(row));
    switch (c.kind) {
    case Text: return c.texts.at(quint32(n));
    case Integer: return n;
    case Decimal: return QVariant::fromValue(ReportDecimal{n});
    case Real: return std::bit_cast<double>(n);
    case Bool: return n != 0;
    case Date: return QDate::fromJulianDay(n);
    case DateTime:
        return QDateTime(QDate::fromJulianDay(n / MsecsPerDay), QTime::fromMSecsSinceStartOfDay(int(n % MsecsPerDay)));
    default: return {};
    }
}

void ReportMemoryDataset::setFieldsFrom(const QSqlRecord& record, int firstField)
{
    clear();
    for (int i = firstField; i < record.count(); ++i)
        addField(record.field(i).name(), record.field(i).metaType());
}

void ReportMemoryDataset::appendQueryRow(const QSqlQuery& query, int firstField)
{
    for (int i = 0; i < fieldCount(); ++i) {
        QVariant v = query.value(firstField + i);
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

void ReportMemoryDataset::loadFromQuery(QSqlQuery& query)
{
    setFieldsFrom(query.record(), 0);
    if (!query.isActive() || !query.isSelect()) return;
    for (bool ok = query.first(); ok; ok = query.next())
        appendQueryRow(query, 0);
}

void reportReleaseFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
