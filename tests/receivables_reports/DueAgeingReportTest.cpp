// The due list and the ageing report of the receivables on one small book worked out by hand
// below: which items each lists with which balance and rate, the kind, salesman and customer
// filters, the orders, the ageing columns, a currency without a rate, and both reports printed
// to PDF and read back (the ageing brackets adding up to the open items).
#include <QComboBox>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "forms/qoStdCtrls.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoSYGlobalInfo.h"
#include "foundation/qoSYMUser.h"
#include "receivables/qoARLPiutJTForm.h"
#include "receivables/qoARLUmurPiutForm.h"
#include "tests/receivables_reports/ReceivableBook.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/ReportRun.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;

namespace {

const char* const kTables[] = {"qoARMCust",     "qoARMSales", "qoARTSACust",  "qoARTJual",     "qoARTRJual",
                               "qoARTKorPiut",  "qoARTBPiut", "qoARTBPiutDI", "qoGLMCurrency", "qoGLTKurs",
                               "qoGLPosting",   "qoGLTutup",  "qoARTRefTutup"};

// Customers C-1 (live) and C-2 (deleted); salesmen S-1 (live) and S-2 (deleted). USD is worth
// 15,000 from 1 March 2019 and 16,000 from 1 April. The items:
//   SA-1  opening note of C-1 dated 15/01, due 14/02, 100,000, no salesman
//   J-1   invoice of C-1 (S-1) dated 01/03, due 10/03, 1,000,000 of which 400,000 received
//   J-2   invoice of C-1 (S-1) dated 01/03, due 10/03, 300,000 received in full
//   J-3   invoice of C-1 (S-1) dated 15/03, due 20/03, 2,000,000
//   J-4   invoice of C-1 by the deleted salesman S-2, due 10/03, 700,000
//   J-5   invoice of the deleted customer C-2, due 10/03, 800,000
//   J-6   invoice of C-1 (S-1) in USD dated 05/03, due 13/03, USD 100
//   R-1   sales return of C-1 (S-1) dated 02/03, cash, 50,000 (lowers the receivable)
//   K-1   correction of C-1 dated 03/03, 25,000
const char* const kBook[] = {
    "INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency, IsDefault) VALUES "
    "(1, 'IDR', 'Rupiah', 1), (2, 'USD', 'Dollar', 0), (3, 'SGD', 'Dollar Singapura', 0)",
    "INSERT INTO qoGLTKurs (IdMCurrency, TglTKurs, IdMCurrencyDefault, Kurs) VALUES "
    "(2, '2019-03-01', 1, 15000), (2, '2019-04-01', 1, 16000)",
    "INSERT INTO qoARMCust (IdMCust, KdMCust, NmMCust, Hapus) VALUES (1, 'C-1', 'Toko Satu', 0), (2, 'C-2', 'Toko Dua', 1)",
    "INSERT INTO qoARMSales (IdMSales, KdMSales, NmMSales, Hapus) VALUES (1, 'S-1', 'Budi', 0), (2, 'S-2', 'Wati', 1)",
    "INSERT INTO qoARTSACust (IdTSACust, IdMCust, IdMSales, TglTSACust, IsDP, BuktiTSACust, TglNota, TglJT, Jml, "
    "IdMCurrency) VALUES (1, 1, 0, '2019-01-15', 0, 'SA-1', '2019-01-15', '2019-02-14', 100000, 1)",
    "INSERT INTO qoARTJual (IdTJual, BuktiTJual, TglTJual, IdMCust, IdMSales, CaraBayar, CaraBayarTempo, Netto, "
    "IdMCurrency) VALUES "
    "(1, 'J-1', '2019-03-01', 1, 1, 2, 9, 1000000, 1), (2, 'J-2', '2019-03-01', 1, 1, 2, 9, 300000, 1), "
    "(3, 'J-3', '2019-03-15', 1, 1, 2, 5, 2000000, 1), (4, 'J-4', '2019-03-01', 1, 2, 2, 9, 700000, 1), "
    "(5, 'J-5', '2019-03-01', 2, 1, 2, 9, 800000, 1), (6, 'J-6', '2019-03-05', 1, 1, 2, 8, 100, 2)",
    "INSERT INTO qoARTRJual (IdTRJual, BuktiTRJual, TglTRJual, IdMCust, IdMSales, CaraBayar, Netto, IdMCurrency) "
    "VALUES (1, 'R-1', '2019-03-02', 1, 1, 0, 50000, 1)",
    "INSERT INTO qoARTKorPiut (IdTKorPiut, BuktiTKorPiut, TglTKorPiut, IdMCust, TotalKoreksi, IdMCurrency) VALUES "
    "(1, 'K-1', '2019-03-03', 1, 25000, 1)",
    "INSERT INTO qoARTBPiut (IdTBPiut, BuktiTBPiut, TglTBPiut, IdMCust) VALUES (1, 'BP-1', '2019-03-05', 1)",
    "INSERT INTO qoARTBPiutDI (IdTBPiut, JenisTRef, IdTRef, Jml) VALUES (1, 'T', 1, 400000), (1, 'T', 2, 300000)",
};

class DueAgeingReportTest : public ::testing::Test {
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
        user.KdMUser = QStringLiteral("PIUTANG");
        g.Setting->Path.Report = reportDir.path() + "/";
        g.GlobalInfo->NmComp = QStringLiteral("PT Piutang Jaya");
        fx.dialogs.clear();
    }

