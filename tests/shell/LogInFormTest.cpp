/*
 * Drives the log-in and log-off windows as a clerk would, by text, keys and clicks, against users
 * stored in the test database and two built-in accounts kept in the settings. The windows work on
 * the caller's TMUser: a successful log-in fills it, a refused or cancelled one leaves it as it
 * was, and logging off clears its id. Warnings do not stop the test but are gathered in
 * fx.dialogs, where they add up until cleared. SetUp gives the record old values first, so that a
 * test can tell an untouched record from a written one.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "shell/qoSYLogOffForm.h"
#include "shell/qoSYLoginForm.h"
#include "shell/qoSplashForm.h"
#include "tests/shell/RightsSupport.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;

namespace {

// These texts are compared word for word with what the window shows. "More than 2" means that two
// characters are refused and three are enough, as "bu" and "abc" show below.
const QString kShortName = "Panjang user name harus lebih dari 2 karakter.";
const QString kShortPassword = "Panjang password harus lebih dari 2 karakter.";
const QString kInactive = "User tidak aktif.";
const QString kWrong = "User name atau password salah.";

// Users: budi/rahasia, ani/ani123 (inactive), abc/xyz; built-in dev/devpass, res/respass.
class LogInFormTest : public ::testing::Test {
protected:
    // Must stay declared before g, which is bound to the global object it holds.
    GlobalFixture fx;
    TqoGlobal& g = fx.global();
    int budi = 0;
    TMUser user;  // the caller's record

    void SetUp() override
    {
        // The rights tables are emptied and seeded before the users are added, so every test
        // starts from the same users.
        clearRightsTables(g);
        seedAll(g);
        budi = addUser(g, "budi", "rahasia", 1);
        addUser(g, "ani", "ani123", 1, /*Aktif=*/false);
        addUser(g, "abc", "xyz", 1);
        // Built-in accounts come from the settings and are not added as rows of the user table.
        g.Setting->Developer = {"dev", "devpass"};
        g.Setting->ReservedUser = {"res", "respass"};
        g.Setting->Company.Name = "PT Maju";
        // An id and names that belong to no user added here: finding 77 or "lama" later means that
        // the window has not written to the record.
        user.IdMUser = 77;
        user.KdMUser = "lama";
        user.NmMUser = "Pemakai Lama";
    }

    // With nameEditable false the window only checks the password of the user already in the
    // record.
    std::unique_ptr<TFormqoSYLogIn> open(bool nameEditable = true)
    {
        auto form = TFormqoSYLogIn::Create(nullptr, &g, &user, nameEditable);
        showActive(form.get());
        return form;
    }

    static QLineEdit* edit(QWidget* w, const char* name)
    {
        // Edits are found by object name, so renaming one in the form breaks these tests without a
        // compile error.
        auto* e = w->findChild<QLineEdit*>(QLatin1String(name));
        EXPECT_NE(e, nullptr) << name;
        return e;
    }

    // One try through the visible controls. A refused try leaves the window open, so it can be
    // called again on the same form.
    static void attempt(QWidget* form, const QString& name, const QString& password)
    {
        edit(form, "EditUserName")->setText(name);
        edit(form, "EditPassword")->setText(password);
        QTest::mouseClick(form->findChild<QPushButton*>("ButtonOk"), Qt::LeftButton);
    }

    // Returns all warnings since the last clear, in the order shown, not just the latest.
    QStringList warnings() const { return fx.dialogs.texts(TqoDialogService::Warning); }
};

