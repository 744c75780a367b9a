// The xlsx writer and the template editor, checked on the XML they leave in the file.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include "platform/spreadsheet/XlsxTemplate.h"
#include "platform/spreadsheet/XlsxWriter.h"
#include "tests/spreadsheet/XlsxReadBack.h"

using ombrit::test::XlsxReadBack;

// Writes one cell of each kind, then compares what the file holds. The writer takes row and column
// counted from 1, the read-back takes names, so (2, 1) here is A2 below and (3, 2) is B3.
TEST(XlsxWriter, WritesTypedCellsFormatsAndFormulas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("typed.xlsx"));
    XlsxWorkbook book(path);
    XlsxSheet* sheet = book.addSheet(QStringLiteral("Sheet1"));
    ASSERT_NE(sheet, nullptr);

    XlsxCellFormat money;
    money.numberFormat = QStringLiteral("#,##0.00;(#,##0.00)");
    money.align = XlsxCellFormat::Align::Right;
    XlsxCellFormat date;
    date.numberFormat = QStringLiteral("dd-mmm-yyyy");
    XlsxCellFormat head;
    head.bold = true;
    head.fontSize = 18;
    head.top = head.bottom = XlsxCellFormat::Border::Thin;

    sheet->writeText(1, 1, QStringLiteral("=HYPERLINK(\"http://x\")"), head);
    sheet->writeText(1, 2, QStringLiteral("Nama Barang é"));
    sheet->writeNumber(2, 1, 1500.25, money);
    sheet->writeNumber(3, 1, -7, money);
    sheet->writeDate(2, 2, QDate(2024, 3, 15), date);
    sheet->writeDateTime(3, 2, QDateTime(QDate(2024, 3, 15), QTime(12, 0)), date);
    // The result handed over matches the cells above: 1500.25 - 7 = 1493.25. The next formula has
    // no leading "=" and no result; both must be stored without the sign.
    sheet->writeFormula(4, 1, QStringLiteral("=SUM(A2:A3)"), 1493.25, money);
    sheet->writeFormula(5, 1, QStringLiteral("A2*2"), money);
    sheet->setColumnWidth(2, 25);
    // The file is complete only after close(), so this has to succeed before anything is read
    // back. The next check makes sure no working file is left beside it.
    ASSERT_TRUE(book.close()) << book.error().toStdString();
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".tmp")));

    XlsxReadBack x(path);
    ASSERT_TRUE(x.ok());
    // A text starting with "=" is stored as a string, not a formula.
    EXPECT_EQ(x.cell("A1").type, "s");
    EXPECT_TRUE(x.cell("A1").formula.isEmpty());
    EXPECT_EQ(x.cell("A1").text, "=HYPERLINK(\"http://x\")");
    EXPECT_EQ(x.cell("B1").text, "Nama Barang é");
    EXPECT_TRUE(x.style("A1").bold);
    EXPECT_EQ(x.style("A1").fontSize, 18);
    EXPECT_EQ(x.style("A1").top, "thin");
    EXPECT_EQ(x.style("A1").bottom, "thin");

    EXPECT_EQ(x.cell("A2").type, "");
    EXPECT_EQ(x.cell("A2").value, "1500.25");
    EXPECT_EQ(x.style("A2").numberFormat, "#,##0.00;(#,##0.00)");
    EXPECT_EQ(x.style("A2").align, "right");
    EXPECT_EQ(x.cell("A3").value, "-7");

    // Dates are serial day numbers: 15 March 2024 is day 45366.
    EXPECT_EQ(x.cell("B2").type, "");
    EXPECT_EQ(x.cell("B2").value, "45366");
    // Compared as a number because the time is a fraction of the day: noon adds 12 / 24, so 45366
    // becomes 45366.5.
    EXPECT_EQ(x.cell("B3").value.toDouble(), 45366.5);
    EXPECT_EQ(x.style("B2").numberFormat, "dd-mmm-yyyy");

    // A formula carries the result given, or none for the reader to work out (never a 0).
    EXPECT_EQ(x.cell("A4").formula, "SUM(A2:A3)");
    EXPECT_EQ(x.cell("A4").value, "1493.25");
    EXPECT_EQ(x.style("A4").numberFormat, "#,##0.00;(#,##0.00)");
    EXPECT_EQ(x.cell("A5").formula, "A2*2");
    EXPECT_EQ(x.cell("A5").value, "");
    // Width 25 at 7 pixels a character plus 5 pixels of padding is 180 pixels, and 180 / 7 =
    // 25.714.
    EXPECT_NEAR(x.columnWidth(2), 25.71, 0.01);  // stored with the cell padding
}

