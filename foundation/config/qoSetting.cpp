/*
 * Locates the program's configuration files, reads them into typed groups of settings and writes
 * some of the groups back. The constructor fixes the file names first, then runs the Load methods.
 * Each of these reads its file anew, so a successful load also drops entries that were set in the
 * list but not saved. The Save methods put their fields into the same lists and rewrite the whole
 * file, so entries they do not know survive. Whether a save may write at all depends on flags left
 * by the last load or save.
 */
#include "foundation/config/qoSetting.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <limits>

#include "platform/ui/qoLayoutFile.h"

namespace {

// One value for the whole process, made on first use, so it does not depend on the order in which
// static objects are initialised.
QString& configDirOverride()
{
    static QString dir;
    return dir;
}

QString withSlash(QString dir)
{
    // The empty string stays empty: a slash added to it would turn "no folder" into the root
    // folder.
    if (!dir.isEmpty() && !dir.endsWith(u'/'))
        dir += u'/';
    return dir;
}

// The platform's integer syntax: decimal, or hexadecimal after "$".
bool parseColor(const QString& text, qint32& value)
{
    const QString t = text.trimmed();
    bool ok = false;
    qint64 v = 0;
    if (t.startsWith(u'$'))
        v = t.mid(1).toLongLong(&ok, 16);
    else
        v = t.toLongLong(&ok, 10);
    // The range covers signed and unsigned 32-bit spellings of the same bits: "$FF000000" is
    // 4278190080 and is stored as -16777216. On failure value is left untouched, which LoadColors
    // relies on to keep its defaults.
    if (!ok || v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<quint32>::max())
        return false;
    value = qint32(quint32(v));
    return true;
}

// An empty or missing folder gives the default.
QString folderOr(const QString& value, const QString& fallback)
{
    // Only the configured folder is tested; the fallback is returned as it is and may not exist
    // yet.
    if (value.isEmpty() || !QFileInfo(value).isDir())
        return fallback;
    return withSlash(value);
}

// Where exports (Save To Excel, Simpan PDF) go when ExcelPath names no folder that exists:
// Ombrit/ in the user's documents folder, which builds and checkouts leave alone (the save
// dialog makes it).
QString defaultExportFolder()
{
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath();
    return withSlash(documents) + QStringLiteral("Ombrit/");
}

}  // namespace

TqoSetting::TqoSetting(const QString& ExeFileName_, QObject* Owner, const QString& ConfigDir)
    : QObject(Owner), ExeFileName(ExeFileName_)
{
    // The names must be set before the Load methods below, which read from them.
    MCFFileName = ConfigFileName(ExeFileName, QStringLiteral(".MCF"), ConfigDir);
    SECFileName = ConfigFileName(ExeFileName, QStringLiteral(".SEC"), ConfigDir);
    // Layouts kept beside the configuration survive a new build of the program.
    LayoutFileName = ConfigFileName(ExeFileName, QStringLiteral(".Ini"), ConfigDir);
    TqoLayoutFile::SetDefaultFileName(LayoutFileName);
    LoadApplication();
    LoadColors();
    LoadPaths();
    LoadDatabase();
    LoadDeveloper();
    LoadReservedUser();
    LoadDefaultUser();
    LoadCompany();
}

