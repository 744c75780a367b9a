// The daily register of supplier down payments, payments and corrections (251) on the
// hand-worked book of PayableBook.h, with the lines it lacks (the down payments' accounts, a
// void down payment, the corrections' account): per kind the live or the void documents of the
// period, each document's lines adding up to it, the filters, the grouping and the print.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>

#include "forms/qoStdCtrls.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoSYGlobalInfo.h"
#include "foundation/qoSYMUser.h"
#include "payables/qoAPLTBHutHrnForm.h"
#include "payables/qoAPWindows.h"
#include "shell/MainFormRegistry.h"
#include "tests/payables_reports/PayableBook.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/ReportRun.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;

namespace {

const char* const kRegisterBook[] = {
    "INSERT INTO qoKBMKas (IdMKas, KdMKas, NmMKas) VALUES (1, 'KAS-1', 'Kas Besar')",
    "INSERT INTO qoGLMPrk (Periode, IdMPrk, KdMPrk, NmMPrk) VALUES (0, 7, '5-900', 'Potongan Pembelian')",
    "UPDATE qoAPTKorHutD SET IdMPrk = 7",
    "UPDATE qoAPTDPSup SET Keterangan = 'Uang muka dolar'",
    "INSERT INTO qoAPTDPSup (IdTDPSup, BuktiTDPSup, TglTDPSup, IdMSup, Total, IdMCurrency, Kurs, Void, Hapus, "
    "Keterangan, TglUpdate) VALUES (2, 'DPK-2', '2024-03-02', 1, 250, 1, 1, 1, 0, 'Salah input', "
    "'2024-03-02 09:00:00'), (3, 'DPK-3', '2024-03-04', 1, 120, 1, 1, 0, 1, 'Dihapus', '2024-03-04 09:00:00')",
    "INSERT INTO qoAPTDPSupD (IdTDPSupD, IdTDPSup, JenisMRef, IdMRef, Jml) VALUES "
    "(1, 1, 'K', 1, 60), (2, 1, 'K', 1, 40), (3, 2, 'K', 1, 250), (4, 3, 'K', 1, 120)",
};

class PayableRegisterTest : public ::testing::Test {
protected:
    GlobalFixture fx;
    TqoGlobal& g = fx.global();
    TMUser user;
    QTemporaryDir reportDir;
    std::unique_ptr<TFormqoAPLTBHutHrn> w;

    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia));
        for (const char* t : kPayableTables)
            ASSERT_TRUE(clearTable(QLatin1String(t))) << t;
        for (const char* t : {"qoKBMKas", "qoGLMPrk"})
            ASSERT_TRUE(clearTable(QLatin1String(t))) << t;
        for (const char* s : kPayableBook)
            ASSERT_TRUE(exec(QString::fromUtf8(s))) << s;
        for (const char* s : kRegisterBook)
            ASSERT_TRUE(exec(QString::fromUtf8(s))) << s;
        user.KdMUser = QStringLiteral("AKUNTAN");
        g.Setting->Path.Report = reportDir.path() + "/";
        g.GlobalInfo->NmComp = QStringLiteral("PT Hutang Jaya");
        fx.dialogs.clear();

        // As the main window opens it from its menu.
        RegisterPayablesModule();
        std::unique_ptr<QDialog> d(MainWindowFactory(251)({nullptr, &g, &user, 251, false}));
        w.reset(qobject_cast<TFormqoAPLTBHutHrn*>(d.release()));
        ASSERT_NE(w, nullptr);
        showActive(w.get());
        w->EditTglAwal->setDateTime(QDate(2024, 3, 1).startOfDay());
        w->EditTglAkhir->setDateTime(QDate(2024, 3, 31).startOfDay());
    }

    // "field|field|..." per row of the window's statement Which; amounts with two decimals.
    QStringList rows(int Which, const QStringList& Fields)
    {
        QStringList out;
        for (const auto& row : openRows(g, statementOf(*w, Which))) {
            QStringList values;
            for (const QString& f : Fields) {
                const QString v = row.at(f);
                values << (f.startsWith("Jml") || f.startsWith("Total") || f == "Kurs" ? money(v) : v);
            }
            out << values.join(u'|');
        }
        return out;
    }

    // Each listed document's lines (Which 1, or 2 for a payment's means) add up to its Column,
    // and every line belongs to a listed document.
    void expectLinesAddUp(int Which, const QString& Id, const QString& Column)
    {
        std::map<QString, double> header, lines;
        for (const auto& row : openRows(g, statementOf(*w, 0)))
            header[row.at(Id)] = row.at(Column).toDouble();
        for (const auto& row : openRows(g, statementOf(*w, Which))) {
            if (!header.count(row.at(Id))) continue;  // the link shows only listed documents' lines
            lines[row.at(Id)] += row.at("Jml").toDouble();
        }
        for (const auto& [id, total] : header)
            EXPECT_DOUBLE_EQ(lines[id], total) << Id.toStdString() << " " << id.toStdString();
    }
};

