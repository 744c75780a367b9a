// The payable report windows (position 261, ledger card 262, summary 263) on the hand-worked
// book of PayableBook.h: the rows each window's statement opens for its choices, the filters,
// the rate as of the end date, each report shown once and written to PDF, and the summary's
// workbook with its three groups of columns and their formulas.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLocale>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "forms/qoStdCtrls.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoSYGlobalInfo.h"
#include "foundation/qoSYMUser.h"
#include "payables/qoAPLHutJTForm.h"
#include "payables/qoAPLSaldoHutForm.h"
#include "payables/qoAPTRef.h"
#include "tests/payables_reports/PayableBook.h"
#include "tests/receivables_reports/ReceivableBook.h"
#include "tests/spreadsheet/XlsxReadBack.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/ReportRun.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;

namespace {

class PayableReportTest : public ::testing::Test {
protected:
    GlobalFixture fx;
    TqoGlobal& g = fx.global();
    TMUser user;
    QTemporaryDir reportDir, outDir;

    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia));
        for (const char* t : kPayableTables)
            ASSERT_TRUE(clearTable(QLatin1String(t))) << t;
        for (const char* s : kPayableBook)
            ASSERT_TRUE(exec(QString::fromUtf8(s))) << s;
        user.KdMUser = QStringLiteral("AKUNTAN");
        g.Setting->Path.Report = reportDir.path() + "/";
        g.GlobalInfo->NmComp = QStringLiteral("PT Hutang Jaya");
        fx.dialogs.clear();
    }

    template <class TForm>
    std::unique_ptr<TForm> open(int Menu)
    {
        auto w = openReport<TForm>(g, &user, Menu);
        w->EditTglAwal->setDateTime(QDate(2024, 3, 1).startOfDay());
        w->EditTglAkhir->setDateTime(QDate(2024, 3, 31).startOfDay());
        return w;
    }

    // "field|field|..." per row of the window's main statement; amounts with two decimals.
    QStringList rows(TFormqoReport& W, const QStringList& Fields)
    {
        QStringList out;
        for (const auto& row : openRows(g, statementOf(W, 0))) {
            QStringList values;
            for (const QString& f : Fields)
                values << (f.startsWith("Jml") || f == "NilaiKurs" || f == "Saldo" ? money(row.at(f)) : row.at(f));
            out << values.join(u'|');
        }
        return out;
    }
};

// By currency, then code; both valuations in the rows; the box leaves out the supplier without
// a balance; the one whose currency row is missing still shows; the currency filter applies
// only when given; the rate is the newest on or before the end date.
TEST_F(PayableReportTest, PositionRowsAndPrint)
{
    auto w = open<TFormqoAPLPosHut>(261);
    EXPECT_EQ(w->windowTitle(), "Laporan Saldo Hutang");
    EXPECT_TRUE(w->CheckBoxShowAdaSaldoSaja->isChecked());
    EXPECT_TRUE(w->RadioButtonsKurs[1]->isChecked());
    EXPECT_EQ(w->RadioButtonsKurs[1]->text(), "Kurs terbaru s/d 31 Mar 2024");
    const QStringList f{"KdMSup", "KdMCurrency", "JmlDP", "JmlDPDef", "JmlHut", "JmlHutDef", "NilaiKurs"};
    EXPECT_EQ(rows(*w, f), (QStringList{"S-5||0.00|0.00|100.00|100.00|1.00", "S-1|IDR|200.00|200.00|1650.00|1650.00|1.00",
                                        "S-2|USD|45.00|630000.00|160.00|2480000.00|15000.00"}));
    w->CheckBoxShowAdaSaldoSaja->setChecked(false);
    EXPECT_EQ(rows(*w, {"KdMSup"}), (QStringList{"S-5", "S-1", "S-3", "S-2"}));
    w->EditKode2->setText("usd");
    EXPECT_EQ(rows(*w, {"KdMSup"}), (QStringList{"S-2"}));
    w->EditKode2->clear();
    w->EditTglAkhir->setDateTime(QDate(2024, 4, 30).startOfDay());
    EXPECT_EQ(w->RadioButtonsKurs[1]->text(), "Kurs terbaru s/d 30 Apr 2024");
    w->EditKode1->setText("S-2");
    EXPECT_EQ(rows(*w, {"NilaiKurs"}), (QStringList{"16000.00"}));
    w->EditKode1->setText("S-1");
    w->EditTglAkhir->setDateTime(QDate(2024, 3, 31).startOfDay());
    expectPdfShows(*w, "PosisiHutang", {"LAPORAN SALDO HUTANG", "Per Tanggal 31 Maret 2024", "1,450.00"});
    w->EditKode1->setText("S-2");
    w->RadioButtonsKurs[0]->setChecked(true);
    // 160 - 45 USD: 1,850,000 at the transaction rates, 1,725,000 at 15.000.
    expectPdfShows(*w, "PosisiHutangTransaksi", {"Transaksi", "1,850,000.00"});
    w->RadioButtonsKurs[1]->setChecked(true);
    expectPdfShows(*w, "PosisiHutangKini", {"1,725,000.00"});
}

