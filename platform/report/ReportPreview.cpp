#include "platform/report/ReportPreview.h"

#include "platform/report/Report.h"
#include "platform/report/ReportPageView.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/ReportPdfExport.h"
#include "platform/report/ReportXlsxExport.h"

#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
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
    b->setAutoDefault(false);
    bar->addWidget(b);
    return b;
}
}  // namespace

ReportPreview::ReportPreview(Report& report, QWidget* parent) : QDialog(parent), m_report(report)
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
    connect(button(this, bar, "ButtonPrior", QStringLiteral("<")), &QPushButton::clicked, this, [this] { showPage(m_current - 1); });
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("LabelPage"));
    bar->addWidget(m_pageLabel);
    connect(button(this, bar, "ButtonNext", QStringLiteral(">")), &QPushButton::clicked, this, [this] { showPage(m_current + 1); });
    connect(button(this, bar, "ButtonLast", QStringLiteral(">|")), &QPushButton::clicked, this, [this] { showPage(pageCount() - 1); });
    m_zoom = new QComboBox(this);
    m_zoom->setObjectName(QStringLiteral("ComboBoxZoom"));
    m_zoom->addItem(QStringLiteral("Lebar Halaman"), PageWidth);
    for (int z : {50, 75, 100, 125, 150, 200}) m_zoom->addItem(QStringLiteral("%1%").arg(z), z / 100.0);
    m_zoom->setCurrentIndex(0);
    connect(m_zoom, &QComboBox::currentIndexChanged, this, [this](int i) { setZoom(m_zoom->itemData(i).toDouble()); });
    bar->addWidget(m_zoom);
    bar->addStretch();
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
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_End), this, [this] { showPage(pageCount() - 1); });
    new QShortcut(QKeySequence::Print, this, [this] { print(); });

    askSaveFile = [this](const QString& title, const QString& filter, const QString& suggestion) {
        return QFileDialog::getSaveFileName(this, title, suggestion, filter);
    };
    showError = [this](const QString& message) { QMessageBox::critical(this, windowTitle(), message); };
    if (!layOut())
        QMetaObject::invokeMethod(this, [this] { showError(m_error); }, Qt::QueuedConnection);
    showPage(0);
}

bool ReportPreview::layOut()
{
    m_error.clear();
    m_store.clear();
    m_layout.reset();
    if (!m_report.pages().empty()) {
        for (const ReportPage& p : m_report.pages()) m_store.add(p);
        m_ready = true;
    } else {
        m_layout = std::make_unique<ReportLayout>(m_report.reportTemplate(), m_report.datasets(), m_report.environment());
        m_ready = m_layout->index();
        if (!m_ready) {
            m_error = m_layout->errorString();
            m_layout.reset();
        }
    }
    return m_ready;
}

int ReportPreview::pageCount() const
{
    return m_layout ? m_layout->pageCount() : m_store.count();
}

ReportPage ReportPreview::page(int index) const
{
    if (!m_layout) return m_store.page(index);
    ReportPage p;
    if (!m_layout->layOutPage(index, p)) return ReportPage();
    return p;
}

void ReportPreview::showPage(int index)
{
    m_current = std::clamp(index, 0, std::max(0, pageCount() - 1));
    m_shown = page(m_current);
    m_view->setPage(pageCount() ? &m_shown : nullptr);
    m_pageLabel->setText(QStringLiteral("Halaman %1 dari %2").arg(pageCount() ? m_current + 1 : 0).arg(pageCount()));
}

void ReportPreview::setZoom(double zoom)
{
    m_zoomChosen = zoom;
    if (zoom != PageWidth) {
        m_view->setZoom(zoom);
        return;
    }
    // The scroll area's width less its frame and a vertical scroll bar, whether or not the
    // page needs one, so the fit does not change with it.
    const int room = m_scroll->width() - 2 * m_scroll->frameWidth() -
                     m_scroll->verticalScrollBar()->sizeHint().width() - 4;
    m_view->setZoom(m_view->zoomForWidth(std::max(room, 100)));
}

bool ReportPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scroll && event->type() == QEvent::Resize && m_zoomChosen == PageWidth)
        setZoom(PageWidth);
    return QDialog::eventFilter(watched, event);
}

bool ReportPreview::printTo(QPrinter& printer)
{
    if (pageCount() == 0) return false;
    int from = printer.fromPage() > 0 ? printer.fromPage() : 1;
    int to = printer.toPage() > 0 ? std::min<int>(printer.toPage(), pageCount()) : pageCount();
    auto layoutFor = [](const ReportPage& p) {
        return QPageLayout(QPageSize(QSizeF(p.width, p.height), QPageSize::Millimeter), QPageLayout::Portrait,
                           QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    };
    printer.setFullPage(true);
    ReportPage shown = page(from - 1);
    printer.setPageLayout(layoutFor(shown));
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    for (int i = from; i <= to; ++i) {
        if (i > from) {
            shown = page(i - 1);
            printer.setPageLayout(layoutFor(shown));
            if (!printer.newPage()) { painter.end(); return false; }
        }
        ReportPainter::paintPage(painter, shown, printer.resolution() / 25.4);
    }
    if (!painter.end()) return false;
    m_printed = true;
    emit reportPrinted();
    return true;
}

void ReportPreview::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setFromTo(1, pageCount());
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, std::max(1, pageCount()));
    if (dialog.exec() != QDialog::Accepted) return;
    if (!printTo(printer)) showError(QStringLiteral("Laporan tidak bisa dicetak."));
}

bool ReportPreview::exportPdf(const QString& path)
{
    QString error;
    if (!ReportPdfExport::writePages(pageCount(), [this](int i) { return page(i); }, path, &error)) {
        showError(error);
        return false;
    }
    m_exported = true;
    emit reportExported(path);
    return true;
}

bool ReportPreview::exportXlsx(const QString& path)
{
    QString error;
    if (!ReportXlsxExport::write(m_report, path, &error)) {
        showError(error);
        return false;
    }
    m_exported = true;
    emit reportExported(path);
    return true;
}

void ReportPreview::savePdf()
{
    const QString path = askSaveFile(QStringLiteral("Simpan PDF"), QStringLiteral("PDF (*.pdf)"), QString());
    if (!path.isEmpty()) exportPdf(path);
}

void ReportPreview::saveXlsx()
{
    const QString path = askSaveFile(QStringLiteral("Save To Excel"), QStringLiteral("Excel file (*.xlsx)"), QString());
    if (!path.isEmpty()) exportXlsx(path);
}

void ReportPreview::pageSetup()
{
    if (m_report.reportTemplate().pages.empty()) return;
    const ReportPageDef& def = *m_report.reportTemplate().pages.front();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(QPageLayout(QPageSize(QSizeF(std::min(def.width, def.height), std::max(def.width, def.height)), QPageSize::Millimeter),
                                      def.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(def.marginLeft, def.marginTop, def.marginRight, def.marginBottom),
                                      QPageLayout::Millimeter));
    QPageSetupDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    const QPageLayout pl = printer.pageLayout();
    const QRectF full = pl.fullRect(QPageLayout::Millimeter);
    const QMarginsF m = pl.margins(QPageLayout::Millimeter);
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
    m_report.clearPages();
    if (!layOut()) showError(m_error);
    showPage(m_current);
}
