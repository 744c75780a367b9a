// The daily register of cash/bank/giro receipts and payments and the ledger cards of cash
// accounts, bank accounts and giros, on one small book whose figures are worked out by hand
// below: the rows and totals each window's statement opens, its filters (a blank one hides
// nothing), and each report shown once, written to PDF and read back.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "cashbank/qoKBLKartuKB.h"
#include "cashbank/qoKBLCashFlowForm.h"
#include "cashbank/qoKBLKartuKBForm.h"
#include "cashbank/qoKBLTTransferHrnForm.h"
#include "forms/qoStdCtrls.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoSYGlobalInfo.h"
#include "foundation/qoSYMUser.h"
#include "foundation/query/qoSQLFormat.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/ReportRun.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;

namespace {

const char* const kTables[] = {
    "qoKBMKas", "qoKBMRek", "qoKBMBank", "qoKBTSAKas", "qoKBTSARek", "qoKBTTransfer", "qoKBTTransferD",
    "qoKBTCairGiro", "qoKBTCairGiroD", "qoKBTTolakGiro", "qoKBTTolakGiroD", "qoKBTGantiGiro", "qoKBTGantiGiroD",
    "qoKBMGiroM", "qoKBMGiroK", "qoKBTSAGiroM", "qoKBTSAGiroK", "qoARMCust", "qoAPMSup", "qoARMSales",
    "qoARTBPiut", "qoARTBPiutDB", "qoAPTBHut", "qoAPTBHutDB", "qoGLMPrk"};

// The book. Cash KAS-1 opens with 1000 and takes 200 in February; bank account REK-1 (bank
// BCA) opens with 5000. In March:
//   05/03 KM-0301 receipt into KAS-1: 200 from KAS-2 and 300 of income 4-100 (total 500)
//   08/03 GM-0301 receipt of incoming giro GM-1 (1000), cleared into REK-1 on 20/03
//   09/03 GK-0301 payment by outgoing giro GK-1 (400); GK-0302 by GK-2 (250), whose
//         supplier is deleted
//   10/03 KK-0301 payment from KAS-1, 150, salesman Budi; 12/03 KK-0303 the same but void
//   15/03 BM-0301 receipt into REK-1, 1000
//   31/03 KK-0302 payment from KAS-1, 50, no salesman
// and KM-0401 on 1 April, outside the period.
// So for March: KAS-1 1200 + 500 - 150 - 50 = 1500; KAS-2 0 - 200 = -200; REK-1 5000 + 1000
// + 1000 = 7000; GM-1 0 + 1000 - 1000 = 0; GK-1 0 + 400 = 400; receipts 2500, payments 850.
const char* const kBook[] = {
    "INSERT INTO qoKBMKas (IdMKas, KdMKas, NmMKas) VALUES (1, 'KAS-1', 'Kas Besar'), (2, 'KAS-2', 'Kas Kecil')",
    "INSERT INTO qoKBMBank (IdMBank, KdMBank, NmMBank) VALUES (1, 'BCA', 'Bank Central')",
    "INSERT INTO qoKBMRek (IdMRek, KdMRek, NmMRek, IdMBank) VALUES (1, 'REK-1', 'PT Kita', 1)",
    "INSERT INTO qoKBTSAKas (IdMKas, TglTSAKas, Jml) VALUES (1, '2024-01-01', 1000), (2, '2024-01-01', 0)",
    "INSERT INTO qoKBTSARek (IdMRek, TglTSARek, Jml) VALUES (1, '2024-01-01', 5000)",
    "INSERT INTO qoARMCust (IdMCust, KdMCust, NmMCust) VALUES (1, 'C-1', 'Toko Sejahtera')",
    "INSERT INTO qoAPMSup (IdMSup, KdMSup, NmMSup, Hapus) VALUES (1, 'S-1', 'CV Pemasok', 0), (2, 'S-2', 'CV Lama', 1)",
    "INSERT INTO qoARMSales (IdMSales, KdMSales, NmMSales) VALUES (1, 'SLS-1', 'Budi')",
    "INSERT INTO qoGLMPrk (Periode, IdMPrk, KdMPrk, NmMPrk) VALUES (0, 7, '4-100', 'Pendapatan Lain')",
    "INSERT INTO qoKBMGiroM (IdMGiroM, KdMGiroM, NmMGiroM, IdMBank, IdMCust, Nominal, TglJT) VALUES "
    "(1, 'GM-1', 'Giro Toko', 1, 1, 1000, '2024-03-25')",
    "INSERT INTO qoKBTSAGiroM (IdMGiroM, TglTSAGiroM) VALUES (1, '2024-01-01')",
    "INSERT INTO qoKBMGiroK (IdMGiroK, KdMGiroK, NmMGiroK, IdMRek, IdMSup, Nominal, TglJT) VALUES "
    "(1, 'GK-1', 'Giro Sewa', 1, 1, 400, '2024-03-30'), (2, 'GK-2', 'Giro Lama', 1, 2, 250, '2024-03-30')",
    "INSERT INTO qoKBTSAGiroK (IdMGiroK, TglTSAGiroK) VALUES (1, '2024-01-01'), (2, '2024-01-01')",
    "INSERT INTO qoKBTTransfer (IdTTransfer, BuktiTTransfer, TglTTransfer, MK, JenisMRef, IdMRef, Total, Kurs, "
    "IdMSales, Void, Keterangan) VALUES "
    "(1, 'KM-0201', '2024-02-20', 1, 'K', 1, 200, 1, 0, 0, 'Februari'), "
    "(2, 'KM-0301', '2024-03-05', 1, 'K', 1, 500, 1, 0, 0, 'Setoran'), "
    "(3, 'KK-0301', '2024-03-10', 0, 'K', 1, 150, 1, 1, 0, 'Komisi'), "
    "(4, 'KK-0302', '2024-03-31', 0, 'K', 1, 50, 1, 0, 0, 'Materai'), "
    "(5, 'KK-0303', '2024-03-12', 0, 'K', 1, 999, 1, 0, 1, 'Batal'), "
    "(6, 'BM-0301', '2024-03-15', 1, 'B', 1, 1000, 1, 0, 0, 'Bunga'), "
    "(7, 'GM-0301', '2024-03-08', 1, 'G', 1, 1000, 1, 0, 0, 'Giro toko'), "
    "(8, 'GK-0301', '2024-03-09', 0, 'G', 1, 400, 1, 0, 0, 'Sewa'), "
    "(9, 'KM-0401', '2024-04-01', 1, 'K', 1, 70, 1, 0, 0, 'April'), "
    "(10, 'GK-0302', '2024-03-09', 0, 'G', 2, 250, 1, 0, 0, 'Lama')",
    "INSERT INTO qoKBTTransferD (IdTTransferD, IdTTransfer, JenisMRef, IdMRef, Jml, Kurs, Keterangan) VALUES "
    "(1, 1, 'P', 7, 200, 1, 'jasa Februari'), (2, 2, 'K', 2, 200, 1, 'dari kas kecil'), "
    "(3, 2, 'P', 7, 300, 1, 'jasa Maret'), (4, 3, 'P', 7, 150, 1, 'komisi'), (5, 4, 'P', 7, 50, 1, 'materai'), "
    "(6, 5, 'P', 7, 999, 1, 'batal'), (7, 6, 'P', 7, 1000, 1, 'bunga'), (8, 7, 'P', 7, 1000, 1, 'titipan'), "
    "(9, 8, 'P', 7, 400, 1, 'sewa'), (10, 9, 'P', 7, 70, 1, 'april'), (11, 10, 'P', 7, 250, 1, 'lama')",
    "INSERT INTO qoKBTCairGiro (IdTCairGiro, BuktiTCairGiro, TglTCairGiro, MK, IdMRek) VALUES "
    "(1, 'CG-0301', '2024-03-20', 1, 1)",
    "INSERT INTO qoKBTCairGiroD (IdTCairGiroD, IdTCairGiro, IdMGiro) VALUES (1, 1, 1)",
};

class CashBankReportTest : public ::testing::Test {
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
    }

