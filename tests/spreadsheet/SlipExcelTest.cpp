// The slip filler on a small template: tags, paging into page files, and refusals.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include "foundation/qoReportWords.h"
#include "foundation/qoSlipExcel.h"
#include "tests/spreadsheet/XlsxReadBack.h"
#include "tests/support/ScriptedDialogs.h"

using namespace ombrit::test;
namespace FT = TqoFieldType;

namespace {
// Row 1 the format header (when given); then the company, header and amount rows; ten
// line rows; a row of tags that must stay.
void makeTemplate(const QString& path, const char* formatHeader)
{
    lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Faktur");
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);
    // Zero-based row that runs through the whole template. Without a format header everything
    // stands one row higher, which is why the formula below needs two versions of its range.
    int r = 0;
    if (formatHeader)
        worksheet_write_string(ws, r++, 0, formatHeader, nullptr);
    worksheet_write_string(ws, r, 0, "<gd>NmComp</gd>", bold);
    // This tag is in capitals while the others are in small letters: the case of a tag does not
    // matter.
    worksheet_write_string(ws, r++, 1, "Telp: <SD>Telp</SD>", nullptr);
    lxw_format* date = workbook_add_format(wb);
    format_set_num_format(date, "dd/mm/yyyy");
    // A tag that fills its cell takes the type of its value; the next cell has the same tag inside
    // a text and can only become text.
    worksheet_write_string(ws, r, 0, "<md>TglFaktur</md>", date);
    worksheet_write_string(ws, r, 1, "Tanggal: <md>TglFaktur</md>", nullptr);
    worksheet_write_string(ws, r, 2, "<md>NoFaktur</md> / <md>NoFaktur</md>", nullptr);
    // A known and an unknown field in one cell: the known one must not be filled on its own.
    worksheet_write_string(ws, r++, 3, "<md>Missing</md> <md>NoFaktur</md>", nullptr);
    worksheet_write_string(ws, r, 0, "<md><terbilang>Total</md> rupiah", nullptr);
    worksheet_write_string(ws, r, 1, "<md>Total</md>", nullptr);
    worksheet_write_string(ws, r++, 2, "Total: <md>Total</md>", nullptr);
    // The number in a line tag is the place on the page, from 1 to 10, not the number in the whole
    // list. A tag with only that number gives the overall line number, so on page two place 1
    // becomes 11.
    for (int n = 1; n <= 10; ++n, ++r) {
        worksheet_write_string(ws, r, 0, "<line>", nullptr);
        worksheet_write_string(ws, r, 1, QStringLiteral("<dd><%1></dd>").arg(n).toUtf8().constData(), nullptr);
        worksheet_write_string(ws, r, 2, QStringLiteral("<dd><%1>NmBrg</dd>").arg(n).toUtf8().constData(), bold);
        worksheet_write_string(ws, r, 3, QStringLiteral("<dd><%1>Qty</dd>").arg(n).toUtf8().constData(), nullptr);
    }
    // A total over the lines, stored with a result that is stale once they are filled.
    worksheet_write_formula_num(ws, r, 3, formatHeader ? "=SUM(D5:D14)" : "=SUM(D4:D13)", nullptr, 7);
    worksheet_write_string(ws, r, 0, "<dd><11>NmBrg</dd>", nullptr);
    worksheet_write_string(ws, r, 1, "<dd><1>NoSuchField</dd>", nullptr);
    // Writes the file and frees the workbook; until then there is no template on disk.
    workbook_close(wb);
}

MemoryRows::Table detailRows(int lines)
{
    MemoryRows::Table t;
    t.names = {"NmBrg", "Qty"};
    t.types = {FT::String, FT::BCD};
    for (int i = 1; i <= lines; ++i)
        t.rows.append({i == 3 ? QStringLiteral("=HYPERLINK(\"x\")") : QStringLiteral("Barang %1").arg(i),
                       QStringLiteral("%1.5000").arg(i)});
    return t;
}

// A slip filler with its template and four sources. The filler gets plain pointers to the row
// objects and owns none of them; they are declared before it, so they outlive it.
struct Fixture {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    MemoryRows global{{{"NmComp"}, {FT::String}, {{"PT Maju Jaya"}}}};
    MemoryRows setting{{{"Telp"}, {FT::String}, {{"021-555"}}}};
    MemoryRows master{{{"NoFaktur", "TglFaktur", "Total"},
                       {FT::String, FT::Date, FT::Currency},
                       {{"F/001", QDate(2024, 3, 15), "1500.0000"}}}};
    MemoryRows detail;
    TqoSlipExcel slip{nullptr, dialogs};

