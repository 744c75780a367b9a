#include "platform/report/ReportLayout.h"

#include "platform/report/ReportDataset.h"
#include "platform/report/ReportFont.h"
#include "platform/report/ReportExpression.h"
#include "platform/report/ReportFormat.h"
#include "platform/report/ReportValue.h"

#include <QDate>
#include <QDateTime>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTextLayout>
#include <QTime>
#include <algorithm>
#include <array>
#include <memory>

QStringList ReportPage::texts() const
{
    std::vector<const ReportItem*> sorted;
    for (const auto& it : items)
        if (it.kind == ReportObjectKind::Text) sorted.push_back(&it);
    std::stable_sort(sorted.begin(), sorted.end(), [](const ReportItem* a, const ReportItem* b) {
        if (qAbs(a->rect.top() - b->rect.top()) > 0.01) return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    QStringList out;
    for (const auto* it : sorted) out << it->text;
    return out;
}

const ReportItem* ReportPage::findText(const QString& text) const
{
    for (const auto& it : items)
        if (it.kind == ReportObjectKind::Text && it.text == text) return &it;
    return nullptr;
}

double reportTextHeight(const ReportObject& o, const QString& text, double width)
{
    // Measured on a 100-pixel font and scaled, so the result does not depend on any screen.
    constexpr double RefPixels = 100;
    QFont f = reportFont(o);
    f.setPixelSize(int(RefPixels));
    const QFontMetricsF fm(f);
    const double mmPerPixel = o.fontSize * 25.4 / 72 / RefPixels;
    const double inner = std::max(1.0, (width - 2 * ReportTextPadding) / mmPerPixel);
    const QRectF r = fm.boundingRect(QRectF(0, 0, inner, 1e6), int(Qt::AlignLeft) | (o.wordWrap ? int(Qt::TextWordWrap) : 0),
                                     text.isEmpty() ? QStringLiteral(" ") : text);
    return r.height() * mmPerPixel + 2 * ReportTextPadding;
}

namespace {

// A font measured at 100 pixels, made once per family and style: every number of a report is
// measured. Single Latin-1 characters keep their advance for a quick estimate.
struct ReportFontMeasure {
    static constexpr double RefPixels = 100;  // as for the height: independent of any screen
    QFont font;
    QFontMetricsF metrics;
    std::array<double, 256> advance;

    static ReportFontMeasure& of(const ReportObject& o)
    {
        thread_local QHash<QString, std::shared_ptr<ReportFontMeasure>> fonts;
        const QString key = o.fontFamily + QLatin1Char(o.bold ? 'b' : '-') + QLatin1Char(o.italic ? 'i' : '-');
        auto& m = fonts[key];
        if (!m) {
            QFont f = reportFont(o);
            f.setPixelSize(int(RefPixels));
            m = std::make_shared<ReportFontMeasure>(ReportFontMeasure{f, QFontMetricsF(f), {}});
            m->advance.fill(-1);
        }
        return *m;
    }

    // The sum of the characters' own advances (no kerning), or -1 past Latin-1.
    double estimate(const QString& text)
    {
        double sum = 0;
        for (QChar c : text) {
            if (c.unicode() > 255) return -1;
            double& a = advance[c.unicode()];
            if (a < 0) a = metrics.horizontalAdvance(c);
            sum += a;
        }
        return sum;
    }
};

double toMm(double pixels, double points) { return pixels * points * 25.4 / 72 / ReportFontMeasure::RefPixels; }

}  // namespace

double reportTextWidth(const ReportObject& o, const QString& text, double points)
{
    return toMm(ReportFontMeasure::of(o).metrics.horizontalAdvance(text), points > 0 ? points : o.fontSize);
}

namespace {

constexpr double Eps = 0.001;
// A last line may reach this far into the box's inner margin: text has little ink under its
// baseline.
constexpr double LineSlack = 0.5;

// The words of a paragraph for wrapping, each with the blanks before it: what blanks part,
// a slash or hyphen inside never (a document number, "2026/QAV-INV/VIII/0001", or a code
// stays whole), and a word ending in a colon bound to the one after it, so that a caption's
// colon never stands at a line's end without its value (": 2026/QAV-INV/VIII/0001").
QList<std::pair<QString, QString>> wrapWords(const QString& paragraph)
{
    QList<std::pair<QString, QString>> words;
    qsizetype i = 0;
    while (i < paragraph.size()) {
        const qsizetype blanks = i;
        while (i < paragraph.size() && paragraph[i].isSpace()) ++i;
        const qsizetype start = i;
        while (i < paragraph.size() && !paragraph[i].isSpace()) ++i;
        const QString before = paragraph.mid(blanks, start - blanks), word = paragraph.mid(start, i - start);
        if (!words.isEmpty() && words.back().second.endsWith(QLatin1Char(':')) && !word.isEmpty())
            words.back().second += before + word;
        else if (!word.isEmpty() || words.isEmpty())
            words.append({before, word});
    }
    return words;
}

// The lines of a text broken at blanks to `inner` pixels of the measuring font; a word longer
// than a line stays whole (the line is then too wide) unless `breakWords`, when it is broken
// where the line ends.
QStringList wrapLines(const ReportFontMeasure& m, const QString& text, double inner, double* widest, bool breakWords)
{
    QStringList lines;
    *widest = 0;
    if (!breakWords) {
        for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
            QString line;
            bool first = true;
            for (const auto& [blanks, word] : wrapWords(paragraph)) {
                // an indent the text starts with stays; the blank a line breaks at goes
                const QString longer = line + blanks + word;
                if (first || m.metrics.horizontalAdvance(longer) <= inner) {
                    line = longer;
                } else {
                    lines << line;
                    *widest = std::max(*widest, m.metrics.horizontalAdvance(line));
                    line = word;
                }
                first = false;
            }
            while (!line.isEmpty() && line.back().isSpace()) line.chop(1);
            lines << line;
            *widest = std::max(*widest, m.metrics.horizontalAdvance(line));
        }
        return lines;
    }
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, m.font);
        layout.setTextOption(option);
        const qsizetype before = lines.size();
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(inner);
            // the blank a line was broken at goes; an indent the text starts with stays
            QString shown = paragraph.mid(line.textStart(), line.textLength());
            while (!shown.isEmpty() && shown.back().isSpace()) shown.chop(1);
            lines << shown;
            *widest = std::max(*widest, line.naturalTextWidth());
        }
        layout.endLayout();
        if (lines.size() == before) lines << QString();
    }
    return lines;
}

double innerPixels(const ReportObject& o, double points)
{
    return std::max(1.0, (o.width - 2 * ReportTextPadding) / toMm(1, points));
}

