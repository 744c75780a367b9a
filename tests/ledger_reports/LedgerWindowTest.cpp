// The five ledger report windows on the fixture ledger: each shows its built-in template with
// the company name, its period texts and amounts an accountant can check, and says
// "Data tidak ada." for an empty period.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QRadioButton>
#include <QAbstractButton>
#include <QCheckBox>
#include <QHash>
#include <QKeySequence>
#include <QTemporaryDir>
#include <memory>

#include "foundation/qoSYGlobalInfo.h"
#include "forms/qoStdCtrls.h"
#include "ledger/qoGLLBukuBesarForm.h"
#include "ledger/qoGLLJurnalHrn.h"
#include "ledger/qoGLLJurnalHrnForm.h"
#include "ledger/qoGLLLabaRugiForm.h"
#include "ledger/qoGLLNeracaForm.h"
#include "ledger/qoGLLTrialBalanceForm.h"
#include "platform/report/ReportPdfExport.h"
#include "platform/report/ReportPreview.h"
#include "ledger/qoGLWindows.h"
#include "shell/MainFormRegistry.h"
#include "tests/forms_entry/EntryWindows.h"
#include "tests/ledger_reports/LedgerFixture.h"
#include "tests/shell/RightsSupport.h"

using namespace ombrit::test;

namespace {

// Drives the report windows as a user would: open creates a form and shows it, the test sets
// dates, periods or filters, and show presses F2 and copies the pages out of the modal preview.
// The static helpers then look for expected texts in those pages, by item name or over all items.
// pressShow, show and expectNoData act on the window held in w, so a test calls open before them.
// The settings of one window carry over from one show to the next within a test. The last test
// does without open and takes its windows from the factories of the main window.
class LedgerWindowTest : public ::testing::Test {
protected:
    GlobalFixture fx;
    // Bound to the global object inside fx, so fx has to be declared before it.
    TqoGlobal& g = fx.global();
    TMUser dev;
    // A new folder for each test, since the fixture is built anew each time. A template that one
    // test writes here cannot reach the next one, and the folder goes away with the fixture.
    QTemporaryDir reportDir;
    // Owns the window under test. As the last member it is destroyed first, while the user, the
    // folder and the global object it was created with still exist.
    std::unique_ptr<TFormqoGLLReport> w;

    void SetUp() override
    {
        clearRightsTables(g);
        seedAll(g);
        TDBLJurnalHrn ledger(nullptr, &g);
        seedLedger(ledger);
        g.Setting->Developer = {"dev", "devpass"};
        // This name differs from NmComp below on purpose of the checks: window titles are expected
        // to carry this one and report headings the other, so a mix-up of the two sources fails.
        g.Setting->Company.Name = "PT Konfigurasi";
        g.Setting->Path.Report = reportDir.path() + "/";  // empty: the built-in layouts
        g.GlobalInfo->NmComp = "PT Sumber Makmur Abadi";
        // Fills dev through the output parameter; open later hands its address to the form.
        TDBMUser(nullptr, &g).GetById(TDBMUser::DeveloperId, dev);
    }

    // Creates the form, hands it to w and shows it. The returned pointer does not own the form; it
    // gives the test access to the controls of the concrete class and is invalid after another
    // open, which deletes the earlier window.
    template <class TForm>
    TForm* open()
    {
        auto* form = CreateForm<TForm>(nullptr, &g, &dev, 930);
        w.reset(form);
        showActive(w.get());
        return form;
    }

    // F2 on the window, active again after an earlier preview, as on a desktop.
    void pressShow()
    {
        activeAgain(w.get());
        QTest::keyClick(w.get(), Qt::Key_F2);
    }

