#pragma once
#include "platform/report/Report.h"
#include "platform/report/ReportMemoryDataset.h"
#include "platform/report/ReportValue.h"

#include <QDate>
#include <gtest/gtest.h>

// Readable failures for Qt strings.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << "{";
    for (const QString& s : l) *os << " \"" << s.toStdString() << "\"";
    *os << " }";
}

namespace reporttest {

inline QVariant money(const char* text) { return ReportValue::fromDecimalText(QString::fromLatin1(text)); }

// Fields given as "Name:type" with type s (text), i (integer), m (money), d (date).
inline std::unique_ptr<ReportMemoryDataset> dataset(const QStringList& fields, const QList<QVariantList>& rows)
{
    auto ds = std::make_unique<ReportMemoryDataset>();
    for (const QString& f : fields) {
        const QString type = f.section(QLatin1Char(':'), 1);
        const QMetaType mt = type == QLatin1String("i") ? QMetaType(QMetaType::LongLong)
            : type == QLatin1String("m") ? QMetaType(QMetaType::Double)
            : type == QLatin1String("d") ? QMetaType(QMetaType::QDate) : QMetaType(QMetaType::QString);
        ds->addField(f.section(QLatin1Char(':'), 0, 0), mt);
    }
    for (const auto& r : rows) ds->appendRow(r);
    return ds;
}

// A report from a template text; fails the test when the text does not load.
inline void loadXml(Report& r, const QString& xml)
{
    ASSERT_TRUE(r.loadFromXml(xml)) << r.errorString().toStdString();
}

inline ReportEnvironment env(QLocale::Language lang, QLocale::Territory territory)
{
    return ReportEnvironment::fromLocale(QLocale(lang, territory));
}

}  // namespace reporttest
