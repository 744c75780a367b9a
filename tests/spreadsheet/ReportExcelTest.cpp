// The Excel report export: sections written as typed cells, read back from the file.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "foundation/qoReportExcel.h"
#include "tests/spreadsheet/XlsxReadBack.h"
#include "tests/support/ScriptedDialogs.h"

using namespace ombrit::test;
namespace FT = TqoFieldType;

namespace {
// These texts are only keys into the tables of MemoryRows; no database runs them. A text without a
// table gives the "doesn't exist" error that the refusal tests rely on.
const QString kSales = QStringLiteral("SELECT * FROM qoSLTSJ");
const QString kCash = QStringLiteral("SELECT * FROM qoCBTKas");

// Each row brings its own trouble: the first a text that looks like a formula, the second a
// negative amount with a decimal comma, the third a NULL date, time and amount. The first two
// share a customer, for the test of hidden repeats.
MemoryRows::Table salesRows()
{
    MemoryRows::Table t;
    t.names = {"KdCust", "NoSJ", "TglSJ", "Jam", "QtySJ", "Jml", "IsLunas"};
    t.types = {FT::String, FT::String, FT::Date, FT::DateTime, FT::Integer, FT::Currency, FT::SmallInt};
    t.rows = {
        {"C01", "=cmd|' /C calc'!A0", QDate(2024, 3, 15), QDateTime(QDate(2024, 3, 15), QTime(9, 30)), 10, "1500.5000", 1},
        {"C01", "SJ/002", QDate(2024, 3, 16), QDateTime(QDate(2024, 3, 16), QTime(14, 5)), 3, "-20,25", 0},
        {"C02", "SJ/003", QVariant(), QVariant(), 2, QVariant(), 0},
    };
    return t;
}

// A ready exporter with title, subtitle and one query, to which each test adds its columns. The
// exporter owns the rows object; query is a plain pointer to it, for changing tables and reading
// what was opened, and is valid only while excel lives. The temporary folder and its files go with
// the fixture.
struct Fixture {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    MemoryRows* query = nullptr;
    std::unique_ptr<TqoReportExcel> excel;

    Fixture()
    {
        auto q = std::make_unique<MemoryRows>();
        // Taken before the move below, after which q is empty.
        query = q.get();
        query->tables.insert(kSales, salesRows());
        excel = std::make_unique<TqoReportExcel>(nullptr, dialogs, std::move(q));
        excel->Title = QStringLiteral("Rekapitulasi Penjualan");
        excel->SubTitle = QStringLiteral("Periode 1 Maret 2024 s/d 31 Maret 2024");
        excel->SQL = QStringList{kSales};
    }
    // Only builds the name; no file exists there until an export writes it.
    QString path(const QString& name = QStringLiteral("r.xlsx")) const { return dir.filePath(name); }
};
}  // namespace

