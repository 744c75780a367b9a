#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportPageStore.h"
#include "platform/report/ReportPdfExport.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportXlsxExport.h"
#include "tests/report/ReportTestSupport.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QImage>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace reporttest;

namespace {

// The <c> element of a cell, e.g. cell(xml, "B3").
QString cell(const QString& sheet, const QString& ref)
{
    const QRegularExpression re(QStringLiteral("<c r=\"%1\"[^>]*(/>|>.*?</c>)").arg(ref));
    return re.match(sheet).captured(0);
}

class Listing : public ::testing::Test {
protected:
    void SetUp() override
    {
        rows = dataset({"No:i", "Nama:s", "Tgl:d", "Jml:m"}, {});
        for (int i = 1; i <= 40; ++i)
            rows->appendRow({i, i == 2 ? QStringLiteral("=SUM(A1:A9)") : QStringLiteral("Barang %1").arg(i),
                             QDate(2019, 3, 5), money(i == 3 ? "-1234.5" : "1234.5")});
        report.setDataset("frxDBDataset", rows.get());
        loadXml(report, R"(<report><page paper="HalfPage">
          <band type="pageHeader" height="10"><text width="100" height="10">Halaman [Page#] dari [TotalPages#]</text></band>
          <band type="columnHeader" height="6">
            <text width="15" height="6" bold="true">No</text><text left="15" width="60" height="6" bold="true">Nama</text>
            <text left="75" width="30" height="6" bold="true">Tanggal</text><text left="105" width="40" height="6" bold="true">Jumlah</text></band>
          <band type="masterData" dataset="frxDBDataset" height="6">
            <text width="15" height="6">[frxDBDataset."No"]</text><text left="15" width="60" height="6">[frxDBDataset."Nama"]</text>
            <text left="75" width="30" height="6" format="dd/mm/yyyy">[frxDBDataset."Tgl"]</text>
            <text left="105" width="40" height="6" format="#,##0.##;(#,##0.##);-">[frxDBDataset."Jml"]</text></band>
          <band type="summary" height="12">
            <text left="15" width="60" height="6">Total</text>
            <text left="105" width="40" height="6" format="#,##0.##;(#,##0.##);-">[SUM(frxDBDataset."Jml")]</text>
            <text left="15" top="6" width="60" height="6">Baris: [COUNT()]</text></band>
        </page></report>)");
    }
    std::unique_ptr<ReportMemoryDataset> rows;
    Report report;
    QTemporaryDir dir;
};

}  // namespace

TEST_F(Listing, XlsxHasTypedCellsAndTextNeverBecomesAFormula)
{
    // the callers' Excel-friendly formats
    for (ReportObject* o : report.textObjects())
        if (o->displayFormat == "#,##0.##;(#,##0.##);-") o->displayFormat = "#,##0.##;(#,##0.##)";
        else if (o->displayFormat == "dd/mm/yyyy") o->displayFormat = "mm/dd/yyyy";
    ASSERT_TRUE(report.prepare());
    ASSERT_GT(report.pages().size(), 1u);  // the column header repeats on paper, not in the sheet
    const QString path = dir.filePath("listing.xlsx");
    QString error;
    ASSERT_TRUE(ReportXlsxExport::write(report, path, &error)) << error.toStdString();
    const QString sheet = QString::fromUtf8(readZipEntry(path, "xl/worksheets/sheet1.xml"));
    const QString styles = QString::fromUtf8(readZipEntry(path, "xl/styles.xml"));
    ASSERT_FALSE(sheet.isEmpty());
    EXPECT_FALSE(sheet.contains("<f>"));           // no formulas at all
    EXPECT_FALSE(sheet.contains("Halaman"));        // page headers are left out
    EXPECT_EQ(sheet.count("Tanggal"), 1);           // the column header once
    // row 1 the column header, rows 2.. the data; columns follow the left edges
    EXPECT_TRUE(cell(sheet, "A1").contains("No"));
    EXPECT_TRUE(cell(sheet, "D1").contains("Jumlah"));
    const QString number = cell(sheet, "A2");
    EXPECT_FALSE(number.contains("t=\"")) << number.toStdString();     // a number cell has no text type
    EXPECT_TRUE(number.contains("<v>1</v>")) << number.toStdString();
    EXPECT_TRUE(cell(sheet, "D2").contains("<v>1234.5</v>"));
    EXPECT_TRUE(cell(sheet, "D4").contains("<v>-1234.5</v>"));
    const QString date = cell(sheet, "C2");
    EXPECT_TRUE(date.contains("<v>43529</v>")) << date.toStdString();  // 5 March 2019 as a serial date
    EXPECT_FALSE(date.contains("t=\""));
    const QString formulaLike = cell(sheet, "B3");
    EXPECT_TRUE(formulaLike.contains("t=\"inlineStr\"") || formulaLike.contains("t=\"s\"")) << formulaLike.toStdString();
    EXPECT_TRUE(formulaLike.contains("=SUM(A1:A9)")) << formulaLike.toStdString();
    EXPECT_TRUE(cell(sheet, "B2").contains("Barang 1"));
    // the summary: two heights make two rows; the total is typed
    EXPECT_TRUE(cell(sheet, "B42").contains("Total"));
    EXPECT_TRUE(cell(sheet, "D42").contains("<v>46911</v>")) << cell(sheet, "D42").toStdString();
    EXPECT_TRUE(cell(sheet, "B43").contains("Baris: 40"));
    // the number and date formats travel into the workbook
    EXPECT_TRUE(styles.contains("formatCode=\"#,##0.##;(#,##0.##)\"")) << styles.toStdString();
    EXPECT_TRUE(styles.contains("formatCode=\"mm/dd/yyyy\""));
}

// A date or figure that follows a caption's colon or words in one text stands in a cell of its
// own, typed in the text's format, with the words in the text's cell; a text that ends in a
// name stays whole.
TEST(Xlsx, AValueAfterItsCaptionGoesIntoACellOfItsOwn)
{
    auto master = dataset({"Tgl:d", "Nama:s", "Netto:m"}, {{QDate(2026, 9, 30), QStringLiteral("Budi"), money("-1500.5")}});
    Report report;
    report.setDataset("frxDBDatasetMaster", master.get());
    loadXml(report, R"(<report><page paper="A4">
      <band type="reportTitle" height="15">
        <text width="30" height="5">Tanggal</text>
        <text left="30" width="60" height="5" format="dd MMMM yyyy">: [frxDBDatasetMaster."Tgl"]</text>
        <text top="5" width="30" height="5">Kepada</text>
        <text left="30" top="5" width="60" height="5" format="dd MMMM yyyy">: [frxDBDatasetMaster."Nama"]</text>
        <text top="10" width="90" height="5" format="#,##0.00">Jumlah [frxDBDatasetMaster."Netto"]</text>
      </band></page></report>)");
    QTemporaryDir dir;
    const QString path = dir.filePath("slip.xlsx");
    QString error;
    ASSERT_TRUE(ReportXlsxExport::write(report, path, &error)) << error.toStdString();
    const QString sheet = QString::fromUtf8(readZipEntry(path, "xl/worksheets/sheet1.xml"));
    const QString styles = QString::fromUtf8(readZipEntry(path, "xl/styles.xml"));
    // columns: the captions (A), the value of the words in A (B), the colon (C), its date (D)
    EXPECT_TRUE(cell(sheet, "A1").contains("<t>Tanggal</t>")) << sheet.toStdString();
    EXPECT_TRUE(cell(sheet, "C1").contains("<t>:</t>")) << sheet.toStdString();
    const QString date = cell(sheet, "D1");
    EXPECT_TRUE(date.contains("<v>46295</v>") && !date.contains("t=\"")) << date.toStdString();
    EXPECT_TRUE(styles.contains("formatCode=\"dd mmmm yyyy\"")) << styles.toStdString();
    EXPECT_TRUE(cell(sheet, "C2").contains("<t>: Budi</t>"));
    EXPECT_TRUE(cell(sheet, "D2").isEmpty()) << cell(sheet, "D2").toStdString();
    EXPECT_TRUE(cell(sheet, "A3").contains("<t>Jumlah</t>")) << sheet.toStdString();
    const QString amount = cell(sheet, "B3");
    EXPECT_TRUE(amount.contains("<v>-1500.5</v>") && !amount.contains("t=\"")) << sheet.toStdString();
    EXPECT_FALSE(sheet.contains("September"));
}

// An address whose last line is empty (a party with a name and no street yet) ends in a line
// break; its cell holds the lines that have text, so no empty line lifts it over the row above.
TEST(Xlsx, AnAddressKeepsItsLinesButNoEmptyLastOne)
{
    auto master = dataset({"Alamat:s"}, {{QStringLiteral("PT Budi\n")}, {QStringLiteral("PT Budi\nJl. Mawar 1\r\n\n")},
                                          {QStringLiteral("\n")}});
    Report report;
    report.setDataset("frxDBDatasetMaster", master.get());
    loadXml(report, R"(<report><page paper="A4">
      <band type="masterData" dataset="frxDBDatasetMaster" height="10">
        <text width="30" height="5">Kepada Yth</text>
        <text top="5" width="90" height="5" stretch="true">[frxDBDatasetMaster."Alamat"]</text>
      </band></page></report>)");
    QTemporaryDir dir;
    const QString path = dir.filePath("alamat.xlsx");
    QString error;
    ASSERT_TRUE(ReportXlsxExport::write(report, path, &error)) << error.toStdString();
    const QString sheet = QString::fromUtf8(readZipEntry(path, "xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(cell(sheet, "A2").contains(">PT Budi</t>")) << sheet.toStdString();
    // (a cell of two lines, which cell() does not match across)
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"A4\"[^>]*><is><t[^>]*>PT Budi\nJl. Mawar 1</t>"))))
        << sheet.toStdString();
    EXPECT_TRUE(cell(sheet, "A5").contains("Kepada Yth")) << sheet.toStdString();
    EXPECT_TRUE(cell(sheet, "A6").isEmpty()) << sheet.toStdString();  // nothing but line breaks: no cell
}

