// The in-memory data set keeps each value compactly and gives back exactly what it was given.
#include "tests/report/ReportTestSupport.h"

#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>
#include <bit>
#include <functional>
#include <limits>

using namespace reporttest;

TEST(ReportMemoryDataset, GivesBackEveryKindOfValueAsItCame)
{
    ReportMemoryDataset ds;
    ds.addField("Nilai", QMetaType(QMetaType::QVariant));
    ds.addField("Lain", QMetaType(QMetaType::QString));
    const QList<QVariant> values = {
        QStringLiteral("Kas"), QStringLiteral("Kas"), QString(""), QVariant(QMetaType(QMetaType::QString)),
        qlonglong(-9007199254740993LL), money("-12345678901234.5678"), 0.1, true, false,
        QDate(2019, 3, 5), QDate(), QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59, 999)),
        QDateTime(QDate(1899, 12, 30), QTime(0, 0)),
        QDateTime(QDate(2024, 1, 1), QTime(7, 0), QTimeZone::utc()), QByteArray("\x01\x02", 2), QVariant()};
    for (const QVariant& v : values)
        ds.appendRow({v});  // the second field is missing: null
    ds.appendRow({1, 2, 3});  // a value beyond the fields is dropped
    ASSERT_EQ(ds.rowCount(), values.size() + 1);
    for (int r = 0; r < values.size(); ++r) {
        SCOPED_TRACE(r);
        const QVariant got = ds.value(r, 0);
        EXPECT_EQ(got.metaType(), values[r].metaType());
        EXPECT_EQ(got.isNull(), values[r].isNull());
        EXPECT_EQ(got, values[r]);
        if (values[r].metaType().id() == QMetaType::QDateTime)
            EXPECT_EQ(got.toDateTime().timeSpec(), values[r].toDateTime().timeSpec());
        EXPECT_FALSE(ds.value(r, 1).isValid());
    }
    EXPECT_EQ(ds.value(values.size(), 1), QVariant(2));
    EXPECT_FALSE(ds.value(values.size(), 2).isValid());
    EXPECT_FALSE(ds.value(-1, 0).isValid());
    EXPECT_FALSE(ds.value(ds.rowCount(), 0).isValid());
    ds.clear();
    EXPECT_EQ(ds.rowCount(), 0);
    EXPECT_EQ(ds.fieldCount(), 0);
}

