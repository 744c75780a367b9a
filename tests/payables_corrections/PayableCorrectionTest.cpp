// Payable corrections (credit and debit notes) on the real server, typed into their window as
// a clerk does: which column raises the payable, what is refused, what the supplier is owed
// before and after, a payment settling the note, another supplier asked for, the slip.
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "forms/qoExtEdits.h"
#include "forms/qoLookupField.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYGlobalInfo.h"
#include "foundation/qoSYMUser.h"
#include "payables/qoAPTKorHutForm.h"
#include "payables/qoAPTKorHutInputForm.h"
#include "payables/qoAPTRef.h"
#include "platform/report/ReportPreview.h"
#include "tests/support/EntryLines.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;

namespace {

using Cells = std::vector<std::pair<const char*, const char*>>;

class PayableCorrectionTest : public ::testing::Test {
protected:
    GlobalFixture f;
    TqoGlobal& g = f.global();
    TMUser dev;

    // S-1 (rupiah) is owed purchase PB-1 (1,000), the paid purchase PB-2, the return RB-1
    // (200) and the opening payable SA-1 (500); S-2 buys in dollars (rate 15,500 on 1 June);
    // S-3 is inactive. Account 8100 is the correction account of the settings.
    void SetUp() override
    {
        for (const char* t : {"qoAPMSup", "qoGLMCurrency", "qoGLTKurs", "qoGLMPrk", "qoAPTBeli", "qoAPTRBeli",
                              "qoAPTSASup", "qoAPTKorHut", "qoAPTKorHutD", "qoAPTBHut", "qoAPTBHutDI", "qoAPTBHutDB",
                              "qoGLPosting", "qoSYLogTrans", "qoSYGlobalInfo"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        for (const char* s : {
                 "INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency, IsDefault) VALUES (1, 'IDR', "
                 "'Rupiah', 1), (2, 'USD', 'Dollar', 0)",
                 "INSERT INTO qoGLTKurs (IdMCurrency, TglTKurs, IdMCurrencyDefault, Kurs, Hapus) VALUES "
                 "(2, '2024-06-01', 1, 15500, 0)",
                 "INSERT INTO qoAPMSup (IdMSup, KdMSup, NmMSup, IdMCurrencyDefault, Aktif, AlamatSurat) VALUES "
                 "(1, 'S-1', 'Pabrik Satu', 1, 1, 'Jl. Industri 1'), (2, 'S-2', 'Global Parts', 2, 1, ''), "
                 "(3, 'S-3', 'Lama', 1, 0, '')",
                 "INSERT INTO qoGLMPrk (Periode, IdMPrk, KdMPrk, NmMPrk, Aktif) VALUES (0, 5, '8100', "
                 "'Koreksi Hutang', 1), (0, 6, '8200', 'Potongan Pembelian', 1)",
                 "INSERT INTO qoAPTBeli (IdTBeli, BuktiTBeli, TglTBeli, IdMSup, CaraBayar, CaraBayarTempo, Netto, "
                 "IdMCurrency, Kurs) VALUES (1, 'PB-1', '2024-06-01', 1, 2, 30, 1000, 1, 1), "
                 "(2, 'PB-2', '2024-06-01', 1, 0, 0, 400, 1, 1), (3, 'PB-3', '2024-06-01', 2, 2, 30, 100, 2, 15500)",
                 "INSERT INTO qoAPTRBeli (IdTRBeli, BuktiTRBeli, TglTRBeli, IdMSup, IdTBeli, CaraBayar, "
                 "CaraBayarTempo, Netto, IdMCurrency, Kurs) VALUES (1, 'RB-1', '2024-06-02', 1, 1, 0, 0, 200, 1, 1)",
                 "INSERT INTO qoAPTSASup (IdTSASup, BuktiTSASup, IdMSup, IsDP, Jml, IdMCurrency, Kurs, TglNota, "
                 "TglJT) VALUES (1, 'SA-1', 1, 0, 500, 1, 1, '2024-01-01', '2024-01-31')",
                 "INSERT INTO qoAPTBHut (IdTBHut, BuktiTBHut, TglTBHut, IdMSup, TotalNota, TotalBayar, IdMCurrency) "
                 "VALUES (1, 'BH-1', '2024-06-03', 1, 400, 400, 1)",
                 "INSERT INTO qoAPTBHutDI (IdTBHut, JenisTRef, IdTRef, Jml) VALUES (1, 'T', 2, 400)",
                 "INSERT INTO qoSYGlobalInfo (IdGlobalInfo, NmComp) VALUES (1, 'PT Maju Jaya')"})
            exec(QString::fromLatin1(s));
        ASSERT_TRUE(g.SettingInfo->SetIdMPrkKoreksiHutang(5));
        ASSERT_TRUE(TDBMUser(nullptr, &g).GetById(TDBMUser::DeveloperId, dev));
        f.dialogs.clear();
        f.dialogs.answers.clear();
    }

    QStringList warnings() const { return f.dialogs.texts(TqoDialogService::Warning); }
    // The open items of S-1 as the payments read them ("kind number: balance").
    QStringList openItems()
    {
        qoAP::TDBTRef refs(nullptr, &g, true);
        return rowTexts(QStringLiteral("SELECT CONCAT(JenisTRef, ' ', BuktiTRef, ': ', CAST(Saldo AS DOUBLE)) FROM (") +
                        refs.BuildRefSqlOfParty(1, QString(), 0) +
                        QStringLiteral(") TRef WHERE IsAvailable = 1 ORDER BY JenisTRef, BuktiTRef"));
    }
    static QString money(TqoMemDataSet* Ds, const char* Field)
    {
        return TqoDocLines::MoneyAt(*Ds, Ds->CurrentRow(), Ds->FieldIndex(QLatin1String(Field))).toSql();
    }
    void type(TFormqoAPTKorHutInput& W, const Cells& Line)
    {
        TypeLine(W, {{Line[0].first, Line[0].second}});
        for (size_t i = 1; i < Line.size(); ++i)
            W.DataSource->setData(W.DataSource->index(W.ClientDataSet->CurrentRow(), LineColumn(W, Line[i].first)),
                                  QString::fromUtf8(Line[i].second));
    }
    // A new correction of Supplier, its lines typed and saved through the window the list
    // opens; the saved number ("" when refused, the window then closed with No to its question).
    QString typeCorrection(TFormqoAPTKorHut& List, const char* Supplier, const std::vector<Cells>& Lines,
                           const char* Rate = nullptr)
    {
        QString saved;
        whenModalIs<TFormqoAPTKorHutInput>([&](TFormqoAPTKorHutInput* w) {
            w->EditTgl->setDateTime(QDateTime(QDate(2024, 6, 10), QTime()));
            ASSERT_TRUE(w->Party->Take(Supplier)) << qPrintable(warnings().join('|'));
            if (Rate)
                w->EditKurs->SetValue(QString::fromLatin1(Rate).toDouble());
            for (const Cells& line : Lines)
                type(*w, line);
            w->ActionSave->trigger();
            if (!w->isVisible())
                saved = w->Record->BuktiTKorHut;
            else {
                f.dialogs.answers.push_back(TqoDialogService::No);
                w->reject();
            }
        });
        List.ActionNew->trigger();
        return saved;
    }
    std::unique_ptr<TFormqoAPTKorHut> openList()
    {
        std::unique_ptr<TFormqoAPTKorHut> list(CreateForm<TFormqoAPTKorHut>(nullptr, &g, dev, 223, QString()));
        showActive(list.get());
        return list;
    }
};

// "Kredit" raises what is owed and "Debit" lowers it; the last amount typed on a line wins.
// A correction that changes nothing (no line with an amount, or lines that cancel out) and a
// foreign correction without a rate are refused, and nothing is written.
TEST_F(PayableCorrectionTest, SignRuleAndRefusals)
{
    struct Case {
        const char* why;
        const char* supplier;
        std::vector<Cells> lines;
        const char* rate;
        const char* stored;  // "total|lines' Jml|rate", or the warning
        bool saved;
    } cases[] = {
        {"Kredit raises", "S-1", {{{"BuktiTRef", "PB-1"}, {"JmlDebit", "100"}, {"Keterangan", "Ongkos"}}}, nullptr,
         "100.0000|100.0000|1.000000", true},
        {"Debit lowers", "S-1", {{{"BuktiTRef", "PB-1"}, {"JmlKredit", "30"}, {"Keterangan", "Potongan"}}}, nullptr,
         "-30.0000|-30.0000|1.000000", true},
        {"Debit typed after Kredit empties it", "S-1",
         {{{"BuktiTRef", "PB-1"}, {"JmlDebit", "100"}, {"JmlKredit", "30"}, {"Keterangan", "Potongan"}}}, nullptr,
         "-30.0000|-30.0000|1.000000", true},
        {"lines add up, an empty one among them", "S-1",
         {{{"BuktiTRef", "PB-1"}, {"JmlDebit", "100"}, {"Keterangan", "Ongkos"}},
          {{"BuktiTRef", "SA-1"}, {"Keterangan", "Catatan"}},
          {{"BuktiTRef", "RB-1"}, {"KdMPrk", "8200"}, {"JmlKredit", "30"}, {"Keterangan", "Potongan"}}},
         nullptr, "70.0000|100.0000,0.0000,-30.0000|1.000000", true},
        {"a foreign supplier at its rate", "S-2", {{{"BuktiTRef", "PB-3"}, {"JmlDebit", "12.5"}, {"Keterangan", "Biaya"}}},
         nullptr, "12.5000|12.5000|15500.000000", true},
        {"only empty lines", "S-1", {{{"BuktiTRef", "PB-1"}, {"Keterangan", "Catatan"}}}, nullptr,
         "Nilai Detail Nota masih 0 semua, data tidak bisa disimpan.", false},
        {"no line", "S-1", {}, nullptr, "Field Detail Nota harus diisi.", false},
        {"lines that cancel out", "S-1",
         {{{"BuktiTRef", "PB-1"}, {"JmlDebit", "50"}, {"Keterangan", "Ongkos"}},
          {{"BuktiTRef", "SA-1"}, {"JmlKredit", "50"}, {"Keterangan", "Potongan"}}},
         nullptr, "Total Koreksi tidak boleh 0.", false},
        {"a foreign rate of 0", "S-2", {{{"BuktiTRef", "PB-3"}, {"JmlDebit", "10"}, {"Keterangan", "Biaya"}}}, "0",
         "Kurs harus lebih besar dari 0.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        auto list = openList();
        const QString number = typeCorrection(*list, c.supplier, c.lines, c.rate);
        if (!c.saved) {
            EXPECT_EQ(number, "");
            EXPECT_EQ(warnings(), QStringList{QString::fromUtf8(c.stored)});
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoAPTKorHut").toInt() + scalar("SELECT COUNT(*) FROM qoAPTKorHutD").toInt(), 0);
            continue;
        }
        EXPECT_EQ(number, "KH/24/06/0001") << qPrintable(warnings().join('|'));
        EXPECT_EQ(scalarText("SELECT CONCAT(h.TotalKoreksi, '|', GROUP_CONCAT(d.Jml ORDER BY d.IdTKorHutD), '|', "
                             "h.Kurs) FROM qoAPTKorHut h JOIN qoAPTKorHutD d ON (h.IdTKorHut = d.IdTKorHut) "
                             "GROUP BY h.IdTKorHut"),
                  QString::fromUtf8(c.stored));
    }
}

// A note stands beside the purchase as an open item of its own: the purchase keeps its
// balance, the note's Saldo falls with a payment and rises again when the payment is void;
// a settled note opens for viewing only. A paid purchase cannot be named; a return shows
// negative when picked and as stored when the note is opened again. The slip prints.
TEST_F(PayableCorrectionTest, TheNoteIsAnOpenItemOfItsOwn)
{
    EXPECT_EQ(openItems(), (QStringList{"R RB-1: -200", "S SA-1: 500", "T PB-1: 1000"}));
    auto list = openList();
    {
        TTKorHut record;
        std::unique_ptr<TFormqoAPTKorHutInput> w(CreateForm<TFormqoAPTKorHutInput>(nullptr, &g, &dev, 223, &record, 1));
        w->show();
        ASSERT_TRUE(w->Party->Take("S-1"));
        TypeLine(*w, {{"BuktiTRef", "PB-2"}});
        EXPECT_EQ(warnings(), QStringList{"No. Bukti PB-2 tidak ada."});
        w->DataSource->setData(w->DataSource->index(0, LineColumn(*w, "BuktiTRef")), "RB-1");
        EXPECT_EQ(money(w->ClientDataSet, "NominalTRef"), "-200");
        EXPECT_EQ(w->ClientDataSet->FieldByName("KdMPrk").AsString(), "8100");
        EXPECT_EQ(w->LabelNmMPrk->text(), "Nama Akun : Koreksi Hutang");
        f.dialogs.answers = {TqoDialogService::No};
        w->reject();
    }
    f.dialogs.clear();
    ASSERT_EQ(typeCorrection(*list, "S-1",
                             {{{"BuktiTRef", "PB-1"}, {"JmlDebit", "100"}, {"Keterangan", "Ongkos kirim"}},
                              {{"BuktiTRef", "RB-1"}, {"KdMPrk", "8200"}, {"JmlKredit", "30"}, {"Keterangan", "Potongan"}}}),
              "KH/24/06/0001")
        << qPrintable(warnings().join('|'));
    EXPECT_EQ(openItems(), (QStringList{"K KH/24/06/0001: 70", "R RB-1: -200", "S SA-1: 500", "T PB-1: 1000"}));

    exec("INSERT INTO qoAPTBHut (IdTBHut, BuktiTBHut, TglTBHut, IdMSup, TotalNota, TotalBayar, IdMCurrency) "
         "VALUES (2, 'BH-2', '2024-06-12', 1, 50, 50, 1)");
    exec("INSERT INTO qoAPTBHutDI (IdTBHut, JenisTRef, IdTRef, Jml) SELECT 2, 'K', IdTKorHut, 50 FROM qoAPTKorHut");
    const int id = scalar("SELECT IdTKorHut FROM qoAPTKorHut").toInt();
    list->RefreshLocate("IdTKorHut", id);
    EXPECT_EQ(list->CurrentField("Saldo").AsCurrency(), Currency(20));
    int mode = 0;
    QString nominal;
    whenModalIs<TFormqoAPTKorHutInput>([&](TFormqoAPTKorHutInput* w) {
        mode = w->Mode;
        w->ClientDataSet->Last();
        nominal = money(w->ClientDataSet, "NominalTRef");
    });
    list->OpenRecord(2);
    EXPECT_EQ(mode, 3);
    EXPECT_EQ(nominal, "200");
    f.dialogs.clear();
    list->DeleteRecord();
    EXPECT_EQ(warnings(), QStringList{"CN/DN hutang No. KH/24/06/0001 sudah pernah digunakan pada transaksi detail "
                                      "pembayaran hutang supplier BH-2."});
    exec("UPDATE qoAPTBHut SET Void = 1 WHERE IdTBHut = 2");
    list->RefreshLocate("IdTKorHut", id);
    EXPECT_EQ(list->CurrentField("Saldo").AsCurrency(), Currency(70));

    QTemporaryDir dir;
    const QString pdf = dir.filePath("correction.pdf");
    whenModalIs<ReportPreview>([&](ReportPreview* preview) { EXPECT_TRUE(preview->exportPdf(pdf)); });
    list->PrintRecord(0);
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(60000) && text.exitCode() == 0) << qPrintable(pdf);
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* t : {"PT Maju Jaya", "Bukti CN/DN Hutang", "KH/24/06/0001", "10 Juni 2024", "kepada",
                          "Pabrik Satu", "PB-1", "Ongkos kirim", "100,00", "RB-1", "Potongan", "-30,00",
                          "Total Koreksi (IDR) :", "70,00", "Halaman 1 dari 1"})
        EXPECT_TRUE(out.contains(QString::fromUtf8(t))) << t << "\n" << qPrintable(out);
    EXPECT_EQ(rowTexts("SELECT CONCAT(JenisTrans, '|', Activity) FROM qoSYLogTrans ORDER BY IdLogTrans"),
              (QStringList{"PKH|Create", "PKH|Print"}));
}

// Another supplier while lines stand is asked for: No keeps the supplier, its code and the
// lines; Yes empties the lines and takes the new supplier's currency and the day's rate. An
// inactive or unknown supplier is refused.
TEST_F(PayableCorrectionTest, AnotherSupplierIsAskedFor)
{
    TTKorHut record;
    std::unique_ptr<TFormqoAPTKorHutInput> w(CreateForm<TFormqoAPTKorHutInput>(nullptr, &g, &dev, 223, &record, 1));
    w->show();
    w->EditTgl->setDateTime(QDateTime(QDate(2024, 6, 10), QTime()));
    ASSERT_TRUE(w->Party->Take("S-1"));
    EXPECT_TRUE(w->EditKurs->isReadOnly());
    // The column that raises the payable is the supplier's credit.
    EXPECT_EQ(w->DataSource->headerData(LineColumn(*w, "JmlDebit"), Qt::Horizontal, Qt::DisplayRole).toString(), "Kredit");
    EXPECT_EQ(w->DataSource->headerData(LineColumn(*w, "JmlKredit"), Qt::Horizontal, Qt::DisplayRole).toString(), "Debit");
    type(*w, {{"BuktiTRef", "PB-1"}, {"JmlDebit", "100"}, {"Keterangan", "Ongkos"}});
    ASSERT_TRUE(w->ClientDataSet->Post()) << qPrintable(w->ClientDataSet->LastError());
    f.dialogs.answers = {TqoDialogService::No};
    EXPECT_FALSE(w->Party->Take("S-2"));
    EXPECT_EQ(w->Party->Edit->text(), "S-1");
    EXPECT_EQ(w->Party->Id(), 1);
    EXPECT_EQ(w->ClientDataSet->RecordCount(), 1);
    EXPECT_EQ(w->LabelTotal->text(), "100,00");
    f.dialogs.answers = {TqoDialogService::Yes};
    EXPECT_TRUE(w->Party->Take("S-2"));
    EXPECT_EQ(w->ClientDataSet->RecordCount(), 0);
    EXPECT_EQ(w->LabelKdMCurrency->text(), "USD");
    EXPECT_EQ(w->EditKurs->Value(), 15500);
    EXPECT_FALSE(w->EditKurs->isReadOnly());
    f.dialogs.clear();
    EXPECT_FALSE(w->Party->Take("S-3"));
    EXPECT_FALSE(w->Party->Take("S-9"));
    EXPECT_EQ(warnings(), (QStringList{"Kode Supplier S-3 tidak aktif.", "Kode Supplier S-9 tidak ada."}));
    f.dialogs.answers = {TqoDialogService::No};
    w->reject();
}

}  // namespace
