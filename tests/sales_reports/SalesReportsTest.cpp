// The sales analyses on the small February of SalesBook.h, checked by hand: the cost of sales
// against the FIFO pieces, the three summaries adding up to one total, the salesmen's
// turnover and the commission workbook; each report printed to PDF and saved as a workbook,
// both read back.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <gtest/gtest.h>
#include <optional>

#include "forms/qoStdCtrls.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYGlobalInfo.h"
#include "foundation/qoSYMUser.h"
#include "sales/qoARLHPPPenjualanForm.h"
#include "sales/qoARLKomisiSalesForm.h"
#include "sales/qoARLOmzetSalesForm.h"
#include "sales/qoARLRekapJualForm.h"
#include "tests/sales_reports/SalesBook.h"
#include "tests/spreadsheet/XlsxReadBack.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/ReportRun.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;
namespace book = ombrit::test::salesbook;

namespace {

// A column of rows as numbers ("" for NULL as nullopt), or as texts.
std::optional<double> num(const std::map<QString, QString>& Row, const QString& Column)
{
    const QString v = Row.at(Column);
    if (v.isEmpty())
        return std::nullopt;
    return v.toDouble();
}

QStringList col(const Rows& R, const QString& Column)
{
    QStringList out;
    for (const auto& r : R)
        out << r.at(Column);
    return out;
}

double sum(const Rows& R, const QString& Column)
{
    double s = 0;
    for (const auto& r : R)
        s += r.at(Column).toDouble();
    return s;
}

class SalesReports : public ::testing::Test {
protected:
    GlobalFixture f;
    TqoGlobal& g = f.global();
    TMUser dev;
    QTemporaryDir reportDir, outDir;

    void SetUp() override
    {
        ASSERT_TRUE(book::write());
        ASSERT_TRUE(TDBMUser(nullptr, &g).GetById(TDBMUser::DeveloperId, dev));
        g.GlobalInfo->NmComp = "PT Maju Jaya";
        g.Setting->Path.Report = reportDir.path() + "/";  // no template file: the built-in layouts
        f.dialogs.clear();
    }

    template <class TForm>
    std::unique_ptr<TForm> open(int Menu)
    {
        auto w = openReport<TForm>(g, &dev, Menu);
        w->EditTglAwal->setDateTime(book::kFrom.startOfDay());
        w->EditTglAkhir->setDateTime(book::kTo.startOfDay());
        return w;
    }

    Rows rows(TFormqoReport& w, int Which = 0) { return openRows(g, statementOf(w, Which)); }

