// The cash balance projection as of Wednesday 13 March 2019 on a small book worked out by
// hand below: each source's rows in the week of their due date, the buckets adding up to the
// sources, the party filters, the rate of the day, a currency without a rate, and the report
// printed to PDF and exported to xlsx, both read back.
#include <QComboBox>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "reports/qoKBLCashBalance.h"
#include "reports/qoKBLCashBalanceForm.h"
#include "forms/qoStdCtrls.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoSYGlobalInfo.h"
#include "foundation/qoSYMUser.h"
#include "tests/spreadsheet/XlsxReadBack.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/ReportRun.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;

namespace {

const char* const kTables[] = {
    "qoARMCust",    "qoAPMSup",     "qoKBMBank",    "qoKBMRek",     "qoARTSACust",    "qoARTJual",      "qoARTRJual",
    "qoARTKorPiut", "qoARTBPiut",   "qoARTBPiutDI", "qoARTBPiutDB", "qoAPTSASup",     "qoAPTBeli",      "qoAPTRBeli",
    "qoAPTKorHut",  "qoAPTBHut",    "qoAPTBHutDI",  "qoAPTBHutDB",  "qoKBMGiroM",     "qoKBMGiroK",     "qoKBTSAGiroM",
    "qoKBTSAGiroK", "qoKBTCairGiro", "qoKBTCairGiroD", "qoKBTTolakGiro", "qoKBTTolakGiroD", "qoKBTGantiGiro",
    "qoKBTGantiGiroD", "qoKBTTransfer", "qoKBTTransferD", "qoGLMCurrency", "qoGLTKurs"};

// The week of 13 March 2019 starts on Monday the 11th (W). USD is worth 15,000 from 1 March
// and 16,000 from 1 April. Money to come in:
//   J-1 (C-1) due 10/03 1,000,000                         before W
//   J-2 (C-2) due 17/03 2,000,000                         this week
//   J-3 (C-1) due 18/03 3,000,000, 1,000,000 received     week 1: 2,000,000
//   J-4 (C-1) due 06/05 (W+56) 4,000,000                  later
//   J-5 (C-1) received in full; J-7 dated 14/03, after the day: neither listed
//   J-6 (C-1) due 20/03 USD 100                           week 1: 1,500,000
//   GM-1 (C-1) due 25/03 1,200,000                        week 2
//   GM-2 (C-2) due 15/03 800,000, cleared 20/03           this week (not cleared by the 13th)
//   GM-3 due 08/03 600,000 cleared 12/03; GM-4 void: neither listed
//   GM-5 (its customer gone) due 12/03 100,000            this week
// Money to go out:
//   SA-1 (S-1) opening payable due 12/03 300,000          this week
//   B-1 (S-1) purchase due 21/03 700,000, 200,000 paid    week 1: 500,000
//   GK-1 (S-1) due 01/04 400,000                          week 3
const char* const kBook[] = {
    "INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency, IsDefault) VALUES "
    "(1, 'IDR', 'Rupiah', 1), (2, 'USD', 'Dollar', 0), (3, 'SGD', 'Dollar Singapura', 0)",
    "INSERT INTO qoGLTKurs (IdMCurrency, TglTKurs, IdMCurrencyDefault, Kurs) VALUES "
    "(2, '2019-03-01', 1, 15000), (2, '2019-04-01', 1, 16000)",
    "INSERT INTO qoARMCust (IdMCust, KdMCust, NmMCust) VALUES (1, 'C-1', 'Toko Satu'), (2, 'C-2', 'Toko Dua')",
    "INSERT INTO qoAPMSup (IdMSup, KdMSup, NmMSup) VALUES (1, 'S-1', 'CV Pemasok')",
    "INSERT INTO qoKBMBank (IdMBank, KdMBank, NmMBank) VALUES (1, 'BCA', 'Bank BCA')",
    "INSERT INTO qoKBMRek (IdMRek, KdMRek, NmMRek, IdMBank) VALUES (1, 'REK-1', 'PT Kita', 1)",
    "INSERT INTO qoARTJual (IdTJual, BuktiTJual, TglTJual, IdMCust, CaraBayar, CaraBayarTempo, Netto, IdMCurrency) "
    "VALUES (1, 'J-1', '2019-03-01', 1, 2, 9, 1000000, 1), (2, 'J-2', '2019-03-01', 2, 2, 16, 2000000, 1), "
    "(3, 'J-3', '2019-03-01', 1, 2, 17, 3000000, 1), (4, 'J-4', '2019-03-01', 1, 2, 66, 4000000, 1), "
    "(5, 'J-5', '2019-03-01', 1, 2, 9, 500000, 1), (6, 'J-6', '2019-03-01', 1, 2, 19, 100, 2), "
    "(7, 'J-7', '2019-03-14', 1, 2, 9, 900000, 1)",
    "INSERT INTO qoARTBPiut (IdTBPiut, BuktiTBPiut, TglTBPiut, IdMCust) VALUES (1, 'BP-1', '2019-03-05', 1)",
    "INSERT INTO qoARTBPiutDI (IdTBPiut, JenisTRef, IdTRef, Jml) VALUES (1, 'T', 3, 1000000), (1, 'T', 5, 500000)",
    "INSERT INTO qoAPTSASup (IdTSASup, IdMSup, TglTSASup, IsDP, BuktiTSASup, TglNota, TglJT, Jml, IdMCurrency) VALUES "
    "(1, 1, '2019-02-01', 0, 'SA-1', '2019-02-01', '2019-03-12', 300000, 1)",
    "INSERT INTO qoAPTBeli (IdTBeli, BuktiTBeli, TglTBeli, IdMSup, CaraBayar, CaraBayarTempo, Netto, IdMCurrency) "
    "VALUES (1, 'B-1', '2019-03-01', 1, 2, 20, 700000, 1)",
    "INSERT INTO qoAPTBHut (IdTBHut, BuktiTBHut, TglTBHut, IdMSup) VALUES (1, 'BH-1', '2019-03-05', 1)",
    "INSERT INTO qoAPTBHutDI (IdTBHut, JenisTRef, IdTRef, Jml) VALUES (1, 'T', 1, 200000)",
    "INSERT INTO qoKBMGiroM (IdMGiroM, KdMGiroM, NmMGiroM, IdMBank, IdMCust, Nominal, TglJT, Void) VALUES "
    "(1, 'GM-1', 'Giro satu', 1, 1, 1200000, '2019-03-25', 0), (2, 'GM-2', 'Giro dua', 1, 2, 800000, '2019-03-15', 0), "
    "(3, 'GM-3', 'Giro tiga', 1, 1, 600000, '2019-03-08', 0), (4, 'GM-4', 'Giro void', 1, 1, 900000, '2019-03-20', 1), "
    "(5, 'GM-5', 'Giro lima', 1, 99, 100000, '2019-03-12', 0)",
    "INSERT INTO qoKBTSAGiroM (IdMGiroM, TglTSAGiroM) VALUES (1, '2019-01-01'), (2, '2019-01-01'), (3, '2019-01-01'), "
    "(4, '2019-01-01'), (5, '2019-01-01')",
    "INSERT INTO qoKBTCairGiro (IdTCairGiro, BuktiTCairGiro, TglTCairGiro, MK, IdMRek) VALUES "
    "(1, 'CG-1', '2019-03-20', 1, 1), (2, 'CG-2', '2019-03-12', 1, 1)",
    "INSERT INTO qoKBTCairGiroD (IdTCairGiro, IdMGiro) VALUES (1, 2), (2, 3)",
    "INSERT INTO qoKBMGiroK (IdMGiroK, KdMGiroK, NmMGiroK, IdMRek, IdMSup, Nominal, TglJT) VALUES "
    "(1, 'GK-1', 'Giro keluar', 1, 1, 400000, '2019-04-01')",
    "INSERT INTO qoKBTSAGiroK (IdMGiroK, TglTSAGiroK) VALUES (1, '2019-01-01')",
};

const QStringList kBuckets = TDBLCashBalance::BucketNames();

class CashBalanceReportTest : public ::testing::Test {
protected:
    GlobalFixture fx;
    TqoGlobal& g = fx.global();
    TMUser user;
    QTemporaryDir reportDir;

