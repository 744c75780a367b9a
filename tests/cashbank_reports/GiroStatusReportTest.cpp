// The giro status report on a small book of giros due around today: which giros each state
// lists, in which order, with which figures, and the printed report read back from its PDF.
#include <QComboBox>
#include <QGroupBox>
#include <QLocale>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "cashbank/qoKBLStatusGiroForm.h"
#include "forms/qoStdCtrls.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYGlobalInfo.h"
#include "foundation/qoSYMUser.h"
#include "foundation/query/qoDBMySQL.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/ReportRun.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;

namespace {

// Incoming giros, each dated from today (T): GM-1 BNI/C-1 due T-1 unused; GM-2 BCA/C-2 due T
// with 500.000 used; GM-3 BCA/C-1 due T+1; GM-4 void; GM-5 BCA/C-2 due T-2 cleared in its
// opening state; GM-6 BNI/C-1 due T-3 bounced in its opening state with 2.000.000 replaced;
// GM-7 BCA/C-1 due T+2, used and cleared by a clearing document; GM-8 BCA due T-1 whose
// customer is gone (no customer code). Outgoing: GK-1 to S-1 and GK-2 to S-2, both due T-1.
class GiroStatusReport : public ::testing::Test {
protected:
    GlobalFixture f;
    TqoGlobal& g = f.global();
    TMUser dev;
    const QDate today = QDate::currentDate();
    QTemporaryDir reportDir;

    QString day(int Offset) const { return today.addDays(Offset).toString("yyyy-MM-dd"); }

    void SetUp() override
    {
        for (const char* t : {"qoKBMBank", "qoKBMRek", "qoARMCust", "qoAPMSup", "qoKBMGiroM", "qoKBMGiroK",
                              "qoKBTSAGiroM", "qoKBTSAGiroK", "qoKBTCairGiro", "qoKBTCairGiroD", "qoKBTTolakGiro",
                              "qoKBTTolakGiroD", "qoKBTGantiGiro", "qoKBTGantiGiroD", "qoKBTTransfer", "qoKBTTransferD",
                              "qoARTBPiut", "qoARTBPiutDB", "qoAPTBHut", "qoAPTBHutDB"})
            ASSERT_TRUE(clearTable(QLatin1String(t))) << t;
        const QStringList statements{
            "INSERT INTO qoKBMBank (IdMBank, KdMBank, NmMBank) VALUES (1, 'BCA', 'Bank BCA'), (2, 'BNI', 'Bank BNI')",
            "INSERT INTO qoKBMRek (IdMRek, KdMRek, NmMRek, IdMBank) VALUES (1, '123-456', 'PT Kita', 1)",
            "INSERT INTO qoARMCust (IdMCust, KdMCust, NmMCust) VALUES (1, 'C-1', 'Toko Sejahtera'), (2, 'C-2', 'Toko Makmur')",
            "INSERT INTO qoAPMSup (IdMSup, KdMSup, NmMSup) VALUES (1, 'S-1', 'CV Pemasok'), (2, 'S-2', 'CV Lain')",
            QStringLiteral("INSERT INTO qoKBMGiroM (IdMGiroM, KdMGiroM, NmMGiroM, IdMBank, IdMCust, Nominal, TglJT, Void) VALUES "
                           "(1, 'GM-1', 'Giro satu', 2, 1, 1000000, '%1', 0), (2, 'GM-2', 'Giro dua', 1, 2, 2000000, '%2', 0), "
                           "(3, 'GM-3', 'Giro tiga', 1, 1, 3000000, '%3', 0), (4, 'GM-4', 'Giro void', 1, 1, 4000000, '%1', 1), "
                           "(5, 'GM-5', 'Giro lima', 1, 2, 5000000, '%4', 0), (6, 'GM-6', 'Giro enam', 2, 1, 6000000, '%5', 0), "
                           "(7, 'GM-7', 'Giro tujuh', 1, 1, 7000000, '%6', 0), (8, 'GM-8', 'Giro delapan', 1, 99, 800000, '%1', 0)")
                .arg(day(-1), day(0), day(1), day(-2), day(-3), day(2)),
            "INSERT INTO qoKBTSAGiroM (IdMGiroM, IsCair, IsTolak, JmlPakai, JmlGanti) VALUES (1, 0, 0, 0, 0), "
            "(2, 0, 0, 500000, 0), (3, 0, 0, 0, 0), (4, 0, 0, 0, 0), (5, 1, 0, 5000000, 0), (6, 1, 1, 6000000, 2000000), "
            "(7, 0, 0, 7000000, 0), (8, 0, 0, 0, 0)",
            QStringLiteral("INSERT INTO qoKBTCairGiro (IdTCairGiro, BuktiTCairGiro, TglTCairGiro, MK, IdMRek) VALUES "
                           "(1, 'CG-1', '%1', 1, 1)")
                .arg(day(-1)),
            "INSERT INTO qoKBTCairGiroD (IdTCairGiro, IdMGiro) VALUES (1, 7)",
            QStringLiteral("INSERT INTO qoKBMGiroK (IdMGiroK, KdMGiroK, NmMGiroK, IdMRek, IdMSup, Nominal, TglJT) VALUES "
                           "(1, 'GK-1', 'Giro keluar satu', 1, 1, 700000, '%1'), (2, 'GK-2', 'Giro keluar dua', 1, 2, 300000, '%1')")
                .arg(day(-1)),
            "INSERT INTO qoKBTSAGiroK (IdMGiroK, JmlPakai) VALUES (1, 200000), (2, 0)"};
        for (const QString& s : statements)
            ASSERT_TRUE(exec(s)) << qPrintable(s);
        ASSERT_TRUE(TDBMUser(nullptr, &g).GetById(TDBMUser::DeveloperId, dev));
        g.GlobalInfo->NmComp = "PT Maju Jaya";
        // No template file: the built-in layouts serve.
        g.Setting->Path.Report = reportDir.path() + "/";
        f.dialogs.clear();
    }

