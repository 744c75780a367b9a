/*
 * Loads a template from a file, a resource or XML text, and runs the layout engine over it with
 * the bound data sets. The pages go to the caller's sink through run, or are kept by prepare.
 * Failures return false and leave their text in the shared error string.
 */
#include "platform/report/Report.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

// Built-in layouts live in a static library: their resource has to be registered by hand.
static void initReportResources()
{
    // A static local is initialised once, so later loads skip the registration.
    static const bool done = [] { Q_INIT_RESOURCE(report); return true; }();
    Q_UNUSED(done);
}

Report::Report()
    : m_template(ReportTemplate::empty()), m_environment(ReportEnvironment::fromLocale())
{
}

bool Report::load(const QString& path, const QString& builtinResource)
{
    initReportResources();
    m_error.clear();
    QString source;
    if (!path.isEmpty() && QFileInfo(path).isFile()) source = path;
    else if (!builtinResource.isEmpty() && QFile::exists(builtinResource)) source = builtinResource;
    if (source.isEmpty()) {
        m_error = QStringLiteral("Template %1 tidak ditemukan.").arg(path);
        return false;
    }
    QFile f(source);
    if (!f.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("Template %1 tidak bisa dibuka: %2").arg(source, f.errorString());
        return false;
    }
    if (!loadFromXml(QString::fromUtf8(f.readAll()))) {
        m_error = QStringLiteral("%1: %2").arg(source, m_error);
        return false;
    }
    // Set last, because loadFromXml clears it.
    m_loadedFrom = source;
    return true;
}

bool Report::loadFromXml(const QString& xml)
{
    m_error.clear();
    // Parsed into a local template, so a failed parse leaves the current template and its pages
    // alone. On success the pages go, as they belong to the old template.
    ReportTemplate t;
    if (!t.fromXml(xml, &m_error)) return false;
    m_pages.clear();
    m_template = std::move(t);
    m_loadedFrom.clear();
    return true;
}

bool Report::save(const QString& path)
{
    QSaveFile f(path);
    // QSaveFile replaces the target only at commit, so a failed write leaves the former file
    // whole.
    if (!f.open(QIODevice::WriteOnly) || f.write(toXml().toUtf8()) < 0 || !f.commit()) {
        m_error = QStringLiteral("Template %1 tidak bisa disimpan: %2").arg(path, f.errorString());
        return false;
    }
    return true;
}

void Report::setDataset(const QString& name, const ReportDataset* dataset)
{
    if (dataset) m_datasets.insert(name.toLower(), dataset);
    else m_datasets.remove(name.toLower());
}

bool Report::prepare()
{
    m_pages.clear();
    // Pages are gathered aside and kept only if the whole run succeeds; a failure leaves none, not
    // a part.
    std::vector<ReportPage> pages;
    const bool ok = run([&pages](ReportPage& p) {
        pages.push_back(std::move(p));
        return true;
    });
    if (ok) m_pages = std::move(pages);
    return ok;
}

bool Report::run(const ReportLayout::Sink& sink)
{
    m_error.clear();
    ReportLayout layout(m_template, m_datasets, m_environment);
    if (!layout.run(sink)) {
        m_error = layout.errorString();
        return false;
    }
    return true;
}