TEST_F(Listing, XlsxToAnUnwritablePlaceFailsAndSaysSo)
{
    QString error;
    EXPECT_FALSE(ReportXlsxExport::write(report, dir.filePath("no/such/folder/x.xlsx"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReportXlsxExport::excelFormat("d MMMM yyyy hh:nn", true), "d mmmm yyyy hh:mm");
}

TEST_F(Listing, PdfIsWrittenPageByPage)
{
    const QString path = dir.filePath("listing.pdf");
    QString error;
    ASSERT_TRUE(ReportPdfExport::write(report, path, &error)) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    ASSERT_TRUE(report.prepare());
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 0 + int(report.pages().size()))
        << "pages in the file";
    EXPECT_FALSE(ReportPdfExport::write(report, dir.filePath("no/such/folder/x.pdf"), &error));
}

TEST_F(Listing, PreviewCountsOnlyARealPrintOrExport)
{
    ASSERT_TRUE(report.prepare());
    ReportPreview preview(report);
    preview.show();
    EXPECT_FALSE(preview.printed());
    EXPECT_FALSE(preview.exported());
    auto* label = preview.findChild<QLabel*>("LabelPage");
    ASSERT_NE(label, nullptr);
    const int pages = preview.pageCount();
    EXPECT_EQ(label->text(), QStringLiteral("Halaman 1 dari %1").arg(pages));
    QTest::mouseClick(preview.findChild<QPushButton*>("ButtonLast"), Qt::LeftButton);
    EXPECT_EQ(preview.currentPage(), pages - 1);
    QTest::mouseClick(preview.findChild<QPushButton*>("ButtonNext"), Qt::LeftButton);
    EXPECT_EQ(preview.currentPage(), pages - 1);  // stays on the last page
    QTest::mouseClick(preview.findChild<QPushButton*>("ButtonFirst"), Qt::LeftButton);
    EXPECT_EQ(preview.currentPage(), 0);

    // a cancelled save is no export
    QStringList messages;
    preview.showError = [&messages](const QString& m) { messages << m; };
    preview.askSaveFile = [](const QString&, const QString&, const QString&) { return QString(); };
    QTest::mouseClick(preview.findChild<QPushButton*>("ButtonSaveExcel"), Qt::LeftButton);
    EXPECT_FALSE(preview.exported());
    // a failed one neither, and it says why
    preview.askSaveFile = [this](const QString&, const QString&, const QString&) { return dir.filePath("none/x.pdf"); };
    QTest::mouseClick(preview.findChild<QPushButton*>("ButtonSavePdf"), Qt::LeftButton);
    EXPECT_FALSE(preview.exported());
    EXPECT_EQ(messages.size(), 1);
    // a finished one counts and is signalled
    QString signalled;
    QObject::connect(&preview, &ReportPreview::reportExported, [&signalled](const QString& p) { signalled = p; });
    preview.askSaveFile = [this](const QString&, const QString&, const QString&) { return dir.filePath("p.xlsx"); };
    QTest::mouseClick(preview.findChild<QPushButton*>("ButtonSaveExcel"), Qt::LeftButton);
    EXPECT_TRUE(preview.exported());
    EXPECT_EQ(signalled, dir.filePath("p.xlsx"));
    EXPECT_FALSE(preview.printed());

    // printing (to a PDF printer here) counts as printed
    bool printedSignal = false;
    QObject::connect(&preview, &ReportPreview::reportPrinted, [&printedSignal] { printedSignal = true; });
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("printed.pdf"));
    ASSERT_TRUE(preview.printTo(printer));
    EXPECT_TRUE(preview.printed());
    EXPECT_TRUE(printedSignal);
    EXPECT_GT(QFile(dir.filePath("printed.pdf")).size(), 0);
}