    void SetUp() override
    {
        for (const char* t : kTables)
            ASSERT_TRUE(clearTable(QLatin1String(t))) << t;
        for (const char* s : kBook)
            ASSERT_TRUE(exec(QString::fromUtf8(s))) << s;
        user.KdMUser = QStringLiteral("KASIR");
        g.Setting->Path.Report = reportDir.path() + "/";
        g.GlobalInfo->NmComp = QStringLiteral("PT Kas Sejahtera");
        fx.dialogs.clear();
    }

    std::unique_ptr<TFormqoKBLCashBalance> open(const QDate& AsOf = QDate(2019, 3, 13))
    {
        auto w = openReport<TFormqoKBLCashBalance>(g, &user, 853);
        w->EditTglAkhir->setDateTime(AsOf.startOfDay());
        return w;
    }

    // "BuktiTrans|Bucket|amount" per row: the one bucket that holds the row's money (Piut or
    // Hut), checking that every other bucket of the row is 0.
    QStringList placed(TFormqoReport& W)
    {
        QStringList out;
        for (const auto& row : openRows(g, statementOf(W, 0))) {
            QString where;
            for (const QString& side : {QStringLiteral("Piut"), QStringLiteral("Hut")})
                for (const QString& b : kBuckets)
                    if (const double v = row.at(b + side).toDouble(); v != 0) {
                        EXPECT_TRUE(where.isEmpty()) << qPrintable(row.at("BuktiTrans")) << " in two buckets";
                        where = b + side + u'|' + QString::number(v, 'f', 0);
                    }
            out << row.at("BuktiTrans") + u'|' + where;
        }
        return out;
    }
};

// Every source's rows in the week of their due date, in date order: open receivables and
// payables as of the day (converted at the day's rate), the giros not cleared by then; a
// settled item, a later one, a cleared giro and a void giro never. The buckets of each side add
// up to the open amounts of its sources.
TEST_F(CashBalanceReportTest, RowsFallInTheWeekOfTheirDueDate)
{
    auto w = open();
    EXPECT_EQ(w->GroupBox1->title(), "Supplier");
    EXPECT_EQ(w->GroupBox2->title(), "Customer");
    EXPECT_FALSE(w->EditTglAwal->isVisible());
    EXPECT_FALSE(w->ComboBoxGroup->isVisible());
    EXPECT_EQ(w->ComboBoxOrder->currentText(), "Tanggal Transaksi");
    const QStringList expected{
        "SA-1|MingguIniHut|300000",         "B-1|Minggu1Hut|500000",
        "J-1|MingguLaluPiut|1000000",       "J-2|MingguIniPiut|2000000",
        "J-3|Minggu1Piut|2000000",          "J-4|MingguSelanjutnyaPiut|4000000",
        "J-6|Minggu1Piut|1500000",          "GM-5|MingguIniPiut|100000",
        "GM-2|MingguIniPiut|800000",        "GM-1|Minggu2Piut|1200000",
        "GK-1|Minggu3Hut|400000"};
    EXPECT_EQ(placed(*w), expected);

    // The buckets against the sources read on their own: the open items of both sides as of
    // the day and the giros not cleared.
    double piut = 0, hut = 0;
    for (const auto& row : openRows(g, statementOf(*w, 0)))
        for (const QString& b : kBuckets) {
            piut += row.at(b + "Piut").toDouble();
            hut += row.at(b + "Hut").toDouble();
        }
    TDBLCashBalance cb(nullptr, &g);
    QString sql;
    cb.BuildPiutSql(sql, QDate(2019, 3, 13));
    const double items = openRows(g, "SELECT Sum(SaldoPiut) as S FROM (" + sql + ") T").at(0).at("S").toDouble();
    cb.BuildGiroMSql(sql, QDate(2019, 3, 13));
    const double girosIn = openRows(g, "SELECT Sum(SaldoPiut) as S FROM (" + sql + ") T").at(0).at("S").toDouble();
    EXPECT_EQ(items, 1000000 + 2000000 + 2000000 + 4000000 + 1500000);
    EXPECT_EQ(girosIn, 800000 + 1200000 + 100000);
    EXPECT_EQ(piut, items + girosIn);
    EXPECT_EQ(hut, 300000 + 500000 + 400000);

    // The week buckets: W = Monday 11 March; due 10 March before it, 17 March this week, 18
    // March week 1, 6 May (W+56) later.
    EXPECT_EQ(TDBLCashBalance::StartOfTheWeek(QDate(2019, 3, 13)), QDate(2019, 3, 11));
    EXPECT_EQ(TDBLCashBalance::StartOfTheWeek(QDate(2019, 3, 11)), QDate(2019, 3, 11));
    EXPECT_EQ(TDBLCashBalance::StartOfTheWeek(QDate(2019, 3, 17)), QDate(2019, 3, 11));
    EXPECT_EQ(openRows(g, statementOf(*w, 3)).at(0).at("AwalPeriode"), "2019-03-11");
    EXPECT_EQ(openRows(g, statementOf(*w, 3)).at(0).at("KdMCurrencyDefault"), "IDR");
}

// A day later the rate of that day counts: USD 100 as of 2 April is 1,600,000; by then GM-2
// is cleared and drops out.
TEST_F(CashBalanceReportTest, RateAndClearingsOfTheDay)
{
    auto w = open(QDate(2019, 4, 2));
    const QStringList rows = placed(*w);
    EXPECT_TRUE(rows.contains("J-6|MingguLaluPiut|1600000")) << qPrintable(rows.join('\n'));
    EXPECT_FALSE(rows.join(' ').contains("GM-2"));
    EXPECT_TRUE(rows.contains("J-7|MingguLaluPiut|900000")) << "dated 14 March: listed from then on";
}

// Documents of the as-of day count whatever their time: a receipt at 14:30 settles J-2 and a
// bounce at 16:00 brings GM-3 (cleared on the 12th, due the 8th) back as money to come, for
// what its replacement of the 20th has not settled yet; the day before, neither.
TEST_F(CashBalanceReportTest, DocumentsOfTheDayCountWhateverTheirTime)
{
    for (const char* s : {
             "INSERT INTO qoARTBPiut (IdTBPiut, BuktiTBPiut, TglTBPiut, IdMCust) VALUES (2, 'BP-2', '2019-03-13 14:30:00', 2)",
             "INSERT INTO qoARTBPiutDI (IdTBPiut, JenisTRef, IdTRef, Jml) VALUES (2, 'T', 2, 2000000)",
             "INSERT INTO qoKBTTolakGiro (IdTTolakGiro, BuktiTTolakGiro, TglTTolakGiro, MK) VALUES "
             "(1, 'TM-1', '2019-03-13 16:00:00', 1)",
             "INSERT INTO qoKBTTolakGiroD (IdTTolakGiro, IdMGiro) VALUES (1, 3)",
             "INSERT INTO qoKBTGantiGiro (IdTGantiGiro, BuktiTGantiGiro, TglTGantiGiro, MK, IdMGiro, TotalGanti) VALUES "
             "(1, 'GG-1', '2019-03-20 09:00:00', 1, 3, 250000)"})
        ASSERT_TRUE(exec(QString::fromUtf8(s))) << s;
    const struct {
        QDate asOf;
        QStringList listed, absent;
    } days[] = {
        {QDate(2019, 3, 12), {"J-2|MingguIniPiut|2000000"}, {"GM-3"}},
        {QDate(2019, 3, 13), {"GM-3|MingguLaluPiut|600000"}, {"J-2"}},
        {QDate(2019, 3, 20), {"GM-3|MingguLaluPiut|350000"}, {"J-2"}},
    };
    for (const auto& d : days) {
        SCOPED_TRACE(d.asOf.toString(Qt::ISODate).toStdString());
        auto w = open(d.asOf);
        const QStringList rows = placed(*w);
        for (const QString& r : d.listed)
            EXPECT_TRUE(rows.contains(r)) << qPrintable(r + " in\n" + rows.join('\n'));
        for (const QString& n : d.absent)
            EXPECT_FALSE(rows.join(' ').contains(n + u'|')) << qPrintable(n + " in\n" + rows.join('\n'));
    }
}

// The supplier filter never hides a receivable row and the customer filter never a payable
// one; blank filters keep the giro whose customer is gone.
TEST_F(CashBalanceReportTest, PartyFilters)
{
    auto w = open();
    const auto numbers = [&] {
        QStringList out;
        for (const QString& r : placed(*w))
            out << r.section(u'|', 0, 0);
        return out;
    };
    w->EditKode1->setText("S-9");
    EXPECT_EQ(numbers(), (QStringList{"J-1", "J-2", "J-3", "J-4", "J-6", "GM-5", "GM-2", "GM-1"}));
    w->EditKode1->clear();
    w->EditNama2->setText("dua");
    EXPECT_EQ(numbers(), (QStringList{"SA-1", "B-1", "J-2", "GM-2", "GK-1"}));
    w->EditNama2->clear();
    w->ComboBoxOrder->setCurrentIndex(2);
    EXPECT_EQ(numbers().first(), "B-1") << "by number";
}

// A foreign-currency item without a rate as of the day is never counted 1:1 unseen: the run
// names the currency and the day, and shows nothing.
TEST_F(CashBalanceReportTest, CurrencyWithoutRate)
{
    ASSERT_TRUE(exec("INSERT INTO qoAPTBeli (IdTBeli, BuktiTBeli, TglTBeli, IdMSup, Netto, IdMCurrency) VALUES "
                     "(2, 'B-2', '2019-03-02', 1, 50, 3)"));
    auto w = open();
    EXPECT_TRUE(statementOf(*w, 0).isEmpty());
    EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Warning), QStringList{"Kurs SGD per tanggal 13 Maret 2019 belum ada."});
    // Show: the warning once more, and no preview.
    fx.dialogs.clear();
    activeAgain(w.get());
    QTest::keyClick(w.get(), Qt::Key_F2);
    EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Warning).size(), 1);
    EXPECT_TRUE(fx.dialogs.texts(TqoDialogService::Information).isEmpty());
}