    template <class TForm>
    std::unique_ptr<TForm> open(int Menu)
    {
        auto w = openReport<TForm>(g, &user, Menu);
        w->EditTglAwal->setDateTime(QDate(2024, 3, 1).startOfDay());
        w->EditTglAkhir->setDateTime(QDate(2024, 3, 31).startOfDay());
        return w;
    }

    // "field|field|..." per row of the window's statement Which.
    QStringList rows(TFormqoReport& W, int Which, const QStringList& Fields)
    {
        QStringList out;
        for (const auto& row : openRows(g, statementOf(W, Which))) {
            QStringList values;
            for (const QString& f : Fields) {
                const QString v = row.at(f);
                values << (f.startsWith("Jml") || f == "Total" ? money(v) : v);
            }
            out << values.join(u'|');
        }
        return out;
    }
};

// ---- the daily register ----------------------------------------------------------------

TEST_F(CashBankReportTest, RegisterListsTheDocumentsOfTheChoices)
{
    auto w = open<TFormqoKBLTTransferHrn>(831);
    const QStringList doc{"BuktiTTransfer", "KdMRef", "Total", "KdMRefD"};
    struct Case {
        const char* why;
        bool keluar;
        bool showVoid;
        TqoEdit* edit;
        const char* text;
        QStringList expected;
    };
    const Case cases[] = {
        {"receipts of March by date; April and February left out", false, false, nullptr, "",
         {"KM-0301|KAS-1|500.00|KAS-2,4-100", "GM-0301|GM-1|1000.00|4-100", "BM-0301|REK-1|1000.00|4-100"}},
        {"a line filter lists the document with only the matching line", false, false, w->EditKode3, "kas-2",
         {"KM-0301|KAS-1|500.00|KAS-2"}},
        {"the ledger account's code: each document, its joined codes that account's only", false, false,
         w->EditKode3, "4-100",
         {"KM-0301|KAS-1|500.00|4-100", "GM-0301|GM-1|1000.00|4-100", "BM-0301|REK-1|1000.00|4-100"}},
        {"header means by name", false, false, w->EditNama1, "kas besar", {"KM-0301|KAS-1|500.00|KAS-2,4-100"}},
        {"payments with and without salesman, the one of 31 March included", true, false, nullptr, "",
         {"GK-0301|GK-1|400.00|4-100", "GK-0302|GK-2|250.00|4-100", "KK-0301|KAS-1|150.00|4-100",
          "KK-0302|KAS-1|50.00|4-100"}},
        {"a salesman typed keeps his payments only", true, false, w->EditKodeMSales, "sls",
         {"KK-0301|KAS-1|150.00|4-100"}},
        {"the number filter", true, false, w->EditKode2, "kk-0302", {"KK-0302|KAS-1|50.00|4-100"}},
        {"void shown: the void documents alone", true, true, nullptr, "", {"KK-0303|KAS-1|999.00|4-100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        for (TqoEdit* e : {w->EditKode1, w->EditNama1, w->EditKode2, w->EditKode3, w->EditNama3, w->EditKodeMSales,
                           w->EditNamaMSales})
            e->clear();
        (c.keluar ? w->RadioButtonKeluar : w->RadioButtonMasuk)->setChecked(true);
        w->CheckBoxShowVoid->setChecked(c.showVoid);
        if (c.edit)
            c.edit->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(rows(*w, 0, doc), c.expected);
        // Blank editors add no condition at all: a NULL column never hides a row.
        if (!c.edit) {
            EXPECT_FALSE(statementOf(*w, 0).contains(" like ", Qt::CaseInsensitive));
        }
    }
    // The salesman group is for payments only.
    w->RadioButtonMasuk->setChecked(true);
    EXPECT_FALSE(w->GroupBoxMSales->isEnabled());
    EXPECT_TRUE(w->EditKodeMSales->ReadOnly());
    w->RadioButtonKeluar->setChecked(true);
    EXPECT_TRUE(w->GroupBoxMSales->isEnabled());
    EXPECT_FALSE(w->EditKodeMSales->ReadOnly());
}

