// The main window's menu by the user's rights, its action states, the start-up sequence,
// log-off, the automatic reminders and the module windows it opens.
#include <QMenu>
#include <QLabel>
#include <QSet>
#include <QTest>

#include "shell/qoSYLogOffForm.h"
#include "tests/mainwindow/MainWindowSupport.h"
#include "tests/shell/RightsSupport.h"

using namespace ombrit::test;

namespace {

// The order counts: visibleHeaders() walks this list and the tests compare its result with lists
// written in the same order.
const QStringList Headers = {"ActionSystem", "ActionInventory", "ActionAccountPayment",
                             "ActionAccountReceive", "ActionCashBank", "ActionGeneralLedger",
                             "ActionBeginingBalance", "ActionTools", "ActionHelp"};

// GoogleTest builds a new fixture for each test, so each has its own program folder, settings and
// window. The database is reset once for the suite, so rows one test writes are still there for
// the next.
class MainWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        resetDatabase();
        // This window lives just for the set-up. Connecting once here, right after the reset,
        // stops the suite early if the database can't be used.
        MainFixture seeded;
        ASSERT_TRUE(seeded.main.Connect(true));
    }
    void TearDown() override
    {
        // Registrations are global and outlive the fixture, while the recorders hold references to
        // lists local to a test. They have to go before another test could open a window through
        // them. The list covers several tests, so some numbers may not be registered at this
        // point.
        for (int id : {11, 13, 151, 811, 812})
            UnregisterMainWindow(id);
    }

    MainFixture fx;

    QStringList visibleHeaders() const
    {
        QStringList out;
        for (const QString& h : Headers)
            if (fx.main.Action(h)->isVisible())
                out << h;
        return out;
    }
    // An action carries its menu number as its data. Data that is missing or not a number reads as
    // 0, which leaves out the actions that have no menu number.
    QSet<int> visibleTags() const
    {
        QSet<int> out;
        for (QAction* a : fx.main.ActionList)
            if (a->data().toInt() > 0 && a->isVisible())
                out << a->data().toInt();
        return out;
    }
    // Each header is shown exactly when an action of its menu is.
    void expectHeadersFollowTheirMenus() const
    {
        for (const QString& h : Headers) {
            QMenu* menu = fx.main.Action(h)->menu();
            ASSERT_NE(menu, nullptr) << h.toStdString();
            bool any = false;
            // Separators are skipped because one can be visible on its own; a menu with nothing
            // else to show must count as empty.
            for (QAction* a : menu->actions())
                any = any || (!a->isSeparator() && a->isVisible());
            EXPECT_EQ(fx.main.Action(h)->isVisible(), any) << h.toStdString();
        }
    }
    // Needs an open connection. A failed lookup marks the test as failed but still returns the
    // user as it stands, so the checks after it run on.
    TMUser user(int id)
    {
        TMUser u;
        EXPECT_TRUE(fx.main.DBUser->GetById(id, u));
        return u;
    }
};

// A dialog that closes as soon as it is shown, recording how it was asked for.
TMainWindowFactory recorder(QList<TMainWindowRequest>& Requests)
{
    // Requests is captured by reference, so the list must outlive the registration.
    return [&Requests](const TMainWindowRequest& r) {
        Requests << r;
        auto* d = new QDialog(r.Owner);
        // The zero timer fires once an event loop runs, so a caller that waits in the dialog gets
        // it accepted at once and the test goes on. With the dialog as context, the timer is
        // dropped if the dialog is deleted first.
        QTimer::singleShot(0, d, &QDialog::accept);
        return d;
    };
}

}  // namespace

