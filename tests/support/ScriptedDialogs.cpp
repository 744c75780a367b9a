#include "tests/support/ScriptedDialogs.h"

namespace ombrit::test {

void ScriptedDialogs::ShowError(const QString& text)
{
    messages.append({Kind::Error, text, {}});
}

void ScriptedDialogs::ShowWarning(const QString& text)
{
    messages.append({Kind::Warning, text, {}});
}

void ScriptedDialogs::ShowInfo(const QString& text)
{
    messages.append({Kind::Info, text, {}});
}

TqoDialogAnswer ScriptedDialogs::Confirm(const QString& text, bool withCancel)
{
    messages.append({Kind::Confirm, text, {}});
    if (confirmAnswers.isEmpty())
        return TqoDialogAnswer::No;
    const TqoDialogAnswer a = confirmAnswers.takeFirst();
    return a == TqoDialogAnswer::Cancel && !withCancel ? TqoDialogAnswer::No : a;
}

bool ScriptedDialogs::InputBox(const QString& caption, const QString& prompt, QString& value)
{
    messages.append({Kind::InputBox, prompt, {caption, {}, value, {}, {}}});
    if (inputAnswers.isEmpty())
        return false;
    value = inputAnswers.takeFirst();
    return true;
}

QString ScriptedDialogs::SaveFileName(const TqoFileDialogOptions& options)
{
    messages.append({Kind::SaveFile, options.Title, options});
    return saveFileAnswers.isEmpty() ? QString() : saveFileAnswers.takeFirst();
}

QString ScriptedDialogs::OpenFileName(const TqoFileDialogOptions& options)
{
    messages.append({Kind::OpenFile, options.Title, options});
    return openFileAnswers.isEmpty() ? QString() : openFileAnswers.takeFirst();
}

QStringList ScriptedDialogs::texts(Kind kind) const
{
    QStringList out;
    for (const Message& m : messages)
        if (m.kind == kind)
            out.append(m.text);
    return out;
}

}  // namespace ombrit::test
