/*
 * Stands in for the user at dialogs: each call is logged, then takes the front of its queue or a
 * default. Instances nest as a stack, so the last one made must be destroyed first.
 */
#include "tests/support/ScriptedDialogs.h"

namespace ombrit::test {

namespace {
TqoDialogService* g_current = nullptr;
}

ScriptedDialogs::ScriptedDialogs() : previous_(g_current)
{
    g_current = this;
    SetDialogs(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    // Null for the outermost instance, as RealBoxes passes.
    g_current = previous_;
    SetDialogs(previous_);
}

int ScriptedDialogs::Message(Kind kind, const QString& caption, const QString& text, int buttons)
{
    // Called before locking, as a callback showing another message would deadlock on the mutex;
    // this message is not in shown yet.
    if (atMessage) atMessage();
    const std::lock_guard lock(mutex_);
    shown.append({kind, caption, text, buttons});
    if (!answers.empty()) {
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    // Cancel outranks No: No | Cancel gives Cancel.
    if (buttons & Cancel)
        return Cancel;
    return (buttons & No) ? No : Ok;
}

bool ScriptedDialogs::Input(const QString& caption, const QString& prompt, QString& value)
{
    const std::lock_guard lock(mutex_);
    // Logged as Information, so texts(Information) returns prompts too.
    shown.append({Information, caption, prompt, None});
    if (inputs.empty())
        return false;
    value = inputs.front();
    inputs.pop_front();
    return true;
}

QString ScriptedDialogs::SaveFileName(const TqoFileDialogOptions& options)
{
    files << options;
    if (fileNames.empty())
        return {};
    const QString f = fileNames.front();
    fileNames.pop_front();
    return f;
}

QString ScriptedDialogs::OpenFileName(const TqoFileDialogOptions& options)
{
    return SaveFileName(options);
}

QStringList ScriptedDialogs::texts(Kind kind) const
{
    QStringList out;
    for (const Shown& s : shown)
        if (s.kind == kind)
            out << s.text;
    return out;
}

}  // namespace ombrit::test
