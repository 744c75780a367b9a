#pragma once
#include <QString>
#include <functional>
#include <vector>

class Report;
struct ReportPage;

namespace ReportPdfExport {
// Lays the report out and writes it page by page, keeping no page in memory.
bool write(Report& report, const QString& path, QString* error = nullptr);
// Writes pages already laid out.
bool writePages(const std::vector<ReportPage>& pages, const QString& path, QString* error = nullptr);
// Heard before each page is written (the pages written so far); false stops the export,
// and the file is removed.
using Step = std::function<bool(int pagesDone)>;
// Writes Count pages that Page gives one at a time (the preview's store).
bool writePages(int count, const std::function<ReportPage(int)>& page, const QString& path,
                QString* error = nullptr, const Step& step = {});
}