    // KdMGiro|JmlPakai|Saldo|KurangGanti|IsCair|IsTolak|StatusGiro of each row the window's
    // statement gives, in its order, whole amounts without their decimals.
    QStringList rowsOf(TFormqoKBLStatusGiro& w, const QString& Kode = "KdMGiroM")
    {
        // The amounts exact, as the report's own query reads them.
        QStringList out;
        QSqlQuery q(g.Connection->Handle());
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        EXPECT_TRUE(q.exec(statementOf(w, 0))) << qPrintable(q.lastError().text());
        while (q.next()) {
            QStringList line;
            for (const QString& c : {Kode, QString("JmlPakai"), QString("Saldo"), QString("KurangGanti"), QString("IsCair"),
                                     QString("IsTolak"), QString("StatusGiro")})
                line << q.value(c).toString().remove(QRegularExpression("\\.0+$"));
            out << line.join('|');
        }
        return out;
    }
    static QStringList codes(const QStringList& Rows)
    {
        QStringList out;
        for (const QString& r : Rows)
            out << r.section('|', 0, 0);
        return out;
    }
};

// Opened, the report lists the incoming giros due up to today neither cleared nor bounced;
// each state then lists its giros (a voided one never), with the figures of their use.
TEST_F(GiroStatusReport, EachStateListsItsGirosWithTheirFigures)
{
    auto w = openReport<TFormqoKBLStatusGiro>(g, &dev, 852);
    EXPECT_TRUE(w->RadioGiroMasuk->isChecked());
    EXPECT_EQ(w->ComboBoxStatusGiro->currentText(), "Sudah Jatuh Tempo/Belum Cair");
    EXPECT_EQ(w->EditTglAkhir->date(), today);
    EXPECT_FALSE(w->EditTglAwal->isVisible());
    EXPECT_EQ(w->GroupBox1->title(), "No. Giro Masuk");
    EXPECT_EQ(w->GroupBox2->title(), "Customer");
    // Group by due date, order by number; GM-8 has no customer and still shows.
    EXPECT_EQ(rowsOf(*w), (QStringList{"GM-1|0|1000000|0|0|0|", "GM-8|0|800000|0|0|0|",
                                       "GM-2|500000|1500000|0|0|0|"}));
    const struct {
        int status;
        QStringList giros;
        const char* why;
    } cases[] = {
        {TFormqoKBLStatusGiro::Semua, {"GM-6", "GM-5", "GM-1", "GM-8", "GM-2", "GM-3", "GM-7"}, "all but the void one"},
        {TFormqoKBLStatusGiro::BelumJatuhTempo, {"GM-3", "GM-7"}, "due from tomorrow on, cleared or not"},
        {TFormqoKBLStatusGiro::SudahCair, {"GM-5", "GM-7"}, "cleared in the opening state or by a clearing"},
        {TFormqoKBLStatusGiro::GiroTolakan, {"GM-6"}, "bounced in the opening state"},
    };
    for (const auto& c : cases) {
        w->ComboBoxStatusGiro->setCurrentIndex(c.status);
        EXPECT_EQ(codes(rowsOf(*w)), c.giros) << c.why;
    }
    w->ComboBoxStatusGiro->setCurrentIndex(TFormqoKBLStatusGiro::GiroTolakan);
    EXPECT_EQ(rowsOf(*w), QStringList{"GM-6|6000000|0|4000000|1|1|Tolak"});
    w->ComboBoxStatusGiro->setCurrentIndex(TFormqoKBLStatusGiro::SudahCair);
    EXPECT_EQ(rowsOf(*w), (QStringList{"GM-5|5000000|0|0|1|0|Cair", "GM-7|7000000|0|0|1|0|Cair"}));
}

// Grouping by bank with order by customer sorts by bank code, customer code (none first),
// due date and number, and names the grouping for the template; a customer filter keeps only
// that customer's giros, a blank one keeps every giro.
TEST_F(GiroStatusReport, GroupOrderAndPartyFilter)
{
    auto w = openReport<TFormqoKBLStatusGiro>(g, &dev, 852);
    w->ComboBoxStatusGiro->setCurrentIndex(TFormqoKBLStatusGiro::Semua);
    w->ComboBoxGroup->setCurrentIndex(2);
    w->ComboBoxOrder->setCurrentIndex(2);
    EXPECT_EQ(w->ComboBoxGroup->currentText(), "Bank");
    EXPECT_EQ(w->ComboBoxOrder->currentText(), "Customer");
    EXPECT_TRUE(statementOf(*w, 0).endsWith("ORDER BY KdMBank, KdMCust, TglJT, KdMGiroM"));
    EXPECT_EQ(codes(rowsOf(*w)), (QStringList{"GM-8", "GM-3", "GM-7", "GM-5", "GM-2", "GM-6", "GM-1"}));
    EXPECT_EQ(openRows(g, statementOf(*w, 3)).at(0).at("SettingGroup"), "MBank");
    w->EditKode2->setText(" c-2 ");
    EXPECT_EQ(codes(rowsOf(*w)), (QStringList{"GM-5", "GM-2"}));
    w->EditKode2->setText("   ");
    EXPECT_EQ(rowsOf(*w).size(), 7);

    // The outgoing register: its captions, items and columns.
    QTest::mouseClick(w->RadioGiroKeluar, Qt::LeftButton);
    EXPECT_EQ(w->GroupBox1->title(), "No. Giro Keluar");
    EXPECT_EQ(w->GroupBox2->title(), "Supplier");
    EXPECT_EQ(w->ComboBoxGroup->currentText(), "Jatuh Tempo");
    w->ComboBoxGroup->setCurrentIndex(1);
    EXPECT_EQ(w->ComboBoxGroup->currentText(), "Supplier");
    EXPECT_EQ(openRows(g, statementOf(*w, 3)).at(0).at("SettingGroup"), "MSup");
    w->EditKode2->setText("S-1");
    EXPECT_EQ(rowsOf(*w, "KdMGiroK"), QStringList{"GK-1|200000|500000|0|0|0|"});
}

// Shown and printed to PDF, the report reads as an accountant expects: its title and period,
// a heading per due date with its subtotals, and the totals of the giros listed.
TEST_F(GiroStatusReport, PrintedReportReadsBack)
{
    auto w = openReport<TFormqoKBLStatusGiro>(g, &dev, 852);
    const auto pages = showPages(*w, "StatusGiroMasuk");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(namedTexts(pages, "MemoTotalNominal"), QStringList{"3.800.000"});
    EXPECT_EQ(namedTexts(pages, "MemoTotalSaldo"), QStringList{"3.300.000"});
    EXPECT_EQ(namedTexts(pages, "MemoGroupNominal"), (QStringList{"1.800.000", "2.000.000"}));
    const QString text = pdfText(reportPdfPath("StatusGiroMasuk"));
    const QLocale id;
    const QDate first(today.year(), today.month(), 1);
    const QString periode = first == today ? "Periode " + id.toString(today, "d MMMM yyyy")
                                           : "Periode " + id.toString(first, "d MMMM yyyy") + " s/d " +
                                                 id.toString(today, "d MMMM yyyy");
    for (const QString& t : {QString("PT Maju Jaya"), QString("LAPORAN STATUS GIRO MASUK"), periode, QString("No. Giro"),
                             QString("Nominal"), QString("Terpakai"), QString("Saldo"),
                             "Jatuh Tempo : " + today.addDays(-1).toString("dd/MM/yyyy"), QString("GM-8"),
                             QString("Toko Makmur"), QString("1.500.000"), QString("Jumlah (2 giro)"),
                             QString("Total (3 giro)"), QString("3.300.000"), QString("Halaman 1 dari 1")})
        EXPECT_TRUE(text.contains(t)) << qPrintable(t) << "\n" << qPrintable(text);
    EXPECT_FALSE(text.contains("GM-4"));
}

}  // namespace
