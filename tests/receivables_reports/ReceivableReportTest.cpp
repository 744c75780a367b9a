// The receivable report windows (daily register 351, position 361, ledger card 362, summary
// 363) on the hand-worked book of ReceivableBook.h: the rows each window's statement opens
// for its choices, the filters (a blank one hides nothing), the rate as of the end date and
// the warning for a missing one, and each report shown once, written to PDF and read back.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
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
#include "receivables/qoARLKartuPiutForm.h"
#include "receivables/qoARLPosPiutForm.h"
#include "receivables/qoARLRekapPiutForm.h"
#include "receivables/qoARLTBPiutHrnForm.h"
#include "tests/receivables_reports/ReceivableBook.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/ReportRun.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;

namespace {

class ReceivableReportTest : public ::testing::Test {
protected:
    GlobalFixture fx;
    TqoGlobal& g = fx.global();
    TMUser user;
    QTemporaryDir reportDir;

    void SetUp() override
    {
        for (const char* t : kReceivableTables)
            ASSERT_TRUE(clearTable(QLatin1String(t))) << t;
        for (const char* s : kReceivableBook)
            ASSERT_TRUE(exec(QString::fromUtf8(s))) << s;
        user.KdMUser = QStringLiteral("AKUNTAN");
        g.Setting->Path.Report = reportDir.path() + "/";
        g.GlobalInfo->NmComp = QStringLiteral("PT Piutang Jaya");
    }

    template <class TForm>
    std::unique_ptr<TForm> open(int Menu)
    {
        auto w = openReport<TForm>(g, &user, Menu);
        w->EditTglAwal->setDateTime(QDate(2024, 3, 1).startOfDay());
        w->EditTglAkhir->setDateTime(QDate(2024, 3, 31).startOfDay());
        return w;
    }

    // The same rows in sorted order, for the lines of one document.
    QStringList sortedRows(TFormqoReport& W, int Which, const QStringList& Fields)
    {
        QStringList r = rows(W, Which, Fields);
        r.sort();
        return r;
    }

