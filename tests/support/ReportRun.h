#pragma once
// Running a report window the clerk's way: its statement opened as the base opens it, and
// Show (F2) with the preview caught, its pages written as a PDF to be looked at.
#include <QDir>
#include <QLineEdit>
#include <QStringList>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <vector>

#include "forms/qoReportForm.h"
#include "platform/report/ReportPdfExport.h"
#include "platform/report/ReportPreview.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/Windows.h"

namespace ombrit::test {

// The report window made and shown as the main window makes it for the user.
template <class TForm, class... Args>
std::unique_ptr<TForm> openReport(TqoGlobal& g, TMUser* User, int Menu, Args... More)
{
    std::unique_ptr<TForm> w(CreateForm<TForm>(nullptr, &g, User, Menu, More...));
    showActive(w.get());
    return w;
}

// The rows of one of the window's statements, each as column name -> text.
using Rows = std::vector<std::map<QString, QString>>;
Rows openRows(TqoGlobal& g, const QString& Sql);

// Types Text into a filter editor as the clerk does: its former text cleared, then key by key.
void typeFilter(QLineEdit* Edit, const QString& Text);

// The statement the window builds now (0 master, 1 first detail, 2 second detail, 3 setting).
QString statementOf(TFormqoReport& w, int Which);

// The pages of Show (F2); PdfName names the PDF written into OMBRIT_REPORT_OUT (or a
// temporary folder): reportPdfPath(PdfName). No preview: no page.
std::vector<ReportPage> showPages(TFormqoReport& w, const QString& PdfName);
QString reportPdfPath(const QString& PdfName);
// Show (F2) written to the PDF Name, which must show every one of Texts (separators aside).
void expectPdfShows(TFormqoReport& w, const QString& Name, const std::vector<const char*>& Texts);
// The text of a PDF as a reader sees it, read back with pdftotext (-layout); empty on failure.
QString pdfText(const QString& Path);
// A text without its separators: amounts read the same whatever the workstation's locale
// writes between thousands and before the cents.
QString bare(QString Text);
// A statement's amount as the tests write it: two decimals, a point.
QString money(const QString& Value);
// Every text of the pages, and the texts of the objects of one name.
QStringList pageTexts(const std::vector<ReportPage>& Pages);
QStringList namedTexts(const std::vector<ReportPage>& Pages, const QString& Name);

}  // namespace ombrit::test
