/*
 * Seeds the cash-bank tables before each test and gives the tests short cuts to write documents
 * straight into them. SetUp empties the tables and then inserts rows with fixed ids, which later
 * calls use to name a giro or an account. clearing() and bounce() write a header row first, read
 * its id back and hang one line per giro on it, passing by the entry windows and their checks.
 * Dialogs raised by the code under test collect in f.dialogs, which warnings() and questions()
 * read by kind.
 */
#pragma once
// A small book of giros for the giro documents: one bank with two of the company's accounts,
// a customer and a supplier, incoming giros GM-1 and GM-2 fully used (Saldo 0), GM-3 still
// open (Saldo 1.000.000) and GM-4 void; outgoing giros GK-1 drawn on account 123-456 and
// GK-2 on 222-000, both fully used. Used means: the opening state's JmlPakai.
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "foundation/qoGlobal.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/TestDatabase.h"

namespace ombrit::test {

// A derived fixture with its own SetUp must run this one first: rows it adds, such as a giro 5,
// point at bank 1, account 1 and customer 1 seeded here.
class GiroBook : public ::testing::Test {
protected:
    GlobalFixture f;
    // Bound by calling into f, so f must stay declared above it: members are initialised in
    // declaration order.
    TqoGlobal& g = f.global();

    void SetUp() override
    {
        // The document tables are emptied too, though nothing is seeded in them, so that a test
        // can count whole tables and find just its own documents.
        for (const char* t : {"qoKBMBank", "qoKBMRek", "qoKBTSARek", "qoARMCust", "qoAPMSup", "qoKBMGiroM",
                              "qoKBMGiroK", "qoKBTSAGiroM", "qoKBTSAGiroK", "qoKBTCairGiro", "qoKBTCairGiroD",
                              "qoKBTTolakGiro", "qoKBTTolakGiroD", "qoKBTGantiGiro", "qoKBTGantiGiroD",
                              "qoKBTTransfer", "qoKBTTransferD", "qoARTBPiut", "qoARTBPiutDB", "qoAPTBHut",
                              "qoAPTBHutDB", "qoSYLogTrans", "qoGLPosting", "qoSYGlobalInfo"})
            ASSERT_TRUE(clearTable(QLatin1String(t))) << t;
        // A giro's Nominal less its JmlPakai gives the Saldo: GM-1 has 5000000 - 5000000 = 0, GM-3
        // has 1000000 - 0 = 1000000. Changing one figure means changing the other.
        for (const char* s : {
                 "INSERT INTO qoSYGlobalInfo (IdGlobalInfo, NmComp) VALUES (1, 'PT Maju Jaya')",
                 "INSERT INTO qoKBMBank (IdMBank, KdMBank, NmMBank) VALUES (1, 'BCA', 'Bank BCA')",
                 "INSERT INTO qoKBMRek (IdMRek, KdMRek, NmMRek, IdMBank, Aktif) VALUES (1, '123-456', 'PT Kita', 1, 1), "
                 "(2, '222-000', 'PT Kita Dua', 1, 1)",
                 "INSERT INTO qoKBTSARek (IdMRek, TglTSARek) VALUES (1, '2024-01-01'), (2, '2024-01-01')",
                 "INSERT INTO qoARMCust (IdMCust, KdMCust, NmMCust) VALUES (1, 'C-1', 'Toko Sejahtera')",
                 "INSERT INTO qoAPMSup (IdMSup, KdMSup, NmMSup) VALUES (1, 'S-1', 'CV Pemasok')",
                 "INSERT INTO qoKBMGiroM (IdMGiroM, KdMGiroM, NmMGiroM, IdMBank, IdMCust, Nominal, TglJT, Void) VALUES "
                 "(1, 'GM-1', 'Giro satu', 1, 1, 5000000, '2024-05-20', 0), "
                 "(2, 'GM-2', 'Giro dua', 1, 1, 2500000, '2024-05-21', 0), "
                 "(3, 'GM-3', 'Giro tiga', 1, 1, 1000000, '2024-05-22', 0), "
                 "(4, 'GM-4', 'Giro void', 1, 1, 800000, '2024-05-23', 1)",
                 "INSERT INTO qoKBTSAGiroM (IdMGiroM, JmlPakai) VALUES (1, 5000000), (2, 2500000), (3, 0), (4, 800000)",
                 "INSERT INTO qoKBMGiroK (IdMGiroK, KdMGiroK, NmMGiroK, IdMRek, IdMSup, Nominal, TglJT) VALUES "
                 "(1, 'GK-1', 'Giro keluar satu', 1, 1, 700000, '2024-05-25'), "
                 "(2, 'GK-2', 'Giro keluar dua', 2, 1, 300000, '2024-05-26')",
                 "INSERT INTO qoKBTSAGiroK (IdMGiroK, JmlPakai) VALUES (1, 700000), (2, 300000)"})
            ASSERT_TRUE(exec(QString::fromUtf8(s))) << s;
        f.dialogs.clear();
        f.dialogs.answers.clear();
    }
    void TearDown() override { f.dialogs.answers.clear(); }