// The lines a wrapping text is set in at `points`: at word boundaries, and only when a word is
// wider than the box (a long code) with that word broken where the line ends, so that it is
// never cut.
QStringList setLines(const ReportObject& o, const QString& text, double points, double* widest)
{
    const ReportFontMeasure& m = ReportFontMeasure::of(o);
    const double inner = innerPixels(o, points);
    QStringList lines = wrapLines(m, text, inner, widest, false);
    if (toMm(*widest, points) > o.width - 2 * ReportTextPadding + Eps) lines = wrapLines(m, text, inner, widest, true);
    return lines;
}

// The width and height in millimetres a text takes at `points`, wrapped to the box's inner
// width when `wrap` (a word wider than the box broken only when `breakWords`); its lines counted
// as the font's line spacing.
QSizeF textExtent(const ReportObject& o, const QString& text, double points, bool wrap, bool breakWords, int* lines)
{
    ReportFontMeasure& m = ReportFontMeasure::of(o);
    const double mmPerPixel = toMm(1, points);
    if (wrap) {
        double widest = 0;
        const QStringList set = breakWords ? setLines(o, text, points, &widest)
                                           : wrapLines(m, text, innerPixels(o, points), &widest, false);
        *lines = std::max<int>(1, set.size());
        return QSizeF(widest * mmPerPixel, *lines * m.metrics.lineSpacing() * mmPerPixel);
    }
    const QRectF r = m.metrics.boundingRect(QRectF(0, 0, innerPixels(o, points), 1e6), int(Qt::AlignLeft),
                                            text.isEmpty() ? QStringLiteral(" ") : text);
    *lines = std::max(1, int(std::lround(r.height() / m.metrics.lineSpacing())));
    return QSizeF(r.width() * mmPerPixel, r.height() * mmPerPixel);
}

}  // namespace

QStringList reportWrapLines(const ReportObject& o, const QString& text, double points)
{
    double widest = 0;
    return setLines(o, text, points, &widest);
}

ReportTextFit reportFitText(const ReportObject& o, const QString& text, bool oneLine)
{
    ReportTextFit fit;
    fit.height = o.height;
    const double room = o.width - 2 * ReportTextPadding;
    // Most texts are one short line: the estimate says so without shaping the text.
    if (!text.contains(QLatin1Char('\n'))) {
        const double estimate = ReportFontMeasure::of(o).estimate(text);
        if (estimate >= 0 && toMm(estimate, o.fontSize) * 1.05 <= room) return fit;
    }
    const bool wrap = o.wordWrap && !oneLine;
    double needed = 0;  // the box's height the text needs
    // The widest word: a code is set whole on a line (smaller where needed) before the line
    // breaker may split it at a hyphen.
    double widestWord = 0;
    if (wrap) {
        const ReportFontMeasure& m = ReportFontMeasure::of(o);
        for (const QString& paragraph : text.split(QLatin1Char('\n')))
            for (const auto& word : wrapWords(paragraph))
                widestWord = std::max(widestWord, m.metrics.horizontalAdvance(word.second));
    }
    auto fits = [&](double points, double* widthRatio, bool breakWords = false) {
        int lines = 1;
        QSizeF e = textExtent(o, text, points, wrap, breakWords, &lines);
        if (!breakWords) e.setWidth(std::max(e.width(), toMm(widestWord, points)));
        needed = e.height() + 2 * ReportTextPadding;
        *widthRatio = e.width() > room ? room / e.width() : 1;
        // One line fits any box it is set in; more need the box's height unless it grows.
        return e.width() <= room + Eps &&
               (o.stretch || lines == 1 || e.height() <= o.height - 2 * ReportTextPadding + LineSlack);
    };
    const double smallest = oneLine ? ReportMinimumFigureSize : ReportMinimumFontSize;
    double points = o.fontSize, ratio = 1;
    bool ok = fits(points, &ratio);
    while (!ok && points > smallest) {
        // straight to the size a too wide line needs, else a step down
        points = std::max(smallest, points * std::min(0.95, ratio * 0.99));
        ok = fits(points, &ratio);
    }
    // A word too long for the box even in the smallest size (a code past what the box holds)
    // is broken over lines rather than cut.
    if (!ok && wrap) ok = fits(points, &ratio, true);
    if (points != o.fontSize) fit.fontSize = points;
    fit.overflow = !ok;
    if (o.stretch) fit.height = std::max(o.height, needed);
    return fit;
}

namespace {

bool endsInValue(const ReportObject& o, const std::vector<ReportTextPart>& parts)
{
    return o.kind == ReportObjectKind::Text && o.expressions && !o.displayFormat.isEmpty() && parts.size() >= 2 &&
           parts.back().expr;
}

}  // namespace

bool reportTextEndsInValue(const ReportObject& o)
{
    std::vector<ReportTextPart> parts;
    return o.kind == ReportObjectKind::Text && o.expressions && ReportExpression::parseText(o.text, parts, nullptr) &&
           endsInValue(o, parts);
}

namespace {

struct CGroup;

struct CObject {
    const ReportObject* obj = nullptr;
    std::vector<ReportTextPart> parts;
    bool endsInValue = false;
};

// A detail data set's rows by the text of its link field, as the master's key text finds them.
// Links that are whole numbers (ids) are found by a binary search over the rows in key order,
// which takes a row number a row, or nothing when the rows come in key order; any other link
// by a hash of texts.
class DetailIndex {
public:
    DetailIndex(const ReportDataset& ds, int field) : m_ds(ds), m_field(field) { extend(); }

    // Takes in the rows read since. Rows out of key order are put in order again as more
    // come: a row number a row, where a hash would take several times that.
    void extend()
    {
        const int n = m_ds.rowCount();
        if (n <= m_indexed) return;
        if (!m_byNumber) {
            addTexts(m_indexed, n);
            return;
        }
        bool sorted = m_sorted;
        qint64 last = m_last;
        for (int r = m_indexed; r < n; ++r) {
            const QVariant v = m_ds.value(r, m_field);
            const QString text = ReportValue::toPlainText(v);
            qint64 k = 0;
            // The row's number must give back its text, and be what the search reads.
            if (!wholeNumber(text, k) || v.toLongLong() != k) return byTexts();
            sorted = sorted && (r == 0 || last <= k);
            last = k;
        }
        m_sorted = sorted;
        m_last = last;
        m_indexed = n;
        if (sorted) return;
        std::vector<qint64> keys(static_cast<size_t>(n));
        for (int r = 0; r < n; ++r) keys[size_t(r)] = m_ds.value(r, m_field).toLongLong();
        m_order.resize(keys.size());
        for (size_t i = 0; i < m_order.size(); ++i) m_order[i] = int(i);
        std::stable_sort(m_order.begin(), m_order.end(), [&keys](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });
    }