// Printed: the weeks' headings with their days, each row's money in its week, and per week
// the money in, out and what is left. Exported: the same rows with number cells and totals.
TEST_F(CashBalanceReportTest, PrintedAndExported)
{
    auto w = open();
    const auto pages = showPages(*w, "qoKBLCashBalance");
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(fx.dialogs.shown.isEmpty());
    EXPECT_EQ(namedTexts(pages, "HeaderMingguIni"), QStringList{"11 Mar - 17 Mar"});
    EXPECT_EQ(namedTexts(pages, "HeaderMinggu1"), QStringList{"18 Mar - 24 Mar"});
    EXPECT_EQ(namedTexts(pages, "HeaderMingguSelanjutnya"), QStringList{">= 6 Mei"});
    EXPECT_EQ(namedTexts(pages, "MasukMingguIni"), QStringList{"2.900.000"});
    EXPECT_EQ(namedTexts(pages, "KeluarMingguIni"), QStringList{"300.000"});
    EXPECT_EQ(namedTexts(pages, "SelisihMingguIni"), QStringList{"2.600.000"});
    EXPECT_EQ(namedTexts(pages, "SelisihMinggu3"), QStringList{"(400.000)"});
    const QString pdf = pdfText(reportPdfPath("qoKBLCashBalance"));
    for (const char* t : {"PT Kas Sejahtera", "LAPORAN KAS BALANCE", "Per Tanggal 13 Maret 2019", "< 11 Mar",
                          "Toko Satu - C-1", "CV Pemasok - S-1", "Giro Masuk", "Uang Masuk",
                          "Uang Keluar", "Selisih", "3.500.000"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t << "\n" << qPrintable(pdf);

    QTemporaryDir out;
    const QString file = out.filePath("kas.xlsx");
    fx.dialogs.clear();
    fx.dialogs.fileNames.push_back(file);
    activeAgain(w.get());
    QTest::keyClick(w.get(), Qt::Key_F5);
    EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Information), QStringList{"Save To Excel selesai."});
    ASSERT_EQ(fx.dialogs.files.size(), 1);
    EXPECT_TRUE(fx.dialogs.files[0].FileName.startsWith("Laporan Kas Balance - "));
    XlsxReadBack x(file);
    ASSERT_TRUE(x.ok());
    EXPECT_EQ(x.cell("A1").text, "Laporan Kas Balance");
    EXPECT_EQ(x.cell("A2").text, "Per Tanggal 13 Maret 2019");
    QStringList header;
    for (const char* c : {"A4", "B4", "C4", "D4", "E4", "F4", "G4", "H4", "I4", "Y4"})
        header << x.cell(c).text;
    EXPECT_EQ(header, (QStringList{"Jenis", "No. Bukti", "Supplier/Customer", "Tgl", "Jatuh Tempo", "", "< 11 Mar", "",
                                   "11 Mar - 17 Mar", ">= 6 Mei"}));
    // Row 6 is B-1: 500,000 to pay in week 1 (column K), a number cell.
    EXPECT_EQ(x.cell("B6").text, "B-1");
    EXPECT_EQ(x.cell("K6").type, "");
    EXPECT_EQ(x.cell("K6").value.toDouble(), 500000);
    EXPECT_EQ(x.cell("D6").type, "") << "a date cell";
    // The totals under the eleven rows: this week's money in, and what is left to pay later.
    EXPECT_TRUE(x.cell("H16").formula.startsWith("SUM(")) << x.cell("H16").formula.toStdString();
    EXPECT_EQ(x.cell("H16").value.toDouble(), 2900000);
    EXPECT_EQ(x.cell("J16").value.toDouble(), 3500000);
    EXPECT_EQ(x.cell("O16").value.toDouble(), 400000);
}

}  // namespace