TEST_F(MainWindowTest, MenuFollowsTheRights)
{
    ASSERT_TRUE(fx.main.Connect(true));
    TqoGlobal& g = *fx.main.Global;
    // The time in the name keeps the level distinct from those of earlier runs on the same
    // database; the user names below take the level's id for the same reason.
    const int level = addLevel(g, QStringLiteral("GUDANG%1").arg(QDateTime::currentMSecsSinceEpoch()), 5);
    grant(g, level, 101, 1);  // Master Satuan
    grant(g, level, 931, 5);  // Laporan Jurnal Harian
    grant(g, level, 102, 1);  // a hidden item never shows
    const int few = addUser(g, QStringLiteral("few%1").arg(level), QStringLiteral("pw1"), level);
    // No level 9999 is created here, so this user has a level number with no grants behind it.
    const int none = addUser(g, QStringLiteral("none%1").arg(level), QStringLiteral("pw1"), 9999);

    // Collected whatever the visibility, so that the two built-in accounts below can be held to
    // the complete set.
    QSet<int> allTags;
    for (QAction* a : fx.main.ActionList)
        if (a->data().toInt() > 0)
            allTags << a->data().toInt();
    ASSERT_EQ(allTags.size(), 105);  // the 103 menu items, and 3 and 854 without one

    struct Case {
        const char* what;
        int userId;  // 0: logged off
        QStringList headers;
        QSet<int> tags;
    };
    const QStringList shellOnly = {"ActionSystem", "ActionTools", "ActionHelp"};
    // The ids -1 and -2 fetch the built-in accounts. The user with few grants has three of them,
    // but 102 stays hidden, so the tags are 101 and 931 and two headers join the three of the
    // shell.
    const Case cases[] = {
        {"logged off", 0, shellOnly, {}},
        {"a level without grants", none, shellOnly, {}},
        {"a level with few grants", few,
         {"ActionSystem", "ActionInventory", "ActionGeneralLedger", "ActionTools", "ActionHelp"},
         {101, 931}},
        {"developer", -1, Headers, allTags},
        {"reserved", -2, Headers, allTags},
    };
    // All cases run on one window, so each call must also undo what the case before it showed or
    // hid.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.userId == 0)
            fx.main.ShowLoggedOff();
        else
            fx.main.ApplyRights(user(c.userId));
        EXPECT_EQ(visibleHeaders(), c.headers);
        EXPECT_EQ(visibleTags(), c.tags);
        expectHeadersFollowTheirMenus();
        for (const char* shell : {"ActionConnect", "ActionLogIn", "ActionQuit", "ActionAbout",
                                  "ActionChangeBackground", "ActionStretchBackground"})
            EXPECT_TRUE(fx.visible(shell)) << shell;
        EXPECT_FALSE(fx.visible("ActionUpdate"));  // no updater beside the program
    }
    // These texts come from the last case, so the reserved account has to stay at the end of the
    // table.
    EXPECT_EQ(fx.main.StatusPanel0->text(), QStringLiteral("User : res"));
    EXPECT_EQ(fx.main.LabelUserName->text(), QStringLiteral("Welcome, Reserved"));
    EXPECT_EQ(fx.main.LabelUserNameShadow->text(), fx.main.LabelUserName->text());

    // With the updater there, Update is offered.
    fx.addUpdater();
    // Adding the file doesn't touch the menu, so the rights are applied again. This user's grants
    // don't include Update, which shows that it depends on the updater and not on a grant.
    fx.main.ApplyRights(user(few));
    EXPECT_TRUE(fx.visible("ActionUpdate"));
    EXPECT_TRUE(fx.enabled("ActionUpdate"));
}

TEST_F(MainWindowTest, ActionStatesFollowConnectionAndLogIn)
{
    struct State {
        const char* name;
        bool disconnected, loggedOff, loggedIn;
    };
    const State states[] = {
        {"ActionConnect", true, false, false},
        {"ActionChangeDatabase", true, false, false},
        {"ActionDisconnect", false, true, true},
        {"ActionLogIn", false, true, false},
        {"ActionLogOff", false, false, true},
        {"ActionHelp", false, true, true},
        {"ActionAbout", false, true, true},
        {"ActionUpdate", false, false, false},
        {"ActionQuit", true, true, true},
        {"ActionSystem", true, true, true},
        {"ActionRestore", false, false, false},
        {"ActionPurgeData", false, false, false},
        {"ActionMStn", false, false, false},  // no window registered yet
    };
    // The pointer to member picks the column, so one table serves every phase: &State::loggedOff
    // compares each action with its second flag.
    auto check = [&](const char* phase, bool State::*column) {
        SCOPED_TRACE(phase);
        for (const State& s : states)
            EXPECT_EQ(fx.enabled(s.name), s.*column) << s.name;
    };
    check("disconnected", &State::disconnected);
    ASSERT_TRUE(fx.main.Connect(true));
    check("connected, logged off", &State::loggedOff);
    // The answer is set up before LogIn(), because that call doesn't return until the log-in
    // window is closed.
    answerLogIn(QStringLiteral("dev"), QStringLiteral("devpass"));
    ASSERT_TRUE(fx.main.LogIn());
    check("logged in", &State::loggedIn);
    ASSERT_TRUE(fx.main.Disconnect());
    check("disconnected again", &State::disconnected);
    EXPECT_EQ(visibleHeaders(), (QStringList{"ActionSystem", "ActionTools", "ActionHelp"}));
    // Disconnecting drops the user object altogether, whereas a log-off keeps it with id 0.
    EXPECT_EQ(fx.main.LoggedUser, nullptr);
}