const QStringList& TqoSetting::SettingsKeys()
{
    // Kept by hand beside the Load methods: nothing ties the two together, so a key added there
    // has to be added here too.
    static const QStringList keys = {
        QStringLiteral("Application_Title"), QStringLiteral("Application_WallpaperFileName"),
        QStringLiteral("Application_WallpaperIsStretch"), QStringLiteral("Color_MainBackgroundColor"),
        QStringLiteral("Color_FormDarkColor"), QStringLiteral("Color_FormLightColor"),
        QStringLiteral("Color_FieldColor"), QStringLiteral("Color_FieldReadOnlyColor"),
        QStringLiteral("Dir_XAMPP"), QStringLiteral("Path_BackUp"), QStringLiteral("Path_Dll"),
        QStringLiteral("Path_Report"), QStringLiteral("Path_Template"), QStringLiteral("ExcelPath"),
        QStringLiteral("Database_HostName"), QStringLiteral("Database_UserName"),
        QStringLiteral("Database_Port"), QStringLiteral("Database_DatabaseName"),
        QStringLiteral("Developer_UserName"), QStringLiteral("ReservedUser_UserName"),
        QStringLiteral("DefaultUser_UserName"), QStringLiteral("DefaultUser_Password"),
        QStringLiteral("Company_Name"), QStringLiteral("Company_Address"),
        QStringLiteral("FirstUser_UserName")};
    return keys;
}

const QStringList& TqoSetting::SecretsKeys()
{
    static const QStringList keys = {QStringLiteral("Database_Password"), QStringLiteral("Developer_Password"),
                                    QStringLiteral("ReservedUser_Password"),
                                    QStringLiteral("FirstUser_Password")};
    return keys;
}

TqoSetting::~TqoSetting()
{
    // Clears the default only while it is still this object's: another TqoSetting created later
    // may have put its own file name there.
    if (TqoLayoutFile::DefaultFileName() == LayoutFileName)
        TqoLayoutFile::SetDefaultFileName(QString());
}

void TqoSetting::SetConfigDir(const QString& Dir)
{
    // The path is made absolute at once, so a later change of the working directory does not move
    // the configuration. The empty Dir is tested first because QDir would take it for the current
    // folder; here it drops the override.
    configDirOverride() = Dir.isEmpty() ? QString() : withSlash(QDir(Dir).absolutePath());
}

QString TqoSetting::ConfigDirFor(const QString& ExeFileName)
{
    if (!configDirOverride().isEmpty())
        return configDirOverride();
    const QString env = qEnvironmentVariable("OMBRIT_CONFIG_DIR");
    if (!env.isEmpty())
        return withSlash(QDir(env).absolutePath());
    return ProgramFolder(ExeFileName);
}

QString TqoSetting::ConfigFileName(const QString& ExeFileName, const QString& Extension,
                                   const QString& ConfigDir)
{
    // A ConfigDir passed in only gains its slash; it is not made absolute as the override and the
    // environment variable are.
    const QString dir = ConfigDir.isEmpty() ? ConfigDirFor(ExeFileName) : withSlash(ConfigDir);
    // Only the last suffix is cut: "shop.v2.exe" gives "shop.v2.MCF", while a program named
    // "shop.v2" gives "shop.MCF".
    return dir + QFileInfo(ExeFileName).completeBaseName() + Extension;
}

QString TqoSetting::ProgramFolder(const QString& ExeFileName)
{
    return withSlash(QFileInfo(ExeFileName).absolutePath());
}

QString TqoSetting::DefaultBackUpFolder(const QString& ExeFileName)
{
    const QString env = qEnvironmentVariable("OMBRIT_BACKUP_DIR");
    if (!env.isEmpty())
        return withSlash(QDir(env).absolutePath());
    return ProgramFolder(ExeFileName) + QStringLiteral("BackUp/");
}

QString TqoSetting::DefaultToolsFolder()
{
    return QStringLiteral("/usr/bin/");
}

bool TqoSetting::loadMCF()
{
    // The flag is what saveMCF later goes by. After a failure MCF still holds its earlier entries,
    // so callers must test the result before looking up values.
    MCFLoaded = MCF.LoadFromFile(MCFFileName);
    return MCFLoaded;
}

bool TqoSetting::loadSEC()
{
    SECLoaded = SEC.LoadFromFile(SECFileName);
    return SECLoaded;
}

