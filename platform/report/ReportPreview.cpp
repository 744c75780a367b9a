/*
 * Runs the preview dialog on one of three page sources, chosen in layOut(): prepared pages packed
 * in the store, a layout indexed at once, or a layout indexed by load() while rows arrive. The
 * screen, the printer and the PDF take their pages from page(), so they need not know the source.
 * Long work stays on the GUI thread and calls keepGoing(), which lets events run and answers false
 * once m_stop is set. Because events run in the middle of that work, m_loading and m_working bar a
 * second print or export, and actions asked for during loading wait in m_pending.
 */
#include "platform/report/ReportPreview.h"

#include "platform/report/Report.h"
#include "platform/report/ReportPageView.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/ReportPdfExport.h"
#include "platform/report/ReportXlsxExport.h"
#include "platform/ui/qoDialogService.h"

#include <QApplication>
#include <QComboBox>
#include <QProgressBar>
#include <climits>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
QPushButton* button(QWidget* parent, QHBoxLayout* bar, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // Push buttons in a dialog are auto-default, so without this Enter could press one of them.
    b->setAutoDefault(false);
    bar->addWidget(b);
    return b;
}
}  // namespace

ReportPreview::ReportPreview(Report& report, QWidget* parent) : ReportPreview(report, nullptr, parent)
{
}

ReportPreview::ReportPreview(Report& report, ReportRowReader* reader, QWidget* parent)
    : QDialog(parent), m_report(report), m_reader(reader), m_loading(reader != nullptr)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(QStringLiteral("Preview"));
    // Most of the screen: a landscape page at page width is still readable.
    const QRect screen = (parent ? parent->screen() : this->screen())->availableGeometry();
    resize(screen.width() * 9 / 10, screen.height() * 9 / 10);
    auto* bar = new QHBoxLayout;
    connect(button(this, bar, "ButtonPrint", QStringLiteral("Cetak")), &QPushButton::clicked, this, &ReportPreview::print);
    connect(button(this, bar, "ButtonSavePdf", QStringLiteral("Simpan PDF")), &QPushButton::clicked, this, &ReportPreview::savePdf);
    connect(button(this, bar, "ButtonSaveExcel", QStringLiteral("Simpan Excel")), &QPushButton::clicked, this, &ReportPreview::saveXlsx);
    connect(button(this, bar, "ButtonPageSetup", QStringLiteral("Atur Halaman")), &QPushButton::clicked, this, &ReportPreview::pageSetup);
    bar->addSpacing(12);
    connect(button(this, bar, "ButtonFirst", QStringLiteral("|<")), &QPushButton::clicked, this, [this] { showPage(0); });
    // showPage() brings -1 back to 0, so the first page needs no check here.
    connect(button(this, bar, "ButtonPrior", QStringLiteral("<")), &QPushButton::clicked, this, [this] { showPage(m_current - 1); });
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("LabelPage"));
    bar->addWidget(m_pageLabel);
    connect(button(this, bar, "ButtonNext", QStringLiteral(">")), &QPushButton::clicked, this, [this] { showPage(m_current + 1); });
    // While loading, the last page is unknown. INT_MAX is never reached by the pages done, so the
    // request stays in m_wanted until load() ends, and showPage() then clamps it to the real last
    // page.
    connect(button(this, bar, "ButtonLast", QStringLiteral(">|")), &QPushButton::clicked, this,
            [this] { showPage(m_loading ? INT_MAX : pageCount() - 1); });
    m_zoom = new QComboBox(this);
    m_zoom->setObjectName(QStringLiteral("ComboBoxZoom"));
    m_zoom->addItem(QStringLiteral("Lebar Halaman"), PageWidth);
    for (int z : {50, 75, 100, 125, 150, 200}) m_zoom->addItem(QStringLiteral("%1%").arg(z), z / 100.0);
    m_zoom->setCurrentIndex(0);
    // Connected after the list is filled: the first item added changes the current index, which
    // would call setZoom() before m_view exists.
    connect(m_zoom, &QComboBox::currentIndexChanged, this, [this](int i) { setZoom(m_zoom->itemData(i).toDouble()); });
    bar->addWidget(m_zoom);
    bar->addStretch();
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar"));
    m_progress->setRange(0, 1000);
    m_progress->hide();
    bar->addWidget(m_progress);
    m_cancel = button(this, bar, "ButtonCancel", QStringLiteral("Batal"));
    m_cancel->hide();
    // Only raises the flag; the running work sees it at its next keepGoing() and unwinds by
    // itself.
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_stop = true; });
    connect(button(this, bar, "ButtonClose", QStringLiteral("Tutup")), &QPushButton::clicked, this, &QDialog::accept);

    m_view = new ReportPageView;
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->installEventFilter(this);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(m_scroll, 1);

    new QShortcut(QKeySequence(Qt::Key_PageDown), this, [this] { showPage(m_current + 1); });
    new QShortcut(QKeySequence(Qt::Key_PageUp), this, [this] { showPage(m_current - 1); });
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Home), this, [this] { showPage(0); });
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_End), this, [this] { showPage(m_loading ? INT_MAX : pageCount() - 1); });
    new QShortcut(QKeySequence::Print, this, [this] { print(); });

    askSaveFile = [this](const QString& title, const QString& filter, const QString& suggestion) {
        return QFileDialog::getSaveFileName(this, title, suggestion, TqoDialogService::QtFilter(filter));
    };
    showError = [this](const QString& message) { QMessageBox::critical(this, windowTitle(), message); };
    // The error is shown from the event loop, so the constructor returns first and the caller can
    // still put its own showError in place.
    if (!layOut())
        QMetaObject::invokeMethod(this, [this] { showError(m_error); }, Qt::QueuedConnection);
    showPage(0);
}

