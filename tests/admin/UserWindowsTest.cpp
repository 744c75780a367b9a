// The user windows and the password change: rank limits, the user's checks, and that only a
// password change writes a password.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "forms/qoStdCtrls.h"
#include "shell/MainFormRegistry.h"
#include "platform/ui/qoTextLimit.h"
#include "shell/qoSYChangePasswordForm.h"
#include "shell/qoSYLoginForm.h"
#include "shell/qoSYMUserForm.h"
#include "shell/qoSYMUserInputForm.h"
#include "shell/qoSYWindows.h"
#include "tests/admin/AdminSupport.h"
#include "tests/mainwindow/MainWindowSupport.h"

using namespace ombrit::test;

namespace {

// The user windows are opened under this number, and SetUp grants budi's level its rights on it.
constexpr int UserMenu = 15;

// Types over an editor's text as the user does.
void typeInto(QLineEdit* e, const QString& text)
{
    // Real key events pass through the editor's input handling, so a length limit is met as it is
    // in use. Selecting first makes the keys replace the old text.
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
}

// A lower rank number is the stronger one: atas (2) stands above budi (3), while bawah (5) and
// sepuluh (10) stand below him. Most tests act as budi, so both sides of his rank are covered.
class UserWindows : public AdminTest {
protected:
    // Ids filled in by SetUp: four levels, of which off is the inactive one, and the user budi.
    int r2 = 0, r3 = 0, r5 = 0, off = 0, budi = 0;