    // Show (F2); the preview is closed again. The laid-out pages, also written as a PDF
    // (into OMBRIT_REPORT_OUT when set, to be looked at).
    std::vector<ReportPage> show(const QString& pdfName)
    {
        // Forgets the dialogs of earlier steps, so that the check below sees only what this run
        // brought up.
        fx.dialogs.clear();
        bool previewed = false;
        std::vector<ReportPage> pages;
        // Set up before the key press, because the lambda fills previewed and pages by reference
        // and both are read as soon as pressShow returns. The pages are copied, so they outlive
        // the preview.
        whenModal([&](QWidget* m) {
            auto* preview = qobject_cast<ReportPreview*>(m);
            previewed = preview != nullptr;
            // A modal widget that is not a preview yields no pages and leaves previewed false,
            // which fails the expectation after pressShow.
            for (int i = 0; preview && i < preview->pageCount(); ++i)
                pages.push_back(preview->page(i));
        });
        pressShow();
        EXPECT_TRUE(previewed) << pdfName.toStdString();
        EXPECT_TRUE(fx.dialogs.shown.isEmpty())
            << (fx.dialogs.shown.isEmpty() ? "" : fx.dialogs.shown.first().text.toStdString());
        if (previewed) {
            const QString outDir = qEnvironmentVariable("OMBRIT_REPORT_OUT", reportDir.path());
            QString error;
            EXPECT_TRUE(ReportPdfExport::writePages(pages, QDir(outDir).filePath(pdfName + ".pdf"), &error))
                << error.toStdString();
        }
        return pages;
    }

    // F2 on an empty selection: the information and no preview.
    void expectNoData()
    {
        fx.dialogs.clear();
        pressShow();
        // Compares the whole list, so a second information message fails as well as a missing one.
        EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Information), QStringList{"Data tidak ada."});
    }

    // The texts of all pages in page order, for checks that do not depend on where a text stands.
    static QStringList texts(const std::vector<ReportPage>& pages)
    {
        QStringList all;
        for (const ReportPage& p : pages)
            all << p.texts();
        return all;
    }
    // Later placements overwrite earlier ones, so for an item repeated per day or group this gives
    // the last one: MemoJumlahTglD yields the total of the last day only. A name found nowhere
    // gives an empty string.
    static QString named(const std::vector<ReportPage>& pages, const QString& name)
    {
        QString found;
        for (const ReportPage& p : pages)
            for (const ReportItem& item : p.items)
                if (item.name == name)
                    found = item.text;  // the last placement
        return found;
    }
    // Keeps every placement in page and item order, including empty texts, so a position in the
    // list stands for a row or group of the report.
    static QStringList allNamed(const std::vector<ReportPage>& pages, const QString& name)
    {
        QStringList found;
        for (const ReportPage& p : pages)
            for (const ReportItem& item : p.items)
                if (item.name == name)
                    found << item.text;
        return found;
    }
    // The heading every report shows: company name (from the company record), title, pages.
    static void expectHeading(const std::vector<ReportPage>& pages, const QString& title)
    {
        // Guards the front() calls below. A fatal assertion leaves only this helper; the calling
        // test goes on.
        ASSERT_FALSE(pages.empty());
        EXPECT_EQ(named(pages, "MemoCompanyNameTitle"), "PT Sumber Makmur Abadi");
        EXPECT_TRUE(pages.front().texts().contains(title)) << title.toStdString();
        // The first page must already know the total: a report of three pages reads "Halaman 1
        // dari 3".
        EXPECT_TRUE(pages.front().texts().contains(
            QString("Halaman 1 dari %1").arg(pages.size())));
    }
};

