/*
 * Checks how TqoSetting finds its two configuration files, fills its groups of values from them
 * and writes single groups back. Most tests write entries through TqoMCF, construct a TqoSetting,
 * which reads the files at that moment, and compare its fields; the saving tests then read the
 * files again as plain entry lists. Files therefore have to be in place before the object is made,
 * and a change on disk is seen by making a new one. The configuration folder and two environment
 * variables are state shared by the whole process, so the tests that set them also clear them.
 */
#include <QStandardPaths>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "foundation/config/qoSetting.h"
#include "platform/ui/qoLayoutFile.h"

namespace {

// A program folder with the program file and, when given, its two configuration files.
class SettingTest : public ::testing::Test {
protected:
    // Declared first because the paths below are built from it when the fixture is constructed.
    QTemporaryDir dir;
    // Only a path, from which the configuration names are derived; the fixture creates no file
    // here.
    QString exe = dir.filePath(QStringLiteral("ombrit"));
    QString mcf = dir.filePath(QStringLiteral("ombrit.MCF"));
    QString sec = dir.filePath(QStringLiteral("ombrit.SEC"));
    // Ends in "/" as the folder settings do, so expected paths can be made by adding a name.
    QString program = dir.path() + u'/';

    // Replaces the whole file with these entries. A failed save ends only this helper, and the
    // test runs on.
    void write(const QString& file, const QStringList& entries)
    {
        TqoMCF m;
        m.Strings = entries;
        ASSERT_TRUE(m.SaveToFile(file));
    }
    // Reads through TqoMCF, since the lines on disk are enciphered. A failed load is reported and
    // gives an empty list, so the comparison in the test fails as well.
    QStringList entries(const QString& file)
    {
        TqoMCF m;
        EXPECT_TRUE(m.LoadFromFile(file));
        return m.Strings;
    }
    // Creates the folder as well as naming it, because a configured folder that does not exist
    // gives way to the default.
    QString folder(const QString& name)
    {
        QDir(dir.path()).mkpath(name);
        return program + name + u'/';
    }
};

}  // namespace

TEST_F(SettingTest, FileNamesFollowTheProgramFile)
{
    // The extension of the program file is replaced, not added to: ombrit.bin gives ombrit.MCF.
    TqoSetting s(dir.filePath(QStringLiteral("ombrit.bin")));
    EXPECT_EQ(s.MCFFileName, program + QStringLiteral("ombrit.MCF"));
    EXPECT_EQ(s.SECFileName, program + QStringLiteral("ombrit.SEC"));

    QTemporaryDir other;
    // The third argument puts the configuration files in another folder while the name still comes
    // from the program file.
    TqoSetting t(exe, nullptr, other.path());
    EXPECT_EQ(t.MCFFileName, other.path() + QStringLiteral("/ombrit.MCF"));

    qputenv("OMBRIT_CONFIG_DIR", other.path().toUtf8());
    EXPECT_EQ(TqoSetting::ConfigFileName(exe, QStringLiteral(".SEC")),
              other.path() + QStringLiteral("/ombrit.SEC"));
    TqoSetting::SetConfigDir(dir.path());  // the command line wins over the environment
    EXPECT_EQ(TqoSetting::ConfigFileName(exe, QStringLiteral(".SEC")), sec);
    // An empty folder takes the override back. Both it and the variable outlive this test's
    // objects, so they are cleared here, which also lets the last check see the program folder
    // again.
    TqoSetting::SetConfigDir(QString());
    qunsetenv("OMBRIT_CONFIG_DIR");
    EXPECT_EQ(TqoSetting::ConfigFileName(exe, QStringLiteral(".MCF")), mcf);
}

// Window layouts are kept beside the configuration files, so a new build keeps them.
TEST_F(SettingTest, TheLayoutFileLivesBesideTheConfigurationFiles)
{
    QTemporaryDir config;
    {
        // The inner block matters: the default layout name follows this object only while it
        // lives, and the check after the block needs it destroyed.
        TqoSetting s(exe, nullptr, config.path());
        EXPECT_EQ(s.LayoutFileName, config.path() + QStringLiteral("/ombrit.Ini"));
        EXPECT_EQ(TqoLayoutFile::DefaultFileName(), s.LayoutFileName);
        TqoLayoutFile file;
        // Something has to be written, or the test could not show that the file really lands in
        // the configuration folder.
        file.WriteDoOrder(QStringLiteral("FormMain_FormqoGLMPrk"), true);
        ASSERT_TRUE(file.UpdateFile());
        EXPECT_TRUE(QFile::exists(s.LayoutFileName));
    }
    // Gone with its settings, the program's own folder serves again.
    EXPECT_EQ(QFileInfo(TqoLayoutFile::DefaultFileName()).absolutePath(), QCoreApplication::applicationDirPath());
}

