#include <QSqlQuery>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "tests/shell/RightsSupport.h"
#include "tests/support/SaveAgain.h"

using namespace ombrit::test;

namespace {

class SeedRightsTest : public ::testing::Test {
protected:
    GlobalFixture fx;
    TqoGlobal& g = fx.global();

    void SetUp() override { clearRightsTables(g); }

    // Everything the seeds write, ids included, to tell "nothing changed".
    QStringList snapshot()
    {
        QStringList all;
        for (const char* t : {"qosymhakakses", "qosymmenuitem", "qoSYMMenu", "qoSYMLevel",
                              "qoSYTLevelManager", "qoSYMUser"})
            all << rows(g, QStringLiteral("SELECT * FROM ") + QLatin1String(t) +
                               QStringLiteral(" ORDER BY 1"));
        return all;
    }
};

TEST_F(SeedRightsTest, FreshDatabaseGetsTheWholeSeed)
{
    bool ok = false;
    seedAll(g, &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(fx.dialogs.shown.isEmpty());

    EXPECT_EQ(countRows(g, "qosymhakakses"), 9);
    EXPECT_EQ(countRows(g, "qosymmenuitem"), 103);
    EXPECT_EQ(countRows(g, "qoSYMMenu"), 309);
    EXPECT_EQ(rows(g, "SELECT IdMHakAkses, KdMHakAkses, NmMHakAkses, OrderBy FROM qosymhakakses "
                      "WHERE IdMHakAkses IN (1, 9) ORDER BY 1"),
              QStringList({"1|CanAdd|CanAdd|1", "9|CanChangeCode|CanChangeCode|9"}));
    EXPECT_EQ(column(g, "SELECT IdMMenuItem FROM qosymmenuitem WHERE IsShow = 0 ORDER BY 1"),
              QStringList({"1", "2", "102"}));
    // Texts as they stand, the double space included.
    EXPECT_EQ(rows(g, "SELECT KdMMenuItem, NmMMenuItem, MenuGroup, OrderBy FROM qosymmenuitem "
                      "WHERE IdMMenuItem IN (133, 222) ORDER BY 1"),
              QStringList({"LPenyesuaianHrn|Laporan  Penyesuaian Stock Harian|10|11",
                           "TBHut|Pembayaran Hutang|20|6"}));
    // The exceptions to the masters/documents/reports pattern.
    const auto rightsOf = [&](int item) {
        return column(g, "SELECT IdMHakAkses FROM qoSYMMenu WHERE IdMMenuItem = " +
                             QString::number(item) + " ORDER BY IdMMenu")
            .join(',');
    };
    EXPECT_EQ(rightsOf(302), "1,2,4,5");
    EXPECT_EQ(rightsOf(804), "1,2,3,4");
    EXPECT_EQ(rightsOf(811), "1,2,3,4,5,6,7,9");
    EXPECT_EQ(rightsOf(905), "1,2,4,9");
    EXPECT_EQ(rightsOf(13), "2,8");
    EXPECT_EQ(rightsOf(23), "1,2,4");
    EXPECT_EQ(rightsOf(12), "8");
    EXPECT_EQ(rightsOf(3), "");
    EXPECT_EQ(rightsOf(854), "");

    EXPECT_EQ(column(g, "SELECT COUNT(*) FROM (" + TDBMMenu::AppliedRightsSQL() + ") x"),
              QStringList({"304"}));
    EXPECT_EQ(column(g, "SELECT COUNT(*) FROM (" + TDBMMenu::RightsMatrixSQL() + ") x"),
              QStringList({"100"}));
    EXPECT_EQ(rows(g, "SELECT IdMMenu, CanAccess, CanAdd, CanEdit, CanVoid, CanDelete, CanPrint, "
                      "CanReedit, CanReprint, CanRead, CanChangeCode FROM (" +
                          TDBMMenu::RightsMatrixSQL() + ") x WHERE IdMMenu IN (302, 931) "
                          "ORDER BY MenuGroup, OrderBy"),
              QStringList({"302|1|1|1|0|1|1|0|0|0|0", "931|1|0|0|0|0|0|0|0|1|0"}));

    EXPECT_EQ(rows(g, "SELECT KdMLevel, NmMLevel, OrderBy, Aktif, Hapus, IdMUserCreate "
                      "FROM qoSYMLevel"),
              QStringList({"ADMIN|Administrator|1|1|0|-1"}));
    const QString level = column(g, "SELECT IdMLevel FROM qoSYMLevel").value(0);
    // The first level holds exactly the applicable pairs of shown items.
    EXPECT_EQ(rows(g, "SELECT IdMLevel, IdMMenuItem, IdMHakAkses FROM qoSYTLevelManager "
                      "ORDER BY 2, 3"),
              rows(g, "SELECT " + level + ", IdMMenu, IdMHakAkses FROM (" + TDBMMenu::AppliedRightsSQL() +
                          ") x ORDER BY 2, 3"));
    EXPECT_EQ(countRows(g, "qoSYTLevelManager"), 304);
    EXPECT_EQ(column(g, "SELECT COUNT(*) FROM (" + TDBTLevelManager::LevelMatrixSQL() + ") x"),
              QStringList({"100"}));

    const QStringList user = rows(g, "SELECT KdMUser, NmMUser, IdMLevel, IdMUserCreate, Aktif, "
                                     "Hapus FROM qoSYMUser");
    EXPECT_EQ(user, QStringList({"qelvo|Administrator|" + level + "|-1|1|0"}));
    const QString hash = column(g, "SELECT Pwd FROM qoSYMUser").value(0);
    EXPECT_TRUE(hash.startsWith("$argon2id$")) << hash.toStdString();
    EXPECT_TRUE(PasswordMatches("qelvo", hash));
    EXPECT_FALSE(PasswordMatches("QELVO", hash));
}

TEST_F(SeedRightsTest, SeedingAgainChangesNothing)
{
    seedAll(g);
    const QStringList before = snapshot();
    TDBMMenu menu(nullptr, &g);
    EXPECT_FALSE(menu.SeedHakAkses());
    EXPECT_FALSE(menu.SeedMenuItems());
    EXPECT_FALSE(menu.SeedMenus());
    bool ok = false;
    seedAll(g, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(fx.dialogs.shown.isEmpty());
}

TEST_F(SeedRightsTest, ReseedsByRowCountOnly)
{
    seedAll(g);
    TDBMMenu menu(nullptr, &g);
    TqoQuery q(nullptr, g.Connection);

    // Captions changed by hand, count intact: left alone.
    ASSERT_TRUE(q.ExecSQL("UPDATE qosymmenuitem SET NmMMenuItem = 'Diubah' WHERE IdMMenuItem = 15"));
    EXPECT_FALSE(menu.SeedMenus());
    EXPECT_EQ(column(g, "SELECT NmMMenuItem FROM qosymmenuitem WHERE IdMMenuItem = 15"),
              QStringList({"Diubah"}));

    // One item added by hand: the items are rewritten whole and so are the pairs; the
    // grants refer to pairs and survive.
    ASSERT_TRUE(q.ExecSQL("INSERT INTO qosymmenuitem (IdMMenuItem, KdMMenuItem, NmMMenuItem, "
                          "MenuGroup, OrderBy, IsShow) VALUES (999, 'X', 'X', 0, 0, 1)"));
    const QString maxPair = column(g, "SELECT Max(IdMMenu) FROM qoSYMMenu").value(0);
    EXPECT_TRUE(menu.SeedMenus());
    EXPECT_EQ(countRows(g, "qosymmenuitem"), 103);
    EXPECT_EQ(column(g, "SELECT NmMMenuItem FROM qosymmenuitem WHERE IdMMenuItem = 15"),
              QStringList({"Master User"}));
    EXPECT_EQ(countRows(g, "qoSYMMenu"), 309);
    EXPECT_GT(column(g, "SELECT Min(IdMMenu) FROM qoSYMMenu").value(0).toInt(), maxPair.toInt());
    EXPECT_EQ(countRows(g, "qoSYTLevelManager"), 304);

    // The pairs emptied by hand: rewritten although the other two tables are intact.
    ASSERT_TRUE(q.ExecSQL("DELETE FROM qoSYMMenu"));
    EXPECT_TRUE(menu.SeedMenus());
    EXPECT_EQ(countRows(g, "qoSYMMenu"), 309);
    EXPECT_TRUE(fx.dialogs.errors().isEmpty());
}

TEST_F(SeedRightsTest, GrantSyncRemovesStalePairsAndNeverExtends)
{
    seedAll(g);
    TqoQuery q(nullptr, g.Connection);
    // A grant on a pair that is not applicable, and a pair lost from the applicable ones.
    grant(g, 1, 105, 9);
    ASSERT_TRUE(q.ExecSQL("DELETE FROM qoSYMMenu WHERE IdMMenuItem = 13 AND IdMHakAkses = 8"));
    // A pair the first level does not hold stays ungranted.
    ASSERT_TRUE(q.ExecSQL("DELETE FROM qoSYTLevelManager WHERE IdMMenuItem = 14 AND IdMHakAkses = 4"));
    TDBTLevelManager grants(nullptr, &g);
    EXPECT_TRUE(grants.SyncGrants());
    EXPECT_EQ(countRows(g, "qoSYTLevelManager"), 302);
    EXPECT_EQ(countRows(g, "qoSYTLevelManager WHERE IdMMenuItem = 105 AND IdMHakAkses = 9"), 0);
    EXPECT_EQ(countRows(g, "qoSYTLevelManager WHERE IdMMenuItem = 13 AND IdMHakAkses = 8"), 0);
    EXPECT_EQ(countRows(g, "qoSYTLevelManager WHERE IdMMenuItem = 14 AND IdMHakAkses = 4"), 0);
    EXPECT_EQ(countRows(g, "qoSYTLevelManager WHERE IdMMenuItem = 13 AND IdMHakAkses = 2"), 1);
}

TEST_F(SeedRightsTest, FirstGrantGoesToTheLowestLevelEvenDeleted)
{
    TDBMMenu(nullptr, &g).SeedMenus();
    const int deleted = addLevel(g, "LAMA", 3);
    addLevel(g, "BARU", 2);
    TDBMLevel levels(nullptr, &g);
    ASSERT_TRUE(levels.SetHapus(deleted, -1));
    EXPECT_TRUE(levels.SeedAdminLevel());  // a deleted row counts: no ADMIN
    EXPECT_EQ(countRows(g, "qoSYMLevel"), 2);
    EXPECT_TRUE(TDBTLevelManager(nullptr, &g).SyncGrants());
    EXPECT_EQ(column(g, "SELECT DISTINCT IdMLevel FROM qoSYTLevelManager"),
              QStringList({QString::number(deleted)}));
    EXPECT_EQ(countRows(g, "qoSYTLevelManager"), 304);
}

TEST_F(SeedRightsTest, FirstUserOnlyWithALevelAndAnEmptyUserTable)
{
    TDBMUser users(nullptr, &g);
    EXPECT_TRUE(users.SeedAdmin());  // no level: no user
    EXPECT_EQ(countRows(g, "qoSYMUser"), 0);

    const int level = addLevel(g, "KASIR", 5);
    g.Setting->MCF.SetValue("FirstUser_UserName", "pemilik");
    g.Setting->SEC.SetValue("FirstUser_Password", "Rahasia#1");
    EXPECT_TRUE(users.SeedAdmin());
    EXPECT_EQ(rows(g, "SELECT KdMUser, IdMLevel FROM qoSYMUser"),
              QStringList({"pemilik|" + QString::number(level)}));
    EXPECT_TRUE(PasswordMatches("Rahasia#1", column(g, "SELECT Pwd FROM qoSYMUser").value(0)));

    // A deleted user still counts as a row: no second seeded user.
    TqoQuery q(nullptr, g.Connection);
    ASSERT_TRUE(q.ExecSQL("UPDATE qoSYMUser SET Hapus = 1"));
    EXPECT_TRUE(users.SeedAdmin());
    EXPECT_EQ(countRows(g, "qoSYMUser"), 1);
}

TEST_F(SeedRightsTest, FailingInsertRollsTheSeedBackWhole)
{
    seedAll(g);
    TqoQuery q(nullptr, g.Connection);
    ASSERT_TRUE(q.ExecSQL("INSERT INTO qosymmenuitem (IdMMenuItem, KdMMenuItem) VALUES (999, 'X')"));
    ASSERT_TRUE(q.ExecSQL("DELETE FROM qoSYMMenu WHERE IdMMenuItem = 15"));
    const QStringList before = snapshot();
    ASSERT_TRUE(exec("CREATE TRIGGER trg_seed_fails BEFORE INSERT ON qosymmenuitem FOR EACH "
                     "ROW BEGIN IF NEW.IdMMenuItem = 935 THEN SIGNAL SQLSTATE '45000' SET "
                     "MESSAGE_TEXT = 'gagal'; END IF; END"));
    EXPECT_FALSE(TDBMMenu(nullptr, &g).SeedMenus());
    EXPECT_EQ(fx.dialogs.errors().size(), 1);
    EXPECT_EQ(snapshot(), before);  // items, pairs and grants as they were

    // The grant sync that follows finds the grants of the missing pairs still there, as
    // before; nothing is lost until a seed succeeds.
    ASSERT_TRUE(exec("DROP TRIGGER trg_seed_fails"));
    EXPECT_TRUE(TDBMMenu(nullptr, &g).SeedMenus());
    EXPECT_EQ(countRows(g, "qosymmenuitem"), 103);
    EXPECT_EQ(countRows(g, "qoSYMMenu"), 309);
}

// Two workstations starting at once on a fresh database end with one seed, whole, not two.
// On a cluster the later seed may be refused by a conflict: it is seeded again (SaveAgain).
TEST_F(SeedRightsTest, TwoWorkstationsSeedingAtOnce)
{
    std::mutex m;
    std::condition_variable cv;
    int ready = 0, seeded = 0;
    bool go = false;
    QStringList errors;  // under m
    std::atomic<int> failed{0};
    std::atomic<int> told{0};
    const auto station = [&](int turn) {
        // Fixtures install their dialogs globally: build them one after the other.
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return ready == turn; });
        auto own = std::make_unique<GlobalFixture>();
        ++ready;
        cv.notify_all();
        cv.wait(lock, [&] { return go; });
        lock.unlock();
        SaveAgain again(own->global().Connection);
        if (!again([&] {
                bool ok = false;
                seedAll(own->global(), &ok);
                return ok;
            }))
            ++failed;
        told += again.Told();
        lock.lock();
        // Every message of both went to the fixture built last: read once both are done.
        ++seeded;
        cv.notify_all();
        cv.wait(lock, [&] { return seeded == 2; });
        for (const ScriptedDialogs::Shown& s : own->dialogs.shown)
            if (s.text != TqoDBMySQL::ConflictText())
                errors << s.text;
        // Torn down in reverse order of building.
        cv.wait(lock, [&] { return ready == turn + 1; });
        own.reset();
        --ready;
        cv.notify_all();
    };
    std::thread a(station, 0), b(station, 1);
    {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return ready == 2; });
        go = true;
        cv.notify_all();
    }
    a.join();
    b.join();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(errors, QStringList());
    // On one server the second seed waits for the first: nobody is told to start again.
    if (clusterNodes() == 0)
        EXPECT_EQ(told, 0);
    EXPECT_EQ(countRows(g, "qosymhakakses"), 9);
    EXPECT_EQ(countRows(g, "qosymmenuitem"), 103);
    EXPECT_EQ(countRows(g, "qoSYMMenu"), 309);
    EXPECT_EQ(countRows(g, "qoSYMLevel"), 1);
    EXPECT_EQ(countRows(g, "qoSYTLevelManager"), 304);
    EXPECT_EQ(countRows(g, "qoSYMUser"), 1);
}

}  // namespace