TEST_F(LedgerWindowTest, DailyJournalByDayWithTotalsAndOptions)
{
    auto* f = open<TFormqoGLLJurnalHrn>();
    EXPECT_EQ(f->windowTitle(), "PT Konfigurasi - Laporan Jurnal Harian");
    EXPECT_TRUE(f->CheckBoxShowAdaValueSaja->isChecked());
    EXPECT_FALSE(f->CheckBoxShowJurnalMemoOnly->isChecked());
    EXPECT_FALSE(f->CheckBoxShowNmMPrk->isChecked());
    EXPECT_FALSE(f->GroupBox1->isVisible());
    EXPECT_FALSE(f->ShapeSetting->isVisible());

    f->EditTglAwal->setDate(QDate(2019, 1, 1));
    f->EditTglAkhir->setDate(QDate(2019, 1, 31));
    std::vector<ReportPage> pages = show("qoGLLJurnalHrn");
    expectHeading(pages, "LAPORAN JURNAL HARIAN");
    EXPECT_EQ(named(pages, "MemoPeriode"), "Periode 1 Januari 2019 s/d 31 Januari 2019");
    QStringList all = texts(pages);
    EXPECT_FALSE(all.contains("JM-1901-03")) << "its amounts are all zero";
    EXPECT_TRUE(all.contains("JM-1901-04")) << "booked late on the last day";
    EXPECT_TRUE(all.contains("TUTUP PERIODE"));
    // One subtotal per day that has lines to show; days without any get no row.
    EXPECT_EQ(allNamed(pages, "LabelJumlahTgl"),
              QStringList({"Jumlah 05/01/2019", "Jumlah 15/01/2019", "Jumlah 31/01/2019"}));
    // The last day: the late booking and the close of the period.
    EXPECT_EQ(named(pages, "MemoJumlahTglD"), "3.750.000,25");
    // The last day's 3.750.000,25 leaves 5.000.000,00 for 5 and 15 January together. Debit and
    // credit must come to the same total.
    EXPECT_EQ(named(pages, "MemoTotalD"), "8.750.000,25");
    EXPECT_EQ(named(pages, "MemoTotalK"), "8.750.000,25");

    // Memorial journals only, with zero lines and the account names (the wide layout).
    f->CheckBoxShowAdaValueSaja->setChecked(false);
    f->CheckBoxShowJurnalMemoOnly->setChecked(true);
    f->CheckBoxShowNmMPrk->setChecked(true);
    pages = show("qoGLLJurnalHrn_ShowNmMPrk");
    expectHeading(pages, "LAPORAN JURNAL HARIAN");
    EXPECT_GT(pages.front().width, pages.front().height) << "landscape";
    all = texts(pages);
    EXPECT_TRUE(all.contains("JM-1901-03"));
    EXPECT_FALSE(all.contains("TUTUP PERIODE"));
    EXPECT_TRUE(all.contains("Piutang Usaha"));
    // The total is 3.000.000,00 below the 8.750.000,25 of the first run, as the close is now left
    // out. The zero lines that came in add nothing.
    EXPECT_EQ(named(pages, "MemoTotalD"), "5.750.000,25");

    // One day: the period names it once; a day without bookings has no data.
    f->EditTglAwal->setDate(QDate(2019, 1, 5));
    f->EditTglAkhir->setDate(QDate(2019, 1, 5));
    // The three options set above still apply here; only the dates have changed.
    pages = show("qoGLLJurnalHrn_day");
    EXPECT_EQ(named(pages, "MemoPeriode"), "Periode 5 Januari 2019");
    f->EditTglAwal->setDate(QDate(2019, 1, 6));
    f->EditTglAkhir->setDate(QDate(2019, 1, 6));
    expectNoData();
}