// With no file to read, the fields take built-in values or stay empty or 0. The colours are plain
// decimal integers: 16777215 is $FFFFFF.
TEST_F(SettingTest, NeitherFilePresentGivesFallbacks)
{
    TqoSetting s(exe);
    EXPECT_EQ(s.Application.Title, QStringLiteral("Project1"));
    EXPECT_EQ(s.Application.WallpaperFileName, QString());
    EXPECT_FALSE(s.Application.WallpaperIsStretch);
    EXPECT_EQ(s.Color.MainBackgroundColor, 0);
    EXPECT_EQ(s.Color.FormDarkColor, 10040064);
    EXPECT_EQ(s.Color.FormLightColor, 16183271);
    EXPECT_EQ(s.Color.FieldColor, 16777215);
    EXPECT_EQ(s.Color.FieldReadOnlyColor, 14811135);
    EXPECT_EQ(s.Path.XAMPP, QStringLiteral("/usr/bin/"));
    EXPECT_EQ(s.Path.BackUp, program + QStringLiteral("BackUp/"));
    EXPECT_EQ(s.Path.Dll, QString());
    EXPECT_EQ(s.Path.Report, program + QStringLiteral("Report/"));
    EXPECT_EQ(s.Path.Template, program + QStringLiteral("Template/"));
    // Exports go where builds and checkouts leave them alone.
    EXPECT_EQ(s.Path.Excel, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Ombrit/"));
    EXPECT_EQ(s.Database.HostName, QString());
    EXPECT_EQ(s.Database.Port, 0);
    EXPECT_EQ(s.Database.Password, QString());
    EXPECT_EQ(s.Developer.UserName, QString());
    EXPECT_EQ(s.ReservedUser.Password, QString());
    EXPECT_EQ(s.DefaultUser.UserName, QString());
    EXPECT_EQ(s.Company.Name, QString());
}

TEST_F(SettingTest, ReadsEveryKey)
{
    // Made before the settings are read; without these folders both entries would fall back to
    // their defaults.
    const QString report = folder(QStringLiteral("laporan"));
    const QString tools = folder(QStringLiteral("tools"));
    // Mixes good values with ones that must be turned down: a colour that is no number, a folder
    // that does not exist and, for Color_FieldReadOnlyColor, no entry at all.
    write(mcf, {QStringLiteral("Application_Title=Toko Maju"),
                QStringLiteral("Application_WallpaperFileName=/img/bg.png"),
                QStringLiteral("Application_WallpaperIsStretch=true"),
                QStringLiteral("Color_MainBackgroundColor=$FF"),
                QStringLiteral("Color_FormDarkColor=123"),
                QStringLiteral("Color_FieldColor=putih"),
                QStringLiteral("Dir_XAMPP=") + tools.chopped(1),  // the "/" is added
                QStringLiteral("Path_Report=") + report,
                QStringLiteral("Path_Template=") + program + QStringLiteral("nowhere/"),
                QStringLiteral("Database_HostName=db.local"),
                QStringLiteral("Database_UserName=kasir"),
                QStringLiteral("Database_Port=3307"),
                QStringLiteral("Database_DatabaseName=toko"),
                QStringLiteral("Developer_UserName=dev"),
                QStringLiteral("ReservedUser_UserName=res"),
                QStringLiteral("DefaultUser_UserName=budi"),
                QStringLiteral("DefaultUser_Password=b123"),
                QStringLiteral("Company_Name=PT Maju"),
                QStringLiteral("Company_Address=Jl. Merdeka 1")});
    // The passwords of these three accounts are read from the SEC file, while their user names
    // come from the MCF file. The quote and the backslash (doubled only for C++) must come back
    // unchanged.
    write(sec, {QStringLiteral("Database_Password=rah'a\\sia"),
                QStringLiteral("Developer_Password=d"), QStringLiteral("ReservedUser_Password=r")});
    TqoSetting s(exe);
    EXPECT_EQ(s.Application.Title, QStringLiteral("Toko Maju"));
    EXPECT_EQ(s.Application.WallpaperFileName, QStringLiteral("/img/bg.png"));
    EXPECT_TRUE(s.Application.WallpaperIsStretch);
    // A leading "$" marks a hexadecimal number, so $FF is 255; the next colour shows that plain
    // decimal is read too.
    EXPECT_EQ(s.Color.MainBackgroundColor, 255);
    EXPECT_EQ(s.Color.FormDarkColor, 123);
    EXPECT_EQ(s.Color.FieldColor, 16777215);          // not a number: the default
    EXPECT_EQ(s.Color.FieldReadOnlyColor, 14811135);  // absent: the default
    EXPECT_EQ(s.Path.XAMPP, tools);
    EXPECT_EQ(s.Path.Report, report);
    EXPECT_EQ(s.Path.Template, program + QStringLiteral("Template/"));  // missing folder
    EXPECT_EQ(s.Database.HostName, QStringLiteral("db.local"));
    EXPECT_EQ(s.Database.UserName, QStringLiteral("kasir"));
    EXPECT_EQ(s.Database.Port, 3307);
    EXPECT_EQ(s.Database.DatabaseName, QStringLiteral("toko"));
    EXPECT_EQ(s.Database.Password, QStringLiteral("rah'a\\sia"));
    EXPECT_EQ(s.Developer.UserName, QStringLiteral("dev"));
    EXPECT_EQ(s.Developer.Password, QStringLiteral("d"));
    EXPECT_EQ(s.ReservedUser.UserName, QStringLiteral("res"));
    EXPECT_EQ(s.ReservedUser.Password, QStringLiteral("r"));
    EXPECT_EQ(s.DefaultUser.UserName, QStringLiteral("budi"));
    EXPECT_EQ(s.DefaultUser.Password, QStringLiteral("b123"));
    EXPECT_EQ(s.Company.Name, QStringLiteral("PT Maju"));
    EXPECT_EQ(s.Company.Address, QStringLiteral("Jl. Merdeka 1"));
}

TEST_F(SettingTest, ValueConversions)
{
    struct Case {
        QString stretch, port, title;
        bool isStretch;
        int portValue;
    };
    // Only the word true, in any mix of case, switches the flag on; "yes" and "1" do not. A port
    // that is no number, or is empty, gives 0, while -1 is kept, so reading applies no lower
    // limit.
    const Case cases[] = {
        {QStringLiteral("TRUE"), QStringLiteral("abc"), QStringLiteral("X"), true, 0},
        {QStringLiteral("True"), QStringLiteral("-1"), QStringLiteral("Y"), true, -1},
        {QStringLiteral("yes"), QStringLiteral("3306"), QString(), false, 3306},
        {QStringLiteral("1"), QString(), QString(), false, 0},
    };
    for (const Case& k : cases) {
        QStringList e{QStringLiteral("Application_WallpaperIsStretch=") + k.stretch,
                      QStringLiteral("Database_Port=") + k.port};
        // An empty title stands for no title line at all, which is the case checked at the end of
        // the loop.
        if (!k.title.isEmpty())
            e << QStringLiteral("Application_Title=") + k.title;
        write(mcf, e);
        TqoSetting s(exe);
        EXPECT_EQ(s.Application.WallpaperIsStretch, k.isStretch) << k.stretch.toStdString();
        EXPECT_EQ(s.Database.Port, k.portValue) << k.port.toStdString();
        // A file that loads but lacks the title gives the empty title, not the fallback.
        EXPECT_EQ(s.Application.Title, k.title);
    }
}

TEST_F(SettingTest, SaveDatabaseKeepsOtherEntries)
{
    // The port is unreadable on purpose: it loads as 0 and is then saved as 0, so the bad text
    // does not survive a save.
    write(mcf, {QStringLiteral("Company_Name=PT Maju"), QStringLiteral("Database_Port=oops"),
                QStringLiteral("Database_HostName=old")});
    write(sec, {QStringLiteral("Developer_Password=d"), QStringLiteral("Database_Password=old"),
                QStringLiteral("ReservedUser_Password=r")});
    TqoSetting s(exe);
    EXPECT_EQ(s.Database.Port, 0);
    s.Database.HostName = QStringLiteral("127.0.0.1");
    s.Database.UserName = QStringLiteral("ombrit");
    s.Database.DatabaseName = QStringLiteral("ombrit");
    s.Database.Password.clear();
    s.SaveDatabase();

    // Entries already there keep their place in the list and get the new value; names not there
    // before are added at the end.
    EXPECT_EQ(entries(mcf), QStringList({QStringLiteral("Company_Name=PT Maju"),
                                         QStringLiteral("Database_Port=0"),
                                         QStringLiteral("Database_HostName=127.0.0.1"),
                                         QStringLiteral("Database_UserName=ombrit"),
                                         QStringLiteral("Database_DatabaseName=ombrit")}));
    // The empty password removes its line; the built-in accounts' lines stay.
    EXPECT_EQ(entries(sec), QStringList({QStringLiteral("Developer_Password=d"),
                                         QStringLiteral("ReservedUser_Password=r")}));
}

TEST_F(SettingTest, SavePathsRoundTrip)
{
    write(mcf, {QStringLiteral("Path_Report=") + program + QStringLiteral("gone/")});
    // An SEC file with no entries, which still loads because it has its mark line.
    write(sec, {});
    const QString tools = folder(QStringLiteral("mariadb-tools"));
    {
        TqoSetting s(exe);
        EXPECT_EQ(s.Path.Report, program + QStringLiteral("Report/"));
        // Set on the object alone; it reaches the file with SavePaths and is confirmed below by a
        // new TqoSetting.
        s.Path.XAMPP = tools;
        s.SavePaths();
    }
    const QStringList saved = entries(mcf);
    // The fallback in use is what gets saved, so the entry naming the missing folder is replaced.
    EXPECT_TRUE(saved.contains(QStringLiteral("Path_Report=") + program + QStringLiteral("Report/")));
    // contains compares whole entries, so this says that the empty Dll path left no bare
    // "Path_Dll=" line.
    EXPECT_FALSE(saved.contains(QStringLiteral("Path_Dll="), Qt::CaseInsensitive));
    TqoSetting next(exe);
    EXPECT_EQ(next.Path.XAMPP, tools);
}

TEST_F(SettingTest, SaveApplicationWithoutASettingsFileWritesOnlyItsKeys)
{
    TqoSetting s(exe);
    s.SaveApplication();
    // The empty wallpaper name writes no line, and the flag is written as the word False, which
    // reads back as false.
    EXPECT_EQ(entries(mcf), QStringList({QStringLiteral("Application_Title=Project1"),
                                         QStringLiteral("Application_WallpaperIsStretch=False")}));
}

// A file that exists but does not load may hold entries we cannot read: saving over it
// would lose them all.
TEST_F(SettingTest, NeverSavesOverAFileThatDidNotLoad)
{
    QFile f(mcf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The first line is not a valid mark, so the load is refused.
    f.write("garbage\r\nmore\r\n");
    // Closed before the settings read the file, so the bytes are on disk by then; the same QFile
    // is opened again below to read them back.
    f.close();
    write(sec, {QStringLiteral("Developer_Password=d")});
    TqoSetting s(exe);
    EXPECT_EQ(s.Application.Title, QStringLiteral("Project1"));
    EXPECT_EQ(s.Developer.Password, QStringLiteral("d"));  // the other file still reads
    // SaveDatabase writes to both files. Only the one that loaded may change, so the password
    // arrives in the SEC file while the MCF file keeps its bytes.
    s.Database.Password = QStringLiteral("baru");
    s.SaveApplication();
    s.SaveDatabase();
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), QByteArray("garbage\r\nmore\r\n"));
    EXPECT_EQ(entries(sec), QStringList({QStringLiteral("Developer_Password=d"),
                                         QStringLiteral("Database_Password=baru")}));
}