TEST_F(LogInFormTest, WarningsInTheirOrderThenSuccess)
{
    auto form = open();
    EXPECT_EQ(form->windowTitle(), "PT Maju - Log In");
    // The name offered comes from the caller's record; the password starts empty.
    EXPECT_EQ(edit(form.get(), "EditUserName")->text(), "lama");
    EXPECT_EQ(edit(form.get(), "EditPassword")->text(), "");
    EXPECT_EQ(form->focusWidget(), edit(form.get(), "EditUserName"));

    struct Step {
        const char* name;
        const char* password;
        QString warning;
        const char* focus;
    };
    // Each row is refused, and each by a particular rule: the length of the name, then that of the
    // password, then the password itself, and only then whether the user is active.
    const Step steps[] = {
        {"bu", "rahasia", kShortName, "EditUserName"},
        {"xy", "ab", kShortName, "EditUserName"},    // the name is told first
        {"budi", "ra", kShortPassword, "EditPassword"},
        {"ani", "ani123", kInactive, "EditUserName"},
        {"ani", "salah1", kWrong, "EditUserName"},   // inactive only with the right password
        {"budi", "RAHASIA", kWrong, "EditUserName"}, // letter case counts
        {"Budi", "rahasia", kWrong, "EditUserName"},
        {"nobody", "whatever", kWrong, "EditUserName"},
        {"dev", "DEVPASS", kWrong, "EditUserName"},
    };
    QStringList expected;
    // The expected list grows along with the real one, so a step that warns twice, or not at all,
    // fails at that step.
    for (const Step& s : steps) {
        attempt(form.get(), s.name, s.password);
        expected << s.warning;
        EXPECT_EQ(warnings(), expected) << s.name << "/" << s.password;
        // After a refusal the focus goes to the edit to correct: the password edit when only the
        // password is too short, the name edit otherwise.
        EXPECT_EQ(form->focusWidget(), edit(form.get(), s.focus)) << s.name;
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(form->Accepted);
        EXPECT_EQ(user.IdMUser, 77);
        EXPECT_EQ(user.KdMUser, "lama");
    }

    // Enter in the password edit logs in.
    edit(form.get(), "EditUserName")->setText("budi");
    edit(form.get(), "EditPassword")->setText("rahasia");
    QTest::keyClick(edit(form.get(), "EditPassword"), Qt::Key_Return);
    EXPECT_TRUE(form->Accepted);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(user.IdMUser, budi);
    EXPECT_EQ(user.KdMUser, "budi");
    EXPECT_EQ(user.NmMUser, "Nama budi");
    EXPECT_EQ(user.IdMLevel, 1);
    // Nine steps gave nine warnings; the log-in that succeeded added none.
    EXPECT_EQ(warnings().size(), int(std::size(steps)));
    EXPECT_TRUE(fx.dialogs.errors().isEmpty());
}

TEST_F(LogInFormTest, WhoLogsIn)
{
    struct Case {
        const char* name;
        const char* password;
        // Also the id expected in the record: a stored user's own id, -1 for the developer and -2
        // for the reserved user.
        int id;            // 0: refused
        QString warning;
    };
    // "res" with "devpass" shows that a built-in account takes only its own password, and "rahasia
    // " that a trailing space is not trimmed away.
    const Case cases[] = {
        {"abc", "xyz", -100, ""},  // three characters are enough (-100: its id, read below)
        {"dev", "devpass", -1, ""},
        {"res", "respass", -2, ""},
        {"res", "devpass", 0, kWrong},
        {"qelvo", "qelvo", -100, ""},
        {"budi", "rahasia ", 0, kWrong},
    };
    for (const Case& c : cases) {
        // A case that succeeded has overwritten the record, so the old id is put back before the
        // next one.
        user.IdMUser = 77;
        fx.dialogs.clear();
        auto form = open();
        attempt(form.get(), c.name, c.password);
        // Stored users get their ids from the database, so -100 only marks that the id has to be
        // looked up by name.
        const int id = c.id == -100 ? TDBMUser(nullptr, &g).GetIdByKode(c.name) : c.id;
        EXPECT_EQ(form->Accepted, id != 0) << c.name;
        // A refused case must still show the 77 set above.
        EXPECT_EQ(user.IdMUser, id != 0 ? id : 77) << c.name;
        EXPECT_EQ(warnings(), c.warning.isEmpty() ? QStringList() : QStringList({c.warning}))
            << c.name;
        if (id == -1) {
            EXPECT_TRUE(user.IsDeveloper);
            EXPECT_EQ(user.NmMUser, "Developer");
        }
        if (id == -2)
            EXPECT_TRUE(user.IsReserved);
    }
}

TEST_F(LogInFormTest, BuiltInAccountsNeedTheirConfiguredPassword)
{
    g.Setting->Developer = {"dev", ""};
    auto form = open();
    // "abc" is long enough to pass the length check, so the refusal comes from comparing the
    // password: kWrong, not kShortPassword.
    attempt(form.get(), "dev", "abc");
    EXPECT_FALSE(form->Accepted);
    EXPECT_EQ(warnings(), QStringList({kWrong}));
    EXPECT_EQ(user.IdMUser, 77);
}

TEST_F(LogInFormTest, PasswordCheckBeforeAPasswordChange)
{
    g.Setting->DefaultUser = {"abc", "xyz"};  // ignored while the name is fixed
    // The fixed name is taken from this record, so it must hold the user before the window is
    // made.
    TDBMUser(nullptr, &g).GetById(budi, user);
    auto form = open(/*nameEditable=*/false);
    QLineEdit* name = edit(form.get(), "EditUserName");
    EXPECT_TRUE(name->isReadOnly());
    // 14811135 is E1FFFF in hexadecimal with blue in the highest byte; QColor takes red first,
    // hence ff, ff, e1.
    EXPECT_EQ(name->palette().color(QPalette::Base), QColor(0xff, 0xff, 0xe1));  // 14811135
    EXPECT_EQ(name->text(), "budi");
    EXPECT_EQ(edit(form.get(), "EditPassword")->text(), "");
    EXPECT_EQ(form->focusWidget(), edit(form.get(), "EditPassword"));

    attempt(form.get(), "budi", "salah");
    EXPECT_EQ(warnings(), QStringList({kWrong}));
    // With the name fixed, a wrong password returns the focus to the password edit, where the
    // editable form goes to the name.
    EXPECT_EQ(form->focusWidget(), edit(form.get(), "EditPassword"));
    attempt(form.get(), "budi", "rahasia");
    EXPECT_TRUE(form->Accepted);
    EXPECT_EQ(user.IdMUser, budi);
}