// Each column keeps its values only as wide as they need and widens when a value needs more;
// texts are kept once each. Values given before and after a column widens, many distinct texts
// (its look-up grows), texts that differ only late, and nulls before a column's first value,
// all come back as given.
TEST(ReportMemoryDataset, KeepsEveryValueThroughWideningAndManyTexts)
{
    struct Case {
        const char* why;
        QList<QVariant> values;
    };
    QList<QVariant> texts, numbers;
    for (int i = 0; i < 5000; ++i) {
        texts << QStringLiteral("Barang %1").arg(i % 3 == 0 ? i : i % 700);
        numbers << qlonglong(i) * qlonglong(i) * qlonglong(i) * (i % 2 ? -1 : 1);
    }
    const QList<Case> cases = {
        {"integers widen from one byte to eight, small ones after",
         {qlonglong(0), qlonglong(-128), qlonglong(127), qlonglong(128), qlonglong(-32769),
          qlonglong(2147483648LL), qlonglong(-9223372036854775807LL - 1), qlonglong(9223372036854775807LL),
          qlonglong(5), qlonglong(-1)}},
        {"amounts of every width", {money("0"), money("1.5"), money("-12345678901234.5678"), money("0.0001")}},
        {"days and moments", {QDate(2023, 1, 1), QDate(1899, 12, 30), QDate(9999, 12, 31)}},
        {"moments", {QDateTime(QDate(2023, 5, 6), QTime(7, 8, 9, 10)), QDateTime(QDate(1899, 12, 30), QTime(0, 0))}},
        {"nulls first, then values", {QVariant(), QVariant(QMetaType(QMetaType::LongLong)), qlonglong(7), QVariant()}},
        {"texts alike but for their end, empty and null",
         {QStringLiteral("Kode-1"), QStringLiteral("Kode-10"), QStringLiteral("Kode-1"), QString(""),
          QString(), QStringLiteral("Kodé ✓"), QStringLiteral("Kode-10")}},
        {"many texts, some repeated", texts},
        {"many numbers of growing width", numbers},
        {"reals", {0.5, -0.0, 1e300, 3.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ReportMemoryDataset ds;
        ds.addField("Nilai", QMetaType(QMetaType::QVariant));
        ds.addField("Urut", QMetaType(QMetaType::LongLong));
        for (int r = 0; r < c.values.size(); ++r) ds.appendRow({c.values[r], qlonglong(r)});
        ASSERT_EQ(ds.rowCount(), c.values.size());
        for (int r = 0; r < c.values.size(); ++r) {
            const QVariant got = ds.value(r, 0);
            ASSERT_EQ(got.metaType(), c.values[r].metaType()) << r;
            ASSERT_EQ(got.isNull(), c.values[r].isNull()) << r;
            ASSERT_EQ(got, c.values[r]) << r;
            if (got.metaType().id() == QMetaType::QString) ASSERT_EQ(got.toString().isNull(), c.values[r].toString().isNull()) << r;
            ASSERT_EQ(ds.value(r, 1), QVariant(qlonglong(r)));
        }
    }
}

// Columns as a DECIMAL, TINYINT or DATETIME column reads: whole amounts read as integers among
// decimals, small integers of every width, moments with and without milliseconds, nulls among
// them. Each comes back exactly (whole numbers as qlonglong) and the column stays packed: a
// value kept aside would take tens of bytes a row. Rows come in two reads, each packed when it
// ends (the second unpacks the first's last block again); a column of one value takes nothing.
TEST(ReportMemoryDataset, KeepsMixedColumnsExactlyAndPacked)
{
    struct Case {
        const char* why;
        std::function<QVariant(int)> given;
        double bytesPerRow;
    };
    const auto wholeOf = [](const QVariant& v) {
        const int t = v.metaType().id();
        return t == QMetaType::Int || t == QMetaType::UInt || t == QMetaType::Short || t == QMetaType::UShort
                ? QVariant(v.toLongLong()) : v;
    };
    const QDateTime start(QDate(2023, 1, 1), QTime(0, 0));
    const QList<Case> cases = {
        {"whole amounts first, then amounts with cents",
         [](int r) { return ReportValue::fromDecimalText(QStringLiteral("%1.%2").arg(r * 15).arg(r % 3 ? 0 : r % 10000, 4, 10, QChar(u'0'))); }, 5.3},
        {"amounts with cents first, then whole",
         [](int r) { return ReportValue::fromDecimalText(QStringLiteral("%1.%2").arg(r * 15).arg(r % 3 ? 0 : 1 + r % 9999, 4, 10, QChar(u'0'))); }, 5.3},
        {"decimals of every scale: whole, 1 to 4 places, beyond 4 (a double), beyond 64 bits",
         [](int r) { const char* t[] = {"7", "0.5", "-12.25", "3.125", "0.0001", "1.000000", "123.456789", "-99999999999999999999.5"};
                     return ReportValue::fromDecimalText(QString::fromLatin1(t[r % 8])); }, 24},
        {"TINYINT flags", [](int r) { return QVariant(r % 7 == 0 ? 1 : 0); }, 1.5},
        {"small integers of every width",
         [](int r) { const QVariant v[] = {QVariant(int(-r)), QVariant(uint(r)), QVariant(short(r % 300)), QVariant::fromValue(ushort(r % 60000)), QVariant(qlonglong(r))};
                     return v[r % 5]; }, 2.8},
        {"moments in whole seconds, nulls among them",
         [&start](int r) { return r % 5 == 1 ? QVariant() : QVariant(start.addSecs(qint64(r) * 7919)); }, 3.0},
        {"nulls before the first moment",
         [&start](int r) { return r < 40 ? QVariant(QMetaType(QMetaType::QDateTime)) : QVariant(start.addSecs(qint64(r) * 7919)); }, 4.0},
        {"moments with milliseconds",
         [&start](int r) { return QVariant(start.addMSecs(qint64(r) * 10007777)); }, 2.8},
        {"doubles", [](int r) { return QVariant(r % 4 == 0 ? -0.0 : 1.0 / (r + 1)); }, 10.3},
        {"whole amounts for several thousand rows, then cents",
         [](int r) { return r < 3000 ? QVariant(qlonglong(r) * 1000000) : ReportValue::fromDecimalText(QStringLiteral("%1.25").arg(r)); }, 4.1},
        {"integers beyond 64 bits apart in one block",
         [](int r) { return QVariant(r % 2 ? std::numeric_limits<qint64>::max() - r : std::numeric_limits<qint64>::min() + r); }, 8.1},
        {"one value throughout", [](int) { return QVariant(qlonglong(-7)); }, 0.05},
    };
    constexpr int Rows = 4000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ReportMemoryDataset ds;
        ds.addField("Nilai", QMetaType(QMetaType::QVariant));
        for (int r = 0; r < Rows; ++r) {
            ds.appendRow({c.given(r)});
            if (r == Rows / 3 || r == Rows - 1) ds.squeeze();
        }
        for (int r = 0; r < Rows; ++r) {
            const QVariant want = wholeOf(c.given(r));
            const QVariant got = ds.value(r, 0);
            ASSERT_EQ(got.metaType(), want.metaType()) << r;
            ASSERT_EQ(got.isNull(), want.isNull()) << r;
            if (want.metaType().id() == QMetaType::Double)
                ASSERT_EQ(std::bit_cast<qint64>(got.toDouble()), std::bit_cast<qint64>(want.toDouble())) << r;
            else
                ASSERT_EQ(got, want) << r;
        }
        EXPECT_LE(double(ds.columnBytes(0)), c.bytesPerRow * Rows + 200);
    }
}