// Grouped by header means the documents come per means, by number or by date within it;
// the lines follow the same order and the setting row names the group.
TEST_F(CashBankReportTest, RegisterGroupsLinesAndSetting)
{
    auto w = open<TFormqoKBLTTransferHrn>(831);
    w->RadioButtonKeluar->setChecked(true);
    w->ComboBoxGroup->setCurrentIndex(1);
    EXPECT_EQ(rows(*w, 0, {"BuktiTTransfer"}), (QStringList{"GK-0301", "GK-0302", "KK-0301", "KK-0302"}));
    EXPECT_EQ(rows(*w, 3, {"SettingGroup"}), QStringList{"MRef"});
    w->RadioButtonMasuk->setChecked(true);
    EXPECT_EQ(rows(*w, 1, {"BuktiTTransfer", "JenisMRefStrD", "KdMRefD", "Jml"}),
              (QStringList{"GM-0301|Akun|4-100|1000.00", "KM-0301|Kas|KAS-2|200.00", "KM-0301|Akun|4-100|300.00",
                           "BM-0301|Akun|4-100|1000.00"}));
    w->ComboBoxGroup->setCurrentIndex(0);
    EXPECT_EQ(rows(*w, 3, {"SettingGroup"}), QStringList{"Tgl"});
}

// The register shown and printed: the documents with their lines, the day totals and the
// total of the period.
TEST_F(CashBankReportTest, RegisterPrintsToPdf)
{
    auto w = open<TFormqoKBLTTransferHrn>(831);
    const auto pages = showPages(*w, "qoKBLTTransferHrn");
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(fx.dialogs.shown.isEmpty());
    EXPECT_EQ(namedTexts(pages, "MemoBukti"), (QStringList{"KM-0301", "GM-0301", "BM-0301"}));
    EXPECT_EQ(namedTexts(pages, "MemoKdMRefD"), (QStringList{"KAS-2", "4-100", "4-100", "4-100"}));
    const QString pdf = pdfText(reportPdfPath("qoKBLTTransferHrn"));
    for (const char* t : {"PT Kas Sejahtera", "LAPORAN PENERIMAAN KAS / BANK / GIRO HARIAN",
                          "Periode 1 Maret 2024 s/d 31 Maret 2024", "Tanggal : 05/03/2024", "KM-0301",
                          "KAS-1 - Kas Besar", "Setoran", "dari kas kecil", "jasa Maret", "Jumlah 05/03/2024",
                          "Jumlah dokumen : 3", "TOTAL", "2.500,00", "Halaman 1 dari 1"})
        EXPECT_TRUE(bare(pdf).contains(bare(QString::fromUtf8(t)))) << t << "\n" << qPrintable(pdf);
}