TEST_F(LedgerWindowTest, LedgerBookRunsFromTheOpeningBalanceToTheClosingBalance)
{
    auto* f = open<TFormqoGLLBukuBesar>();
    EXPECT_EQ(f->GroupBox1->title(), "Akun");
    EXPECT_TRUE(f->EditKode1->isVisible());
    EXPECT_FALSE(f->GroupBox2->isVisible());
    f->EditTglAwal->setDate(QDate(2019, 2, 1));
    f->EditTglAkhir->setDate(QDate(2019, 3, 31));
    // Part of a code is enough as a filter: "1-1" is expected to find just account 1-100.
    QTest::keyClicks(f->EditKode1, "1-1");
    std::vector<ReportPage> pages = show("qoGLLBukuBesar");
    expectHeading(pages, "BUKU BESAR");
    EXPECT_EQ(named(pages, "MemoPeriode"), "Periode 1 Februari 2019 s/d 31 Maret 2019");
    EXPECT_EQ(allNamed(pages, "MemoAkun"), QStringList{"Akun : 1-100 - Kas"});
    // Opening 14.000.000 D; -750.000,25 +400.000 -100.000.
    EXPECT_EQ(allNamed(pages, "MemoSaldo"),
              QStringList({"14.000.000,00", "13.249.999,75", "13.649.999,75", "13.549.999,75"}));
    // allNamed keeps empty texts, so the first entry belongs to the opening row, whose amount
    // stands in the balance column only.
    EXPECT_EQ(allNamed(pages, "MemoJmlD").first(), "") << "the opening row is no movement";
    EXPECT_EQ(named(pages, "MemoMutasiD"), "400.000,00");
    EXPECT_EQ(named(pages, "MemoMutasiK"), "850.000,25");
    // Opening plus debits less credits: 14.000.000,00 + 400.000,00 - 850.000,25 = 13.549.999,75,
    // the same as the last running balance above.
    EXPECT_EQ(named(pages, "MemoSaldoAkhir"), "13.549.999,75");
    EXPECT_EQ(named(pages, "MemoSaldoAkhirDK"), "D");

    // A credit-normal account reads as a credit balance.
    f->EditKode1->clear();
    // keyClicks adds to the text already there; without the clear before it the filter would read
    // "1-13-100".
    QTest::keyClicks(f->EditKode1, "3-100");
    pages = show("qoGLLBukuBesar_modal");
    EXPECT_EQ(named(pages, "MemoSaldoAkhir"), "10.000.000,00");
    // The side is told by the letter, and the amount itself carries no minus sign.
    EXPECT_EQ(named(pages, "MemoSaldoAkhirDK"), "K");

    // Save (F5) writes the same report into a workbook.
    const QString book = reportDir.filePath("bukubesar.xlsx");
    fx.dialogs.clear();
    // The answer for the file dialog, put in place after the clear and before F5 asks for it.
    fx.dialogs.fileNames = {book};
    activeAgain(w.get());
    QTest::keyClick(w.get(), Qt::Key_F5);
    EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Information), QStringList{"Save To Excel selesai."});
    EXPECT_TRUE(QFile::exists(book));

    // A template in the report folder takes the place of the built-in one.
    QFile custom(reportDir.filePath("qoGLLBukuBesar.fr3"));
    ASSERT_TRUE(custom.open(QIODevice::WriteOnly));
    // The Marker text exists only in this template, so finding it shows which layout was used. The
    // "x" is a placeholder: the company name must replace it in a custom template too, because the
    // item bears the known name.
    custom.write(R"(<report><page><band type="reportTitle" height="10">
        <text name="MemoCompanyNameTitle" width="100" height="6">x</text>
        <text name="Marker" top="6" width="100" height="4">BUKU BESAR KHUSUS</text></band>
        <band type="masterData" dataset="frxDBDataset" height="5">
        <text width="50" height="5">[frxDBDataset."KdMPrk"]</text></band></page></report>)");
    // Closing writes out buffered data, so the whole template is on disk before the window loads
    // it.
    custom.close();
    pages = show("qoGLLBukuBesar_custom");
    EXPECT_TRUE(texts(pages).contains("BUKU BESAR KHUSUS"));
    EXPECT_EQ(named(pages, "MemoCompanyNameTitle"), "PT Sumber Makmur Abadi");

    f->EditKode1->setText("TIDAK-ADA");
    expectNoData();
}

