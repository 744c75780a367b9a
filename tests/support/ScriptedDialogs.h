#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/ui/qoDialogService.h"

namespace ombrit::test {

// The dialog service of the tests: records every message and question, and answers
// from queues the test fills. An empty queue answers No, cancels the input box and
// cancels the file dialogs.
class ScriptedDialogs : public TqoDialogService {
public:
    enum class Kind { Error, Warning, Info, Confirm, InputBox, SaveFile, OpenFile };
    struct Message {
        Kind kind;
        QString text;  // the message, prompt, or file dialog title
        TqoFileDialogOptions file;  // for the file dialogs
    };

    void ShowError(const QString& text) override;
    void ShowWarning(const QString& text) override;
    void ShowInfo(const QString& text) override;
    TqoDialogAnswer Confirm(const QString& text, bool withCancel = false) override;
    bool InputBox(const QString& caption, const QString& prompt, QString& value) override;
    QString SaveFileName(const TqoFileDialogOptions& options) override;
    QString OpenFileName(const TqoFileDialogOptions& options) override;

    QList<TqoDialogAnswer> confirmAnswers;
    QStringList inputAnswers;
    QStringList saveFileAnswers;
    QStringList openFileAnswers;

    QList<Message> messages;
    // The texts of the messages of one kind, in order.
    QStringList texts(Kind kind) const;
};

}  // namespace ombrit::test