// ---- the ledger card -------------------------------------------------------------------

struct CardCase {
    const char* why;
    TKartuKBKind kind;
    const char* key;
    const char* kode;
    QStringList expected;  // code|number|debit|credit|signed amount (the opening row: no number)
};

TEST_F(CashBankReportTest, CardRowsPerKind)
{
    auto w = open<TFormqoKBLKartuKB>(851);
    const CardCase cases[] = {
        {"cash: KAS-1's opening with February, its lines by date; KAS-2 paid 200 out", TKartuKBKind::Kas, "KdMKas",
         nullptr,
         {"KAS-1||1200.00|0.00|1200.00", "KAS-1|KM-0301|200.00|0.00|200.00", "KAS-1|KM-0301|300.00|0.00|300.00",
          "KAS-1|KK-0301|0.00|150.00|-150.00", "KAS-1|KK-0302|0.00|50.00|-50.00", "KAS-2||0.00|0.00|0.00",
          "KAS-2|KM-0301|0.00|200.00|-200.00"}},
        {"bank: the receipt and the giro cleared into it", TKartuKBKind::Bank, "KdMRek", nullptr,
         {"REK-1||5000.00|0.00|5000.00", "REK-1|BM-0301|1000.00|0.00|1000.00", "REK-1|CG-0301|1000.00|0.00|1000.00"}},
        {"incoming giro: taken in, then cleared", TKartuKBKind::GiroMasuk, "KdMGiroM", nullptr,
         {"GM-1||0.00|0.00|0.00", "GM-1|GM-0301|1000.00|0.00|1000.00", "GM-1|CG-0301|0.00|1000.00|-1000.00"}},
        {"outgoing giro: the one of a deleted supplier drops out", TKartuKBKind::GiroKeluar, "KdMGiroK", nullptr,
         {"GK-1||0.00|0.00|0.00", "GK-1|GK-0301|400.00|0.00|400.00"}},
        {"one cash account by code", TKartuKBKind::Kas, "KdMKas", "kas-2",
         {"KAS-2||0.00|0.00|0.00", "KAS-2|KM-0301|0.00|200.00|-200.00"}},
    };
    for (const CardCase& c : cases) {
        SCOPED_TRACE(c.why);
        w->RadioButtons[int(c.kind)]->setChecked(true);
        w->EditKode1->setText(c.kode ? QString::fromUtf8(c.kode) : QString());
        const QStringList got = rows(*w, 0, {c.key, "BuktiTrans", "JmlDebit", "JmlKredit", "Jml"});
        EXPECT_EQ(got, c.expected);
        if (!c.kode) {
            EXPECT_FALSE(statementOf(*w, 0).contains(" like ", Qt::CaseInsensitive));
        }
    }
}