// Keys typed at the splash while the program still connects are typed into the log-in once
// it shows, the Tab and Enter among them: they were lost, and the clerk typed them again.
TEST_F(LogInFormTest, KeysTypedAtTheSplashAreTypedIntoTheLogIn)
{
    TFormqoSplash splash;
    showActive(&splash);
    QTest::keyClicks(&splash, "budi");
    // The Tab has to be replayed as a key, since it is what moves the typing from the name to the
    // password.
    QTest::keyClick(&splash, Qt::Key_Tab);
    QTest::keyClicks(&splash, "rahasia");
    QTest::keyClick(&splash, Qt::Key_Return);
    auto form = TFormqoSYLogIn::Create(nullptr, &g, &user);
    // TakeTyped hands the keys over, and they must reach the form before it is shown. A second
    // call returns nothing, as the last check confirms, so keys are not typed twice.
    form->TypeAhead(splash.TakeTyped());
    splash.close();
    // Shown as the start shows it: the typed Enter logs in before the window is ever active.
    form->show();
    // Runs the event loop until the replayed keys have logged in, for at most 60 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->Accepted; }, 60000));
    EXPECT_FALSE(form->isVisible());
    // The record offered "lama", so the typed name must have replaced it and not been added to it.
    EXPECT_EQ(edit(form.get(), "EditUserName")->text(), "budi");
    EXPECT_EQ(user.IdMUser, budi);
    EXPECT_TRUE(splash.TakeTyped().empty());
}

TEST_F(LogInFormTest, DefaultUserFillsBothFields)
{
    g.Setting->DefaultUser = {"abc", "xyz"};
    auto form = open();
    EXPECT_EQ(edit(form.get(), "EditUserName")->text(), "abc");
    EXPECT_EQ(edit(form.get(), "EditPassword")->text(), "xyz");
    // The password is filled in but still shown masked.
    EXPECT_EQ(edit(form.get(), "EditPassword")->echoMode(), QLineEdit::Password);
}

TEST_F(LogInFormTest, CancelLeavesTheRecord)
{
    auto form = open();
    edit(form.get(), "EditUserName")->setText("budi");
    edit(form.get(), "EditPassword")->setText("rahasia");
    // Escape cancels even with a correct name and password in the edits: nothing is checked and
    // nothing is written.
    QTest::keyClick(edit(form.get(), "EditPassword"), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->Accepted);
    EXPECT_EQ(user.IdMUser, 77);

    auto again = open();
    QTest::mouseClick(again->findChild<QPushButton*>("ButtonCancel"), Qt::LeftButton);
    EXPECT_FALSE(again->Accepted);
    EXPECT_EQ(user.KdMUser, "lama");
    EXPECT_TRUE(warnings().isEmpty());
}