    void SetUp() override
    {
        AdminTest::SetUp();
        r2 = addLevel(g, QStringLiteral("R2"), 2);
        r3 = addLevel(g, QStringLiteral("R3"), 3);
        r5 = addLevel(g, QStringLiteral("R5"), 5);
        off = addLevel(g, QStringLiteral("OFF"), 5, false);
        addLevel(g, QStringLiteral("R10"), 10);
        budi = addUser(g, QStringLiteral("budi"), QStringLiteral("rahasia"), r3);
        addUser(g, QStringLiteral("atas"), QStringLiteral("rahasia"), r2);
        addUser(g, QStringLiteral("bawah"), QStringLiteral("rahasia"), r5);
        // The id of level R10 was not kept above, so it is looked up by its code.
        addUser(g, QStringLiteral("sepuluh"), QStringLiteral("rahasia"),
                TDBMLevel(nullptr, &g).GetIdByKode(QStringLiteral("R10")));
        // Each right is granted by its own call, all to budi's level; the other levels get none on
        // this menu.
        for (int right : {1, 2, 4})
            grant(g, r3, UserMenu, right);
    }
    // The window gets the addresses of actor and record, so both must outlive it. Saving fills the
    // record, which is how a test learns the new id. Mode 1 enters a new user, mode 2 edits the
    // one given.
    std::unique_ptr<TFormqoSYMUserInput> entry(TMUser& actor, TMUser& record, int mode)
    {
        std::unique_ptr<TFormqoSYMUserInput> w(
            CreateForm<TFormqoSYMUserInput>(nullptr, &g, &actor, UserMenu, &record, mode));
        w->show();
        return w;
    }
};

TEST_F(UserWindows, TheListShowsUsersOfTheActorsRankOrWeaker)
{
    struct Case {
        const char* name;
        TMUser actor;
        QStringList users;
    };
    // Budi sees himself and the weaker ranks 5 and 10, but not atas with rank 2. The built-in
    // account counts as rank 10, so of the users made here only sepuluh is left for it.
    const QList<Case> cases = {
        {"rank 3", user(budi), {"budi", "bawah", "sepuluh"}},
        {"built-in account acts with rank 10", dev, {"sepuluh"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TFormqoSYMUser> list(CreateForm<TFormqoSYMUser>(nullptr, &g, c.actor, UserMenu, QString()));
        list->show();
        QStringList shown = gridColumn(*list->DataSource, QStringLiteral("KdMUser"));
        QStringList expected = c.users;
        // Both lists are sorted because only the set of users matters here, not their order.
        shown.sort();
        expected.sort();
        EXPECT_EQ(shown, expected);
    }
}

TEST_F(UserWindows, NewUserChecksAndFirstPassword)
{
    TMUser actor = user(budi);
    struct Case {
        QString name, level, warning;
    };
    // Each refused case breaks one rule. The name abc can come back because a refusal stores
    // nothing, and the accepted case has to stay last: once abc is stored, the name is taken.
    // Level R3 passes because it equals the actor's own rank; only a stronger one is refused.
    const QList<Case> cases = {
        {"ab", "R5", "Panjang Username harus lebih dari 2 karakter."},
        {"dev", "R5", "Username dev sudah pernah ada, data tidak bisa disimpan."},
        {"abc", "", "Field Level User harus diisi."},
        {"abc", "XX", "Level User XX tidak ada."},
        {"abc", "OFF", "Level User OFF tidak aktif."},
        {"abc", "R2", "Hak akses level user R2 lebih tinggi dari hak akses level anda."},
        {"abc", "R3", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString() + " " + c.level.toStdString());
        fx.dialogs.clear();
        // A fresh record starts with IdMUser 0, so an id other than 0 afterwards means that this
        // very case was saved.
        TMUser record;
        auto w = entry(actor, record, 1);
        w->EditKode->setText(c.name);
        w->EditNama->setText(QStringLiteral("Nama"));
        w->EditKdMLevel->setText(c.level);
        w->ActionSave->trigger();
        EXPECT_EQ(warnings(), c.warning.isEmpty() ? QStringList() : QStringList{c.warning});
        EXPECT_EQ(record.IdMUser != 0, c.warning.isEmpty());
    }
    // The user name, letter case kept, is the first password.
    TMUser created;
    ASSERT_TRUE(TDBMUser(nullptr, &g).GetByKode(QStringLiteral("abc"), created));
    EXPECT_EQ(created.IdMLevel, r3);
    EXPECT_TRUE(PasswordMatches(QStringLiteral("abc"), created.Pwd));
    // The stored text must not hold the password in readable form either.
    EXPECT_FALSE(created.Pwd.contains(QStringLiteral("abc")));
}

// The log-in and password windows take every name the user window stores: one limit, the
// user table's, in all three. A new user's first password is the name itself.
TEST_F(UserWindows, EveryNameTheUserWindowStoresLogsIn)
{
    const QString name = QStringLiteral("pengguna.dengan.nama.panjang");  // 28 characters
    // The user whose name starts the long one, as a name cut at 20 would find.
    addUser(g, name.left(20), name.left(20), r3);
    // The decoy added above has its 20-character name as its password too, so a window cutting
    // both fields at 20 would log in without an error, but as the wrong user. The id check further
    // down tells the two apart.
    TMUser actor = user(budi);
    TMUser record;
    auto w = entry(actor, record, 1);
    // The limit is read from the user window and then used for the other two, so the windows are
    // compared with each other as well as with 100.
    const int limit = w->EditKode->MaxLength();
    EXPECT_EQ(limit, 100);
    typeInto(w->EditKode, name);
    w->EditNama->setText(QStringLiteral("Nama Panjang"));
    w->EditKdMLevel->setText(QStringLiteral("R3"));
    w->ActionSave->trigger();
    ASSERT_NE(record.IdMUser, 0) << warnings().join('|').toStdString();

    TMUser logged;
    auto login = TFormqoSYLogIn::Create(nullptr, &g, &logged, true);
    login->show();
    // Both fields get the same text, since the first password is the name. The 101 x's come first,
    // to show that 100 remain; typing the name then replaces them.
    for (const char* field : {"EditUserName", "EditPassword"}) {
        auto* e = login->findChild<QLineEdit*>(QLatin1String(field));
        EXPECT_EQ(qoTextLimit(e), limit) << field;
        typeInto(e, QString(limit + 1, u'x'));  // one more than the limit is refused
        EXPECT_EQ(e->text(), QString(limit, u'x')) << field;
        typeInto(e, name);
    }
    login->findChild<QPushButton*>(QStringLiteral("ButtonOk"))->click();
    EXPECT_TRUE(login->Accepted) << warnings().join('|').toStdString();
    EXPECT_EQ(logged.KdMUser, name);
    EXPECT_EQ(logged.IdMUser, record.IdMUser);

    TMUser self = user(record.IdMUser);
    std::unique_ptr<TFormqoSYChangePassword> change(CreateForm<TFormqoSYChangePassword>(nullptr, &g, &self));
    change->show();
    EXPECT_EQ(change->EditUserName->text(), name);
    for (QLineEdit* e : {change->EditUserName, change->EditPassword, change->EditConfirmPassword})
        EXPECT_EQ(qoTextLimit(e), limit) << e->objectName().toStdString();
}

// The window is opened while the record still holds the old hash, and the row gets a new one
// before saving. If the save wrote the whole record, the old hash would come back.
TEST_F(UserWindows, EditingAUserNeverWritesThePassword)
{
    TMUser actor = user(budi);
    TMUser record = user(TDBMUser(nullptr, &g).GetIdByKode(QStringLiteral("bawah")));
    auto w = entry(actor, record, 2);
    // Meanwhile the user changes his password elsewhere.
    const QString changed = PasswordHash(QStringLiteral("baru123"));
    // SetPwd changes only the row; the record the window works on keeps the hash it was loaded
    // with.
    ASSERT_TRUE(TDBMUser(nullptr, &g).SetPwd(record.IdMUser, changed));
    w->EditNama->setText(QStringLiteral("Nama Baru"));
    w->ActionSave->trigger();
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('|').toStdString();
    const TMUser after = user(record.IdMUser);
    EXPECT_EQ(after.NmMUser, QStringLiteral("Nama Baru"));
    EXPECT_EQ(after.Pwd, changed);
}

TEST_F(UserWindows, ChangePasswordWindow)
{
    TMUser logged = user(budi);
    const QString before = logged.Pwd;
    // The update stamp is read along with the name, so even a write that left the name alone would
    // show.
    const QString nameBefore = scalarText("SELECT Concat(NmMUser, '|', TglUpdate) FROM qoSYMUser WHERE IdMUser = " + SqlInt(budi));
    struct Case {
        QString password, confirm, warning;
        bool saved;
    };
    // The pair ab/ab agrees, so only its length can be refused. The accepted case comes last
    // because each case compares the row with the hash taken before the loop.
    const QList<Case> cases = {
        {"abcd", "abce", "Konfirmasi password salah.", false},
        {"ab", "ab", "Panjang password harus lebih dari 2 karakter.", false},
        {"abc", "abc", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password.toStdString());
        fx.dialogs.clear();
        std::unique_ptr<TFormqoSYChangePassword> w(CreateForm<TFormqoSYChangePassword>(nullptr, &g, &logged));
        w->show();
        EXPECT_EQ(w->EditUserName->text(), QStringLiteral("budi"));
        w->EditPassword->setText(c.password);
        w->EditConfirmPassword->setText(c.confirm);
        // The record in memory differs from the row: only the password may reach the row.
        logged.NmMUser = QStringLiteral("tidak disimpan");
        w->ButtonOk->click();
        EXPECT_EQ(warnings(), c.warning.isEmpty() ? QStringList() : QStringList{c.warning});
        const TMUser row = user(budi);
        EXPECT_EQ(PasswordMatches(c.password, row.Pwd), c.saved);
        EXPECT_EQ(row.Pwd == before, !c.saved);
        // The record in memory follows the row: both keep the old hash after a refusal and both
        // hold the new one after a save.
        EXPECT_EQ(logged.Pwd, row.Pwd);
        EXPECT_EQ(w->isVisible(), !c.saved);
    }
    // The dialogs are cleared for each case, so this message belongs to the last one, the only
    // case saved.
    EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Information), QStringList{"Penggantian password selesai."});
    EXPECT_EQ(scalarText("SELECT Concat(NmMUser, '|', TglUpdate) FROM qoSYMUser WHERE IdMUser = " + SqlInt(budi)), nameBefore);
}

// From the main window: the old password is asked first; a wrong one opens nothing.
TEST(ChangePasswordFromMainWindow, WrongOldPasswordOpensNothing)
{
    MainFixture fx;
    RegisterShellWindows();
    ASSERT_TRUE(fx.main.Connect(true));
    TqoGlobal& g = *fx.main.Global;
    const int level = addLevel(g, QStringLiteral("KSR"), 5);
    addUser(g, QStringLiteral("kasir"), QStringLiteral("lama123"), level);
    // The answer is prepared before LogIn, which opens the log-in window and waits for it.
    answerLogIn(QStringLiteral("kasir"), QStringLiteral("lama123"));
    ASSERT_TRUE(fx.main.LogIn());

    int opened = 0;
    // The real factory is kept and wrapped, so the window still opens as usual while the wrapper
    // counts it.
    const TMainWindowFactory real = MainWindowFactory(16);
    RegisterMainWindow(16, [&opened, real](const TMainWindowRequest& r) {
        ++opened;
        return real(r);
    });
    // The handler has to be set before the action is triggered, because the modal window holds up
    // the test until it is closed. A wrong password leaves the window open, so Cancel is needed to
    // end it.
    whenModalIs<TFormqoSYLogIn>([](TFormqoSYLogIn* w) {
        w->EditPassword->setText(QStringLiteral("salah"));
        w->ButtonOk->click();
        w->ButtonCancel->click();
    });
    fx.action("ActionChangePassword")->trigger();
    EXPECT_EQ(opened, 0);

    whenModalIs<TFormqoSYLogIn>([](TFormqoSYLogIn* w) {
        w->EditPassword->setText(QStringLiteral("lama123"));
        w->ButtonOk->click();
    });
    // The two handlers answer two windows in turn: first the old password, then the new one with
    // its confirmation.
    whenModalIs<TFormqoSYChangePassword>([](TFormqoSYChangePassword* w) {
        w->EditPassword->setText(QStringLiteral("baru123"));
        w->EditConfirmPassword->setText(QStringLiteral("baru123"));
        w->ButtonOk->click();
    });
    fx.action("ActionChangePassword")->trigger();
    EXPECT_EQ(opened, 1);
    TMUser row;
    ASSERT_TRUE(TDBMUser(nullptr, &g).GetByKode(QStringLiteral("kasir"), row));
    EXPECT_TRUE(PasswordMatches(QStringLiteral("baru123"), row.Pwd));
    // This also takes out the wrapper for 16, which refers to the local counter and must not be
    // called after the test ends.
    for (int id : {11, 12, 13, 14, 15, 16, 17})
        UnregisterMainWindow(id);
}

}  // namespace