// One window class under two menu numbers with its own direction each: the registration
// binds the direction, the main window hands over the number.
TEST_F(MainWindowTest, ModuleWindowsOpenThroughTheirRegistration)
{
    QList<TMainWindowRequest> requests;
    QList<int> directions;
    for (auto [menu, mk] : {std::pair{811, 1}, std::pair{812, 0}}) {
        // mk is copied because it ends with each turn of the loop, while the window opens much
        // later; the two lists are reached by reference.
        RegisterMainWindow(menu, [&, mk](const TMainWindowRequest& r) {
            directions << mk;
            return recorder(requests)(r);
        });
    }
    ASSERT_TRUE(fx.main.Connect(true));
    answerLogIn(QStringLiteral("dev"), QStringLiteral("devpass"));
    ASSERT_TRUE(fx.main.LogIn());
    EXPECT_TRUE(fx.enabled("ActionTTransferM"));
    EXPECT_FALSE(fx.enabled("ActionTCairGiroM"));
    // Triggered in the reverse order of registration: 812 first, giving direction 0, then 811,
    // giving 1. The lists would differ if the numbers were mixed up.
    fx.action("ActionTTransferK")->trigger();
    fx.action("ActionTTransferM")->trigger();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].MenuId, 812);
    EXPECT_EQ(requests[1].MenuId, 811);
    EXPECT_EQ(directions, (QList<int>{0, 1}));
    EXPECT_EQ(requests[0].Owner, &fx.main);
    EXPECT_EQ(requests[0].Global, fx.main.Global);
    EXPECT_EQ(requests[0].User, fx.main.LoggedUser.get());
    EXPECT_FALSE(requests[0].AutoShow);

    // Global Information: the company record is reloaded from the row just saved.
    RegisterMainWindow(11, [&](const TMainWindowRequest& r) {
        // The row is changed behind the main window's back while the dialog is being made, so the
        // new name can reach GlobalInfo only by a reload after that.
        TqoQuery q(nullptr, r.Global->Connection);
        EXPECT_TRUE(q.ExecSQL(QStringLiteral("UPDATE qoSYGlobalInfo SET NmComp = 'PT Baru' WHERE IdGlobalInfo = 1")));
        return recorder(requests)(r);
    });
    // This window was registered after the log-in, so the states are worked out again; triggering
    // a disabled action does nothing.
    fx.main.UpdateActionStates();
    fx.action("ActionGlobalInfo")->trigger();
    EXPECT_EQ(fx.main.Global->GlobalInfo->NmComp, QStringLiteral("PT Baru"));
}

// Start with a wrong password in the settings: the "Database Setting" dialog comes, the
// values that connected are kept, and the log-in follows.
TEST_F(MainWindowTest, StartWithAWrongStoredPassword)
{
    // A fixture of its own, since the password must be in the configuration files before the
    // window connects.
    MainFixture f(QStringLiteral("wrong password"));
    f.prompt = [](TqoDBSettingValues& d) {
        // The dialog starts from the values that failed. They are changed in place, and returning
        // true has them tried.
        EXPECT_EQ(d.Password, QStringLiteral("wrong password"));
        d.Password = programAccount().password;
        return true;
    };
    answerLogIn(QStringLiteral("dev"), QStringLiteral("devpass"));
    ASSERT_TRUE(StartMainWindow(f.main, f.exe));
    EXPECT_EQ(f.prompts, 1);
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
    ASSERT_NE(f.main.LoggedUser, nullptr);
    EXPECT_TRUE(f.main.LoggedUser->IsDeveloper);
    EXPECT_FALSE(f.main.isVisible());  // the program start shows it afterwards
    // A new settings object reads the folder again, which proves the password reached the files
    // and not just memory.
    TqoSetting stored(f.exe, nullptr, f.dir.path());
    EXPECT_EQ(stored.Database.Password, programAccount().password);
}