// Per kind, the live documents and then the void ones of March, each with its lines; the
// deleted down payment never shows, nor does April's purchase.
TEST_F(PayableRegisterTest, KindsLiveAndVoid)
{
    EXPECT_EQ(w->windowTitle(), "Laporan Pembayaran DP Supplier / Hutang Harian");
    EXPECT_EQ(w->ComboBoxJenis->currentText(), "Pembayaran Hutang");
    EXPECT_EQ(w->GroupBox1->title(), "Supplier");
    EXPECT_EQ(w->GroupBox2->title(), "Pembayaran Hutang");
    const struct {
        int jenis;
        bool isVoid;
        QStringList head;   // number|supplier|total|currency|rate, in the order of date and number
        QStringList lines;  // sorted
        QStringList means;  // sorted, payments only
    } cases[] = {
        {1, false, {"BH-1|S-2|1000.00|USD|16000.00", "BH-3|S-1|1100.00|IDR|1.00", "BH-2|S-2|40.00|USD|16000.00"},
         {"BH-1|BL-1|1000.00", "BH-2|BL-2|40.00", "BH-3|BL-3|1000.00", "BH-3|KH-1|-100.00", "BH-3|SA-1|200.00"},
         {"BH-1|KAS-1|1000.00", "BH-2|DPK-1|40.00", "BH-3|KAS-1|1000.00", "BH-3|SA-2|100.00"}},
        {1, true, {"BH-4|S-1|5000.00|IDR|1.00"}, {"BH-4|BL-3|5000.00"}, {"BH-4|KAS-1|5000.00"}},
        {0, false, {"DPK-1|S-2|100.00|USD|14000.00"}, {"DPK-1|KAS-1|40.00", "DPK-1|KAS-1|60.00"}, {}},
        {0, true, {"DPK-2|S-1|250.00|IDR|1.00"}, {"DPK-2|KAS-1|250.00"}, {}},
        {2, false, {"KH-1|S-1|-100.00|IDR|1.00"}, {"KH-1|BL-3|-150.00", "KH-1|SA-1|50.00"}, {}},
        {2, true, {"KH-2|S-1|70.00|IDR|1.00"}, {"KH-2|BL-3|70.00"}, {}},
    };
    const char* suffix[] = {"TDPSup", "TBHut", "TKorHut"};
    const char* total[] = {"Total", "TotalNota", "TotalKoreksi"};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.jenis) + (c.isVoid ? " void" : " live"));
        w->ComboBoxJenis->setCurrentIndex(c.jenis);
        w->CheckBoxShowVoid->setChecked(c.isVoid);
        const QString bukti = QStringLiteral("Bukti") + suffix[c.jenis], id = QStringLiteral("Id") + suffix[c.jenis];
        EXPECT_EQ(rows(0, {bukti, "KdMSup", total[c.jenis], "KdMCurrency", "Kurs"}), c.head);
        // The lines of the same documents (they are linked to the documents by id).
        QStringList lines = rows(1, {bukti, c.jenis == 0 ? "KdMRef" : "BuktiTRef", "Jml"});
        lines.sort();
        EXPECT_EQ(lines, c.lines);
        expectLinesAddUp(1, id, total[c.jenis]);
        if (c.jenis == 1) {
            QStringList means = rows(2, {bukti, "KdMRef", "Jml"});
            means.sort();
            EXPECT_EQ(means, c.means);
            expectLinesAddUp(2, id, "TotalBayar");
        } else {
            EXPECT_TRUE(statementOf(*w, 2).trimmed().isEmpty());
        }
    }
    // The second group follows the kind.
    EXPECT_EQ(w->GroupBox2->title(), "CN/DN Hutang");
}

