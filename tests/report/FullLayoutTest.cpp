// Every built-in layout filled to the brim: the largest amounts, the longest names and
// addresses. Each text is read back from the laid-out page at the size it is set in: it fits its
// box, and no two texts lie over each other.
#include "foundation/qoReportWords.h"
#include "platform/report/ReportExpression.h"
#include "platform/report/ReportFont.h"
#include "platform/report/ReportPdfExport.h"
#include "platform/report/ReportXlsxExport.h"
#include "tests/report/ReportTestSupport.h"

#include <QDir>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <map>
#include <set>

using namespace reporttest;

namespace {

const char* const Amount = "999999999999.99";
// 60 characters each, as wide as such texts come.
const QString LongName = QStringLiteral("PT Sumber Rejeki Makmur Sentosa Abadi Jaya Perkasa Nusantara");
const QString LongAddress = QStringLiteral("Jl. Raya Pelabuhan Tanjung Priok Blok BB-12 No. 345, Jakarta");

// What a field holds, told by its name (first match): amounts at the largest figure, names,
// addresses and remarks at 60 characters, codes and numbers as long as the numbering makes them,
// quantities up to ten million.
struct FieldRule {
    const char* pattern;
    char kind;  // i integer, q quantity, p percent, r rate, m amount, d date, w words, n name,
                // a address, c document number, l label, k code, u unit, $ currency
};
const FieldRule Rules[] = {
    {"^(Id|Is).*|^(Aktif|Jenis|JenisTLPB|JenisTSJ|JenisMRef|UmurPiut)$", 'i'},  // keys, flags, kinds
    {"^Tgl.*Str$", 'c'},
    {"Str(D)?$|^StatusGiro$", 'l'},  // the program's own labels ("Pending", "Tolak", "Akun")
    {"^Tgl", 'd'},
    {"^Qty|^TotalQty$|^MinStock$", 'q'},
    {"^(DiscP|PPNP)$", 'p'},
    {"^(Kurs|NilaiKurs)$", 'r'},
    {"^(Jml|Saldo|Total|Minggu|Mutasi|HPP|Hrg|Bruto|Netto|Laba|Nominal|SubTotal|KurangGanti|BelumJT|DiscV|PPNV)", 'm'},
    {"^Terbilang", 'w'},
    {"^Alamat|^Kota|^Profile|^TempatPenyerahan", 'a'},
    {"^(Nm|Keterangan|Attn|SupCust|Email)", 'n'},
    {"^KdMStn$", 'u'},
    {"^KdMCurrency", '$'},
    {"^Kd", 'k'},
    {".", 'c'},
};

char kindOf(const QString& field)
{
    for (const FieldRule& r : Rules)
        if (QRegularExpression(QString::fromLatin1(r.pattern)).match(field).hasMatch()) return r.kind;
    return 'c';
}

// Three rows: the largest amount twice (totals run past it) and once negative.
QVariant valueOf(char kind, int row, const QString& field)
{
    const bool negative = row == 2;
    switch (kind) {
    case 'i': return qlonglong(1);
    case 'q': return qlonglong(negative ? -9999999LL : 9999999LL);
    case 'p': return money("100");
    case 'r': return money("1");
    case 'm': return money(negative ? "-999999999999.99" : Amount);
    case 'd': return QDate(2026, 12, 31);
    case 'w': return AmountInWordsText(QString::fromLatin1(Amount));
    case 'n': return LongName;
    case 'a': return LongAddress;
    case 'k': return QStringLiteral("KODE-00001");
    case 'u': return QStringLiteral("DUS");
    case 'l': return QStringLiteral("Pending");
    case '$': return QStringLiteral("IDR");
    default: return (field.left(2).toUpper() + QStringLiteral("/26/12/0001234567")).left(16);
    }
}

// The data sets a template reads, each with the fields it names.
std::map<QString, std::set<QString>> fieldsOf(const Report& report)
{
    std::map<QString, std::set<QString>> out;
    auto collect = [&](const QString& text, bool bracketed) {
        std::vector<ReportTextPart> parts;
        std::unique_ptr<ReportExpr> one;
        QString error;
        if (bracketed) {
            if (!ReportExpression::parseText(text, parts, &error)) return;
        } else if ((one = ReportExpression::parse(text, &error))) {
            parts.emplace_back();
            parts.back().expr = std::move(one);
        }
        for (auto& p : parts)
            if (p.expr)
                ReportExpression::forEach(*p.expr, [&](ReportExpr& n) {
                    if (n.kind == ReportExpr::Field) out[n.dataset.toLower()].insert(n.field);
                });
    };
    for (const auto& page : report.reportTemplate().pages)
        for (const auto& band : page->bands) {
            if (!band->condition.isEmpty()) collect(band->condition, false);
            if (!band->dataset.isEmpty()) out[band->dataset.toLower()];
            for (const auto& o : band->objects)
                if (o->kind == ReportObjectKind::Text && o->expressions) collect(o->text, true);
        }
    for (const auto& page : report.reportTemplate().pages)
        for (const auto& band : page->bands) {
            if (!band->detailField.isEmpty()) out[band->dataset.toLower()].insert(band->detailField);
            if (band->kind == ReportBandKind::DetailData && !band->masterField.isEmpty())
                for (const auto& b : page->bands)
                    if (b->name.compare(band->master, Qt::CaseInsensitive) == 0) out[b->dataset.toLower()].insert(band->masterField);
        }
    return out;
}

// Where a text's ink lies on the page, in millimetres, at the size it is set in; `fits` when it
// lies inside its box.
QRectF inkOf(const ReportItem& it, bool* fits, QString* why)
{
    const ReportObject& o = *it.object;
    const double points = it.fontSize > 0 ? it.fontSize : o.fontSize;
    QFont f = reportFont(o);
    f.setPixelSize(100);
    const QFontMetricsF fm(f);
    const double mm = points * 25.4 / 72 / 100;
    const QRectF inner = it.rect.adjusted(ReportTextPadding, ReportTextPadding, -ReportTextPadding, -ReportTextPadding);
    const bool oneLine = ReportValue::isNumber(it.value) || ReportValue::isDate(it.value);
    const int wrap = o.wordWrap && !oneLine ? int(Qt::TextWordWrap) : 0;
    const QRectF r = fm.boundingRect(QRectF(0, 0, inner.width() / mm, 1e6), int(Qt::AlignLeft) | wrap, it.text);
    const double w = r.width() * mm, h = r.height() * mm;
    const bool lines = r.height() > fm.lineSpacing() * 1.5;
    *fits = w <= inner.width() + 0.01 && (!lines || h <= inner.height() + 0.5);
    if (!*fits)
        *why = QStringLiteral("%1 \"%2\": %3 x %4 mm in %5 x %6 mm at %7 pt%8")
                   .arg(it.name, it.text).arg(w, 0, 'f', 1).arg(h, 0, 'f', 1)
                   .arg(inner.width(), 0, 'f', 1).arg(inner.height(), 0, 'f', 1).arg(points, 0, 'f', 1)
                   .arg(it.overflow ? QStringLiteral(", marked overflowing") : QString());
    const Qt::Alignment a = o.alignment;
    double x = inner.left(), y = inner.top();
    if (a & Qt::AlignRight) x = inner.right() - w;
    else if (a & Qt::AlignHCenter) x = inner.center().x() - w / 2;
    if (a & Qt::AlignBottom) y = inner.bottom() - h;
    else if (a & Qt::AlignVCenter) y = inner.center().y() - h / 2;
    return QRectF(x, y, w, h);
}

}  // namespace

