#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <mutex>

#include "platform/ui/qoDialogService.h"

namespace ombrit::test {

// A dialog service for tests: records every message and answers from queues the test
// fills. With no answer queued, a question answers No, a message Ok, an input and a file
// question are cancelled. Installed as the program's dialog service for its lifetime.
class ScriptedDialogs : public TqoDialogService {
public:
    struct Shown {
        Kind kind;
        QString caption;
        QString text;
        int buttons;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    std::deque<int> answers;          // results for Message, in order
    std::deque<QString> inputs;       // values for Input (accepted)
    std::deque<QString> fileNames;    // results for SaveFileName / OpenFileName

    QList<Shown> shown;                // messages and input prompts
    QList<TqoFileDialogOptions> files; // file questions asked
    // Called as each message is shown, to see the windows at that moment.
    std::function<void()> atMessage;

    int Message(Kind kind, const QString& caption, const QString& text, int buttons) override;
    bool Input(const QString& caption, const QString& prompt, QString& value) override;
    QString SaveFileName(const TqoFileDialogOptions& options) override;
    QString OpenFileName(const TqoFileDialogOptions& options) override;

    // Texts of the messages of one kind, in order.
    QStringList texts(Kind kind) const;
    QStringList errors() const { return texts(Error); }
    // Titles of the file questions asked, in order.
    QStringList fileTitles() const
    {
        QStringList out;
        for (const TqoFileDialogOptions& f : files)
            out << f.Title;
        return out;
    }
    void clear() { shown.clear(); files.clear(); }

private:
    TqoDialogService* previous_ = nullptr;
    // Workstations on threads of one test show their messages here at the same time.
    std::mutex mutex_;
};

// The program's own message boxes instead of the scripted ones, while it lives.
class RealBoxes {
public:
    RealBoxes() : scripted_(&Dialogs()) { SetDialogs(nullptr); }
    ~RealBoxes() { SetDialogs(scripted_); }
    RealBoxes(const RealBoxes&) = delete;
    RealBoxes& operator=(const RealBoxes&) = delete;

private:
    TqoDialogService* scripted_;
};

}  // namespace ombrit::test