    std::vector<int> rows(const QVariant& key)
    {
        extend();
        const QString text = ReportValue::toPlainText(key);
        if (!m_byNumber) return m_byText.value(text);
        std::vector<int> out;
        qint64 k = 0;
        if (!wholeNumber(text, k)) return out;  // no row's text is other than a whole number
        size_t lo = 0, hi = size_t(m_indexed);
        while (lo < hi) {
            const size_t mid = lo + (hi - lo) / 2;
            if (keyAt(mid) < k) lo = mid + 1; else hi = mid;
        }
        for (size_t i = lo, n = size_t(m_indexed); i < n && keyAt(i) == k; ++i)
            out.push_back(rowAt(i));
        return out;
    }

private:
    // The number whose text is exactly `text`.
    static bool wholeNumber(const QString& text, qint64& k)
    {
        bool ok = false;
        k = text.toLongLong(&ok);
        return ok && QString::number(k) == text;
    }
    void byTexts()
    {
        m_byNumber = false;
        std::vector<int>().swap(m_order);
        m_byText.clear();
        addTexts(0, m_ds.rowCount());
    }
    void addTexts(int from, int to)
    {
        for (int r = from; r < to; ++r)
            m_byText[ReportValue::toPlainText(m_ds.value(r, m_field))].push_back(r);
        m_indexed = to;
    }
    int rowAt(size_t i) const { return m_order.empty() ? int(i) : m_order[i]; }
    qint64 keyAt(size_t i) const { return m_ds.value(rowAt(i), m_field).toLongLong(); }

    const ReportDataset& m_ds;
    const int m_field;
    int m_indexed = 0;
    bool m_byNumber = true;
    bool m_sorted = true;
    qint64 m_last = 0;
    std::vector<int> m_order;  // rows by key where they do not come so
    QHash<QString, std::vector<int>> m_byText;
};

struct CBand {
    const ReportBand* band = nullptr;
    std::vector<CObject> objects;
    bool hasStretch = false;
    int slot = -1;
    CBand* master = nullptr;
    std::vector<CBand*> details;
    std::vector<CGroup*> groups;  // outer first
    CGroup* group = nullptr;      // group header and footer
    int masterFieldIdx = -1, detailFieldIdx = -1;
    std::unique_ptr<DetailIndex> index;
    // A detail band whose rows were taken while still being read: its master's rows by the
    // text of their key, the first row of each (as far as they were looked at).
    bool readEarly = false;
    QHash<QString, int> masterFirst;
    int masterLooked = 0;
    qint64 line = 0;
    std::vector<int> aggs;
    bool isData() const { return band->isData(); }
};

struct CGroup {
    CBand* header = nullptr;
    CBand* footer = nullptr;
    CBand* data = nullptr;
    std::unique_ptr<ReportExpr> condition;
    QVariant last;
    bool open = false;
};

struct Agg {
    enum Scope { Group, Page, Report, Never };
    ReportExpr* node = nullptr;
    CBand* source = nullptr;
    Scope scope = Report;
    CGroup* group = nullptr;
    QVariant sum;
    qint64 count = 0;
    void reset() { sum = qlonglong(0); count = 0; }
};

struct Slot {
    const ReportDataset* ds = nullptr;
    int row = 0;
};

struct CPage {
    const ReportPageDef* def = nullptr;
    std::vector<std::unique_ptr<CBand>> bands;
    std::vector<std::unique_ptr<CGroup>> groups;
    CBand *title = nullptr, *header = nullptr, *columnHeader = nullptr, *footer = nullptr, *summary = nullptr;
    std::vector<CBand*> masters;
};

}  // namespace

class ReportLayout::Impl : public ReportEvalContext {
public:
    const ReportTemplate& tpl;
    QHash<QString, const ReportDataset*> datasets;
    ReportEnvironment env;
    QString error;
    std::vector<CPage> cpages;
    std::vector<Slot> dataSlots;
    QHash<QString, int> slotByName;
    std::vector<Agg> aggs;
    bool needsTotal = false;

    // run state
    const Sink* sink = nullptr;
    ReportPage page;
    const CPage* cpage = nullptr;
    int pageNo = 0, totalPages = 0, bandSeq = 0;
    double y = 0, limit = 0, contentStart = 0;
    bool firstOfDef = true;
    bool stopped = false;
    CBand* currentBand = nullptr;
    CBand* lastData = nullptr;
    // The day and time the report shows: one for all its pages, also those laid out again.
    QDateTime now;

    // Where the layout stands in the data bands, outermost first: a page is laid out again
    // from where its start was noted.
    enum Step { Headers, Band, Details, Footers };
    enum TopStep { TopStart, TopMasters, TopSummary };
    struct Pos {
        int row = 0;
        int step = Headers;
        int sub = 0;   // the group or detail band of the step
        int end = 0;   // the first group that does not end with the row
    };
    std::vector<Pos> path;
    size_t topDef = 0, topMaster = 0;
    int topStep = TopStart;

    // Everything a page's layout starts from, noted as the page starts: its place here, and
    // in the arrays below its rows of the data sets, totals, line numbers and groups (a fixed
    // number of each per page, so a page's note costs a few hundred bytes).
    struct Mark {
        quint32 def = 0, master = 0, path = 0;
        quint8 top = TopStart, pathLength = 0;
        bool firstOfDef = true;
        int pageNo = 0, bandSeq = 0, lastData = -1;
    };
    std::vector<Mark> marks;
    std::vector<Pos> markPaths;
    std::vector<int> markRows;          // per page: each data set's row
    std::vector<qint64> markNumbers;    // per page: each total's count, each band's line number
    std::vector<QVariant> markValues;   // per page: each total's sum, each group's last value
    std::vector<bool> markOpen;         // per page: each group open or not
    bool noting = false;    // marks are noted while the report is indexed
    bool keepItems = true;  // false: every text is set (and checked), none is kept
    bool resuming = false;  // laying out again: on the way to the noted page start
    const Pos* resumePath = nullptr;
    size_t resumeDepth = 0;
    std::vector<CBand*> allBands;
    std::vector<CGroup*> allGroups;
    // Reading while laying out.
    Fetch fetch;
    Complete isComplete;
    Progress progress;
    bool indexing = false;
    bool stoppedEarly = false;
    int pagesDone = 0;
    const Impl* src = this;  // whose notes a page is laid out again from

