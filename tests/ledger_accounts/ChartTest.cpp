// The chart of accounts: saves with the opening-balance row, the entry rules, lookups by id
// and code, the period copies and the changed-account list.
#include <atomic>
#include <thread>

#include "tests/ledger_accounts/AccountFixture.h"
#include "tests/support/SaveAgain.h"

using namespace ombrit::test;

namespace {

using ChartTest = AccountTest;

// Gives midnight on the first day of the current month, the date a new opening balance row is
// expected to carry. On 17 March 2024 it returns 1 March 2024, 00:00.
QDateTime firstOfThisMonth()
{
    const QDate d = QDate::currentDate();
    return QDateTime(QDate(d.year(), d.month(), 1), QTime(0, 0));
}

// One save must produce two rows, the account and its opening balance. The test reads both back
// from the database, because the object in memory would not show a column that was never written.
TEST_F(ChartTest, ANewAccountGetsItsIdFromTheInsertAndAZeroOpeningBalance)
{
    TMPrk a = account("1100", "Kas Besar");
    ASSERT_GT(a.IdMPrk, 0);
    EXPECT_EQ(prk.GetIdByKode("1100"), a.IdMPrk);

    TMPrk back;
    ASSERT_TRUE(prk.GetById(a.IdMPrk, back));
    // Period 0 is the live chart; the other period numbers hold copies made by CopyPeriode. The
    // lookups used here must return the live row.
    EXPECT_EQ(back.Periode, 0);
    EXPECT_EQ(back.KdMPrk, "1100");
    EXPECT_EQ(back.NmMPrk, "Kas Besar");
    EXPECT_EQ(back.IdMJenisPrk, aktiva.IdMJenisPrk);
    EXPECT_EQ(back.TglCreate, a.TglCreate);
    EXPECT_EQ(back.IdMUserCreate, 7);
    EXPECT_TRUE(back.Aktif);
    // ListSQL hands its text back through a parameter, so a lambda called on the spot turns it
    // into a value. Wrapping the list as a subquery lets the outer condition name IdMPrk without a
    // table prefix, whatever the list joins inside.
    ASSERT_TRUE(prk.OpenSQL("SELECT * FROM ( " + [&] { QString s; prk.ListSQL(false, s); return s; }() +
                            " ) MPrk WHERE IdMPrk = " + SqlInt(a.IdMPrk)));
    EXPECT_EQ(prk.FieldByName("KdMJenisPrk").AsString(), "AKT");
    EXPECT_EQ(prk.FieldByName("TipePrkStr").AsString(), "Aktiva");
    prk.Close();

    // The opening balance row was not saved by this test, so finding it proves that saving the
    // account created it. Its time stamps must equal those of the account, which means both rows
    // take one time value and not two separate clock readings.
    TTSAPrk row;
    ASSERT_TRUE(sa.GetByIdMPrk(a.IdMPrk, row));
    EXPECT_TRUE(row.Jml.isZero());
    EXPECT_EQ(row.TglTSAPrk, firstOfThisMonth());
    EXPECT_EQ(row.IdMUserCreate, 7);
    EXPECT_EQ(row.TglCreate, a.TglCreate);
    EXPECT_EQ(row.TglUpdate, a.TglUpdate);
    EXPECT_EQ(row.KdMPrk, "1100");
    EXPECT_EQ(row.Keterangan, "");
}

TEST_F(ChartTest, AFailedOpeningBalanceRollsTheWholeSaveBack)
{
    // The account row can still be inserted, but the opening balance that follows it can't. The
    // failure therefore falls in the middle of the save, where a missing rollback would leave an
    // account without a balance row.
    ASSERT_TRUE(exec("RENAME TABLE qoGLTSAPrk TO qoGLTSAPrk_away"));
    TMPrk a;
    a.KdMPrk = "1200";
    a.NmMPrk = "Bank";
    a.IdMJenisPrk = aktiva.IdMJenisPrk;
    const bool saved = save(prk, a, 1);
    ASSERT_TRUE(exec("RENAME TABLE qoGLTSAPrk_away TO qoGLTSAPrk"));
    EXPECT_FALSE(saved);
    // The id must be back at 0 after the rollback. If the object kept the number of a row that no
    // longer exists, a second attempt would start from a false id.
    EXPECT_EQ(a.IdMPrk, 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoGLMPrk").toInt(), 0);
    EXPECT_EQ(f.dialogs.errors().size(), 1);
}

TEST_F(ChartTest, UpdateChangesOnlyTheLiveRow)
{
    TMPrk a = account("1100", "Kas");
    // This copy holds the row as it stood before the edit. Saves in mode 2 are given it next to
    // the changed row, so it has to be taken before the first field changes.
    const TMPrk read = a;
    ASSERT_TRUE(prk.CopyPeriode(0, 1));
    a.KdMPrk = "1101";
    a.NmMPrk = "Kas Kecil";
    a.Keterangan = "pindah";
    a.Aktif = false;
    ASSERT_TRUE(save(prk, a, 2, &read));
    TMPrk back;
    ASSERT_TRUE(prk.GetByKode("1101", back));
    EXPECT_EQ(back.IdMPrk, a.IdMPrk);
    EXPECT_FALSE(back.Aktif);  // found active or not
    EXPECT_EQ(back.Keterangan, "pindah");
    // The period copy shares the account's id, so an update that filtered on the id alone would
    // have changed this row too.
    EXPECT_EQ(scalar("SELECT KdMPrk FROM qoGLMPrk WHERE Periode = 1").toString(), "1100");
    // The old code still stands in period 1. The lookup must miss it there, or a renamed account
    // would go on answering to its former code.
    EXPECT_FALSE(prk.GetByKode("1100", back));
}

TEST_F(ChartTest, ADeletedAccountLeavesTheLookupsAndItsCodeGoesToANewAccount)
{
    TMPrk a = account("1100", "Kas");
    // SetHapus marks the row and does not remove it. The lookups below must all leave it out,
    // which is what frees the code for another account.
    ASSERT_TRUE(prk.SetHapus(a.IdMPrk, 4));
    EXPECT_FALSE(prk.KodeExists("1100"));
    EXPECT_EQ(prk.GetIdByKode("1100"), 0);
    TMPrk back;
    EXPECT_FALSE(prk.GetById(a.IdMPrk, back));
    // The opening balance stays but leaves the list.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoGLTSAPrk").toInt(), 1);
    TTSAPrk row;
    EXPECT_FALSE(sa.GetByIdMPrk(a.IdMPrk, row));

    TMPrk b = account("1100", "Kas Baru");
    // The deleted row keeps its id, so the new account must get a higher one. Otherwise records
    // that name the old id would suddenly belong to the new account.
    EXPECT_GT(b.IdMPrk, a.IdMPrk);
    EXPECT_EQ(prk.GetIdByKode("1100"), b.IdMPrk);
}

TEST_F(ChartTest, EntryRulesRefuseWithTheirMessageAndField)
{
    account("1100", "Kas");
    account("AB-1", "Bank A");
    // This code is a single character of four UTF-8 bytes. It is stored so that the last two cases
    // can show both sides: the same character is a duplicate, a different one is not. A collation
    // that gives all such characters one weight would refuse both.
    account("\xF0\x9F\x98\x80", "Senyum");
    const struct {
        const char* kode;
        const char* nama;
        const char* jenis;
        // Mode 1 checks a new account, mode 2 an edited one. That is why code 1100 is refused as a
        // duplicate in mode 1 but passes in mode 2, where the existing row may be the account
        // itself.
        int mode;
        const char* message;  // "" passes
        const char* field;
    } cases[] = {
        {" ", "Nama", "AKT", 1, "Field Kode Akun harus diisi.", "KdMPrk"},
        {"1100", "Nama", "AKT", 1, "Kode Akun 1100 sudah pernah ada, data tidak bisa disimpan.",
         "KdMPrk"},
        {"1100", "Nama", "AKT", 2, "", ""},
        {"1200", "", "AKT", 1, "Field Nama Akun harus diisi.", "NmMPrk"},
        {"1200", "Bank", "  ", 1, "Field Jenis Akun harus diisi.", "KdMJenisPrk"},
        {"1200", "Bank", "XYZ", 1, "Kode Jenis Akun XYZ tidak ada.", "KdMJenisPrk"},
        {"1200", "Bank", "OLD", 1, "Kode Jenis Akun OLD tidak aktif.", "KdMJenisPrk"},
        {"1200", "Bank", "AKT", 1, "", ""},
        // Codes ignore letter case, yet every character is its own.
        {"ab-1", "Nama", "AKT", 1, "Kode Akun ab-1 sudah pernah ada, data tidak bisa disimpan.",
         "KdMPrk"},
        {"\xF0\x9F\x98\x80", "Nama", "AKT", 1,
         "Kode Akun \xF0\x9F\x98\x80 sudah pernah ada, data tidak bisa disimpan.", "KdMPrk"},
        {"\xF0\x9F\x8E\x89", "Pesta", "AKT", 1, "", ""},
    };
    for (const auto& c : cases) {
        TMPrk a;
        a.KdMPrk = c.kode;
        a.NmMPrk = c.nama;
        TMJenisPrk chosen;
        QString message, field;
        // CheckRecord looks up the type from its typed code and hands back three results: the type
        // found, the message and the field at fault. A type of blanks is treated as empty, so it
        // gets the "harus diisi" message and not the one for an unknown code.
        const bool ok = prk.CheckRecord(a, c.mode, c.jenis, chosen, message, field);
        SCOPED_TRACE(std::string(c.kode) + " " + c.jenis + " mode " + std::to_string(c.mode));
        EXPECT_EQ(ok, *c.message == 0);
        EXPECT_EQ(message, QString::fromUtf8(c.message));
        EXPECT_EQ(field, QString::fromUtf8(c.field));
        // The type is filled in only when the whole record passes. A refused code or name must
        // leave it at 0 even though the type AKT itself is valid.
        EXPECT_EQ(chosen.IdMJenisPrk, ok ? aktiva.IdMJenisPrk : 0);
    }
}

TEST_F(ChartTest, TheListAndItsActiveFormShowOnlyLiveAccounts)
{
    account("1100", "Kas");
    account("1200", "Bank", false);
    TMPrk gone = account("1300", "Piutang");
    ASSERT_TRUE(prk.SetHapus(gone.IdMPrk, 1));
    // The copy puts every account into the table a second time. Without a filter on the live
    // period the counts below would be higher.
    ASSERT_TRUE(prk.CopyPeriode(0, 1));

    QString all, active;
    prk.ListSQL(false, all);
    prk.ListSQL(true, active);
    // The active form must be the plain list plus one condition. This also fixes how the text
    // ends: inside an open WHERE clause, so that callers can append their own AND lines, as the
    // type filter below does.
    EXPECT_EQ(active, all + "     AND MPrk.Aktif = 1\n");
    ASSERT_TRUE(prk.OpenSQL(all));
    EXPECT_EQ(prk.RecordCount(), 2);
    ASSERT_TRUE(prk.OpenSQL(active));
    EXPECT_EQ(prk.RecordCount(), 1);
    EXPECT_EQ(prk.FieldByName("KdMPrk").AsString(), "1100");
    // Both accounts left in the list have the fixture's type AKT, so a filter on another type must
    // return nothing. The query has to run, too, which shows that the joined type table can be
    // reached as MJenisPrk.
    ASSERT_TRUE(prk.OpenSQL(all + "     AND MJenisPrk.TipePrk = 2\n"));
    EXPECT_EQ(prk.RecordCount(), 0);
    prk.Close();
}

TEST_F(ChartTest, APeriodCopyHoldsEveryLiveRowAndClearTouchesOnlyItsPeriod)
{
    TMPrk kas = account("1100", "Kas");
    account("1200", "Bank", false);
    TMPrk gone = account("1300", "Piutang");
    // The account is deleted before the copy is made, so the copy has to carry a row that the
    // lookups no longer show.
    ASSERT_TRUE(prk.SetHapus(gone.IdMPrk, 2));
    ASSERT_TRUE(prk.CopyPeriode(0, 2));

    // Clear then copy again: exactly as many rows as the live chart, deleted ones included.
    const TMPrk read = kas;
    kas.NmMPrk = "Kas Besar";
    ASSERT_TRUE(save(prk, kas, 2, &read));
    ASSERT_TRUE(prk.ClearPeriode(3));  // nothing there: no failure
    ASSERT_TRUE(prk.ClearPeriode(2));
    ASSERT_TRUE(prk.CopyPeriode(0, 2));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoGLMPrk WHERE Periode = 2").toInt(), 3);
    // Periode is left out on purpose, as the one column in which a row and its copy must differ. A
    // column added to the table has to be added here as well, or the comparison won't cover it.
    const QString columns = "IdMPrk, KdMPrk, NmMPrk, IdMJenisPrk, IdMUserCreate, TglCreate, "
                            "IdMUserUpdate, TglUpdate, Aktif, Hapus, Keterangan";
    // UNION drops duplicate rows, so the six rows of both periods shrink to three only if each
    // copy matches its original in every listed column. One changed name would make the result
    // four.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM (SELECT " + columns + " FROM qoGLMPrk WHERE "
                     "Periode = 0 UNION SELECT " + columns +
                     " FROM qoGLMPrk WHERE Periode = 2) u")
                  .toInt(),
              3);
    EXPECT_EQ(scalar("SELECT NmMPrk FROM qoGLMPrk WHERE Periode = 2 AND IdMPrk = " +
                     SqlInt(kas.IdMPrk))
                  .toString(),
              "Kas Besar");