    // "field|field|..." per row of the window's statement Which; amounts with two decimals.
    QStringList rows(TFormqoReport& W, int Which, const QStringList& Fields)
    {
        QStringList out;
        for (const auto& row : openRows(g, statementOf(W, Which))) {
            QStringList values;
            for (const QString& f : Fields) {
                const QString v = row.at(f);
                values << (f.startsWith("Jml") || f.startsWith("Total") || f == "NilaiKurs" ? money(v) : v);
            }
            out << values.join(u'|');
        }
        return out;
    }
};

// ---- position ---------------------------------------------------------------------------

// By currency, then code; the box leaves out the customer without a balance; the deleted
// customer never shows; a customer whose currency row is missing still does.
TEST_F(ReceivableReportTest, PositionRows)
{
    auto w = open<TFormqoARLPosPiut>(361);
    EXPECT_EQ(w->windowTitle(), "Laporan Saldo Piutang");
    EXPECT_FALSE(w->EditTglAwal->isVisibleTo(w.get()));
    EXPECT_TRUE(w->CheckBoxShowAdaSaldoSaja->isChecked());
    const QStringList fields{"KdMCust", "KdMCurrency", "JmlDP", "JmlPiut", "NilaiKurs"};
    EXPECT_EQ(rows(*w, 0, fields), (QStringList{"C-3||0.00|100.00|1.00", "C-1|IDR|700.00|3150.00|1.00",
                                                "C-6|SGD|0.00|20.00|1.00", "C-2|USD|10.00|100.00|15000.00"}));
    w->CheckBoxShowAdaSaldoSaja->setChecked(false);
    EXPECT_EQ(rows(*w, 0, {"KdMCust"}), (QStringList{"C-3", "C-1", "C-4", "C-6", "C-2"}));
    // Filters: a customer by name; a blank filter adds no condition.
    EXPECT_FALSE(statementOf(*w, 0).contains(" like ", Qt::CaseInsensitive));
    w->EditNama1->setText("empat");
    EXPECT_EQ(rows(*w, 0, {"KdMCust", "JmlPiut"}), QStringList{"C-4|0.00"});
    // A day before March: C-1 without March's documents, with SA-3 (entered in January).
    w->EditNama1->clear();
    w->EditKode1->setText("c-1");
    w->EditTglAkhir->setDateTime(QDate(2024, 2, 29).startOfDay());
    EXPECT_EQ(rows(*w, 0, {"KdMCust", "JmlDP", "JmlPiut"}), QStringList{"C-1|800.00|3050.00"});
    // By name.
    w->EditKode1->clear();
    w->ComboBoxOrder->setCurrentIndex(1);
    w->CheckBoxShowAdaSaldoSaja->setChecked(true);
    EXPECT_EQ(rows(*w, 0, {"NmMCust"}).first(), "Toko Tiga");
}

// The rate is the one in force on the end date, not the newest; a deleted rate never counts.
TEST_F(ReceivableReportTest, RateAsOfEndDate)
{
    auto w = open<TFormqoARLPosPiut>(361);
    w->CheckBoxShowAdaSaldoSaja->setChecked(false);
    w->EditKode1->setText("C-2");
    const struct {
        QDate end;
        const char* rate;
        const char* day;
    } cases[] = {
        {QDate(2024, 3, 31), "15000.00", "2024-02-01"},  // before 15 April's rate; not the deleted one of 1 March
        {QDate(2024, 4, 15), "16000.00", "2024-04-15"},  // on its day
        {QDate(2024, 1, 31), "1.00", "2000-01-01"},      // before any rate
    };
    for (const auto& c : cases) {
        w->EditTglAkhir->setDateTime(c.end.startOfDay());
        const auto r = openRows(g, statementOf(*w, 0));
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(money(r[0].at("NilaiKurs")), c.rate);
        EXPECT_TRUE(r[0].at("TglKurs").startsWith(c.day)) << r[0].at("TglKurs").toStdString();
    }
}

// Shown: the currencies without a rate on the end date are named first (the base currency
// needs none), then the report by currency with its totals.
TEST_F(ReceivableReportTest, PositionWarnsAndPrints)
{
    auto w = open<TFormqoARLPosPiut>(361);
    expectPdfShows(*w, "qoARLPosPiut",
              {"PT Piutang Jaya", "LAPORAN SALDO PIUTANG", "Per Tanggal 31 Maret 2024", "Mata Uang : IDR - Rupiah",
               "C-1", "Toko Satu", "700,00", "3.150,00", "2.450,00", "Mata Uang : USD - US Dollar",
               "Kurs", "01/02/2024", "15.000,00", "1.350.000,00", "Jumlah USD", "TOTAL NILAI (IDR)",
               "Jumlah customer : 4", "Halaman 1 dari 1"});
    const QStringList warnings = fx.dialogs.texts(TqoDialogService::Warning);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains("(Id 9), SGD per tanggal 31 Maret 2024")) << warnings[0].toStdString();
    EXPECT_FALSE(warnings[0].contains("USD"));
    EXPECT_FALSE(warnings[0].contains("IDR"));
}

// ---- ledger card ------------------------------------------------------------------------

TEST_F(ReceivableReportTest, CardRowsAndChoices)
{
    auto w = open<TFormqoARLKartuPiut>(362);
    EXPECT_TRUE(w->RadioButtons[0]->isChecked());
    w->EditKode1->setText("C-1");
    const QStringList all = rows(*w, 0, {"BuktiTrans", "JmlDebit", "JmlKredit"});
    EXPECT_EQ(all.first(), "|2250.00|0.00");
    EXPECT_EQ(all.size(), 12) << all.join("\n").toStdString();
    EXPECT_TRUE(all.contains("DPM-2|0.00|400.00"));
    EXPECT_TRUE(all.contains("INV-2|1500.00|0.00"));
    // The rows of one date in order of their last change, the opening row first.
    w->RadioButtons[1]->setChecked(true);
    EXPECT_EQ(rows(*w, 0, {"BuktiTrans", "Jml"}),
              (QStringList{"|-800.00", "DPM-2|-400.00", "BP-1|400.00", "KK-1|100.00", "KK-2|0.00"}));
    w->RadioButtons[2]->setChecked(true);
    EXPECT_EQ(rows(*w, 0, {"BuktiTrans"}).size(), 8);
    // The description filter keeps the opening row out unless it matches.
    w->EditKeterangan->setText("invoice no. inv-1");
    EXPECT_EQ(rows(*w, 0, {"BuktiTrans", "Jml"}),
              (QStringList{"RJ-1|-200.00", "KP-1|-150.00", "BP-1|-1000.00"}));
}