// A name stored with characters the report's font lacks (an emoji) prints their shapes from
// the fallback font the set-up installs, not the empty box of a missing glyph: the PDF page,
// drawn by a PDF reader, shows the emoji otherwise than a character no font has.
TEST(PdfText, CharactersOutsideTheReportFontPrintTheirShapes)
{
    QTemporaryDir dir;
    int n = 0;
    const auto drawn = [&](const QString& Text) {
        Report report;
        loadXml(report, QStringLiteral(R"(<report><page paper="A4">
          <band type="reportTitle" height="20"><text width="30" height="20" size="28">%1</text></band>
        </page></report>)").arg(Text));
        const QString pdf = dir.filePath(QStringLiteral("t%1.pdf").arg(++n));
        QString error;
        EXPECT_TRUE(ReportPdfExport::write(report, pdf, &error)) << error.toStdString();
        QProcess ppm;
        ppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                               QStringLiteral("-singlefile"), pdf, pdf});
        EXPECT_TRUE(ppm.waitForFinished(60000) && ppm.exitCode() == 0) << ppm.readAllStandardError().toStdString();
        return QImage(pdf + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
    };
    const QImage emoji = drawn(QString::fromUtf8("\xF0\x9F\x98\x80"));  // U+1F600
    const QImage none = drawn(QString::fromUcs4(U"\U0010FFFD"));
    const QImage blank = drawn(QStringLiteral(" "));
    ASSERT_FALSE(emoji.isNull());
    EXPECT_NE(emoji, none);
    EXPECT_NE(emoji, blank);
}