// The bank filter reads the bank, the note filter the description or number; a cash card
// has no second group, and the choice sets captions, order items and template.
TEST_F(CashBankReportTest, CardFiltersAndChoices)
{
    auto w = open<TFormqoKBLKartuKB>(851);
    w->RadioButtons[1]->setChecked(true);
    EXPECT_EQ(w->GroupBox1->title(), "Rekening");
    EXPECT_EQ(w->GroupBox2->title(), "Bank");
    EXPECT_EQ(w->ComboBoxOrder->itemText(0), "No. Rekening");
    EXPECT_EQ(w->TemplateName(), "qoKBLKartuBank");
    w->EditKode2->setText("BNI");
    EXPECT_TRUE(rows(*w, 0, {"KdMRek"}).isEmpty());
    w->EditKode2->setText("bca");
    w->EditKeterangan->setText("bm-03");
    EXPECT_EQ(rows(*w, 0, {"BuktiTrans", "Jml"}), QStringList{"BM-0301|1000.00"});

    w->RadioButtons[0]->setChecked(true);
    EXPECT_FALSE(w->GroupBox2->isEnabled());
    EXPECT_TRUE(w->EditKode2->text().isEmpty());
    EXPECT_EQ(w->ComboBoxOrder->currentText(), "Kode Kas");
    EXPECT_EQ(w->TemplateName(), "qoKBLKartuKas");
    w->EditKeterangan->clear();
    // By name: "Kas Besar" before "Kas Kecil" as by code.
    w->ComboBoxOrder->setCurrentIndex(1);
    EXPECT_EQ(rows(*w, 0, {"NmMKas"}).first(), "Kas Besar");
    w->RadioButtons[3]->setChecked(true);
    EXPECT_EQ(w->GroupBox2->title(), "Supplier");
    EXPECT_EQ(w->ComboBoxOrder->currentIndex(), 0);
    EXPECT_EQ(w->TemplateName(), "qoKBLKartuGiroK");
}

