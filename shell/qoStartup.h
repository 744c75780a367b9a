#pragma once
#include <QString>

#include "foundation/config/qoSetting.h"

class QApplication;
class TFormMain;

// The product's own texts on the splash and about windows.
inline const QString DefaultApplicationTitle = QStringLiteral("Ombrit");
inline const QString DeveloperCredit = QStringLiteral("Ombrit Software");
inline const QString AboutDate = QStringLiteral("Januari 2026");

// The program file's four-part version. Linux binaries carry no version resource: the
// build stamps it into the program, so FileName does not change the answer.
QString FileVersionOf(const QString& FileName);

// The title for the splash window, read straight from the settings file: the built-in
// title when the file cannot be read, the empty text when the key is missing.
QString ReadApplicationTitle(const QString& ExeFileName);

// "File %s tidak dapat ditemukan." for the first missing configuration file (the settings
// file before the secrets file); empty when both exist.
QString MissingConfigFileMessage(const QString& ExeFileName);

// Writes the settings and secrets files into Dir with the given connection, each only when
// it is missing. False with Error when a file cannot be written.
bool WriteConfigFiles(const QString& Dir, const QString& ExeFileName,
                      const TqoDatabaseSetting& Database, QString* Error);

// Writes one entry of the configuration files in Dir, the secrets file for the passwords
// that live there (Secret true), else the settings file: the other entries stay. Only keys the
// program reads are taken. False with Error (in Indonesian) for another key, a key of the
// other file, a file that is missing (write both first) or one that does not load.
bool SetConfigValue(const QString& Dir, const QString& ExeFileName, const QString& Key,
                    const QString& Value, bool Secret, QString* Error);

// The start-up between the configuration check and the message loop: splash, silent connect
// of Main (the "Database Setting" dialog when the stored values fail), log-in. False when the
// program ends: the connect failed, or the log-in was cancelled (Main is disconnected then).
bool StartMainWindow(TFormMain& Main, const QString& ExeFileName);

// The start-up sequence: configuration check, StartMainWindow, the main window maximised,
// message loop.
int RunProgram(QApplication& App);