ReportPreview::~ReportPreview() = default;

// Drops every earlier page source and picks a new one. Pages the report already holds come first,
// then the reader's way, then a full index here and now. While loading, true means only that the
// layouts are set up, not that pages exist.
bool ReportPreview::layOut()
{
    m_error.clear();
    m_store.clear();
    m_pager.reset();
    m_layout.reset();
    if (!m_report.pages().empty()) {
        for (const ReportPage& p : m_report.pages()) m_store.add(p);
        m_ready = true;
    } else if (m_loading) {
        // Indexed once shown, as the rows come (load()); the pages shown meanwhile are laid out
        // beside it from its notes.
        m_layout = std::make_unique<ReportLayout>(m_report.reportTemplate(), m_report.datasets(), m_report.environment());
        m_pager = std::make_unique<ReportLayout>(m_report.reportTemplate(), m_report.datasets(), m_report.environment());
        // m_layout is in the middle of index() while rows come in, so a second layout produces the
        // pages to show, following the page starts the first one has found.
        m_pager->followIndexOf(*m_layout);
        m_ready = true;
    } else {
        m_layout = std::make_unique<ReportLayout>(m_report.reportTemplate(), m_report.datasets(), m_report.environment());
        m_ready = m_layout->index();
        if (!m_ready) {
            m_error = m_layout->errorString();
            // Without a layout pageCount() falls back to the store, which was cleared above, so a
            // failed report has 0 pages.
            m_layout.reset();
        }
    }
    return m_ready;
}

int ReportPreview::pageCount() const
{
    // While loading this grows as index() goes on; it is the report's full count only once loading
    // has ended well.
    return m_layout ? m_layout->pagesDone() : m_store.count();
}

ReportPage ReportPreview::page(int index) const
{
    if (!m_layout) return m_store.page(index);
    ReportPage p;
    // A page that cannot be laid out comes back empty instead of half filled.
    if (!pager()->layOutPage(index, p)) return ReportPage();
    return p;
}

void ReportPreview::showPage(int index)
{
    // A page not laid out yet is shown when it is.
    if (m_loading && index >= pageCount()) {
        // Only the latest request is kept. pageBegun() serves it once the page is laid out, or
        // load() does at its end.
        m_wanted = index;
        updateLabel();
        return;
    }
    m_wanted = -1;
    // With no pages the upper bound is max(0, -1) = 0, so the range stays valid and m_current
    // becomes 0. With 12 pages, index 12 gives 11.
    m_current = std::clamp(index, 0, std::max(0, pageCount() - 1));
    // Kept in a member because the view is given only its address.
    m_shown = page(m_current);
    m_view->setPage(pageCount() ? &m_shown : nullptr);
    updateLabel();
    if (pageCount()) emit pageShown(m_current);
}

// m_current counts from 0, so index 4 of 12 reads "Halaman 5 dari 12"; with no pages the label
// starts at 0. After a cancelled or failed read the count covers only the pages finished, and the
// label says so.
void ReportPreview::updateLabel()
{
    const int n = pageCount();
    const int at = n ? m_current + 1 : 0;
    if (m_loading)
        m_pageLabel->setText(QStringLiteral("Halaman %1 dari ...").arg(at));
    else if (m_cancelled || (m_reader && !m_ready))
        m_pageLabel->setText(QStringLiteral("Halaman %1 dari %2 (belum lengkap)").arg(at).arg(n));
    else
        m_pageLabel->setText(QStringLiteral("Halaman %1 dari %2").arg(at).arg(n));
}