TEST(FullLayouts, EveryTextOfEveryBuiltInLayoutFitsItsBoxAndNoneLiesOverAnother)
{
    const QStringList files = QDir(":/report").entryList({"*.fr3"}, QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 60);
    const QString out = qEnvironmentVariable("OMBRIT_REPORT_OUT");
    ReportEnvironment words = env(QLocale::Indonesian, QLocale::Indonesia);
    words.amountInWords = SystemReportEnvironment().amountInWords;
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        Report report;
        ASSERT_TRUE(report.load(QString(), ":/report/" + file)) << report.errorString().toStdString();
        report.setEnvironment(words);
        std::vector<std::unique_ptr<ReportMemoryDataset>> data;
        for (const auto& [name, fields] : fieldsOf(report)) {
            auto ds = std::make_unique<ReportMemoryDataset>();
            std::vector<char> kinds;
            for (const QString& f : fields) {
                kinds.push_back(kindOf(f));
                const QVariant sample = valueOf(kinds.back(), 0, f);
                ds->addField(f, ReportValue::isNumber(sample) && kinds.back() != 'i' && kinds.back() != 'q'
                                    ? QMetaType(QMetaType::Double) : sample.metaType());
            }
            for (int row = 0; row < 3; ++row) {
                QVariantList values;
                size_t k = 0;
                for (const QString& f : fields) values << valueOf(kinds[k++], row, f);
                ds->appendRow(values);
            }
            report.setDataset(name, ds.get());
            data.push_back(std::move(ds));
        }
        ASSERT_TRUE(report.prepare()) << report.errorString().toStdString();
        ASSERT_FALSE(report.pages().empty());
        bool amountShown = false;
        for (const ReportPage& page : report.pages()) {
            std::vector<std::pair<QRectF, const ReportItem*>> inks;
            for (const ReportItem& it : page.items) {
                if (it.kind != ReportObjectKind::Text || it.text.trimmed().isEmpty()) continue;
                // whole amounts round it up
                amountShown = amountShown || it.text.contains(QStringLiteral("999.999.999.999")) ||
                              it.text.contains(QStringLiteral("1.000.000.000.000"));
                bool fits = true;
                QString why;
                const QRectF ink = inkOf(it, &fits, &why);
                EXPECT_TRUE(fits && !it.overflow) << "page " << page.number << ": " << why.toStdString();
                // The largest amount and quantity keep their layout's own size (only a sum past
                // them may be made smaller to fit).
                if (ReportValue::isNumber(it.value) && std::abs(ReportValue::toDouble(it.value)) < 1e12)
                    EXPECT_TRUE(it.fontSize <= 0 || it.fontSize == it.object->fontSize)
                        << "page " << page.number << ": " << it.name.toStdString() << " \"" << it.text.toStdString()
                        << "\" shrunk from " << it.object->fontSize << " to " << it.fontSize << " pt";
                inks.emplace_back(ink, &it);
            }
            for (size_t i = 0; i < inks.size(); ++i)
                for (size_t j = i + 1; j < inks.size(); ++j) {
                    const QRectF common = inks[i].first.intersected(inks[j].first);
                    EXPECT_FALSE(common.width() > 0.05 && common.height() > 0.05)
                        << "page " << page.number << ": " << inks[i].second->name.toStdString() << " \""
                        << inks[i].second->text.toStdString() << "\" over " << inks[j].second->name.toStdString()
                        << " \"" << inks[j].second->text.toStdString() << "\"";
                }
        }
        // Account lists and the like show no amount at all.
        const bool hasAmounts = std::any_of(data.begin(), data.end(), [](const auto& ds) {
            for (int f = 0; f < ds->fieldCount(); ++f)
                if (kindOf(ds->fieldName(f)) == 'm') return true;
            return false;
        });
        EXPECT_EQ(amountShown, hasAmounts);
        if (!out.isEmpty()) {
            QString error;
            EXPECT_TRUE(ReportPdfExport::writePages(report.pages(), QDir(out).filePath(file + ".pdf"), &error));
            EXPECT_TRUE(ReportXlsxExport::write(report, QDir(out).filePath(file + ".xlsx"), &error)) << error.toStdString();
        }
    }
}

// An amount in words past what an amount can hold stops the report with the reason.
TEST(FullLayouts, AnAmountTooLargeForWordsStopsTheSlipWithTheReason)
{
    Report report;
    report.setEnvironment(SystemReportEnvironment());
    loadXml(report, R"(<report><page><band type="masterData" dataset="frxDBDatasetMaster" height="10">
      <text width="190" height="10">[Terbilang(frxDBDatasetMaster."Netto")]</text></band></page></report>)");
    auto master = dataset({"Netto:m"}, {{money("999999999999999")}});
    report.setDataset("frxDBDatasetMaster", master.get());
    EXPECT_FALSE(report.prepare());
    EXPECT_TRUE(report.errorString().contains("melebihi batas")) << report.errorString().toStdString();
}