TEST_F(MainWindowTest, StartEndsWhenConnectOrLogInIsCancelled)
{
    {
        MainFixture f(QStringLiteral("wrong password"));  // the dialog is cancelled
        EXPECT_FALSE(StartMainWindow(f.main, f.exe));
        EXPECT_EQ(f.prompts, 1);
        EXPECT_EQ(f.dialogs.errors(), QStringList{QStringLiteral(
                                          "Error connection to database. Confirm the server and try to connect again.")});
        EXPECT_FALSE(f.connected());
        TqoSetting stored(f.exe, nullptr, f.dir.path());
        // The cancelled dialog leaves the stored password as it was.
        EXPECT_EQ(stored.Database.Password, QStringLiteral("wrong password"));
    }
    {
        MainFixture f;
        // An empty name presses Cancel. The connection itself succeeds here, so the start ends at
        // the log-in.
        answerLogIn(QString());
        EXPECT_FALSE(StartMainWindow(f.main, f.exe));
        EXPECT_EQ(f.main.Global, nullptr);  // disconnected
        EXPECT_FALSE(f.main.isVisible());
    }
}

// At start-up the reminders wait for the first activation; after a later log-in they open
// at once. The stock report comes filtered (AutoShow).
TEST_F(MainWindowTest, AutoRemindersAfterLogIn)
{
    QList<TMainWindowRequest> requests;
    RegisterMainWindow(13, recorder(requests));
    RegisterMainWindow(151, recorder(requests));
    ASSERT_TRUE(fx.main.Connect(true));
    // The reference belongs to the connected Global object; it is used again after the log-off,
    // which keeps the connection.
    TDBSettingInfo& s = *fx.main.Global->SettingInfo;
    s.SetReminderAutoShow(1);
    // One of the two contents is off and the other on, and window 13 is still expected exactly
    // once.
    s.SetReminderShowPOOut(0);
    s.SetReminderShowHutJT(1);
    s.SetReminderMinStockAutoShow(1);
    answerLogIn(QStringLiteral("dev"), QStringLiteral("devpass"));
    ASSERT_TRUE(fx.main.LogIn());
    EXPECT_TRUE(requests.isEmpty());

    fx.main.show();
    // The reminders come through the event loop after the window is activated, so the test waits
    // for both, for up to a minute.
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests.size() == 2; }, 60000)) << requests.size();
    EXPECT_EQ(requests[0].MenuId, 13);
    EXPECT_FALSE(requests[0].AutoShow);
    EXPECT_EQ(requests[1].MenuId, 151);
    EXPECT_TRUE(requests[1].AutoShow);
    EXPECT_FALSE(fx.main.FirstActivation);

    // Log Off accepted, then the log-in: the reminders open at once, as the settings say now.
    requests.clear();
    // With the stock report switched off, one request is left: 13 without 151.
    s.SetReminderMinStockAutoShow(0);
    // Both answers are needed before the trigger, which runs through the log-off dialog and the
    // log-in that follows it.
    whenModalIs<TFormqoSYLogOff>([](TFormqoSYLogOff* w) { w->ButtonOk->click(); });
    answerLogIn(QStringLiteral("dev"), QStringLiteral("devpass"));
    fx.action("ActionLogOff")->trigger();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].MenuId, 13);

    // A user of a level without the reminder's rights gets none.
    requests.clear();
    fx.main.ApplyRights(TMUser());
    // The developer's record is turned into an ordinary user in place. The setting for window 13
    // is still on, so the missing rights are what holds it back.
    fx.main.LoggedUser->Clear();
    fx.main.LoggedUser->IdMUser = 12345;
    fx.main.LoggedUser->IdMLevel = 9999;
    fx.main.ShowAutoReminders();
    EXPECT_TRUE(requests.isEmpty());
    fx.main.close();
}

