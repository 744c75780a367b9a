/*
 * Lays out small reports from XML templates and in-memory rows, then compares the resulting pages
 * with expected texts, positions and page counts. In the layout tests data sets are bound by name,
 * a template is loaded, prepare() runs, and only then are pages() read, with rectangles in
 * millimetres. JournalReport gives its tests a shared master and detail set, while show() wraps
 * one expression in a one-band report for the expression tests. Further tests cover finding,
 * saving and loading templates, matching detail lines to their master, and the choice of font and
 * fit for a text. Reports receive data sets as raw pointers, so each test keeps them alive while
 * it lays out.
 */
#include "platform/report/ReportFont.h"
#include "platform/report/ReportLayout.h"
#include "tests/report/ReportTestSupport.h"

#include <QFile>
#include <QFontInfo>
#include <QTemporaryDir>

using namespace reporttest;

namespace {

// Journals grouped by kind, with their lines under each journal.
class JournalReport : public ::testing::Test {
protected:
    // Runs afresh before each test of the fixture, so a test may append rows or bind further data
    // sets without touching the others. No template is loaded here; each test brings its own.
    void SetUp() override
    {
        // Each column is given as a name and a letter for its kind. Rows with the same Kategori
        // stand next to each other, and the expected texts rely on that: one group for A with two
        // journals, then one for B.
        master = dataset({"IdTJurnal:i", "Bukti:s", "Kategori:s", "Tgl:d"},
                         {{1, "GTJ/001", "A", QDate(2019, 3, 1)},
                          {2, "GTJ/002", "A", QDate(2019, 3, 2)},
                          {3, "GTJ/003", "B", QDate(2019, 3, 3)}});
        // The lines stand out of journal order (3, 1, 2, 1), so they come out under the right
        // journal only by matching IdTJurnal. The amounts add up to 350.75 for A (100.5 + 200.25 +
        // 50) and 1350.75 in all.
        detail = dataset({"IdTJurnal:i", "KdMPrk:s", "Jml:m"},
                         {{3, "1-300", money("1000")},
                          {1, "1-100", money("100.5")},
                          {2, "1-200", money("50")},
                          {1, "1-101", money("200.25")}});
        // The names must match the ones the templates use in their dataset attributes and field
        // expressions. The fixture keeps ownership; the report gets only the pointer.
        report.setDataset("frxDBDatasetMaster", master.get());
        report.setDataset("frxDBDatasetDetail", detail.get());
    }
    // Members are destroyed in reverse order, so with the report declared after the data sets it
    // goes first and does not outlive the rows it points to.
    std::unique_ptr<ReportMemoryDataset> master, detail;
    Report report;
};

// The same SUM stands in the group footer and the summary and covers a different range in each:
// the group's lines in one, all lines in the other. The SUM in the detail band, with DetailData1
// and 2 as extra arguments, is a running total that carries on across groups. Attributes holding a
// quoted field name use single quotes, so the XML stays well formed.
const char* JournalTemplate = R"(<report>
  <page paper="A4" marginLeft="10" marginTop="10" marginRight="10" marginBottom="10">
    <band type="reportTitle" height="12"><text left="0" top="0" width="190" height="8" size="14" bold="true" align="center">Jurnal Umum</text></band>
    <band type="groupHeader" name="GroupHeader1" height="6" condition='frxDBDatasetMaster."Kategori"'>
      <text left="0" top="0" width="100" height="6">Kategori [frxDBDatasetMaster."Kategori"]</text></band>
    <band type="masterData" name="MasterData1" dataset="frxDBDatasetMaster" height="6">
      <text left="0" top="0" width="60" height="6">[Line#]. [frxDBDatasetMaster."Bukti"]</text>
      <text left="60" top="0" width="40" height="6" format="dd/mm/yyyy">[frxDBDatasetMaster."Tgl"]</text></band>
    <band type="detailData" name="DetailData1" dataset="frxDBDatasetDetail" masterField="IdTJurnal" detailField="IdTJurnal" height="5">
      <text left="5" top="0" width="30" height="5">[frxDBDatasetDetail."KdMPrk"]</text>
      <text left="100" top="0" width="40" height="5" align="right" format="#,##0.00">[frxDBDatasetDetail."Jml"]</text>
      <text left="140" top="0" width="40" height="5" align="right" format="#,##0.00">[SUM(frxDBDatasetDetail."Jml", DetailData1, 2)]</text></band>
    <band type="groupFooter" height="7">
      <text left="0" top="0" width="100" height="7">Total [frxDBDatasetMaster."Kategori"]</text>
      <text left="100" top="0" width="40" height="7" align="right" format="#,##0.00">[SUM(frxDBDatasetDetail."Jml")]</text></band>
    <band type="summary" height="8">
      <text left="0" top="0" width="100" height="8">[COUNT(MasterData1)] jurnal, [COUNT(DetailData1)] baris</text>
      <text left="100" top="0" width="40" height="8" format="#,##0.00">[SUM(frxDBDatasetDetail."Jml")]</text></band>
  </page>
</report>)";

}  // namespace