TEST_F(LogInFormTest, ModalShowingReportsAccepted)
{
    auto form = TFormqoSYLogIn::Create(nullptr, &g, &user);
    // Has to be arranged before exec, which does not return until the window closes; the function
    // runs while the window is open.
    whenModal([&](QWidget* w) {
        ASSERT_EQ(w, form.get());
        attempt(w, "budi", "rahasia");
    });
    EXPECT_EQ(form->exec(), QDialog::Accepted);
    EXPECT_TRUE(form->Accepted);
    EXPECT_EQ(user.IdMUser, budi);

    // A second showing starts over.
    whenModal([&](QWidget* w) {
        // The same form object is shown again, so Accepted must have been reset from the log-in
        // before.
        EXPECT_FALSE(form->Accepted);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    EXPECT_EQ(form->exec(), QDialog::Rejected);
    EXPECT_FALSE(form->Accepted);
}

// One window is shown three times: Escape and Cancel leave the record alone, and only OK logs off.
TEST_F(LogInFormTest, LogOffEmptiesOnlyTheId)
{
    user.IdMLevel = 3;
    auto form = TFormqoSYLogOff::Create(nullptr, &g, &user);
    form->show();
    EXPECT_EQ(form->windowTitle(), "PT Maju - Log Off");
    EXPECT_NE(form->findChild<QWidget*>("LabelTitle1"), nullptr);
    EXPECT_NE(form->findChild<QWidget*>("LabelTitle2"), nullptr);
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->Accepted);
    EXPECT_EQ(user.IdMUser, 77);

    form->show();
    QTest::mouseClick(form->findChild<QPushButton*>("ButtonCancel"), Qt::LeftButton);
    EXPECT_FALSE(form->Accepted);
    EXPECT_EQ(user.IdMUser, 77);

    form->show();
    QTest::mouseClick(form->findChild<QPushButton*>("ButtonOk"), Qt::LeftButton);
    EXPECT_TRUE(form->Accepted);
    // Zero stands for nobody logged in. The name stays, and a log-in window opened on this record
    // offers it again.
    EXPECT_EQ(user.IdMUser, 0);
    EXPECT_EQ(user.KdMUser, "lama");
    EXPECT_EQ(user.NmMUser, "Pemakai Lama");
    EXPECT_EQ(user.IdMLevel, 3);
}

// Before a company name is set, as on a first start, captions are the window's own.
TEST_F(LogInFormTest, CaptionsWithoutACompanyNameAreTheWindowsOwn)
{
    // A company name of three spaces counts as none, so the caption does not begin with blanks and
    // a dash.
    const struct {
        const char* company;
        const char* logIn;
        const char* logOff;
    } cases[] = {{"PT Maju", "PT Maju - Log In", "PT Maju - Log Off"},
                 {"", "Log In", "Log Off"},
                 {"   ", "Log In", "Log Off"}};
    for (const auto& c : cases) {
        g.Setting->Company.Name = c.company;
        auto in = open();
        EXPECT_EQ(in->windowTitle(), c.logIn) << c.company;
        auto off = TFormqoSYLogOff::Create(nullptr, &g, &user);
        off->show();
        EXPECT_EQ(off->windowTitle(), c.logOff) << c.company;
    }
}

// Quotes, backslashes, comment markers and multi-byte text are only wrong names and
// passwords: nobody logs in and no statement fails.
TEST_F(LogInFormTest, HostileNamesAndPasswords)
{
    // A real user whose name ends in a backslash and holds a quote, so that correct handling is
    // proven by a log-in and not only by refusals.
    addUser(g, "o'neil\\", "p'w\\d--", 1);
    // "budi%" and "b_di" would find budi if the name were matched as a pattern. The two variants
    // of o'neil are the stored name with its quote or its backslash doubled, as escaping once too
    // often would leave it.
    const QStringList corpus = {
        "' OR 1=1 -- ",     "\\' OR 1=1 -- ",   "budi' -- ",       "budi'#",
        "budi\\",           "' OR ''='",        "\" OR \"\"=\"",   "budi%",
        "b_di",             "%",                "*/ OR 1 /*",      "'; DELETE FROM qoSYMUser; --",
        "Ünïcödé 漢字 🙂",   "o''neil\\",       "o'neil\\\\",
        "qelvo' AND '1'='1", "') OR ('1'='1",
    };
    TDBMUser db(nullptr, &g);
    auto form = open();
    int attempts = 0;
    for (const QString& name : corpus) {
        TMUser probe;
        // The lookups are asked directly too, since the window gives the same warning for an
        // unknown name and a wrong password.
        EXPECT_FALSE(db.GetByKode(name, probe)) << name.toStdString();
        EXPECT_EQ(db.GetIdByKode(name), 0) << name.toStdString();
        EXPECT_FALSE(db.KodeExists(name)) << name.toStdString();
        for (const QString& password : {QString("rahasia"), name}) {
            attempt(form.get(), name, password);
            ++attempts;
        }
    }
    // Hostile passwords against real users.
    for (const QString& password : corpus) {
        for (const char* name : {"budi", "o'neil\\"}) {
            attempt(form.get(), name, password);
            ++attempts;
        }
    }
    EXPECT_FALSE(form->Accepted);
    EXPECT_EQ(user.IdMUser, 77);
    EXPECT_TRUE(fx.dialogs.errors().isEmpty()) << fx.dialogs.errors().join('\n').toStdString();
    // 17 names with 2 passwords and 17 passwords with 2 users make 68 tries with one warning each.
    // "%" as a name or password counts too, though it is refused for its length.
    EXPECT_EQ(warnings().size(), attempts);
    // Four users were added by these tests; the fifth comes from the seeding.
    EXPECT_EQ(countRows(g, "qoSYMUser"), 5);  // nothing deleted

    // The quoted name itself is stored and found as typed.
    attempt(form.get(), "o'neil\\", "p'w\\d--");
    EXPECT_TRUE(form->Accepted);
    EXPECT_EQ(user.KdMUser, "o'neil\\");
}

}  // namespace
