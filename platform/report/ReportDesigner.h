#pragma once
#include <QDialog>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QTimer;
class Report;
class ReportPageView;

// The template editor: the template's XML on the left, a live preview on the report's current
// data on the right, load and save of template files. OK puts the edited template into the
// report; Cancel leaves the report as it was.
class ReportDesigner : public QDialog {
    Q_OBJECT
public:
    explicit ReportDesigner(Report& report, QWidget* parent = nullptr);
    ~ReportDesigner() override;

    QString templateText() const;
    void setTemplateText(const QString& xml);
    // Lays the edited text out at once (the editor does so by itself shortly after each edit).
    bool refreshPreview();
    QString previewError() const;
    const Report& previewReport() const { return *m_preview; }

    bool loadFile(const QString& path);
    bool saveFile(const QString& path);

    std::function<QString(const QString& title, const QString& filter)> askOpenFile;
    std::function<QString(const QString& title, const QString& filter)> askSaveFile;
    std::function<void(const QString& message)> showError;

    void accept() override;

private:
    Report& m_report;
    std::unique_ptr<Report> m_preview;
    QPlainTextEdit* m_edit;
    ReportPageView* m_view;
    QLabel* m_error;
    QLabel* m_pageLabel;
    QTimer* m_timer;
    int m_page = 0;
    void showPage(int index);
};