// The supplier filters narrow documents and lines; the number narrows the documents only; by
// supplier the order choice counts; the setting row names the grouping and the base currency.
TEST_F(PayableRegisterTest, FiltersAndOrder)
{
    // A blank filter adds no condition.
    EXPECT_FALSE(statementOf(*w, 0).contains(" like ", Qt::CaseInsensitive));
    w->EditKode1->setText("s-2");
    EXPECT_EQ(rows(0, {"BuktiTBHut"}), (QStringList{"BH-1", "BH-2"}));
    EXPECT_EQ(rows(1, {"BuktiTBHut"}), (QStringList{"BH-1", "BH-2"}));
    w->EditKode1->clear();
    w->EditNama1->setText(" satu ");
    EXPECT_EQ(rows(0, {"BuktiTBHut"}), QStringList{"BH-3"});
    EXPECT_EQ(rows(2, {"BuktiTBHut"}).size(), 2);
    w->EditNama1->clear();
    w->EditKode2->setText("bh-2");
    EXPECT_EQ(rows(0, {"BuktiTBHut"}), QStringList{"BH-2"});
    EXPECT_FALSE(statementOf(*w, 1).contains("BuktiTBHut like", Qt::CaseInsensitive));
    w->EditKode2->clear();

    EXPECT_EQ(rows(3, {"SettingGroup", "KdMCurrencyDefault"}), QStringList{"Tgl|IDR"});
    w->ComboBoxGroup->setCurrentIndex(1);
    EXPECT_EQ(rows(3, {"SettingGroup"}), QStringList{"MSup"});
    EXPECT_EQ(rows(0, {"KdMSup", "BuktiTBHut"}), (QStringList{"S-1|BH-3", "S-2|BH-1", "S-2|BH-2"}));
    // Numbers against dates: BH-2 of the 25th before BH-1 of the 20th only by number.
    exec("UPDATE qoAPTBHut SET BuktiTBHut = 'BH-0' WHERE IdTBHut = 2");
    EXPECT_EQ(rows(0, {"BuktiTBHut"}), (QStringList{"BH-3", "BH-0", "BH-1"}));
    w->ComboBoxOrder->setCurrentIndex(1);
    EXPECT_EQ(rows(0, {"BuktiTBHut"}), (QStringList{"BH-3", "BH-1", "BH-0"}));
    w->ComboBoxGroup->setCurrentIndex(0);
    w->ComboBoxOrder->setCurrentIndex(0);
    EXPECT_EQ(rows(0, {"BuktiTBHut"}), (QStringList{"BH-1", "BH-3", "BH-0"}));
}

// Each kind prints its own layout: documents, lines, means and the totals valued in rupiah at
// each document's rate.
TEST_F(PayableRegisterTest, Prints)
{
    const struct {
        int jenis;
        const char* name;
        std::vector<const char*> texts;
    } prints[] = {
        {0, "qoAPLTDPSupHrn",
         {"LAPORAN PEMBAYARAN DP SUPPLIER HARIAN", "Periode 1 Maret 2024 s/d 31 Maret 2024", "PT Hutang Jaya", "DPK-1",
          "S-2 - Supplier Dua", "Uang muka dolar", "USD", "KAS-1", "60,00", "40,00", "100,00", "1.400.000,00",
          "Jumlah dokumen : 1"}},
        {1, "qoAPLTBHutHrn",
         {"LAPORAN PEMBAYARAN HUTANG HARIAN", "BH-1", "BH-2", "BH-3", "S-1 - Supplier Satu", "BL-3", "SA-1", "KH-1",
          "(100,00)", "Dibayar", "DPK-1", "SA-2", "1.100,00", "Jumlah 20/03/2024 (nilai IDR)", "16.001.100,00",
          "640.000,00", "TOTAL (nilai IDR)", "16.641.100,00", "Jumlah dokumen : 3"}},
        {2, "qoAPLTKorHutHrn",
         {"LAPORAN CN/DN HUTANG HARIAN", "KH-1", "BL-3", "5-900", "Potongan Pembelian", "diskon", "(150,00)", "50,00",
          "(100,00)", "Jumlah dokumen : 1"}},
    };
    for (const auto& p : prints) {
        w->ComboBoxJenis->setCurrentIndex(p.jenis);
        expectPdfShows(*w, QString::fromUtf8(p.name), p.texts);
    }
    // A void document prints in the void register only.
    w->CheckBoxShowVoid->setChecked(true);
    expectPdfShows(*w, "qoAPLTKorHutHrn_Void", {"KH-2", "batal", "70,00", "Jumlah dokumen : 1"});
}

}  // namespace
