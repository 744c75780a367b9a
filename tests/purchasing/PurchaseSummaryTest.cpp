// The purchase summaries per item and per supplier on a small February written straight into
// the tables, checked against its documents by hand: a purchase and a return in rupiah with a
// header discount and PPN, a purchase and a return in dollars, a void and a deleted purchase,
// a purchase of March, and a goods receipt and a return delivery note still open.
#include <QCheckBox>
#include <QComboBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "foundation/config/qoSetting.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYGlobalInfo.h"
#include "foundation/qoSYMUser.h"
#include "forms/qoStdCtrls.h"
#include "sales/qoARLRekapJualForm.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/ReportRun.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;

namespace {

// Fills the purchase tables with a fixed set of documents and checks what the two purchase summary
// windows make of them. The set is written again before each test, so neither test depends on the
// other. A test opens a window for February, sets its controls, takes a statement from it and
// compares the rows that come back as short text keys. The controls have to be set before the
// statement is taken, because it is asked for anew for each check. The printing test goes one step
// further and reads the text back from the PDF.
const QDate kFrom(2024, 2, 1), kTo(2024, 2, 29);

// Returns false at the first table or statement that fails, so SetUp can stop before a test runs
// on half a book.
bool writeBook()
{
    // The inserts below use fixed ids and the expected totals count every live document, so rows
    // left from another test would collide with them or change the sums.
    for (const char* t : {"qoGLMCurrency", "qoAPMSup", "qoINMStn", "qoINMMerk", "qoINMKategoriBrg", "qoINMBrg", "qoAPTBeli",
                          "qoAPTBeliD", "qoAPTRBeli", "qoAPTRBeliD", "qoINTSJ", "qoINTSJD", "qoINTLPB", "qoINTLPBD"})
        if (!clearTable(QLatin1String(t)))
            return false;
    const QStringList statements{
        "INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency, IsDefault) VALUES (1, 'IDR', 'Rupiah', 1), "
        "(2, 'USD', 'Dollar', 0)",
        "INSERT INTO qoAPMSup (IdMSup, KdMSup, NmMSup, IdMCurrencyDefault) VALUES (1, 'S-01', 'CV Lokal', 1), "
        "(2, 'S-02', 'Global Ltd', 2)",
        "INSERT INTO qoINMStn (IdMStn, KdMStn, NmMStn) VALUES (1, 'PCS', 'Pieces')",
        "INSERT INTO qoINMMerk (IdMMerk, KdMMerk, NmMMerk) VALUES (1, 'M-1', 'Merk Satu')",
        "INSERT INTO qoINMKategoriBrg (IdMKategoriBrg, KdMKategoriBrg, NmMKategoriBrg) VALUES (1, 'K-1', 'Elektronik')",
        "INSERT INTO qoINMBrg (IdMBrg, KdMBrg, NmMBrg, IdMStn, IdMMerk, IdMKategoriBrg, HasStock, Aktif) VALUES "
        "(1, 'BRG-A', 'Barang A', 1, 1, 1, 1, 1), (2, 'BRG-B', 'Barang B', 1, 1, 1, 1, 1), "
        "(3, 'JASA', 'Jasa Pasang', 1, 0, 0, 0, 1)",
        // PB-1: 10 % off and PPN 11 %; PB-2 in dollars at 15.000; PB-3 void, PB-4 deleted, PB-5 in March.
        "INSERT INTO qoAPTBeli (IdTBeli, BuktiTBeli, TglTBeli, IdMSup, DiscP, PPNP, IdMCurrency, Kurs, Void, Hapus) VALUES "
        "(1, 'PB-1', '2024-02-01', 1, 10, 11, 1, 1, 0, 0), (2, 'PB-2', '2024-02-05', 2, 0, 0, 2, 15000, 0, 0), "
        "(3, 'PB-3', '2024-02-06', 1, 0, 0, 1, 1, 1, 0), (4, 'PB-4', '2024-02-07', 1, 0, 0, 1, 1, 0, 1), "
        "(5, 'PB-5', '2024-03-01', 1, 0, 0, 1, 1, 0, 0)",
        "INSERT INTO qoAPTBeliD (IdTBeliD, IdTBeli, IdMBrg, Qty, HrgStn, SubTotal) VALUES "
        "(1, 1, 1, 10, 100, 1000), (2, 1, 3, 1, 200, 200), (3, 2, 2, 4, 2, 8), (4, 3, 1, 5, 100, 500), "
        "(5, 4, 1, 7, 100, 700), (6, 5, 1, 1, 100, 100)",
        "INSERT INTO qoAPTRBeli (IdTRBeli, BuktiTRBeli, TglTRBeli, IdTBeli, IdMSup, DiscP, PPNP, IdMCurrency, Kurs) VALUES "
        "(1, 'RB-1', '2024-02-10', 1, 1, 10, 11, 1, 1), (2, 'RB-2', '2024-02-12', 2, 2, 0, 0, 2, 15000)",
        "INSERT INTO qoAPTRBeliD (IdTRBeliD, IdTRBeli, IdTBeliD, IdMBrg, Qty, HrgStn, SubTotal) VALUES "
        "(1, 1, 1, 1, 3, 100, 300), (2, 2, 3, 2, 1, 2, 2)",
        "INSERT INTO qoINTLPB (IdTLPB, BuktiTLPB, TglTLPB, JenisTLPB, StatusTLPB, IdMSup) VALUES "
        "(1, 'LPB-1', '2024-02-14', 0, 0, 1)",
        "INSERT INTO qoINTLPBD (IdTLPBD, IdTLPB, IdMBrg, Qty) VALUES (1, 1, 1, 5)",
        "INSERT INTO qoINTSJ (IdTSJ, BuktiTSJ, TglTSJ, JenisTSJ, StatusTSJ, IdMSup) VALUES (1, 'SJ-1', '2024-02-15', 1, 0, 2)",
        "INSERT INTO qoINTSJD (IdTSJD, IdTSJ, IdMBrg, Qty) VALUES (1, 1, 2, 2)"};
    for (const QString& s : statements)
        if (!exec(s)) {
            // ADD_FAILURE because the ASSERT macros return without a value and cannot be used in a
            // function returning bool; the failed statement is shown whole.
            ADD_FAILURE() << qPrintable(s);
            return false;
        }
    return true;
}

// The fixture's windows keep pointers into it, so a window must not outlive the test body that
// opened it.
class PurchaseSummary : public ::testing::Test {
protected:
    // Declared before g, which is bound to the global object f owns; members are initialised in
    // the order they are declared.
    GlobalFixture f;
    TqoGlobal& g = f.global();
    TMUser dev;
    QTemporaryDir reportDir;

    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so a broken book gives one
        // clear error rather than many wrong totals.
        ASSERT_TRUE(writeBook());
        ASSERT_TRUE(TDBMUser(nullptr, &g).GetById(TDBMUser::DeveloperId, dev));
        g.GlobalInfo->NmComp = "PT Maju Jaya";
        g.Setting->Path.Report = reportDir.path() + "/";  // the built-in layouts
        // Leaves only messages raised by the test itself, which the printing test shows when no
        // page comes out.
        f.dialogs.clear();
    }

