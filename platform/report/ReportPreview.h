#pragma once
#include <QDialog>
#include <QElapsedTimer>
#include <functional>
#include <memory>

#include "platform/report/ReportLayout.h"
#include "platform/report/ReportPageStore.h"

class QComboBox;
class QLabel;
class QPrinter;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QToolButton;
class Report;
class ReportDataset;
class ReportPageView;

// Reads the rows of a report's data sets a part at a time, so that the report can be shown
// while the rest comes in.
class ReportRowReader {
public:
    virtual ~ReportRowReader() = default;
    // Whether the data set has all its rows (one the reader does not fill has).
    virtual bool complete(const ReportDataset* dataset) const = 0;
    // The next part into the data sets still being read, each made complete with its last
    // row; false on a failure (errorString says why).
    virtual bool readPart() = 0;
    // The share of the rows read so far, 0 to 1.
    virtual double share() const = 0;
    virtual QString errorString() const = 0;
};

// The preview of a report: page navigation, zoom, page set-up, print, and saving as PDF or
// Excel. It lays the report out once, noting only where each page starts, and lays out again
// just the page shown, printed or written, so its memory does not grow with the pages (pages a
// caller has already prepared are packed instead). The report's data sets must stay as they
// are while it is open. Only a finished print or export counts: the caller reads
// printed() and exported() (or the signals) after exec(); merely looking is neither.
//
// Given a reader, it opens at once and reads the rest of the rows while it lays the pages out,
// with a progress bar and "Batal": each page is shown as soon as it is laid out, the page count
// once all is; printing and saving wait for the whole report. Cancelled, it keeps the pages it
// finished to look at, and neither prints nor saves them. A print or a save that takes a while
// shows the same progress and may be cancelled too; a cancelled file is removed.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreview(Report& report, QWidget* parent = nullptr);
    ReportPreview(Report& report, ReportRowReader* reader, QWidget* parent = nullptr);
    ~ReportPreview() override;

    // While rows are still being read or the pages laid out.
    bool loading() const { return m_loading; }
    // The reading or the layout was stopped ("Batal", or closed meanwhile).
    bool cancelled() const { return m_cancelled; }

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

    // Asks for a file to save to; tests and the program may replace the file dialog. The
    // filter is written "Description|*.ext", as the program's dialog service takes it.
    std::function<QString(const QString& title, const QString& filter, const QString& suggestion)> askSaveFile;
    // The name a save proposes, without extension; none when unset.
    std::function<QString()> proposeFileName;
    // Shows an error; QMessageBox unless replaced.
    std::function<void(const QString& message)> showError;

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

signals:
    void reportPrinted();
    void reportExported(const QString& path);
    // A page has been put on screen.
    void pageShown(int index);
    // All rows are read and every page laid out (or the reading stopped: ok false).
    void loaded(bool ok);

private:
    void print();
    void pageSetup();
    // The save dialog with the proposed name; the path chosen, with extension, or empty.
    QString askSavePath(const QString& title, const QString& filter, const QString& extension);
    void savePdf();
    void saveXlsx();
    void refresh();
    bool layOut();
    void load();
    bool readPart();
    bool pageBegun(int pagesDone);
    // Lets events run now and then during long work, the bar showing Share; false once
    // "Batal" was pressed.
    bool keepGoing(double share, bool now = false);
    void setBusy(const QString& what);
    void setIdle();
    void updateLabel();
    // Runs Action now, or once every page is laid out.
    void whenLoaded(std::function<void()> action);
    // The export's steps: the bar and "Batal".
    std::function<bool(int)> exportSteps(int total);
    ReportLayout* pager() const { return m_pager ? m_pager.get() : m_layout.get(); }

    Report& m_report;
    ReportRowReader* m_reader = nullptr;
    ReportPageStore m_store;
    std::unique_ptr<ReportLayout> m_layout;  // pages laid out on demand
    std::unique_ptr<ReportLayout> m_pager;   // lays out the pages shown while m_layout indexes
    bool m_loading = false, m_started = false, m_cancelled = false, m_stop = false, m_working = false;
    int m_wanted = -1;  // a page asked for before it was laid out
    std::vector<std::function<void()>> m_pending;
    QElapsedTimer m_tick, m_busyClock;
    QProgressBar* m_progress;
    QPushButton* m_cancel;
    QString m_busyText;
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
