#pragma once
#include <QString>
#include <QStringList>

class QWidget;

// The answer of a confirmation. A question closed without a button counts as No when it
// offered no Cancel, and as Cancel when it did.
enum class TqoDialogAnswer { Yes, No, Cancel };

// What a save or open file dialog starts with. The filter is written "Excel file|*.xlsx"
// (description and pattern pairs separated by "|").
struct TqoFileDialogOptions {
    QString Title;
    QString Folder;
    QString FileName;
    QString Filter;
    QString DefaultExt;
};

// Every message and file question of the program goes through one of these. The program
// shows Qt's dialogs; tests install a scripted one that records and answers.
class TqoDialogService {
public:
    enum Kind { Error, Warning, Information, Confirmation };
    enum Button { None = 0, Ok = 1, Yes = 2, No = 4, Cancel = 8 };

    virtual ~TqoDialogService() = default;

    // A modal message box. Buttons is an OR of Button values; the result is the button
    // chosen, or Cancel when the box was closed without a button.
    virtual int Message(Kind kind, const QString& caption, const QString& text, int buttons) = 0;

    // A one-line text question; false when cancelled. Value holds the default on entry.
    virtual bool Input(const QString& caption, const QString& prompt, QString& value) = 0;

    // Save and open file questions: the chosen full path, or empty when cancelled. Saving
    // over an existing file is confirmed by the dialog itself.
    virtual QString SaveFileName(const TqoFileDialogOptions& options) = 0;
    virtual QString OpenFileName(const TqoFileDialogOptions& options) = 0;

    // The usual messages, with the captions the program gives each kind.
    void ShowError(const QString& text) { Message(Error, QStringLiteral("Error"), text, Ok); }
    void ShowWarning(const QString& text) { Message(Warning, QStringLiteral("Warning"), text, Ok); }
    void ShowInfo(const QString& text) { Message(Information, QStringLiteral("Information"), text, Ok); }
    // Yes/No (or Yes/No/Cancel); a box closed without a button is No, or Cancel when offered.
    TqoDialogAnswer Confirm(const QString& text, bool withCancel = false);
    bool InputBox(const QString& caption, const QString& prompt, QString& value)
    {
        return Input(caption, prompt, value);
    }

    // "Excel file|*.xlsx" as the desktop's file dialog wants it: "Excel file (*.xlsx)".
    static QString QtFilter(const QString& filter);
    // The folder a file question opens in: the one asked for. A save creates it when it is
    // missing (it is where the program keeps such files); an open takes its nearest
    // existing parent. Without a folder, the user's home.
    static QString StartFolder(const QString& folder, bool saving);
    // Where a picture is looked for: the folder of the current picture when there is one,
    // else the user's pictures folder, else the home folder.
    static QString PictureFolder(const QString& currentPicture);
};

// The program's dialogs: QMessageBox, QInputDialog, QFileDialog.
class TqoQtDialogService : public TqoDialogService {
public:
    explicit TqoQtDialogService(QWidget* parent = nullptr) : parent_(parent) {}
    int Message(Kind kind, const QString& caption, const QString& text, int buttons) override;
    bool Input(const QString& caption, const QString& prompt, QString& value) override;
    QString SaveFileName(const TqoFileDialogOptions& options) override;
    QString OpenFileName(const TqoFileDialogOptions& options) override;

private:
    QWidget* parent_;
};

// The one dialog service the program uses; tests replace it. Never null.
TqoDialogService& Dialogs();
// Installs a service (not owned); nullptr restores the Qt one.
void SetDialogs(TqoDialogService* service);