TEST(ReportExcel, WritesTitleHeaderTypedRowsAndTotals)
{
    Fixture f;
    TExcelColList& c = f.excel->Columns;
    // The two flags at the end mean no total and hide repeats, as the checks on A8 and A6 show.
    c.AddWithTotalGroup("Customer", "KdCust", FT::String, 12, false, true);
    c.Add("No SJ", "NoSJ", FT::String, 15);
    c.Add("Tanggal", "TglSJ", FT::Date, 12);
    c.Add("Jam", "Jam", FT::DateTime, 18);
    c.AddWithTotal("Qty", "QtySJ", FT::Integer, 8, true);
    c.AddWithTotal("Jumlah", "Jml", FT::Currency, 14, true);
    c.Add("Lunas", "IsLunas", FT::Boolean, 6);
    // A source starting with = is a layout formula, not a field name: each field in angle brackets
    // is replaced by the row's value before the formula goes into the cell.
    c.AddWithTotal("Retur", "= -1 * <QtySJ>", FT::Integer, 8, true);
    c.Add("Catatan", "=\"No \" & <NoSJ>", FT::String, 20);
    ASSERT_TRUE(f.excel->Export(f.path()));
    // Export is silent on success; the closing message belongs to Run.
    EXPECT_TRUE(f.dialogs.shown.isEmpty() && f.dialogs.files.isEmpty());

    XlsxReadBack x(f.path());
    ASSERT_TRUE(x.ok());
    // Title block: bold 18 title, plain subtitle, one empty row.
    EXPECT_EQ(x.cell("A1").text, "Rekapitulasi Penjualan");
    EXPECT_TRUE(x.style("A1").bold);
    EXPECT_EQ(x.style("A1").fontSize, 18);
    EXPECT_EQ(x.cell("A2").text, "Periode 1 Maret 2024 s/d 31 Maret 2024");
    EXPECT_FALSE(x.style("A2").bold);
    EXPECT_FALSE(x.cell("A3").exists);

    // Header on row 4: bold captions between top and bottom borders.
    EXPECT_EQ(x.cell("A4").text, "Customer");
    EXPECT_EQ(x.cell("I4").text, "Catatan");
    for (const char* ref : {"A4", "E4", "I4"}) {
        EXPECT_TRUE(x.style(ref).bold) << ref;
        EXPECT_EQ(x.style(ref).top, "thin") << ref;
        EXPECT_EQ(x.style(ref).bottom, "thin") << ref;
    }
    EXPECT_EQ(x.style("E4").align, "right");

    // Rows 5-7: typed cells.
    EXPECT_EQ(x.cell("A5").text, "C01");
    EXPECT_FALSE(x.cell("A6").exists) << "repeated customer hidden";
    EXPECT_EQ(x.cell("A7").text, "C02");
    EXPECT_EQ(x.cell("B5").type, "s") << "a text starting with = stays text";
    EXPECT_EQ(x.cell("B5").text, "=cmd|' /C calc'!A0");
    EXPECT_TRUE(x.cell("B5").formula.isEmpty());
    EXPECT_EQ(x.style("B5").align, "left");

    // An empty type marks a plain number. A date is stored as a day count and only its format
    // makes it look like one: 1 January 2024 is day 45292, and 74 days later is 15 March, day
    // 45366.
    EXPECT_EQ(x.cell("C5").type, "");
    EXPECT_EQ(x.cell("C5").value, "45366");
    EXPECT_EQ(x.style("C5").numberFormat, "dd-mmm-yyyy");
    EXPECT_EQ(x.style("C5").align, "center");
    EXPECT_FALSE(x.cell("C7").exists) << "a NULL date leaves the cell empty";
    // The time is the fraction of a day: 9:30 is 9.5 / 24, about 0.396. It has no exact binary
    // form, hence the tolerance.
    EXPECT_NEAR(x.cell("D5").value.toDouble(), 45366 + 9.5 / 24, 1e-9);
    // The square brackets are quoted because bare ones have a meaning of their own in a number
    // format: [hh] would count elapsed hours.
    EXPECT_EQ(x.style("D5").numberFormat, "dd-mmm-yyyy \"[\"hh:mm\"]\"");

    EXPECT_EQ(x.cell("E5").value, "10");
    EXPECT_EQ(x.style("E5").numberFormat, "#,##0;(#,##0)");
    EXPECT_EQ(x.cell("F5").type, "");
    // The field delivers the text "1500.5000"; it has to arrive as a number, or the SUM below
    // would pass over it.
    EXPECT_EQ(x.cell("F5").value, "1500.5");
    EXPECT_EQ(x.cell("F6").value, "-20.25") << "a decimal comma reaches the file as a point";
    EXPECT_EQ(x.style("F5").numberFormat, "#,##0.00;(#,##0.00)");

    // A true value is shown as the letter v and a false one as no cell at all.
    EXPECT_EQ(x.cell("G5").text, "v");
    EXPECT_FALSE(x.cell("G6").exists);
    EXPECT_EQ(x.style("G5").align, "center");

    EXPECT_EQ(x.cell("H5").formula, "-1 * 10");
    EXPECT_EQ(x.cell("H6").formula, "-1 * 3");
    // A text value inside a layout formula becomes a quoted operand, never formula text.
    EXPECT_EQ(x.cell("I5").formula, "\"No \" & \"=cmd|' /C calc'!A0\"");

    // Totals on row 8, bold, under the totalled columns only; the row carries borders.
    EXPECT_EQ(x.cell("E8").formula, "SUM(E5:E7)");
    EXPECT_EQ(x.cell("F8").formula, "SUM(F5:F7)");
    // Each total carries its result for readers that show stored results as they stand ...
    EXPECT_EQ(x.cell("E8").type, "");
    // 10 + 3 + 2 = 15, and 1500.50 - 20.25 = 1480.25: the NULL amount of the third row adds
    // nothing.
    EXPECT_EQ(x.cell("E8").value, "15");
    EXPECT_EQ(x.cell("F8").value, "1480.25");
    // ... and so do arithmetic formulas over the row's numbers and their total: a reader that
    // does not recalculate still sees numbers. A formula over text stores none.
    EXPECT_EQ(x.cell("H8").formula, "SUM(H5:H7)");
    EXPECT_EQ(x.cell("H5").type, "");
    EXPECT_EQ(x.cell("H5").value, "-10");
    EXPECT_EQ(x.cell("H6").value, "-3");
    // -10 - 3 - 2: the total of a formula column is added up from the results of its formulas.
    EXPECT_EQ(x.cell("H8").value, "-15");
    EXPECT_EQ(x.cell("I5").value, "");
    EXPECT_TRUE(x.style("F8").bold);
    EXPECT_EQ(x.style("F8").numberFormat, "#,##0.00;(#,##0.00)");
    // A column without a total still gets a cell here, as the borders run across the whole row.
    EXPECT_TRUE(x.cell("A8").formula.isEmpty());
    EXPECT_EQ(x.style("A8").top, "thin");
    EXPECT_EQ(x.style("I8").bottom, "thin");
    EXPECT_FALSE(x.cell("E9").exists);

    // The file stores the layout's 15 characters plus the cell padding, 5 pixels at 7 pixels a
    // character, about 0.71.
    EXPECT_NEAR(x.columnWidth(2), 15.71, 0.01);
}

