// The level windows: who may change which level, which ranks and which rights he may give,
// and the rights grid as it loads and saves.
#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableWidget>
#include <memory>

#include "forms/qoStdCtrls.h"
#include "shell/qoSYMLevelForm.h"
#include "shell/qoSYMLevelInputForm.h"
#include "tests/admin/AdminSupport.h"

using namespace ombrit::test;

namespace {

// Tests the level list and entry windows for what an acting user may change and for how the rights
// grid loads and saves. A smaller rank number is a stronger level. Most cases act as budi, whose
// level MGR has rank 3 and a few rights, while the developer is the user without those limits.
// Grid changes go through the window's own methods and ActionSave, then grantsOf() reads the
// stored rights back.
constexpr int LevelMenu = 14;

class LevelWindows : public AdminTest {
protected:
    int admin = 0, mgr = 0, spv = 0, stf = 0, budi = 0;

    void SetUp() override
    {
        AdminTest::SetUp();
        admin = TDBMLevel(nullptr, &g).GetIdByKode(QStringLiteral("ADMIN"));
        // MGR and SPV share rank 3 on purpose: it separates the rule about one's own level from
        // the rule about stronger levels.
        mgr = addLevel(g, QStringLiteral("MGR"), 3);
        spv = addLevel(g, QStringLiteral("SPV"), 3);
        stf = addLevel(g, QStringLiteral("STF"), 5);
        // Budi thus holds rights 1, 2 and 4 on the level menu and, below, only right 1 on menu 15.
        // The missing right 2 there is what the grid test builds on.
        for (int right : {1, 2, 4})
            grant(g, mgr, LevelMenu, right);
        grant(g, mgr, 15, 1);
        budi = addUser(g, QStringLiteral("budi"), QStringLiteral("rahasia"), mgr);
    }