// Each card printed once: the opening, the movements, the running and closing balances and
// the totals as worked out above.
TEST_F(CashBankReportTest, CardsPrintToPdf)
{
    auto w = open<TFormqoKBLKartuKB>(851);
    struct Print {
        TKartuKBKind kind;
        const char* name;
        std::vector<const char*> texts;
    };
    const Print prints[] = {
        {TKartuKBKind::Kas, "qoKBLKartuKas",
         {"KARTU KAS", "Kas : KAS-1 - Kas Besar", "Saldo Awal per 1 Mar 2024", "1.200,00", "1.400,00", "1.700,00",
          "1.550,00", "Saldo Akhir KAS-1", "1.500,00", "Kas : KAS-2 - Kas Kecil", "(200,00)", "TOTAL MUTASI",
          "TOTAL SALDO AKHIR", "1.300,00"}},
        {TKartuKBKind::Bank, "qoKBLKartuBank",
         {"KARTU BANK", "Rekening : REK-1 - PT Kita", "Bank : BCA - Bank Central", "5.000,00", "6.000,00",
          "7.000,00", "Saldo Akhir REK-1", "2.000,00"}},
        {TKartuKBKind::GiroMasuk, "qoKBLKartuGiroM",
         {"KARTU GIRO MASUK", "Giro Masuk : GM-1 - Giro Toko", "Customer : C-1 - Toko Sejahtera",
          "Jatuh Tempo :", "25/03/2024", "Nominal :", "1.000,00", "GM-0301", "CG-0301", "Saldo Akhir GM-1"}},
        {TKartuKBKind::GiroKeluar, "qoKBLKartuGiroK",
         {"KARTU GIRO KELUAR", "Giro Keluar : GK-1 - Giro Sewa", "Supplier : S-1 - CV Pemasok", "GK-0301",
          "400,00", "Saldo Akhir GK-1"}},
    };
    for (const Print& p : prints) {
        SCOPED_TRACE(p.name);
        w->RadioButtons[int(p.kind)]->setChecked(true);
        const auto pages = showPages(*w, QString::fromUtf8(p.name));
        ASSERT_FALSE(pages.empty());
        EXPECT_TRUE(fx.dialogs.shown.isEmpty());
        const QString pdf = pdfText(reportPdfPath(QString::fromUtf8(p.name)));
        for (const char* t : p.texts)
            EXPECT_TRUE(bare(pdf).contains(bare(QString::fromUtf8(t)))) << t << "\n" << qPrintable(pdf);
        EXPECT_FALSE(pdf.contains("GK-2"));
    }
}

// An empty period: "Data tidak ada." and no preview.
TEST_F(CashBankReportTest, EmptyPeriodShowsNothing)
{
    auto w = open<TFormqoKBLTTransferHrn>(831);
    w->EditTglAwal->setDateTime(QDate(2023, 1, 1).startOfDay());
    w->EditTglAkhir->setDateTime(QDate(2023, 1, 31).startOfDay());
    fx.dialogs.clear();
    activeAgain(w.get());
    QTest::keyClick(w.get(), Qt::Key_F2);  // no preview opens
    EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Information), QStringList{"Data tidak ada."});
}

// ---- the cash flow ---------------------------------------------------------------------

