// Every built-in layout filled to the brim: the largest amounts and quantities, the longest names,
// addresses, codes and numbers. Each text is read back from the laid-out page at the size it is
// set in: it fits its box, and no two texts lie over each other; each figure is read back from the
// workbook as a number.
#include "foundation/qoReportWords.h"
#include "platform/report/ReportExpression.h"
#include "platform/report/ReportFont.h"
#include "platform/report/ReportFormat.h"
#include "platform/report/ReportPageView.h"
#include "platform/report/ReportPdfExport.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportXlsxExport.h"
#include "tests/report/ReportTestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <map>
#include <set>

using namespace reporttest;

namespace {

const char* const Amount = "999999999999.99";
// 60 characters each, in capitals as clerks type them: as wide as such texts come.
const QString LongName = QStringLiteral("PT SUMBER REJEKI MAKMUR SENTOSA ABADI JAYA PERKASA NUSANTARA");
const QString LongAddress = QStringLiteral("JL. RAYA PELABUHAN TANJUNG PRIOK BLOK BB-12 NO. 345, JAKARTA");
// The widest code a code box holds whole, and a document number as long as numbering makes it.
const QString LongCode = QStringLiteral("BARANG-KODE-015");
const QString LongNumber = QStringLiteral("/26/12/0000000001234567");
// A document's number as long as its series makes it, in August (VIII, the longest Roman
// month): the invoice and its receipt count through the year behind the year, the purchase
// order's counter comes first, the delivery note's month is Roman, the quotation's series is
// yearly, the rest are monthly behind a prefix of up to three letters. A slip holds the
// longest of them in every number box: a number may be typed in place of the one drawn (a
// supplier's invoice number on his purchase).
const QString WidestNumber = QStringLiteral("2026/QAV-INV/VIII/0001");
QString longestNumberOf(const QString& field, bool slip)
{
    if (slip && field != QLatin1String("NoKuitansi")) return WidestNumber;
    static const std::map<QString, QString> series = {
        {"BuktiTJual", WidestNumber},             {"NoKuitansi", "2026/QAV-KW/VIII/0001"},
        {"BuktiTPO", "0001/PO-QAV/VIII/26"},      {"BuktiTSJ", "SJ/26/VIII/0001"},
        {"BuktiTPenawaran", "2026-0001"},
    };
    const auto it = series.find(field);
    return it != series.end() ? it->second : QStringLiteral("DPM/26/12/0001");
}
// What a quantity box holds at its own size, and the entry's limits (a 32-bit whole number).
constexpr qlonglong OwnSizeQuantity = 999999999LL;
constexpr qlonglong LargestQuantity = 2147483647LL, SmallestQuantity = -2147483648LL;

// What a field holds, told by its name (first match): amounts at the largest figure, names,
// addresses and remarks at 60 characters, codes at 15, numbers at 22, quantities at the entry's
// limits.
struct FieldRule {
    const char* pattern;
    char kind;  // i integer, q quantity, p percent, r rate, m amount, d date, s date as a slip's
                // statement writes it, w words, n name, a address, b a document's number,
                // c another number, l label, k code, u unit, $ currency
};
const FieldRule Rules[] = {
    {"^(Id|Is).*|^(Aktif|Jenis|JenisTLPB|JenisTSJ|JenisMRef|UmurPiut)$", 'i'},  // keys, flags, kinds
    {"^Tgl.*Str$", 's'},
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
    {"^Bukti|^NoKuitansi$", 'b'},
    {".", 'c'},
};

char kindOf(const QString& field)
{
    for (const FieldRule& r : Rules)
        if (QRegularExpression(QString::fromLatin1(r.pattern)).match(field).hasMatch()) return r.kind;
    return 'c';
}

// Rows in threes: the largest amount twice and once negative, so that a total of three rows
// is the largest amount; quantities the largest at own size, the entry's largest and its
// smallest. With `sign` -1 every amount and quantity turns round: totals are the largest
// negative amount and a quantity at own size is negative.
QVariant valueOf(char kind, int row, const QString& field, int sign = 1, bool slip = false)
{
    row %= 3;
    const bool negative = (row == 2) != (sign < 0);
    switch (kind) {
    case 'i': return qlonglong(1);
    case 'q': return sign * (row == 0 ? OwnSizeQuantity : row == 1 ? LargestQuantity : SmallestQuantity);
    case 'p': return money("100");
    case 'r': return money("1");
    case 'm': return money(negative ? "-999999999999.99" : Amount);
    case 'd': return QDate(2026, 12, 31);
    case 's': return QStringLiteral("31 Desember 2026");
    case 'w': return AmountInWordsText(QString::fromLatin1(Amount));
    case 'n': return LongName;
    case 'a': return LongAddress;
    case 'k': return LongCode;
    case 'u': return QStringLiteral("DUS");
    case 'l': return QStringLiteral("Pending");
    case '$': return QStringLiteral("IDR");
    case 'b': return longestNumberOf(field, slip);
    default: return (field.left(2).toUpper() + LongNumber).left(22);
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

// Where a text's ink lies on the page, in millimetres, at the size it is set in, on the lines
// the page is painted on; `fits` when it lies inside its box.
QRectF inkOf(const ReportItem& it, bool* fits, QString* why, int* lineCount)
{
    const ReportObject& o = *it.object;
    const double points = it.fontSize > 0 ? it.fontSize : o.fontSize;
    QFont f = reportFont(o);
    f.setPixelSize(100);
    const QFontMetricsF fm(f);
    const double mm = points * 25.4 / 72 / 100;
    const QRectF inner = it.rect.adjusted(ReportTextPadding, ReportTextPadding, -ReportTextPadding, -ReportTextPadding);
    const bool oneLine = ReportValue::isNumber(it.value) || ReportValue::isDate(it.value);
    const QStringList lines = o.wordWrap && !oneLine ? reportWrapLines(o, it.text, points) : it.text.split('\n');
    double widest = 0;
    for (const QString& line : lines) widest = std::max(widest, fm.horizontalAdvance(line));
    const double w = widest * mm, h = lines.size() * fm.lineSpacing() * mm;
    *lineCount = int(lines.size());
    *fits = w <= inner.width() + 0.01 && (lines.size() == 1 || h <= inner.height() + 0.5);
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

// Number stands on one of the lines the item is set in, with what stands before it in the
// text up to a blank (the caption's colon of ": 2026/QAV-INV/VIII/0001").
bool standsWhole(const ReportItem& it, const QString& number)
{
    const double points = it.fontSize > 0 ? it.fontSize : it.object->fontSize;
    const QStringList lines = it.object->wordWrap ? reportWrapLines(*it.object, it.text, points) : it.text.split('\n');
    const QString before = it.text.left(it.text.indexOf(number)).trimmed();
    const QString colon = before.endsWith(u':') ? QStringLiteral(":") : QString();
    return std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
        const qsizetype at = line.indexOf(number);
        return at >= 0 && line.left(at).trimmed().endsWith(colon);
    });
}

// A built-in layout with every data set it reads filled: `rows` rows each, `masterRows` for the
// master and the global data sets of a slip (one slip with its lines).
struct FilledLayout {
    Report report;
    std::vector<std::unique_ptr<ReportMemoryDataset>> data;
    bool slip = false;

    bool fill(const QString& file, int rows, int masterRows, int sign = 1)
    {
        slip = file.startsWith(QLatin1String("Slip"));
        ReportEnvironment words = env(QLocale::Indonesian, QLocale::Indonesia);
        words.amountInWords = SystemReportEnvironment().amountInWords;
        if (!report.load(QString(), ":/report/" + file)) {
            ADD_FAILURE() << report.errorString().toStdString();
            return false;
        }
        report.setEnvironment(words);
        for (const auto& [name, fields] : fieldsOf(report)) {
            auto ds = std::make_unique<ReportMemoryDataset>();
            std::vector<char> kinds;
            for (const QString& f : fields) {
                kinds.push_back(kindOf(f));
                const QVariant sample = valueOf(kinds.back(), 0, f);
                ds->addField(f, ReportValue::isNumber(sample) && kinds.back() != 'i' && kinds.back() != 'q'
                                    ? QMetaType(QMetaType::Double) : sample.metaType());
            }
            const bool master = name == QLatin1String("frxdbdatasetmaster") || name == QLatin1String("frxdbdatasetglobalinfo") ||
                                name.startsWith(QLatin1String("frxdbdatasetsetting"));
            for (int row = 0, n = master ? masterRows : rows; row < n; ++row) {
                QVariantList values;
                size_t k = 0;
                for (const QString& f : fields) values << valueOf(kinds[k++], row, f, sign, slip);
                ds->appendRow(values);
            }
            report.setDataset(name, ds.get());
            data.push_back(std::move(ds));
        }
        if (!report.prepare()) {
            ADD_FAILURE() << report.errorString().toStdString();
            return false;
        }
        return !report.pages().empty();
    }

    // The number of one of the documents the layout reads that text shows; empty for none.
    QString numberIn(const QString& text) const
    {
        for (const auto& ds : data)
            for (int f = 0; f < ds->fieldCount(); ++f)
                if (const QString n = longestNumberOf(ds->fieldName(f), slip); kindOf(ds->fieldName(f)) == 'b' && text.contains(n))
                    return n;
        return QString();
    }

    bool hasAmounts() const
    {
        return std::any_of(data.begin(), data.end(), [](const auto& ds) {
            for (int f = 0; f < ds->fieldCount(); ++f)
                if (kindOf(ds->fieldName(f)) == 'm') return true;
            return false;
        });
    }
};

QStringList builtInLayouts()
{
    return QDir(":/report").entryList({"*.fr3"}, QDir::Files, QDir::Name);
}

bool isSlip(const QString& file) { return file.startsWith(QLatin1String("Slip")); }

// A text the layout shows as it stands, with nothing the data fills in.
bool isCaption(const ReportObject& o) { return !o.expressions || !o.text.contains(QLatin1Char('[')); }

// A figure as it is written on paper: digits in groups of three or with decimals.
const QRegularExpression Figure(QStringLiteral(R"((\d{1,3}(\.\d{3})+|\d),\d\d?\b|\b\d{1,3}(\.\d{3})+\b)"));

// A date as a report or slip writes it.
const QString DatePattern = QStringLiteral(
    R"(\d{1,2}(/\d{1,2}/\d{2,4}|-\d{1,2}-\d{2,4}| (Jan|Feb|Mar|Apr|Mei|Jun|Jul|Agu|Agt|Sep|Okt|Nov|Des)[a-z]* \d{2,4}))");
// A date alone or after a caption's colon: the value of a date field.
const QRegularExpression DateValue(QStringLiteral(R"(^[\s:]*)") + DatePattern + QStringLiteral(R"(\s*$)"));

// The strings a workbook holds in its cells.
QStringList workbookStrings(const QString& path)
{
    QStringList out;
    const QRegularExpression text(QStringLiteral(R"(<t[^>]*>([^<]*)</t>)"));
    for (const char* part : {"xl/sharedStrings.xml", "xl/worksheets/sheet1.xml"})
        for (auto m = text.globalMatch(QString::fromUtf8(readZipEntry(path, part))); m.hasNext();)
            out << m.next().captured(1);
    return out;
}

}  // namespace

// Filled twice: with the largest amounts, and with them negative, as totals can be.
TEST(FullLayouts, EveryTextOfEveryBuiltInLayoutFitsItsBoxAndNoneLiesOverAnother)
{
    const QStringList files = builtInLayouts();
    ASSERT_GE(files.size(), 60);
    const QString out = qEnvironmentVariable("OMBRIT_REPORT_OUT");
    for (const int sign : {1, -1}) {
        for (const QString& file : files) {
            SCOPED_TRACE(file.toStdString() + (sign < 0 ? " negative" : ""));
            FilledLayout filled;
            ASSERT_TRUE(filled.fill(file, 3, 3, sign));
            bool amountShown = false;
            for (const ReportPage& page : filled.report.pages()) {
                std::vector<std::pair<QRectF, const ReportItem*>> inks;
                for (const ReportItem& it : page.items) {
                    if (it.kind != ReportObjectKind::Text || it.text.trimmed().isEmpty()) continue;
                    const std::string where = "page " + std::to_string(page.number) + ": " + it.name.toStdString() + " \"" +
                                              it.text.toStdString() + "\"";
                    // whole amounts round it up
                    amountShown = amountShown || it.text.contains(QStringLiteral("999.999.999.999")) ||
                                  it.text.contains(QStringLiteral("1.000.000.000.000"));
                    bool fits = true;
                    QString why;
                    int lines = 1;
                    const QRectF ink = inkOf(it, &fits, &why, &lines);
                    EXPECT_TRUE(fits && !it.overflow) << "page " << page.number << ": " << why.toStdString();
                    EXPECT_FALSE(it.text.contains(QStringLiteral("###")) || it.text.contains(QChar(0x2026))) << where;
                    // A caption, the largest amount and a quantity the entry takes up to 999,999,999
                    // keep their layout's own size (only a sum past them, or a larger quantity, may be
                    // made smaller to fit); a code of 15 characters stands on one line.
                    const bool quantity = it.value.typeId() == QMetaType::LongLong;
                    const double figure = ReportValue::isNumber(it.value) ? std::abs(ReportValue::toDouble(it.value)) : -1;
                    if (isCaption(*it.object) || (quantity ? figure <= OwnSizeQuantity : figure >= 0 && figure < 1e12))
                        EXPECT_TRUE(it.fontSize <= 0 || it.fontSize == it.object->fontSize)
                            << where << " shrunk from " << it.object->fontSize << " to " << it.fontSize << " pt";
                    if (it.text == LongCode) EXPECT_EQ(lines, 1) << where << " wraps";
                    // A slip's document number is never broken over lines: its box holds the
                    // longest number with the caption's colon before it on the same line.
                    if (const QString number = filled.numberIn(it.text); isSlip(file) && !number.isEmpty())
                        EXPECT_TRUE(standsWhole(it, number)) << where << " breaks the number";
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
            EXPECT_EQ(amountShown, filled.hasAmounts());
            // Every figure is a number cell and every date a date cell; a caption beside it, and
            // its colon, stand in a cell of their own.
            QTemporaryDir dir;
            const QString name = file + (sign < 0 ? "-negative" : "");
            const QString book = QDir(out.isEmpty() ? dir.path() : out).filePath(name + ".xlsx");
            QString error;
            ASSERT_TRUE(ReportXlsxExport::write(filled.report, book, &error)) << error.toStdString();
            for (const QString& s : workbookStrings(book)) {
                EXPECT_FALSE(Figure.match(s).hasMatch()) << "figure written as text: \"" << s.toStdString() << "\"";
                EXPECT_FALSE(DateValue.match(s).hasMatch()) << "date written as text: \"" << s.toStdString() << "\"";
            }
            if (!out.isEmpty())
                EXPECT_TRUE(ReportPdfExport::writePages(filled.report.pages(), QDir(out).filePath(name + ".pdf"), &error));
        }
    }
}

// One way of writing a negative figure and a date on every slip, another on every report:
// slips "-1.234,00" and "05 Maret 2026" as a letter is dated (and as the program writes a date
// into a slip's text), reports "(1.234,00)" and "05/03/2026" to keep their columns narrow.
TEST(FullLayouts, SlipsAndReportsEachWriteNegativesAndDatesOneWay)
{
    const QRegularExpression parenthesised(QStringLiteral(R"(\(\d[\d.,]*\))"));
    const QRegularExpression minus(QStringLiteral(R"((^|[\s:=])-\d)"));
    // (not the year, month and counter of a document's number: "BL/26/12/0001")
    const QRegularExpression anyDate(QStringLiteral(R"((?<![\w/])\b)") + DatePattern + QStringLiteral(R"(\b)"));
    const QRegularExpression slipDate(QStringLiteral(
        R"(^\d\d (Januari|Februari|Maret|April|Mei|Juni|Juli|Agustus|September|Oktober|November|Desember) \d{4}$)"));
    const QRegularExpression reportDate(QStringLiteral(R"(^\d\d/\d\d/\d{4}$)"));
    const QRegularExpression zeroFigure(QStringLiteral(R"(^0(,0+)?$)"));
    for (const QString& file : builtInLayouts()) {
        SCOPED_TRACE(file.toStdString());
        FilledLayout filled;
        ASSERT_TRUE(filled.fill(file, 3, 3));
        const bool slip = isSlip(file);
        for (const ReportPage& page : filled.report.pages())
            for (const ReportItem& it : page.items) {
                if (it.kind != ReportObjectKind::Text) continue;
                const std::string where = it.name.toStdString() + " \"" + it.text.toStdString() + "\"";
                EXPECT_FALSE((slip ? parenthesised : minus).match(it.text).hasMatch()) << where;
                for (auto m = anyDate.globalMatch(it.text); m.hasNext();)
                    EXPECT_TRUE((slip ? slipDate : reportDate).match(m.next().captured(0)).hasMatch()) << where;
            }
        // A slip writes zero as a figure ("0,00"), never as a report's dash.
        if (slip)
            for (const ReportObject* o : filled.report.reportTemplate().objects(ReportObjectKind::Text))
                if (!o->displayFormat.isEmpty() && !ReportFormat::isDateFormat(o->displayFormat)) {
                    const QString zero = ReportFormat::formatValue(money("0"), o->displayFormat,
                                                                   env(QLocale::Indonesian, QLocale::Indonesia));
                    EXPECT_TRUE(zeroFigure.match(zero).hasMatch()) << o->name.toStdString() << " writes zero as \""
                                                                   << zero.toStdString() << "\"";
                }
    }
}

namespace {

// The same rows with an underscore for every hyphen and for the first blank of each text: codes
// and names as many companies write them.
class Underscored : public ReportDataset {
public:
    explicit Underscored(const ReportDataset& rows) : m_rows(rows) {}
    int fieldCount() const override { return m_rows.fieldCount(); }
    QString fieldName(int field) const override { return m_rows.fieldName(field); }
    QMetaType fieldType(int field) const override { return m_rows.fieldType(field); }
    int rowCount() const override { return m_rows.rowCount(); }
    QVariant value(int row, int field) const override
    {
        QVariant v = m_rows.value(row, field);
        if (v.typeId() != QMetaType::QString) return v;
        QString s = v.toString().replace(QLatin1Char('-'), QLatin1Char('_'));
        if (const qsizetype blank = s.indexOf(QLatin1Char(' ')); blank > 0) s[blank] = QLatin1Char('_');
        return s;
    }

private:
    const ReportDataset& m_rows;
};

// A run of text as a device is asked to draw it: where its glyphs' ink lies and the clip it is
// drawn under, in the painter's coordinates.
struct PaintedRun {
    QString text;
    double baseline;
    QRectF ink;
    QRectF clip;  // null: not clipped
};

// A paint device with the screen's resolution that keeps the texts painted on it.
class TextRecorder : public QPaintDevice {
public:
    TextRecorder(QSize size, int dpiX, int dpiY) : m_size(size), m_dpiX(dpiX), m_dpiY(dpiY) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    std::vector<PaintedRun>& runs() { return m_engine.runs; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmWidthMM: return int(m_size.width() * 25.4 / m_dpiX);
        case PdmHeightMM: return int(m_size.height() * 25.4 / m_dpiY);
        case PdmDpiX: case PdmPhysicalDpiX: return m_dpiX;
        case PdmDpiY: case PdmPhysicalDpiY: return m_dpiY;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 32;  // depth, colours
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        Type type() const override { return QPaintEngine::User; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawLines(const QLineF*, int) override {}
        void drawRects(const QRectF*, int) override {}
        void drawTextItem(const QPointF& at, const QTextItem& item) override
        {
            const QPainter& p = *painter();
            PaintedRun run{item.text(), at.y(), QFontMetricsF(item.font()).boundingRect(item.text()).translated(at), {}};
            if (p.hasClipping()) run.clip = p.clipBoundingRect();
            runs.push_back(run);
        }
        std::vector<PaintedRun> runs;
    };
    QSize m_size;
    int m_dpiX, m_dpiY;
    mutable Engine m_engine;
};

// Blanks aside, as a text reads.
QString glyphsOf(QString text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.remove(blanks);
}

}  // namespace

// The preview at 100 %, at the page's width and at 150 % paints every text and figure whole and
// inside its box: a screen sets its glyphs a little differently from the page, and neither a
// figure's first digit or its parenthesis nor the underscore of a name may go missing there.
// Read back from what the window asks its device to draw: each run of text, its ink and its clip.
TEST(FullLayouts, ThePreviewPaintsEveryTextWholeInItsBoxAtEachZoom)
{
    const char* const zooms[] = {"100%", "Lebar Halaman", "150%"};
    struct Cut {
        int figures = 0, texts = 0;
        std::set<QString> figureLayouts, textLayouts;
        QStringList examples;
    };
    std::map<std::string, Cut> cuts;
    const QString out = qEnvironmentVariable("OMBRIT_REPORT_OUT");
    for (const QString& file : builtInLayouts()) {
        SCOPED_TRACE(file.toStdString());
        FilledLayout filled;
        ASSERT_TRUE(filled.fill(file, 3, 3));
        std::vector<std::unique_ptr<Underscored>> underscored;
        const QHash<QString, const ReportDataset*> bound = filled.report.datasets();
        for (auto rows = bound.begin(); rows != bound.end(); ++rows) {
            underscored.push_back(std::make_unique<Underscored>(**rows));
            filled.report.setDataset(rows.key(), underscored.back().get());
        }
        ASSERT_TRUE(filled.report.prepare()) << filled.report.errorString().toStdString();
        ReportPreview preview(filled.report);
        preview.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview, 60000));
        auto* zoom = preview.findChild<QComboBox*>("ComboBoxZoom");
        auto* view = preview.findChild<ReportPageView*>("ReportPageView");
        ASSERT_TRUE(zoom && view);
        for (const char* zoomText : zooms) {
            Cut& cut = cuts[zoomText];
            zoom->setCurrentIndex(zoom->findText(QString::fromLatin1(zoomText)));
            for (int index = 0; index < preview.pageCount(); ++index) {
                preview.showPage(index);
                const ReportPage page = preview.page(index);
                TextRecorder device(view->size(), view->logicalDpiX(), view->logicalDpiY());
                view->render(&device);
                if (!out.isEmpty())
                    view->grab().save(QDir(out).filePath(QStringLiteral("%1-%2-%3.png")
                                                             .arg(file, QString::fromLatin1(zoomText).remove(QLatin1Char('%')))
                                                             .arg(page.number)));
                const double k = view->logicalDpiX() / 25.4 * view->zoom();
                // Each run belongs to the smallest box its middle lies in.
                std::map<const ReportItem*, std::vector<const PaintedRun*>> runsOf;
                for (const PaintedRun& run : device.runs()) {
                    const ReportItem* owner = nullptr;
                    for (const ReportItem& it : page.items) {
                        const QRectF box(it.rect.topLeft() * k, it.rect.size() * k);
                        if (it.kind == ReportObjectKind::Text && box.contains(run.ink.center()) &&
                            (!owner || it.rect.width() * it.rect.height() < owner->rect.width() * owner->rect.height()))
                            owner = &it;
                    }
                    EXPECT_TRUE(owner) << zoomText << " page " << page.number << ": \"" << run.text.toStdString()
                                       << "\" painted outside every box";
                    if (owner) runsOf[owner].push_back(&run);
                }
                for (const ReportItem& it : page.items) {
                    if (it.kind != ReportObjectKind::Text || glyphsOf(it.text).isEmpty()) continue;
                    const QRectF box(it.rect.topLeft() * k, it.rect.size() * k);
                    auto& runs = runsOf[&it];
                    std::sort(runs.begin(), runs.end(), [](const PaintedRun* a, const PaintedRun* b) {
                        return qAbs(a->baseline - b->baseline) > 0.5 ? a->baseline < b->baseline
                                                                      : a->ink.left() < b->ink.left();
                    });
                    QString painted;
                    // Pixels of ink past the box, and past the clip: a clip cuts what lies past it,
                    // while a glyph's image takes whole pixels, so less than one past the box is
                    // rounding.
                    double overBox = 0, overClip = 0;
                    const auto past = [](const QRectF& ink, const QRectF& bound) {
                        return std::max({bound.left() - ink.left(), ink.right() - bound.right(), bound.top() - ink.top(),
                                         ink.bottom() - bound.bottom(), 0.0});
                    };
                    for (const PaintedRun* run : runs) {
                        painted += run->text;
                        overBox = std::max(overBox, past(run->ink, box));
                        if (!run->clip.isNull()) overClip = std::max(overClip, past(run->ink, run->clip));
                    }
                    const bool whole = glyphsOf(painted) == glyphsOf(it.text);
                    if (whole && overBox < 1 && overClip <= 0.01) continue;
                    const double over = std::max(overBox, overClip);
                    const bool figure = ReportValue::isNumber(it.value);
                    (figure ? cut.figures : cut.texts)++;
                    (figure ? cut.figureLayouts : cut.textLayouts).insert(file);
                    if (cut.examples.size() < 20)
                        cut.examples << QStringLiteral("%1 page %2 %3 \"%4\": painted \"%5\", %6 px past its box or clip")
                                            .arg(file).arg(page.number).arg(it.name, it.text, painted).arg(over, 0, 'f', 1);
                }
            }
        }
    }
    for (const char* zoomText : zooms) {
        const Cut& cut = cuts[zoomText];
        EXPECT_EQ(cut.figures + cut.texts, 0)
            << "at " << zoomText << ": " << cut.figures << " figures (" << cut.figureLayouts.size() << " layouts) and "
            << cut.texts << " texts (" << cut.textLayouts.size() << " layouts) cut\n"
            << cut.examples.join(QLatin1Char('\n')).toStdString();
    }
}

// A slip of several pages, half-page or A4, repeats its title, its document number and its
// column header on each page after the first.
TEST(FullLayouts, EverySlipOfSeveralPagesShowsItsTitleNumberAndColumnHeaderOnEachPage)
{
    for (const QString& file : builtInLayouts()) {
        if (!isSlip(file)) continue;
        SCOPED_TRACE(file.toStdString());
        FilledLayout filled;
        ASSERT_TRUE(filled.fill(file, 40, 1));
        const auto& pages = filled.report.pages();
        QStringList numbers, headers;
        // The document number: the master's number field, as the test fills it.
        const ReportMemoryDataset* master = nullptr;
        for (const auto& ds : filled.data)
            for (int f = 0; f < ds->fieldCount(); ++f)
                if (ds->rowCount() == 1 && ds->fieldName(f).startsWith(QLatin1String("Bukti"))) {
                    master = ds.get();
                    numbers << ds->value(0, f).toString();
                }
        ASSERT_TRUE(master) << "no document number";
        // The column header: the captions of the first page's column header band; the title:
        // the first page's, where the slip has one.
        QString title;
        for (const ReportItem& it : pages.front().items) {
            if (it.bandKind == ReportBandKind::ColumnHeader && it.kind == ReportObjectKind::Text && !it.text.isEmpty())
                headers << it.text;
            if (it.name == QLatin1String("MemoTitle")) title = it.text;
        }
        ASSERT_GE(pages.size(), 2u) << "forty lines fill more than a page";
        ASSERT_FALSE(headers.isEmpty()) << "no column header";
        if (!title.isEmpty()) headers << title;
        // The pages of the slip itself, not those of a receipt that follows it.
        std::set<const ReportObject*> slipObjects;
        for (const auto& band : filled.report.reportTemplate().pages.front()->bands)
            for (const auto& o : band->objects) slipObjects.insert(o.get());
        for (size_t p = 1; p < pages.size(); ++p) {
            if (!std::any_of(pages[p].items.begin(), pages[p].items.end(),
                             [&](const ReportItem& it) { return slipObjects.count(it.object); }))
                continue;
            const QString all = pages[p].texts().join(QLatin1Char('\n'));
            EXPECT_TRUE(std::any_of(numbers.begin(), numbers.end(), [&](const QString& n) { return all.contains(n); }))
                << "page " << p + 1 << " lacks " << numbers.join(" / ").toStdString();
            for (const QString& h : headers)
                EXPECT_TRUE(pages[p].findText(h)) << "page " << p + 1 << " lacks \"" << h.toStdString() << "\"";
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

// An account's name has the room of a name column beside the amounts: a name of 60 characters
// takes at most three lines.
TEST(FullLayouts, AnAccountNameTakesAtMostThreeLines)
{
    int names = 0;
    for (const QString& file : builtInLayouts()) {
        SCOPED_TRACE(file.toStdString());
        FilledLayout filled;
        ASSERT_TRUE(filled.fill(file, 3, 3));
        for (const ReportPage& page : filled.report.pages())
            for (const ReportItem& it : page.items) {
                if (it.name != QLatin1String("MemoNmMPrk") || it.text != LongName) continue;
                bool fits = true;
                QString why;
                int lines = 0;
                inkOf(it, &fits, &why, &lines);
                EXPECT_LE(lines, 3) << it.name.toStdString() << " \"" << it.text.toStdString() << "\"";
                ++names;
            }
    }
    EXPECT_GT(names, 0) << "no account name laid out";
}