    std::unique_ptr<TFormqoARLPiutJT> due()
    {
        auto w = openReport<TFormqoARLPiutJT>(g, &user, 364);
        w->EditTglAkhir->setDateTime(QDate(2019, 3, 13).startOfDay());
        return w;
    }
    std::unique_ptr<TFormqoARLUmurPiut> ageing()
    {
        auto w = openReport<TFormqoARLUmurPiut>(g, &user, 365);
        w->EditTglAwal->setDateTime(QDate(2019, 1, 1).startOfDay());
        w->EditTglAkhir->setDateTime(QDate(2019, 3, 31).startOfDay());
        w->EditTglUmur->setDateTime(QDate(2019, 3, 13).startOfDay());
        return w;
    }

    // "field|field|..." per row of the master statement, numbers whole, dates as days.
    QStringList rows(TFormqoReport& W, const QStringList& Fields)
    {
        QStringList out;
        for (const auto& row : openRows(g, statementOf(W, 0))) {
            QStringList values;
            for (const QString& f : Fields) {
                QString v = row.at(f);
                bool number = false;
                const double d = v.toDouble(&number);
                if (f.startsWith("Tgl"))
                    v = v.left(10);
                else if (number)
                    v = QString::number(d, 'f', 0);
                values << v;
            }
            out << values.join(u'|');
        }
        return out;
    }
};

// The due list as of 13 March: every item due up to that day however old, with what is left
// of it and the rate of its currency that day; a settled one, one not yet due, one of a
// deleted salesman or customer never; an item without a salesman is listed.
TEST_F(DueAgeingReportTest, DueListItemsAndRates)
{
    auto w = due();
    EXPECT_EQ(w->ComboBoxJenis->currentText(), "Semua");
    EXPECT_EQ(w->GroupBox1->title(), "Sales");
    EXPECT_EQ(w->GroupBox2->title(), "Customer");
    EXPECT_FALSE(w->EditTglAwal->isVisible());
    EXPECT_EQ(w->ComboBoxGroup->currentText(), "Tanggal Jatuh tempo");
    EXPECT_EQ(rows(*w, {"BuktiTRef", "TglJT", "Saldo", "KdMSales", "KdMCurrency", "NilaiKurs", "KdMCurrencyDefault"}),
              (QStringList{"SA-1|2019-02-14|100000||IDR|1|IDR", "R-1|2019-03-02|-50000|S-1|IDR|1|IDR",
                           "K-1|2019-03-03|25000||IDR|1|IDR", "J-1|2019-03-10|600000|S-1|IDR|1|IDR",
                           "J-6|2019-03-13|100|S-1|USD|15000|IDR"}));
    EXPECT_EQ(openRows(g, statementOf(*w, 3)).at(0).at("SettingGroup"), "TglJT");
}