void ReportPreview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can be shown more than once, but the reader is run through only once. The call is
    // queued so that the dialog is up before the long work begins.
    if (m_loading && !m_started) {
        m_started = true;
        QMetaObject::invokeMethod(this, &ReportPreview::load, Qt::QueuedConnection);
    }
}

// index() runs to its end inside this call, with two callbacks: one brings in more rows, the other
// hears of the pages. Both go through keepGoing(), which keeps the dialog alive meanwhile.
void ReportPreview::load()
{
    setBusy(QStringLiteral("Membaca data"));
    bool readFailed = false;
    m_layout->setFetch([this, &readFailed] {
        // A stop and a failed read both answer false to the layout; readFailed tells them apart
        // afterwards, so that only the failure is reported as an error.
        if (m_stop) return false;
        if (!m_reader->readPart()) {
            readFailed = true;
            return false;
        }
        // All rows are in, and what remains is laying out, so the bar's text changes.
        if (m_reader->share() >= 1) m_busyText = QStringLiteral("Menyusun halaman");
        return keepGoing(m_reader->share(), true);
    }, [this](const ReportDataset* ds) { return m_reader->complete(ds); });
    m_layout->setProgress([this](int done) { return pageBegun(done); });
    const bool ok = m_layout->index();
    // The fetch callback refers to the local readFailed, so it must not outlive this call.
    m_layout->setFetch({}, {});
    m_layout->setProgress({});
    // Cleared before showPage() below, which would otherwise go on waiting for a page past the end
    // instead of clamping to the last one.
    m_loading = false;
    m_ready = ok;
    m_cancelled = !ok && m_layout->stoppedEarly() && !readFailed;
    setIdle();
    if (!ok) {
        m_error = readFailed ? m_reader->errorString() : m_layout->errorString();
        if (!m_cancelled && !m_error.isEmpty()) showError(m_error);
        // A print or save that waited for the whole report is dropped, since the whole report will
        // not come.
        m_pending.clear();
    }
    // Only the whole report is printed or saved.
    for (const char* name : {"ButtonPrint", "ButtonSavePdf", "ButtonSaveExcel", "ButtonPageSetup"})
        if (auto* b = findChild<QPushButton*>(QLatin1String(name))) b->setEnabled(ok);
    // The page on screen again, now with the page count.
    showPage(m_wanted >= 0 ? m_wanted : m_current);
    emit loaded(ok);
    std::vector<std::function<void()>> pending;
    // Swapped out first, so an action that touches m_pending does not disturb the list being
    // walked.
    pending.swap(m_pending);
    for (auto& action : pending) action();
}

bool ReportPreview::pageBegun(int done)
{
    bool shown = false;
    // Page numbers count from 0, so a wanted page 4 can be shown once 5 are done.
    if (m_wanted >= 0 && m_wanted < done) {
        showPage(m_wanted);
        shown = true;
    }
    // The bar follows the rows until all are read, then the layout's own position. A page just
    // shown forces the update, so that it is painted without waiting for the next tick.
    const double share = m_reader->share() < 1 ? m_reader->share() : m_layout->position();
    return keepGoing(share, shown);
}

bool ReportPreview::keepGoing(double share, bool now)
{
    // Called very often, so within 40 ms of the last update it only reports the flag and leaves
    // the bar and the events alone.
    if (!now && m_tick.elapsed() < 40) return !m_stop;
    m_tick.restart();
    // The bar runs from 0 to 1000, so a share of 0.375 sets it to 375; shares outside 0 to 1 are
    // clamped.
    m_progress->setValue(int(std::clamp(share, 0.0, 1.0) * 1000));
    m_progress->setFormat(m_busyText + QStringLiteral(" %p%"));
    // Work that is over within a second needs no bar.
    if (m_progress->isHidden() && m_busyClock.elapsed() >= 1000) {
        m_progress->show();
        m_cancel->show();
    }
    // Clicks, paging and closing are handled here, inside the caller's work, so m_stop may change
    // during this call and is read only after it.
    QCoreApplication::processEvents();
    return !m_stop;
}

void ReportPreview::setBusy(const QString& what)
{
    m_busyText = what;
    // Each piece of work starts unstopped. The two clocks serve keepGoing(): one for the second
    // before the bar appears, one for the 40 ms between updates.
    m_stop = false;
    m_busyClock.start();
    m_tick.start();
}