// A name that wraps is printed on the lines the layout gave its box: every word of it lies
// above the text the box pushed down, whatever the width and size. Read back from the PDF's
// word positions, since the layout's own measure cannot see how the page was painted.
TEST(PdfText, AWrappedTextPrintsOnTheLinesItsBoxWasGiven)
{
    const QString name = QStringLiteral("PT Sumber Rejeki Makmur Sentosa Abadi Jaya Perkasa Nusantara");
    QTemporaryDir dir;
    int n = 0;
    for (const double size : {7.0, 8.0, 9.0})
        for (double width = 14; width <= 40; width += 0.5) {
            Report report;
            loadXml(report, QStringLiteral(R"(<report><page paper="A4">
              <band type="reportTitle" height="8">
                <text width="%1" height="4" size="%2" stretch="true">%3</text>
                <text top="4" width="%1" height="4" size="%2">ZZEND</text></band>
            </page></report>)").arg(width).arg(size).arg(name));
            const QString pdf = dir.filePath(QStringLiteral("w%1.pdf").arg(++n));
            QString error;
            ASSERT_TRUE(ReportPdfExport::write(report, pdf, &error)) << error.toStdString();
            QProcess words;
            words.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
            ASSERT_TRUE(words.waitForFinished(60000) && words.exitCode() == 0);
            const QString html = QString::fromUtf8(words.readAllStandardOutput());
            static const QRegularExpression word(QStringLiteral(R"re(yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)<)re"));
            double endTop = -1, lowest = 0;
            QStringList seen;
            for (auto m = word.globalMatch(html); m.hasNext();) {
                const auto w = m.next();
                if (w.captured(3) == u"ZZEND") endTop = w.captured(1).toDouble();
                else { lowest = std::max(lowest, w.captured(2).toDouble()); seen << w.captured(3); }
            }
            ASSERT_GT(endTop, 0);
            EXPECT_EQ(seen.join(QLatin1Char(' ')), name) << width << " mm at " << size << " pt";
            EXPECT_LE(lowest, endTop + 0.5) << width << " mm at " << size << " pt: the name runs under what follows it";
        }
}

// A landscape page opens at the page's width, whole, and follows the window's width; a
// chosen zoom stays as chosen.
TEST(Preview, OpensAtPageWidth)
{
    Report report;
    loadXml(report, R"(<report><page paper="A4" orientation="landscape">
      <band type="reportTitle" height="10"><text width="270" height="10">Neraca Saldo</text></band>
    </page></report>)");
    ASSERT_TRUE(report.prepare());
    ReportPreview preview(report);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview, 60000));
    auto* zoom = preview.findChild<QComboBox*>("ComboBoxZoom");
    auto* scroll = preview.findChild<QScrollArea*>();
    ASSERT_NE(zoom, nullptr);
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(zoom->currentText(), QStringLiteral("Lebar Halaman"));
    const auto fits = [&] {
        const int page = scroll->widget()->width(), room = scroll->viewport()->width();
        return page <= room && page >= room - scroll->verticalScrollBar()->sizeHint().width() - 8;
    };
    EXPECT_TRUE(fits()) << scroll->widget()->width() << " in " << scroll->viewport()->width();
    preview.resize(preview.width() - 200, preview.height());
    EXPECT_TRUE(QTest::qWaitFor(fits, 60000)) << scroll->widget()->width() << " in " << scroll->viewport()->width();
    zoom->setCurrentIndex(zoom->findText(QStringLiteral("100%")));
    const int atHundred = scroll->widget()->width();
    preview.resize(preview.width() + 100, preview.height());
    QCoreApplication::processEvents();
    EXPECT_EQ(scroll->widget()->width(), atHundred);
}

