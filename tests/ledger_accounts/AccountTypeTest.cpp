// Account types: saves, the entry rules, the type check of an account's type field and the
// usage check before deleting.
#include "foundation/qoConstant.h"
#include "tests/ledger_accounts/AccountFixture.h"

using namespace ombrit::test;

namespace {

using AccountTypeTest = AccountTest;

// Mode 1 of save inserts and mode 2 updates. SaveRow fills the new id and the creation stamp into
// the caller's record, so t can be compared with the stored row afterwards.
TEST_F(AccountTypeTest, SaveInsertsWithTheIdOfTheInsertAndUpdateRewritesTheRow)
{
    TMJenisPrk t;
    t.KdMJenisPrk = "KAS";
    t.NmMJenisPrk = "Kas dan Bank";
    t.TipePrk = 3;
    t.OrderBy = 4;
    // The quotes must come back as typed; unescaped, the first one would end the text literal in
    // the SQL.
    t.Keterangan = "Kas 'kecil'";
    ASSERT_TRUE(save(jenis, t, 1));
    // SetUp inserted AKT and then OLD, so an id above OLD's can only belong to the new row.
    ASSERT_GT(t.IdMJenisPrk, inactive.IdMJenisPrk);
    EXPECT_EQ(jenis.GetIdByKode("KAS"), t.IdMJenisPrk);

    TMJenisPrk back;
    ASSERT_TRUE(jenis.GetById(t.IdMJenisPrk, back));
    EXPECT_EQ(back.KdMJenisPrk, "KAS");
    EXPECT_EQ(back.NmMJenisPrk, "Kas dan Bank");
    EXPECT_EQ(back.TipePrk, 3);
    EXPECT_EQ(back.OrderBy, 4);
    EXPECT_EQ(back.Keterangan, "Kas 'kecil'");
    // Stamped by the save: the saving user and the server's clock.
    EXPECT_EQ(back.IdMUserCreate, 7);
    EXPECT_TRUE(back.TglCreate.isValid());
    EXPECT_EQ(back.TglCreate, t.TglCreate);
    EXPECT_TRUE(back.Aktif);
    // Read by plain SQL, past the table class, so the check is on the stored column itself.
    EXPECT_EQ(scalar("SELECT TipePrk FROM qoGLMJenisPrk WHERE KdMJenisPrk = 'KAS'").toString(),
              "3");

    // The copy is taken before the edits because save passes it on as the record as read. Without
    // it the edited record would stand as its own original.
    const TMJenisPrk read = back;
    back.NmMJenisPrk = "Kas";
    back.TipePrk = 1;
    back.Aktif = false;
    ASSERT_TRUE(save(jenis, back, 2, &read));
    TMJenisPrk again;
    ASSERT_TRUE(jenis.GetByKode("KAS", again));
    // The same id shows that mode 2 rewrote the row and added no second one.
    EXPECT_EQ(again.IdMJenisPrk, t.IdMJenisPrk);
    EXPECT_EQ(again.NmMJenisPrk, "Kas");
    EXPECT_EQ(again.TipePrk, 1);
    EXPECT_FALSE(again.Aktif);
}

TEST_F(AccountTypeTest, AFailedInsertKeepsTheRecordWithoutAnId)
{
    TMJenisPrk t;
    t.KdMJenisPrk = QString(101, 'X');  // longer than the column
    t.NmMJenisPrk = "Terlalu panjang";
    EXPECT_FALSE(save(jenis, t, 1));
    EXPECT_EQ(t.IdMJenisPrk, 0);
    // The server's refusal in the users' words, naming the column.
    EXPECT_EQ(f.dialogs.texts(TqoDialogService::Warning),
              QStringList{"Isian KdMJenisPrk terlalu panjang, data tidak bisa disimpan."});
    // Only AKT and OLD from SetUp remain.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoGLMJenisPrk").toInt(), 2);
}

TEST_F(AccountTypeTest, DeletedTypesLeaveEveryCodeCheckAndTheirCodeCanBeUsedAgain)
{
    ASSERT_TRUE(jenis.KodeExists("AKT"));
    // SetHapus keeps the row and marks it Hapus = 1, with its second argument stored as the
    // updating user. The lookups below must therefore filter on that mark.
    ASSERT_TRUE(jenis.SetHapus(aktiva.IdMJenisPrk, 9));
    EXPECT_EQ(scalar("SELECT IdMUserUpdate FROM qoGLMJenisPrk WHERE Hapus = 1").toInt(), 9);
    EXPECT_FALSE(jenis.KodeExists("AKT"));
    EXPECT_EQ(jenis.GetIdByKode("AKT"), 0);
    TMJenisPrk gone;
    EXPECT_FALSE(jenis.GetById(aktiva.IdMJenisPrk, gone));
    EXPECT_FALSE(jenis.GetByKode("AKT", gone));

    QString message, field;
    TMJenisPrk again;
    again.KdMJenisPrk = "AKT";
    again.NmMJenisPrk = "Aktiva Baru";
    EXPECT_TRUE(jenis.CheckRecord(again, 1, message, field)) << qPrintable(message);
    ASSERT_TRUE(save(jenis, again, 1));
    // The deleted row still holds the code AKT beside the new one, so the lookup by code has to
    // pass over it and return the new id.
    EXPECT_NE(again.IdMJenisPrk, aktiva.IdMJenisPrk);
    EXPECT_EQ(jenis.GetIdByKode("AKT"), again.IdMJenisPrk);
}

TEST_F(AccountTypeTest, EntryRulesRefuseWithTheirMessageAndField)
{
    const struct {
        const char* kode;
        const char* nama;
        int mode;
        const char* message;  // "" passes
        const char* field;
    } cases[] = {
        {"", "Nama", 1, "Field Kode Jenis Akun harus diisi.", "KdMJenisPrk"},
        {"   ", "Nama", 2, "Field Kode Jenis Akun harus diisi.", "KdMJenisPrk"},
        {"AKT", "Nama", 1, "Kode Jenis Akun AKT sudah pernah ada, data tidak bisa disimpan.",
         "KdMJenisPrk"},
        {"AKT", "Nama", 2, "", ""},  // the code is tested only for a new type
        {"BARU", " ", 1, "Field Nama Jenis akun harus diisi.", "NmMJenisPrk"},
        {"BARU", "Nama", 1, "", ""},
    };
    for (const auto& c : cases) {
        TMJenisPrk t;
        t.KdMJenisPrk = c.kode;
        t.NmMJenisPrk = c.nama;
        QString message, field;
        // t has no id, so AKT in mode 2 passes because the duplicate test is skipped, not because
        // the row found is its own. The blank test runs in both modes.
        const bool ok = jenis.CheckRecord(t, c.mode, message, field);
        SCOPED_TRACE(std::string(c.kode) + " / mode " + std::to_string(c.mode));
        // An empty expected message makes the first character 0, which means the record must pass.
        EXPECT_EQ(ok, *c.message == 0);
        if (!ok) {
            EXPECT_EQ(message, QString::fromUtf8(c.message));
            EXPECT_EQ(field, QString::fromUtf8(c.field));
        }
    }
}

TEST_F(AccountTypeTest, TheTypeCheckTakesOnlyLiveActiveTypes)
{
    // Starts filled, so that the blank code below visibly clears it: a blank code is accepted and
    // leaves id 0.
    TMJenisPrk chosen = aktiva;
    QString message;
    EXPECT_TRUE(jenis.CheckKode("  ", chosen, message));
    EXPECT_EQ(chosen.IdMJenisPrk, 0);

    EXPECT_TRUE(jenis.CheckKode("AKT", chosen, message));
    EXPECT_EQ(chosen.IdMJenisPrk, aktiva.IdMJenisPrk);
    EXPECT_EQ(chosen.NmMJenisPrk, "Harta Lancar");

    // chosen still holds AKT from the call before; the id of 0 afterwards shows that a refusal
    // clears it too.
    EXPECT_FALSE(jenis.CheckKode("OLD", chosen, message));
    EXPECT_EQ(message, "Kode Jenis Akun OLD tidak aktif.");
    EXPECT_EQ(chosen.IdMJenisPrk, 0);

    EXPECT_FALSE(jenis.CheckKode("NONE", chosen, message));
    EXPECT_EQ(message, "Kode Jenis Akun NONE tidak ada.");
}

TEST_F(AccountTypeTest, TheListLabelsTheFiveCodesAndShowsOthersEmpty)
{
    // Inserted directly to get a type outside 1 to 5, which must be listed with an empty label and
    // not dropped.
    ASSERT_TRUE(exec("INSERT INTO qoGLMJenisPrk (KdMJenisPrk, NmMJenisPrk, TipePrk, Aktif) "
                        "VALUES ('ODD', 'Aneh', '7', 1)"));
    QString all, active;
    jenis.BuildListSql(false, all);
    jenis.BuildListSql(true, active);
    EXPECT_TRUE(all.endsWith('\n'));
    // Callers append conditions to this text, so it must end in a newline and already have its
    // WHERE.
    EXPECT_EQ(active, all + "     AND MJenisPrk.Aktif = 1\n");

    ASSERT_TRUE(jenis.OpenSQL(all + " ORDER BY KdMJenisPrk"));
    QStringList rows;
    for (; !jenis.Eof(); jenis.Next())
        rows << jenis.FieldByName("KdMJenisPrk").AsString() + '=' +
                    jenis.FieldByName("TipePrkStr").AsString();
    jenis.Close();
    EXPECT_EQ(rows, QStringList({"AKT=Aktiva", "ODD=", "OLD=Biaya"}));

    ASSERT_TRUE(jenis.OpenSQL(all + "     AND TipePrk = 5\n"));
    EXPECT_EQ(jenis.RecordCount(), 1);
    ASSERT_TRUE(jenis.OpenSQL(active));
    // AKT and ODD are active, OLD is not.
    EXPECT_EQ(jenis.RecordCount(), 2);
    jenis.Close();
    // 0 and 6 lie just outside the valid codes and must give an empty text.
    for (int code = 0; code <= 6; ++code)
        EXPECT_EQ(TipePrkStr(code), code >= 1 && code <= 5
                                        ? QString::fromUtf8(AccountGroupNames[code])
                                        : QString());
}

TEST_F(AccountTypeTest, InUseByAnyChartPeriodAndRefusedWhenTheCheckCannotRun)
{
    QString message;
    EXPECT_FALSE(jenis.CheckInUse(aktiva.IdMJenisPrk, "Harta Lancar", message));

    // An account deleted from the live chart that still stands in a period's copy.
    TMPrk a = account("1100", "Kas");
    ASSERT_TRUE(prk.ClearPeriode(1));
    // Period 0 is the live chart. The copy has to come before SetHapus, so that period 1 keeps the
    // account undeleted.
    ASSERT_TRUE(prk.CopyPeriode(0, 1));
    ASSERT_TRUE(prk.SetHapus(a.IdMPrk, 1));
    EXPECT_TRUE(jenis.CheckInUse(aktiva.IdMJenisPrk, "Harta Lancar", message));
    EXPECT_EQ(message, "Jenis akun Harta Lancar sudah pernah digunakan pada master akun.");

    ASSERT_TRUE(prk.ClearPeriode(1));
    // With the copy cleared, only the deleted account in the live chart still names the type, and
    // that does not count as use.
    EXPECT_FALSE(jenis.CheckInUse(aktiva.IdMJenisPrk, "Harta Lancar", message));

    // Taking the table away makes the usage query fail. The result is held in used until the table
    // is back, because SetUp of the next test needs it.
    ASSERT_TRUE(exec("RENAME TABLE qoGLMPrk TO qoGLMPrk_away"));
    const bool used = jenis.CheckInUse(aktiva.IdMJenisPrk, "Harta Lancar", message);
    ASSERT_TRUE(exec("RENAME TABLE qoGLMPrk_away TO qoGLMPrk"));
    // A check that cannot run answers "in use", so the type is not deleted on a guess.
    EXPECT_TRUE(used);
    EXPECT_EQ(message,
              "Pemakaian jenis akun Harta Lancar tidak dapat diperiksa, data tidak bisa dihapus.");
    EXPECT_EQ(f.dialogs.errors().size(), 1);
}

}  // namespace