    // The defaults give 25 lines at 10 a page, which makes three pages of 10, 10 and 5.
    explicit Fixture(const char* formatHeader = "<FORMAT><maxdetail>10</maxdetail></FORMAT>", int lines = 25)
        : detail(detailRows(lines))
    {
        slip.TemplateFile = dir.filePath(QStringLiteral("SlipFaktur.xlsx"));
        makeTemplate(slip.TemplateFile, formatHeader);
        slip.GlobalInfoData = &global;
        slip.SettingData = &setting;
        slip.MasterData = &master;
        slip.DetailQuery = &detail;
        // Stands in for the real conversion and knows a single amount, written with the four
        // decimals of the field. If the filler passed the amount in another form, the slip would
        // show "?".
        slip.AmountInWords = [](const QString& amount, QString*) {
            return amount == QLatin1String("1500.0000") ? QStringLiteral("SERIBU LIMA RATUS") : QStringLiteral("?");
        };
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // What an export has left in the folder: the template is taken out, hidden files stay in, and
    // the names are sorted so that lists can be compared.
    QStringList files() const
    {
        QStringList out = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        out.removeAll(QStringLiteral("SlipFaktur.xlsx"));
        return out;
    }
};
}  // namespace

TEST(SlipExcel, FillsTagsAndPagesTheLines)
{
    Fixture f;
    ASSERT_TRUE(f.slip.Export(f.path("Faktur.xlsx")));
    EXPECT_TRUE(f.dialogs.shown.isEmpty() && f.dialogs.files.isEmpty());
    // With more than one page each file gets its page number before the extension, and no file
    // carries the plain name.
    EXPECT_EQ(f.files(), (QStringList{"Faktur(1).xlsx", "Faktur(2).xlsx", "Faktur(3).xlsx"}));

    XlsxReadBack p1(f.path("Faktur(1).xlsx"));
    ASSERT_TRUE(p1.ok());
    // The format row is gone: the company row is row 1.
    EXPECT_EQ(p1.cell("A1").text, "PT Maju Jaya");
    EXPECT_TRUE(p1.style("A1").bold) << "the template's style stays";
    EXPECT_EQ(p1.cell("B1").text, "Telp: 021-555");
    // A date filling its cell is a date: 15 March 2024 is day 45366, shown by the cell's format.
    EXPECT_EQ(p1.cell("A2").type, "");
    EXPECT_EQ(p1.cell("A2").value, "45366");
    EXPECT_EQ(p1.style("A2").numberFormat, "dd/mm/yyyy");
    // The cell's number format cannot reach a date inside a text, so the filler writes it out as
    // day, month and year.
    EXPECT_EQ(p1.cell("B2").text, "Tanggal: 15-03-2024") << "a date inside a text";
    EXPECT_EQ(p1.cell("C2").text, "F/001 / F/001");
    EXPECT_EQ(p1.cell("D2").text, "<md>Missing</md> <md>NoFaktur</md>") << "an unknown field keeps the cell";
    // The words come in capitals; the slip keeps only the first one, and the template's own text
    // follows unchanged.
    EXPECT_EQ(p1.cell("A3").text, "Seribu lima ratus rupiah");
    EXPECT_EQ(p1.cell("B3").type, "");
    EXPECT_EQ(p1.cell("B3").value, "1500") << "an amount filling its cell is a number";
    // The zeros of "1500.0000" are dropped inside a text as well.
    EXPECT_EQ(p1.cell("C3").text, "Total: 1500");

    // Lines 1-10 on rows 4-13.
    EXPECT_EQ(p1.cell("A4").value, "1");
    EXPECT_EQ(p1.cell("A13").value, "10");
    EXPECT_EQ(p1.cell("B4").value, "1");
    EXPECT_EQ(p1.cell("C4").text, "Barang 1");
    EXPECT_TRUE(p1.style("C4").bold);
    EXPECT_EQ(p1.cell("D4").type, "");
    EXPECT_EQ(p1.cell("D4").value, "1.5");
    // The value is stored in the cell itself as a string, so a leading = does not make it a
    // formula.
    EXPECT_EQ(p1.cell("C6").type, "inlineStr");
    EXPECT_EQ(p1.cell("C6").text, "=HYPERLINK(\"x\")");
    EXPECT_TRUE(p1.cell("C6").formula.isEmpty());
    EXPECT_EQ(p1.cell("A14").text, "<dd><11>NmBrg</dd>") << "a line index beyond the page stays";
    EXPECT_EQ(p1.cell("B14").text, "<dd><1>NoSuchField</dd>");
    // The total moved up with its rows and stores no result: the reader adds the new lines.
    EXPECT_EQ(p1.cell("D14").formula, "SUM(D4:D13)");
    // The template had stored 7. Kept, it would be shown as the total by a reader that does not
    // recalculate.
    EXPECT_EQ(p1.cell("D14").value, "");

    XlsxReadBack p2(f.path("Faktur(2).xlsx"));
    EXPECT_EQ(p2.cell("A4").value, "1") << "<line> restarts on every page";
    EXPECT_EQ(p2.cell("B4").value, "11");
    EXPECT_EQ(p2.cell("C13").text, "Barang 20");
    EXPECT_EQ(p2.cell("A1").text, "PT Maju Jaya");

    XlsxReadBack p3(f.path("Faktur(3).xlsx"));
    EXPECT_EQ(p3.cell("B4").value, "21");
    EXPECT_EQ(p3.cell("C8").text, "Barang 25");
    for (const char* ref : {"B9", "C9", "D9", "B13", "C13", "D13"}) {
        EXPECT_TRUE(p3.cell(ref).text.isEmpty()) << ref << " past the last line";
        EXPECT_TRUE(p3.cell(ref).value.isEmpty()) << ref;
    }
    EXPECT_TRUE(p3.style("C9").bold) << "an emptied cell keeps its style";
}

