#pragma once
#include <QString>
#include <QStringList>

class QWidget;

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

    // Save and open file questions; an empty result means cancelled. Filter is in the
    // form "Excel file (*.xlsx)".
    virtual QString SaveFileName(const QString& caption, const QString& fileName,
                                 const QString& filter) = 0;
    virtual QString OpenFileName(const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
};

// The program's dialogs: QMessageBox, QInputDialog, QFileDialog.
class TqoQtDialogService : public TqoDialogService {
public:
    explicit TqoQtDialogService(QWidget* parent = nullptr) : parent_(parent) {}
    int Message(Kind kind, const QString& caption, const QString& text, int buttons) override;
    bool Input(const QString& caption, const QString& prompt, QString& value) override;
    QString SaveFileName(const QString& caption, const QString& fileName,
                         const QString& filter) override;
    QString OpenFileName(const QString& caption, const QString& dir,
                         const QString& filter) override;

private:
    QWidget* parent_;
};

// The one dialog service the program uses; tests replace it. Never null.
TqoDialogService& Dialogs();
// Installs a service (not owned); nullptr restores the Qt one.
void SetDialogs(TqoDialogService* service);
