/*
 * Checks what the program does around start-up, from its configuration files to the splash and
 * about windows. The file tests use real files in temporary folders: a writer call puts them on
 * disk, then a fresh TqoSetting or ReadApplicationTitle reads them back, so what is compared is
 * what was stored. The window tests set a form's public fields first, show it, and then read its
 * labels by object name. Expected messages are spelled out in full, so rewording one in the
 * program means changing it here too.
 */
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "foundation/qoVersion.h"
#include "shell/qoAboutForm.h"
#include "shell/qoSplashForm.h"
#include "shell/qoStartup.h"

namespace {

// The three paths are built from dir, so dir must stay declared before them: members are
// initialised in that order. Nothing exists at these paths until a test creates it, and the folder
// goes away with the fixture.
class StartupTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString exe = dir.filePath(QStringLiteral("ombrit"));
    QString mcf = dir.filePath(QStringLiteral("ombrit.MCF"));
    QString sec = dir.filePath(QStringLiteral("ombrit.SEC"));

    // Opening for writing creates an empty file and would cut an existing one to zero bytes. A
    // failed ASSERT leaves only this helper; the calling test runs on.
    void touch(const QString& file)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
};

// A missing label fails the test but gives an empty text instead of a null pointer, so the
// remaining checks still run.
QString labelText(QWidget& w, const char* name)
{
    auto* l = w.findChild<QLabel*>(QString::fromLatin1(name));
    EXPECT_NE(l, nullptr) << name;
    return l ? l->text() : QString();
}

}  // namespace

TEST_F(StartupTest, NamesTheFirstMissingConfigurationFile)
{
    EXPECT_EQ(MissingConfigFileMessage(exe), QStringLiteral("File %1 tidak dapat ditemukan.").arg(mcf));
    // With only the .SEC present the message still names the .MCF, which is looked at first.
    touch(sec);
    EXPECT_EQ(MissingConfigFileMessage(exe), QStringLiteral("File %1 tidak dapat ditemukan.").arg(mcf));
    QFile::remove(sec);
    touch(mcf);
    EXPECT_EQ(MissingConfigFileMessage(exe), QStringLiteral("File %1 tidak dapat ditemukan.").arg(sec));
    touch(sec);
    // Both files are empty here: presence alone is enough, and an empty message means nothing is
    // missing.
    EXPECT_EQ(MissingConfigFileMessage(exe), QString());
}

TEST_F(StartupTest, ApplicationTitleFromTheSettingsFile)
{
    EXPECT_EQ(ReadApplicationTitle(exe), DefaultApplicationTitle);  // no file
    touch(mcf);
    EXPECT_EQ(ReadApplicationTitle(exe), DefaultApplicationTitle);  // refused by the reader
    TqoMCF m;
    m.SetValue(QStringLiteral("Company_Name"), QStringLiteral("PT Maju"));
    ASSERT_TRUE(m.SaveToFile(mcf));
    // The default title stands in only for a file that is absent or can't be read. A readable file
    // without the key gives an empty title.
    EXPECT_EQ(ReadApplicationTitle(exe), QString());  // no key: empty
    m.SetValue(QStringLiteral("application_title"), QStringLiteral("Toko Maju Jaya"));
    ASSERT_TRUE(m.SaveToFile(mcf));
    EXPECT_EQ(ReadApplicationTitle(exe), QStringLiteral("Toko Maju Jaya"));
}