// The kind choice (old notes count as sales), the salesman and customer filters (blank: no
// condition, so an item without a salesman stays), and the group and order choices.
TEST_F(DueAgeingReportTest, DueListChoices)
{
    auto w = due();
    const struct {
        int jenis;
        const char *salesKode, *custNama;
        QStringList items;
        const char* why;
    } cases[] = {
        {1, "", "", {"SA-1", "J-1", "J-6"}, "Penjualan: opening notes with the invoices"},
        {2, "", "", {"R-1"}, "Retur Penjualan"},
        {3, "", "", {"K-1"}, "CN/DN Piutang"},
        {0, " s-1 ", "", {"R-1", "J-1", "J-6"}, "a salesman typed: the items without one drop out"},
        {0, "", "toko dua", {}, "the deleted customer's items never show"},
        {0, "", "satu", {"SA-1", "R-1", "K-1", "J-1", "J-6"}, "by the customer's name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        w->ComboBoxJenis->setCurrentIndex(c.jenis);
        w->EditKode1->setText(QString::fromUtf8(c.salesKode));
        w->EditNama2->setText(QString::fromUtf8(c.custNama));
        EXPECT_EQ(rows(*w, {"BuktiTRef"}), c.items);
    }
    w->ComboBoxJenis->setCurrentIndex(0);
    w->EditKode1->clear();
    w->EditNama2->clear();
    // Group "Sales", order "No. Bukti": the items without a salesman first.
    w->ComboBoxGroup->setCurrentIndex(1);
    w->ComboBoxOrder->setCurrentIndex(2);
    EXPECT_TRUE(statementOf(*w, 0).endsWith(
        "ORDER BY Coalesce(MSales.KdMSales, ''), TableAll.BuktiTRef, TableAll.TglTRef"));
    EXPECT_EQ(rows(*w, {"BuktiTRef"}), (QStringList{"K-1", "SA-1", "J-1", "J-6", "R-1"}));
    EXPECT_EQ(openRows(g, statementOf(*w, 3)).at(0).at("SettingGroup"), "MSales");
    // Group "Customer", order "Nama ": by the salesman's name under the customer.
    w->ComboBoxGroup->setCurrentIndex(2);
    w->ComboBoxOrder->setCurrentIndex(4);
    EXPECT_TRUE(statementOf(*w, 0).endsWith(
        "ORDER BY MCust.KdMCust, Coalesce(MSales.NmMSales, ''), TableAll.TglTRef, TableAll.BuktiTRef"));
}

// The ageing columns at 13 March: not yet due only before the due date itself; the age from
// the document's date, negative for an item dated after the ageing date; only items dated in
// the period.
TEST_F(DueAgeingReportTest, AgeingColumns)
{
    auto w = ageing();
    EXPECT_EQ(w->EditTglUmur->date(), QDate(2019, 3, 13));
    EXPECT_EQ(w->ComboBoxGroup->currentText(), "Tanggal Transaksi");
    EXPECT_EQ(rows(*w, {"BuktiTRef", "BelumJT", "UmurPiut", "Saldo", "NilaiKurs"}),
              (QStringList{"SA-1|0|57|100000|1", "J-1|0|12|600000|1", "R-1|0|11|-50000|1", "K-1|0|10|25000|1",
                           "J-6|0|8|100|15000", "J-3|1|-2|2000000|1"}));
    w->EditTglAwal->setDateTime(QDate(2019, 3, 2).startOfDay());
    w->EditTglAkhir->setDateTime(QDate(2019, 3, 3).startOfDay());
    EXPECT_EQ(rows(*w, {"BuktiTRef"}), (QStringList{"R-1", "K-1"})) << "the period's both days included";
    EXPECT_EQ(openRows(g, statementOf(*w, 3)).at(0).at("SettingGroup"), "Tgl");
}

// February and March posted with their open items kept: both windows list what they list from
// every document, and read those kept items (a payment changed in them shows).
TEST_F(DueAgeingReportTest, PostedMonthsKeptOpenItemsAreWhatBothWindowsRead)
{
    auto d = due();
    auto a = ageing();
    const QStringList fields{"BuktiTRef", "TglJT", "Saldo", "KdMSales", "KdMCurrency", "NilaiKurs"};
    const QStringList dueAll = rows(*d, fields), agedAll = rows(*a, fields);
    ASSERT_TRUE(postKeepingOpenItems(g, qoAR::TRefSide::Customer(), 1, QDate(2019, 2, 1)));
    ASSERT_TRUE(postKeepingOpenItems(g, qoAR::TRefSide::Customer(), 2, QDate(2019, 3, 1)));
    EXPECT_EQ(rows(*d, fields), dueAll);
    EXPECT_EQ(rows(*a, fields), agedAll);
    ASSERT_TRUE(exec("UPDATE qoARTRefTutup SET JmlBayar = JmlBayar + 1000 WHERE Periode = 2 AND JenisTRef = 'S'"));
    EXPECT_EQ(rows(*d, {"BuktiTRef", "Saldo"}).value(0), "SA-1|99000");
    EXPECT_EQ(rows(*a, {"BuktiTRef", "Saldo"}).value(0), "SA-1|99000");
}

// An item in a currency without a rate on the end date is not valued 1:1 unseen: the run
// names the currency and the day and shows nothing. A currency without a rate whose items are
// all settled, or that no listed item uses, stops nothing.
TEST_F(DueAgeingReportTest, CurrencyWithoutRateStopsTheRun)
{
    auto w = due();
    EXPECT_FALSE(statementOf(*w, 0).isEmpty()) << "SGD has no rate, but no item is in SGD";
    ASSERT_TRUE(exec("INSERT INTO qoARTJual (IdTJual, BuktiTJual, TglTJual, IdMCust, IdMSales, Netto, IdMCurrency) "
                     "VALUES (7, 'J-7', '2019-03-04', 1, 1, 40, 3)"));
    fx.dialogs.clear();
    EXPECT_TRUE(statementOf(*w, 0).isEmpty());
    EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Warning), QStringList{"Kurs SGD per tanggal 13 Maret 2019 belum ada."});
    // Show: the warning once more, and no preview.
    fx.dialogs.clear();
    activeAgain(w.get());
    QTest::keyClick(w.get(), Qt::Key_F2);
    EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Warning).size(), 1);
    EXPECT_TRUE(fx.dialogs.texts(TqoDialogService::Information).isEmpty());
    ASSERT_TRUE(exec("INSERT INTO qoARTBPiutDI (IdTBPiut, JenisTRef, IdTRef, Jml) VALUES (1, 'T', 7, 40)"));
    fx.dialogs.clear();
    EXPECT_FALSE(statementOf(*w, 0).isEmpty()) << "J-7 settled in full";
    EXPECT_TRUE(fx.dialogs.shown.isEmpty());
}

