#include "platform/report/ReportXlsxExport.h"

#include "platform/report/Report.h"
#include "platform/report/ReportFormat.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportValue.h"

#include <QDateTime>
#include <QFile>
#include <QMap>
#include <algorithm>
#include <set>
#include <xlsxwriter.h>

namespace {

int key01(double mm) { return int(std::lround(mm * 10)); }  // positions compared to 0.1 mm
// Where the value of a text that ends in one stands: a column just right of the text's own.
constexpr int ValueColumn = 1;

class XlsxOut {
public:
    XlsxOut(const Report& report, const QString& path) : m_path(path)
    {
        // columns: every left edge of a text outside the page header and footer, and beside the
        // edge of a text that ends in its value, a column for that value
        std::set<int> lefts;
        for (const auto& p : report.reportTemplate().pages)
            for (const auto& b : p->bands) {
                if (b->kind == ReportBandKind::PageHeader || b->kind == ReportBandKind::PageFooter) continue;
                for (const auto& o : b->objects) {
                    if (o->kind != ReportObjectKind::Text) continue;
                    lefts.insert(key01(p->marginLeft + o->left));
                    if (reportTextEndsInValue(*o)) lefts.insert(key01(p->marginLeft + o->left) + ValueColumn);
                }
            }
        int i = 0;
        for (int l : lefts) m_columns.insert(l, i++);
        m_lefts = m_columns.keys();
        m_widest.assign(m_columns.size(), 0.0);
    }

    bool open()
    {
        lxw_workbook_options options = {};
        options.constant_memory = LXW_TRUE;
        m_book = workbook_new_opt(m_path.toLocal8Bit().constData(), &options);
        if (!m_book) return fail(QStringLiteral("File Excel %1 tidak bisa dibuat.").arg(m_path));
        m_sheet = workbook_add_worksheet(m_book, "Sheet1");
        return true;
    }

    bool add(const ReportPage& page)
    {
        std::vector<const ReportItem*> band;
        for (const ReportItem& it : page.items) {
            if (it.kind != ReportObjectKind::Text) continue;
            if (it.bandKind == ReportBandKind::PageHeader || it.bandKind == ReportBandKind::PageFooter) continue;
            if (!band.empty() && band.front()->bandSeq != it.bandSeq && !flush(band)) return false;
            band.push_back(&it);
        }
        return flush(band);
    }

    bool finish()
    {
        if (!m_book) return false;
        setColumnWidths();
        const lxw_error e = workbook_close(m_book);
        m_book = nullptr;
        if (e != LXW_NO_ERROR)
            return fail(QStringLiteral("File Excel %1 tidak bisa ditulis: %2").arg(m_path, QString::fromUtf8(lxw_strerror(e))));
        return true;
    }

    ~XlsxOut()
    {
        if (m_book) {
            workbook_close(m_book);
            QFile::remove(m_path);  // a half-written workbook is worse than none
        }
    }

    QString error;

private:
    QString m_path;
    QMap<int, int> m_columns;
    lxw_workbook* m_book = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    lxw_row_t m_row = 0;
    bool m_columnHeaderDone = false;
    QHash<QString, lxw_format*> m_formats;
    QList<int> m_lefts;            // the columns' left edges, in 0.1 mm
    std::vector<double> m_widest;  // per column, the widest value written into it, in characters

    // A column is as wide as its widest value. Text that reaches past the next column's left
    // edge in the layout runs on into the empty cells beside it and does not count; a column
    // that holds only such text keeps its share of the page.
    void setColumnWidths()
    {
        for (int c = 0; c < m_lefts.size(); ++c) {
            double width = m_widest[c];
            if (width <= 0) {
                const double mm = c + 1 < m_lefts.size() ? (m_lefts[c + 1] - m_lefts[c]) / 10.0 : 30.0;
                width = std::max(2.0, mm / 1.9);
            }
            worksheet_set_column(m_sheet, lxw_col_t(c), lxw_col_t(c), width, nullptr);
        }
    }

    void measure(const ReportItem& it, int col, bool isText) { measure(it, it.text, col, isText); }
    void measure(const ReportItem& it, const QString& text, int col, bool isText)
    {
        constexpr double MaxTextWidth = 60;  // a long remark is cut on screen, never shown as ###
        if (isText && col + 1 < m_lefts.size() && key01(it.rect.right()) > m_lefts[col + 1]) return;
        qsizetype longest = 0;
        for (const auto& line : QStringView(text).split(QLatin1Char('\n'))) longest = std::max(longest, line.size());
        double chars = double(longest) * (it.object && it.object->bold ? 1.1 : 1.0) + 2;
        if (isText) chars = std::min(chars, MaxTextWidth);
        m_widest[col] = std::max(m_widest[col], chars);
    }

    bool fail(const QString& m)
    {
        if (error.isEmpty()) error = m;
        return false;
    }

    lxw_format* format(const QString& code, bool bold)
    {
        const QString key = code + (bold ? QStringLiteral("\x01b") : QString());
        if (code.isEmpty() && !bold) return nullptr;
        auto it = m_formats.find(key);
        if (it != m_formats.end()) return *it;
        lxw_format* f = workbook_add_format(m_book);
        if (!code.isEmpty()) format_set_num_format(f, code.toUtf8().constData());
        if (bold) format_set_bold(f);
        m_formats.insert(key, f);
        return f;
    }