// A figure never shows as "###": a number or date column is as wide as its widest value
// (its total's in bold included), the layout's width the least; text keeps the layout's width.
TEST(ReportExcel, NumberAndDateColumnsAreAsWideAsTheirWidestValue)
{
    Fixture f;
    MemoryRows::Table t = salesRows();
    // Index 5 is the amount. The total becomes 400,000,000,000 - 10,000,000,000 = 390,000,000,000.
    // The negative value has fewer digits, but its brackets make it the longest text of the
    // column.
    t.rows[0][5] = "400000000000.0000";
    t.rows[1][5] = "-10000000000";
    // The same key replaces the table that the fixture put in.
    f.query->tables.insert(kSales, t);
    TExcelColList& c = f.excel->Columns;
    c.Add("Customer", "KdCust", FT::String, 4);
    c.AddWithTotal("Qty", "QtySJ", FT::Integer, 8, true);
    c.AddWithTotal("Jumlah", "Jml", FT::Currency, 12, true);
    c.Add("Tanggal", "TglSJ", FT::Date, 6);
    ASSERT_TRUE(f.excel->Export(f.path()));
    XlsxReadBack x(f.path());
    ASSERT_TRUE(x.ok());
    EXPECT_NEAR(x.columnWidth(1), 4.71, 0.01) << "a long code runs on; it shows no ###";
    EXPECT_NEAR(x.columnWidth(2), 8.71, 0.01) << "small counts keep the layout's width";
    // "(10,000,000,000.00)" is 19 characters, the bold total "390,000,000,000.00" 18.
    EXPECT_GE(x.columnWidth(3), 19 + 1);
    // Bold is reckoned a tenth wider. 18 * 1.1 + 1 = 20.8 is more than the 20 of the line above,
    // so the total sets the width although it has fewer characters.
    EXPECT_GE(x.columnWidth(3), 18 * 1.1 + 1);
    // An upper bound, so that a column made far too wide fails as well.
    EXPECT_LE(x.columnWidth(3), 25);
    EXPECT_GE(x.columnWidth(4), 11 + 1) << "dd-mmm-yyyy";
}

// Each section counts its own rows. The first has a subtitle, so its data stand on 5 to 7 and its
// total on 8; the second has none, so its captions come on row 3, its data on 4 and 5 and its
// total on 6.
TEST(ReportExcel, SecondSectionStandsBesideTheFirst)
{
    Fixture f;
    f.excel->Columns.Add("Customer", "KdCust", FT::String, 12);
    f.excel->Columns.AddWithTotal("Qty", "QtySJ", FT::Integer, 8, true);
    MemoryRows::Table cash;
    cash.names = {"NoKas", "Jml"};
    cash.types = {FT::String, FT::Currency};
    cash.rows = {{"KK/1", "100.0000"}, {"KK/2", "250.5000"}};
    f.query->tables.insert(kCash, cash);
    f.excel->Title2 = QStringLiteral("Kas Keluar");
    f.excel->SQL2 = QStringList{kCash};
    f.excel->Columns2.Add("No Kas", "NoKas", FT::String, 12);
    f.excel->Columns2.AddWithTotal("Jumlah", "Jml", FT::Currency, 12, true);
    ASSERT_TRUE(f.excel->Export(f.path()));

    XlsxReadBack x(f.path());
    // Section 1 uses A:B; section 2 starts on row 1 in column E (two empty columns between).
    EXPECT_EQ(x.cell("E1").text, "Kas Keluar");
    EXPECT_FALSE(x.cell("E2").exists) << "no subtitle: the empty row follows the title";
    EXPECT_EQ(x.cell("E3").text, "No Kas");
    EXPECT_EQ(x.cell("F5").value, "250.5");
    EXPECT_EQ(x.cell("F6").formula, "SUM(F4:F5)");
    EXPECT_EQ(x.cell("B8").formula, "SUM(B5:B7)");
    // Both sections go through the same query object, one after the other and once each.
    EXPECT_EQ(f.query->opened, (QStringList{kSales, kCash}));
}