void TqoSetting::LoadApplication()
{
    // The title "Project1" stands in only when the file itself cannot be loaded; a readable file
    // without the key gives an empty title.
    if (!loadMCF()) {
        Application = TqoApplicationSetting{QStringLiteral("Project1"), QString(), false};
        return;
    }
    Application.Title = MCF.Values(QStringLiteral("Application_Title"));
    Application.WallpaperFileName = MCF.Values(QStringLiteral("Application_WallpaperFileName"));
    // "true" counts in upper or lower case; other text, or an absent key, means false.
    Application.WallpaperIsStretch =
        MCF.Values(QStringLiteral("Application_WallpaperIsStretch")).toUpper() == u"TRUE";
}

void TqoSetting::LoadColors()
{
    // The defaults go in first and each colour is replaced only if its text parses, so one bad
    // entry does not disturb the others.
    Color = TqoColorSetting{};
    if (!loadMCF())
        return;
    const auto read = [this](const char* key, qint32& field) {
        parseColor(MCF.Values(QString::fromLatin1(key)), field);
    };
    read("Color_MainBackgroundColor", Color.MainBackgroundColor);
    read("Color_FormDarkColor", Color.FormDarkColor);
    read("Color_FormLightColor", Color.FormLightColor);
    read("Color_FieldColor", Color.FieldColor);
    read("Color_FieldReadOnlyColor", Color.FieldReadOnlyColor);
}

void TqoSetting::LoadPaths()
{
    Path = TqoPathSetting{};
    if (loadMCF()) {
        Path.XAMPP = MCF.Values(QStringLiteral("Dir_XAMPP"));
        Path.BackUp = MCF.Values(QStringLiteral("Path_BackUp"));
        Path.Dll = MCF.Values(QStringLiteral("Path_Dll"));
        Path.Report = MCF.Values(QStringLiteral("Path_Report"));
        Path.Template = MCF.Values(QStringLiteral("Path_Template"));
        Path.Excel = MCF.Values(QStringLiteral("ExcelPath"));
    }
    // From here on the code runs even when the file did not load: the fields are then empty and
    // take their fallbacks.
    const QString program = ProgramFolder(ExeFileName);
    Path.XAMPP = folderOr(Path.XAMPP, DefaultToolsFolder());
    Path.BackUp = folderOr(Path.BackUp, DefaultBackUpFolder(ExeFileName));
    // This folder has no default: when the configured one does not exist, the field becomes empty.
    Path.Dll = folderOr(Path.Dll, QString());
    Path.Report = folderOr(Path.Report, program + QStringLiteral("Report/"));
    Path.Template = folderOr(Path.Template, program + QStringLiteral("Template/"));
    // Exports once went into the program's folder, which a new build or checkout takes
    // away with them: a folder stored as that default was never the user's choice.
    if (withSlash(Path.Excel) == program + QStringLiteral("Excel/"))
        Path.Excel.clear();
    // The clearing above has to come before this check, since the old folder may still exist and
    // folderOr would accept it.
    Path.Excel = folderOr(Path.Excel, defaultExportFolder());
}

void TqoSetting::LoadDatabase()
{
    Database = TqoDatabaseSetting{};
    if (loadMCF()) {
        Database.HostName = MCF.Values(QStringLiteral("Database_HostName"));
        Database.UserName = MCF.Values(QStringLiteral("Database_UserName"));
        bool ok = false;
        const int port = MCF.Values(QStringLiteral("Database_Port")).toInt(&ok);
        // An absent or unreadable port becomes 0, the same as the default.
        Database.Port = ok ? port : 0;
        Database.DatabaseName = MCF.Values(QStringLiteral("Database_DatabaseName"));
    }
    // The two files succeed or fail separately: without the secrets file the password is empty,
    // but host, user and port are kept.
    if (loadSEC())
        Database.Password = SEC.Values(QStringLiteral("Database_Password"));
}

void TqoSetting::LoadDeveloper()
{
    // Reset first, so that a file which no longer loads leaves an empty field and not the value of
    // an earlier load.
    Developer = TqoUserSetting{};
    if (loadMCF())
        Developer.UserName = MCF.Values(QStringLiteral("Developer_UserName"));
    if (loadSEC())
        Developer.Password = SEC.Values(QStringLiteral("Developer_Password"));
}