// m_stop is left as it is, so a caller can still tell a cancelled run from a failed one.
void ReportPreview::setIdle()
{
    m_progress->hide();
    m_cancel->hide();
}

void ReportPreview::whenLoaded(std::function<void()> action)
{
    if (!m_loading) {
        action();
        return;
    }
    m_busyText = QStringLiteral("Menunggu seluruh halaman");
    // Waiting actions run in the order they were asked for, at the end of load().
    m_pending.push_back(std::move(action));
}

std::function<bool(int)> ReportPreview::exportSteps(int total)
{
    // With 3 of 12 pages done the share is 0.25; a total of 0 gives 0 instead of a division by
    // zero.
    return [this, total](int done) { return keepGoing(total > 0 ? double(done) / total : 0); };
}

// Accepting, rejecting and closing the dialog all end here, so this one place covers them.
void ReportPreview::done(int result)
{
    // Closed while reading or writing: that stops too.
    if (m_loading || m_working) m_stop = true;
    QDialog::done(result);
}

void ReportPreview::setZoom(double zoom)
{
    // Remembered so that eventFilter() knows whether a resize must fit the page again.
    m_zoomChosen = zoom;
    if (zoom != PageWidth) {
        m_view->setZoom(zoom);
        return;
    }
    // The scroll area's width less its frame and a vertical scroll bar, whether or not the
    // page needs one, so the fit does not change with it.
    const int room = m_scroll->width() - 2 * m_scroll->frameWidth() -
                     m_scroll->verticalScrollBar()->sizeHint().width() - 4;
    // At least 100 pixels, so a very narrow window does not give a zero or negative width.
    m_view->setZoom(m_view->zoomForWidth(std::max(room, 100)));
}

bool ReportPreview::eventFilter(QObject* watched, QEvent* event)
{
    // Only a page-width zoom depends on the window; a fixed factor is left alone. The event is
    // still passed on, so the scroll area handles its own resize.
    if (watched == m_scroll && event->type() == QEvent::Resize && m_zoomChosen == PageWidth)
        setZoom(PageWidth);
    return QDialog::eventFilter(watched, event);
}

