/*
 * Keeps a report's rows column by column, turning each value into a 64-bit whole number that is
 * packed in blocks. append() lets a column's first value settle its kind and swaps a text for its
 * number in the column's pool; what does not fit goes into a hash by row, with a placeholder among
 * the numbers so that position and row stay equal. value() takes the same way back. Fields must be
 * there before the first row: a column added later would start at position 0 instead of the
 * current row.
 */
#include "platform/report/ReportMemoryDataset.h"

#include "platform/report/ReportValue.h"

#include <QDateTime>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <malloc.h>

namespace {

enum Kind : quint8 { Unset, Text, Integer, Decimal, Real, Bool, Date, DateTime };

constexpr qint64 MsecsPerDay = 86400000;
constexpr qint64 DecimalScale = 10000;  // a ReportDecimal's units in one

static_assert(std::endian::native == std::endian::little, "values are packed as little-endian bytes");

// Bytes a step count needs: 0 to 8.
int widthOf(quint64 v)
{
    // Bits in use, rounded up to bytes: 255 has 8 bits, (8 + 7) / 8 = 1; 256 has 9, (9 + 7) / 8 =
    // 2.
    return (64 - std::countl_zero(v) + 7) / 8;
}

quint64 loadAs(int width, const char* p)
{
    switch (width) {
    // A block of equal values has no buffer, so p may be null here and must not be read.
    case 0: return 0;
    case 1: return quint8(*p);
    case 2: { quint16 v; std::memcpy(&v, p, 2); return v; }
    case 4: { quint32 v; std::memcpy(&v, p, 4); return v; }
    case 8: { quint64 v; std::memcpy(&v, p, 8); return v; }
    default: {
        quint64 v = 0;
        std::memcpy(&v, p, size_t(width));
        return v;
    }
    }
}

}  // namespace

// ---- PackedInts ---------------------------------------------------------------------------
// A block's values are kept as a number of steps from its least one: amounts in whole units,
// moments in whole seconds or days, numbers near each other take few bytes (0 to 8 each). The
// step is the greatest common divisor of the distances; a block whose values lie further
// apart than 64 bits keeps them as they are (step 1 from 0).

namespace {

// at() finds a block by dividing by this, so each block but the last must hold exactly this many
// values.
constexpr size_t BlockValues = 2048;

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
    // A short block left by squeeze() has to be opened again first, or the new value would land
    // behind it and at() would miscount.
    reopen();
    if (m_leading > 0 && m_leading == m_open.size()) {
        // Placeholders before the block's first value take it: they then change nothing.
        std::fill(m_open.begin(), m_open.end(), v);
        m_leading = 0;
    }
    m_open.push_back(v);
    if (m_open.size() == BlockValues) seal();
}

void ReportMemoryDataset::PackedInts::pushPlaceholder()
{
    reopen();
    // With no value yet to repeat, a 0 goes in and is counted for push() to overwrite. Later
    // placeholders repeat the value before them, which adds no new distance and so never widens
    // the block.
    if (m_open.empty() || m_leading == m_open.size()) {
        m_open.push_back(0);
        ++m_leading;
    } else {
        m_open.push_back(m_open.back());
    }
    if (m_open.size() == BlockValues) seal();
}

void ReportMemoryDataset::PackedInts::squeeze()
{
    if (!m_open.empty()) seal();
    m_open.shrink_to_fit();
}

void ReportMemoryDataset::PackedInts::reopen()
{
    // Only a short last block is unpacked. While m_open holds values, all blocks are full, which
    // at() relies on.
    if (!m_open.empty() || m_blocks.empty() || m_blocks.back().count == BlockValues) return;
    const Block& b = m_blocks.back();
    m_open.reserve(BlockValues);
    for (size_t i = 0; i < b.count; ++i) m_open.push_back(blockValue(b, i));
    m_blocks.pop_back();
}