// A slip that fits on one page keeps the chosen name without a number. The header is in small
// letters here and in capitals in the fixture's default; both are read.
TEST(SlipExcel, OnePageFilesUnderTheChosenName)
{
    struct Case {
        const char* name;
        int lines;
        bool withDetail;
    };
    for (const Case& c : {Case{"exactly one page", 10, true}, Case{"no lines", 0, true}, Case{"no detail", 5, false}}) {
        Fixture f("<format><maxdetail>10</maxdetail></format>", c.lines);
        if (!c.withDetail)
            f.slip.DetailQuery = nullptr;
        ASSERT_TRUE(f.slip.Export(f.path("Slip.xlsx"))) << c.name;
        EXPECT_EQ(f.files(), QStringList{"Slip.xlsx"}) << c.name;
        XlsxReadBack x(f.path("Slip.xlsx"));
        EXPECT_EQ(x.cell("A1").text, "PT Maju Jaya") << c.name;
        // Without any line the line tags are not touched, unlike the unused places on the last of
        // several pages, which are emptied.
        if (c.lines == 0 || !c.withDetail)
            EXPECT_EQ(x.cell("C4").text, "<dd><1>NmBrg</dd>") << c.name << ": line tags stay as written";
        else
            EXPECT_EQ(x.cell("C13").text, "Barang 10") << c.name;
    }
}

TEST(SlipExcel, TemplateWithoutLinesPerPageWarnsInsteadOfDividing)
{
    // Three ways to have no usable number: no header row, a word instead of digits, and a header
    // without the tag. The cast gives the list one element type, which a bare nullptr would keep
    // from being deduced.
    for (const char* header : {static_cast<const char*>(nullptr), "<format><maxdetail>sepuluh</maxdetail></format>",
                               "<format></format>"}) {
        Fixture f(header, 3);
        EXPECT_FALSE(f.slip.Export(f.path("Slip.xlsx")));
        ASSERT_EQ(f.dialogs.texts(TqoDialogService::Warning).size(), 1);
        EXPECT_TRUE(f.dialogs.texts(TqoDialogService::Warning)[0].contains("<maxdetail>"));
        EXPECT_TRUE(f.files().isEmpty());
    }
    // Without lines there is nothing to page: the slip is written.
    Fixture f(nullptr, 0);
    EXPECT_TRUE(f.slip.Export(f.path("Slip.xlsx")));
    XlsxReadBack x(f.path("Slip.xlsx"));
    EXPECT_EQ(x.cell("A1").text, "PT Maju Jaya") << "without a format row nothing is deleted";
}