// The card's choice of sides and the description filter, which also finds a number; the
// built-in layout printed.
TEST_F(PayableReportTest, CardRowsAndPrint)
{
    auto w = open<TFormqoAPLKartuHut>(262);
    EXPECT_EQ(w->windowTitle(), "Kartu Hutang");
    EXPECT_TRUE(w->RadioButtons[0]->isChecked());
    w->EditKode1->setText("S-2");
    const QStringList all = rows(*w, {"BuktiTrans", "JmlDebit", "JmlKredit"});
    EXPECT_EQ(all.size(), 10);
    EXPECT_EQ(all.first(), "|0.00|0.00");
    EXPECT_EQ(all[1], "DPK-1|0.00|100.00");
    w->RadioButtons[1]->setChecked(true);
    EXPECT_EQ(rows(*w, {"BuktiTrans"}), (QStringList{"", "DPK-1", "BH-2", "KM-1", "KGG-1", "KM-2"}));
    w->RadioButtons[0]->setChecked(true);
    w->EditKeterangan->setText("bh-1");
    EXPECT_EQ(rows(*w, {"BuktiTrans"}), (QStringList{"BH-1"}));
    w->EditKeterangan->clear();
    expectPdfShows(*w, "KartuHutang", {"KARTU HUTANG", "Supplier Dua (S-2)", "Periode 1 Maret 2024 s/d 31 Maret 2024",
                                  "1,850,000", "Kurs", "15.000", "per", "01/02/2024", "Halaman 1 dari 1"});
}

// The summary's rows, its print, and Save: three groups side by side, the first in the
// suppliers' own currencies without a total, the others with totals; the expressions become
// formulas over the row's cells.
TEST_F(PayableReportTest, SummaryRowsPrintAndWorkbook)
{
    auto w = open<TFormqoAPLRekapHut>(263);
    EXPECT_EQ(w->windowTitle(), "Rekapitulasi Hutang");
    EXPECT_FALSE(w->CheckBoxShowAdaSaldoSaja->isChecked());
    w->CheckBoxShowAdaSaldoSaja->setChecked(true);
    EXPECT_EQ(rows(*w, {"KdMSup", "JmlSaldoAkhirHut", "JmlSaldoAkhirHutDef", "JmlBHutDef"}),
              (QStringList{"S-5|100.00|100.00|0.00", "S-1|1650.00|1650.00|-1100.00", "S-2|160.00|2480000.00|-15620000.00"}));
    expectPdfShows(*w, "RekapHutang", {"REKAPITULASI HUTANG", "Supplier Dua", "(1,100.00)"});

    const QString file = outDir.filePath("rekap.xlsx");
    fx.dialogs.fileNames = {file};
    activeAgain(w.get());
    QTest::keyClick(w.get(), Qt::Key_F5);
    ASSERT_TRUE(QFile::exists(file)) << qPrintable(fx.dialogs.errors().join('\n'));
    const XlsxReadBack b(file);
    ASSERT_TRUE(b.ok());
    QStringList texts, formulas;
    for (const QString& ref : b.refs()) {
        texts << b.cell(ref).text;
        if (!b.cell(ref).formula.isEmpty())
            formulas << ref + "=" + b.cell(ref).formula;
    }
    for (const char* t : {"Rekapitulasi Hutang", "Nama Supplier", "Mata Uang (Kurs Transaksi)", "Saldo Akhir (Kurs Transaksi)",
                          "Mata Uang (Kurs Saat Ini)", "Saldo Akhir (Kurs Saat Ini)", "Supplier Dua", "USD"})
        EXPECT_TRUE(texts.contains(t)) << t;
    // 29 columns: the last is AC.
    bool lastColumn = false, firstGroupTotal = false;
    for (const QString& ref : b.refs()) {
        lastColumn = lastColumn || (ref.startsWith("AC") && b.cell(ref).text == "Saldo Akhir (Kurs Saat Ini)");
        firstGroupTotal = firstGroupTotal || (ref.startsWith("K") && b.cell(ref).formula.startsWith("SUM"));
    }
    EXPECT_TRUE(lastColumn) << qPrintable(texts.join('|'));
    EXPECT_FALSE(firstGroupTotal);
    // S-2's payments, positive, in its currency and valued at 15.000.
    EXPECT_TRUE(std::any_of(formulas.begin(), formulas.end(), [](const QString& f) { return f.contains("-1*") || f.contains("-1 *"); }))
        << qPrintable(formulas.join('\n'));
    const QString sheet = b.sheetXml();
    EXPECT_TRUE(sheet.contains("<v>1040</v>")) << "S-2 paid 1000 + 40";
    EXPECT_TRUE(sheet.contains("<v>15600000</v>")) << "1040 at 15.000";
}