// Covers the full chain of title, group header, master, detail, group footer and summary on one
// page, first by the order of the texts and then by their positions.
TEST_F(JournalReport, MasterDetailWithGroupsAndSums)
{
    loadXml(report, JournalTemplate);
    ASSERT_TRUE(report.prepare()) << report.errorString().toStdString();
    // ASSERT rather than EXPECT, because the next line indexes the first page and must not run
    // when there is none.
    ASSERT_EQ(report.pages().size(), 1u);
    const ReportPage& p = report.pages()[0];
    // The third figure of each detail line is the running total: 100.50, then 300.75 after 200.25,
    // 350.75 after 50, and 1350.75 after 1000. The footer of B shows only 1000, since its sum
    // starts again with the group.
    const QStringList expected = {
        "Jurnal Umum",
        "Kategori A",
        "1. GTJ/001", "01/03/2019",
        "1-100", "100,50", "100,50",
        "1-101", "200,25", "300,75",
        "2. GTJ/002", "02/03/2019",
        "1-200", "50,00", "350,75",
        "Total A", "350,75",
        "Kategori B",
        "1. GTJ/003", "03/03/2019",            // line numbers start again in a new group
        "1-300", "1.000,00", "1.350,75",       // the running total runs on
        "Total B", "1.000,00",
        "3 jurnal, 4 baris", "1.350,75",
    };
    EXPECT_EQ(p.texts(), expected);
    // bands follow one another down the page from the top margin; objects keep their offsets
    const struct { const char* text; double left, top; } at[] = {
        {"Jurnal Umum", 10, 10}, {"Kategori A", 10, 22}, {"1. GTJ/001", 10, 28}, {"01/03/2019", 70, 28},
        {"1-100", 15, 34}, {"1-101", 15, 39}, {"2. GTJ/002", 10, 44}, {"1-200", 15, 50}, {"Total A", 10, 55},
        {"Kategori B", 10, 62}, {"Total B", 10, 79}, {"3 jurnal, 4 baris", 10, 86},
    };
    // The tops follow from adding band heights to the 10 mm margin: the title takes 12, so
    // Kategori A is at 22, its 6 mm put the first journal at 28, and another 6 put the first line
    // at 34. Lines take 5 each, giving 39 and 44. Changing a height in the template moves every
    // later entry.
    for (const auto& a : at) {
        const ReportItem* it = p.findText(a.text);
        ASSERT_NE(it, nullptr) << a.text;
        EXPECT_NEAR(it->rect.left(), a.left, 1e-9) << a.text;
        EXPECT_NEAR(it->rect.top(), a.top, 1e-9) << a.text;
    }
    // This text occurs twice, as the amount of the line in B and as the total of B. Both are 40 mm
    // wide, right-aligned and worth 1000, so these checks hold whichever of the two is found.
    EXPECT_NEAR(p.findText("1.000,00")->rect.width(), 40, 1e-9);
    EXPECT_TRUE(p.findText("1.000,00")->object->alignment & Qt::AlignRight);
    // a text that is one expression keeps its value for typed export
    EXPECT_EQ(ReportValue::toDecimalText(p.findText("1.000,00")->value), "1000");
    // Fixed words mixed with an expression make no single value, so the item carries only its text
    // and an invalid QVariant.
    EXPECT_FALSE(p.findText("Total A")->value.isValid());
}

// The inner condition is true for every row, so its value never changes by itself. The inner group
// must still close and reopen when Kategori goes from A to B. Footers pair with headers from the
// inside out: the first groupFooter belongs to the second header. The outer footer still reads
// "end A", the group being closed, though the row that ended it is B.
TEST_F(JournalReport, NestedGroupsCloseInnerFirstAndReopenOnOuterChange)
{
    loadXml(report, R"(<report><page>
      <band type="groupHeader" height="5" condition='frxDBDatasetMaster."Kategori"'><text width="50" height="5">[frxDBDatasetMaster."Kategori"]</text></band>
      <band type="groupHeader" height="5" condition="frxDBDatasetMaster.&quot;Tgl&quot; &gt; 0"><text width="50" height="5">inner</text></band>
      <band type="masterData" dataset="frxDBDatasetMaster" height="5"><text width="50" height="5">[frxDBDatasetMaster."Bukti"]</text></band>
      <band type="groupFooter" height="5"><text width="50" height="5">end inner [COUNT()]</text></band>
      <band type="groupFooter" height="5"><text width="50" height="5">end [frxDBDatasetMaster."Kategori"] [COUNT()]</text></band>
    </page></report>)");
    ASSERT_TRUE(report.prepare()) << report.errorString().toStdString();
    EXPECT_EQ(report.pages()[0].texts(),
              QStringList({"A", "inner", "GTJ/001", "GTJ/002", "end inner 2", "end A 2",
                           "B", "inner", "GTJ/003", "end inner 1", "end B 1"}));
}