TEST_F(Listing, DesignerEditsWithALivePreview)
{
    ReportDesigner designer(report);
    QStringList messages;
    designer.showError = [&messages](const QString& m) { messages << m; };
    auto* edit = designer.findChild<QPlainTextEdit*>("EditTemplate");
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->toPlainText().contains("[frxDBDataset.\"Nama\"]"));
    ASSERT_FALSE(designer.previewReport().pages().empty());  // the current data, laid out
    EXPECT_EQ(designer.previewReport().pages()[0].texts().value(1), "No");

    // an edit naming a field the data lacks: the preview says so, the report stays as it was
    designer.setTemplateText(edit->toPlainText().replace("[frxDBDataset.\"Nama\"]", "[frxDBDataset.\"Namaa\"]"));
    EXPECT_FALSE(designer.refreshPreview());
    EXPECT_TRUE(designer.previewError().contains("Namaa")) << designer.previewError().toStdString();
    // a text that is no template is neither saved nor taken
    designer.setTemplateText("<report><page>");
    EXPECT_FALSE(designer.refreshPreview());
    EXPECT_FALSE(designer.previewError().isEmpty());
    EXPECT_FALSE(designer.saveFile(dir.filePath("unreadable.fr3")));
    EXPECT_FALSE(QFile::exists(dir.filePath("unreadable.fr3")));
    designer.accept();
    EXPECT_NE(designer.result(), QDialog::Accepted);
    EXPECT_EQ(messages.size(), 2);
    EXPECT_EQ(report.reportTemplate().pages[0]->bands.size(), 4u);  // the report keeps its template

    // a good edit: previewed at once on the same data, saved, and taken by the report on OK
    designer.setTemplateText(R"(<report><page paper="A4" orientation="landscape"><band type="masterData" dataset="frxDBDataset" height="5">
      <text name="MemoNew" width="50" height="5">[frxDBDataset."Nama"]</text></band></page></report>)");
    ASSERT_TRUE(designer.refreshPreview()) << designer.previewError().toStdString();
    EXPECT_EQ(designer.previewReport().pages()[0].texts().value(0), "Barang 1");
    ASSERT_TRUE(designer.saveFile(dir.filePath("new.fr3")));
    Report saved;
    ASSERT_TRUE(saved.load(dir.filePath("new.fr3")));
    EXPECT_NE(saved.FindObject("MemoNew"), nullptr);
    designer.accept();
    EXPECT_EQ(designer.result(), QDialog::Accepted);
    EXPECT_NE(report.FindObject("MemoNew"), nullptr);
    EXPECT_TRUE(report.reportTemplate().pages[0]->landscape());
}