TEST_F(StartupTest, WritesMissingConfigurationFilesOnly)
{
    // A folder apart from the one in exe: the files land in config and take only their base name,
    // ombrit, from exe.
    QTemporaryDir config;
    // The quote, backslash, space and non-ASCII letter in the password must survive being written
    // and read back.
    TqoDatabaseSetting db{QStringLiteral("127.0.0.1"), QStringLiteral("ombrit"),
                          QStringLiteral("p'a\\ss wörd"), 33061, QStringLiteral("ombrit")};
    QString error;
    ASSERT_TRUE(WriteConfigFiles(config.path(), exe, db, &error)) << error.toStdString();
    const QString secFile = config.filePath(QStringLiteral("ombrit.SEC"));
    // The mask drops Qt's separate owner bits (0x7000) and keeps user, group and other. The result
    // must be 0x0600, so neither group nor others may read the passwords.
    EXPECT_EQ(QFile::permissions(secFile) & 0x0FFF, QFileDevice::ReadUser | QFileDevice::WriteUser);

    TqoSetting s(exe, nullptr, config.path());
    EXPECT_EQ(s.Application.Title, DefaultApplicationTitle);
    EXPECT_EQ(s.Database.HostName, db.HostName);
    EXPECT_EQ(s.Database.UserName, db.UserName);
    EXPECT_EQ(s.Database.Password, db.Password);
    EXPECT_EQ(s.Database.Port, 33061);
    EXPECT_EQ(s.Database.DatabaseName, db.DatabaseName);

    // A second run keeps what is there.
    db.Password = QStringLiteral("other");
    db.Port = 1;
    // Succeeds although both files already exist; the changed password and port are simply not
    // written, as the reading below shows.
    ASSERT_TRUE(WriteConfigFiles(config.path(), exe, db, &error));
    TqoSetting again(exe, nullptr, config.path());
    EXPECT_EQ(again.Database.Password, QStringLiteral("p'a\\ss wörd"));
    EXPECT_EQ(again.Database.Port, 33061);

    // The parent folder is not created on the way: a path that does not exist makes the call fail.
    EXPECT_FALSE(WriteConfigFiles(dir.filePath(QStringLiteral("no/such")), exe, db, &error));
}

// The company name and the other entries nobody's window writes are set from the command
// line, each into its own file, keeping the rest.
TEST_F(StartupTest, OneEntrySetKeepsTheOthers)
{
    QTemporaryDir config;
    QString error;
    // Setting an entry needs the files to exist already; it does not create them.
    EXPECT_FALSE(SetConfigValue(config.path(), exe, "Company_Name", "PT Maju", false, &error));
    EXPECT_EQ(error, QStringLiteral("File %1 tidak dapat ditemukan.").arg(config.filePath("ombrit.MCF")));
    const TqoDatabaseSetting db{"127.0.0.1", "ombrit", "rahasia", 33061, "ombrit"};
    ASSERT_TRUE(WriteConfigFiles(config.path(), exe, db, &error)) << error.toStdString();

    // The flag says which file the caller means: false for the .MCF, true for the .SEC.
    ASSERT_TRUE(SetConfigValue(config.path(), exe, "Company_Name", "PT Maju Jaya", false, &error));
    ASSERT_TRUE(SetConfigValue(config.path(), exe, "Developer_UserName", "dev", false, &error));
    ASSERT_TRUE(SetConfigValue(config.path(), exe, "Developer_Password", "devpass", true, &error));
    // One case for each way to be refused: a secret key sent to the settings file, a plain key
    // sent to the secret file, and an unknown key.
    const struct {
        const char* key;
        bool secret;
        const char* refusal;
    } refused[] = {{"Developer_Password", false, "Developer_Password disimpan di file rahasia (.SEC)."},
                   {"Company_Name", true, "Company_Name disimpan di file setting (.MCF)."},
                   {"Nama_Perusahaan", false, "Nama_Perusahaan bukan nama setting yang dikenal."}};
    for (const auto& r : refused) {
        EXPECT_FALSE(SetConfigValue(config.path(), exe, r.key, "x", r.secret, &error)) << r.key;
        EXPECT_EQ(error, QString::fromUtf8(r.refusal));
    }

    // Read after the refusals, so it also proves that none of them stored its "x": the company
    // name and developer password are still those set before.
    TqoSetting s(exe, nullptr, config.path());
    EXPECT_EQ(s.Company.Name, "PT Maju Jaya");
    EXPECT_EQ(s.Developer.UserName, "dev");
    EXPECT_EQ(s.Developer.Password, "devpass");
    EXPECT_EQ(s.Database.Password, "rahasia");
    EXPECT_EQ(s.Database.Port, 33061);
    EXPECT_EQ(s.Application.Title, DefaultApplicationTitle);
}