TEST(ReportExcel, EmptyResultWritesHeaderOnly)
{
    Fixture f;
    // Only the rows go; the names and types stay, so the column still finds its field.
    f.query->tables[kSales].rows.clear();
    f.excel->Columns.AddWithTotal("Qty", "QtySJ", FT::Integer, 8, true);
    ASSERT_TRUE(f.excel->Export(f.path()));
    XlsxReadBack x(f.path());
    EXPECT_EQ(x.cell("A4").text, "Qty");
    // The list is complete: there is no A5. A totals row would need a range from row 5 back up to
    // row 4, so without data it is left out.
    EXPECT_EQ(x.refs(), (QStringList{"A1", "A2", "A4"}));
}

// The 52nd column is AZ, as 26 single letters come before AA and Z is the 26th after them. Only
// that column has a total, over rows 5 and 6.
TEST(ReportExcel, TotalPastColumnZUsesTwoLetters)
{
    Fixture f;
    MemoryRows::Table wide;
    for (int i = 1; i <= 52; ++i) {
        wide.names << QStringLiteral("F%1").arg(i);
        wide.types << FT::Integer;
    }
    wide.rows = {QVariantList(52, 1), QVariantList(52, 2)};
    f.query->tables.insert(kSales, wide);
    for (int i = 1; i <= 52; ++i)
        f.excel->Columns.AddWithTotal(QStringLiteral("K%1").arg(i), QStringLiteral("F%1").arg(i), FT::Integer, 5, i == 52);
    ASSERT_TRUE(f.excel->Export(f.path()));
    XlsxReadBack x(f.path());
    EXPECT_EQ(x.cell("AZ7").formula, "SUM(AZ5:AZ6)");
}