    Impl(const ReportTemplate& t, const QHash<QString, const ReportDataset*>& ds, const ReportEnvironment& e)
        : tpl(t), datasets(ds), env(e) {}

    bool fail(const QString& m)
    {
        if (error.isEmpty()) error = m;
        return false;
    }

    int slotFor(const QString& name)
    {
        const QString key = name.toLower();
        auto it = slotByName.find(key);
        if (it != slotByName.end()) return *it;
        dataSlots.push_back({datasets.value(key), 0});
        slotByName.insert(key, int(dataSlots.size() - 1));
        return int(dataSlots.size() - 1);
    }

    bool resolveFields(ReportExpr& root, const QString& where)
    {
        bool ok = true;
        ReportExpression::forEach(root, [&](ReportExpr& n) {
            if (n.kind == ReportExpr::Variable && n.name == QLatin1String("TOTALPAGES#")) needsTotal = true;
            if (n.kind != ReportExpr::Field) return;
            n.slot = slotFor(n.dataset);
            const ReportDataset* ds = dataSlots[n.slot].ds;
            if (!ds) return;  // an unbound data set reads as empty
            n.fieldIndex = ds->fieldIndex(n.field);
            if (n.fieldIndex < 0)
                ok = fail(QStringLiteral("%1: kolom \"%2\" tidak ada pada %3.").arg(where, n.field, n.dataset));
        });
        return ok;
    }

    static CBand* byName(CPage& cp, const QString& name)
    {
        for (auto& b : cp.bands)
            if (b->band->name.compare(name, Qt::CaseInsensitive) == 0) return b.get();
        return nullptr;
    }

    static QString label(const ReportBand& b) { return b.name.isEmpty() ? reportBandKindName(b.kind) : b.name; }

    bool compilePage(CPage& cp)
    {
        for (const auto& b : cp.def->bands) {
            auto cb = std::make_unique<CBand>();
            cb->band = b.get();
            for (const auto& o : b->objects) {
                CObject co;
                co.obj = o.get();
                if (o->kind == ReportObjectKind::Text && o->expressions) {
                    QString err;
                    const QString where = o->name.isEmpty() ? label(*b) : o->name;
                    if (!ReportExpression::parseText(o->text, co.parts, &err))
                        return fail(QStringLiteral("%1: %2").arg(where, err));
                    for (auto& part : co.parts)
                        if (part.expr && !resolveFields(*part.expr, where)) return false;
                    co.endsInValue = endsInValue(*o, co.parts);
                }
                cb->hasStretch = cb->hasStretch || (o->kind == ReportObjectKind::Text && o->stretch);
                cb->objects.push_back(std::move(co));
            }
            switch (b->kind) {
            case ReportBandKind::ReportTitle: if (!cp.title) cp.title = cb.get(); break;
            case ReportBandKind::PageHeader: if (!cp.header) cp.header = cb.get(); break;
            case ReportBandKind::ColumnHeader: if (!cp.columnHeader) cp.columnHeader = cb.get(); break;
            case ReportBandKind::PageFooter: if (!cp.footer) cp.footer = cb.get(); break;
            case ReportBandKind::Summary: if (!cp.summary) cp.summary = cb.get(); break;
            default: break;
            }
            cp.bands.push_back(std::move(cb));
        }
        // data bands, details and groups
        std::vector<CGroup*> open;
        for (size_t i = 0; i < cp.bands.size(); ++i) {
            CBand& cb = *cp.bands[i];
            const ReportBand& b = *cb.band;
            if (cb.isData()) {
                if (b.dataset.isEmpty()) return fail(QStringLiteral("Band %1 tidak punya dataset.").arg(label(b)));
                cb.slot = slotFor(b.dataset);
                if (b.kind == ReportBandKind::MasterData) {
                    cp.masters.push_back(&cb);
                } else {
                    CBand* m = nullptr;
                    if (!b.master.isEmpty()) m = byName(cp, b.master);
                    else for (size_t k = i; k-- > 0;) if (cp.bands[k]->isData()) { m = cp.bands[k].get(); break; }
                    if (!m || !m->isData() || m == &cb)
                        return fail(QStringLiteral("Band %1 tidak punya band master.").arg(label(b)));
                    cb.master = m;
                    m->details.push_back(&cb);
                    const ReportDataset* mds = datasets.value(m->band->dataset.toLower());
                    const ReportDataset* dds = datasets.value(b.dataset.toLower());
                    if (b.masterField.isEmpty() != b.detailField.isEmpty())
                        return fail(QStringLiteral("Band %1: masterField dan detailField harus diisi keduanya.").arg(label(b)));
                    if (!b.masterField.isEmpty() && mds && dds) {
                        cb.masterFieldIdx = mds->fieldIndex(b.masterField);
                        cb.detailFieldIdx = dds->fieldIndex(b.detailField);
                        if (cb.masterFieldIdx < 0 || cb.detailFieldIdx < 0)
                            return fail(QStringLiteral("Band %1: kolom kunci %2 / %3 tidak ditemukan.")
                                            .arg(label(b), b.masterField, b.detailField));
                    }
                }
            } else if (b.kind == ReportBandKind::GroupHeader) {
                auto g = std::make_unique<CGroup>();
                g->header = &cb;
                QString err;
                g->condition = ReportExpression::parse(b.condition, &err);
                if (!g->condition) return fail(QStringLiteral("Band %1: kondisi grup salah: %2").arg(label(b), err));
                if (!resolveFields(*g->condition, label(b))) return false;
                CBand* data = nullptr;
                if (!b.data.isEmpty()) data = byName(cp, b.data);
                else for (size_t k = i + 1; k < cp.bands.size(); ++k) if (cp.bands[k]->isData()) { data = cp.bands[k].get(); break; }
                if (!data || !data->isData()) return fail(QStringLiteral("Band %1 tidak punya band data.").arg(label(b)));
                g->data = data;
                data->groups.push_back(g.get());
                cb.group = g.get();
                open.push_back(g.get());
                cp.groups.push_back(std::move(g));
            } else if (b.kind == ReportBandKind::GroupFooter) {
                CGroup* g = nullptr;
                if (!b.group.isEmpty()) {
                    CBand* h = byName(cp, b.group);
                    g = h ? h->group : nullptr;
                    open.erase(std::remove(open.begin(), open.end(), g), open.end());
                } else if (!open.empty()) {
                    g = open.back();
                    open.pop_back();
                }
                if (!g || g->footer) return fail(QStringLiteral("Band %1 tidak punya group header.").arg(label(b)));
                g->footer = &cb;
                cb.group = g;
            }
        }
        return compileAggregates(cp);
    }