// Uses only the report of the fixture, with 60 rows of its own. It shows which bands repeat on
// each page and that rows move to the next page before they would run into the footer.
TEST_F(JournalReport, PageBreaksRepeatHeadersAndCountPages)
{
    auto rows = dataset({"No:i", "Nama:s"}, {});
    for (int i = 1; i <= 60; ++i) rows->appendRow({i, QStringLiteral("Barang %1").arg(i)});
    report.setDataset("frxDBDataset", rows.get());
    loadXml(report, R"(<report><page paper="A4">
      <band type="reportTitle" height="15"><text width="100" height="10">Daftar Barang</text></band>
      <band type="pageHeader" height="10" notOnFirstPage="true"><text width="100" height="10">Daftar Barang (lanjutan)</text></band>
      <band type="columnHeader" height="8"><text width="20" height="8">No</text><text left="20" width="80" height="8">Nama</text></band>
      <band type="masterData" dataset="frxDBDataset" height="10">
        <text width="20" height="10">[frxDBDataset."No"]</text><text left="20" width="80" height="10">[frxDBDataset."Nama"]</text></band>
      <band type="pageFooter" height="8">
        <text width="100" height="8">Halaman [Page#] dari [TotalPages#]</text>
        <text left="100" width="80" height="8" format="#,##0">[SUM(frxDBDataset."No")]</text></band>
    </page></report>)");
    ASSERT_TRUE(report.prepare()) << report.errorString().toStdString();
    const auto& pages = report.pages();
    // page 1: 33 mm of title and column header, rows to 279 mm (above the footer): 24 rows;
    // later pages: 28 mm of header and column header: 25 rows
    ASSERT_EQ(pages.size(), 3u);
    // On page 1, 279 - 33 leaves 246 mm, room for 24 rows of 10 mm; later pages have 279 - 28 =
    // 251 mm, room for 25. The remaining 60 - 49 = 11 rows go on page 3.
    const int rowsOn[] = {24, 25, 11};
    int first = 1;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const ReportPage& p = pages[i];
        EXPECT_EQ(p.number, i + 1);
        // findText() compares the whole text: on later pages the title must not be found, although
        // "Daftar Barang (lanjutan)" begins with the same words.
        EXPECT_EQ(p.findText("Daftar Barang") != nullptr, i == 0);
        EXPECT_EQ(p.findText("Daftar Barang (lanjutan)") != nullptr, i > 0);
        ASSERT_NE(p.findText("No"), nullptr);
        // The column header stands below whatever comes first on the page: the 15 mm title on page
        // 1 (10 + 15), the 10 mm page header later (10 + 10).
        EXPECT_NEAR(p.findText("No")->rect.top(), i == 0 ? 25 : 20, 1e-9);
        const ReportItem* firstRow = p.findText(QString::number(first));
        ASSERT_NE(firstRow, nullptr);
        EXPECT_NEAR(firstRow->rect.top(), i == 0 ? 33 : 28, 1e-9);
        EXPECT_NE(p.findText(QStringLiteral("Barang %1").arg(first + rowsOn[i] - 1)), nullptr);
        // The row after the last one expected must be absent, which catches a page that takes one
        // row too many. On page 3 this asks for Barang 61, which does not exist at all.
        EXPECT_EQ(p.findText(QStringLiteral("Barang %1").arg(first + rowsOn[i])), nullptr);
        // The first page can name the total of 3 only once the whole report has been laid out, so
        // this also checks that the count is filled in on earlier pages.
        const ReportItem* footer = p.findText(QStringLiteral("Halaman %1 dari 3").arg(i + 1));
        ASSERT_NE(footer, nullptr);
        EXPECT_NEAR(footer->rect.top(), 279, 1e-9);
        // the page footer sums the rows of its own page
        int pageSum = 0;
        // Gives 300 for rows 1 to 24, 925 for 25 to 49 and 605 for 50 to 60. Staying below 1000
        // matters because the format would add a thousands separator that QString::number() does
        // not write. No sum can be mistaken for a row number, as those end at 60.
        for (int n = first; n < first + rowsOn[i]; ++n) pageSum += n;
        EXPECT_NE(p.findText(QString::number(pageSum)), nullptr) << pageSum;  // all below 1.000
        first += rowsOn[i];
    }
}

