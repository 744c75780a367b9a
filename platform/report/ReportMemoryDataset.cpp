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
constexpr qint64 DecimalScale = 10000;  // a ReportDecimal's units in one

static_assert(std::endian::native == std::endian::little, "values are packed as little-endian bytes");

// Bytes a value needs with its sign: 1 to 8.
int widthOf(qint64 v)
{
    const quint64 m = v < 0 ? ~quint64(v) : quint64(v);
    return std::max(1, (64 - std::countl_zero(m) + 1 + 7) / 8);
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
    case 8: return load<qint64>(p);
    default: {
        quint64 u = 0;
        std::memcpy(&u, p, size_t(width));
        const int shift = 64 - 8 * width;
        return qint64(u << shift) >> shift;
    }
    }
}

void storeAs(int width, char* p, qint64 v)
{
    switch (width) {
    case 1: store<qint8>(p, v); break;
    case 2: store<qint16>(p, v); break;
    case 4: store<qint32>(p, v); break;
    case 8: store<qint64>(p, v); break;
    default: {
        const quint64 u = quint64(v);
        std::memcpy(p, &u, size_t(width));
    }
    }
}

}  // namespace

// ---- PackedInts ---------------------------------------------------------------------------
// Each value is kept as a number of steps from the column's first value: amounts in whole
// units, moments in whole seconds or days, numbers near each other take few bytes (1 to 8
// each). The first value and the step lead the bytes; the step is the greatest common divisor
// of the distances so far (0 while all are equal). A distance beyond 64 bits keeps values as
// they are (step 1 from 0).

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

void ReportMemoryDataset::PackedInts::reserveFor(size_t count)
{
    const size_t need = Head + count * size_t(m_width);
    if (m_bytes.size() >= need) return;
    // Grown by a quarter, to the byte: a vector's own growth would double what it holds.
    const size_t size = std::max(need, Head + (m_bytes.size() - std::min(m_bytes.size(), Head)) * 5 / 4 + 64);
    m_bytes.reserve(size);
    m_bytes.resize(size);
}

void ReportMemoryDataset::PackedInts::pushPlaceholder()
{
    reserveFor(m_count + 1);
    storeAs(m_width, m_bytes.data() + Head + m_count * size_t(m_width), 0);
    ++m_count;
}

bool ReportMemoryDataset::PackedInts::scale(qint64 factor)
{
    if (!m_hasValue) return true;
    qint64 base = 0, step = 0, x = 0;
    if (__builtin_mul_overflow(load<qint64>(m_bytes.data()), factor, &base) ||
        __builtin_mul_overflow(load<qint64>(m_bytes.data() + sizeof(qint64)), factor, &step))
        return false;
    for (size_t i = 0; i < m_count; ++i)
        if (__builtin_mul_overflow(at(i), factor, &x)) return false;
    store<qint64>(m_bytes.data(), base);
    store<qint64>(m_bytes.data() + sizeof(qint64), step);
    return true;
}

void ReportMemoryDataset::PackedInts::push(qint64 v)
{
    reserveFor(m_count);
    if (!m_hasValue) {
        // Places held so far are zero steps whatever the base: the first value becomes it.
        store<qint64>(m_bytes.data(), v);
        store<qint64>(m_bytes.data() + sizeof(qint64), 0);
        m_hasValue = true;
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
    reserveFor(m_count + 1);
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
    std::vector<char> wider(Head + std::max<size_t>(64, m_count * 5 / 4 * size_t(width) + size_t(width)));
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

size_t ReportMemoryDataset::TextPool::bytes() const
{
    return size_t(m_chars.capacity()) * sizeof(QChar) + (m_starts.capacity() + m_slots.capacity()) * sizeof(quint32);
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
    } else if (type == QMetaType::LongLong || type == QMetaType::Int || type == QMetaType::UInt ||
               type == QMetaType::Short || type == QMetaType::UShort ||
               (type == QMetaType::ULongLong && v.toULongLong() <= quint64(std::numeric_limits<qint64>::max()))) {
        // Whole numbers of every width the reports count as numbers (a TINYINT reads as an int):
        // read back as qlonglong. Characters stay as they are.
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
    // A DECIMAL column reads its whole values as integers: they stay in place as units.
    bool wasWhole = false;
    if (kind == Integer && c.kind == Decimal) {
        wasWhole = !__builtin_mul_overflow(n, DecimalScale, &n);
        if (wasWhole) kind = Decimal;
    } else if (kind == Decimal && c.kind == Integer && c.values.scale(DecimalScale)) {
        c.kind = Decimal;
        c.whole.assign(size_t(m_rows), true);
    }
    if (kind != Unset && kind == c.kind) {
        if (kind == Text) n = c.texts.add(v.toString());
        c.values.push(n);
        if (!c.aside.empty()) c.aside.push_back(false);
        if (wasWhole) {
            c.whole.resize(size_t(m_rows), false);
            c.whole.push_back(true);
        } else if (!c.whole.empty()) {
            c.whole.push_back(false);
        }
        return;
    }
    c.values.pushPlaceholder();
    c.aside.resize(size_t(m_rows), false);
    c.aside.push_back(true);
    if (!c.whole.empty()) c.whole.push_back(false);
    if (v.isValid()) c.others.insert(m_rows, v);
}

void ReportMemoryDataset::appendRow(const QVariantList& values)
{
    appendRow(values.constData(), int(values.size()));
}

void ReportMemoryDataset::appendRow(const QVariant* values, int count)
{
    for (int f = 0; f < fieldCount(); ++f)
        append(f, f < count ? values[f] : QVariant());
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
    case Decimal:
        if (size_t(row) < c.whole.size() && c.whole[size_t(row)]) return qlonglong(n / DecimalScale);
        return QVariant::fromValue(ReportDecimal{n});
    case Real: return std::bit_cast<double>(n);
    case Bool: return n != 0;
    case Date: return QDate::fromJulianDay(n);
    case DateTime:
        return QDateTime(QDate::fromJulianDay(n / MsecsPerDay), QTime::fromMSecsSinceStartOfDay(int(n % MsecsPerDay)));
    default: return {};
    }
}

size_t ReportMemoryDataset::columnBytes(int field) const
{
    if (field < 0 || field >= fieldCount()) return 0;
    const Column& c = m_columns[size_t(field)];
    // A kept-aside value: its key and variant, and about two bytes of the hash's table.
    return c.values.bytes() + c.texts.bytes() + (c.aside.capacity() + c.whole.capacity()) / 8 +
           size_t(c.others.size()) * (sizeof(int) + sizeof(QVariant)) + size_t(c.others.capacity()) * 2;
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
