/*
 * Drives a report window from a test and gives back what it produced. showPages opens the preview
 * with F2, copies its pages and writes them as a PDF; pageTexts and namedTexts read those pages,
 * pdfText reads the file through pdftotext, and expectPdfShows runs the way from window to PDF
 * text. statementOf and openRows work below that, on the report's SQL and the rows a statement
 * returns.
 */
#include "tests/support/ReportRun.h"

#include <QProcess>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QSqlError>
#include <QProcess>
#include <gtest/gtest.h>

#include "foundation/query/qoQuery.h"

namespace ombrit::test {

// Typed key by key rather than set, so the edit emits textEdited as it does for a clerk.
void typeFilter(QLineEdit* Edit, const QString& Text)
{
    Edit->clear();
    Edit->setFocus();
    QTest::keyClicks(Edit, Text);
}

// A NULL comes back as an empty string, and of two columns with the same name the later one stays.
// A failed statement is a test failure and gives no rows.
Rows openRows(TqoGlobal& g, const QString& Sql)
{
    Rows rows;
    QSqlQuery q(g.Connection->Handle());
    EXPECT_TRUE(q.exec(Sql)) << q.lastError().text().toStdString() << "\n" << Sql.toStdString();
    while (q.next()) {
        std::map<QString, QString> row;
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            row[r.fieldName(i)] = q.value(i).toString();
        rows.push_back(row);
    }
    return rows;
}

QString statementOf(TFormqoReport& w, int Which)
{
    QStringList sql;
    switch (Which) {
    case 0:
        w.GetMasterSQL(sql);
        break;
    case 1:
        w.GetDetail1SQL(sql);
        break;
    case 2:
        w.GetDetail2SQL(sql);
        break;
    default:
        w.GetSettingSQL(sql);
        break;
    }
    return sql.join(QLatin1Char('\n'));
}

std::vector<ReportPage> showPages(TFormqoReport& w, const QString& PdfName)
{
    std::vector<ReportPage> pages;
    // Set up before F2 opens the preview; pages stays empty, and no PDF is written, when the modal
    // window is not a ReportPreview.
    whenModal([&](QWidget* m) {
        if (auto* preview = qobject_cast<ReportPreview*>(m))
            for (int i = 0; i < preview->pageCount(); ++i)
                pages.push_back(preview->page(i));
    });
    activeAgain(&w);
    QTest::keyClick(&w, Qt::Key_F2);
    if (!pages.empty()) {
        QString error;
        EXPECT_TRUE(ReportPdfExport::writePages(pages, reportPdfPath(PdfName), &error)) << error.toStdString();
    }
    return pages;
}

QString reportPdfPath(const QString& PdfName)
{
    // Static, so the folder outlives the call and its PDFs can still be read until the program
    // ends.
    static QTemporaryDir fallback;
    const QString dir = qEnvironmentVariable("OMBRIT_REPORT_OUT", fallback.path());
    return QDir(dir).filePath(PdfName + ".pdf");
}

QString pdfText(const QString& Path)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), Path, QStringLiteral("-")});
    const bool ok = text.waitForFinished(60000) && text.exitStatus() == QProcess::NormalExit && text.exitCode() == 0;
    EXPECT_TRUE(ok) << qPrintable(Path);
    return ok ? QString::fromUtf8(text.readAllStandardOutput()) : QString();
}

QStringList pageTexts(const std::vector<ReportPage>& Pages)
{
    QStringList all;
    for (const ReportPage& p : Pages)
        all << p.texts();
    return all;
}

QStringList namedTexts(const std::vector<ReportPage>& Pages, const QString& Name)
{
    QStringList found;
    for (const ReportPage& p : Pages)
        for (const ReportItem& item : p.items)
            if (item.name == Name)
                found << item.text;
    return found;
}

// 1.234,56 and 1,234.56 both become 123456, so texts match whichever separators the report prints.
QString bare(QString Text)
{
    return Text.remove(u'.').remove(u',');
}

// 1234.5 becomes 1234.50; empty or non-numeric text becomes 0.00.
QString money(const QString& Value)
{
    return QString::number(Value.toDouble(), 'f', 2);
}

void expectPdfShows(TFormqoReport& w, const QString& Name, const std::vector<const char*>& Texts)
{
    SCOPED_TRACE(Name.toStdString());
    const auto pages = showPages(w, Name);
    ASSERT_FALSE(pages.empty());
    const QString pdf = pdfText(reportPdfPath(Name));
    for (const char* t : Texts)
        EXPECT_TRUE(bare(pdf).contains(bare(QString::fromUtf8(t)))) << t << "\n" << qPrintable(pdf);
}

}  // namespace ombrit::test