TEST(XlsxWriter, FailedSaveLeavesNoFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing-folder/out.xlsx"));
    XlsxWorkbook book(path);
    XlsxSheet* sheet = book.addSheet(QStringLiteral("Sheet1"));
    // The test accepts a sheet or none at this point; what it demands is that close() reports the
    // failure.
    if (sheet)
        sheet->writeNumber(1, 1, 1);
    EXPECT_FALSE(book.close());
    EXPECT_FALSE(book.error().isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

TEST(XlsxWriter, KeepsAnExistingFileWhenAWriteFails)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.xlsx"));
    {
        // The block ends the QFile's life, so "old" is on disk before the workbook takes the same
        // path.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    {
        // The workbook is destroyed before the file is looked at, so the checks below also cover
        // what its destructor does.
        XlsxWorkbook book(path);
        XlsxSheet* sheet = book.addSheet(QStringLiteral("Sheet1"));
        ASSERT_NE(sheet, nullptr);
        sheet->writeNumber(2000000, 1, 1);  // beyond the last row: the workbook is refused
        EXPECT_FALSE(book.close());
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "old");
    // Hidden files are counted too, so a leftover under a dot name would show; the one file
    // expected is keep.xlsx.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(XlsxWriter, CellNames)
{
    // Column letters count in 26s without a zero digit, so the cases sit on the carries: 52 = 1 *
    // 26 + 26 is AZ, 53 = 2 * 26 + 1 is BA, and 702 = 26 * 26 + 26 is ZZ.
    const QList<QPair<int, QString>> cases = {{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {702, "ZZ"}};
    for (const auto& [col, name] : cases)
        EXPECT_EQ(XlsxSheet::columnName(col), name) << col;
    // The arguments are first row, last row and column, and the formula comes without a leading
    // "=".
    EXPECT_EQ(XlsxSheet::sumFormula(5, 9, 52), "SUM(AZ5:AZ9)");
}

TEST(XlsxRef, ShiftsRowsBelowADeletedRow)
{
    struct Case {
        QString in, sheet;
        bool unqualified;
        QString out;
    };
    // Row 1 is the deleted row in each case, so a reference to row 1 stays and those below lose
    // one, with or without "$". LOG10 and the quoted "A5" only look like references and must stay
    // as they are. The flag tells whether a reference without a sheet name belongs to the edited
    // sheet: with false, a bare A5 is left alone, while one qualified with the sheet's own name
    // still moves.
    const QList<Case> cases = {
        {"SUM(B5:B9)", "", true, "SUM(B4:B8)"},
        {"$A$1+A2+$B$7", "", true, "$A$1+A1+$B$6"},
        {"LOG10(A5)", "", true, "LOG10(A4)"},
        {"\"A5\"&A5", "", true, "\"A5\"&A4"},
        {"Other!A5+A5", "Sheet1", true, "Other!A5+A4"},
        {"Sheet1!$A$1:$H$40", "Sheet1", false, "Sheet1!$A$1:$H$39"},
        {"'My Sheet'!A3:B3", "My Sheet", false, "'My Sheet'!A2:B2"},
        {"A5", "Sheet1", false, "A5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XlsxRef::shiftRowsUp(c.in, 1, c.sheet, c.unqualified), c.out) << c.in.toStdString();
}

namespace {
// A small template made the way a spreadsheet program saves one: shared strings,
// styles, a merge, a formula and a print area.
QString makeTemplate(const QString& path)
{
    // This library counts rows and columns from 0 while the template class counts from 1: the cell
    // written at (1, 1) is read as cellText(2, 2).
    lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Slip");
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);
    worksheet_write_string(ws, 0, 0, "<format>", nullptr);
    worksheet_write_string(ws, 1, 0, "Kepada", bold);
    worksheet_write_string(ws, 1, 1, "<md>Nama</md>", bold);
    worksheet_write_number(ws, 2, 0, 4, nullptr);
    worksheet_write_number(ws, 3, 0, 6, nullptr);
    // Stores 10, the sum of 4 and 6, as the formula's saved result, so that the test can see it
    // dropped after an edit.
    worksheet_write_formula_num(ws, 4, 0, "=SUM(A3:A4)", nullptr, 10);
    lxw_format* center = workbook_add_format(wb);
    format_set_align(center, LXW_ALIGN_CENTER);
    worksheet_merge_range(ws, 5, 0, 5, 2, "Terima kasih", center);
    // Covers A1:D10, more than the cells in use, so the test can tell the print area from the used
    // range.
    worksheet_print_area(ws, 0, 0, 9, 3);
    // Writes the file and frees the workbook with its sheets and formats; none of the pointers
    // above may be used after it.
    workbook_close(wb);
    return path;
}
}  // namespace

TEST(XlsxTemplate, ReadsEditsDeletesARowAndKeepsStyles)
{
    QTemporaryDir dir;
    const QString src = makeTemplate(dir.filePath(QStringLiteral("t.xlsx")));
    XlsxTemplate t;
    QString error;
    ASSERT_TRUE(t.open(src, error)) << error.toStdString();
    // The merged range A6:C6 sets both counts: its row is the sixth and it spans three columns.
    // The larger print area does not count.
    EXPECT_EQ(t.rowCount(), 6);
    EXPECT_EQ(t.columnCount(), 3);
    EXPECT_EQ(t.cellText(2, 2), "<md>Nama</md>");
    EXPECT_EQ(t.cellText(3, 1), "4");
    EXPECT_EQ(t.cellText(9, 9), "");

    // From here on all coordinates are those of the shortened sheet: "Kepada" moves from A2 to A1,
    // the 4 from A3 to A2 and the formula from A5 to A4.
    t.deleteRow(1);
    EXPECT_EQ(t.rowCount(), 5);
    EXPECT_EQ(t.cellText(1, 2), "<md>Nama</md>");
    t.setCellText(1, 2, QStringLiteral("=1+2"));
    t.setCellNumber(2, 2, 12.5);
    // D8 lies outside the five rows and three columns left, so the cell has to be created and the
    // sheet's dimension has to grow to A1:D8.
    t.setCellText(8, 4, QStringLiteral("baru"));
    // Empties the cell that held 4. The cell itself must remain in the file, as the exists check
    // below demands.
    t.setCellText(2, 1, QString());
    const QString out = dir.filePath(QStringLiteral("out.xlsx"));
    ASSERT_TRUE(t.saveAs(out, error)) << error.toStdString();

    XlsxReadBack x(out);
    ASSERT_TRUE(x.ok());
    EXPECT_EQ(x.cell("A1").text, "Kepada");
    EXPECT_TRUE(x.style("A1").bold);
    // The written text kept the cell's style and stayed text.
    EXPECT_EQ(x.cell("B1").type, "inlineStr");
    EXPECT_EQ(x.cell("B1").text, "=1+2");
    EXPECT_TRUE(x.cell("B1").formula.isEmpty());
    EXPECT_TRUE(x.style("B1").bold);
    EXPECT_EQ(x.cell("B2").value, "12.5");
    EXPECT_EQ(x.cell("D8").text, "baru");
    EXPECT_TRUE(x.cell("A2").exists);
    EXPECT_EQ(x.cell("A2").text, "");
    // The formula has moved up a row and its range with it, from A3:A4 to A2:A3.
    EXPECT_EQ(x.cell("A4").formula, "SUM(A2:A3)");
    EXPECT_EQ(x.cell("A4").value, "") << "the template's result is stale: the reader works it out";
    // The merge was A6:C6 in the template; like the print area further down, it has to follow the
    // deleted row.
    EXPECT_TRUE(x.sheetXml().contains("<mergeCell ref=\"A5:C5\"/>"));
    EXPECT_TRUE(x.sheetXml().contains("<dimension ref=\"A1:D8\"/>"));

    ZipPackage pkg;
    ASSERT_TRUE(pkg.load(out, error));
    const QString workbook = QString::fromUtf8(pkg.entry(QStringLiteral("xl/workbook.xml")));
    EXPECT_TRUE(workbook.contains("Slip!$A$1:$D$9")) << workbook.toStdString();
    // With the saved result gone, the workbook has to ask for a full calculation when it is
    // loaded.
    EXPECT_TRUE(workbook.contains("fullCalcOnLoad=\"1\""));

    // The template itself is untouched.
    XlsxTemplate again;
    ASSERT_TRUE(again.open(src, error));
    EXPECT_EQ(again.cellText(1, 1), "<format>");
}

TEST(XlsxTemplate, RefusesWhatIsNoWorkbook)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.xlsx"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a zip");
    // Closed first so that the bytes are on disk when the template opens the path.
    f.close();
    XlsxTemplate t;
    QString error;
    EXPECT_FALSE(t.open(path, error));
    EXPECT_FALSE(error.isEmpty());
    // A missing file is refused as well, here by an object whose previous open has already failed.
    EXPECT_FALSE(t.open(dir.filePath(QStringLiteral("none.xlsx")), error));
}