// Each case starts from a fresh, working fixture and spoils one thing. A refusal has to return
// false, show exactly one dialog of the right kind and leave the folder empty.
TEST(ReportExcel, RefusalsWriteNoFile)
{
    struct Case {
        const char* name;
        std::function<void(Fixture&)> set;
        TqoDialogService::Kind kind;
        QString message;
    };
    const QList<Case> cases = {
        {"no columns", [](Fixture&) {}, TqoDialogService::Warning, "Kolom tidak ada"},
        {"blank SQL",
         [](Fixture& f) {
             f.excel->Columns.Add("Qty", "QtySJ", FT::Integer, 8);
             // A list that holds only blank lines counts as no query at all and is refused with a
             // warning, not passed on to fail as an error.
             f.excel->SQL = QStringList{"  ", ""};
         },
         TqoDialogService::Warning, "SQL Query tidak ada"},
        {"failing SQL",
         [](Fixture& f) {
             f.excel->Columns.Add("Qty", "QtySJ", FT::Integer, 8);
             f.excel->SQL = QStringList{"SELECT * FROM nowhere"};
         },
         TqoDialogService::Error, "Table 'ombrit.nowhere' doesn't exist"},
        {"unknown field",
         [](Fixture& f) { f.excel->Columns.Add("Qty", "Quantity", FT::Integer, 8); },
         TqoDialogService::Error, "Field 'Quantity' tidak ditemukan."},
        {"unknown tag",
         [](Fixture& f) { f.excel->Columns.Add("Qty", "= 2 * <Qtty>", FT::Integer, 8); },
         TqoDialogService::Error, "Field 'Qtty' tidak ditemukan."},
        {"second section fails",
         [](Fixture& f) {
             f.excel->Columns.Add("Qty", "QtySJ", FT::Integer, 8);
             // The first section is sound here. The failure of the second must still leave no
             // file, so half a report never reaches the user.
             f.excel->SQL2 = QStringList{"SELECT * FROM later"};
             f.excel->Columns2.Add("X", "X", FT::String, 8);
         },
         TqoDialogService::Error, "Table 'ombrit.later' doesn't exist"},
    };
    for (const Case& c : cases) {
        Fixture f;
        c.set(f);
        EXPECT_FALSE(f.excel->Export(f.path())) << c.name;
        EXPECT_EQ(f.dialogs.texts(c.kind), QStringList{c.message}) << c.name;
        EXPECT_EQ(f.dialogs.shown.size() + f.dialogs.files.size(), 1) << c.name;
        // Hidden files are listed too, so a working file left behind would show.
        EXPECT_TRUE(QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << c.name;
    }
}

// Run wraps Export: it asks for the file name, exports, then hands on the chosen folder and
// reports success. A cancelled dialog or a failed export ends it before those last two steps.
TEST(ReportExcel, RunAsksForTheFileAndKeepsTheFolder)
{
    Fixture f;
    f.excel->Columns.Add("Qty", "QtySJ", FT::Integer, 8);
    f.excel->Output.CompanyName = QStringLiteral("PT Maju");
    f.excel->Output.ExcelFolder = QStringLiteral("/tmp/excel/");
    QString kept;
    f.excel->Output.ExcelFolderChosen = [&](const QString& folder) { kept = folder; };

    // Cancelled: nothing written, nothing kept, no message.
    EXPECT_FALSE(f.excel->Run());
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
    ASSERT_EQ(f.dialogs.files.size(), 1);
    // A copy, because the list it comes from is cleared further down.
    const TqoFileDialogOptions o = f.dialogs.files[0];
    EXPECT_EQ(o.Title, "PT Maju - Save To Excel");
    EXPECT_EQ(o.Folder, "/tmp/excel/");
    // The name offered when FileName is not set.
    EXPECT_EQ(o.FileName, "Report");
    EXPECT_EQ(o.Filter, "Excel file|*.xlsx");
    EXPECT_EQ(o.DefaultExt, "xlsx");
    EXPECT_TRUE(kept.isEmpty());

    f.dialogs.clear();
    f.excel->FileName = QStringLiteral("Rekapitulasi Penjualan - 20240315_0930");
    // The scripted answer of the save dialog. With none waiting, as in the first run, the dialog
    // counts as cancelled.
    f.dialogs.fileNames.push_back(f.path(QStringLiteral("rekap.xlsx")));
    EXPECT_TRUE(f.excel->Run());
    EXPECT_EQ(f.dialogs.files[0].FileName, "Rekapitulasi Penjualan - 20240315_0930");
    EXPECT_TRUE(QFile::exists(f.path(QStringLiteral("rekap.xlsx"))));
    // The folder is kept in the platform's own spelling and ends with a separator.
    EXPECT_EQ(kept, QDir::toNativeSeparators(f.dir.path()) + QDir::separator());
    // The exporter's own setting moves along with the callback, so the next dialog can start in
    // that folder.
    EXPECT_EQ(f.excel->Output.ExcelFolder, kept);
    EXPECT_EQ(f.dialogs.texts(TqoDialogService::Information), QStringList{"Save To Excel selesai."});

    // A failed export keeps the folder and says no "selesai".
    f.dialogs.clear();
    // Emptied first, or the folder of the run before would look like one kept by the failed run.
    kept.clear();
    f.excel->SQL = QStringList{"SELECT * FROM nowhere"};
    f.dialogs.fileNames.push_back(f.path(QStringLiteral("gagal.xlsx")));
    EXPECT_FALSE(f.excel->Run());
    EXPECT_TRUE(kept.isEmpty());
    EXPECT_TRUE(f.dialogs.texts(TqoDialogService::Information).isEmpty());
}

// The filter comes as pairs of name and pattern divided by bars. Qt wants the pattern in brackets
// after the name, two semicolons between pairs, and blanks instead of semicolons between the
// patterns of one pair.
TEST(ReportExcel, SaveDialogFilterReachesTheDesktopDialog)
{
    EXPECT_EQ(TqoDialogService::QtFilter("Excel file|*.xlsx"), "Excel file (*.xlsx)");
    EXPECT_EQ(TqoDialogService::QtFilter("Excel file|*.xlsx|Semua|*.xlsx;*.xls"),
              "Excel file (*.xlsx);;Semua (*.xlsx *.xls)");
}
