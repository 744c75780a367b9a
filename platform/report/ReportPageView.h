#pragma once
#include <QWidget>

struct ReportPage;

// Shows one laid-out page at a zoom factor (1.0 = true size on the screen).
class ReportPageView : public QWidget {
    Q_OBJECT
public:
    explicit ReportPageView(QWidget* parent = nullptr);
    void setPage(const ReportPage* page);
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    // The zoom at which the page is Width pixels wide; 1.0 without a page.
    double zoomForWidth(int Width) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double pixelsPerMm() const;
    const ReportPage* m_page = nullptr;
    double m_zoom = 1.0;
};