    // A second copy under period 4 stands next to period 2 and the live rows. Clearing period 2
    // must leave three rows in each of the other two.
    ASSERT_TRUE(prk.CopyPeriode(0, 4));
    ASSERT_TRUE(prk.ClearPeriode(2));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoGLMPrk WHERE Periode = 2").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoGLMPrk WHERE Periode = 4").toInt(), 3);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoGLMPrk WHERE Periode = 0").toInt(), 3);
}

TEST_F(ChartTest, RestoringAPeriodsChartGivesExactlyTheCopyAndNewIdsStayAboveIt)
{
    TMPrk kas = account("1100", "Kas");
    TMPrk bank = account("1200", "Bank");
    ASSERT_TRUE(prk.CopyPeriode(0, 1));
    account("1300", "Piutang");
    const TMPrk read = kas;
    kas.NmMPrk = "Kas diubah";
    ASSERT_TRUE(save(prk, kas, 2, &read));

    // The live rows have to go before the copy comes back. Otherwise account 1300, which period 1
    // never held, would survive the restore.
    ASSERT_TRUE(prk.ClearPeriode(0));
    ASSERT_TRUE(prk.CopyPeriode(1, 0));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoGLMPrk WHERE Periode = 0").toInt(), 2);
    TMPrk back;
    ASSERT_TRUE(prk.GetByKode("1100", back));
    // The restored row must have its old id, since opening balances and bookings refer to accounts
    // by id and not by code.
    EXPECT_EQ(back.IdMPrk, kas.IdMPrk);
    EXPECT_EQ(back.NmMPrk, "Kas");
    EXPECT_EQ(prk.GetIdByKode("1200"), bank.IdMPrk);
    EXPECT_FALSE(prk.KodeExists("1300"));

    // Clearing and refilling the live chart must not set the numbering back. A new account that
    // received an id already in the chart would share the references of an existing one.
    TMPrk next = account("1400", "Persediaan");
    EXPECT_GT(next.IdMPrk, bank.IdMPrk);
}