    // Opens a report window as the developer user and sets the period to February. PB-1 lies on
    // the first day and so checks that the start is included; PB-5, one day after the end, has to
    // stay out.
    template <class TForm>
    std::unique_ptr<TForm> open(int Menu)
    {
        auto w = openReport<TForm>(g, &dev, Menu);
        w->EditTglAwal->setDateTime(kFrom.startOfDay());
        w->EditTglAkhir->setDateTime(kTo.startOfDay());
        return w;
    }
};

// Each row as "supplier|currency|item|qty|total|total with PPN".
QStringList keys(const Rows& R)
{
    QStringList out;
    for (const auto& x : R)
        out << (x.count("KdMSup") ? x.at("KdMSup") + '|' + x.at("KdMCurrency") + '|' : QString()) + x.at("KdMBrg") + '|' +
                   x.at("TotalQty") + '|' + QString::number(x.at("TotalwoPPN").toDouble()) + '|' +
                   QString::number(x.at("TotalwPPN").toDouble());
    return out;
}

// The totals of the period per item in rupiah and per supplier in its own currency, with and
// without the open receipt (+5 A) and return note (-2 B); PB-1 and RB-1 net of 10 %, with
// PPN 11 %; PB-2 8 and RB-2 2 dollars at 15.000.
TEST_F(PurchaseSummary, TotalsAgainstTheDocuments)
{
    auto byItem = open<TFormqoAPLRekapBeliMBrg>(241);
    auto bySup = open<TFormqoAPLRekapBeliMSup>(242);
    // Both windows share the base form of the sales summary, so their common controls can be
    // checked, and later driven, through one pointer type.
    for (TFormqoARLRekapJual* w : {static_cast<TFormqoARLRekapJual*>(byItem.get()), static_cast<TFormqoARLRekapJual*>(bySup.get())}) {
        EXPECT_TRUE(w->CheckBoxShowIncludeLPBSJ->isChecked());
        EXPECT_EQ(w->ComboBoxJenis->currentText(), "Ringkasan per Barang");
        EXPECT_EQ(w->ComboBoxOrder->currentText(), "Tanggal Transaksi");
    }
    EXPECT_EQ(byItem->ComboBoxGroup->currentText(), "Kategori Barang");
    EXPECT_EQ(bySup->ComboBoxGroup->currentText(), "Barang");
    EXPECT_EQ(bySup->windowTitle(), "Rekapitulasi Pembelian Barang per Supplier");

    // Worked by hand: A is (1000 - 300) less 10 %, 630, and 699.3 with 11 % PPN; JASA is 200 less
    // 10 %, 180, and 199.8 with PPN. B is 8 - 2 = 6 dollars, or 90000 in rupiah. The open
    // documents change quantities only: A goes from 7 to 12, B from 3 to 1. Had the void PB-3
    // slipped in, A would show 5 more.
    const struct {
        TFormqoARLRekapJual* w;
        int group;
        bool open;
        QStringList rows;
        const char* why;
    } cases[] = {
        {byItem.get(), 3, true, {"BRG-A|12|630|699.3", "BRG-B|1|90000|90000", "JASA|1|180|199.8"},
         "per item in rupiah: A 10 - 3 + 5 open, B 4 - 1 - 2 open at 15.000"},
        {byItem.get(), 3, false, {"BRG-A|7|630|699.3", "BRG-B|3|90000|90000", "JASA|1|180|199.8"},
         "per item, invoiced only"},
        {byItem.get(), 1, true, {"JASA|1|180|199.8", "BRG-A|12|630|699.3", "BRG-B|1|90000|90000"},
         "per category: the cost item under BIAYA, before K-1"},
        {bySup.get(), 1, true, {"S-01|IDR|BRG-A|12|630|699.3", "S-01|IDR|JASA|1|180|199.8", "S-02|USD|BRG-B|1|6|6"},
         "per supplier in its own currency"},
        {bySup.get(), 1, false, {"S-01|IDR|BRG-A|7|630|699.3", "S-01|IDR|JASA|1|180|199.8", "S-02|USD|BRG-B|3|6|6"},
         "per supplier, invoiced only"},
    };
    // The two windows are reused from case to case, so each case sets both the grouping and the
    // check box; what the last case leaves behind still holds after the loop.
    for (const auto& c : cases) {
        c.w->ComboBoxGroup->setCurrentIndex(c.group);
        c.w->CheckBoxShowIncludeLPBSJ->setChecked(c.open);
        // The lists are compared in order, so the sorting of the rows is checked along with their
        // figures.
        EXPECT_EQ(keys(openRows(g, statementOf(*c.w, 0))), c.rows) << c.why;
    }
    byItem->ComboBoxGroup->setCurrentIndex(1);
    const Rows cat = openRows(g, statementOf(*byItem, 0));
    EXPECT_EQ(cat.front().at("KdMKategoriBrg"), "BIAYA");
    EXPECT_EQ(cat.front().at("NmMKategoriBrg"), "Biaya");
    // The last case left the box off; it stays on from here, which is why the name filter at the
    // end expects 1 of B and not 3.
    bySup->CheckBoxShowIncludeLPBSJ->setChecked(true);
    // The last row is the dollar supplier's: its totals stay in dollars, yet the row still carries
    // the rate of 15000.
    const Rows sup = openRows(g, statementOf(*bySup, 0));
    EXPECT_EQ(sup.back().at("Kurs").toDouble(), 15000);
    EXPECT_EQ(openRows(g, statementOf(*bySup, 3)).at(0).at("KdMCurrencyDefault"), "IDR");

    // The same net totals written by hand over the live documents, in rupiah.
    EXPECT_DOUBLE_EQ(scalar("SELECT (SELECT SUM(d.SubTotal * (100 - m.DiscP) / 100 * m.Kurs) FROM qoAPTBeliD d JOIN qoAPTBeli m "
                            "ON d.IdTBeli = m.IdTBeli WHERE m.Void = 0 AND m.Hapus = 0 AND m.TglTBeli < '2024-03-01') - "
                            "(SELECT SUM(d.SubTotal * (100 - m.DiscP) / 100 * m.Kurs) FROM qoAPTRBeliD d JOIN qoAPTRBeli m "
                            "ON d.IdTRBeli = m.IdTRBeli WHERE m.Void = 0 AND m.Hapus = 0)")
                         .toDouble(),
                     630 + 90000 + 180);

    // The detail: one row per line, the open documents starred, the supplier's name per line.
    byItem->ComboBoxJenis->setCurrentIndex(0);
    // Without a grouping by category the lines come document by document, purchases first, then
    // returns, then the open ones.
    byItem->ComboBoxGroup->setCurrentIndex(0);
    byItem->CheckBoxShowIncludeLPBSJ->setChecked(true);
    QStringList lines;
    for (const auto& x : openRows(g, statementOf(*byItem, 0)))
        lines << x.at("Jenis") + x.at("BuktiTrans") + ' ' + x.at("Qty") + ' ' + x.at("NmMSup");
    // Returns and the delivery note carry negative quantities, so the lines add up to the summary:
    // A 10 - 3 + 5 = 12, B 4 - 1 - 2 = 1.
    EXPECT_EQ(lines, (QStringList{"PB-1 10 CV Lokal", "PB-1 1 CV Lokal", "PB-2 4 Global Ltd", "RB-1 -3 CV Lokal",
                                  "RB-2 -1 Global Ltd", "*LPB-1 5 CV Lokal", "*SJ-1 -2 Global Ltd"}));
    byItem->CheckBoxShowIncludeLPBSJ->setChecked(false);
    for (const auto& x : openRows(g, statementOf(*byItem, 0)))
        EXPECT_EQ(x.at("Jenis"), "") << qPrintable(x.at("BuktiTrans"));

    // A name filter matches anywhere in the name.
    bySup->EditNama2->setText("ang b");
    // "ang b" finds "Barang B" despite the small letter, but neither "Barang A" nor "Jasa Pasang",
    // where nothing follows "ang".
    EXPECT_EQ(keys(openRows(g, statementOf(*bySup, 0))), QStringList{"S-02|USD|BRG-B|1|6|6"});
}

