// Account opening balances: exact amounts stored with two decimals, and the lock once
// period 1 is posted.
#include "tests/ledger_accounts/AccountFixture.h"

using namespace ombrit::test;

namespace {

using OpeningBalanceTest = AccountTest;

// Each amount goes through the complete edit: read the row, ask for the lock, change, save, read
// again. The stored column shows four decimals, but the last two must be zero because the amount
// is rounded to two before it is written.
TEST_F(OpeningBalanceTest, BeforeAnyPostingEveryRowTakesExactAmountsWithTwoDecimals)
{
    TMPrk kas = account("1100", "Kas");
    const struct {
        // Halves are rounded away from zero on both sides: 0.005 becomes 0.01 and -0.125 becomes
        // -0.13. The long amount has sixteen digits that must all arrive unchanged.
        const char* typed;
        const char* stored;
    } cases[] = {
        {"-2500000.5", "-2500000.5000"},
        {"12.3456", "12.3500"},
        {"-0.125", "-0.1300"},
        {"0.005", "0.0100"},
        {"92233720368547.75", "92233720368547.7500"},
        {"0", "0.0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TTSAPrk row;
        // The row is read anew in each pass because the one before it changed the stored amount
        // and the audit fields. The copy handed to save has to match what is in the table now.
        ASSERT_TRUE(sa.GetByIdMPrk(kas.IdMPrk, row));
        QString message = "stale";
        EXPECT_FALSE(sa.CheckPosted(row.IdTSAPrk, row.NmMPrk, message));
        const TTSAPrk read = row;
        row.Jml = *Currency::parse(QString::fromUtf8(c.typed));
        row.Keterangan = "awal";
        EXPECT_TRUE(save(sa, row, 2, &read, &message, 11));
        EXPECT_EQ(message, "");
        // The amount is fetched as text, so the comparison sees what the server holds and does not
        // pass through the Currency type that is being tested.
        EXPECT_EQ(scalar("SELECT CAST(Jml AS CHAR) FROM qoGLTSAPrk WHERE IdMPrk = " + SqlInt(kas.IdMPrk))
                      .toString(),
                  QString::fromUtf8(c.stored));
        TTSAPrk back;
        ASSERT_TRUE(sa.GetByIdMPrk(kas.IdMPrk, back));
        EXPECT_EQ(back.Jml, RoundCurr(row.Jml, 2));
        EXPECT_EQ(back.Keterangan, "awal");
        EXPECT_EQ(back.IdMUserUpdate, 11);
        EXPECT_EQ(back.IdMUserCreate, 7);  // the creation audit stays
        EXPECT_EQ(back.TglTSAPrk, row.TglTSAPrk);
    }
}

TEST_F(OpeningBalanceTest, OncePeriodOneIsPostedEveryRowIsRefusedAndKeepsItsAmount)
{
    TMPrk kas = account("1100", "Kas");
    TTSAPrk row;
    ASSERT_TRUE(sa.GetByIdMPrk(kas.IdMPrk, row));
    // The row is kept as read before the amount changes, because save takes both versions. The 500
    // stored here is the amount that the locked row must still have later on.
    const TTSAPrk first = row;
    row.Jml = Currency(500);
    QString message;
    ASSERT_TRUE(save(sa, row, 2, &first, &message));

    // Period 1 prepared but not posted: still open.
    ASSERT_TRUE(exec("INSERT INTO qoGLPosting (Periode, Tgl, Prepared) "
                        "VALUES (1, '2023-01-01', 1)"));
    EXPECT_FALSE(sa.CheckPosted(row.IdTSAPrk, "Kas", message));

    ASSERT_TRUE(exec("UPDATE qoGLPosting SET Posted = 1 WHERE Periode = 1"));
    // The existing row is moved back to the posting date, so the two rows below stand on different
    // sides of the lock date: one dated before the first open day, the other not.
    ASSERT_TRUE(exec("UPDATE qoGLTSAPrk SET TglTSAPrk = '2023-01-01'"));
    // An account created after the posting: its row is dated after the lock date, yet
    // the posting that books opening balances has already run.
    TMPrk bank = account("1200", "Bank");
    TTSAPrk late;
    ASSERT_TRUE(sa.GetByIdMPrk(bank.IdMPrk, late));
    // This makes sure that the late row really tests the second situation. A lock decided by the
    // row's date alone would let its edit through.
    ASSERT_GE(late.TglTSAPrk.date(), f->FirstOpenDate());

    // The loop goes over pointers so that each fresh read lands in the original variables. Both
    // rows are first asked about through CheckPosted and then saved anyway, because the save has
    // to refuse on its own and can't rely on the caller having asked.
    for (TTSAPrk* r : {&row, &late}) {
        SCOPED_TRACE(r->KdMPrk.toStdString());
        ASSERT_TRUE(sa.GetByIdMPrk(r->IdMPrk, *r));
        EXPECT_TRUE(sa.CheckPosted(r->IdTSAPrk, r->NmMPrk, message));
        EXPECT_EQ(message, "Saldo awal akun " + r->NmMPrk + " sudah diposting.");
        const TTSAPrk read = *r;
        r->Jml = Currency(999);
        // The message is emptied between the two calls, so the text checked after the save must
        // come from the save and not from CheckPosted.
        message.clear();
        EXPECT_FALSE(save(sa, *r, 2, &read, &message));
        EXPECT_EQ(message, "Saldo awal akun " + r->NmMPrk + " sudah diposting.");
        TTSAPrk back;
        ASSERT_TRUE(sa.GetByIdMPrk(r->IdMPrk, back));
        EXPECT_EQ(back.Jml, read.Jml);
    }

    // Cancelling period 1's posting opens them again.
    ASSERT_TRUE(exec("DELETE FROM qoGLPosting"));
    EXPECT_FALSE(sa.CheckPosted(row.IdTSAPrk, "Kas", message));
    // The refused attempt left 999 in this object while the table still holds 500. It is read
    // again so that the copy given to save matches the stored row.
    ASSERT_TRUE(sa.GetByIdMPrk(kas.IdMPrk, row));
    const TTSAPrk reopened = row;
    row.Jml = Currency(999);
    EXPECT_TRUE(save(sa, row, 2, &reopened, &message));
}

TEST_F(OpeningBalanceTest, ALockThatCannotBeReadRefusesTheEdit)
{
    TMPrk kas = account("1100", "Kas");
    TTSAPrk row;
    ASSERT_TRUE(sa.GetByIdMPrk(kas.IdMPrk, row));
    const TTSAPrk read = row;
    row.Jml = Currency(5);
    // Without this table nobody can tell whether period 1 is posted. Both calls run while it is
    // missing, and it is put back before any result is judged.
    ASSERT_TRUE(exec("RENAME TABLE qoGLPosting TO qoGLPosting_away"));
    QString message;
    const bool posted = sa.CheckPosted(row.IdTSAPrk, "Kas", message);
    const bool saved = save(sa, row, 2, &read, &message);
    ASSERT_TRUE(exec("RENAME TABLE qoGLPosting_away TO qoGLPosting"));
    // An unknown state is treated as posted, so the amount stays at zero. The other answer would
    // allow a change to a balance that may already be in the ledger.
    EXPECT_TRUE(posted);
    EXPECT_FALSE(saved);
    EXPECT_EQ(scalar("SELECT CAST(Jml AS CHAR) FROM qoGLTSAPrk").toString(), "0.0000");
    EXPECT_FALSE(f.dialogs.errors().isEmpty());

    // A row that does not exist is not posted.
    EXPECT_FALSE(sa.CheckPosted(row.IdTSAPrk + 100, "Kas", message));
}

TEST_F(OpeningBalanceTest, TheListFollowsTheLiveAccounts)
{
    TMPrk kas = account("1100", "Kas");
    TMPrk bank = account("1200", "Bank");
    // The two steps cover the two ways in which the list could go wrong: the copy would double the
    // row for Kas, and the deleted account would keep its balance in view.
    ASSERT_TRUE(prk.CopyPeriode(0, 1));
    ASSERT_TRUE(prk.SetHapus(bank.IdMPrk, 1));
    QString list;
    sa.BuildListSql(list);
    ASSERT_TRUE(sa.OpenSQL(list));
    ASSERT_EQ(sa.RecordCount(), 1);  // one row, though the account also stands in period 1
    TTSAPrk row;
    // The record is filled from the query's current row, so the code and name of the account must
    // come along in the list's own SQL.
    sa.ReadRecord(row);
    sa.Close();
    EXPECT_EQ(row.IdMPrk, kas.IdMPrk);
    EXPECT_EQ(row.KdMPrk, "1100");
    EXPECT_EQ(row.NmMPrk, "Kas");
}

}  // namespace