    // Months before 1 April 2024 are posted.
    static void postMarch2024()
    {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(exec("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2024-04-01', 1)"));
    }
    // A clearing written directly; its id.
    static int clearing(int MK, const char* Bukti, const char* Tgl, int IdMRek, QList<int> Giros, bool Void = false)
    {
        // EXPECT, since ASSERT cannot be used in a function that returns a value. The two-string
        // arg fills %1 and %2 together; each later arg fills the lowest marker left, so their
        // order matters.
        EXPECT_TRUE(exec(QStringLiteral("INSERT INTO qoKBTCairGiro (BuktiTCairGiro, TglTCairGiro, MK, IdMRek, Void) "
                                        "VALUES ('%1', '%2', %3, %4, %5)")
                             .arg(QLatin1String(Bukti), QLatin1String(Tgl))
                             .arg(MK)
                             .arg(IdMRek)
                             .arg(Void ? 1 : 0)));
        // The highest id is the new header's as long as ids grow and nobody else inserts in
        // between.
        const int id = scalar("SELECT MAX(IdTCairGiro) FROM qoKBTCairGiro").toInt();
        // MK decides which table the ids belong to: 1 means GM-1 when MK is 1, and GK-1 when MK is
        // 0.
        for (int giro : Giros)
            EXPECT_TRUE(exec(QStringLiteral("INSERT INTO qoKBTCairGiroD (IdTCairGiro, IdMGiro) VALUES (%1, %2)")
                                 .arg(id)
                                 .arg(giro)));
        return id;
    }
    // A bounce written directly (its table class is not ours to use here).
    static void bounce(int MK, const char* Bukti, QList<int> Giros, bool Void = false, bool Hapus = false)
    {
        // Dated 10 June 2024 whatever the caller does, so a position taken at the end of May lies
        // before it.
        EXPECT_TRUE(exec(QStringLiteral("INSERT INTO qoKBTTolakGiro (BuktiTTolakGiro, TglTTolakGiro, MK, Void, Hapus) "
                                        "VALUES ('%1', '2024-06-10', %2, %3, %4)")
                             .arg(QLatin1String(Bukti))
                             .arg(MK)
                             .arg(Void ? 1 : 0)
                             .arg(Hapus ? 1 : 0)));
        const int id = scalar("SELECT MAX(IdTTolakGiro) FROM qoKBTTolakGiro").toInt();
        for (int giro : Giros)
            EXPECT_TRUE(exec(QStringLiteral("INSERT INTO qoKBTTolakGiroD (IdTTolakGiro, IdMGiro) VALUES (%1, %2)")
                                 .arg(id)
                                 .arg(giro)));
    }
    QStringList warnings() const { return f.dialogs.texts(TqoDialogService::Warning); }
    QStringList questions() const { return f.dialogs.texts(TqoDialogService::Confirmation); }
};

}  // namespace ombrit::test