// Both reports printed: the due list with its heading per due date and its total in rupiah;
// the ageing report with each bracket's total, the brackets adding up to the open items.
TEST_F(DueAgeingReportTest, ReportsPrintToPdf)
{
    auto w = due();
    auto pages = showPages(*w, "qoARLPiutJT");
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(fx.dialogs.shown.isEmpty());
    // 100,000 - 50,000 + 25,000 + 600,000 + USD 100 at 15,000.
    EXPECT_EQ(bare(namedTexts(pages, "MemoTotal").join(u' ')), "217500000");
    QString pdf = pdfText(reportPdfPath("qoARLPiutJT"));
    for (const char* t : {"PT Piutang Jaya", "LAPORAN PIUTANG JATUH TEMPO", "Periode Jatuh Tempo s/d Tanggal 13 Maret 2019",
                          "Jatuh Tempo : 14/02/2019", "Jatuh Tempo : 13/03/2019", "C-1 - Toko Satu", "USD",
                          "1.500.000,00", "TOTAL PIUTANG JATUH TEMPO", "2.175.000,00"})
        EXPECT_TRUE(bare(pdf).contains(bare(QString::fromUtf8(t)))) << t << "\n" << qPrintable(pdf);
    EXPECT_FALSE(pdf.contains("J-3"));

    auto a = ageing();
    pages = showPages(*a, "qoARLUmurPiut");
    ASSERT_FALSE(pages.empty());
    const auto total = [&](const char* Name) { return bare(namedTexts(pages, QString::fromUtf8(Name)).join(u' ')); };
    // Not yet due: J-3; 0-30 days: J-1, R-1, K-1, J-6; 31-60: SA-1 (57 days).
    EXPECT_EQ(total("TotalBelumJT"), "200000000");
    EXPECT_EQ(total("TotalUmur30"), "207500000");
    EXPECT_EQ(total("TotalUmur60"), "10000000");
    EXPECT_EQ(total("TotalUmur90"), "-");
    EXPECT_EQ(total("TotalUmurLebih90"), "-");
    EXPECT_EQ(total("TotalTotal"), "417500000") << "the brackets add up to the open items";
    pdf = pdfText(reportPdfPath("qoARLUmurPiut"));
    for (const char* t : {"LAPORAN UMUR PIUTANG", "Periode 1 Januari 2019 s/d 31 Maret 2019",
                          "Piutang per Tanggal 13 Maret 2019", "Tanggal : 15/01/2019", "Belum JT", "> 90 Hari"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t << "\n" << qPrintable(pdf);
}

}  // namespace