TEST_F(ReceivableReportTest, CardPrints)
{
    auto w = open<TFormqoARLKartuPiut>(362);
    w->EditKode1->setText("C-1");
    expectPdfShows(*w, "qoARLKartuPiut",
              {"KARTU PIUTANG", "Periode 1 Maret 2024 s/d 31 Maret 2024", "Customer : C-1 - Toko Satu",
               "Saldo Awal per 1 Mar 2024", "2.250,00", "Penjualan kepada Toko Satu", "19/03/2024", "3.750,00",
               "Jumlah Mutasi", "Saldo Akhir C-1 (IDR)", "2.450,00", "TOTAL SALDO AKHIR"});
    EXPECT_TRUE(fx.dialogs.texts(TqoDialogService::Warning).isEmpty());
}

// ---- summary ----------------------------------------------------------------------------

TEST_F(ReceivableReportTest, SummaryRowsAndPrint)
{
    auto w = open<TFormqoARLRekapPiut>(363);
    EXPECT_FALSE(w->CheckBoxShowAdaSaldoSaja->isChecked());
    const QStringList fields{"KdMCust", "JmlSaldoAwalPiut", "JmlJual", "JmlBPiut", "JmlSaldoAkhirPiut",
                             "JmlSaldoAkhirDP"};
    const QStringList all = rows(*w, 0, fields);
    EXPECT_EQ(all.size(), 5);
    EXPECT_TRUE(all.contains("C-1|3050.00|1500.00|-1100.00|3150.00|-700.00"));
    EXPECT_TRUE(all.contains("C-4|0.00|0.00|0.00|0.00|0.00"));
    w->CheckBoxShowAdaSaldoSaja->setChecked(true);
    EXPECT_FALSE(rows(*w, 0, {"KdMCust"}).contains("C-4"));
    // "Piutang" alone: no down-payment figure.
    w->RadioButtons[2]->setChecked(true);
    EXPECT_TRUE(rows(*w, 0, fields).contains("C-1|3050.00|1500.00|-1100.00|3150.00|0.00"));
    w->RadioButtons[0]->setChecked(true);
    w->EditKode1->setText("C-1");
    expectPdfShows(*w, "qoARLRekapPiut",
              {"REKAPITULASI PIUTANG", "Periode 1 Maret 2024 s/d 31 Maret 2024", "Mata Uang : IDR - Rupiah",
               "Toko Satu", "800,00", "400,00", "(500,00)", "700,00", "3.050,00", "1.500,00", "(200,00)",
               "(100,00)", "(1.100,00)", "3.150,00", "Jumlah IDR", "TOTAL NILAI (IDR)"});
}

// ---- daily register ---------------------------------------------------------------------