TEST_F(JournalReport, GroupsCanStartNewPagesAndBandsGrowWithText)
{
    // Adds a third category with a single journal, so the report has groups of two, one and one
    // rows.
    master->appendRow({4, "GTJ/004", "C", QDate(2019, 3, 4)});
    loadXml(report, R"(<report><page paper="HalfPage">
      <band type="groupHeader" height="5" startNewPage="true" condition='frxDBDatasetMaster."Kategori"'><text width="50" height="5">[frxDBDatasetMaster."Kategori"]</text></band>
      <band type="masterData" dataset="frxDBDatasetMaster" height="5">
        <text width="20" height="5" stretch="true">[frxDBDatasetMaster."Bukti"] [frxDBDatasetMaster."Bukti"] [frxDBDatasetMaster."Bukti"] [frxDBDatasetMaster."Bukti"]</text></band>
    </page></report>)");
    ASSERT_TRUE(report.prepare()) << report.errorString().toStdString();
    const auto& pages = report.pages();
    // Three pages for three groups also means that startNewPage on the first group leaves no blank
    // page in front of it.
    ASSERT_EQ(pages.size(), 3u);  // A, B, C each on a page of its own
    EXPECT_DOUBLE_EQ(pages[0].width, 210);
    EXPECT_DOUBLE_EQ(pages[0].height, 148.5);
    EXPECT_EQ(pages[1].texts().first(), "B");
    // the wrapped text is taller than its 5 mm, and the next row starts below it
    const auto& items = pages[0].items;
    const ReportItem* r1 = nullptr; const ReportItem* r2 = nullptr;
    // The rows are found by how their text begins, since each one holds its Bukti four times over.
    // That repetition is what makes the text too long for one line in a 20 mm box.
    for (const auto& it : items) {
        if (it.text.startsWith("GTJ/001")) r1 = &it;
        if (it.text.startsWith("GTJ/002")) r2 = &it;
    }
    ASSERT_TRUE(r1 && r2);
    EXPECT_GT(r1->rect.height(), 5.0);
    // The height given in the template is only a minimum for a stretched text: the next row must
    // start at the actual bottom of the first one, neither overlapping it nor leaving a gap.
    EXPECT_NEAR(r2->rect.top(), r1->rect.bottom(), 1e-6);
}

// Covers named papers, landscape, which swaps width and height, and sizes given directly.
TEST(ReportLayout, PaperSizesAndOrientation)
{
    const struct { const char* attrs; double w, h; } cases[] = {
        {R"(paper="A4")", 210, 297},
        {R"(paper="A4" orientation="landscape")", 297, 210},
        {R"(paper="HalfPage")", 210, 148.5},
        {R"(width="100" height="50")", 100, 50},
    };
    for (const auto& c : cases) {
        Report r;
        // The page has no bands at all, and still one page is expected from prepare().
        loadXml(r, QStringLiteral("<report><page %1/></report>").arg(QLatin1String(c.attrs)));
        ASSERT_TRUE(r.prepare());
        ASSERT_EQ(r.pages().size(), 1u);
        EXPECT_DOUBLE_EQ(r.pages()[0].width, c.w) << c.attrs;
        EXPECT_DOUBLE_EQ(r.pages()[0].height, c.h) << c.attrs;
        // the template writes and reads back the same page
        Report again;
        // The second report is not prepared; the size is read from its template, so this checks
        // what toXml() writes and loadXml() reads, apart from the layout.
        loadXml(again, r.toXml());
        EXPECT_DOUBLE_EQ(again.reportTemplate().pages[0]->width, c.w);
        EXPECT_DOUBLE_EQ(again.reportTemplate().pages[0]->height, c.h);
    }
}

