/*
 * Turns laid-out pages into a PDF file, each page of the document taking the millimetre size of
 * its report page. Whether pages come from running the report or from a callback, they pass
 * through one local object: pages are added in order, then the document is finished. The first
 * failure stops the run, and its message goes to the caller's error string.
 */
#include "platform/report/ReportPdfExport.h"

#include "platform/report/Report.h"
#include "platform/report/ReportPainter.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <memory>

namespace {

class PdfOut {
public:
    explicit PdfOut(const QString& path) : m_path(path) {}

    bool add(const ReportPage& page)
    {
        const QPageSize size(QSizeF(page.width, page.height), QPageSize::Millimeter);
        // The writer is made with the first page because size and margins must be set before the
        // painter begins; for later pages the size is set before newPage(), which applies it to
        // the page it starts.
        if (!m_writer) {
            m_writer = std::make_unique<QPdfWriter>(m_path);
            m_writer->setResolution(Resolution);
            m_writer->setCreator(QStringLiteral("Ombrit"));
            m_writer->setPageSize(size);
            m_writer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
            if (!m_painter.begin(m_writer.get())) return fail();
        } else {
            m_writer->setPageSize(size);
            if (!m_writer->newPage()) return fail();
        }
        // Dots per millimetre: 600 / 25.4 is about 23.6, so a page 210 mm wide spans about 4961
        // dots.
        ReportPainter::paintPage(m_painter, page, Resolution / 25.4);
        return true;
    }

    bool finish()
    {
        if (!m_writer) {  // nothing was laid out: still leave a valid, empty document
            ReportPage blank;
            if (!add(blank)) return false;
        }
        // Ending the painter completes the document, so the file is looked at only afterwards.
        if (!m_painter.end()) return fail();
        QFile check(m_path);
        if (!check.exists() || check.size() == 0) return fail();
        return true;
    }

    // A file not written to its end is worse than none.
    void discard()
    {
        if (m_writer) {
            // The painter ends before its device is destroyed, and the writer goes before the file
            // it holds open is removed.
            m_painter.end();
            m_writer.reset();
        }
        QFile::remove(m_path);
    }

    QString error;

private:
    static constexpr int Resolution = 600;
    QString m_path;
    std::unique_ptr<QPdfWriter> m_writer;
    // Declared after m_writer so that it is destroyed first, while its device still exists.
    QPainter m_painter;

    bool fail()
    {
        error = QStringLiteral("File PDF %1 tidak bisa ditulis.").arg(m_path);
        return false;
    }
};

}  // namespace

namespace ReportPdfExport {

bool write(Report& report, const QString& path, QString* error)
{
    PdfOut out(path);
    bool ok = report.run([&out](ReportPage& page) { return out.add(page); }) && out.finish();
    // An empty out.error means the report itself failed, not the writing.
    if (!ok && error) *error = out.error.isEmpty() ? report.errorString() : out.error;
    return ok;
}

bool writePages(const std::vector<ReportPage>& pages, const QString& path, QString* error)
{
    return writePages(int(pages.size()), [&pages](int i) { return pages[size_t(i)]; }, path, error);
}

bool writePages(int count, const std::function<ReportPage(int)>& page, const QString& path, QString* error,
                const Step& step)
{
    PdfOut out(path);
    bool ok = true;
    for (int i = 0; i < count && ok; ++i) {
        // Asked before page(i) is called, so a stop does not cost the layout of one more page.
        if (step && !step(i)) {
            out.error = QStringLiteral("Penyimpanan PDF dibatalkan.");
            ok = false;
            break;
        }
        ok = out.add(page(i));
    }
    ok = ok && out.finish();
    if (!ok) {
        out.discard();
        if (error) *error = out.error;
    }
    return ok;
}

}  // namespace ReportPdfExport
