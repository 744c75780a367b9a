#pragma once
#include <QString>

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

// Every message and question the system asks the user goes through one of these. The
// context object owns one; tests install a scripted one.
class TqoDialogService {
public:
    virtual ~TqoDialogService() = default;

    virtual void ShowError(const QString& text) = 0;
    virtual void ShowWarning(const QString& text) = 0;
    virtual void ShowInfo(const QString& text) = 0;
    virtual TqoDialogAnswer Confirm(const QString& text, bool withCancel = false) = 0;
    // One line of text; false when cancelled (value unchanged then).
    virtual bool InputBox(const QString& caption, const QString& prompt, QString& value) = 0;
    // The chosen full path, or empty when cancelled. Saving over an existing file is
    // confirmed by the dialog itself.
    virtual QString SaveFileName(const TqoFileDialogOptions& options) = 0;
    virtual QString OpenFileName(const TqoFileDialogOptions& options) = 0;
};