namespace {
// The text of a one-band report showing expression text against one row of data.
QString show(const QString& text, const ReportEnvironment& environment = ReportEnvironment::fromLocale(),
             QString* error = nullptr)
{
    // A single row is enough, as the expressions are shown once. JmlD is zero so that the IIF
    // case, which tests it for being non-zero, has to fall through to JmlK.
    auto ds = dataset({"JmlD:m", "JmlK:m", "Nama:s", "Total:m", "Tgl:d"},
                      {{money("0"), money("2500.5"), "Kas", money("1250000"), QDate(2019, 3, 5)}});
    Report r;
    r.setEnvironment(environment);
    r.setDataset("frxDBDataset", ds.get());
    // The template is built from objects rather than XML, so quotes, "<" and "&" in an expression
    // need no escaping.
    ReportTemplate t = ReportTemplate::empty();
    auto band = std::make_unique<ReportBand>();
    band->kind = ReportBandKind::Summary;
    auto o = std::make_unique<ReportObject>();
    o->width = 100;
    o->height = 5;
    // Assigned to the field directly and not through setText(), which marks a text as literal: its
    // brackets would then be shown instead of evaluated.
    o->text = text;
    // Shows decimals only where there are some: 10 / 4 gives "2,5" while 2500.5 * 2 - 1 gives
    // "5.000". The format applies to numeric results, so the expected figures below depend on it.
    o->displayFormat = QStringLiteral("#,##0.##");
    band->objects.push_back(std::move(o));
    t.pages[0]->bands.push_back(std::move(band));
    r.reportTemplate() = std::move(t);
    // A failed layout becomes the text "<error>", and the message is passed on only if the caller
    // supplied a place for it.
    if (!r.prepare()) {
        if (error) *error = r.errorString();
        return QStringLiteral("<error>");
    }
    // value(0) gives an empty string if the page holds no text, so an expected "" is met both by
    // an empty text and by none.
    return r.pages()[0].texts().value(0);
}
}  // namespace

