#pragma once
#include "platform/report/ReportEnvironment.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportTemplate.h"

#include <QHash>
#include <functional>
#include <vector>

class ReportDataset;

// A report document: its template, the data sets bound by name, and the pages it was last laid
// out into. At creation it holds one empty A4 page with 10 mm margins.
class Report {
public:
    Report();

    // The template file when it exists, else the built-in layout from the resource (for example
    // ":/report/SlipTJurnal.fr3"). A file that exists but cannot be read is an error, not a
    // reason to fall back. Neither there: false, and the template stays as it was.
    bool load(const QString& path, const QString& builtinResource = QString());
    bool loadFromXml(const QString& xml);
    bool save(const QString& path);
    QString toXml() const { return m_template.toXml(); }
    QString loadedFrom() const { return m_loadedFrom; }  // file path, resource path, or empty

    ReportTemplate& reportTemplate() { return m_template; }
    const ReportTemplate& reportTemplate() const { return m_template; }
    // The object of that name, or null when the template has none (not an error).
    ReportObject* FindObject(const QString& name) const { return m_template.findObject(name); }
    QList<ReportObject*> textObjects() const { return m_template.objects(ReportObjectKind::Text); }

    // Data sets are not owned; binding null removes the name.
    void setDataset(const QString& name, const ReportDataset* dataset);
    const ReportDataset* dataset(const QString& name) const { return m_datasets.value(name.toLower()); }
    const QHash<QString, const ReportDataset*>& datasets() const { return m_datasets; }
    void clearDatasets() { m_datasets.clear(); }

    ReportEnvironment& environment() { return m_environment; }
    void setEnvironment(const ReportEnvironment& environment) { m_environment = environment; }

    // Lays the report out and keeps the pages (preview, print, tests).
    bool prepare();
    const std::vector<ReportPage>& pages() const { return m_pages; }
    void clearPages() { m_pages.clear(); }
    // Lays the report out page by page into the sink and keeps nothing (large exports).
    bool run(const ReportLayout::Sink& sink);

    QString errorString() const { return m_error; }

private:
    ReportTemplate m_template;
    QHash<QString, const ReportDataset*> m_datasets;
    ReportEnvironment m_environment;
    std::vector<ReportPage> m_pages;
    QString m_loadedFrom;
    QString m_error;
};