bool ReportPreview::printTo(QPrinter& printer)
{
    if (pageCount() == 0 || m_loading || !m_ready || m_working) return false;
    // The printer's pages count from 1, and 0 means no range was set. A range of 3 to 50 on a
    // 12-page report prints 3 to 12.
    int from = printer.fromPage() > 0 ? printer.fromPage() : 1;
    int to = printer.toPage() > 0 ? std::min<int>(printer.toPage(), pageCount()) : pageCount();
    auto layoutFor = [](const ReportPage& p) {
        // Width and height already carry the orientation, so Portrait keeps Qt from swapping them:
        // 297 x 210 stays wide.
        return QPageLayout(QPageSize(QSizeF(p.width, p.height), QPageSize::Millimeter), QPageLayout::Portrait,
                           QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    };
    // Puts the origin at the paper's corner instead of the printable area's, matching the zero
    // margins above.
    printer.setFullPage(true);
    ReportPage shown = page(from - 1);
    // The first page's layout must be in place before the painter begins; each later one is set
    // before newPage(), since it takes effect with the page being started.
    printer.setPageLayout(layoutFor(shown));
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    setBusy(QStringLiteral("Mencetak"));
    // keepGoing() lets clicks through while pages go out; this flag turns away another print or
    // export until it is cleared, which every way out of the loop must do.
    m_working = true;
    const auto step = exportSteps(to - from + 1);
    for (int i = from; i <= to; ++i) {
        if (!step(i - from)) {
            // Drops the job where the print system can still do so, and m_printed stays false.
            printer.abort();
            painter.end();
            m_working = false;
            setIdle();
            return false;
        }
        if (i > from) {
            shown = page(i - 1);
            printer.setPageLayout(layoutFor(shown));
            if (!printer.newPage()) { painter.end(); m_working = false; setIdle(); return false; }
        }
        // Dots per millimetre at the printer's own resolution: 600 dpi gives about 23.6.
        ReportPainter::paintPage(painter, shown, printer.resolution() / 25.4);
    }
    m_working = false;
    setIdle();
    // The job counts as printed only once the painter has ended without an error.
    if (!painter.end()) return false;
    m_printed = true;
    emit reportPrinted();
    return true;
}

void ReportPreview::print()
{
    if (m_loading) return whenLoaded([this] { print(); });
    if (!m_ready) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setFromTo(1, pageCount());
    QPrintDialog dialog(&printer, this);
    // The dialog needs a range of at least one page, even if the report has none.
    dialog.setMinMax(1, std::max(1, pageCount()));
    if (dialog.exec() != QDialog::Accepted) return;
    // A cancelled job also returns false, but the user asked for that, so no error is shown.
    if (!printTo(printer) && !m_stop) showError(QStringLiteral("Laporan tidak bisa dicetak."));
}

bool ReportPreview::exportPdf(const QString& path)
{
    if (m_loading || !m_ready || m_working) return false;
    QString error;
    setBusy(QStringLiteral("Menyimpan PDF"));
    m_working = true;
    // Pages are laid out one at a time as the writer asks for them, so the whole report is never
    // held in memory for the file.
    const bool ok = ReportPdfExport::writePages(pageCount(), [this](int i) { return page(i); }, path, &error,
                                                exportSteps(pageCount()));
    m_working = false;
    setIdle();
    if (!ok) {
        if (!m_stop) showError(error);
        return false;
    }
    m_exported = true;
    emit reportExported(path);
    return true;
}

bool ReportPreview::exportXlsx(const QString& path)
{
    if (m_loading || !m_ready || m_working) return false;
    QString error;
    setBusy(QStringLiteral("Menyimpan Excel"));
    m_working = true;
    // The Excel file is written from the report itself, not from laid-out pages; the page count
    // serves only to scale the progress.
    const bool ok = ReportXlsxExport::write(m_report, path, &error, exportSteps(pageCount()));
    m_working = false;
    setIdle();
    if (!ok) {
        if (!m_stop) showError(error);
        return false;
    }
    m_exported = true;
    emit reportExported(path);
    return true;
}

QString ReportPreview::askSavePath(const QString& title, const QString& filter, const QString& extension)
{
    const QString proposed = proposeFileName ? proposeFileName() : QString();
    // A proposed "Rekap" becomes "Rekap.pdf", while an empty proposal stays empty instead of
    // turning into a bare ".pdf".
    QString path = askSaveFile(title, filter, proposed.isEmpty() ? QString() : proposed + extension);
    // A name typed without an extension still gets the file's type.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += extension;
    return path;
}

void ReportPreview::savePdf()
{
    const QString path = askSavePath(QStringLiteral("Simpan PDF"), QStringLiteral("PDF|*.pdf"), QStringLiteral(".pdf"));
    // The path is asked for at once, even while rows still come in, and only the writing waits.
    // m_ready is tested when the action runs, not when it is queued.
    if (!path.isEmpty()) whenLoaded([this, path] { if (m_ready) exportPdf(path); });
}

void ReportPreview::saveXlsx()
{
    const QString path = askSavePath(QStringLiteral("Save To Excel"), QStringLiteral("Excel file|*.xlsx"), QStringLiteral(".xlsx"));
    if (!path.isEmpty()) whenLoaded([this, path] { if (m_ready) exportXlsx(path); });
}

void ReportPreview::pageSetup()
{
    // The template may change only once nothing lays it out.
    if (m_loading) return whenLoaded([this] { pageSetup(); });
    if (m_report.reportTemplate().pages.empty()) return;
    const ReportPageDef& def = *m_report.reportTemplate().pages.front();
    QPrinter printer(QPrinter::HighResolution);
    // The paper size is given upright, shorter side first, with the orientation apart: a 297 x 210
    // page becomes 210 x 297 in landscape, so the dialog shows the right paper.
    printer.setPageLayout(QPageLayout(QPageSize(QSizeF(std::min(def.width, def.height), std::max(def.width, def.height)), QPageSize::Millimeter),
                                      def.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(def.marginLeft, def.marginTop, def.marginRight, def.marginBottom),
                                      QPageLayout::Millimeter));
    QPageSetupDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    const QPageLayout pl = printer.pageLayout();
    // The full rectangle already has the orientation applied, so landscape A4 gives a width of 297
    // and goes back into the template unswapped.
    const QRectF full = pl.fullRect(QPageLayout::Millimeter);
    const QMarginsF m = pl.margins(QPageLayout::Millimeter);
    // The dialog starts from the first page definition, but its result goes to all of them.
    for (auto& p : m_report.reportTemplate().pages) {
        p->width = full.width();
        p->height = full.height();
        p->marginLeft = m.left();
        p->marginTop = m.top();
        p->marginRight = m.right();
        p->marginBottom = m.bottom();
    }
    refresh();
}

void ReportPreview::refresh()
{
    // Prepared pages must go first, or layOut() would take them again and the new page set-up
    // would not show.
    m_report.clearPages();
    if (!layOut()) showError(m_error);
    // If the new layout has fewer pages, showPage() clamps to its last one.
    showPage(m_current);
}
