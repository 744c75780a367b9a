// The built-in layouts with real figures: amounts of any size shown whole on the page and in
// the workbook.
#include "platform/report/ReportPdfExport.h"
#include "platform/report/ReportXlsxExport.h"
#include "tests/report/ReportTestSupport.h"

#include <QRegularExpression>
#include <QDir>
#include <QTemporaryDir>

using namespace reporttest;

namespace {

// The ledger book over two accounts: hundreds of billions on the first, the largest amount the
// money columns hold on the second.
class LedgerBook : public ::testing::Test {
protected:
    void SetUp() override
    {
        rows = dataset({"IdMPrk:i", "KdMPrk:s", "NmMPrk:s", "NmMJenisPrk:s", "TglTrans:d", "BuktiTrans:s",
                        "Keterangan:s", "JenisTrans:s", "JmlD:m", "JmlK:m", "Jml:m"},
                       {{1, "1-100", "Kas", "Aktiva Lancar", QDate(2024, 2, 1), "", "Saldo Awal", "", money("0"),
                         money("0"), money("0")},
                        {1, "1-100", "Kas", "Aktiva Lancar", QDate(2024, 2, 5), "JR/24/02/0001", "Setoran modal", "RJL",
                         money("123456789012.34"), money("0"), money("123456789012.34")},
                        {1, "1-100", "Kas", "Aktiva Lancar", QDate(2024, 2, 6), "JR/24/02/0002", "Pembayaran", "RJL",
                         money("0"), money("23456789012.34"), money("-23456789012.34")},
                        {4, "3-100", "Modal", "Modal", QDate(2024, 2, 7), "JR/24/02/0003", "Modal disetor", "RJL",
                         money("0"), money("900000000000000"), money("-900000000000000")}});
        report.setEnvironment(env(QLocale::Indonesian, QLocale::Indonesia));
        ASSERT_TRUE(report.load(QString(), ":/report/qoGLLBukuBesar.fr3")) << report.errorString().toStdString();
        report.setDataset("frxDBDataset", rows.get());
    }

    // Where the written files go: OMBRIT_REPORT_OUT when set, to be looked at.
    QString outPath(const QString& name) const
    {
        return QDir(qEnvironmentVariable("OMBRIT_REPORT_OUT", dir.path())).filePath(name);
    }

    std::unique_ptr<ReportMemoryDataset> rows;
    Report report;
    QTemporaryDir dir;
};

}  // namespace

// Whatever the font of the machine, a number is never cut: it is shown whole, inside its box,
// in a smaller size where its own does not fit.
TEST_F(LedgerBook, EveryAmountIsShownWholeInsideItsBox)
{
    ASSERT_TRUE(report.prepare()) << report.errorString().toStdString();
    QStringList all, shrunk;
    for (const ReportPage& page : report.pages())
        for (const ReportItem& it : page.items) {
            if (it.kind != ReportObjectKind::Text || !ReportValue::isNumber(it.value)) continue;
            const double room = it.rect.width() - 2 * ReportTextPadding;
            EXPECT_LE(reportTextWidth(*it.object, it.text, it.fontSize), room)
                << it.name.toStdString() << " " << it.text.toStdString();
            all << it.text;
            if (it.fontSize > 0) {
                shrunk << it.text;
                EXPECT_LT(it.fontSize, it.object->fontSize);
                EXPECT_GT(reportTextWidth(*it.object, it.text), room) << "shrunk only when needed";
            }
        }
    for (const char* amount : {"123.456.789.012,34", "23.456.789.012,34", "100.000.000.000,00",
                               "900.000.000.000.000,00", "900.023.456.789.012,34"})
        EXPECT_TRUE(all.contains(amount)) << amount << " in " << all.join(" | ").toStdString();
    // 22 characters never fit 9 points in 32 mm.
    EXPECT_TRUE(shrunk.contains("900.000.000.000.000,00")) << shrunk.join(" | ").toStdString();
    QString error;
    EXPECT_TRUE(ReportPdfExport::writePages(report.pages(), outPath("bukubesar.pdf"), &error)) << error.toStdString();
}