    bool flush(std::vector<const ReportItem*>& band)
    {
        if (band.empty()) return true;
        const ReportBandKind kind = band.front()->bandKind;
        if (kind == ReportBandKind::ColumnHeader && m_columnHeaderDone) { band.clear(); return true; }
        if (kind == ReportBandKind::ColumnHeader) m_columnHeaderDone = true;
        std::stable_sort(band.begin(), band.end(), [](const ReportItem* a, const ReportItem* b) {
            return key01(a->rect.top()) != key01(b->rect.top()) ? a->rect.top() < b->rect.top() : a->rect.left() < b->rect.left();
        });
        int lastTop = key01(band.front()->rect.top());
        std::set<int> used;
        for (const ReportItem* it : band) {
            if (key01(it->rect.top()) != lastTop) {
                ++m_row;
                used.clear();
                lastTop = key01(it->rect.top());
            }
            const int col = m_columns.value(key01(it->rect.left()), 0);
            if (!writeCell(*it, col, used)) return false;
        }
        ++m_row;
        band.clear();
        return true;
    }

    bool writeCell(const ReportItem& it, int col, std::set<int>& used)
    {
        if (used.count(col)) return true;  // a second text over the same cell: the first one stays
        used.insert(col);
        if (it.text.isEmpty()) return true;
        const bool bold = it.object && it.object->bold;
        if (typed(it.value)) {
            measure(it, col, false);
            return writeTyped(it.value, col, it.displayFormat, bold);
        }
        // A caption's colon or words before a figure or date stand in the text's own cell, the
        // value typed in the column beside it.
        const int valueCol = m_columns.value(key01(it.rect.left()) + ValueColumn, col);
        if (typed(it.endValue) && valueCol != col && !used.count(valueCol)) {
            used.insert(valueCol);
            const QString lead = it.lead.trimmed();
            if (!lead.isEmpty()) {
                measure(it, lead, col, false);
                if (!written(worksheet_write_string(m_sheet, m_row, lxw_col_t(col), lead.toUtf8().constData(),
                                                    format(QString(), bold))))
                    return false;
            }
            measure(it, it.text.mid(it.lead.size()), valueCol, false);
            return writeTyped(it.endValue, valueCol, it.displayFormat, bold);
        }
        // An address composed line by line ends in a line break when its last line is empty: that
        // empty line would stand the text on two lines of one row, over the row above it.
        const QString text = withoutTrailingBreaks(it.text);
        if (text.isEmpty()) return true;
        measure(it, text, col, true);
        return written(worksheet_write_string(m_sheet, m_row, lxw_col_t(col), text.toUtf8().constData(),
                                              format(QString(), bold)));
    }

    static QString withoutTrailingBreaks(const QString& text)
    {
        qsizetype end = text.size();
        while (end > 0 && (text[end - 1] == QLatin1Char('\n') || text[end - 1] == QLatin1Char('\r'))) --end;
        return text.left(end);
    }

    static bool typed(const QVariant& v) { return ReportValue::isNumber(v) || ReportValue::isDate(v); }

    // A number or a date as a typed cell in the layout's format.
    bool writeTyped(const QVariant& v, int col, const QString& displayFormat, bool bold)
    {
        if (ReportValue::isNumber(v))
            return written(worksheet_write_number(m_sheet, m_row, lxw_col_t(col), ReportValue::toDouble(v),
                                                  format(ReportXlsxExport::excelFormat(displayFormat, false), bold)));
        const QDateTime dt = v.metaType().id() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
        lxw_datetime d = {dt.date().year(), dt.date().month(), dt.date().day(), dt.time().hour(),
                          dt.time().minute(), dt.time().second() + dt.time().msec() / 1000.0};
        QString code = ReportXlsxExport::excelFormat(displayFormat, true);
        if (code.isEmpty()) code = QStringLiteral("dd/mm/yyyy");
        return written(worksheet_write_datetime(m_sheet, m_row, lxw_col_t(col), &d, format(code, bold)));
    }

    bool written(lxw_error e)
    {
        if (e == LXW_NO_ERROR) return true;
        return fail(QStringLiteral("Sel Excel tidak bisa ditulis: %1").arg(QString::fromUtf8(lxw_strerror(e))));
    }
};

}  // namespace

namespace ReportXlsxExport {

QString excelFormat(const QString& displayFormat, bool isDate)
{
    if (!isDate) return ReportFormat::isDateFormat(displayFormat) ? QString() : displayFormat;
    if (!ReportFormat::isDateFormat(displayFormat)) return QString();
    QString out;
    QChar quote;
    for (QChar c : displayFormat) {
        if (!quote.isNull()) { if (c == quote) { quote = QChar(); out += QLatin1Char('"'); } else out += c; continue; }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) { quote = c; out += QLatin1Char('"'); continue; }
        const QChar l = c.toLower();
        out += l == QLatin1Char('n') ? QLatin1Char('m') : l;
    }
    return out;
}

bool write(Report& report, const QString& path, QString* error, const std::function<bool(int page)>& step)
{
    XlsxOut out(report, path);
    bool ok = out.open() && report.run([&](ReportPage& page) {
        if (step && !step(page.number)) {
            out.error = QStringLiteral("Penyimpanan Excel dibatalkan.");
            return false;
        }
        return out.add(page);
    }) && out.finish();
    if (!ok && error) *error = out.error.isEmpty() ? report.errorString() : out.error;
    return ok;
}

}  // namespace ReportXlsxExport
