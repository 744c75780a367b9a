// The in-memory data set keeps each value compactly and gives back exactly what it was given.
#include "tests/report/ReportTestSupport.h"

#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>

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
