/*
 * Checks what rights a user gets, how users and levels are looked up, when a row counts as in use
 * and how a level's grants are stored. SetUp gives each fixture test the same seeded rows and two
 * configured accounts; the test then adds levels, users and grants through helpers, calls the data
 * objects on the same connection and compares results, message texts and stored rows. One test
 * stands outside the fixture and runs the same calls on a database without tables, to see what
 * they answer when a query fails. Since a failed query also refuses, several tests end by checking
 * that no error dialog was shown.
 */
#include "tests/shell/RightsSupport.h"

using namespace ombrit::test;

namespace {

// A seeded database with the built-in accounts configured.
class UserRightsTest : public ::testing::Test {
protected:
    // Must stay above g: members are initialised in the order of their declaration, and g refers
    // to the object that fx hands out.
    GlobalFixture fx;
    TqoGlobal& g = fx.global();

    // Clearing comes before seeding, so rows of an earlier test cannot reach this one. The two
    // accounts live in the settings, not in a table; the tests reach them as ids -1 and -2.
    void SetUp() override
    {
        clearRightsTables(g);
        seedAll(g);
        g.Setting->Developer = {"dev", "devpass"};
        g.Setting->ReservedUser = {"res", "respass"};
    }

    // The ids the seeds gave the first level and user: a cluster node draws ids of its own.
    int adminLevel() { return column(g, "SELECT IdMLevel FROM qoSYMLevel WHERE KdMLevel = 'ADMIN'").value(0).toInt(); }
    int firstUser() { return column(g, "SELECT IdMUser FROM qoSYMUser WHERE KdMUser = 'qelvo'").value(0).toInt(); }
};

// The rights check answers from the grants of the user's level on shown items.
TEST_F(UserRightsTest, HasRightCases)
{
    const int admin = adminLevel();
    const int kasir = addLevel(g, "KASIR", 5);
    grant(g, kasir, 105, 1);   // add on Master Barang
    grant(g, kasir, 102, 1);   // hidden item: never counts
    grant(g, kasir, 931, 9);   // pair not applicable, still counts until the next start
    const int gudang = addLevel(g, "GUDANG", 6, /*Aktif=*/false);
    grant(g, gudang, 111, 8);  // an inactive level's grants count

    TDBMUser db(nullptr, &g);
    TMUser dev, res, adm, ksr, gdg, none;
    ASSERT_TRUE(db.GetById(-1, dev));
    ASSERT_TRUE(db.GetById(-2, res));
    // addUser returns the new row's id and GetById loads it. An inactive user such as ksr loads as
    // well, and HasRight then works from the loaded record.
    ASSERT_TRUE(db.GetById(addUser(g, "adm", "adm", admin), adm));
    ASSERT_TRUE(db.GetById(addUser(g, "ksr", "ksr", kasir, /*Aktif=*/false), ksr));
    ASSERT_TRUE(db.GetById(addUser(g, "gdg", "gdg", gudang), gdg));
    // Not loaded from a row: only the id is set, so there is no level whose grants could be found.
    none.IdMUser = 99;

    // A right of 0 asks whether the menu has any right at all; 1 is add, 2 edit, 8 read and 9
    // change code, as the case names say.
    struct Case {
        const char* what;
        const TMUser* user;
        int menu;
        int right;
        bool expected;
    };
    // Read kasir's lines against the grants above: 105 with right 1 is granted, so right 1 and
    // right 0 are true and right 2 is false. 102 was granted too, but a hidden item refuses before
    // the grant counts. The developer passes both barriers, even for a menu without a row.
    const Case cases[] = {
        {"developer, unknown menu 3", &dev, 3, 1, true},
        {"developer, hidden item", &dev, 102, 0, true},
        {"reserved, menu 854", &res, 854, 8, true},
        {"admin: add on Master Barang", &adm, 105, 1, true},
        {"admin: read is not applicable there", &adm, 105, 8, false},
        {"admin: any right on a report", &adm, 931, 0, true},
        {"admin: hidden item", &adm, 102, 0, false},
        {"admin: Back Up is hidden", &adm, 1, 2, false},
        {"admin: menu 3 has no row", &adm, 3, 0, false},
        {"admin: menu 854 has no row", &adm, 854, 0, false},
        {"admin: change code on accounts", &adm, 906, 9, true},
        {"kasir (inactive user): granted add", &ksr, 105, 1, true},
        {"kasir: edit not granted", &ksr, 105, 2, false},
        {"kasir: any right on 105", &ksr, 105, 0, true},
        {"kasir: nothing on 106", &ksr, 106, 0, false},
        {"kasir: hidden item despite grant", &ksr, 102, 1, false},
        {"kasir: grant outside the applicable pairs", &ksr, 931, 9, true},
        {"gudang: inactive level still counts", &gdg, 111, 8, true},
        {"no level", &none, 105, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db.HasRight(*c.user, c.menu, c.right), c.expected) << c.what;

    // The wrappers ask their own right.
    EXPECT_TRUE(db.CanAdd(adm, 211));
    EXPECT_TRUE(db.CanEdit(adm, 211));
    EXPECT_TRUE(db.CanVoid(adm, 211));
    EXPECT_TRUE(db.CanDelete(adm, 211));
    EXPECT_TRUE(db.CanPrint(adm, 211));
    EXPECT_TRUE(db.CanReedit(adm, 211));
    EXPECT_TRUE(db.CanReprint(adm, 211));
    // The admin level holds only the rights that apply to a menu. Menu 211 has neither read nor
    // change code, while 231 (211 + 20) gives the first and 811 the second.
    EXPECT_FALSE(db.CanRead(adm, 211));
    EXPECT_FALSE(db.CanChangeCode(adm, 211));
    EXPECT_TRUE(db.CanRead(adm, 211 + 20));
    EXPECT_TRUE(db.CanChangeCode(adm, 811));
    EXPECT_TRUE(db.HasAnyRight(adm, 211));

    // Nothing is cached: a grant removed counts from the next check on.
    EXPECT_TRUE(TDBTLevelManager(nullptr, &g).DeleteGrants(kasir));
    // The same record and the same db object had this right in the table above, so the new answer
    // can only come from asking the database again.
    EXPECT_FALSE(db.CanAdd(ksr, 105));
    // A failed query would also answer false, so the refusals above prove something only if no
    // error was shown.
    EXPECT_TRUE(fx.dialogs.errors().isEmpty());
}

// On a database whose queries fail the checks refuse: no right, and in use.
TEST(UserRightsFailClosed, FailingQueriesRefuse)
{
    const QString bare = databaseName() + "_bare";
    {
        QSqlDatabase admin = openConnection("ombrit_bare_admin", QString());
        QSqlQuery q(admin);
        // IF NOT EXISTS lets the test start even when a run that broke off has left the database
        // behind.
        ASSERT_TRUE(q.exec("CREATE DATABASE IF NOT EXISTS `" + bare + "`"));
    }
    {
        // The program's account is granted on the program's tables, which a bare database
        // lacks: the test account stands in for it here.
        GlobalFixture fx(bare, qEnvironmentVariable("OMBRIT_DB_USER"), qEnvironmentVariable("OMBRIT_DB_PASSWORD"));
        TqoGlobal& g = fx.global();
        TDBMUser db(nullptr, &g);
        TMUser user;
        // Filled by hand, as there is no user table to load it from.
        user.IdMUser = 5;
        user.IdMLevel = 1;
        EXPECT_FALSE(db.HasRight(user, 105, 1));
        EXPECT_FALSE(db.HasAnyRight(user, 105));
        // One error for each of the two checks: a refusal caused by a failed query is reported.
        EXPECT_EQ(fx.dialogs.errors().size(), 2);
        TMUser dev;
        dev.IsDeveloper = true;
        EXPECT_TRUE(db.HasRight(dev, 105, 1));  // asks nothing

        // For a delete, "in use" is the refusing answer. A query that fails must therefore give
        // true, with a text saying that the check could not be made instead of naming a table.
        QString message;
        EXPECT_TRUE(db.CheckInUse(5, "Budi", message));
        EXPECT_EQ(message, "Pemakaian user Budi tidak dapat diperiksa, data tidak bisa dihapus.");
        message.clear();
        EXPECT_TRUE(TDBMLevel(nullptr, &g).CheckInUse(1, "Kasir", message));
        EXPECT_EQ(message, "Pemakaian level Kasir tidak dapat diperiksa, data tidak bisa dihapus.");

        // Look-ups answer false and leave the record as it was.
        TMUser kept;
        kept.KdMUser = "lama";
        EXPECT_FALSE(db.GetByKode("budi", kept));
        EXPECT_EQ(kept.KdMUser, "lama");
        EXPECT_FALSE(TDBMMenu(nullptr, &g).SeedMenus());
        EXPECT_FALSE(db.SeedAdmin());
    }
    QSqlDatabase admin = openConnection("ombrit_bare_admin", QString());
    QSqlQuery q(admin);
    q.exec("DROP DATABASE IF EXISTS `" + bare + "`");
}

// The codes of the built-in accounts come from the settings, while their ids and names are fixed.
TEST_F(UserRightsTest, BuiltInAccountsAndLookups)
{
    TDBMUser db(nullptr, &g);
    TMUser u;
    ASSERT_TRUE(db.GetById(-1, u));
    EXPECT_EQ(u.KdMUser, "dev");
    EXPECT_EQ(u.NmMUser, "Developer");
    EXPECT_TRUE(u.IsDeveloper);
    EXPECT_FALSE(u.IsReserved);
    // Level 0 is no level: the rights of these accounts do not come from grants.
    EXPECT_EQ(u.IdMLevel, 0);
    ASSERT_TRUE(db.GetById(-2, u));
    EXPECT_EQ(u.NmMUser, "Reserved");
    EXPECT_TRUE(u.IsReserved);
    // A marker: the failed look-up of -3 must leave it in place, so a caller learns of a miss from
    // the result, not from the record.
    u.KdMUser = "tetap";
    EXPECT_FALSE(db.GetById(-3, u));
    EXPECT_EQ(u.KdMUser, "tetap");

    EXPECT_TRUE(db.KodeExists("dev"));
    EXPECT_TRUE(db.KodeExists("res"));
    EXPECT_FALSE(db.KodeExists("Dev"));  // letter case counts
    EXPECT_TRUE(db.KodeExists("qelvo"));
    EXPECT_FALSE(db.KodeExists("QELVO"));
    // Negative ids are real here and 0 means not found. A caller testing for "> 0" would take the
    // built-in accounts as missing.
    EXPECT_EQ(db.GetIdByKode("dev"), -1);
    EXPECT_EQ(db.GetIdByKode("res"), -2);
    // Guards the next check: without a seeded user both sides could be 0 and would still be equal.
    EXPECT_GT(firstUser(), 0);
    EXPECT_EQ(db.GetIdByKode("qelvo"), firstUser());
    EXPECT_EQ(db.GetIdByKode("siapa"), 0);

    // A live user named like the developer shadows the built-in account.
    const int shadow = addUser(g, "dev", "x", adminLevel());
    ASSERT_TRUE(db.GetByKode("dev", u));
    EXPECT_EQ(u.IdMUser, shadow);
    EXPECT_FALSE(u.IsDeveloper);
}

// An account that is not configured has no code, and a search for a blank code must not match it,
// or it would load the developer's record.
TEST_F(UserRightsTest, UnsetBuiltInNamesMatchNothing)
{
    g.Setting->Developer = {};
    g.Setting->ReservedUser = {};
    TDBMUser db(nullptr, &g);
    TMUser u;
    EXPECT_FALSE(db.GetByKode("", u));
    EXPECT_FALSE(db.KodeExists(""));
    EXPECT_EQ(db.GetIdByKode(""), 0);
}

// The check walks the tables in a fixed order and its message names the first hit. The rows stay
// from case to case, and each new hit belongs to a table that is asked before the previous one:
// posting, then units, then users.
TEST_F(UserRightsTest, UserInUseWhereverItsWorkLives)
{
    TDBMUser db(nullptr, &g);
    const int budi = addUser(g, "budi", "budi", 1, true, /*Creator=*/-1);
    TqoQuery q(nullptr, g.Connection);
    QString message;
    // Creator or updater of the own row only: may be deleted.
    ASSERT_TRUE(q.ExecSQL("UPDATE qoSYMUser SET IdMUserCreate = " + QString::number(budi) +
                          ", IdMUserUpdate = " + QString::number(budi) +
                          " WHERE IdMUser = " + QString::number(budi)));
    EXPECT_FALSE(db.CheckInUse(budi, "Budi", message));
    EXPECT_TRUE(message.isEmpty());

    struct Case {
        const char* what;
        QString insert;
        QString message;
    };
    const QString id = QString::number(budi);
    const Case cases[] = {
        {"a deleted unit does not count",
         "INSERT INTO qoINMStn (KdMStn, IdMUserCreate, Hapus) VALUES ('PCS', " + id + ", 1)", ""},
        {"posting only", "INSERT INTO qoGLPosting (Periode, IdMUserPosted) VALUES (1, " + id + ")",
         "User Budi sudah pernah melakukan prepared atau posting."},
        {"a live unit comes first",
         "INSERT INTO qoINMStn (KdMStn, IdMUserUpdate, Hapus) VALUES ('BOX', " + id + ", 0)",
         "User Budi sudah pernah melakukan update pada master satuan."},
        {"another user he created comes first of all",
         "INSERT INTO qoSYMUser (KdMUser, IdMUserCreate) VALUES ('ani', " + id + ")",
         "User Budi sudah pernah melakukan update pada master user."},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(q.ExecSQL(c.insert)) << c.what;
        message.clear();
        // The expected result follows from the message: no text means not in use.
        EXPECT_EQ(db.CheckInUse(budi, "Budi", message), !c.message.isEmpty()) << c.what;
        EXPECT_EQ(message, c.message) << c.what;
    }
    // A failed query would answer "in use" as well, so this shows that the results came from rows
    // found.
    EXPECT_TRUE(fx.dialogs.errors().isEmpty());
}

TEST_F(UserRightsTest, LevelLookupsAndUse)
{
    TDBMLevel db(nullptr, &g);
    const int lama = addLevel(g, "LAMA", 4);
    const int pasif = addLevel(g, "PASIF", 4, /*Aktif=*/false);
    // The row is marked as deleted, not removed. From here look-ups pass over LAMA, while PASIF,
    // which is only inactive, is still found.
    ASSERT_TRUE(db.SetHapus(lama, -1));
    TMLevel l;
    l.KdMLevel = "tetap";
    EXPECT_FALSE(db.GetById(lama, l));
    EXPECT_EQ(l.KdMLevel, "tetap");
    ASSERT_TRUE(db.GetById(pasif, l));
    EXPECT_FALSE(l.Aktif);
    EXPECT_EQ(l.OrderBy, 4);
    EXPECT_FALSE(db.KodeExists("LAMA"));  // a deleted level's code is free again
    EXPECT_EQ(db.GetIdByKode("LAMA"), 0);
    EXPECT_TRUE(db.KodeExists("PASIF"));
    EXPECT_EQ(db.GetIdByKode("PASIF"), pasif);
    // Leaves the ADMIN row in l; the update further down changes that row through l.IdMLevel.
    ASSERT_TRUE(db.GetByKode("ADMIN", l));
    EXPECT_EQ(l.NmMLevel, "Administrator");

    QString message;
    EXPECT_TRUE(db.CheckInUse(adminLevel(), "Administrator", message));  // the seeded user holds it
    EXPECT_EQ(message, "Level Administrator sudah pernah digunakan pada master user.");
    message.clear();
    EXPECT_FALSE(db.CheckInUse(pasif, "Pasif", message));
    EXPECT_TRUE(message.isEmpty());

    // The update keeps the creator and stamps the updater.
    l.IdMUserCreate = 77;
    l.IdMUserUpdate = 5;
    l.NmMLevel = "Admin Utama";
    ASSERT_TRUE(db.UpdateRow(l));
    // The creator is still the seed's -1, although the record said 77; the updater is the 5 from
    // the record.
    EXPECT_EQ(rows(g, "SELECT NmMLevel, IdMUserCreate, IdMUserUpdate FROM qoSYMLevel WHERE "
                      "IdMLevel = " + QString::number(l.IdMLevel)),
              QStringList({"Admin Utama|-1|5"}));

    // Grants are replaced whole.
    TDBTLevelManager grants(nullptr, &g);
    // The grants are passed as the inside of a VALUES list, without the outermost brackets. For a
    // level with id 12 the text reads "12, 105, 1) , (12, 105, 2", which makes two rows.
    ASSERT_TRUE(grants.SaveGrants(pasif, QString::number(pasif) + ", 105, 1) , (" +
                                             QString::number(pasif) + ", 105, 2"));
    ASSERT_TRUE(grants.SaveGrants(pasif, QString::number(pasif) + ", 106, 4"));
    // GrantedSQL is a whole SELECT, so it stands in brackets with an alias. Only the row of the
    // second save is left; both rows on 105 went with it.
    EXPECT_EQ(rows(g, "SELECT IdMMenu, IdMHakAkses FROM (" + TDBTLevelManager::GrantedSQL() +
                          ") x WHERE IdMLevel = " + QString::number(pasif)),
              QStringList({"106|4"}));
    // A blank text means no grants: the old rows go and none are added.
    ASSERT_TRUE(grants.SaveGrants(pasif, "  "));
    EXPECT_EQ(countRows(g, "qoSYTLevelManager WHERE IdMLevel = " + QString::number(pasif)), 0);
}

}  // namespace