TEST(ReportExpression, ValuesOperatorsAndFunctions)
{
    // Several bracketed parts may stand in one text, each evaluated by itself, with the characters
    // between them kept. A doubled single quote inside a string stands for one quote. Dividing by
    // zero shows 0 instead of failing the report.
    const struct { const char* text; const char* shown; } cases[] = {
        {"[2 + 3 * 4]", "14"},
        {"[(2 + 3) * 4]", "20"},
        {"[10 / 4]", "2,5"},
        {"[7 div 2] [7 mod 2] [-7 + 1]", "3 1 -6"},
        {"['Rp ' + 'Kas']", "Rp Kas"},
        {"['it''s']", "it's"},
        {"[IIF(frxDBDataset.\"JmlD\" <> 0, frxDBDataset.\"JmlD\", frxDBDataset.\"JmlK\")]", "2.500,5"},
        {"[IIF(1 < 2 and not (3 = 4), 'ya', 'tidak')]", "ya"},
        {"[IIF(frxDBDataset.\"Nama\" = 'Kas' or 1 > 2, 'ya', 'tidak')]", "ya"},
        {"[IIF(frxDBDataset.\"JmlK\" >= 2500.5, 'ya', 'tidak')] [IIF(frxDBDataset.\"JmlK\" <= 2500, 'ya', 'tidak')]", "ya tidak"},
        {"[frxDBDataset.\"JmlK\" * 2 - 1]", "5.000"},
        {"[frxDBDataset.\"Total\" / 0]", "0"},
        {"[FormatFloat('#,##0.00', frxDBDataset.\"JmlK\")]", "2.500,50"},
        {"[FormatDateTime('d MMMM yyyy', frxDBDataset.\"Tgl\")]", "5 Maret 2019"},
        {"[UpperCase(frxDBDataset.\"Nama\")]-[Trim('  x  ')]-", "KAS-x-"},
        {"Nilai: [frxDBDataset.\"Total\"] ([frxDBDataset.Nama])", "Nilai: 1.250.000 (Kas)"},
        {"[frxDBDatasetSetting.\"SettingGroup\"]", ""},   // a data set nobody bound reads as empty
        {"[Terbilang(frxDBDataset.\"Total\")]", "1.250.000"},  // no words installed: figures
        {"no brackets at all", "no brackets at all"},
    };
    // The locale is fixed here because the expected texts hold a month name and separators, which
    // would otherwise follow the machine running the test.
    const ReportEnvironment id = ReportEnvironment::fromLocale(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    for (const auto& c : cases) EXPECT_EQ(show(QString::fromUtf8(c.text), id).toStdString(), c.shown) << c.text;
}

// The program supplies the wording through a callback. Its result goes into the text in place of
// the bracketed part, between the fixed words.
TEST(ReportExpression, AmountInWordsComesFromTheProgram)
{
    ReportEnvironment e = ReportEnvironment::fromLocale(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    // Captured by reference, so it must live as long as the callback may be called. It records
    // what the callback was given: the amount itself, 1250000, not the formatted "1.250.000".
    QVariant seen;
    e.amountInWords = [&seen](const QVariant& amount, QString*) {
        seen = amount;
        return QStringLiteral("satu juta dua ratus lima puluh ribu");
    };
    EXPECT_EQ(show("Terbilang: [Terbilang(frxDBDataset.\"Total\")] rupiah", e),
              "Terbilang: satu juta dua ratus lima puluh ribu rupiah");
    EXPECT_EQ(ReportValue::toDecimalText(seen), "1250000");
}

TEST(ReportExpression, BadTemplatesAreRefusedWithTheirPlace)
{
    // Only a telling fragment of each message is compared, so the rest of the wording may change.
    // Unknown functions are named in upper case, whatever the template wrote. IIF with two
    // arguments is reported as a missing comma.
    const struct { const char* text; const char* message; } cases[] = {
        {"[frxDBDataset.\"Nope\"]", "Nope"},       // a field the bound data set lacks
        {"[1 +]", "tidak lengkap"},
        {"[Foo(1)]", "FOO"},
        {"[Exec('rm')]", "EXEC"},                // no other names exist: nothing runs
        {"Total [1 + 2", "penutup"},
        {"[IIF(1, 2)]", "\",\""},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so a message left by an earlier one cannot make a later
        // one pass.
        QString error;
        EXPECT_EQ(show(QString::fromUtf8(c.text), ReportEnvironment::fromLocale(), &error), "<error>") << c.text;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << c.text << " -> " << error.toStdString();
    }
}

TEST(ReportTemplate, NamedObjectsAreFoundOrNull)
{
    Report r;
    EXPECT_EQ(r.FindObject("MemoPeriode"), nullptr);  // the empty report has none: not an error
    EXPECT_EQ(r.FindObject("ImageLogo"), nullptr);
    loadXml(r, R"(<report><page>
      <band type="pageHeader" height="20">
        <text name="MemoCompanyNameHeader" width="100" height="5" format="#,##0.##;(#,##0.##);-"/>
        <text name="MemoPeriode" top="5" width="100" height="5">[Page#]</text>
        <picture name="ImageLogo" left="150" width="20" height="20"/>
      </band></page></report>)");
    // Names are matched without regard to case, but as a whole: MemoPeriode1 in the check below
    // finds nothing even though MemoPeriode exists.
    ReportObject* periode = r.FindObject("memoperiode");
    ASSERT_NE(periode, nullptr);
    EXPECT_EQ(r.FindObject("MemoPeriode1"), nullptr);
    ASSERT_NE(r.FindObject("ImageLogo"), nullptr);
    EXPECT_EQ(r.FindObject("ImageLogo")->kind, ReportObjectKind::Picture);
    // text given by the program is shown as it stands, brackets and all
    r.FindObject("MemoCompanyNameHeader")->setText("PT [Maju] Jaya");
    // Replaces the [Page#] expression from the template. The pointer found earlier can still be
    // used because no template has been loaded since.
    periode->setText("Periode 1 Maret 2019 s/d 31 Maret 2019");
    QImage logo(4, 4, QImage::Format_RGB32);
    logo.fill(Qt::red);
    r.FindObject("ImageLogo")->picture = logo;
    ASSERT_TRUE(r.prepare()) << r.errorString().toStdString();
    // The picture adds nothing to texts(), so only the two text objects are listed.
    EXPECT_EQ(r.pages()[0].texts(), QStringList({"PT [Maju] Jaya", "Periode 1 Maret 2019 s/d 31 Maret 2019"}));
    // text objects and their formats can be listed and changed (Excel-friendly formats)
    QStringList formats;
    for (ReportObject* o : r.textObjects()) formats << o->displayFormat;
    EXPECT_EQ(formats, QStringList({"#,##0.##;(#,##0.##);-", ""}));
    // what the program filled in survives a round trip through the file format
    Report again;
    loadXml(again, r.toXml());
    EXPECT_EQ(again.FindObject("MemoCompanyNameHeader")->text, "PT [Maju] Jaya");
    // This flag has to be written to the file as well: if it were lost, the reloaded report would
    // evaluate "[Maju]" instead of showing it.
    EXPECT_FALSE(again.FindObject("MemoCompanyNameHeader")->expressions);
    // The second report sees nothing but the XML string, so the image itself has to be carried
    // inside it.
    EXPECT_EQ(again.FindObject("ImageLogo")->picture.pixelColor(1, 1), QColor(Qt::red));
}

// Walks through the cases of load() in order on one path: no file, a good file, a damaged file.
// Each step relies on the state left by the one before, so the blocks cannot be reordered.
TEST(ReportTemplate, MissingFileFallsBackToTheBuiltInLayout)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("qoGLLNeraca.fr3");
    Report r;
    ASSERT_TRUE(r.load(missing, ":/report/Default.fr3")) << r.errorString().toStdString();
    EXPECT_EQ(r.loadedFrom(), ":/report/Default.fr3");
    ASSERT_EQ(r.reportTemplate().pages.size(), 1u);
    const ReportPageDef& page = *r.reportTemplate().pages[0];
    EXPECT_DOUBLE_EQ(page.width, 210);
    EXPECT_DOUBLE_EQ(page.height, 297);
    EXPECT_DOUBLE_EQ(page.marginLeft, 10);
    EXPECT_DOUBLE_EQ(page.marginBottom, 10);

    // the file, once there, is preferred over the built-in layout
    {
        // The inner scope closes the file at its end, so the written text is on disk before load()
        // reads it.
        QFile f(missing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"(<report><page paper="A4" orientation="landscape"><band type="summary" height="5"><text name="MemoPeriode" width="50" height="5">x</text></band></page></report>)");
    }
    ASSERT_TRUE(r.load(missing, ":/report/Default.fr3"));
    EXPECT_EQ(r.loadedFrom(), missing);
    EXPECT_NE(r.FindObject("MemoPeriode"), nullptr);

    // a damaged file is an error naming the file and line, not a silent fall-back
    {
        QFile f(missing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The line breaks put the unknown band type on the third line, which is the number the
        // message must contain below.
        f.write("<report>\n<page>\n<band type=\"nope\"/></page></report>");
    }
    EXPECT_FALSE(r.load(missing, ":/report/Default.fr3"));
    EXPECT_TRUE(r.errorString().contains("qoGLLNeraca.fr3"));
    EXPECT_TRUE(r.errorString().contains("baris 3"));
    EXPECT_NE(r.FindObject("MemoPeriode"), nullptr);  // the template stays as it was

    // neither file nor built-in layout: false, the template stays
    Report none;
    EXPECT_FALSE(none.load(dir.filePath("nothing.fr3")));
    // A new report already has one empty page, and that must still be there after the failed load.
    EXPECT_EQ(none.reportTemplate().pages.size(), 1u);
}

TEST(ReportTemplate, FileRoundTripKeepsTheLayout)
{
    Report r;
    loadXml(r, JournalTemplate);
    QTemporaryDir dir;
    ASSERT_TRUE(r.save(dir.filePath("t.fr3")));
    Report again;
    ASSERT_TRUE(again.load(dir.filePath("t.fr3")));
    // Compares two outputs of toXml() with each other, not with the hand-written template, whose
    // spacing and attribute order need not be kept.
    EXPECT_EQ(again.toXml(), r.toXml());
    const ReportBand* detail = again.reportTemplate().findBand("DetailData1");
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->masterField, "IdTJurnal");
    EXPECT_EQ(again.reportTemplate().findBand("GroupHeader1")->condition, "frxDBDatasetMaster.\"Kategori\"");
    EXPECT_EQ(detail->objects[1]->displayFormat, "#,##0.00");
    // Alignment is a set of flags that may hold a vertical part too, so the right-hand flag is
    // tested by itself and not by equality.
    EXPECT_TRUE(detail->objects[1]->alignment & Qt::AlignRight);
}

// A detail band finds its lines by the text of the master's key: ids in any order or in key
// order, keys of another kind that read as the same text (or not), nulls, texts and decimals
// among the links, ids beyond 32 bits. The lines shown are those whose link reads as the key
// does, in their own order.
TEST(ReportLayout, DetailLinesAreTheRowsWhoseLinkReadsAsTheKey)
{
    const struct {
        const char* why;
        QVariantList keys, links;
    } cases[] = {
        {"ids in no order", {1, 2, 3, 4}, {3, 1, 2, 1, 7, 3}},
        {"ids in key order", {1, 2, 3}, {1, 1, 2, 3, 3}},
        {"keys of other kinds", {money("2"), "2", "02", 2.0, money("2.5"), QVariant(), "x"}, {2, 5, 2}},
        {"nulls, texts and decimals among the links", {1, "01", QVariant(), money("1.5"), ""},
         {1, QVariant(), "01", "1", money("1.5"), QVariant(QMetaType(QMetaType::QString))}},
        {"ids beyond 32 bits and below zero", {-5, qlonglong(4294967296), 0},
         {qlonglong(4294967296), -5, qlonglong(-4294967296), -5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        QList<QVariantList> masterRows, detailRows;
        QStringList expected;
        // Builds the expected list by comparing each key with each link, a plain scan that does
        // not depend on how the report looks lines up. A master without lines still contributes
        // its own text.
        for (int m = 0; m < c.keys.size(); ++m) {
            masterRows.append({c.keys[m], QStringLiteral("Induk %1").arg(m)});
            expected << QStringLiteral("Induk %1").arg(m);
            for (int d = 0; d < c.links.size(); ++d)
                if (ReportValue::toPlainText(c.links[d]) == ReportValue::toPlainText(c.keys[m]))
                    expected << QStringLiteral("Baris %1").arg(d);
        }
        for (int d = 0; d < c.links.size(); ++d) detailRows.append({c.links[d], QStringLiteral("Baris %1").arg(d)});
        auto master = dataset({"Id:i", "Nama:s"}, masterRows);
        auto detail = dataset({"Id:i", "Nama:s"}, detailRows);
        Report report;
        report.setDataset("frxDBDatasetMaster", master.get());
        report.setDataset("frxDBDatasetDetail", detail.get());
        loadXml(report, R"(<report><page paper="A4">
          <band type="masterData" name="MasterData1" dataset="frxDBDatasetMaster" height="5">
            <text width="60" height="5">[frxDBDatasetMaster."Nama"]</text></band>
          <band type="detailData" name="DetailData1" dataset="frxDBDatasetDetail" masterField="Id" detailField="Id" height="5">
            <text left="10" width="60" height="5">[frxDBDatasetDetail."Nama"]</text></band>
        </page></report>)");
        ASSERT_TRUE(report.prepare()) << report.errorString().toStdString();
        QStringList shown;
        // Texts are gathered over all pages, so the comparison does not depend on where a page
        // ends.
        for (const ReportPage& p : report.pages()) shown << p.texts();
        EXPECT_EQ(shown, expected);
    }
}

// Whatever family a layout names and whatever the machine resolves it to (an office suite's
// metric twin of it, ghostscript's), a report is measured and painted with the font files the
// set-up installs: line breaks and shrunk figures are the same on every machine.
TEST(ReportFont, EveryLayoutFamilyPrintsWithTheInstalledReportFont)
{
    // Checked first, so that a machine without the font fails with a hint on how to get it and not
    // with puzzling family names further down.
    ASSERT_TRUE(QFile::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")) << "scripts/setup installs it";
    EXPECT_EQ(reportFontFamily(), "DejaVu Sans");
    for (const char* family : {"Arial", "Times New Roman", "Liberation Sans", "Nimbus Sans", "Helvetica"})
        for (const bool bold : {false, true}) {
            ReportObject o;
            o.fontFamily = family;
            o.bold = bold;
            // QFontInfo tells which font was really chosen; asking the QFont would only return the
            // family that was requested.
            const QFontInfo info(reportFont(o));
            EXPECT_EQ(info.family(), "DejaVu Sans") << family;
            EXPECT_EQ(info.bold(), bold) << family;
        }
}

// How a text too wide for its box is set: a code stays whole on one line, smaller where needed,
// and is broken over lines only past the smallest size; a figure goes a point smaller still
// rather than be marked; a caption in a box that holds it keeps its size.
TEST(ReportLayout, ATooWideTextIsShrunkThenBrokenNeverCut)
{
    struct Case {
        const char* text;
        double width;
        bool stretch, figure;
        bool shrunk;
        int lines;  // on the page: 1, or 2 for "over several lines"
    } cases[] = {
        {"BARANG-KODE-015", 40, true, false, false, 1},       // fits at its own size
        {"BARANG-KODE-015", 22, true, false, true, 1},        // smaller, whole on one line, not at the hyphen
        {"BARANG-KODE-0000000000015", 22, true, false, true, 2},  // past 6 points: broken, not cut
        {"(2.147.483.648)", 16, false, true, true, 1},        // below 6 points rather than ###
        {"Keterangan :", 25, false, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ReportObject o;
        o.width = c.width;
        o.height = 5;
        o.fontSize = 8;
        o.stretch = c.stretch;
        // A positive fontSize in the result is the reduced size to use; otherwise the object's own
        // size stands, which is why the size is worked out again below before measuring.
        const ReportTextFit fit = reportFitText(o, QString::fromLatin1(c.text), c.figure);
        EXPECT_FALSE(fit.overflow);
        EXPECT_EQ(fit.fontSize > 0, c.shrunk) << fit.fontSize;
        const double points = fit.fontSize > 0 ? fit.fontSize : o.fontSize;
        EXPECT_GE(points, c.figure ? ReportMinimumFigureSize : ReportMinimumFontSize);
        if (c.figure) {
            // The padding is taken off on both sides, so the text has the box width less twice the
            // padding. Figures end here, since they are never spread over lines.
            EXPECT_LE(reportTextWidth(o, QString::fromLatin1(c.text), points), o.width - 2 * ReportTextPadding);
            continue;
        }
        const QStringList lines = reportWrapLines(o, QString::fromLatin1(c.text), points);
        EXPECT_EQ(lines.size() > 1, c.lines > 1) << lines.join('|').toStdString();
        // Joined without a separator, so a hyphen added or a character dropped at a break would
        // show.
        EXPECT_EQ(lines.join(QString()), QString::fromLatin1(c.text)) << "nothing is lost";
        for (const QString& l : lines) EXPECT_LE(reportTextWidth(o, l, points), o.width - 2 * ReportTextPadding + 0.01);
        // A text over several lines must report a height above the 5 mm of its box, or it would
        // run into what stands below.
        if (c.lines > 1) EXPECT_GT(fit.height, o.height) << "the box grows";
    }
}