// Packs m_open, which must not be empty, into one block. For 30000, 50000 and 100000 the base is
// 30000, the distances are 0, 20000 and 70000, their divisor is 10000 and the steps are 0, 2 and
// 7, one byte each.
void ReportMemoryDataset::PackedInts::seal()
{
    Block b;
    b.count = quint32(m_open.size());
    const auto [lo, hi] = std::minmax_element(m_open.begin(), m_open.end());
    qint64 range = 0;
    if (__builtin_sub_overflow(*hi, *lo, &range)) {
        b.base = 0;
        b.step = 1;
        b.width = 8;
    } else {
        b.base = *lo;
        quint64 g = 0;
        for (const qint64 v : m_open) g = gcd64(g, quint64(v - *lo));
        b.step = g;
        // A divisor of 0 means all values are equal: the base alone gives them back, and the
        // division by step below is never reached.
        b.width = g == 0 ? 0 : widthOf(quint64(range) / g);
    }
    if (b.width > 0) {
        b.steps = std::make_unique_for_overwrite<char[]>(m_open.size() * size_t(b.width));
        for (size_t i = 0; i < m_open.size(); ++i) {
            const quint64 s = (quint64(m_open[i]) - quint64(b.base)) / b.step;
            std::memcpy(b.steps.get() + i * size_t(b.width), &s, size_t(b.width));
        }
    }
    m_blocks.push_back(std::move(b));
    m_open.clear();
    m_leading = 0;
}

qint64 ReportMemoryDataset::PackedInts::blockValue(const Block& b, size_t i) const
{
    const quint64 s = loadAs(b.width, b.steps.get() + i * size_t(b.width));
    return qint64(quint64(b.base) + s * b.step);
}

qint64 ReportMemoryDataset::PackedInts::at(size_t i) const
{
    const size_t block = i / BlockValues;
    if (block < m_blocks.size()) return blockValue(m_blocks[block], i % BlockValues);
    return m_open[i - m_blocks.size() * BlockValues];
}

bool ReportMemoryDataset::PackedInts::scale(qint64 factor)
{
    qint64 x = 0;
    // Everything is checked before anything is changed, so a failure leaves the column as it was.
    for (const Block& b : m_blocks)
        for (size_t i = 0; i < b.count; ++i)
            if (__builtin_mul_overflow(blockValue(b, i), factor, &x)) return false;
    for (const qint64 v : m_open)
        if (__builtin_mul_overflow(v, factor, &x)) return false;
    for (Block& b : m_blocks) {
        // Scaling base and step scales base + s * step for every s, so the packed bytes stay as
        // they are. The base is a value of the block or 0, so its product has passed the check
        // above.
        b.base *= factor;
        b.step *= quint64(factor);
    }
    for (qint64& v : m_open) v *= factor;
    return true;
}

size_t ReportMemoryDataset::PackedInts::bytes() const
{
    size_t n = m_blocks.capacity() * sizeof(Block) + m_open.capacity() * sizeof(qint64);
    for (const Block& b : m_blocks) n += size_t(b.count) * size_t(b.width);
    return n;
}

// ---- TextPool -----------------------------------------------------------------------------

namespace {

// Blocks grow from small (a column of few texts stays small) to this; a longer text has a
// block of its own.
constexpr size_t TextBlockMax = size_t(1) << 16;

}  // namespace

QByteArrayView ReportMemoryDataset::TextPool::view(quint32 number) const
{
    // The upper 16 bits pick the block and the lower 16 the place in it: 0x00020010 is block 2,
    // byte 16.
    const quint32 w = m_where[number];
    const char* p = m_blocks[w >> 16].get() + (w & 0xFFFF);
    quint32 length = 0;
    std::memcpy(&length, p, sizeof length);
    return QByteArrayView(p + sizeof length, qsizetype(length));
}

QString ReportMemoryDataset::TextPool::at(quint32 number) const
{
    return QString::fromUtf8(view(number));
}

size_t ReportMemoryDataset::TextPool::bytes() const
{
    return m_blockBytes + m_blocks.capacity() * sizeof(m_blocks[0]) +
           (m_where.capacity() + m_slots.capacity()) * sizeof(quint32);
}

// The size must be a power of two for the mask to work. The texts are known to differ, so none are
// compared.
void ReportMemoryDataset::TextPool::rehash(size_t size)
{
    m_slots.assign(size, 0);
    const size_t mask = size - 1;
    for (quint32 n = 0; n < m_where.size(); ++n) {
        size_t s = qHash(view(n)) & mask;
        while (m_slots[s] != 0) s = (s + 1) & mask;
        m_slots[s] = n + 1;
    }
}

