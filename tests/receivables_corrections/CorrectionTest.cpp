// Receivable corrections (credit and debit notes) on the real server, typed into their window
// as a clerk does: what a customer owes before and after, the note settled by a receipt and
// then locked, a void giving every balance back, refused saves keeping the input, the slip.
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYGlobalInfo.h"
#include "foundation/qoSYMUser.h"
#include "platform/report/ReportPreview.h"
#include "receivables/qoARTKorPiutForm.h"
#include "receivables/qoARTKorPiutInputForm.h"
#include "receivables/qoARTRef.h"
#include "tests/support/EntryLines.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;

namespace {

class CorrectionTest : public ::testing::Test {
protected:
    GlobalFixture f;
    TqoGlobal& g = f.global();
    TMUser dev;

    // Customer C-1 owes invoice INV-1 (1,000) and the opening note SA-N (800); C-2 owes
    // INV-2 (700). Account 7100 is the correction account of the settings.
    void SetUp() override
    {
        for (const char* t : {"qoARMCust", "qoGLMCurrency", "qoGLMPrk", "qoARTJual", "qoARTRJual", "qoARTSACust",
                              "qoARTKorPiut", "qoARTKorPiutD", "qoARTBPiut", "qoARTBPiutDI", "qoARTBPiutDB",
                              "qoGLPosting", "qoSYLogTrans", "qoSYGlobalInfo"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        for (const char* s : {
                 "INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency, IsDefault) VALUES (1, 'IDR', "
                 "'Rupiah', 1)",
                 "INSERT INTO qoARMCust (IdMCust, KdMCust, NmMCust, IdMCurrencyDefault, Aktif, AlamatSurat) VALUES "
                 "(1, 'C-1', 'Toko Satu', 1, 1, 'Jl. Pasar 1'), (2, 'C-2', 'Toko Dua', 1, 1, '')",
                 "INSERT INTO qoGLMPrk (Periode, IdMPrk, KdMPrk, NmMPrk, Aktif) VALUES (0, 5, '7100', "
                 "'Koreksi Piutang', 1), (0, 6, '7200', 'Potongan Penjualan', 1)",
                 "INSERT INTO qoARTJual (IdTJual, BuktiTJual, TglTJual, Netto, IdMCust, IdMCurrency, Kurs, CaraBayar, "
                 "CaraBayarTempo) VALUES (1, 'INV-1', '2024-06-01', 1000, 1, 1, 1, 2, 30), "
                 "(2, 'INV-2', '2024-06-01', 700, 2, 1, 1, 2, 30)",
                 "INSERT INTO qoARTSACust (IdTSACust, BuktiTSACust, IdMCust, IsDP, Jml, IdMCurrency, Kurs, TglNota, "
                 "TglJT) VALUES (1, 'SA-N', 1, 0, 800, 1, 1, '2024-01-01', '2024-01-31')",
                 "INSERT INTO qoSYGlobalInfo (IdGlobalInfo, NmComp) VALUES (1, 'PT Maju Jaya')"})
            exec(QString::fromLatin1(s));
        ASSERT_TRUE(g.SettingInfo->SetIdMPrkKoreksiPiutang(5));
        ASSERT_TRUE(TDBMUser(nullptr, &g).GetById(TDBMUser::DeveloperId, dev));
        f.dialogs.clear();
        f.dialogs.answers.clear();
    }

    std::unique_ptr<TFormqoARTKorPiut> openList()
    {
        std::unique_ptr<TFormqoARTKorPiut> list(CreateForm<TFormqoARTKorPiut>(nullptr, &g, dev, 323, QString()));
        showActive(list.get());
        return list;
    }
    QStringList warnings() const { return f.dialogs.texts(TqoDialogService::Warning); }
    QStringList logs() { return rowTexts("SELECT CONCAT(JenisTrans, '|', Activity) FROM qoSYLogTrans ORDER BY IdLogTrans"); }
    // The open items of C-1 as the receipts read them ("kind number: balance"), and what the
    // customer owes in all.
    QStringList openItems()
    {
        qoAR::TDBTRef refs(nullptr, &g, true);
        return rowTexts(QStringLiteral("SELECT CONCAT(JenisTRef, ' ', BuktiTRef, ': ', CAST(Saldo AS DOUBLE)) FROM (") +
                        refs.BuildRefSqlOfCustomer(1, QString(), 0) +
                        QStringLiteral(") TRef WHERE IsAvailable = 1 ORDER BY JenisTRef, BuktiTRef"));
    }
    QString owed()
    {
        qoAR::TDBTRef refs(nullptr, &g, true);
        return scalarText(QStringLiteral("SELECT CAST(sum(Saldo) AS DOUBLE) FROM (") + refs.BuildRefSqlOfCustomer(1, QString(), 0) +
                          QStringLiteral(") TRef"));
    }
    static QString money(TqoMemDataSet* Ds, const char* Field)
    {
        return TqoDocLines::MoneyAt(*Ds, Ds->CurrentRow(), Ds->FieldIndex(QLatin1String(Field))).toSql();
    }
    // A new correction of C-1 dated Date, its lines typed (number, then the other cells), saved
    // through the window; the list locates it. The saved number ("" when refused).
    QString typeCorrection(TFormqoARTKorPiut& List, const QDate& Date,
                           const std::vector<std::vector<std::pair<const char*, const char*>>>& Lines)
    {
        QString saved;
        whenModalIs<TFormqoARTKorPiutInput>([&](TFormqoARTKorPiutInput* w) {
            w->EditTgl->setDateTime(QDateTime(Date, QTime()));
            ASSERT_TRUE(w->Customer->Take("C-1")) << qPrintable(warnings().join('|'));
            for (const auto& cells : Lines) {
                TypeLine(*w, {{cells[0].first, cells[0].second}});
                for (size_t i = 1; i < cells.size(); ++i)
                    w->DataSource->setData(w->DataSource->index(w->ClientDataSet->CurrentRow(),
                                                                LineColumn(*w, cells[i].first)),
                                           QString::fromUtf8(cells[i].second));
            }
            w->ActionSave->trigger();
            if (!w->isVisible())
                saved = w->Record->BuktiTKorPiut;
            else {
                f.dialogs.answers.push_back(TqoDialogService::Yes);
                w->reject();
            }
        });
        List.ActionNew->trigger();
        return saved;
    }
};

// A credit note of 150 and a debit note of 40 on INV-1: each stands beside the invoice as an
// open item of its own (kind K, signed), so what C-1 owes on the invoice drops to 850 and then
// rises to 890; a receipt settles the invoice with both notes. A note settled by a live receipt
// opens for viewing only and is neither voided nor deleted; once the receipt is void, it may
// be voided but still not deleted.
TEST_F(CorrectionTest, CreditAndDebitNotesChangeWhatTheCustomerOwes)
{
    EXPECT_EQ(owed(), "1800");
    auto list = openList();
    const QString credit = typeCorrection(*list, QDate(2024, 6, 10),
                                          {{{"BuktiTRef", "inv-1"}, {"JmlKredit", "150"}, {"Keterangan", "Potongan"}}});
    ASSERT_EQ(credit, "KP/24/06/0001") << qPrintable(warnings().join('|'));
    const QString debit =
        typeCorrection(*list, QDate(2024, 6, 11),
                       {{{"BuktiTRef", "INV-1"}, {"KdMPrk", "7200"}, {"JmlDebit", "40"}, {"Keterangan", "Ongkos"}}});
    ASSERT_EQ(debit, "KP/24/06/0002") << qPrintable(warnings().join('|'));
    EXPECT_EQ(rowTexts("SELECT CONCAT(h.BuktiTKorPiut, '|', h.TotalKoreksi, '|', d.JenisTRef, d.IdTRef, '|', d.IdMPrk, "
                       "'|', d.Jml, '|', d.Keterangan) FROM qoARTKorPiut h JOIN qoARTKorPiutD d ON (h.IdTKorPiut = "
                       "d.IdTKorPiut) ORDER BY h.IdTKorPiut"),
              (QStringList{"KP/24/06/0001|-150.0000|T1|5|-150.0000|Potongan", "KP/24/06/0002|40.0000|T1|6|40.0000|Ongkos"}));
    EXPECT_EQ(openItems(), (QStringList{"K KP/24/06/0001: -150", "K KP/24/06/0002: 40", "S SA-N: 800", "T INV-1: 1000"}));
    EXPECT_EQ(owed(), "1690");
    EXPECT_EQ(logs(), (QStringList{"RKP|Create", "RKP|Create"}));

    // A receipt of 890 for the invoice and both notes.
    exec("INSERT INTO qoARTBPiut (IdTBPiut, BuktiTBPiut, TglTBPiut, IdMCust, TotalNota, TotalBayar, IdMCurrency) "
         "VALUES (1, 'BP-1', '2024-06-12', 1, 890, 890, 1)");
    exec("INSERT INTO qoARTBPiutDI (IdTBPiut, JenisTRef, IdTRef, Jml) SELECT 1, 'T', 1, 1000 UNION ALL "
         "SELECT 1, 'K', IdTKorPiut, TotalKoreksi FROM qoARTKorPiut");
    EXPECT_EQ(openItems(), QStringList{"S SA-N: 800"});
    list->RefreshLocate("IdTKorPiut", scalar("SELECT IdTKorPiut FROM qoARTKorPiut WHERE TotalKoreksi < 0"));
    EXPECT_EQ(list->CurrentField("Saldo").AsCurrency(), Currency());
    int mode = 0;
    whenModalIs<TFormqoARTKorPiutInput>([&](TFormqoARTKorPiutInput* w) { mode = w->Mode; });
    list->OpenRecord(2);
    EXPECT_EQ(mode, 3);
    const QString used = "CN/DN piutang No.  KP/24/06/0001 sudah pernah digunakan pada transaksi detail pembayaran "
                         "piutang customer BP-1.";
    f.dialogs.clear();
    list->VoidRecord();
    list->DeleteRecord();
    EXPECT_EQ(warnings(), (QStringList{used, used}));
    exec("UPDATE qoARTBPiut SET Void = 1");
    f.dialogs.clear();
    list->DeleteRecord();
    EXPECT_EQ(warnings(), QStringList{used});
    f.dialogs.clear();
    f.dialogs.answers = {TqoDialogService::Yes};
    list->VoidRecord();
    EXPECT_TRUE(warnings().isEmpty()) << qPrintable(warnings().join('|'));
    EXPECT_EQ(f.dialogs.texts(TqoDialogService::Confirmation),
              QStringList{"Apakah anda yakin data CN/DN Piutang No. 'KP/24/06/0001' akan dibatalkan ?"});
    EXPECT_EQ(openItems(), (QStringList{"K KP/24/06/0002: 40", "S SA-N: 800", "T INV-1: 1000"}));
}

// Voiding a note gives every balance back: the customer owes what it owed before, the note
// leaves the open items, the invoice is untouched; the void is logged.
TEST_F(CorrectionTest, AVoidNoteRestoresEveryBalance)
{
    auto list = openList();
    ASSERT_EQ(typeCorrection(*list, QDate(2024, 6, 10),
                             {{{"BuktiTRef", "INV-1"}, {"JmlKredit", "300"}, {"Keterangan", "Diskon"}},
                              {{"BuktiTRef", "SA-N"}, {"JmlDebit", "25"}, {"Keterangan", "Denda"}}}),
              "KP/24/06/0001")
        << qPrintable(warnings().join('|'));
    EXPECT_EQ(scalarText("SELECT TotalKoreksi FROM qoARTKorPiut"), "-275.0000");
    EXPECT_EQ(owed(), "1525");
    f.dialogs.answers = {TqoDialogService::Yes};
    list->VoidRecord();
    EXPECT_EQ(scalar("SELECT Void FROM qoARTKorPiut").toInt(), 1);
    EXPECT_EQ(owed(), "1800");
    EXPECT_EQ(openItems(), (QStringList{"S SA-N: 800", "T INV-1: 1000"}));
    EXPECT_EQ(logs(), (QStringList{"RKP|Create", "RKP|Void"}));
    // The void note shows for viewing only.
    int mode = 0;
    whenModalIs<TFormqoARTKorPiutInput>([&](TFormqoARTKorPiutInput* w) {
        mode = w->Mode;
        EXPECT_TRUE(w->LabelVoid1->isVisibleTo(w));
        EXPECT_EQ(w->ClientDataSet->RecordCount(), 2);
    });
    list->OpenRecord(2);
    EXPECT_EQ(mode, 3);
}

// The lines as the clerk types them: a new line books against the settings' account, a Debit
// empties the Kredit and the reverse, another corrected document starts the amounts afresh;
// another customer's invoice is not found; a line without its remark is refused at the line.
TEST_F(CorrectionTest, TypingTheLines)
{
    TTKorPiut record;
    std::unique_ptr<TFormqoARTKorPiutInput> w(
        CreateForm<TFormqoARTKorPiutInput>(nullptr, &g, &dev, 323, &record, 1));
    w->show();
    ASSERT_TRUE(w->Customer->Take("C-1"));
    TypeLine(*w, {{"BuktiTRef", "INV-1"}, {"JmlKredit", "120"}});
    TqoMemDataSet* ds = w->ClientDataSet;
    EXPECT_EQ(ds->FieldByName("KdMPrk").AsString(), "7100");
    EXPECT_EQ(w->LabelNmMPrk->text(), "Nama Akun : Koreksi Piutang");
    EXPECT_EQ(money(ds, "NominalTRef"), "1000");
    EXPECT_EQ(money(ds, "Jml"), "-120");
    w->DataSource->setData(w->DataSource->index(0, LineColumn(*w, "JmlDebit")), "30");
    EXPECT_EQ(money(ds, "JmlKredit"), "0");
    EXPECT_EQ(money(ds, "Jml"), "30");
    w->DataSource->setData(w->DataSource->index(0, LineColumn(*w, "BuktiTRef")), "SA-N");
    EXPECT_EQ(ds->FieldByName("JenisTRef").AsString(), "S");
    EXPECT_EQ(money(ds, "NominalTRef"), "800");
    for (const char* amount : {"Jml", "JmlDebit", "JmlKredit"})
        EXPECT_EQ(money(ds, amount), "0") << amount;
    EXPECT_FALSE(ds->Post());
    EXPECT_EQ(ds->LastError(), "Field Keterangan harus diisi.");
    w->DataSource->setData(w->DataSource->index(0, LineColumn(*w, "KdMPrk")), "9999");
    EXPECT_EQ(warnings(), QStringList{"Kode Akun 9999 tidak ada."});
    EXPECT_EQ(ds->FieldByName("KdMPrk").AsString(), "7100");
    w->DataSource->setData(w->DataSource->index(0, LineColumn(*w, "Keterangan")), "Denda");
    ASSERT_TRUE(ds->Post()) << qPrintable(ds->LastError());
    f.dialogs.clear();
    TypeLine(*w, {{"BuktiTRef", "INV-2"}});
    EXPECT_EQ(warnings(), QStringList{"No. Bukti INV-2 tidak ada."});
    w->reject();
}

// A refused save rolls back whole and keeps the clerk's input: the corrected invoice voided
// by another workstation meanwhile, or a date in a posted month.
TEST_F(CorrectionTest, ARefusedSaveKeepsTheInput)
{
    struct Case {
        const char* why;
        const char* meanwhile;
        QDate date;
        const char* warning;
    } cases[] = {
        {"the invoice was voided meanwhile", "UPDATE qoARTJual SET Void = 1 WHERE IdTJual = 1", QDate(2024, 6, 10),
         "Nota yang dikoreksi tidak ada atau bukan milik customer ini."},
        {"the invoice went to another customer", "UPDATE qoARTJual SET IdMCust = 2 WHERE IdTJual = 1",
         QDate(2024, 6, 10), "Nota yang dikoreksi tidak ada atau bukan milik customer ini."},
        {"a posted month", "INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2024-05-01', 1)",
         QDate(2024, 5, 31), "Periode Mei 2024 sudah diposting."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        TTKorPiut record;
        std::unique_ptr<TFormqoARTKorPiutInput> w(
            CreateForm<TFormqoARTKorPiutInput>(nullptr, &g, &dev, 323, &record, 1));
        w->show();
        w->EditTgl->setDateTime(QDateTime(c.date, QTime()));
        ASSERT_TRUE(w->Customer->Take("C-1"));
        TypeLine(*w, {{"BuktiTRef", "INV-1"}, {"JmlKredit", "100"}, {"Keterangan", "Retur harga"}});
        ASSERT_TRUE(w->ClientDataSet->Post()) << qPrintable(w->ClientDataSet->LastError());
        exec(QString::fromLatin1(c.meanwhile));
        w->ActionSave->trigger();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(warnings(), QStringList{QString::fromUtf8(c.warning)});
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoARTKorPiut").toInt() + scalar("SELECT COUNT(*) FROM qoARTKorPiutD").toInt(), 0);
        EXPECT_EQ(w->Customer->Edit->text(), "C-1");
        ASSERT_EQ(w->ClientDataSet->RecordCount(), 1);
        EXPECT_EQ(w->ClientDataSet->FieldByName("BuktiTRef").AsString(), "INV-1");
        EXPECT_EQ(money(w->ClientDataSet, "Jml"), "-100");
        EXPECT_EQ(w->LabelTotal->text(), "(100,00)");
        f.dialogs.answers = {TqoDialogService::Yes};
        w->reject();
    }
}

// The slip, printed to PDF from the preview and read back: the note, its customer, each line
// with its account and side, the signed total; one print counted and logged.
TEST_F(CorrectionTest, TheSlipPrintsToPdf)
{
    auto list = openList();
    ASSERT_EQ(typeCorrection(*list, QDate(2024, 6, 10),
                             {{{"BuktiTRef", "INV-1"}, {"JmlKredit", "1250,5"}, {"Keterangan", "Potongan harga"}},
                              {{"BuktiTRef", "SA-N"}, {"KdMPrk", "7200"}, {"JmlDebit", "50"}, {"Keterangan", "Denda"}}}),
              "KP/24/06/0001")
        << qPrintable(warnings().join('|'));
    QTemporaryDir dir;
    const QString pdf = dir.filePath("correction.pdf");
    whenModalIs<ReportPreview>([&](ReportPreview* preview) { EXPECT_TRUE(preview->exportPdf(pdf)); });
    list->PrintRecord(0);
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(60000) && text.exitCode() == 0) << qPrintable(pdf);
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* t : {"PT Maju Jaya", "Nota CN/DN Piutang", "KP/24/06/0001", "10 Juni 2024", "Toko Satu",
                          "Jl. Pasar 1", "INV-1", "7100", "Potongan harga", "1.250,50", "SA-N", "7200", "Denda", "50,00",
                          "Total Koreksi (IDR) :", "-1.200,50", "Halaman 1 dari 1"})
        EXPECT_TRUE(out.contains(QString::fromUtf8(t))) << t << "\n" << qPrintable(out);
    EXPECT_EQ(scalar("SELECT CountPrint FROM qoARTKorPiut").toInt(), 1);
    EXPECT_EQ(logs(), (QStringList{"RKP|Create", "RKP|Print"}));
}

}  // namespace
