// Supplier opening balances on the real server: what payments, cash and bank receipts and
// outgoing-giro replacements leave of each row, the rows a later document uses (void ones
// too), the rows closed once a month is posted, and the entry window's number, amount and
// rate rules.
#include <QRadioButton>
#include <gtest/gtest.h>
#include <memory>

#include "forms/qoExtEdits.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYMUser.h"
#include "payables/qoAPTSASupForm.h"
#include "payables/qoAPTSASupInputForm.h"
#include "platform/data/qoDataGridModel.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;

namespace {

class SupplierOpeningTest : public ::testing::Test {
protected:
    static GlobalFixture* fx;
    TqoGlobal& g = fx->global();
    TMUser dev;

    static void SetUpTestSuite() { fx = new GlobalFixture(); }
    static void TearDownTestSuite()
    {
        delete fx;
        fx = nullptr;
    }

    void SetUp() override
    {
        for (const char* t : {"qoAPMSup", "qoGLMCurrency", "qoGLTKurs", "qoAPTSASup", "qoAPTBHut", "qoAPTBHutDI",
                              "qoAPTBHutDB", "qoAPTKorHut", "qoAPTKorHutD", "qoKBTTransfer", "qoKBTTransferD",
                              "qoKBTGantiGiro", "qoKBTGantiGiroD", "qoGLPosting"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        exec("INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency, IsDefault, Aktif) VALUES "
             "(7, 'IDR', 'Rupiah', 1, 1), (8, 'USD', 'US Dollar', 0, 1)");
        exec("INSERT INTO qoAPMSup (IdMSup, KdMSup, NmMSup, IdMCurrencyDefault, CaraBayarTempo, Aktif) VALUES "
             "(1, 'S-1', 'CV Sumber', 8, 14, 1), (2, 'S-2', 'CV Kosong', 7, 0, 1), (3, 'S-3', 'CV Tutup', 7, 0, 0)");
        // Two notes and two advances of supplier 1, in dollars.
        exec("INSERT INTO qoAPTSASup (IdTSASup, IdMSup, IsDP, BuktiTSASup, Jml, IdMCurrency, Kurs) VALUES "
             "(1, 1, 0, 'N-1', 1000, 8, 15000), (2, 1, 0, 'N-2', 400, 8, 15000), "
             "(3, 1, 1, 'A-1', 500, 8, 15000), (4, 1, 1, 'A-2', 300, 8, 15000)");
        ASSERT_TRUE(TDBMUser(nullptr, &g).GetById(TDBMUser::DeveloperId, dev));
        fx->dialogs.clear();
        fx->dialogs.answers.clear();
    }
    static QString detail(const QString& Columns)
    {
        return scalarText("SELECT GROUP_CONCAT(CONCAT_WS('|', " + Columns + ") ORDER BY IdTSASup SEPARATOR ';') FROM (" +
                          TDBTSASup::BuildListSql(false) + ") x");
    }
    QStringList warnings() const { return fx->dialogs.texts(TqoDialogService::Warning); }
};

GlobalFixture* SupplierOpeningTest::fx = nullptr;

// A note is lowered by live payments; an advance by live payments that use it, by receipts
// that refund it and by replacements of outgoing giros, the last two at their line's rate.
TEST_F(SupplierOpeningTest, RemainingAmountsAfterPaymentsTransfersAndGiroReplacements)
{
    const char* fixture[] = {
        // Payment 1 pays 250 of N-1 with 100 of A-1; payment 2 is void, payment 3 deleted.
        "INSERT INTO qoAPTBHut (IdTBHut, BuktiTBHut, IdMSup) VALUES (1, 'BH-1', 1)",
        "INSERT INTO qoAPTBHut (IdTBHut, BuktiTBHut, IdMSup, Void) VALUES (2, 'BH-2', 1, 1)",
        "INSERT INTO qoAPTBHut (IdTBHut, BuktiTBHut, IdMSup, Hapus) VALUES (3, 'BH-3', 1, 1)",
        "INSERT INTO qoAPTBHutDI (IdTBHut, JenisTRef, IdTRef, Jml) VALUES (1, 'S', 1, 250), (2, 'S', 1, 999), "
        "(3, 'S', 2, 999), (1, 'T', 2, 77)",
        "INSERT INTO qoAPTBHutDB (IdTBHut, JenisMRef, IdMRef, Jml) VALUES (1, 'S', 3, 100), (2, 'S', 4, 999), "
        "(1, 'D', 4, 55)",
        // A receipt refunds 1,000 at rate 10 of A-1 (100) and 50 at rate 0 of A-2 (nothing); a
        // payment (MK 0) naming A-2 is no refund.
        "INSERT INTO qoKBTTransfer (IdTTransfer, BuktiTTransfer, MK) VALUES (1, 'KM-1', 1), (2, 'KK-1', 0)",
        "INSERT INTO qoKBTTransferD (IdTTransfer, JenisMRef, IdMRef, Jml, Kurs) VALUES (1, 'S', 3, 1000, 10), "
        "(1, 'S', 4, 50, 0), (2, 'S', 4, 70, 1)",
        // A replacement of an outgoing giro (MK 0) uses 40 of A-2 at rate 2 (20); one of an
        // incoming giro (MK 1) does not count.
        "INSERT INTO qoKBTGantiGiro (IdTGantiGiro, BuktiTGantiGiro, MK) VALUES (1, 'GG-1', 0), (2, 'GG-2', 1)",
        "INSERT INTO qoKBTGantiGiroD (IdTGantiGiro, JenisMRef, IdMRef, Jml, Kurs) VALUES (1, 'S', 4, 40, 2), "
        "(2, 'S', 4, 60, 1)",
    };
    for (const char* sql : fixture)
        ASSERT_TRUE(exec(QLatin1String(sql))) << sql;
    EXPECT_EQ(detail("BuktiTSASup, JmlHut, SaldoHut, JmlDP, SaldoDP, KdMCurrency"),
              "N-1|1000.0000|750.0000|0.0000|0.0000|USD;N-2|400.0000|400.0000|0.0000|0.0000|USD;"
              "A-1|0.0000|0.0000|500.0000|300.0000|USD;A-2|0.0000|0.0000|300.0000|280.0000|USD");
    // The summary lists every active supplier with the rows' own sums, 0 without rows.
    EXPECT_EQ(scalarText("SELECT GROUP_CONCAT(CONCAT_WS('|', KdMSup, KdMCurrency, JmlHut, JmlDP) ORDER BY KdMSup "
                         "SEPARATOR ';') FROM (" + TDBTSASup::BuildSummarySql(true) + ") x"),
              "S-1|USD|1400.0000|800.0000;S-2|IDR|0.0000|0.0000");
}

// A row that a later document names (void or not) may be neither changed nor deleted; the
// first use in the chain speaks. Deleted documents do not count.
TEST_F(SupplierOpeningTest, RowsALaterDocumentUsesAreClosed)
{
    const struct {
        const char* header;
        const char* lines;
        int id;
        const char* message;
    } cases[] = {
        {"INSERT INTO qoKBTTransfer (IdTTransfer, BuktiTTransfer, MK, Void) VALUES (1, 'KM-1', 1, 1)",
         "INSERT INTO qoKBTTransferD (IdTTransfer, JenisMRef, IdMRef) VALUES (1, 'S', 3)", 3,
         "Saldo awal DP No. A-1 sudah pernah digunakan pada transaksi detail penerimaan / pembayaran kas bank KM-1."},
        {"INSERT INTO qoKBTGantiGiro (IdTGantiGiro, BuktiTGantiGiro, MK) VALUES (1, 'GG-1', 0)",
         "INSERT INTO qoKBTGantiGiroD (IdTGantiGiro, JenisMRef, IdMRef) VALUES (1, 'S', 3)", 3,
         "Saldo awal DP No. A-1 sudah pernah digunakan pada transaksi penggantian giro GG-1."},
        {"INSERT INTO qoAPTBHut (IdTBHut, BuktiTBHut, Void) VALUES (1, 'BH-1', 1)",
         "INSERT INTO qoAPTBHutDB (IdTBHut, JenisMRef, IdMRef) VALUES (1, 'S', 3)", 3,
         "Saldo awal DP No. A-1 sudah pernah digunakan pada transaksi detail pembayaran hutang supplier BH-1."},
        {"INSERT INTO qoAPTBHut (IdTBHut, BuktiTBHut) VALUES (1, 'BH-2')",
         "INSERT INTO qoAPTBHutDI (IdTBHut, JenisTRef, IdTRef) VALUES (1, 'S', 1)", 1,
         "Saldo awal hutang N-1 sudah pernah digunakan pada transaksi detail pembayaran hutang supplier BH-2."},
        {"INSERT INTO qoAPTKorHut (IdTKorHut, BuktiTKorHut) VALUES (1, 'KH-1')",
         "INSERT INTO qoAPTKorHutD (IdTKorHut, JenisTRef, IdTRef) VALUES (1, 'S', 1)", 1,
         "Saldo awal hutang N-1 sudah pernah digunakan pada transaksi detail CN/DN hutang supplier KH-1."},
    };
    TDBTSASup table(nullptr, &g);
    for (const auto& c : cases) {
        ASSERT_TRUE(exec(QLatin1String(c.header)));
        ASSERT_TRUE(exec(QLatin1String(c.lines)));
        const QString bukti = c.id == 3 ? "A-1" : "N-1";
        QString message;
        EXPECT_TRUE(table.CheckInUse(c.id, bukti, true, message)) << c.lines;
        EXPECT_EQ(message, QLatin1String(c.message));
        // The same document deleted no longer holds the row.
        const QString header = QString::fromLatin1(c.header).section(u' ', 2, 2);
        exec("UPDATE " + header + " SET Hapus = 1");
        message.clear();
        EXPECT_FALSE(table.CheckInUse(c.id, bukti, true, message)) << qPrintable(message);
        for (const char* t : {"qoKBTTransfer", "qoKBTTransferD", "qoKBTGantiGiro", "qoKBTGantiGiroD", "qoAPTBHut",
                              "qoAPTBHutDI", "qoAPTBHutDB", "qoAPTKorHut", "qoAPTKorHutD"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    }
    // Once a month is posted every row is closed, and the detail offers no change.
    exec("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2024-01-01', 1)");
    QString message;
    EXPECT_TRUE(table.CheckInUse(4, "A-2", true, message));
    EXPECT_EQ(message, "Saldo awal supplier A-2 sudah diposting.");
    TMSup sup;
    ASSERT_TRUE(TDBMSup(nullptr, &g).GetById(1, sup));
    std::unique_ptr<TFormqoAPTSASupDetail> d(CreateForm<TFormqoAPTSASupDetail>(nullptr, &g, dev, 22, sup, QString()));
    showActive(d.get());
    EXPECT_FALSE(d->AllowNew);
    EXPECT_FALSE(d->AllowEdit);
    EXPECT_FALSE(d->AllowDelete);
}

// A new row: the supplier's currency, the first of the month and its tempo; a number in use,
// an amount of 0 and a foreign rate of 0 are refused; the default currency's rate is 1.
TEST_F(SupplierOpeningTest, TheEntryWindowRefusesBadInputAndKeepsIt)
{
    exec("INSERT INTO qoGLTKurs (IdMCurrency, TglTKurs, IdMCurrencyDefault, Kurs) VALUES (8, '2000-01-01', 7, 15500)");
    TMSup sup;
    ASSERT_TRUE(TDBMSup(nullptr, &g).GetById(1, sup));
    std::unique_ptr<TFormqoAPTSASupDetail> d(CreateForm<TFormqoAPTSASupDetail>(nullptr, &g, dev, 22, sup, QString()));
    showActive(d.get());
    whenModalIs<TFormqoAPTSASupInput>([&](TFormqoAPTSASupInput* w) {
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->LabelMCurrency->text(), "USD (US Dollar)");
        EXPECT_EQ(w->EditTglJT->dateTime(), w->EditTglNota->dateTime().addDays(14));
        EXPECT_EQ(w->EditKurs->Value(), 15500);
        EXPECT_FALSE(w->EditKurs->isReadOnly());
        w->EditKode->setText("n-1");
        w->ActionSave->trigger();
        EXPECT_EQ(warnings(), QStringList{"No. Bukti N-1 sudah pernah ada, data tidak bisa disimpan."});
        fx->dialogs.clear();
        w->EditKode->setText("N-9");
        w->ActionSave->trigger();
        EXPECT_EQ(warnings(), QStringList{"Jumlah harus lebih besar dari 0."});
        fx->dialogs.clear();
        w->EditJml->SetValue(125.5);
        w->EditKurs->SetValue(0);
        w->ActionSave->trigger();
        EXPECT_EQ(warnings(), QStringList{"Kurs harus lebih besar dari 0."});
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->EditKode->text(), "N-9");
        fx->dialogs.clear();
        w->EditKurs->SetValue(15600);
        w->ActionSave->trigger();
        EXPECT_FALSE(w->isVisible());
    });
    d->ActionNew->trigger();
    EXPECT_EQ(scalarText("SELECT CONCAT_WS('|', IdMSup, IsDP, Jml, IdMCurrency, Kurs, DATEDIFF(TglJT, TglNota)) "
                         "FROM qoAPTSASup WHERE BuktiTSASup = 'N-9'"),
              "1|0|125.5000|8|15600.000000|14");
    EXPECT_TRUE(warnings().isEmpty()) << qPrintable(warnings().join("; "));

    // The default currency: the rate stays 1 and cannot be typed.
    TTSASup r;
    r.IdMSup = 2;
    r.IdMCurrency = 7;
    std::unique_ptr<TFormqoAPTSASupInput> w(CreateForm<TFormqoAPTSASupInput>(nullptr, &g, &dev, 22, &r, 1));
    w->show();
    EXPECT_TRUE(w->EditKurs->isReadOnly());
    EXPECT_EQ(w->EditKurs->Value(), 1);
}

}  // namespace