    bool compileAggregates(CPage& cp)
    {
        for (auto& cbp : cp.bands) {
            CBand& cb = *cbp;
            for (auto& co : cb.objects)
                for (auto& part : co.parts) {
                    if (!part.expr) continue;
                    bool ok = true;
                    ReportExpression::forEach(*part.expr, [&](ReportExpr& n) {
                        if (ok && n.kind == ReportExpr::Aggregate) ok = addAggregate(cp, cb, n);
                    });
                    if (!ok) return false;
                }
        }
        return true;
    }

    bool addAggregate(CPage& cp, CBand& where, ReportExpr& n)
    {
        Agg a;
        a.node = &n;
        const ReportBandKind k = where.band->kind;
        if (k == ReportBandKind::GroupHeader || k == ReportBandKind::GroupFooter) {
            a.scope = Agg::Group;
            a.group = where.group;
        } else if (k == ReportBandKind::PageHeader || k == ReportBandKind::PageFooter) {
            a.scope = Agg::Page;
        } else if (where.isData()) {
            for (CBand* b = &where; b && !a.group; b = b->master)
                if (!b->groups.empty()) a.group = b->groups.back();
            a.scope = a.group ? Agg::Group : Agg::Report;
        }
        if (n.flags & 2) a.scope = Agg::Never;
        if (!n.band.isEmpty()) {
            a.source = byName(cp, n.band);
            if (!a.source || !a.source->isData())
                return fail(QStringLiteral("%1: band data \"%2\" tidak ada.").arg(n.name, n.band));
        } else {
            if (!n.args.empty())
                ReportExpression::forEach(*n.args[0], [&](ReportExpr& f) {
                    if (a.source || f.kind != ReportExpr::Field) return;
                    for (auto& b : cp.bands)
                        if (b->isData() && b->slot == f.slot) { a.source = b.get(); break; }
                });
            if (!a.source && a.group) a.source = a.group->data;
            if (!a.source && where.isData()) a.source = &where;
            if (!a.source && !cp.masters.empty()) a.source = cp.masters.front();
            if (!a.source) return fail(QStringLiteral("%1 tanpa band data.").arg(n.name));
        }
        a.reset();
        n.aggregate = int(aggs.size());
        a.source->aggs.push_back(int(aggs.size()));
        aggs.push_back(a);
        return true;
    }

    bool compile()
    {
        for (const auto& p : tpl.pages) {
            cpages.emplace_back();
            cpages.back().def = p.get();
        }
        for (auto& cp : cpages)
            if (!compilePage(cp)) return false;
        for (auto& cp : cpages) {
            for (auto& b : cp.bands) allBands.push_back(b.get());
            for (auto& g : cp.groups) allGroups.push_back(g.get());
        }
        return true;
    }

    // --- evaluation context
    QVariant field(const ReportExpr& n) override
    {
        if (n.slot < 0 || n.fieldIndex < 0) return {};
        const Slot& s = dataSlots[n.slot];
        if (!s.ds || s.row < 0 || s.row >= s.ds->rowCount()) return {};
        return s.ds->value(s.row, n.fieldIndex);
    }
    QVariant variable(const ReportExpr& n) override
    {
        if (n.name == QLatin1String("PAGE#")) return qlonglong(pageNo);
        // Not known yet while counting or while the rows are still read: left blank.
        if (n.name == QLatin1String("TOTALPAGES#")) return totalPages > 0 ? QVariant(qlonglong(totalPages)) : QVariant();
        if (n.name == QLatin1String("LINE#")) {
            const CBand* b = currentBand && currentBand->isData() ? currentBand : lastData;
            return qlonglong(b ? b->line : 0);
        }
        if (n.name == QLatin1String("DATE")) return now.date();
        return now.time().toString(QStringLiteral("hh:mm:ss"));
    }
    QVariant aggregate(const ReportExpr& n) override
    {
        if (n.aggregate < 0) return {};
        const Agg& a = aggs[n.aggregate];
        return n.name == QLatin1String("COUNT") ? QVariant(qlonglong(a.count)) : a.sum;
    }
    const ReportEnvironment& environment() const override { return env; }
    void evaluationError(const QString& message) override
    {
        fail(message);
        stopped = true;
    }

    // --- layout
    QString textOf(const CObject& co, QVariant* single, QString* lead = nullptr, QVariant* endValue = nullptr)
    {
        const ReportObject& o = *co.obj;
        if (!o.expressions) return o.text;
        QString out;
        for (const auto& part : co.parts) {
            if (!part.expr) { out += part.literal; continue; }
            const QVariant v = ReportExpression::evaluate(*part.expr, *this);
            if (single && co.parts.size() == 1) *single = v;
            if (lead && co.endsInValue && &part == &co.parts.back()) {
                *lead = out;
                *endValue = v;
            }
            out += ReportFormat::formatValue(v, o.displayFormat, env, o.decimalSeparator, o.thousandSeparator);
        }
        return out;
    }

    // A text set into its box, and where the box ends up in its band.
    struct SetText {
        QString text, lead;
        QVariant value, endValue;
        ReportTextFit fit;
        double top = 0;
    };
    std::vector<SetText> set;