// The cash flow of March: "Semua" lists the cash and then the bank accounts, each with its
// opening row first, then its movements by date (giros are neither); "Kas" and "Bank" one
// kind, and there the account and bank editors narrow the rows.
TEST_F(CashBankReportTest, CashFlowRowsPerChoice)
{
    auto w = open<TFormqoKBLCashFlow>(854);
    EXPECT_TRUE(w->RadioButtons[TFormqoKBLCashFlow::Semua]->isChecked());
    EXPECT_FALSE(w->GroupBox1->isEnabled());
    EXPECT_FALSE(w->GroupBox2->isEnabled());
    const QStringList fields{"KdMRef", "NmMRef", "BuktiTrans", "JmlDebit", "JmlKredit"};
    const QStringList kas{"KAS-1|Kas Besar||1200.00|0.00",      "KAS-1|Kas Besar|KM-0301|200.00|0.00",
                          "KAS-1|Kas Besar|KM-0301|300.00|0.00", "KAS-1|Kas Besar|KK-0301|0.00|150.00",
                          "KAS-1|Kas Besar|KK-0302|0.00|50.00",  "KAS-2|Kas Kecil||0.00|0.00",
                          "KAS-2|Kas Kecil|KM-0301|0.00|200.00"};
    const QStringList bank{"BCA REK-1|BCA REK-1||5000.00|0.00", "BCA REK-1|BCA REK-1|BM-0301|1000.00|0.00",
                           "BCA REK-1|BCA REK-1|CG-0301|1000.00|0.00"};
    EXPECT_EQ(rows(*w, 0, fields), kas + bank);
    EXPECT_FALSE(statementOf(*w, 0).contains(" like ", Qt::CaseInsensitive));

    w->RadioButtons[TFormqoKBLCashFlow::Kas]->setChecked(true);
    EXPECT_EQ(w->GroupBox1->title(), "Kas");
    EXPECT_FALSE(w->GroupBox2->isEnabled());
    EXPECT_EQ(rows(*w, 0, fields), kas);
    w->EditKode1->setText("kas-2");
    EXPECT_EQ(rows(*w, 0, fields), kas.mid(5));

    w->RadioButtons[TFormqoKBLCashFlow::Bank]->setChecked(true);
    EXPECT_EQ(w->GroupBox1->title(), "Rekening");
    EXPECT_EQ(w->GroupBox2->title(), "Bank");
    w->EditKode1->clear();
    EXPECT_EQ(rows(*w, 0, fields), bank);
    w->EditKode2->setText("BNI");
    EXPECT_TRUE(rows(*w, 0, fields).isEmpty());

    // Back to "Semua": the editors are emptied and narrow nothing.
    w->RadioButtons[TFormqoKBLCashFlow::Semua]->setChecked(true);
    EXPECT_TRUE(w->EditKode2->text().isEmpty());
    EXPECT_EQ(rows(*w, 0, fields).size(), kas.size() + bank.size());
}

// Printed: per account its opening, its movements with the running balance, the closing
// balance, and the totals of the period.
TEST_F(CashBankReportTest, CashFlowPrintsToPdf)
{
    auto w = open<TFormqoKBLCashFlow>(854);
    const auto pages = showPages(*w, "qoKBLCashFlow");
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(fx.dialogs.shown.isEmpty());
    EXPECT_EQ(namedTexts(pages, "MemoSaldoAkhir").size(), 3u);
    const QString pdf = pdfText(reportPdfPath("qoKBLCashFlow"));
    // KAS-1 1,500; KAS-2 -200; the bank 7,000: 8,300 in all; movements 2,500 in, 400 out.
    for (const char* t : {"PT Kas Sejahtera", "LAPORAN CASH FLOW", "Periode 1 Maret 2024 s/d 31 Maret 2024",
                          "Kas : KAS-1 - Kas Besar", "Kas : KAS-2 - Kas Kecil", "Bank : BCA REK-1 - PT Kita",
                          "1.500,00", "(200,00)", "7.000,00", "TOTAL MUTASI", "2.500,00", "400,00",
                          "TOTAL SALDO AKHIR", "8.300,00"})
        EXPECT_TRUE(bare(pdf).contains(bare(QString::fromUtf8(t)))) << t << "\n" << qPrintable(pdf);
    EXPECT_FALSE(pdf.contains("GM-0301"));
}

}  // namespace
