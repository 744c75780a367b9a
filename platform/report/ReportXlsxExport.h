#pragma once
#include <QString>
#include <functional>

class Report;

// Writes a report as one worksheet: each band placement becomes a row (a band with objects at
// several heights, several rows), each distinct left edge of the template's texts a column.
// Page headers and footers are left out and the column header comes once. Texts that are one
// number or date expression become typed cells in the object's display format; every other
// text is written as text, never as a formula. Rows are streamed (constant memory).
namespace ReportXlsxExport {
// Step hears of each page laid out (its number); false stops the export, and the file is
// removed.
bool write(Report& report, const QString& path, QString* error = nullptr,
           const std::function<bool(int page)>& step = {});
// The display format in the workbook's format code (date letters in lower case, n = minutes).
QString excelFormat(const QString& displayFormat, bool isDate);
}
