// Program start. With --write-config it only writes the configuration files of a new
// installation and ends.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTextStream>
#include <cstring>
#include <iostream>
#include <memory>

#include "app/qoModules.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoTimeZone.h"
#include "shell/qoStartup.h"

namespace {

// The password comes from a file or stdin ("-"), never the command line.
bool readPassword(const QString& source, QString& password)
{
    // stdin comes in as a handle that is already open, so only the other branch sets a name; QFile
    // leaves such a handle open when it ends.
    QFile f;
    const bool ok = source == u"-" ? f.open(stdin, QIODevice::ReadOnly)
                                   : (f.setFileName(source), f.open(QIODevice::ReadOnly));
    if (!ok)
        return false;
    QByteArray data = f.readAll();
    // Editors and echo end the text with a line break that is no part of the password. All
    // trailing CR and LF go, in any mix: "abc\r\n\n" gives "abc". Spaces and inner line breaks
    // stay.
    while (data.endsWith('\n') || data.endsWith('\r'))
        data.chop(1);
    password = QString::fromUtf8(data);
    return true;
}

// Returns the exit code: 0 when written, 1 when the folder or the files fail, 2 when the password
// cannot be read. The password is read before the folder is touched, so a wrong password path
// leaves nothing on disk.
int writeConfig(const QCommandLineParser& p)
{
    TqoDatabaseSetting db;
    db.HostName = p.value(QStringLiteral("db-host"));
    db.Port = p.value(QStringLiteral("db-port")).toInt();
    db.DatabaseName = p.value(QStringLiteral("db-name"));
    db.UserName = p.value(QStringLiteral("db-user"));
    if (p.isSet(QStringLiteral("db-password-file"))
        && !readPassword(p.value(QStringLiteral("db-password-file")), db.Password)) {
        std::cerr << "ombrit: cannot read the password file\n";
        return 2;
    }
    // A new folder holds the passwords: its owner's alone.
    const QString dir = p.value(QStringLiteral("write-config"));
    // A folder that exists keeps the permissions it has. Otherwise setPermissions is tried only
    // once mkpath has made the folder, and either one failing ends with code 1.
    if (!QFileInfo(dir).isDir() &&
        (!QDir().mkpath(dir) ||
         !QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))) {
        std::cerr << "ombrit: " << QStringLiteral("Folder %1 tidak dapat dibuat.").arg(dir).toStdString() << '\n';
        return 1;
    }
    QString error;
    if (!WriteConfigFiles(dir,
                          QCoreApplication::applicationFilePath(), db, &error)) {
        std::cerr << "ombrit: " << error.toStdString() << '\n';
        return 1;
    }
    return 0;
}

// --set KEY=VALUE (settings file) and --set-secret KEY (secrets file, the value from stdin so
// no password stands on a command line), into the configuration folder in use.
int setConfig(const QCommandLineParser& p)
{
    const QString dir = TqoSetting::ConfigDirFor(QCoreApplication::applicationFilePath());
    QString error;
    // Entries are written one at a time in the order given. The first failure ends the run, and
    // those before it stay written.
    for (const QString& entry : p.values(QStringLiteral("set"))) {
        // Only the first '=' splits, so a value may hold more of them: "a=b=c" writes "b=c" under
        // "a", and "a=" writes an empty value. "=b" (eq 0) and "ab" (eq -1) are refused.
        const qsizetype eq = entry.indexOf(u'=');
        if (eq <= 0) {
            std::cerr << "ombrit: --set takes KEY=VALUE\n";
            return 2;
        }
        if (!SetConfigValue(dir, QCoreApplication::applicationFilePath(), entry.left(eq), entry.mid(eq + 1),
                            false, &error)) {
            std::cerr << "ombrit: " << error.toStdString() << '\n';
            return 1;
        }
    }
    // Runs after the --set entries, so both options work in one call. stdin is read to its end as
    // one value, so a run takes one secret; of several --set-secret, value() gives the last.
    if (p.isSet(QStringLiteral("set-secret"))) {
        QString value;
        if (!readPassword(QStringLiteral("-"), value)) {
            std::cerr << "ombrit: cannot read the value from stdin\n";
            return 2;
        }
        if (!SetConfigValue(dir, QCoreApplication::applicationFilePath(), p.value(QStringLiteral("set-secret")),
                            value, true, &error)) {
            std::cerr << "ombrit: " << error.toStdString() << '\n';
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    UseSessionTimeZone();
    // These only write configuration files: no window, no display needed.
    bool writing = false;
    // The raw arguments are searched because the parser's process() needs an application object,
    // and which kind to make depends on these options.
    for (int i = 1; i < argc; ++i)
        for (const char* option : {"--write-config", "--set", "--set-secret"})
            writing = writing || std::strcmp(argv[i], option) == 0;
    std::unique_ptr<QCoreApplication> app(writing ? new QCoreApplication(argc, argv)
                                                  : new QApplication(argc, argv));
    QCoreApplication::setApplicationName(QStringLiteral("Ombrit"));
    // Its users read Indonesian: month names, ',' for decimals, '.' for thousands.
    QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia));

    QCommandLineParser p;
    p.addOptions({
        {QStringLiteral("config-dir"), QStringLiteral("Folder of the configuration files."), QStringLiteral("DIR")},
        {QStringLiteral("write-config"), QStringLiteral("Write missing configuration files into DIR and end."), QStringLiteral("DIR")},
        {QStringLiteral("db-host"), QStringLiteral("Database host."), QStringLiteral("H")},
        {QStringLiteral("db-port"), QStringLiteral("Database port."), QStringLiteral("P")},
        {QStringLiteral("db-name"), QStringLiteral("Database name."), QStringLiteral("N")},
        {QStringLiteral("db-user"), QStringLiteral("Database user."), QStringLiteral("U")},
        {QStringLiteral("db-password-file"), QStringLiteral("File holding the password, - for stdin."), QStringLiteral("F")},
        {QStringLiteral("set"), QStringLiteral("Write KEY=VALUE into the settings file and end (repeatable)."),
         QStringLiteral("KEY=VALUE")},
        {QStringLiteral("set-secret"), QStringLiteral("Write KEY into the secrets file, its value read from stdin, and end."),
         QStringLiteral("KEY")},
    });
    p.addHelpOption();
    // Ends the program itself on --help, and with an error on an unknown option or a missing
    // value.
    p.process(*app);

    if (p.isSet(QStringLiteral("write-config")))
        return writeConfig(p);
    // Must come before setConfig, which asks TqoSetting for the folder, and before the program
    // runs.
    if (p.isSet(QStringLiteral("config-dir")))
        TqoSetting::SetConfigDir(p.value(QStringLiteral("config-dir")));
    if (writing)
        return setConfig(p);
    // Every module joins the main window's menu and the connect's seeds here, once.
    RegisterEveryModule();
    // The cast holds because a writing run has returned above, so app was made as a QApplication.
    return RunProgram(static_cast<QApplication&>(*app));
}