// The names of all pages are checked before the first one is written. A refusal therefore leaves
// the folder as it was, without a new Faktur(1) beside the old Faktur(2).
TEST(SlipExcel, AsksOnceBeforeReplacingPageFiles)
{
    Fixture f;
    const QString old = f.path("Faktur(2).xlsx");
    {
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    // No answer is scripted, so the question is not agreed to and the export stops.
    EXPECT_FALSE(f.slip.Export(f.path("Faktur.xlsx")));
    ASSERT_EQ(f.dialogs.texts(TqoDialogService::Confirmation).size(), 1);
    EXPECT_TRUE(f.dialogs.texts(TqoDialogService::Confirmation)[0].contains("Faktur(2).xlsx"));
    EXPECT_EQ(f.files(), QStringList{"Faktur(2).xlsx"});
    // Still the three bytes of "old".
    EXPECT_EQ(QFileInfo(old).size(), 3);

    f.dialogs.clear();
    f.dialogs.answers.push_back(TqoDialogService::Yes);
    EXPECT_TRUE(f.slip.Export(f.path("Faktur.xlsx")));
    // One question covers the whole set of pages.
    EXPECT_EQ(f.dialogs.texts(TqoDialogService::Confirmation).size(), 1);
    EXPECT_EQ(f.files().size(), 3);
    EXPECT_EQ(XlsxReadBack(old).cell("B4").value, "11");
}

// Run looks for the template first, so the user is not asked for a file name that could not be
// used. Then come the save dialog, the export, the kept folder and, when asked for by the
// argument, the closing message.
TEST(SlipExcel, RunChecksTemplateAsksForTheFileAndReports)
{
    Fixture f;
    f.slip.Output.CompanyName = QStringLiteral("PT Maju");
    QString kept;
    f.slip.Output.ExcelFolderChosen = [&](const QString& folder) { kept = folder; };

    const QString templ = f.slip.TemplateFile;
    f.slip.TemplateFile = f.path("NoSuchTemplate.xlsx");
    EXPECT_FALSE(f.slip.Run(true));
    EXPECT_EQ(f.dialogs.texts(TqoDialogService::Information), QStringList{"File Template tidak dapat ditemukan."});
    EXPECT_TRUE(f.dialogs.files.isEmpty());

    f.slip.TemplateFile = templ;
    f.dialogs.clear();
    EXPECT_FALSE(f.slip.Run(true)) << "save dialog cancelled";
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
    ASSERT_EQ(f.dialogs.files.size(), 1);
    // The name offered when FileName is not set.
    EXPECT_EQ(f.dialogs.files[0].FileName, "Slip");
    EXPECT_EQ(f.dialogs.files[0].DefaultExt, "xlsx");
    EXPECT_EQ(f.dialogs.files[0].Title, "PT Maju - Save To Excel");
    EXPECT_TRUE(f.files().isEmpty());

    f.dialogs.clear();
    f.slip.FileName = QStringLiteral("Invoice_F-001_20240315_0930");
    f.slip.ShowWait = true;
    f.dialogs.fileNames.push_back(f.path("inv.xlsx"));
    EXPECT_TRUE(f.slip.Run(true));
    EXPECT_EQ(f.dialogs.files[0].FileName, "Invoice_F-001_20240315_0930");
    // The order counts: the waiting message comes before the work and the closing one after it.
    EXPECT_EQ(f.dialogs.texts(TqoDialogService::Information), (QStringList{"Wait...", "Save To Excel selesai."}));
    EXPECT_EQ(kept, QDir::toNativeSeparators(f.dir.path()) + QDir::separator());
    // The chosen "inv.xlsx" serves as the stem for three numbered pages.
    EXPECT_EQ(f.files().size(), 3);

    f.dialogs.clear();
    f.slip.ShowWait = false;
    // Without lines there is a single page, so the file checked below has exactly the chosen name.
    f.slip.DetailQuery = nullptr;
    f.dialogs.fileNames.push_back(f.path("kwitansi.xlsx"));
    EXPECT_TRUE(f.slip.Run(false));
    EXPECT_TRUE(f.dialogs.texts(TqoDialogService::Information).isEmpty()) << "no closing message without ShowDone";
    EXPECT_TRUE(QFile::exists(f.path("kwitansi.xlsx")));
}

TEST(SlipExcel, ValuesHoldingTagsDoNotExpandWithoutEnd)
{
    Fixture f(nullptr, 0);
    f.master.tables.clear();
    // The value is the very tag it replaces. If a filled text were searched again, the replacing
    // would never end; one pass leaves the tag standing as plain text. Assigning into the member
    // keeps the filler's pointer to it valid.
    f.global = MemoryRows({{"NmComp"}, {FT::String}, {{"<gd>NmComp</gd>"}}});
    EXPECT_TRUE(f.slip.Export(f.path("Slip.xlsx")));
    EXPECT_EQ(XlsxReadBack(f.path("Slip.xlsx")).cell("A1").text, "<gd>NmComp</gd>");
}

// An amount past what an amount can hold has no words: no slip is written, and the clerk is told why.
TEST(SlipExcel, AnAmountWithoutWordsWritesNoSlip)
{
    // The default 25 lines would make three pages, and none of them may be written.
    Fixture f;
    f.master = MemoryRows{{{"NoFaktur", "TglFaktur", "Total"},
                           {FT::String, FT::Date, FT::Currency},
                           {{"F/001", QDate(2024, 3, 15), "999999999999999.0000"}}}};
    f.slip.AmountInWords = [](const QString& amount, QString* error) { return AmountInWordsText(amount, error); };
    EXPECT_FALSE(f.slip.Export(f.path("Faktur.xlsx")));
    ASSERT_EQ(f.dialogs.texts(TqoDialogService::Error).size(), 1);
    EXPECT_TRUE(f.dialogs.texts(TqoDialogService::Error)[0].contains("melebihi batas"))
        << f.dialogs.texts(TqoDialogService::Error)[0].toStdString();
    EXPECT_TRUE(f.files().isEmpty());
}