TEST(SplashForm, ShowsTitleVersionAndCredit)
{
    TFormqoSplash splash;
    // A long title, so that the fixed label width and the bounds check at the end are tried with
    // more than a short name.
    splash.Title = QStringLiteral("Toko Maju Jaya Sentosa Abadi Makmur Sejahtera");
    splash.Version = QStringLiteral("v ") + FileVersionOf(QStringLiteral("/any/ombrit"));
    splash.Developer = DeveloperCredit;
    splash.show();
    // The minute is an upper limit for slow machines; the wait ends as soon as the window is
    // exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash, 60000));
    EXPECT_EQ(splash.windowTitle(), QStringLiteral("Splash Screen"));
    EXPECT_EQ(splash.size(), QSize(481, 273));
    EXPECT_EQ(labelText(splash, "LabelTitle"), splash.Title);
    EXPECT_EQ(labelText(splash, "LabelTitleShade"), splash.Title);
    EXPECT_EQ(splash.LabelTitle->width(), 375);
    // The shade lies two pixels left of and above the title, and both carry the same text.
    EXPECT_EQ(splash.LabelTitleShade->pos() + QPoint(2, 2), splash.LabelTitle->pos());
    EXPECT_EQ(labelText(splash, "LabelVersion"), QStringLiteral("v ") + OmbritFileVersion());
    EXPECT_TRUE(labelText(splash, "LabelVersion").contains(QRegularExpression(QStringLiteral("^v \\d+\\.\\d+\\.\\d+\\.\\d+$"))));
    EXPECT_EQ(labelText(splash, "LabelLoading"), QStringLiteral("Loading..."));
    EXPECT_EQ(labelText(splash, "LabelDeveloper"), DeveloperCredit);
    EXPECT_NE(splash.findChild<QLabel*>(QStringLiteral("Image1")), nullptr);
    EXPECT_NE(splash.findChild<QWidget*>(QStringLiteral("Panel")), nullptr);
    // Labels stay inside the window.
    for (QLabel* l : splash.findChildren<QLabel*>())
        EXPECT_TRUE(splash.rect().contains(l->geometry().translated(l->parentWidget()->pos())))
            << l->objectName().toStdString();
}

TEST(AboutForm, FillsLabelsAndClosesOnClickOrKey)
{
    QWidget owner;
    // Shared by every case below: each needs a newly shown form, since the click or key before it
    // closed the last one.
    const auto open = [&owner](TFormqoAbout& about) {
        about.Title = QStringLiteral("Toko Maju");
        about.Version = QStringLiteral("v 1.0.0.1");
        about.Date = AboutDate;
        about.Developer = DeveloperCredit;
        about.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&about, 60000));
        EXPECT_TRUE(about.isVisible());
    };
    {
        TFormqoAbout about(&owner, QStringLiteral("PT Maju"));
        open(about);
        EXPECT_EQ(about.windowTitle(), QStringLiteral("PT Maju - About"));
        EXPECT_EQ(labelText(about, "LabelTitle"), QStringLiteral("Toko Maju"));
        EXPECT_EQ(about.LabelTitle->width(), 335);
        EXPECT_EQ(labelText(about, "LabelVersion"), QStringLiteral("v 1.0.0.1"));
        EXPECT_EQ(labelText(about, "LabelDate"), QStringLiteral("Januari 2026"));
        EXPECT_EQ(labelText(about, "LabelDeveloper"), DeveloperCredit);
        // The position counts from the corner of Image, and the click goes to that child, so the
        // form must close on clicks its picture receives.
        QTest::mouseClick(about.Image, Qt::LeftButton, {}, QPoint(100, 100));
        EXPECT_FALSE(about.isVisible());
    }
    // A letter, Escape, Return and a function key stand for any key; none of them may be treated
    // differently.
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_Escape, Qt::Key_Return, Qt::Key_F1}) {
        TFormqoAbout about(&owner, QStringLiteral("PT Maju"));
        open(about);
        QTest::keyClick(&about, key);
        EXPECT_FALSE(about.isVisible()) << key;
    }
    {
        TFormqoAbout about(&owner, QStringLiteral("PT Maju"));
        open(about);
        // This time the click goes to the form itself, not to the picture.
        QTest::mouseClick(&about, Qt::LeftButton, {}, QPoint(470, 5));
        EXPECT_FALSE(about.isVisible());
    }
}