    // Modes used here are 1 for a new level, 2 for editing and 3 for viewing. The window gets
    // pointers to actor and record and writes the saved values into record, so both must outlive
    // it.
    std::unique_ptr<TFormqoSYMLevelInput> entry(TMUser& actor, TMLevel& record, int mode)
    {
        std::unique_ptr<TFormqoSYMLevelInput> w(
            CreateForm<TFormqoSYMLevelInput>(nullptr, &g, &actor, LevelMenu, &record, mode));
        w->show();
        return w;
    }
    // Rows of RightApplies count from 1 and column 0 holds the menu number, while the visible grid
    // counts from 0: row r here is grid row r - 1. The result is -1 when the menu has no row.
    static int rowOf(const TFormqoSYMLevelInput& w, int menu)
    {
        for (int r = 1; r <= TFormqoSYMLevelInput::MaxRows; ++r)
            if (w.RightApplies[0][r] == menu)
                return r;
        return -1;
    }
    // Each grant reads as menu:right, such as "14:1". Sorting is by number, so menu 14 comes
    // before 101.
    QStringList grantsOf(int levelId)
    {
        return column(g, "SELECT Concat(IdMMenuItem, ':', IdMHakAkses) FROM qoSYTLevelManager WHERE IdMLevel = " +
                             SqlInt(levelId) + " ORDER BY IdMMenuItem, IdMHakAkses");
    }
};

TEST_F(LevelWindows, ActingUsersChangeOnlyWeakerLevelsAndNeverTheirOwn)
{
    struct Case {
        const char* name;
        bool developer;
        const char* target;
        bool deleting;
        QString warning;  // empty: the change goes through
    };
    // Cases share the database, so their order counts. ADMIN is refused to budi before the
    // developer changes it, otherwise the changed text would already be there, and STF is deleted
    // only after it has been edited.
    const QList<Case> cases = {
        {"weaker level", false, "STF", false, {}},
        {"same rank, other level", false, "SPV", false, {}},
        {"own level", false, "MGR", false, "Level MGR adalah level anda sendiri, tidak dapat diubah."},
        {"stronger level", false, "ADMIN", false, "Hak akses level ADMIN lebih tinggi dari hak akses level anda."},
        {"delete stronger", false, "ADMIN", true, "Hak akses level ADMIN lebih tinggi dari hak akses level anda."},
        {"delete own", false, "MGR", true, "Level MGR adalah level anda sendiri, tidak dapat dihapus."},
        {"delete weaker", false, "STF", true, {}},
        {"developer, strongest level", true, "ADMIN", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fx.dialogs.clear();
        TMUser actor = c.developer ? dev : user(budi);
        TMLevel target;
        ASSERT_TRUE(TDBMLevel(nullptr, &g).GetByKode(QLatin1String(c.target), target));
        if (c.deleting) {
            std::unique_ptr<TFormqoSYMLevel> list(CreateForm<TFormqoSYMLevel>(nullptr, &g, actor, LevelMenu, QString()));
            list->show();
            list->RefreshLocate(QStringLiteral("IdMLevel"), target.IdMLevel);
            fx.dialogs.answers.push_back(TqoDialogService::Yes);
            list->DeleteRecord();
            // Deleting sets the Hapus mark and keeps the row, so a refused delete is seen as a
            // mark that is still 0.
            EXPECT_EQ(scalarText("SELECT Hapus FROM qoSYMLevel WHERE IdMLevel = " + SqlInt(target.IdMLevel)),
                      c.warning.isEmpty() ? QStringLiteral("1") : QStringLiteral("0"));
        } else {
            auto w = entry(actor, target, 2);
            w->EditKeterangan->setPlainText(QStringLiteral("diubah"));
            w->ActionSave->trigger();
            // The stored text must have changed exactly when no warning is expected, which catches
            // both a lost save and a refusal that wrote anyway.
            EXPECT_EQ(scalarText("SELECT Keterangan FROM qoSYMLevel WHERE IdMLevel = " + SqlInt(target.IdMLevel)) ==
                          QStringLiteral("diubah"),
                      c.warning.isEmpty());
        }
        EXPECT_EQ(warnings(), c.warning.isEmpty() ? QStringList() : QStringList{c.warning});
    }
}

TEST_F(LevelWindows, RanksStrongerThanTheActorsOwnAreNotGiven)
{
    TMUser actor = user(budi);
    struct Case {
        int rank;
        QString warning;
    };
    // Rank 2 is just above budi's 3 and refused; his own rank and the weaker 10 are allowed.
    for (const Case& c : QList<Case>{{2, "Urutan 2 lebih tinggi dari urutan level anda."}, {3, {}}, {10, {}}}) {
        SCOPED_TRACE(c.rank);
        fx.dialogs.clear();
        TMLevel record;
        auto w = entry(actor, record, 1);
        auto* model = qobject_cast<QStandardItemModel*>(w->EditOrderBy->model());
        ASSERT_NE(model, nullptr);
        // List positions count from 0, so rank 3 is item 2. A rank he may not give is shown but
        // disabled.
        EXPECT_EQ(model->item(c.rank - 1)->isEnabled(), c.warning.isEmpty());
        const QString kode = QStringLiteral("R%1").arg(c.rank);
        w->EditKode->setText(kode);
        w->EditNama->setText(QStringLiteral("Rank"));
        // Code can select an entry that a user could not click, so the check in the save itself is
        // reached.
        w->EditOrderBy->setCurrentIndex(c.rank - 1);
        w->ActionSave->trigger();
        EXPECT_EQ(warnings(), c.warning.isEmpty() ? QStringList() : QStringList{c.warning});
        EXPECT_EQ(scalarText("SELECT OrderBy FROM qoSYMLevel WHERE Hapus = 0 AND KdMLevel = " + SqlStr(kode)),
                  c.warning.isEmpty() ? QString::number(c.rank) : QStringLiteral("<none>"));
    }
}

TEST_F(LevelWindows, ALevelWithoutAValidRankIsNotSavedWithOne)
{
    // The value is written with SQL because 0 is not a rank to choose in the window.
    ASSERT_TRUE(g.Query->ExecSQL("UPDATE qoSYMLevel SET OrderBy = 0 WHERE IdMLevel = " + SqlInt(stf)));
    TMLevel record = level(stf);
    auto w = entry(dev, record, 2);
    // No entry is selected for the unknown rank. Falling back to the first one would turn the
    // level into the strongest on the next save.
    EXPECT_EQ(w->EditOrderBy->currentIndex(), -1);
    w->ActionSave->trigger();
    EXPECT_EQ(warnings(), QStringList{QStringLiteral("Field Urutan harus diisi.")});
    EXPECT_EQ(scalarText("SELECT OrderBy FROM qoSYMLevel WHERE IdMLevel = " + SqlInt(stf)), QStringLiteral("0"));
}

TEST_F(LevelWindows, OnlyRightsTheActorHoldsAreTickedOrUnticked)
{
    // STF holds a right the acting user lacks (users: Edit), given by the developer.
    grant(g, stf, 15, 2);
    TMUser actor = user(budi);

    TMLevel record;
    auto w = entry(actor, record, 1);
    // The row numbers are used again for the second window below, as the grid lists the same menus
    // in each.
    const int levels = rowOf(*w, LevelMenu), users = rowOf(*w, 15);
    ASSERT_GT(levels, 0);
    ASSERT_GT(users, 0);
    w->StringGridSelectCell(2, users);  // Edit on users: not his
    EXPECT_EQ(w->RightGranted[2][users], 0);
    // Selecting all must skip the cells budi has no right to, and not only the single click above.
    w->ActionSelectAllExecute();
    EXPECT_EQ(w->RightGranted[1][levels], 1);
    EXPECT_EQ(w->RightGranted[1][users], 1);
    EXPECT_EQ(w->RightGranted[2][users], 0);
    EXPECT_EQ(w->StringGrid->item(levels - 1, 1)->text(), QStringLiteral("v"));
    w->EditKode->setText(QStringLiteral("NEW"));
    w->EditNama->setText(QStringLiteral("Baru"));
    // Position 4 is rank 5, weaker than his own, so the rank rule does not interfere with the
    // check on rights.
    w->EditOrderBy->setCurrentIndex(4);
    // A tick slipped past the grid is still refused by the save.
    w->RightGranted[2][users] = 1;
    w->ActionSave->trigger();
    ASSERT_EQ(warnings().size(), 1);
    EXPECT_TRUE(warnings().first().startsWith(QStringLiteral("Hak akses Edit pada menu ")));
    EXPECT_TRUE(warnings().first().endsWith(QStringLiteral(" tidak anda miliki, tidak dapat diberikan.")));
    w->RightGranted[2][users] = 0;
    fx.dialogs.clear();
    w->ActionSave->trigger();
    EXPECT_TRUE(warnings().isEmpty());
    const int created = TDBMLevel(nullptr, &g).GetIdByKode(QStringLiteral("NEW"));
    // Selecting all gave exactly the four grants that MGR holds.
    EXPECT_EQ(grantsOf(created), (QStringList{"14:1", "14:2", "14:4", "15:1"}));

    // Editing STF keeps the grant he could not have given, and he cannot take it away.
    TMLevel target = level(stf);
    auto e = entry(actor, target, 2);
    EXPECT_EQ(e->RightGranted[2][users], 1);
    e->StringGridSelectCell(2, users);
    e->ActionClearAllExecute();
    EXPECT_EQ(e->RightGranted[2][users], 1);
    e->ActionSave->trigger();
    EXPECT_TRUE(warnings().isEmpty());
    // The save must write back a grant the actor could not touch, or editing a level would
    // silently take rights away.
    EXPECT_EQ(grantsOf(stf), QStringList{"15:2"});
}

TEST_F(LevelWindows, TheGridShowsWhatWasSavedAndIsReadOnlyInViewMode)
{
    TMLevel record;
    auto w = entry(dev, record, 1);
    const int levels = rowOf(*w, LevelMenu), units = rowOf(*w, 101);
    EXPECT_EQ(w->StringGrid->rowCount(), 100);
    // Every menu name shows whole, so rights of menus with a common beginning are told apart.
    const QFontMetrics bold(w->StringGrid->item(0, 0)->font());
    // Qt's item views keep this margin on both sides of a cell's text, so the column needs the
    // text width plus twice the margin.
    const int margins = 2 * (w->StringGrid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    for (int r = 0; r < w->StringGrid->rowCount(); ++r) {
        const QString name = w->StringGrid->item(r, 0)->text();
        EXPECT_GE(w->StringGrid->columnWidth(0), bold.horizontalAdvance(name) + margins) << name.toStdString();
    }
    w->StringGridSelectCell(1, levels);
    w->StringGridSelectCell(4, units);
    w->StringGridSelectCell(3, units);  // Void does not apply to units: nothing happens
    EXPECT_EQ(w->RightGranted[3][units], 0);
    w->EditKode->setText(QStringLiteral("GDG"));
    w->EditNama->setText(QStringLiteral("Gudang"));
    w->ActionSave->trigger();
    ASSERT_TRUE(warnings().isEmpty()) << warnings().join('|').toStdString();
    // The save fills the new id into the caller's record, which the checks below use.
    ASSERT_NE(record.IdMLevel, 0);
    EXPECT_EQ(grantsOf(record.IdMLevel), (QStringList{"14:1", "101:4"}));
    // No rank was chosen, so a new level ends up with 10 and not with a strong rank.
    EXPECT_EQ(record.OrderBy, 10);

    TMLevel again = level(record.IdMLevel);
    auto v = entry(dev, again, 3);
    // Ticks are collected from the visible cells, not from RightGranted, so this checks what the
    // user sees. Column 0 is the menu name, columns 1 to 9 are the rights, and r + 1 turns the
    // grid row into the row of RightApplies.
    QStringList ticked;
    for (int r = 0; r < v->StringGrid->rowCount(); ++r)
        for (int c = 1; c < 10; ++c)
            if (v->StringGrid->item(r, c)->text() == QStringLiteral("v"))
                ticked << QStringLiteral("%1:%2").arg(v->RightApplies[0][r + 1]).arg(c);
    EXPECT_EQ(ticked.size(), 2);
    EXPECT_TRUE(ticked.contains("14:1") && ticked.contains("101:4"));
    // The developer could tick this cell in the other modes, so only view mode can be what holds
    // it at 0.
    v->StringGridSelectCell(2, levels);
    v->ActionSelectAllExecute();
    EXPECT_EQ(v->RightGranted[2][levels], 0);
}

}  // namespace