TEST_F(ChartTest, ChangedAccountsListsNewAndEditedLiveAccountsOnly)
{
    TMPrk kas = account("1100", "Kas");
    TMPrk bank = account("1200", "Bank");
    TMPrk piutang = account("1300", "Piutang");
    account("1400", "Tetap");
    ASSERT_TRUE(prk.CopyPeriode(0, 1));
    // The starting text shows that the method empties its result itself. A caller that reuses a
    // string must not be shown accounts from an earlier call.
    QString list = "stale";
    EXPECT_FALSE(prk.ChangedAccounts(1, list));
    EXPECT_EQ(list, "");

    // Five accounts now differ in their history: 1500 is new, 1100 has a new note, 1200 is
    // deleted, 1300 has another type and 1400 is untouched. Only the first two may appear in the
    // list.
    account("1500", "Baru");
    const TMPrk kasRead = kas, piutangRead = piutang;
    kas.Keterangan = "catatan";
    ASSERT_TRUE(save(prk, kas, 2, &kasRead));
    ASSERT_TRUE(prk.SetHapus(bank.IdMPrk, 1));  // deleted since: not listed
    TMJenisPrk other;
    other.KdMJenisPrk = "BIA";
    other.NmMJenisPrk = "Biaya";
    other.TipePrk = 5;
    ASSERT_TRUE(save(jenis, other, 1));
    piutang.IdMJenisPrk = other.IdMJenisPrk;  // a type change does not count
    ASSERT_TRUE(save(prk, piutang, 2, &piutangRead));

    ASSERT_TRUE(prk.ChangedAccounts(1, list));
    // The entries are split and sorted because their order in the list is not part of what is
    // checked. Each one reads as the name followed by the code in brackets.
    QStringList entries = list.split(", ");
    entries.sort();
    EXPECT_EQ(entries, QStringList({"Baru (1500)", "Kas (1100)"}));
}