// The run command keeps its backups beside its data ($OMBRIT_BACKUP_DIR), never in the build
// folder; a folder the settings name wins while it exists.
TEST_F(SettingTest, BackupsGoBesideTheDataUnlessTheSettingsNameAFolder)
{
    QTemporaryDir data;
    const QString backups = data.path() + QStringLiteral("/BackUp");
    ASSERT_TRUE(QDir().mkpath(backups));
    // Seen by every TqoSetting made from here until it is unset, so each step below makes a new
    // object.
    qputenv("OMBRIT_BACKUP_DIR", backups.toUtf8());
    {
        TqoSetting s(exe);
        // The variable has no final "/", and the setting adds it.
        EXPECT_EQ(s.Path.BackUp, backups + u'/');
    }
    const QString own = folder(QStringLiteral("arsip"));
    write(mcf, {QStringLiteral("Path_BackUp=") + own});
    {
        TqoSetting s(exe);
        EXPECT_EQ(s.Path.BackUp, own);
    }
    // A configured folder that is missing falls back to the variable first, not straight to the
    // program folder.
    write(mcf, {QStringLiteral("Path_BackUp=") + program + QStringLiteral("hilang/")});
    {
        TqoSetting s(exe);
        EXPECT_EQ(s.Path.BackUp, backups + u'/');
    }
    // Must come before the last object, which checks the default without the variable, and before
    // other tests that expect that default.
    qunsetenv("OMBRIT_BACKUP_DIR");
    TqoSetting s(exe);
    EXPECT_EQ(s.Path.BackUp, program + QStringLiteral("BackUp/"));
}
