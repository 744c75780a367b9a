#pragma once
#include <QString>
#include <vector>

class Report;
struct ReportPage;

namespace ReportPdfExport {
// Lays the report out and writes it page by page, keeping no page in memory.
bool write(Report& report, const QString& path, QString* error = nullptr);
// Writes pages already laid out (the preview's).
bool writePages(const std::vector<ReportPage>& pages, const QString& path, QString* error = nullptr);
}