// The due list: what is paid in full never shows, nor what falls due after the end date; the
// kinds; the rate of each item's own currency; the three groups; the print.
TEST_F(PayableReportTest, DueListRowsAndPrint)
{
    auto w = open<TFormqoAPLHutJT>(264);
    EXPECT_EQ(w->windowTitle(), "Laporan Hutang Jatuh Tempo");
    EXPECT_EQ(w->ComboBoxJenis->currentText(), "Semua");
    EXPECT_FALSE(w->EditTglAwal->isVisibleTo(w.get()));
    const QStringList all = rows(*w, {"BuktiTRef"});
    EXPECT_FALSE(all.contains("BL-1")) << "paid in full";
    EXPECT_FALSE(all.contains("BL-6")) << "due in April";
    EXPECT_TRUE(all.contains("BL-2") && all.contains("SA-1") && all.contains("RB-1")) << qPrintable(all.join(' '));
    w->ComboBoxJenis->setCurrentIndex(1);
    QStringList purchases = rows(*w, {"JenisTRef"});
    purchases.removeDuplicates();
    purchases.sort();
    EXPECT_EQ(purchases, (QStringList{"S", "T"}));
    w->ComboBoxJenis->setCurrentIndex(2);
    EXPECT_EQ(rows(*w, {"BuktiTRef", "Saldo"}), (QStringList{"RB-1|-200.00"}));
    w->ComboBoxJenis->setCurrentIndex(0);
    w->EditKode1->setText("S-2");
    EXPECT_EQ(rows(*w, {"BuktiTRef", "Saldo", "KdMCurrency", "NilaiKurs"}), (QStringList{"BL-2|160.00|USD|15000.00"}));
    w->EditKode1->clear();
    w->ComboBoxGroup->setCurrentIndex(2);
    EXPECT_EQ(rows(*w, {"KdMCurrency"}).last(), "USD");
    EXPECT_EQ(openRows(g, statementOf(*w, 3)).front().at("SettingGroup"), "MCurr");
    expectPdfShows(*w, "HutangJatuhTempo", {"LAPORAN HUTANG JATUH TEMPO", "Mata Uang : USD - US Dollar", "2,400,000.00"});
}

// January to March posted with their open items kept: the due list lists what it lists from
// every document, and reads those kept items (a payment changed in them shows).
TEST_F(PayableReportTest, DueListReadsThePostedMonthsKeptOpenItems)
{
    auto w = open<TFormqoAPLHutJT>(264);
    const QStringList fields{"BuktiTRef", "TglJT", "Saldo", "KdMSup", "KdMCurrency", "NilaiKurs"};
    const QStringList all = rows(*w, fields);
    for (int m = 1; m <= 3; ++m)
        ASSERT_TRUE(postKeepingOpenItems(g, qoAP::TDBTRef::Supplier(), m, QDate(2024, m, 1)));
    EXPECT_EQ(rows(*w, fields), all);
    ASSERT_TRUE(exec("UPDATE qoAPTRefTutup SET JmlBayar = JmlBayar + 10 WHERE Periode = 3 AND JenisTRef = 'T' AND IdTRef = 2"));
    w->EditKode1->setText("S-2");
    EXPECT_EQ(rows(*w, {"BuktiTRef", "Saldo"}), (QStringList{"BL-2|150.00"}));
}

}  // namespace