TEST_F(LedgerWindowTest, ProfitAndLossMonthlyAndYearlyAgainstThePeriodBefore)
{
    auto* f = open<TFormqoGLLLabaRugi>();
    EXPECT_FALSE(f->ShapeFilter->isVisible());
    EXPECT_FALSE(f->EditTglAwal->isVisible());
    EXPECT_TRUE(f->RadioButtonBulanan->isChecked());
    // The list runs from newest to oldest: March, February and January 2019, then December 2018.
    // The indexes used below depend on this order.
    ASSERT_EQ(f->ComboBoxPeriodeBulanan->count(), 4);
    EXPECT_EQ(f->ComboBoxPeriodeBulanan->currentText(), "Maret 2019");
    EXPECT_EQ(f->ComboBoxPeriodeTahunan->count(), 2);
    EXPECT_EQ(f->ComboBoxPeriodeTahunan->currentText(), "2019");

    f->ComboBoxPeriodeBulanan->setCurrentIndex(2);  // Januari 2019
    std::vector<ReportPage> pages = show("qoGLLLabaRugi");
    expectHeading(pages, "LAPORAN LABA RUGI");
    EXPECT_EQ(named(pages, "MemoPeriode1"), "Januari 2019");
    EXPECT_EQ(named(pages, "MemoPeriode2"), "Desember 2018");
    EXPECT_EQ(allNamed(pages, "LabelGroup1"), QStringList({"TOTAL PENDAPATAN", "TOTAL BIAYA"}));
    EXPECT_EQ(allNamed(pages, "MemoGroup1Jml1"), QStringList({"3.000.000,00", "750.000,25"}));
    // Revenue less expense from the two group totals: 3.000.000,00 - 750.000,25 = 2.249.999,75.
    EXPECT_EQ(named(pages, "MemoLabaRugi1"), "2.249.999,75");
    EXPECT_EQ(named(pages, "MemoLabaRugi2"), "1.500.000,50");

    // The oldest period: the month before it, and zeros to compare with.
    f->ComboBoxPeriodeBulanan->setCurrentIndex(3);
    pages = show("qoGLLLabaRugi_first");
    EXPECT_EQ(named(pages, "MemoPeriode2"), "November 2018");
    // A zero amount prints as a dash.
    EXPECT_EQ(named(pages, "MemoLabaRugi2"), "-");

    f->RadioButtonTahunan->setChecked(true);
    pages = show("qoGLLLabaRugi_tahunan");
    EXPECT_EQ(named(pages, "MemoPeriode1"), "Tahun 2019");
    EXPECT_EQ(named(pages, "MemoPeriode2"), "Tahun 2018");
    // January's 2.249.999,75 plus 300.000,00 from the later months of 2019.
    EXPECT_EQ(named(pages, "MemoLabaRugi1"), "2.549.999,75");
    // Equal to the December 2018 result above, as December is the only month of 2018 in the list.
    EXPECT_EQ(named(pages, "MemoLabaRugi2"), "1.500.000,50");
    f->ComboBoxPeriodeTahunan->setCurrentIndex(1);
    pages = show("qoGLLLabaRugi_2018");
    EXPECT_EQ(named(pages, "MemoPeriode1"), "Tahun 2018");
    // The year to compare with is worked out from the chosen one; 2017 is not in the list itself.
    EXPECT_EQ(named(pages, "MemoPeriode2"), "Tahun 2017");

    // No year to choose: nothing to report.
    f->ComboBoxPeriodeTahunan->clear();
    expectNoData();
}

TEST_F(LedgerWindowTest, BalanceSheetAssetsEqualLiabilitiesAndEquity)
{
    auto* f = open<TFormqoGLLNeraca>();
    ASSERT_EQ(f->ComboBoxPeriode->count(), 4);
    EXPECT_TRUE(f->ComboBoxPeriode->isEnabled());
    // No period is chosen first, so this also checks that the window starts on the newest one.
    std::vector<ReportPage> pages = show("qoGLLNeraca");
    expectHeading(pages, "NERACA");
    EXPECT_EQ(named(pages, "MemoPeriode1"), "Maret 2019");
    EXPECT_EQ(named(pages, "MemoPeriode2"), "Februari 2019");
    EXPECT_EQ(allNamed(pages, "LabelGroup1"), QStringList({"TOTAL AKTIVA", "TOTAL PASIVA"}));
    // Each list holds assets, then liabilities and equity, and the two must be equal in both
    // periods. Between February and March both sides fall by 100.000,00.
    EXPECT_EQ(allNamed(pages, "MemoGroup1Jml1"),
              QStringList({"14.050.000,25", "14.050.000,25"}));
    EXPECT_EQ(allNamed(pages, "MemoGroup1Jml2"),
              QStringList({"14.150.000,25", "14.150.000,25"}));

    f->ComboBoxPeriode->setCurrentIndex(3);  // Desember 2018, the first period
    pages = show("qoGLLNeraca_first");
    EXPECT_EQ(named(pages, "MemoPeriode2"), "November 2018");
    EXPECT_EQ(allNamed(pages, "MemoGroup1Jml2"), QStringList({"-", "-"}));

    f->ComboBoxPeriode->clear();
    expectNoData();
}