quint32 ReportMemoryDataset::TextPool::add(QStringView text)
{
    // Most texts are plain ASCII: copied as they are, without a conversion's allocation.
    m_utf8.resize(text.size());
    char* out = m_utf8.data();
    bool ascii = true;
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
        *out++ = char(c.unicode());
    }
    if (!ascii) m_utf8 = text.toUtf8();
    const QByteArrayView bytes(m_utf8);

    if (m_slots.empty()) rehash(64);
    const size_t mask = m_slots.size() - 1;
    // Probes slot by slot from the hash: an equal text ends the search with its number, a free
    // slot ends it with s as the new text's place. At most half the slots are taken, so a free one
    // is always met.
    size_t s = qHash(bytes) & mask;
    for (; m_slots[s] != 0; s = (s + 1) & mask)
        if (view(m_slots[s] - 1) == bytes) return m_slots[s] - 1;

    quint32 length = quint32(bytes.size());
    const size_t need = sizeof length + bytes.size();
    if (m_blocks.empty() || m_used + need > m_blockSize) {
        // Sizes double from 256 up to 65536, and a longer text fills its block exactly, so the
        // next one opens another. Every text thus starts below 65536, as the lower 16 bits of
        // m_where need.
        m_blockSize = need > TextBlockMax ? need : std::min(TextBlockMax, std::max<size_t>(256, m_blockSize * 2));
        while (m_blockSize < need) m_blockSize *= 2;
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(m_blockSize));
        m_blockBytes += m_blockSize;
        m_used = 0;
    }
    char* p = m_blocks.back().get() + m_used;
    std::memcpy(p, &length, sizeof length);
    std::memcpy(p + sizeof length, bytes.data(), bytes.size());
    const quint32 number = quint32(m_where.size());
    m_where.push_back(quint32(m_blocks.size() - 1) << 16 | quint32(m_used));
    m_used += need;
    m_slots[s] = number + 1;
    // The new text is already in m_where, so rehash() places it too. The 33rd text (66 > 64) takes
    // the table from 64 to 128 slots.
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

// Adds one field's value for the row being filled. m_rows still counts the finished rows and so is
// this row's index; callers raise it only after every field is in.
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
        // The bits are kept, not a rounded number, so value() returns the same double.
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
        // Day 2 at 01:00 becomes 2 * 86400000 + 3600000 = 176400000; value() divides to get the
        // day and takes the remainder as the time.
        n = d.date().toJulianDay() * MsecsPerDay + d.time().msecsSinceStartOfDay();
    }
    // Nulls do not settle the kind, so a column may begin with any number of them.
    if (kind != Unset && c.kind == Unset) c.kind = kind;
    // A DECIMAL column reads its whole values as integers: they stay in place as units.
    bool wasWhole = false;
    if (kind == Integer && c.kind == Decimal) {
        // On overflow the kind stays Integer, no longer matches the column, and v itself goes
        // aside unscaled.
        wasWhole = !__builtin_mul_overflow(n, DecimalScale, &n);
        if (wasWhole) kind = Decimal;
    } else if (kind == Decimal && c.kind == Integer && c.values.scale(DecimalScale)) {
        // The first decimal in an integer column: after 3 and 5, a 2.5 turns the stored numbers
        // into 30000 and 50000 and adds 25000. The earlier rows are marked whole and still read as
        // 3 and 5. Where scaling fails, the column stays integer and the decimal goes aside.
        c.kind = Decimal;
        c.whole.assign(size_t(m_rows), true);
    }
    if (kind != Unset && kind == c.kind) {
        if (kind == Text) n = c.texts.add(v.toString());
        c.values.push(n);
        // aside and whole stay empty until first needed; value() takes a row past their end as not
        // set.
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
    // A missing value gets no entry: its set bit alone reads back as an invalid QVariant, while a
    // typed null keeps its type.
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

void ReportMemoryDataset::squeeze()
{
    for (Column& c : m_columns) c.values.squeeze();
}

void ReportMemoryDataset::clear()
{
    m_names.clear();
    m_types.clear();
    m_rows = 0;
    // The swap frees the storage, which clear() alone would keep as capacity.
    std::vector<Column>().swap(m_columns);
}

QVariant ReportMemoryDataset::value(int row, int field) const
{
    if (row < 0 || row >= m_rows || field < 0 || field >= fieldCount()) return {};
    const Column& c = m_columns[size_t(field)];
    // Comes before the kind, because a row set aside has only a placeholder in values.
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

// Needs setFieldsFrom() with the same firstField beforehand: m_types[i] has to describe the
// query's field firstField + i.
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
    // Runs before the check, so an inactive query or one that is no select leaves no rows instead
    // of the old ones.
    setFieldsFrom(query.record(), 0);
    if (!query.isActive() || !query.isSelect()) return;
    for (bool ok = query.first(); ok; ok = query.next())
        appendQueryRow(query, 0);
    squeeze();
}

void reportReleaseFreedMemory()
{
#ifdef __GLIBC__
    // A glibc call; with other C libraries the function does nothing.
    malloc_trim(0);
#endif
}