// The amount columns of the ledger book are as wide as the trial balance's, which hold
// hundreds of billions.
TEST(BuiltInLayouts, LedgerBookAmountColumnsAreAsWideAsTheTrialBalances)
{
    auto narrowestAmount = [](const QString& name) {
        Report r;
        EXPECT_TRUE(r.load(QString(), ":/report/" + name + ".fr3")) << name.toStdString();
        double narrowest = 1000;
        for (const ReportObject* o : r.textObjects())
            if (o->displayFormat.startsWith('#')) narrowest = std::min(narrowest, o->width);
        return narrowest;
    };
    const double trialBalance = narrowestAmount("qoGLLTrialBalance");
    EXPECT_GE(trialBalance, 32);
    EXPECT_GE(narrowestAmount("qoGLLBukuBesar"), trialBalance);
}

TEST_F(LedgerBook, WorkbookColumnsAreAsWideAsTheirWidestValue)
{
    // The report window's Excel formats (no zero section).
    for (ReportObject* o : report.textObjects())
        if (o->displayFormat == "#,##0.00;(#,##0.00);-") o->displayFormat = "#,##0.00;(#,##0.00)";
    const QString path = outPath("bukubesar.xlsx");
    QString error;
    ASSERT_TRUE(ReportXlsxExport::write(report, path, &error)) << error.toStdString();
    const QString sheet = QString::fromUtf8(readZipEntry(path, "xl/worksheets/sheet1.xml"));
    QMap<int, double> widths;
    const QRegularExpression col(R"re(<col min="(\d+)" max="(\d+)" width="([\d.]+)")re");
    for (auto m = col.globalMatch(sheet); m.hasNext();) {
        const auto c = m.next();
        for (int i = c.captured(1).toInt(); i <= c.captured(2).toInt(); ++i) widths[i] = c.captured(3).toDouble();
    }
    // Tanggal, No. Bukti, Keterangan, Debit, Kredit, Saldo, D/K: one column each.
    ASSERT_EQ(widths.size(), 7) << sheet.left(600).toStdString();
    EXPECT_TRUE(sheet.contains("<v>900000000000000</v>")) << "the credit is a number cell";
    // Debit 123.456.789.012,34 (18 characters), Kredit and Saldo 900.000.000.000.000,00 (22).
    EXPECT_GE(widths[4], 19);
    EXPECT_GE(widths[5], 23);
    EXPECT_GE(widths[6], 23);
    // A date column fits its dates, and no column is wider than its widest value needs.
    EXPECT_GE(widths[1], 11);
    for (int c = 1; c <= 7; ++c) EXPECT_LE(widths[c], 62) << c;
}

// Save to Excel leaves page headers and footers out: in every built-in layout they hold only
// page information (numbers, the print date) or repeat a text that stands in a band the
// workbook keeps.
TEST(BuiltInLayouts, PageHeadersAndFootersHoldNothingTheWorkbookWouldLose)
{
    const QStringList files = QDir(":/report").entryList({"*.fr3"}, QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 9);
    for (const QString& file : files) {
        Report r;
        ASSERT_TRUE(r.load(QString(), ":/report/" + file)) << file.toStdString();
        QStringList kept, paperOnly;
        for (const auto& page : r.reportTemplate().pages)
            for (const auto& band : page->bands)
                for (const auto& o : band->objects) {
                    if (o->kind != ReportObjectKind::Text) continue;
                    const bool onPaper = band->kind == ReportBandKind::PageHeader || band->kind == ReportBandKind::PageFooter;
                    (onPaper ? paperOnly : kept) << o->text.trimmed().toLower();
                }
        for (const QString& text : paperOnly) {
            // Page variables stand bracketed alone or inside an expression ("Halaman ..." shown
            // only on a slip of several pages).
            const bool pageInformation = !text.contains("frxdb") &&
                                         (text.contains("page#") || text.contains("totalpages#") || text.contains("date"));
            EXPECT_TRUE(pageInformation || kept.contains(text))
                << file.toStdString() << ": \"" << text.toStdString() << "\" is on paper only";
        }
    }
}