    // F5 into a workbook of this name, read back.
    XlsxReadBack save(TFormqoReport& w, const QString& Name)
    {
        const QString file = outDir.filePath(Name);
        f.dialogs.fileNames = {file};
        activeAgain(&w);
        QTest::keyClick(&w, Qt::Key_F5);
        EXPECT_TRUE(QFile::exists(file)) << qPrintable(f.dialogs.errors().join('\n'));
        return XlsxReadBack(file);
    }
};

// Every number cell of a workbook, as its value.
QStringList numberCells(const XlsxReadBack& B)
{
    QStringList out;
    for (const QString& ref : B.refs())
        if (B.cell(ref).type.isEmpty() && !B.cell(ref).value.isEmpty())
            out << B.cell(ref).value;
    return out;
}

QStringList textCells(const XlsxReadBack& B)
{
    QStringList out;
    for (const QString& ref : B.refs())
        out << B.cell(ref).text;
    return out;
}

// After the FIFO run each invoice line's cost is the sum of its pieces, as the run wrote it on
// the line; the lines shown, their order and the filters by the report's switches.
TEST_F(SalesReports, CostOfSalesIsTheFifoPiecesOfEachLine)
{
    ASSERT_TRUE(book::runFifo(g)) << qPrintable(f.dialogs.errors().join('\n'));
    auto w = open<TFormqoARLHPPPenjualan>(345);
    EXPECT_TRUE(w->windowTitle().endsWith("Laporan HPP Penjualan"));
    EXPECT_EQ(w->ComboBoxTampilkan->currentText(), "Semua");
    EXPECT_EQ(w->ComboBoxGroup->currentText(), "Tanggal Transaksi");
    EXPECT_EQ(w->ComboBoxUkuran->currentText(), "A3 (Tampil Sales)");

    const Rows all = rows(*w);
    // The void INV-3 is left out; INV-2 without salesman stays.
    EXPECT_EQ(col(all, "IdTJualD"), (QStringList{"1", "2", "3", "4", "6"}));
    const Rows pieces = openRows(g, "SELECT d.IdTJualD, d.HPPTotal, (SELECT SUM(df.Qty * df.HPP) FROM qoARTJualDF df "
                                    "WHERE df.IdTJualD = d.IdTJualD) as Pieces FROM qoARTJualD d ORDER BY d.IdTJualD");
    std::map<QString, std::pair<QString, QString>> byLine;
    for (const auto& p : pieces)
        byLine[p.at("IdTJualD")] = {p.at("HPPTotal"), p.at("Pieces")};
    const struct {
        const char* line;
        double cost;
        const char* source;
        const char* why;
    } cases[] = {
        {"1", 450, "PB-1", "INV-1 A: one from PB-1 at 450"},
        {"2", 300, "PB-1", "INV-1 B: one at 300"},
        {"3", 900, "PB-1", "INV-2 A: two at 450"},
        {"4", 0, "-", "the cost item: a shortage piece at no cost"},
        {"6", 0, "-", "the same on INV-4"},
    };
    for (const auto& c : cases) {
        const auto& r = *std::find_if(all.begin(), all.end(), [&](const auto& x) { return x.at("IdTJualD") == c.line; });
        EXPECT_EQ(r.at("BuktiTrans"), c.source) << c.why;
        EXPECT_DOUBLE_EQ(*num(r, "TotalHPPwoPPN"), c.cost) << c.why;
        EXPECT_DOUBLE_EQ(*num(r, "TotalHPPwPPN"), c.cost) << c.why;
        EXPECT_DOUBLE_EQ(byLine[c.line].first.toDouble(), c.cost) << c.why << ": the line's cost as the run wrote it";
        EXPECT_DOUBLE_EQ(byLine[c.line].second.toDouble(), c.cost) << c.why << ": the sum of its pieces";
        EXPECT_DOUBLE_EQ(*num(r, "Laba"), *num(r, "Total") - c.cost) << c.why;
    }

    const struct {
        int show;
        QStringList lines;
        const char* why;
    } shows[] = {
        {1, {"1", "2", "3"}, "costed from a purchase"},
        {2, {"4", "6"}, "no FIFO piece yet"},
        {3, {"3"}, "INV-2 A sold at 270 net against 450"},
    };
    for (const auto& s : shows) {
        w->ComboBoxTampilkan->setCurrentIndex(s.show);
        EXPECT_EQ(col(rows(*w), "IdTJualD"), s.lines) << s.why;
    }
    w->ComboBoxTampilkan->setCurrentIndex(0);

    const struct {
        TqoEdit* edit;
        const char* text;
        QStringList lines;
        const char* why;
    } filters[] = {
        {w->EditKodeMSales, " s-1 ", {"1", "2"}, "the salesman's invoice only"},
        {w->EditKodeMSalesManager, "MGR", {"1", "2", "6"}, "the manager of S-1 and of the deleted S-2"},
        {w->EditKode1, "K-1", {"1", "2", "3"}, "the category's items"},
        {w->EditNama2, "satu", {"1", "2", "3"}, "the brand by name"},
        {w->EditKodeTJual, "INV-2", {"3", "4"}, "one invoice"},
        {w->EditNama3, "jasa", {"4", "6"}, "the cost item by name"},
    };
    for (const auto& c : filters) {
        c.edit->setText(c.text);
        EXPECT_EQ(col(rows(*w), "IdTJualD"), c.lines) << c.why;
        c.edit->setText("   ");
        EXPECT_EQ(rows(*w).size(), 5u) << c.why << ": a blank filter drops nothing";
    }

    w->ComboBoxGroup->setCurrentIndex(3);
    w->ComboBoxOrder->setCurrentIndex(2);
    EXPECT_TRUE(statementOf(*w, 0).endsWith("ORDER BY KdMBrg, KdMSales, TglTJual, BuktiTJual, IdTJualD"));
    EXPECT_EQ(rows(*w, 3).at(0).at("SettingGroup"), "MBrg");
}

// Printed on A3 with the salesmen and on A4 without, then saved as a workbook: the lines,
// their costs and the totals read back, the amounts as numbers.
TEST_F(SalesReports, CostOfSalesPrintedAndSaved)
{
    ASSERT_TRUE(book::runFifo(g));
    auto w = open<TFormqoARLHPPPenjualan>(345);
    const auto a3 = showPages(*w, "HPPPenjualanA3");
    ASSERT_EQ(a3.size(), 1u);
    EXPECT_GT(a3[0].width, 400.0);
    EXPECT_EQ(namedTexts(a3, "MemoTotalTotalHPPwoPPN"), QStringList{"1.650"});
    const QString text = pdfText(reportPdfPath("HPPPenjualanA3"));
    for (const char* t : {"PT Maju Jaya", "LAPORAN HPP PENJUALAN", "Periode 1 Februari 2024 s/d 29 Februari 2024",
                          "Sales Satu", "Manajer", "INV-1", "PB-1", "Tanggal : 05/02/2024", "Total (5 baris)"})
        EXPECT_TRUE(text.contains(t)) << t << "\n" << qPrintable(text);
    EXPECT_FALSE(text.contains("INV-3"));

    w->ComboBoxUkuran->setCurrentIndex(0);
    const auto a4 = showPages(*w, "HPPPenjualanA4");
    ASSERT_EQ(a4.size(), 1u);
    EXPECT_LT(a4[0].width, 300.0);
    EXPECT_FALSE(pdfText(reportPdfPath("HPPPenjualanA4")).contains("Sales Satu"));

    const XlsxReadBack b = save(*w, "hpp.xlsx");
    ASSERT_TRUE(b.ok());
    const QStringList numbers = numberCells(b);
    for (const char* n : {"450", "300", "900", "1650", "1820", "170"})
        EXPECT_TRUE(numbers.contains(n)) << n << " in " << qPrintable(numbers.join(' '));
    EXPECT_TRUE(textCells(b).contains("INV-2"));
}

// The three summaries of the period, each per item over the whole period: every one adds up
// to the invoices less the returns; with the box the goods delivered or taken back count in
// the quantities (starred in the detail), without it they do not.
TEST_F(SalesReports, SummariesAddUpToTheSameTotal)
{
    auto byItem = open<TFormqoARLRekapJualMBrg>(341);
    auto byCust = open<TFormqoARLRekapJualMCust>(342);
    auto bySales = open<TFormqoARLRekapJualMSales>(343);
    for (TFormqoARLRekapJual* w : {static_cast<TFormqoARLRekapJual*>(byItem.get()), static_cast<TFormqoARLRekapJual*>(byCust.get()),
                                   static_cast<TFormqoARLRekapJual*>(bySales.get())}) {
        EXPECT_TRUE(w->CheckBoxShowIncludeLPBSJ->isChecked());
        EXPECT_EQ(w->CheckBoxShowIncludeLPBSJ->text(), "Termasuk LPB && SJ yg belum Terealisasi");
        EXPECT_EQ(w->ComboBoxJenis->currentText(), "Ringkasan per Barang");
        EXPECT_EQ(w->ComboBoxGroup->currentIndex(), 1);
    }
    EXPECT_EQ(byItem->ComboBoxGroup->currentText(), "Kategori Barang");
    EXPECT_EQ(byCust->ComboBoxGroup->currentText(), "Barang");
    byItem->ComboBoxGroup->setCurrentIndex(3);  // "Barang": each item once over the period

    // Invoices 600 + 400 + 540 + 180 + 100, the return -500, open goods without amount.
    const struct {
        TFormqoARLRekapJual* w;
        QStringList keys;  // party|item|qty|total
        const char* why;
    } cases[] = {
        {byItem.get(), {"|BRG-A|5|640", "|BRG-B|-1|400", "|JASA|2|280"}, "per item: 1 + 2 - 1 returned + 3 delivered"},
        {byCust.get(),
         {"C-1|BRG-A|3|100", "C-1|BRG-B|1|400", "C-2|BRG-A|2|540", "C-2|BRG-B|-2|0", "C-2|JASA|2|280"},
         "per customer: the goods taken back from Toko Dua count negative"},
        {bySales.get(),
         {"|BRG-A|2|540", "|BRG-B|-2|0", "|JASA|1|180", "S-1|BRG-A|3|100", "S-1|BRG-B|1|400", "S-2|JASA|1|100"},
         "per salesman: the lines without salesman stay, under none"},
    };
    for (const auto& c : cases) {
        const Rows r = rows(*c.w);
        QStringList keys;
        for (const auto& x : r) {
            const QString party = x.count("KdMCust") ? x.at("KdMCust") : x.count("KdMSales") ? x.at("KdMSales") : QString();
            keys << party + '|' + x.at("KdMBrg") + '|' + x.at("TotalQty") + '|' + QString::number(x.at("TotalwoPPN").toDouble());
        }
        EXPECT_EQ(keys, c.keys) << c.why;
        EXPECT_DOUBLE_EQ(sum(r, "TotalwoPPN"), 1320) << c.why;
        EXPECT_DOUBLE_EQ(sum(r, "TotalQty"), 6) << c.why;
    }
    // The same totals written by hand over the documents.
    EXPECT_DOUBLE_EQ(scalar("SELECT (SELECT SUM(d.SubTotal * (100 - m.DiscP) / 100) FROM qoARTJualD d JOIN qoARTJual m "
                            "ON d.IdTJual = m.IdTJual WHERE m.Void = 0 AND m.Hapus = 0) - (SELECT SUM(d.SubTotal * (100 - "
                            "m.DiscP) / 100) FROM qoARTRJualD d JOIN qoARTRJual m ON d.IdTRJual = m.IdTRJual WHERE m.Void = 0)")
                         .toDouble(),
                     1320);

    byItem->CheckBoxShowIncludeLPBSJ->setChecked(false);
    const Rows invoiced = rows(*byItem);
    EXPECT_EQ(col(invoiced, "TotalQty"), (QStringList{"2", "1", "2"}));
    EXPECT_DOUBLE_EQ(sum(invoiced, "TotalwoPPN"), 1320);

    // The detail: one row per line, the open goods starred.
    byItem->CheckBoxShowIncludeLPBSJ->setChecked(true);
    byItem->ComboBoxJenis->setCurrentIndex(0);
    byItem->ComboBoxGroup->setCurrentIndex(0);
    const Rows detail = rows(*byItem);
    QStringList starred;
    for (const auto& x : detail)
        if (x.at("Jenis") == "*")
            starred << x.at("BuktiTrans") + ' ' + x.at("Qty");
    EXPECT_EQ(starred, (QStringList{"SJ-1 3", "LPB-1 -2"}));
    EXPECT_EQ(detail.size(), 8u);
    EXPECT_TRUE(statementOf(*byItem, 0).endsWith("ORDER BY TglTrans, TglTrans, BuktiTrans, IdTransD"));
    // Per day: one row per day and item.
    byItem->ComboBoxJenis->setCurrentIndex(1);
    EXPECT_EQ(rows(*byItem).size(), 8u);
    EXPECT_EQ(rows(*byItem, 3).at(0).at("SettingGroup"), "Tgl");

    // A filter narrows; a blank one keeps the lines without salesman.
    bySales->EditKode1->setText("S-1");
    EXPECT_DOUBLE_EQ(sum(rows(*bySales), "TotalwoPPN"), 500);
    bySales->EditKode1->setText("");
    EXPECT_EQ(rows(*bySales).size(), 6u);
    EXPECT_EQ(rows(*bySales, 3).at(0).at("KdMCurrencyDefault"), "IDR");
}

// Each summary printed (detail and summary) and saved: the PDF and the workbook read back.
TEST_F(SalesReports, SummariesPrintedAndSaved)
{
    auto byCust = open<TFormqoARLRekapJualMCust>(342);
    const auto pages = showPages(*byCust, "RekapJualMCust");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(namedTexts(pages, "MemoTotalTotalwoPPN"), QStringList{"1.320"});
    QString text = pdfText(reportPdfPath("RekapJualMCust"));
    for (const char* t : {"REKAPITULASI PENJUALAN BARANG PER CUSTOMER", "Customer : C-1 - Toko Satu",
                          "Customer : C-2 - Toko Dua", "Barang A", "Total (5 barang)"})
        EXPECT_TRUE(text.contains(t)) << t << "\n" << qPrintable(text);

    auto bySales = open<TFormqoARLRekapJualMSales>(343);
    bySales->ComboBoxJenis->setCurrentIndex(0);
    const auto detail = showPages(*bySales, "RekapJualMSalesDetail");
    ASSERT_FALSE(detail.empty());
    text = pdfText(reportPdfPath("RekapJualMSalesDetail"));
    for (const char* t : {"(tanpa sales)", "Sales : S-1 - Sales Satu", "SJ-1", "RJ-1", "Total (8 baris)"})
        EXPECT_TRUE(text.contains(t)) << t << "\n" << qPrintable(text);

    auto byItem = open<TFormqoARLRekapJualMBrg>(341);
    const XlsxReadBack b = save(*byItem, "rekap.xlsx");
    ASSERT_TRUE(b.ok());
    const QStringList numbers = numberCells(b);
    for (const char* n : {"1320", "640", "-1"})
        EXPECT_TRUE(numbers.contains(n)) << n << " in " << qPrintable(numbers.join(' '));
    EXPECT_TRUE(textCells(b).contains("Kategori : K-1 - Elektronik"));
}

// The turnover of the period: invoices and opening notes as sales, returns negative, with and
// without PPN; the deleted salesman's invoice left out, the one without salesman kept.
TEST_F(SalesReports, TurnoverPerSalesman)
{
    auto w = open<TFormqoARLOmzetSales>(344);
    EXPECT_EQ(w->ComboBoxJenis->currentText(), "Semua");
    EXPECT_EQ(w->ComboBoxGroup->currentText(), "Sales");
    EXPECT_TRUE(w->CheckBoxExcPPN->isChecked());
    const Rows all = rows(*w);
    QStringList got;
    for (const auto& r : all)
        got << r.at("BuktiTRef") + '|' + r.at("KdMSales") + '|' + QString::number(r.at("Nominal").toDouble()) + '|' +
                   QString::number(r.at("NominalExcPPN").toDouble()) + '|' + QString::number(r.at("Saldo").toDouble()) + '|' +
                   r.at("NilaiKurs");
    // INV-1 is settled by BP-1 and, after the period, BP-3; INV-2 and RJ-1 by BP-4.
    EXPECT_EQ(got, (QStringList{"INV-2||799.2|720|0|1", "INV-1|S-1|1110|1000|0|1", "RJ-1|S-1|-555|-500|0|1"}));
    const struct {
        int show;
        QStringList docs;
        const char* why;
    } shows[] = {{1, {"INV-2", "INV-1"}, "sales"}, {2, {"RJ-1"}, "returns only"}};
    for (const auto& s : shows) {
        w->ComboBoxJenis->setCurrentIndex(s.show);
        EXPECT_EQ(col(rows(*w), "BuktiTRef"), s.docs) << s.why;
    }
    w->ComboBoxJenis->setCurrentIndex(0);
    w->EditKode1->setText("mgr");
    EXPECT_EQ(col(rows(*w), "BuktiTRef"), (QStringList{"INV-1", "RJ-1"}));
    w->EditKode1->setText("");
    w->ComboBoxGroup->setCurrentIndex(0);
    w->ComboBoxOrder->setCurrentIndex(3);
    EXPECT_TRUE(statementOf(*w, 0).endsWith("ORDER BY Coalesce(MSalesManager.KdMSales, ''), KdMCust, TglTRef, BuktiTRef"));
    EXPECT_EQ(rows(*w, 3).at(0).at("SettingGroup"), "MSalesManager");

    // A rate after the end day does not count; the newest one before it does.
    ASSERT_TRUE(exec("INSERT INTO qoGLTKurs (IdMCurrency, TglTKurs, Kurs) VALUES (1, '2024-02-10', 2), (1, '2024-03-01', 3)"));
    EXPECT_EQ(rows(*w).at(0).at("NilaiKurs").toDouble(), 2.0);
    ASSERT_TRUE(exec("DELETE FROM qoGLTKurs"));

    w->ComboBoxGroup->setCurrentIndex(1);
    const auto pages = showPages(*w, "OmzetSalesExcPPN");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(namedTexts(pages, "MemoTotalNominalExcPPN"), QStringList{"1.220"});
    const QString text = pdfText(reportPdfPath("OmzetSalesExcPPN"));
    for (const char* t : {"LAPORAN OMZET SALES", "(tanpa sales)", "Sales : S-1 - Sales Satu", "Toko Satu", "(500)"})
        EXPECT_TRUE(text.contains(t)) << t << "\n" << qPrintable(text);
    w->CheckBoxExcPPN->setChecked(false);
    EXPECT_EQ(namedTexts(showPages(*w, "OmzetSales"), "MemoTotalNominal"), QStringList{"1.354,2"});
    const XlsxReadBack b = save(*w, "omzet.xlsx");
    ASSERT_TRUE(b.ok());
    const QStringList numbers = numberCells(b);
    for (const char* n : {"1110", "-555", "799.2"})
        EXPECT_TRUE(numbers.contains(n)) << n << " in " << qPrintable(numbers.join(' '));
}

// The commission's rows checked by hand: the profit of each paid invoice line in proportion
// to the payment; the payouts to salesmen beside them; the workbook as the clerk saves it.
TEST_F(SalesReports, CommissionWorkbook)
{
    ASSERT_TRUE(book::runFifo(g));
    auto w = open<TFormqoARLKomisiSales>(366);
    EXPECT_FALSE(w->ButtonShow->isVisible());
    EXPECT_FALSE(w->ComboBoxGroup->isVisible());
    EXPECT_EQ(w->ComboBoxOrder->currentText(), "Tanggal Pembayaran");

    const Rows r = rows(*w);
    const struct {
        const char* receiptLine;
        const char* jenis;
        const char* sales;  // "-" for none (NULL)
        double nota, bayar, withVat, withoutVat;
        std::optional<double> hpp, laba, labaBayar;
        const char* why;
    } cases[] = {
        {"1", "Penjualan", "Sales Satu", 1110, 555, 666, 600, 450, 150, 75, "INV-1 A: half its profit paid"},
        {"1", "Penjualan", "Sales Satu", 1110, 555, 444, 400, 300, 100, 50, "INV-1 B"},
        {"4", "Retur", "Sales Satu", 555, -555, 0, 0, 0, 0, 0, "a return: no profit, the amount negative"},
        {"5", "Penjualan", "-", 799.2, 799.2, 599.4, 540, 900, -360, -360, "INV-2 A: 10 % off 600, sold below cost"},
        {"5", "Penjualan", "-", 799.2, 799.2, 199.8, 180, 0, 180, 180,
         "INV-2 cost item: a piece at no cost, the whole amount is profit"},
    };
    ASSERT_EQ(r.size(), std::size(cases)) << "BP-2 is void and BP-3 after the period";
    for (size_t i = 0; i < r.size(); ++i) {
        const auto& c = cases[i];
        const auto& x = r[i];
        EXPECT_EQ(x.at("IdTBPiutDI"), c.receiptLine) << c.why;
        EXPECT_EQ(x.at("JenisTrans"), c.jenis) << c.why;
        EXPECT_EQ(x.at("NmMSales").isEmpty() ? "-" : x.at("NmMSales"), c.sales) << c.why;
        EXPECT_NEAR(*num(x, "JmlNota"), c.nota, 1e-9) << c.why;
        EXPECT_NEAR(*num(x, "JmlBayar"), c.bayar, 1e-9) << c.why;
        EXPECT_NEAR(*num(x, "SubTotalwHPP"), c.withVat, 1e-9) << c.why;
        EXPECT_NEAR(*num(x, "SubTotalwoHPP"), c.withoutVat, 1e-9) << c.why;
        for (const auto& [column, want] : {std::pair{"SubTotalHPP", c.hpp}, std::pair{"SubTotalLaba", c.laba},
                                           std::pair{"SubTotalLabaSesuaiBayar", c.labaBayar}}) {
            const auto got = num(x, column);
            ASSERT_EQ(got.has_value(), want.has_value()) << c.why << " " << column;
            if (want)
                EXPECT_NEAR(*got, *want, 1e-9) << c.why << " " << column;
        }
    }
    w->EditKode2->setText("S-1");
    EXPECT_EQ(col(rows(*w), "IdTBPiutDI"), (QStringList{"1", "1", "4"}));
    // Payouts: the live payment to a salesman; the void one and the one to nobody are out.
    EXPECT_EQ(col(rows(*w, 1), "BuktiTTransfer"), QStringList{"KK-1"});
    w->EditKode2->setText("");

    // The workbook: the receipt columns once per receipt line, so their totals count each
    // line once; "Kas Keluar" beside it.
    const XlsxReadBack b = save(*w, "komisi.xlsx");
    ASSERT_TRUE(b.ok());
    EXPECT_EQ(b.cell("A1").text, "Laporan Komisi Sales");
    EXPECT_EQ(b.cell("A2").text, "Periode 1 Februari 2024 s/d 29 Februari 2024");
    EXPECT_EQ(b.cell("I4").text, "Nominal");
    EXPECT_EQ(b.cell("Q4").text, "Laba (% Pembayaran)");
    const struct {
        const char* ref;
        const char* value;  // "" for an empty cell
        const char* why;
    } cells[] = {
        {"A5", "1", "the receipt line"},        {"I5", "1110", "the invoice's Netto"},
        {"J5", "555", "paid"},                  {"Q5", "75", "half of 150"},
        {"A6", "1", "the same receipt line"},   {"I6", "", "written once per receipt line"},
        {"J6", "", "written once"},             {"Q6", "50", "the second line"},
        {"J7", "-555", "the return"},           {"M8", "599.4", "with PPN"},
        {"O9", "0", "the cost item's piece costs nothing"},  {"I10", "2464.2", "1110 + 555 + 799.2, each line once"},
        {"J10", "799.2", "555 - 555 + 799.2"},  {"Q10", "-55", "75 + 50 - 360 + 180"},
        {"T1", "Kas Keluar", "the payouts beside"}, {"V5", "KK-1", "the one payout"},
        {"Y5", "100", "its amount"},            {"Y6", "100", "the payouts' total"},
    };
    for (const auto& c : cells)
        EXPECT_EQ(b.cell(c.ref).exists ? b.cell(c.ref).text : QString(), c.value) << c.ref << ": " << c.why;
    EXPECT_TRUE(b.cell("I5").type.isEmpty()) << "a number, not text";
    EXPECT_FALSE(b.cell("I10").formula.isEmpty());

    // No receipt in the period: nothing is written, even with payouts.
    w->EditTglAwal->setDateTime(QDate(2024, 2, 25).startOfDay());
    f.dialogs.clear();
    activeAgain(w.get());
    QTest::keyClick(w.get(), Qt::Key_F5);
    EXPECT_EQ(f.dialogs.texts(TqoDialogService::Information), QStringList{"Data tidak ada."});
    EXPECT_TRUE(f.dialogs.files.isEmpty());
}

}  // namespace
