#pragma once
#include <QDialog>
#include <functional>
#include <memory>

#include "platform/report/ReportLayout.h"
#include "platform/report/ReportPageStore.h"

class QComboBox;
class QLabel;
class QPrinter;
class QScrollArea;
class QToolButton;
class Report;
class ReportPageView;

// The preview of a report: page navigation, zoom, page set-up, print, and saving as PDF or
// Excel. It lays the report out once, noting only where each page starts, and lays out again
// just the page shown, printed or written, so its memory does not grow with the pages (pages a
// caller has already prepared are packed instead). The report's data sets must stay as they
// are while it is open. Only a finished print or export counts: the caller reads
// printed() and exported() (or the signals) after exec(); merely looking is neither.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreview(Report& report, QWidget* parent = nullptr);

    bool printed() const { return m_printed; }
    bool exported() const { return m_exported; }
    // False when the report could not be laid out (errorString says why; shown once the
    // preview runs).
    bool ready() const { return m_ready; }
    QString errorString() const { return m_error; }
    int currentPage() const { return m_current; }  // 0-based
    int pageCount() const;
    // A laid-out page (empty outside the range).
    ReportPage page(int index) const;
    void showPage(int index);
    // A zoom factor (1.0 = true size); PageWidth fits the page's width to the window and
    // follows the window's size. The preview opens at PageWidth.
    static constexpr double PageWidth = 0;
    void setZoom(double zoom);

    // Prints every page on the printer as set up (no dialog); true when all pages went out.
    bool printTo(QPrinter& printer);
    bool exportPdf(const QString& path);
    bool exportXlsx(const QString& path);

    // Asks for a file to save to; tests and the program may replace the file dialog.
    std::function<QString(const QString& title, const QString& filter, const QString& suggestion)> askSaveFile;
    // Shows an error; QMessageBox unless replaced.
    std::function<void(const QString& message)> showError;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void reportPrinted();
    void reportExported(const QString& path);

private:
    void print();
    void pageSetup();
    void savePdf();
    void saveXlsx();
    void refresh();
    bool layOut();

    Report& m_report;
    ReportPageStore m_store;
    std::unique_ptr<ReportLayout> m_layout;  // pages laid out on demand
    ReportPage m_shown;  // the page on screen
    bool m_ready = false;
    QString m_error;
    ReportPageView* m_view;
    QScrollArea* m_scroll;
    QLabel* m_pageLabel;
    QComboBox* m_zoom;
    int m_current = 0;
    double m_zoomChosen = PageWidth;
    bool m_printed = false;
    bool m_exported = false;
};