    // Sets the texts of a band into their boxes; a box that grows pushes down what lies under
    // it. Returns the band's height.
    double setBand(CBand& cb)
    {
        const size_t n = cb.objects.size();
        set.assign(n, SetText());
        double h = cb.band->height;
        for (size_t i = 0; i < n; ++i) {
            const ReportObject& o = *cb.objects[i].obj;
            SetText& s = set[i];
            s.top = o.top;
            s.fit.height = o.height;
            if (o.kind != ReportObjectKind::Text) continue;
            s.text = textOf(cb.objects[i], &s.value, &s.lead, &s.endValue);
            s.fit = reportFitText(o, s.text, ReportValue::isNumber(s.value) || ReportValue::isDate(s.value));
        }
        if (!cb.hasStretch) return h;
        std::vector<size_t> order(n);
        for (size_t i = 0; i < n; ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return cb.objects[a].obj->top < cb.objects[b].obj->top; });
        for (size_t k = 0; k < n; ++k) {
            const ReportObject& o = *cb.objects[order[k]].obj;
            double shift = 0;
            for (size_t j = 0; j < k; ++j) {
                const ReportObject& above = *cb.objects[order[j]].obj;
                const SetText& a = set[order[j]];
                // Whatever lies under a box's bottom moves with it, also a caption beside the
                // box that grew (a row's caption keeps with its value).
                if (above.top + above.height <= o.top + Eps)
                    shift = std::max(shift, a.top + a.fit.height - above.top - above.height);
            }
            SetText& s = set[order[k]];
            s.top = o.top + shift;
            if (shift > Eps || s.fit.height > o.height + Eps) h = std::max(h, s.top + s.fit.height);
        }
        return h;
    }

    double bandHeight(CBand& cb)
    {
        return cb.hasStretch ? setBand(cb) : cb.band->height;
    }

    // Places the band's objects at the current position; returns the height they take, which
    // is `h` unless a total changed a stretching text since the band was measured.
    double emitBand(CBand& cb, double h)
    {
        ++bandSeq;
        // Counting: a stretching text is measured again as it is set when emitted, so that
        // both ways break the pages alike.
        if (!sink) return cb.hasStretch ? std::max(h, setBand(cb)) : h;
        h = std::max(h, setBand(cb));
        if (!keepItems) return h;
        const double x0 = cpage->def->marginLeft;
        for (size_t i = 0; i < cb.objects.size(); ++i) {
            const ReportObject& o = *cb.objects[i].obj;
            SetText& s = set[i];
            ReportItem it;
            it.kind = o.kind;
            it.name = o.name;
            it.object = &o;
            it.bandKind = cb.band->kind;
            it.bandSeq = bandSeq;
            if (o.kind == ReportObjectKind::Text) {
                it.text = std::move(s.text);
                it.value = std::move(s.value);
                it.lead = std::move(s.lead);
                it.endValue = std::move(s.endValue);
                it.displayFormat = o.displayFormat;
                it.fontSize = s.fit.fontSize;
                it.overflow = s.fit.overflow;
            }
            it.rect = QRectF(x0 + o.left, y + s.top, o.width, s.fit.height);
            page.items.push_back(std::move(it));
        }
        return h;
    }

    void emitFixed(CBand* cb)
    {
        if (!cb) return;
        CBand* saved = currentBand;
        currentBand = cb;
        y += emitBand(*cb, bandHeight(*cb));
        currentBand = saved;
    }

    void startPage()
    {
        if (noting) note();
        resuming = false;
        ++pageNo;
        const ReportPageDef& def = *cpage->def;
        page = ReportPage();
        page.number = pageNo;
        page.width = def.width;
        page.height = def.height;
        y = def.marginTop;
        for (auto& a : aggs) if (a.scope == Agg::Page) a.reset();
        const bool first = firstOfDef;
        firstOfDef = false;
        if (first) emitFixed(cpage->title);
        if (cpage->header && !(first && cpage->header->band->notOnFirstPage)) emitFixed(cpage->header);
        emitFixed(cpage->columnHeader);
        contentStart = y;
        limit = def.height - def.marginBottom - (cpage->footer ? cpage->footer->band->height : 0);
    }

    void endPage()
    {
        if (cpage->footer) {
            y = limit;
            emitFixed(cpage->footer);
        }
        if (sink && !stopped && !(*sink)(page)) stopped = true;
        page.items.clear();
    }

    void place(CBand& cb, double keepWith = 0)
    {
        CBand* saved = currentBand;
        currentBand = &cb;
        const double h = bandHeight(cb);
        const bool used = y > contentStart + Eps;
        if (resuming) {
            startPage();  // where the page laid out again started
        } else if (used && (cb.band->startNewPage || y + h + keepWith > limit + Eps)) {
            endPage();
            startPage();
        }
        currentBand = &cb;
        if (cb.isData())
            for (int ai : cb.aggs) {
                Agg& a = aggs[ai];
                ++a.count;
                if (a.node->name == QLatin1String("SUM")) {
                    const QVariant v = ReportExpression::evaluate(*a.node->args[0], *this);
                    if (!v.isNull()) a.sum = ReportValue::add(a.sum, v);
                }
            }
        y += emitBand(cb, h);
        currentBand = saved;
    }

    // Whether a data set has all its rows (the reader says; without one, all are in).
    bool complete(const ReportDataset* ds) const { return !isComplete || isComplete(ds); }

    // More rows from the reader; false (the layout stopped) when none will come.
    bool more()
    {
        if (!fetch) return false;  // laid out again: the rows read are all there is
        if (fetch()) return true;
        stoppedEarly = true;
        stopped = true;
        return fail(QStringLiteral("Pembacaan data dihentikan."));
    }

    // Whether the data set has row i, read now if it may still come.
    bool have(const ReportDataset* ds, int i)
    {
        while (ds && i >= ds->rowCount() && !complete(ds) && !stopped)
            if (!more()) return false;
        return ds && i < ds->rowCount();
    }

    // The master's first row of each key, looked at up to the rows read.
    void lookAtMaster(CBand& d, const ReportDataset& mds)
    {
        for (const int n = mds.rowCount(); d.masterLooked < n; ++d.masterLooked) {
            const QString key = ReportValue::toPlainText(mds.value(d.masterLooked, d.masterFieldIdx));
            if (!d.masterFirst.contains(key)) d.masterFirst.insert(key, d.masterLooked);
        }
    }

    // Reads on until the rows of the master's row are all in: the detail is complete, or its
    // last row read belongs to a later master row.
    void readDetailOf(CBand& d, const ReportDataset& ds, const ReportDataset* mds, int masterRow)
    {
        if (!mds) return;
        d.readEarly = true;
        while (!complete(&ds) && !stopped) {
            lookAtMaster(d, *mds);
            if (ds.rowCount() > 0) {
                const auto it = d.masterFirst.constFind(
                    ReportValue::toPlainText(ds.value(ds.rowCount() - 1, d.detailFieldIdx)));
                if (it != d.masterFirst.constEnd() && *it > masterRow) return;
            }
            if (!more()) return;
        }
    }

    // After all was read: whether each detail read early came in its master's order, as the
    // rows taken for each master row assumed.
    bool readInOrder()
    {
        for (CBand* d : allBands) {
            if (!d->readEarly) continue;
            const ReportDataset* ds = dataSlots[d->slot].ds;
            const ReportDataset* mds = dataSlots[d->master->slot].ds;
            lookAtMaster(*d, *mds);
            int reached = -1;
            for (int r = 0, n = ds->rowCount(); r < n; ++r) {
                const int at = d->masterFirst.value(ReportValue::toPlainText(ds->value(r, d->detailFieldIdx)), -1);
                if (at < 0) continue;  // a row of no master row is never shown
                if (at < reached) return false;
                reached = at;
            }
        }
        return true;
    }

    std::vector<int> detailRows(CBand& d)
    {
        std::vector<int> rows;
        const ReportDataset* ds = dataSlots[d.slot].ds;
        if (!ds) return rows;
        if (d.masterFieldIdx < 0) {
            while (!complete(ds) && !stopped)
                if (!more()) return rows;
            rows.resize(ds->rowCount());
            for (int i = 0; i < int(rows.size()); ++i) rows[i] = i;
            return rows;
        }
        const Slot& ms = dataSlots[d.master->slot];
        if (!complete(ds)) readDetailOf(d, *ds, ms.ds, ms.row);
        const QVariant key = ms.ds ? ms.ds->value(ms.row, d.masterFieldIdx) : QVariant();
        if (ds->rowsWithKey(d.detailFieldIdx, key, rows)) return rows;
        if (!d.index) d.index = std::make_unique<DetailIndex>(*ds, d.detailFieldIdx);
        return d.index->rows(key);
    }

    void processData(CBand& b, const std::vector<int>* rows)
    {
        Slot& slot = dataSlots[b.slot];
        const int n = rows ? int(rows->size()) : 0;
        // A master band's rows may still be coming in.
        auto has = [&](int i) { return rows ? i < n : have(slot.ds, i); };
        const size_t depth = path.size();
        // Laid out again: the band's row and step as noted; what came before them is done.
        const Pos* from = resuming && depth < resumeDepth ? &resumePath[depth] : nullptr;
        path.emplace_back();
        if (!from) b.line = 0;
        const size_t groups = b.groups.size();
        std::vector<QVariant> values(groups);
        for (int i = from ? from->row : 0; !stopped && has(i); ++i) {
            const int r = rows ? (*rows)[i] : i;
            slot.row = r;
            path[depth].row = i;
            const int step0 = from ? from->step : Headers, sub0 = from ? from->sub : -1;
            const size_t end0 = from ? size_t(from->end) : 0;
            from = nullptr;
            if (step0 == Headers) {
                size_t start = groups;
                for (size_t g = 0; g < groups; ++g) {
                    values[g] = ReportExpression::evaluate(*b.groups[g]->condition, *this);
                    if (start == groups && (!b.groups[g]->open || ReportValue::compare(values[g], b.groups[g]->last) != 0))
                        start = g;
                }
                if (sub0 >= 0) start = size_t(sub0);
                path[depth].step = Headers;
                for (size_t g = start; g < groups; ++g) {
                    CGroup& grp = *b.groups[g];
                    if (int(g) != sub0) {  // a header laid out again had its group opened
                        grp.last = values[g];
                        grp.open = true;
                        b.line = 0;
                        for (auto& a : aggs) if (a.scope == Agg::Group && a.group == &grp) a.reset();
                    }
                    path[depth].sub = int(g);
                    place(*grp.header, b.band->height);
                }
            }
            if (step0 <= Band) {
                if (step0 != Band) {
                    ++b.line;
                    lastData = &b;
                }
                path[depth].step = Band;
                place(b);
            }
            if (step0 <= Details)
                for (size_t k = step0 == Details ? size_t(sub0) : 0; k < b.details.size(); ++k) {
                    path[depth].step = Details;
                    path[depth].sub = int(k);
                    CBand& d = *b.details[k];
                    const std::vector<int> dr = detailRows(d);
                    processData(d, &dr);
                    lastData = &b;
                }
            // groups that end with this row: look at the next row, then come back
            size_t end = end0;
            if (step0 != Footers) {
                end = groups;
                if (!has(i + 1)) {
                    end = 0;
                } else {
                    slot.row = rows ? (*rows)[i + 1] : i + 1;
                    for (size_t g = 0; g < groups; ++g)
                        if (ReportValue::compare(ReportExpression::evaluate(*b.groups[g]->condition, *this), b.groups[g]->last) != 0) {
                            end = g;
                            break;
                        }
                    slot.row = r;
                }
            }
            path[depth].step = Footers;
            path[depth].end = int(end);
            for (size_t g = step0 == Footers ? size_t(sub0) + 1 : groups; g-- > end;) {
                path[depth].sub = int(g);
                if (b.groups[g]->footer) place(*b.groups[g]->footer);
                b.groups[g]->open = false;
            }
        }
        path.pop_back();
    }

    void note()
    {
        pagesDone = int(marks.size());
        Mark m;
        m.def = quint32(topDef);
        m.master = quint32(topMaster);
        m.top = quint8(topStep);
        m.path = quint32(markPaths.size());
        m.pathLength = quint8(path.size());
        m.pageNo = pageNo;
        m.bandSeq = bandSeq;
        m.firstOfDef = firstOfDef;
        m.lastData = int(std::find(allBands.begin(), allBands.end(), lastData) - allBands.begin());
        marks.push_back(m);
        markPaths.insert(markPaths.end(), path.begin(), path.end());
        for (const Slot& s : dataSlots) markRows.push_back(s.row);
        for (const Agg& a : aggs) {
            markValues.push_back(a.sum);
            markNumbers.push_back(a.count);
        }
        for (const CBand* b : allBands) markNumbers.push_back(b->line);
        for (const CGroup* g : allGroups) {
            markValues.push_back(g->last);
            markOpen.push_back(g->open);
        }
        if (progress && !stopped && !progress(pagesDone)) {
            stoppedEarly = true;
            stopped = true;
            fail(QStringLiteral("Pembuatan laporan dibatalkan."));
        }
    }

    void restore(size_t index)
    {
        const Impl& s = *src;
        const Mark& m = s.marks[index];
        pageNo = m.pageNo;
        bandSeq = m.bandSeq;
        firstOfDef = m.firstOfDef;
        stopped = false;
        currentBand = nullptr;  // none outside a band's placing
        lastData = size_t(m.lastData) < allBands.size() ? allBands[size_t(m.lastData)] : nullptr;
        const int* rows = &s.markRows[index * dataSlots.size()];
        for (size_t i = 0; i < dataSlots.size(); ++i) dataSlots[i].row = rows[i];
        const qint64* numbers = &s.markNumbers[index * (aggs.size() + allBands.size())];
        const QVariant* values = &s.markValues[index * (aggs.size() + allGroups.size())];
        for (size_t i = 0; i < aggs.size(); ++i) {
            aggs[i].sum = values[i];
            aggs[i].count = numbers[i];
        }
        for (size_t i = 0; i < allBands.size(); ++i) allBands[i]->line = numbers[aggs.size() + i];
        const size_t open = index * allGroups.size();
        for (size_t i = 0; i < allGroups.size(); ++i) {
            allGroups[i]->last = values[aggs.size() + i];
            allGroups[i]->open = s.markOpen[open + i];
        }
    }

    void clearMarks()
    {
        marks = {};
        markPaths = {};
        markRows = {};
        markNumbers = {};
        markValues = {};
        markOpen = {};
    }

    void reset()
    {
        pageNo = 0;
        bandSeq = 0;
        stopped = false;
        for (auto& s : dataSlots) s.row = 0;
        for (auto& a : aggs) a.reset();
        for (auto& cp : cpages)
            for (auto& g : cp.groups) { g->open = false; g->last = QVariant(); }
        currentBand = lastData = nullptr;
    }

    // The whole report, or from a noted page start on until the sink stops it.
    void layoutAll(const Mark* from = nullptr)
    {
        if (from) restore(size_t(from - src->marks.data()));
        else reset();
        resumePath = from ? src->markPaths.data() + from->path : nullptr;
        resumeDepth = from ? from->pathLength : 0;
        resuming = from != nullptr;
        path.clear();
        for (size_t c = from ? from->def : 0; c < cpages.size() && !stopped; ++c) {
            const CPage& cp = cpages[c];
            cpage = &cp;
            topDef = c;
            const bool resumed = from && c == from->def;
            const int step0 = resumed ? from->top : TopStart;
            topStep = TopStart;
            topMaster = 0;
            if (step0 == TopStart) {
                if (!resumed) firstOfDef = true;
                startPage();
            }
            topStep = TopMasters;
            if (step0 <= TopMasters)
                for (size_t m = step0 == TopMasters ? from->master : 0; m < cp.masters.size(); ++m) {
                    topMaster = m;
                    processData(*cp.masters[m], nullptr);
                }
            topStep = TopSummary;
            if (cp.summary) place(*cp.summary);
            endPage();
        }
        resuming = false;
        resumePath = nullptr;
        resumeDepth = 0;
    }
};