// Two workstations add the same account codes at the same moment, through the save the
// account window runs (again when told to, SaveAgain): each code is saved once with its
// opening balance, the other save is refused with the duplicate-code message.
TEST_F(ChartTest, TwoWorkstationsAddingOneCodeSaveItOnce)
{
    constexpr int kCodes = 200;
    // Both threads write to these counters, hence the atomics. The threads only count; the judging
    // is done after the joins, on the main thread.
    std::atomic<int> saves{0}, refusals{0}, failures{0}, told{0};
    auto run = [&] {
        // Each thread opens its own connection. With a shared one the saves would run in a single
        // session and could not compete for the same code.
        Workstation ws;
        if (!ws.connect()) {
            ++failures;
            return;
        }
        TDBMPrk table(nullptr, ws.global.get());
        SaveAgain again(ws.global->Connection);
        for (int i = 0; i < kCodes; ++i) {
            TMPrk a;
            // The number is padded to three digits, so i = 7 gives "9-007". Both threads walk
            // through the codes in the same order, which keeps them meeting on the same code.
            a.KdMPrk = QStringLiteral("9-%1").arg(i, 3, 10, QChar('0'));
            a.NmMPrk = QStringLiteral("Akun ") + a.KdMPrk;
            a.IdMJenisPrk = aktiva.IdMJenisPrk;
            QString message;
            if (again([&] { return table.SaveRow(a, 1, a, 7, message); }))
                ++saves;
            else if (message == "Kode Akun " + a.KdMPrk + " sudah pernah ada, data tidak bisa disimpan.")
                ++refusals;
            else
                ++failures;
        }
        told += again.Told();
    };
    std::thread a(run), b(run);
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0);
    // On one server the two saves wait for each other: nobody is told to save again.
    if (clusterNodes() == 0)
        EXPECT_EQ(told.load(), 0);
    // Two threads with 200 codes make 400 attempts, and these must split evenly into 200 saves and
    // 200 refusals. The counts read from the tables then confirm that a refused save left neither
    // an account nor an opening balance behind.
    EXPECT_EQ(saves.load(), kCodes);
    EXPECT_EQ(refusals.load(), kCodes);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoGLMPrk WHERE Periode = 0 AND Hapus = 0").toInt(), kCodes);
    EXPECT_EQ(scalar("SELECT COUNT(DISTINCT KdMPrk) FROM qoGLMPrk").toInt(), kCodes);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoGLTSAPrk").toInt(), kCodes);
}

}  // namespace
