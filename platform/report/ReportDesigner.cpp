/*
 * A dialog that edits a report's template as XML text beside a live preview. Typing restarts a
 * timer, and when it runs out the text is loaded into a separate preview report, laid out and
 * shown a page at a time. The caller's report changes only in accept, when the text parses.
 * Loading a file replaces the text, and saving writes the template parsed from it.
 */
#include "platform/report/ReportDesigner.h"

#include "platform/report/Report.h"
#include "platform/report/ReportPageView.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

ReportDesigner::ReportDesigner(Report& report, QWidget* parent)
    : QDialog(parent), m_report(report), m_preview(std::make_unique<Report>())
{
    setObjectName(QStringLiteral("ReportDesigner"));
    setWindowTitle(QStringLiteral("Design Report"));
    resize(1200, 800);
    // The preview takes a copy of the environment but shares the data set pointers, which neither
    // report owns, so the data sets must outlive the dialog.
    m_preview->setEnvironment(report.environment());
    for (auto it = report.datasets().begin(); it != report.datasets().end(); ++it)
        m_preview->setDataset(it.key(), it.value());

    m_edit = new QPlainTextEdit(this);
    m_edit->setObjectName(QStringLiteral("EditTemplate"));
    m_edit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_view = new ReportPageView;
    m_view->setZoom(0.75);
    auto* scroll = new QScrollArea;
    scroll->setWidget(m_view);
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("LabelError"));
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: #b00000"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("LabelPage"));

    auto* right = new QWidget;
    auto* rl = new QVBoxLayout(right);
    auto* nav = new QHBoxLayout;
    auto* prior = new QPushButton(QStringLiteral("<"));
    prior->setObjectName(QStringLiteral("ButtonPrior"));
    auto* next = new QPushButton(QStringLiteral(">"));
    next->setObjectName(QStringLiteral("ButtonNext"));
    connect(prior, &QPushButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(next, &QPushButton::clicked, this, [this] { showPage(m_page + 1); });
    nav->addWidget(prior);
    nav->addWidget(m_pageLabel);
    nav->addWidget(next);
    nav->addStretch();
    rl->addLayout(nav);
    rl->addWidget(scroll, 1);
    rl->addWidget(m_error);
    auto* split = new QSplitter(this);
    split->addWidget(m_edit);
    split->addWidget(right);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* load = buttons->addButton(QStringLiteral("Muat..."), QDialogButtonBox::ActionRole);
    load->setObjectName(QStringLiteral("ButtonLoad"));
    auto* save = buttons->addButton(QStringLiteral("Simpan..."), QDialogButtonBox::ActionRole);
    save->setObjectName(QStringLiteral("ButtonSave"));
    connect(buttons, &QDialogButtonBox::accepted, this, &ReportDesigner::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ReportDesigner::reject);
    connect(load, &QPushButton::clicked, this, [this] {
        const QString path = askOpenFile(QStringLiteral("Muat Template"), QStringLiteral("Template (*.fr3)"));
        if (!path.isEmpty()) loadFile(path);
    });
    connect(save, &QPushButton::clicked, this, [this] {
        const QString path = askSaveFile(QStringLiteral("Simpan Template"), QStringLiteral("Template (*.fr3)"));
        if (!path.isEmpty()) saveFile(path);
    });
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(split, 1);
    lay->addWidget(buttons);

    // The buttons above call these through the members when clicked, so they may be assigned after
    // the connections are made, and replaced later.
    askOpenFile = [this](const QString& title, const QString& filter) {
        return QFileDialog::getOpenFileName(this, title, QString(), filter);
    };
    askSaveFile = [this](const QString& title, const QString& filter) {
        return QFileDialog::getSaveFileName(this, title, QString(), filter);
    };
    showError = [this](const QString& message) { QMessageBox::critical(this, windowTitle(), message); };

    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    // Each change of the text restarts the 400 ms wait: keys struck 100 ms apart cause one layout,
    // 400 ms after the last.
    m_timer->setInterval(400);
    connect(m_timer, &QTimer::timeout, this, &ReportDesigner::refreshPreview);
    connect(m_edit, &QPlainTextEdit::textChanged, m_timer, qOverload<>(&QTimer::start));
    setTemplateText(report.toXml());
    // Setting the text has just started the timer; refreshing now stops it, so the first preview
    // appears at once and is laid out only once.
    refreshPreview();
}

ReportDesigner::~ReportDesigner() = default;

QString ReportDesigner::templateText() const
{
    return m_edit->toPlainText();
}

void ReportDesigner::setTemplateText(const QString& xml)
{
    m_edit->setPlainText(xml);
}

QString ReportDesigner::previewError() const
{
    return m_error->text();
}

bool ReportDesigner::refreshPreview()
{
    m_timer->stop();
    // The view points into the preview's page vector, which loading and preparing empty, so it
    // must let go of its page first.
    m_view->setPage(nullptr);
    const bool ok = m_preview->loadFromXml(templateText()) && m_preview->prepare();
    m_error->setText(ok ? QString() : m_preview->errorString());
    // Text that does not parse leaves the pages of the last good template in place; they are
    // cleared so that an old page is not shown beside the new error.
    if (!ok) m_preview->clearPages();
    // Stays on the page being looked at, or moves to the last one if the report has become
    // shorter.
    showPage(m_page);
    return ok;
}

void ReportDesigner::showPage(int index)
{
    const int n = int(m_preview->pages().size());
    // With three pages, an index of 3 becomes 2 and -1 becomes 0, so the buttons stop at either
    // end. With no pages the upper bound is held at 0, the view is emptied and the label reads 0
    // of 0.
    m_page = std::clamp(index, 0, std::max(0, n - 1));
    m_view->setPage(n ? &m_preview->pages()[m_page] : nullptr);
    m_pageLabel->setText(QStringLiteral("Halaman %1 dari %2").arg(n ? m_page + 1 : 0).arg(n));
}

bool ReportDesigner::loadFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        showError(QStringLiteral("Template %1 tidak bisa dibuka: %2").arg(path, f.errorString()));
        return false;
    }
    setTemplateText(QString::fromUtf8(f.readAll()));
    // The file's text stays in the editor even when it cannot be previewed; false then means the
    // reason stands in the error label, not in a message box.
    return refreshPreview();
}

bool ReportDesigner::saveFile(const QString& path)
{
    // What is written is the template as parsed and turned back into XML, so the file can differ
    // in form from the typed text. The caller's report is not touched.
    Report check;
    if (!check.loadFromXml(templateText())) {  // never write a template that cannot be read back
        showError(check.errorString());
        return false;
    }
    if (!check.save(path)) {
        showError(check.errorString());
        return false;
    }
    return true;
}

void ReportDesigner::accept()
{
    // On failure the report keeps its former template and the dialog stays open with the text. On
    // success loadFromXml also drops the report's pages and its loaded path, so the caller has to
    // prepare it again before showing pages.
    if (!m_report.loadFromXml(templateText())) {
        showError(m_report.errorString());
        return;
    }
    QDialog::accept();
}