ReportLayout::ReportLayout(const ReportTemplate& t, const QHash<QString, const ReportDataset*>& ds,
                           const ReportEnvironment& env)
    : d(std::make_unique<Impl>(t, ds, env))
{
}

ReportLayout::~ReportLayout() = default;

bool ReportLayout::run(const Sink& sink)
{
    d->error.clear();
    if (d->cpages.empty() && !d->compile()) return false;
    d->now = QDateTime::currentDateTime();
    d->totalPages = 0;
    if (d->needsTotal) {
        d->sink = nullptr;
        d->layoutAll();
        if (!d->error.isEmpty()) return false;
        d->totalPages = d->pageNo;
    }
    d->sink = &sink;
    d->layoutAll();
    if (!d->needsTotal) d->totalPages = d->pageNo;
    d->sink = nullptr;
    if (d->stopped) return d->fail(QStringLiteral("Pembuatan laporan dihentikan."));
    return true;
}

bool ReportLayout::index()
{
    d->error.clear();
    d->clearMarks();
    d->pagesDone = 0;
    d->stoppedEarly = false;
    if (d->cpages.empty() && !d->compile()) return false;
    d->now = QDateTime::currentDateTime();
    d->totalPages = 0;  // as the counting pass has it
    for (CBand* b : d->allBands) b->readEarly = false;
    // Every text is set as for the pages, so a text that cannot be made stops the report now,
    // not when its page is shown.
    const Sink none = [](ReportPage&) { return true; };
    d->sink = &none;
    d->keepItems = false;
    d->noting = true;
    d->indexing = true;
    d->layoutAll();
    // A detail that did not come in its master's order: all is read now, so again from the start.
    if (d->error.isEmpty() && !d->readInOrder()) {
        d->clearMarks();
        for (CBand* b : d->allBands) {
            b->readEarly = false;
            b->index.reset();
        }
        d->layoutAll();
    }
    d->indexing = false;
    d->noting = false;
    d->keepItems = true;
    d->sink = nullptr;
    if (!d->error.isEmpty()) {
        // Stopped on purpose: the pages finished so far stay to be looked at.
        if (!d->stoppedEarly) {
            d->clearMarks();
            d->pagesDone = 0;
        }
        d->totalPages = 0;
        return false;
    }
    d->totalPages = d->pageNo;
    d->pagesDone = d->pageNo;
    d->marks.shrink_to_fit();
    d->markPaths.shrink_to_fit();
    d->markRows.shrink_to_fit();
    d->markNumbers.shrink_to_fit();
    d->markValues.shrink_to_fit();
    d->markOpen.shrink_to_fit();
    return true;
}