// The preview keeps its pages packed: each unpacks to exactly the page the layout gave, a
// stretched note and a value of every kind included, in a small part of the room.
TEST_F(Listing, PackedPagesUnpackExactlyAndTakeLittleRoom)
{
    for (int i = 41; i <= 1500; ++i)
        rows->appendRow({i, QStringLiteral("Barang %1 dengan catatan yang panjang sekali, %2").arg(i).arg(QString(i % 7 * 9, u'x')),
                         i % 5 ? QVariant(QDate(2019, 3, 5).addDays(i)) : QVariant(QMetaType(QMetaType::QDate)),
                         money(i % 3 ? "1234.5" : "-0.25")});
    loadXml(report, R"(<report><page paper="A4">
      <band type="pageHeader" height="10"><text width="100" height="10">Halaman [Page#] dari [TotalPages#]</text></band>
      <band type="masterData" dataset="frxDBDataset" height="5">
        <text width="15" height="5">[frxDBDataset."No"]</text>
        <text left="15.3" width="60.7" height="5" stretch="true">[frxDBDataset."Nama"]</text>
        <text left="75" width="30" height="5" format="dd/mm/yyyy">[frxDBDataset."Tgl"]</text>
        <text left="105" width="40" height="5" format="#,##0.##;(#,##0.##);-">[frxDBDataset."Jml"]</text>
        <line left="0" top="5" width="150" height="0"/></band>
      <band type="summary" height="6"><text left="105" width="40" height="6">[SUM(frxDBDataset."Jml")]</text></band>
    </page></report>)");
    ASSERT_TRUE(report.prepare());
    ReportPageStore store;
    ASSERT_TRUE(store.build(report));
    ASSERT_EQ(store.count(), int(report.pages().size()));
    ASSERT_GT(store.count(), 20);
    qint64 items = 0;
    int stretched = 0;
    for (int p = 0; p < store.count(); ++p) {
        const ReportPage& laid = report.pages()[size_t(p)];
        const ReportPage packed = store.page(p);
        ASSERT_EQ(packed.number, laid.number);
        ASSERT_EQ(packed.width, laid.width);
        ASSERT_EQ(packed.height, laid.height);
        ASSERT_EQ(packed.items.size(), laid.items.size());
        for (size_t i = 0; i < laid.items.size(); ++i) {
            const ReportItem& a = laid.items[i];
            const ReportItem& b = packed.items[i];
            ASSERT_EQ(b.object, a.object);
            ASSERT_EQ(b.kind, a.kind);
            ASSERT_EQ(b.name, a.name);
            ASSERT_EQ(b.rect, a.rect) << p << ' ' << i;
            ASSERT_EQ(b.text, a.text);
            ASSERT_EQ(b.value, a.value) << qPrintable(a.text);
            ASSERT_EQ(b.value.metaType(), a.value.metaType());
            ASSERT_EQ(b.displayFormat, a.displayFormat);
            ASSERT_EQ(b.bandKind, a.bandKind);
            ASSERT_EQ(b.bandSeq, a.bandSeq);
            ASSERT_EQ(b.fontSize, a.fontSize) << qPrintable(a.text);
            ASSERT_EQ(b.overflow, a.overflow) << qPrintable(a.text);
            if (a.object && a.rect.height() > a.object->height) ++stretched;
        }
        items += qint64(laid.items.size());
    }
    EXPECT_GT(stretched, 0);
    // A tenth of what the laid-out items take before their texts' own room.
    EXPECT_LT(store.bytes(), items * qint64(sizeof(ReportItem)) / 10) << store.bytes() << " bytes for " << items << " items";
}
