// The customer table on the real server: the payment terms in words, lookups of inactive and
// deleted rows, codes of deleted rows taken again, and the in-use rules (their order, void
// documents, deleted ones, a rule that cannot run).
#include <gtest/gtest.h>

#include "foundation/qoGlobal.h"
#include "parties/qoARMCust.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;

namespace {

// Runs the customer table class against a real server and checks its answers on rows written with
// plain SQL. One GlobalFixture serves the whole suite, so SetUp empties the tables involved and
// seeds one currency and one account before each test. insertCust adds customers without going
// through TDBMCust, and the tests then ask that class for lookups, list SQL or in-use answers and
// compare them with known values.
class CustomerTable : public ::testing::Test {
protected:
    static GlobalFixture* fx;
    // Read from fx when gtest makes the object for a test, which comes after SetUpTestSuite has
    // filled the pointer.
    TqoGlobal& g = fx->global();

    static void SetUpTestSuite() { fx = new GlobalFixture(); }
    static void TearDownTestSuite()
    {
        delete fx;
        fx = nullptr;
    }

    void SetUp() override
    {
        // Emptied before a test and not after it, so rows left by a test that stopped halfway
        // cannot reach the next one.
        for (const char* t : {"qoARMCust", "qoARTSACust", "qoARTJual", "qoGLMCurrency", "qoGLMPrk"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        exec("INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency, IsDefault, Aktif) "
             "VALUES (1, 'IDR', 'Rupiah', 1, 1)");
        // Account 11 stands in period 0 and again in period 3 under another code, so a join that
        // forgot the period would show up in the list.
        exec("INSERT INTO qoGLMPrk (Periode, IdMPrk, KdMPrk, NmMPrk, Aktif) VALUES "
             "(0, 11, '1301', 'Piutang Dagang', 1), (3, 11, '1301-OLD', 'Periode lama', 1)");
        fx->dialogs.clear();
    }

    // A customer row with the given terms; its id.
    static int insertCust(const QString& Kode, int CaraBayar = 0, int DPP = 0, int Tempo = 0,
                          const QString& Note = QString(), int Aktif = 1)
    {
        // Currency 1 and account 11 are the rows SetUp seeds. IdMPrkDP is not named, which leaves
        // the customer without a down-payment account.
        exec(QStringLiteral("INSERT INTO qoARMCust (KdMCust, NmMCust, CaraBayar, CaraBayarDPP, "
                            "CaraBayarTempo, CaraBayarKeterangan, IdMCurrencyDefault, IdMPrkPiut, Aktif) "
                            "VALUES ('%1', 'Nama %1', %2, %3, %4, '%5', 1, 11, %6)")
                 .arg(Kode)
                 .arg(CaraBayar)
                 .arg(DPP)
                 .arg(Tempo)
                 .arg(Note)
                 .arg(Aktif));
        // Takes the highest id as that of the row just inserted, which holds as long as ids grow
        // with each insert.
        return scalar(QStringLiteral("SELECT MAX(IdMCust) FROM qoARMCust")).toInt();
    }
};

GlobalFixture* CustomerTable::fx = nullptr;

TEST_F(CustomerTable, PaymentTermsReadInWords)
{
    const struct {
        int kind, dpp, tempo;
        const char* note;
        const char* words;
        const char* why;
    } cases[] = {
        {0, 0, 0, "", "Tunai", "cash"},
        {1, 50, 30, "", "DP 50% Pelunasan 30 hari", "down payment with days for the rest"},
        {1, 50, 0, "", "DP 50%", "no days: no Pelunasan part"},
        {1, 25, 14, "sisa giro", "DP 25% Pelunasan 14 hari sisa giro", "the note after a blank"},
        {2, 0, 30, "", "Piutang 30 hari", "credit"},
        {3, 10, 10, "x", "", "a kind no window makes reads as nothing"},
    };
    TDBMCust db(nullptr, &g);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // One customer at a time, since the query below reads a single value.
        exec("DELETE FROM qoARMCust");
        insertCust(QStringLiteral("C1"), c.kind, c.dpp, c.tempo, QLatin1String(c.note));
        QString list;
        TDBMCust::BuildListSql(false, true, list);
        // The list SQL is wrapped as a derived table, so the words are checked as the server
        // returns them.
        EXPECT_EQ(scalarText(QStringLiteral("SELECT CaraBayarStr FROM (") + list + QStringLiteral(") x")),
                  QLatin1String(c.words));
    }
}

TEST_F(CustomerTable, LookupsFindInactiveButNotDeletedRowsAndCarryTheCurrency)
{
    TDBMCust db(nullptr, &g);
    const int old = insertCust(QStringLiteral("C1"));
    ASSERT_TRUE(db.SetHapus(old, -1));
    EXPECT_FALSE(db.KodeExists(QStringLiteral("C1")));
    // This plain INSERT does not ask KodeExists, so the keys of the table itself must also let the
    // code of a deleted row be used again.
    const int fresh = insertCust(QStringLiteral("C1"), 0, 0, 0, QString(), 0);  // inactive
    TMCust c;
    ASSERT_TRUE(db.GetByKode(QStringLiteral("C1"), c));
    // Two rows now carry C1, and the lookup must pick the live one.
    EXPECT_EQ(c.IdMCust, fresh);
    EXPECT_FALSE(c.Aktif);
    EXPECT_EQ(c.KdMCurrencyDefault, "IDR");
    EXPECT_EQ(c.NmMCurrencyDefault, "Rupiah");
    c.Clear();
    EXPECT_FALSE(db.GetById(old, c));

    // The picker's list leaves the inactive one out; accounts and currency of 0 list as empty
    // codes, and only the live chart's account is joined.
    exec("UPDATE qoARMCust SET Aktif = 1, IdMCurrencyDefault = 0 WHERE IdMCust = " + QString::number(fresh));
    QString active;
    TDBMCust::BuildListSql(true, true, active);
    // CONCAT_WS drops a NULL together with its separator. The result C1||1301| therefore shows the
    // currency and the down-payment account as empty text; as NULLs they would give C1|1301.
    EXPECT_EQ(scalarText("SELECT CONCAT_WS('|', KdMCust, KdMCurrencyDefault, KdMPrkPiut, KdMPrkDP) FROM (" +
                         active + ") x"),
              "C1||1301|");
    exec("UPDATE qoARMCust SET Aktif = 0");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM (" + active + ") x").toInt(), 0);
}

TEST_F(CustomerTable, InUseAsksInOrderCountsVoidDocumentsAndRefusesWhenItCannotAsk)
{
    TDBMCust db(nullptr, &g);
    const int id = insertCust(QStringLiteral("C1"));
    QString message;
    EXPECT_FALSE(db.CheckInUse(id, QStringLiteral("Toko Maju"), message)) << qPrintable(message);

    // A deleted invoice does not count; a void one does.
    exec(QStringLiteral("INSERT INTO qoARTJual (BuktiTJual, IdMCust, Void, Hapus) VALUES "
                        "('INV-DEL', %1, 0, 1), ('INV-VOID', %1, 1, 0)").arg(id));
    EXPECT_TRUE(db.CheckInUse(id, QStringLiteral("Toko Maju"), message));
    // Both invoices name the customer, so the number in the message tells which one was counted.
    EXPECT_EQ(message, "Customer Toko Maju sudah pernah digunakan pada transaksi invoice INV-VOID.");

    // The opening balance is asked first, and its message has no number.
    exec(QStringLiteral("INSERT INTO qoARTSACust (BuktiTSACust, IdMCust) VALUES ('SA-1', %1)").arg(id));
    EXPECT_TRUE(db.CheckInUse(id, QStringLiteral("Toko Maju"), message));
    // The void invoice is still there and would match too, so this message proves the order.
    EXPECT_EQ(message, "Customer Toko Maju sudah mempunyai saldo awal dp / piutang.");

    // A rule that cannot run refuses the delete.
    exec("DELETE FROM qoARTSACust");
    // Both earlier hits must be gone, or a rule that matches would answer before the broken one is
    // reached.
    exec("DELETE FROM qoARTJual");
    exec("RENAME TABLE qoKBMGiroM TO qoKBMGiroM_away");
    const bool refused = db.CheckInUse(id, QStringLiteral("Toko Maju"), message);
    // The table gets its name back before anything is checked, because the rename stays on the
    // server and later tests use this table.
    exec("RENAME TABLE qoKBMGiroM_away TO qoKBMGiroM");
    EXPECT_TRUE(refused);
    EXPECT_EQ(message, "Pemakaian customer Toko Maju tidak dapat diperiksa, data tidak bisa dihapus.");
}

}  // namespace