bool ReportLayout::layOutPage(int index, ReportPage& page)
{
    const Impl& src = *d->src;
    if (index < 0 || index >= src.pagesDone || size_t(index) >= src.marks.size()) return false;
    d->error.clear();
    if (d->cpages.empty() && !d->compile()) return false;
    if (d->src != d.get()) {
        d->now = src.now;
        d->totalPages = src.indexing ? 0 : src.totalPages;
    }
    bool laid = false;
    const Sink sink = [&](ReportPage& p) {
        page = std::move(p);
        laid = true;
        return false;  // the one page asked for
    };
    d->sink = &sink;
    d->layoutAll(&src.marks[size_t(index)]);
    d->sink = nullptr;
    return laid && d->error.isEmpty();
}

void ReportLayout::setFetch(Fetch fetch, Complete complete)
{
    d->fetch = std::move(fetch);
    d->isComplete = std::move(complete);
}

void ReportLayout::setProgress(Progress progress)
{
    d->progress = std::move(progress);
}

int ReportLayout::pagesDone() const
{
    return d->pagesDone;
}

bool ReportLayout::indexing() const
{
    return d->indexing;
}

bool ReportLayout::stoppedEarly() const
{
    return d->stoppedEarly;
}

double ReportLayout::position() const
{
    if (!d->indexing) return d->pagesDone > 0 && !d->stoppedEarly ? 1 : 0;
    if (d->cpages.empty()) return 0;
    double within = 0;
    const CPage& cp = d->cpages[std::min(d->topDef, d->cpages.size() - 1)];
    if (!cp.masters.empty()) {
        const Slot& s = d->dataSlots[size_t(cp.masters[std::min(d->topMaster, cp.masters.size() - 1)]->slot)];
        if (s.ds && s.ds->rowCount() > 0) within = double(s.row + 1) / s.ds->rowCount();
    }
    return (double(d->topDef) + within) / double(d->cpages.size());
}

void ReportLayout::followIndexOf(const ReportLayout& indexer)
{
    d->src = indexer.d.get();
}

int ReportLayout::pageCount() const
{
    return d->totalPages;
}

QString ReportLayout::errorString() const
{
    return d->error;
}