// The void box chooses the valid or the void documents; the kind chooses the documents,
// the caption and the lines; with group "Tanggal" the order choice changes nothing.
TEST_F(ReceivableReportTest, RegisterChoices)
{
    auto w = open<TFormqoARLTBPiutHrn>(351);
    EXPECT_EQ(w->ComboBoxJenis->currentText(), "Pembayaran Piutang");
    EXPECT_EQ(w->GroupBox2->title(), "Pembayaran Piutang");
    EXPECT_EQ(rows(*w, 0, {"BuktiTBPiut", "TotalNota"}), QStringList{"BP-1|1100.00"});
    EXPECT_EQ(sortedRows(*w, 1, {"BuktiTBPiut", "BuktiTRef", "Jml"}),
              (QStringList{"BP-1|INV-1|1000.00", "BP-1|KP-1|-100.00", "BP-1|SA-1|200.00"}));
    EXPECT_EQ(sortedRows(*w, 2, {"KdMRef", "Jml"}), (QStringList{"DPM-1|400.00", "KAS-1|700.00"}));
    w->CheckBoxShowVoid->setChecked(true);
    EXPECT_EQ(rows(*w, 0, {"BuktiTBPiut"}), QStringList{"BP-2"});

    w->ComboBoxJenis->setCurrentIndex(0);
    EXPECT_EQ(w->GroupBox2->title(), "Pembayaran DP Customer");
    EXPECT_TRUE(statementOf(*w, 2).trimmed().isEmpty());
    EXPECT_EQ(rows(*w, 0, {"BuktiTDPCust"}), QStringList{"DPM-3"});
    w->CheckBoxShowVoid->setChecked(false);
    const QStringList byDate = rows(*w, 0, {"BuktiTDPCust"});
    EXPECT_EQ(byDate, (QStringList{"DPM-2", "DPM-4"}));
    w->ComboBoxOrder->setCurrentIndex(1);
    EXPECT_EQ(rows(*w, 0, {"BuktiTDPCust"}), byDate);
    w->ComboBoxGroup->setCurrentIndex(1);
    EXPECT_EQ(rows(*w, 3, {"SettingGroup", "KdMCurrencyDefault"}), QStringList{"MCust|IDR"});
    w->EditKode2->setText("dpm-4");
    EXPECT_EQ(rows(*w, 0, {"BuktiTDPCust", "KdMCust"}), QStringList{"DPM-4|C-2"});

    w->EditKode2->clear();
    w->ComboBoxJenis->setCurrentIndex(2);
    EXPECT_EQ(rows(*w, 0, {"BuktiTKorPiut", "TotalKoreksi"}), QStringList{"KP-1|-100.00"});
    EXPECT_EQ(sortedRows(*w, 1, {"BuktiTRef", "Jml"}), (QStringList{"INV-1|-150.00", "SA-1|50.00"}));
}

TEST_F(ReceivableReportTest, RegistersPrint)
{
    auto w = open<TFormqoARLTBPiutHrn>(351);
    const struct {
        int jenis;
        const char* name;
        std::vector<const char*> texts;
    } prints[] = {
        {0, "qoARLTDPCustHrn",
         {"LAPORAN PEMBAYARAN DP CUSTOMER HARIAN", "DPM-2", "C-1 - Toko Satu", "Uang muka Maret", "KAS-1",
          "DPM-4", "Tanggal : 08/03/2024", "150.400,00", "Jumlah dokumen : 2"}},
        {1, "qoARLTBPiutHrn",
         {"LAPORAN PEMBAYARAN PIUTANG HARIAN", "BP-1", "Pelunasan", "INV-1", "1.000,00", "SA-1", "KP-1",
          "(100,00)", "Dibayar", "DPM-1", "700,00", "1.100,00", "Jumlah dokumen : 1"}},
        {2, "qoARLTKorPiutHrn",
         {"LAPORAN CN/DN PIUTANG HARIAN", "KP-1", "Potongan", "INV-1", "4-900", "(150,00)", "50,00", "(100,00)"}},
    };
    for (const auto& p : prints) {
        w->ComboBoxJenis->setCurrentIndex(p.jenis);
        expectPdfShows(*w, QString::fromUtf8(p.name), p.texts);
    }
    // No valid document in the period: "Data tidak ada." and nothing shown.
    fx.dialogs.clear();
    w->EditTglAwal->setDateTime(QDate(2023, 1, 1).startOfDay());
    w->EditTglAkhir->setDateTime(QDate(2023, 1, 31).startOfDay());
    activeAgain(w.get());
    QTest::keyClick(w.get(), Qt::Key_F2);  // no preview opens
    EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Information), QStringList{"Data tidak ada."});
}

}  // namespace
