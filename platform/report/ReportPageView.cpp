/*
 * Draws one page through ReportPainter and sizes itself to it, so that a new page or zoom changes
 * both the widget's size and its picture.
 */
#include "platform/report/ReportPageView.h"

#include "platform/report/ReportLayout.h"
#include "platform/report/ReportPainter.h"

#include <QPainter>

ReportPageView::ReportPageView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ReportPageView"));
}

void ReportPageView::setPage(const ReportPage* page)
{
    // Only the pointer is kept: the page must live until another one or null is set.
    m_page = page;
    resize(sizeHint());
    update();
}

void ReportPageView::setZoom(double zoom)
{
    m_zoom = std::clamp(zoom, 0.1, 8.0);
    resize(sizeHint());
    update();
}

double ReportPageView::zoomForWidth(int Width) const
{
    if (!m_page || m_page->width <= 0) return 1.0;
    // At 96 dpi a page 254 mm wide takes 960 pixels at zoom 1, so a Width of 1920 gives 2.0. The
    // result is not limited here; setZoom() does that.
    return Width / (m_page->width * logicalDpiX() / 25.4);
}

double ReportPageView::pixelsPerMm() const
{
    return logicalDpiX() / 25.4 * m_zoom;
}

QSize ReportPageView::sizeHint() const
{
    if (!m_page) return {200, 200};
    const double k = pixelsPerMm();
    return QSize(int(m_page->width * k) + 1, int(m_page->height * k) + 1);
}

void ReportPageView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().dark());
    if (m_page) ReportPainter::paintPage(p, *m_page, pixelsPerMm());
}
