#pragma once
#include <QObject>
#include <QString>

#include "foundation/config/qoMCF.h"

struct TqoApplicationSetting {
    QString Title;
    QString WallpaperFileName;
    bool WallpaperIsStretch = false;
};

// Windows colour values: red in the low byte, then green, then blue.
struct TqoColorSetting {
    qint32 MainBackgroundColor = 0;
    qint32 FormDarkColor = 10040064;
    qint32 FormLightColor = 16183271;
    qint32 FieldColor = 16777215;
    qint32 FieldReadOnlyColor = 14811135;
};

// Folders end with "/": they prefix file names.
struct TqoPathSetting {
    QString XAMPP;  // the folder of the MariaDB client tools
    QString BackUp;
    QString Dll;
    QString Report;
    QString Template;
    QString Excel;
};

struct TqoDatabaseSetting {
    QString HostName;
    QString UserName;
    QString Password;
    qint32 Port = 0;
    QString DatabaseName;
};

struct TqoUserSetting {
    QString UserName;
    QString Password;
};

struct TqoCompanySetting {
    QString Name;
    QString Address;
};

// The program's local configuration, read from the settings file (.MCF) and the secrets
// file (.SEC). Creation never fails: what cannot be read falls back to defaults.
class TqoSetting : public QObject {
    Q_OBJECT
public:
    // The configuration files live in ConfigDir; an empty ConfigDir means ConfigDirFor().
    // The window-layout file (".Ini") goes beside them: the settings make it the program's.
    explicit TqoSetting(const QString& ExeFileName, QObject* Owner = nullptr,
                        const QString& ConfigDir = QString());
    ~TqoSetting() override;

    // Where the configuration files live: the folder given by SetConfigDir (the command
    // line), else $OMBRIT_CONFIG_DIR, else the program's folder. Ends with "/".
    static QString ConfigDirFor(const QString& ExeFileName);
    static void SetConfigDir(const QString& Dir);
    // The program file's name with its extension replaced by Extension (".MCF", ".SEC"),
    // in ConfigDir (default ConfigDirFor(ExeFileName)).
    static QString ConfigFileName(const QString& ExeFileName, const QString& Extension,
                                  const QString& ConfigDir = QString());
    // The folder of ExeFileName with a trailing "/".
    static QString ProgramFolder(const QString& ExeFileName);
    // The backup folder when Path_BackUp names none that exists: $OMBRIT_BACKUP_DIR (the run
    // command's, beside its data), else BackUp/ in the program's folder. Ends with "/".
    static QString DefaultBackUpFolder(const QString& ExeFileName);
    // The tools folder used when none is configured.
    static QString DefaultToolsFolder();
    // The keys the program reads from the settings file and from the secrets file.
    static const QStringList& SettingsKeys();
    static const QStringList& SecretsKeys();

    QString ExeFileName;
    QString MCFFileName;
    QString SECFileName;
    QString LayoutFileName;
    TqoMCF MCF;
    TqoMCF SEC;
    TqoApplicationSetting Application;
    TqoColorSetting Color;
    TqoPathSetting Path;
    TqoDatabaseSetting Database;
    TqoUserSetting Developer;
    TqoUserSetting ReservedUser;
    TqoUserSetting DefaultUser;
    TqoCompanySetting Company;

    void LoadApplication();
    void LoadColors();
    void LoadPaths();
    void LoadDatabase();
    void LoadDeveloper();
    void LoadReservedUser();
    void LoadDefaultUser();
    void LoadCompany();

    // Each sets its keys in the lists the last load left and rewrites the file; failures
    // are silent. A file that exists but did not load is never overwritten.
    void SaveApplication();
    void SavePaths();
    void SaveDatabase();

private:
    bool loadMCF();
    bool loadSEC();
    void saveMCF();
    void saveSEC();

    bool MCFLoaded = false;
    bool SECLoaded = false;
};