void TqoSetting::LoadReservedUser()
{
    ReservedUser = TqoUserSetting{};
    if (loadMCF())
        ReservedUser.UserName = MCF.Values(QStringLiteral("ReservedUser_UserName"));
    if (loadSEC())
        ReservedUser.Password = SEC.Values(QStringLiteral("ReservedUser_Password"));
}

void TqoSetting::LoadDefaultUser()
{
    DefaultUser = TqoUserSetting{};
    if (!loadMCF())
        return;
    DefaultUser.UserName = MCF.Values(QStringLiteral("DefaultUser_UserName"));
    DefaultUser.Password = MCF.Values(QStringLiteral("DefaultUser_Password"));
}

void TqoSetting::LoadCompany()
{
    // The reset comes before the early return, so a failed reload gives empty texts, not the
    // previous company.
    Company = TqoCompanySetting{};
    if (!loadMCF())
        return;
    Company.Name = MCF.Values(QStringLiteral("Company_Name"));
    Company.Address = MCF.Values(QStringLiteral("Company_Address"));
}

// A file that exists but did not load may hold entries we could not read: rewriting it
// from our list would lose them.
void TqoSetting::saveMCF()
{
    // A missing file may be created. A failed write keeps an earlier true, because the file on
    // disk is still the one that was loaded; a successful write sets the flag, so later saves go
    // through.
    if (MCFLoaded || !QFileInfo::exists(MCFFileName))
        MCFLoaded = MCF.SaveToFile(MCFFileName) || MCFLoaded;
}

void TqoSetting::saveSEC()
{
    if (SECLoaded || !QFileInfo::exists(SECFileName))
        SECLoaded = SEC.SaveToFile(SECFileName) || SECLoaded;
}

void TqoSetting::SaveApplication()
{
    // An empty text deletes its entry, and a deleted entry reads back as empty, so the round trip
    // holds. The stretch flag is written as a word in both cases and so keeps its entry.
    MCF.SetValue(QStringLiteral("Application_Title"), Application.Title);
    MCF.SetValue(QStringLiteral("Application_WallpaperFileName"), Application.WallpaperFileName);
    MCF.SetValue(QStringLiteral("Application_WallpaperIsStretch"),
                 Application.WallpaperIsStretch ? QStringLiteral("True") : QStringLiteral("False"));
    saveMCF();
}

void TqoSetting::SavePaths()
{
    // Stores the folders in use, not just the ones the user set: a default that LoadPaths filled
    // in becomes an entry of the file.
    MCF.SetValue(QStringLiteral("Dir_XAMPP"), Path.XAMPP);
    MCF.SetValue(QStringLiteral("Path_BackUp"), Path.BackUp);
    MCF.SetValue(QStringLiteral("Path_Dll"), Path.Dll);
    MCF.SetValue(QStringLiteral("Path_Report"), Path.Report);
    MCF.SetValue(QStringLiteral("Path_Template"), Path.Template);
    MCF.SetValue(QStringLiteral("ExcelPath"), Path.Excel);
    saveMCF();
}

void TqoSetting::SaveDatabase()
{
    MCF.SetValue(QStringLiteral("Database_HostName"), Database.HostName);
    MCF.SetValue(QStringLiteral("Database_UserName"), Database.UserName);
    // Port 0 is written as "0", which is not the empty value, so the entry stays and reads back as
    // 0.
    MCF.SetValue(QStringLiteral("Database_Port"), QString::number(Database.Port));
    MCF.SetValue(QStringLiteral("Database_DatabaseName"), Database.DatabaseName);
    saveMCF();
    // The password goes to its own file under its own flag, so one of the two files may be written
    // while the other is not.
    SEC.SetValue(QStringLiteral("Database_Password"), Database.Password);
    saveSEC();
}