TEST_F(LedgerWindowTest, TrialBalanceBalancesInEveryPair)
{
    auto* f = open<TFormqoGLLTrialBalance>();
    EXPECT_EQ(f->windowTitle(), "PT Konfigurasi - Trial Balance");
    std::vector<ReportPage> pages = show("qoGLLTrialBalance");
    expectHeading(pages, "TRIAL BALANCE");
    EXPECT_EQ(named(pages, "MemoPeriode"), "Maret 2019");
    const struct {
        const char* pair;
        const char* total;
    } totals[] = {{"SaldoAwal", "14.150.000,25"}, {"Mutasi", "100.000,00"},
                  {"SaldoAkhir", "14.150.000,25"}};
    // Item names are put together from the pair, such as MemoTotalSaldoAwalDebit, and the debit
    // and credit items are held against the same figure. March moves 100.000,00 on either side, so
    // the closing totals equal the opening ones.
    for (const auto& t : totals) {
        EXPECT_EQ(named(pages, QString("MemoTotal%1Debit").arg(t.pair)), t.total) << t.pair;
        EXPECT_EQ(named(pages, QString("MemoTotal%1Kredit").arg(t.pair)), t.total) << t.pair;
    }
    // Only groups with something to show appear; March 2019 has no revenue group.
    EXPECT_EQ(allNamed(pages, "MemoGroup"),
              QStringList({"AKTIVA", "MODAL", "BIAYA"}));

    f->ComboBoxPeriode->clear();
    expectNoData();
}

// The main window opens each of them (and the fixed assets) under its menu number.
TEST_F(LedgerWindowTest, MainWindowActionsOpenTheLedgerWindows)
{
    // Has to run before the lookups below, which find a factory only for registered menu numbers.
    RegisterLedgerModule();
    const struct {
        int menu;
        const char* form;
    } windows[] = {{907, "TFormqoGLMFixedAsset"},   {931, "TFormqoGLLJurnalHrn"},
                   {932, "TFormqoGLLBukuBesar"},    {933, "TFormqoGLLLabaRugi"},
                   {934, "TFormqoGLLNeraca"},       {935, "TFormqoGLLTrialBalance"}};
    for (const auto& win : windows) {
        const TMainWindowFactory factory = MainWindowFactory(win.menu);
        // Stops before an empty factory is called.
        ASSERT_TRUE(factory) << win.menu;
        // Created without a parent, so the unique_ptr alone deletes each window at the end of its
        // round.
        std::unique_ptr<QDialog> d(factory({nullptr, &g, &dev, win.menu, false}));
        ASSERT_NE(d, nullptr);
        EXPECT_STREQ(d->metaObject()->className(), win.form);
        // Each Alt+letter of a report window reaches one control: Show and Save differ.
        if (!qobject_cast<TFormqoReport*>(d.get()))
            continue;
        // Starts empty for each window, as the same letter may be used again in another one. The
        // key is the combined code of modifier and letter, so "&Show" is stored under Alt+S and a
        // second button with that shortcut is reported with both captions.
        QHash<int, QString> taken;
        for (const QAbstractButton* b : d->findChildren<QAbstractButton*>()) {
            const QKeySequence key = QKeySequence::mnemonic(b->text());
            // A caption without a marked letter gives an empty sequence, which has no first key to
            // read.
            if (key.isEmpty())
                continue;
            EXPECT_FALSE(taken.contains(key[0].toCombined()))
                << win.form << ": " << b->text().toStdString() << " and " << taken.value(key[0].toCombined()).toStdString();
            taken.insert(key[0].toCombined(), b->text());
        }
        // Without this check a window in which no buttons were found would pass the loop
        // unnoticed.
        EXPECT_TRUE(taken.values().contains(QStringLiteral("&Show"))) << win.form;
    }
}

}  // namespace
