#pragma once
#include "platform/report/Report.h"
#include "platform/report/ReportMemoryDataset.h"
#include "platform/report/ReportValue.h"

#include <QDate>
#include <gtest/gtest.h>
#include <zip.h>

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

// One part of a written zip package (an xlsx), empty when it is not there.
inline QByteArray readZipEntry(const QString& path, const char* entry)
{
    int err = 0;
    zip_t* z = zip_open(path.toLocal8Bit().constData(), ZIP_RDONLY, &err);
    if (!z) return {};
    QByteArray out;
    zip_stat_t st;
    if (zip_stat(z, entry, 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(z, entry, 0)) {
            out.resize(qsizetype(st.size));
            if (zip_fread(f, out.data(), st.size) != zip_int64_t(st.size)) out.clear();
            zip_fclose(f);
        }
    }
    zip_close(z);
    return out;
}

inline ReportEnvironment env(QLocale::Language lang, QLocale::Territory territory)
{
    return ReportEnvironment::fromLocale(QLocale(lang, territory));
}

}  // namespace reporttest