TEST_F(MainWindowTest, LogOffThenCancelledLogInLeavesOnlyTheShell)
{
    ASSERT_TRUE(fx.main.Connect(true));
    answerLogIn(QStringLiteral("dev"), QStringLiteral("devpass"));
    ASSERT_TRUE(fx.main.LogIn());
    whenModalIs<TFormqoSYLogOff>([](TFormqoSYLogOff* w) { w->ButtonOk->click(); });
    answerLogIn(QString());
    fx.action("ActionLogOff")->trigger();
    EXPECT_TRUE(fx.connected());
    // The user object is still there after the log-off, but empty: id 0 means nobody is logged in.
    EXPECT_EQ(fx.main.LoggedUser->IdMUser, 0);
    EXPECT_EQ(visibleHeaders(), (QStringList{"ActionSystem", "ActionTools", "ActionHelp"}));
    EXPECT_TRUE(visibleTags().isEmpty());
    EXPECT_TRUE(fx.enabled("ActionLogIn"));
    EXPECT_FALSE(fx.enabled("ActionLogOff"));
    EXPECT_EQ(fx.main.StatusPanel0->text(), QStringLiteral("User : "));
    EXPECT_TRUE(fx.main.LabelUserName->text().isEmpty());
}

TEST_F(MainWindowTest, ChangePasswordRefusedToBuiltInAccounts)
{
    QList<TMainWindowRequest> requests;
    // Registered so that a password window, if it were opened after all, would show up in the
    // list.
    RegisterMainWindow(16, recorder(requests));
    ASSERT_TRUE(fx.main.Connect(true));
    answerLogIn(QStringLiteral("res"), QStringLiteral("respass"));
    ASSERT_TRUE(fx.main.LogIn());
    // Drops whatever was recorded up to the log-in, so the warning below can only come from the
    // action.
    fx.dialogs.clear();
    fx.action("ActionChangePassword")->trigger();
    EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Warning),
              QStringList{QStringLiteral("Maaf, developer tidak dapat mengganti password.")});
    EXPECT_TRUE(requests.isEmpty());
    // TearDown() doesn't cover 16, and the recorder refers to this test's list.
    UnregisterMainWindow(16);
}

TEST_F(MainWindowTest, UpdateAnsweredNoChangesNothing)
{
    // Put in place before connecting, so that the update action is enabled by the time it is
    // triggered.
    fx.addGatedUpdater();
    ASSERT_TRUE(fx.main.Connect(true));
    answerLogIn(QStringLiteral("dev"), QStringLiteral("devpass"));
    ASSERT_TRUE(fx.main.LogIn());
    fx.dialogs.answers.push_back(TqoDialogService::No);
    fx.action("ActionUpdate")->trigger();
    // A started updater would wait at its gate and be counted here at once, so zero needs no
    // waiting time to be believed.
    EXPECT_EQ(fx.updatersRunning(), 0);
    // Does nothing when none runs; if the check above failed, it lets the stray updater end
    // instead of waiting on.
    fx.releaseUpdaters();
    EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Confirmation),
              QStringList{QStringLiteral("Update program sekarang ?")});
    EXPECT_TRUE(fx.connected());
    EXPECT_TRUE(fx.main.LoggedUser->IsDeveloper);
}

TEST_F(MainWindowTest, StretchBackgroundIsKeptInTheSettings)
{
    ASSERT_TRUE(fx.main.Connect(true));
    // Comparing with the opposite of the starting value keeps the test independent of the default.
    const bool before = fx.main.Global->Setting->Application.WallpaperIsStretch;
    fx.action("ActionStretchBackground")->trigger();
    EXPECT_EQ(fx.action("ActionStretchBackground")->isChecked(), !before);
    EXPECT_EQ(fx.main.Image->hasScaledContents(), !before);
    TqoSetting stored(fx.exe, nullptr, fx.dir.path());
    EXPECT_EQ(stored.Application.WallpaperIsStretch, !before);
}
