/*
 * Takes the program from its configuration files to the running main window. RunProgram first
 * makes sure that both files exist, then StartMainWindow connects behind the splash and asks for
 * the log-in, and only then is the main window shown. The remaining functions read, create and
 * change the .MCF and .SEC files, which are kept apart so that the password has a file of its own.
 */
#include "shell/qoStartup.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

#include "foundation/qoVersion.h"
#include "shell/MainForm.h"
#include "shell/qoSplashForm.h"

QString FileVersionOf(const QString& FileName)
{
    Q_UNUSED(FileName);
    // The same version is returned for any file name.
    return OmbritFileVersion();
}

QString ReadApplicationTitle(const QString& ExeFileName)
{
    TqoMCF mcf;
    if (!mcf.LoadFromFile(TqoSetting::ConfigFileName(ExeFileName, QStringLiteral(".MCF"))))
        return DefaultApplicationTitle;
    return mcf.Values(QStringLiteral("Application_Title"));
}

QString MissingConfigFileMessage(const QString& ExeFileName)
{
    // The first file not found ends the search, so with both absent only the .MCF is named. An
    // empty result means both are there.
    for (const char* ext : {".MCF", ".SEC"}) {
        const QString file = TqoSetting::ConfigFileName(ExeFileName, QString::fromLatin1(ext));
        if (!QFileInfo::exists(file))
            return QStringLiteral("File %1 tidak dapat ditemukan.").arg(file);
    }
    return QString();
}

bool WriteConfigFiles(const QString& Dir, const QString& ExeFileName,
                      const TqoDatabaseSetting& Database, QString* Error)
{
    const QString mcfFile = TqoSetting::ConfigFileName(ExeFileName, QStringLiteral(".MCF"), Dir);
    const QString secFile = TqoSetting::ConfigFileName(ExeFileName, QStringLiteral(".SEC"), Dir);
    if (!QFileInfo::exists(mcfFile)) {
        TqoMCF mcf;
        mcf.SetValue(QStringLiteral("Application_Title"), DefaultApplicationTitle);
        mcf.SetValue(QStringLiteral("Database_HostName"), Database.HostName);
        mcf.SetValue(QStringLiteral("Database_UserName"), Database.UserName);
        mcf.SetValue(QStringLiteral("Database_Port"), QString::number(Database.Port));
        mcf.SetValue(QStringLiteral("Database_DatabaseName"), Database.DatabaseName);
        if (!mcf.SaveToFile(mcfFile, Error))
            return false;
    }
    if (!QFileInfo::exists(secFile)) {
        TqoMCF sec;
        sec.SetValue(QStringLiteral("Database_Password"), Database.Password);
        if (!sec.SaveToFile(secFile, Error))
            return false;
    }
    return true;
}

bool SetConfigValue(const QString& Dir, const QString& ExeFileName, const QString& Key,
                    const QString& Value, bool Secret, QString* Error)
{
    const QStringList& settings = TqoSetting::SettingsKeys();
    const QStringList& secrets = TqoSetting::SecretsKeys();
    const auto fail = [Error](const QString& text) {
        if (Error)
            *Error = text;
        return false;
    };
    // A key that belongs to the other file gets a message naming that file, and an unknown key
    // gets a different one. Either way nothing is written.
    if (!(Secret ? secrets : settings).contains(Key))
        return fail((Secret ? settings : secrets).contains(Key)
                        ? QStringLiteral("%1 disimpan di file %2.")
                              .arg(Key, Secret ? QStringLiteral("setting (.MCF)") : QStringLiteral("rahasia (.SEC)"))
                        : QStringLiteral("%1 bukan nama setting yang dikenal.").arg(Key));
    const QString file = TqoSetting::ConfigFileName(ExeFileName, Secret ? QStringLiteral(".SEC") : QStringLiteral(".MCF"),
                                                    Dir);
    if (!QFileInfo::exists(file))
        return fail(QStringLiteral("File %1 tidak dapat ditemukan.").arg(file));
    TqoMCF entries;
    // The whole file is loaded before the one entry is set, because saving writes the full set and
    // the other entries must survive.
    if (!entries.LoadFromFile(file, Error))
        return false;
    entries.SetValue(Key, Value);
    return entries.SaveToFile(file, Error);
}

bool StartMainWindow(TFormMain& Main, const QString& ExeFileName)
{
    {
        // Painted once here: the connect below blocks the event loop.
        TFormqoSplash splash;
        splash.Title = ReadApplicationTitle(ExeFileName);
        splash.Version = QStringLiteral("v ") + FileVersionOf(ExeFileName);
        splash.Developer = DeveloperCredit;
        splash.show();
        // Keys typed while it connects come to the splash, not to whatever had the focus.
        splash.activateWindow();
        splash.repaint();
        // Lets the pending show and activation events be handled before Connect blocks.
        QCoreApplication::processEvents();
        if (!Main.Connect(true))
            return false;
        // The keys typed meanwhile reach the splash now; the log-in types them.
        QCoreApplication::processEvents();
        // The keys must be handed over before LogIn, which uses them, and before the block ends,
        // since the splash and its list go with it.
        Main.TypedAhead = splash.TakeTyped();
    }
    if (Main.LogIn())
        return true;
    // The connection is already open when the log-in is refused or cancelled, so it is closed
    // here.
    Main.Disconnect();
    return false;
}

// Returns 1 when a configuration file is missing, 0 when connecting or the log-in did not succeed,
// and otherwise the result of the event loop.
int RunProgram(QApplication& App)
{
    const QString exe = QCoreApplication::applicationFilePath();
    const QString missing = MissingConfigFileMessage(exe);
    if (!missing.isEmpty()) {
        QMessageBox::warning(nullptr, QCoreApplication::applicationName(), missing, QMessageBox::Ok);
        return 1;
    }

    TFormMain main;
    if (!StartMainWindow(main, exe))
        return 0;
    main.ShowMaximizedOnScreen();
    return App.exec();
}