// Both summaries printed on their built-in layouts: the supplier's currency beside its name.
TEST_F(PurchaseSummary, Printed)
{
    auto bySup = open<TFormqoAPLRekapBeliMSup>(242);
    // Fatal when no page comes out, since the text below is read from the PDF of the same report
    // name.
    ASSERT_FALSE(showPages(*bySup, "RekapBeliMSup").empty()) << qPrintable(f.dialogs.errors().join('\n'));
    QString text = pdfText(reportPdfPath("RekapBeliMSup"));
    for (const char* t : {"REKAPITULASI PEMBELIAN BARANG PER SUPPLIER", "Supplier : S-01 - CV Lokal (IDR)",
                          "Supplier : S-02 - Global Ltd (USD)", "Periode 1 Februari 2024 s/d 29 Februari 2024"})
        EXPECT_TRUE(text.contains(t)) << t << "\n" << qPrintable(text);

    auto byItem = open<TFormqoAPLRekapBeliMBrg>(241);
    // Index 0 is the detail, which prints under its own report name; RB-2 and LPB-1 in its text
    // show that a return and an open receipt both reach the page.
    byItem->ComboBoxJenis->setCurrentIndex(0);
    ASSERT_FALSE(showPages(*byItem, "RekapBeliMBrgDetail").empty()) << qPrintable(f.dialogs.errors().join('\n'));
    text = pdfText(reportPdfPath("RekapBeliMBrgDetail"));
    for (const char* t : {"REKAPITULASI PEMBELIAN BARANG", "RB-2", "LPB-1", "Global Ltd"})
        EXPECT_TRUE(text.contains(t)) << t << "\n" << qPrintable(text);
}

}  // namespace
