#include "platform/ui/qoTextLimit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QValidator>

namespace {

class LimitValidator : public QValidator {
public:
    LimitValidator(int max, QObject* parent) : QValidator(parent), max_(max) {}
    int max() const { return max_; }
    State validate(QString& input, int&) const override
    {
        return qoCharCount(input) <= max_ ? Acceptable : Invalid;
    }

private:
    int max_;
};

// Keeps the last text within the limit and puts it back after an edit that went past it.
class MemoLimit : public QObject {
public:
    static constexpr const char* Name = "qoTextLimit";

    MemoLimit(QPlainTextEdit* editor, int max)
        : QObject(editor), editor_(editor), max_(max), accepted_(editor->toPlainText())
    {
        setObjectName(QLatin1String(Name));
        connect(editor, &QPlainTextEdit::textChanged, this, &MemoLimit::check);
    }

private:
    void check()
    {
        const QString text = editor_->toPlainText();
        if (qoCharCount(text) <= max_ || restoring_) {
            accepted_ = text;
            return;
        }
        // The cursor goes back to where the refused edit began.
        const int position = qMin(editor_->textCursor().position(), int(accepted_.size()));
        restoring_ = true;
        editor_->setPlainText(accepted_);
        restoring_ = false;
        QTextCursor c = editor_->textCursor();
        c.setPosition(qMax(0, position - int(text.size() - accepted_.size())));
        editor_->setTextCursor(c);
        QApplication::beep();
    }

    QPlainTextEdit* editor_;
    int max_;
    QString accepted_;
    bool restoring_ = false;
};

}  // namespace

int qoCharCount(QStringView Text)
{
    int n = 0;
    for (qsizetype i = 0; i < Text.size(); ++i, ++n)
        if (Text[i].isHighSurrogate() && i + 1 < Text.size() && Text[i + 1].isLowSurrogate())
            ++i;
    return n;
}

void qoLimitText(QLineEdit* Editor, int Max)
{
    const auto* old = dynamic_cast<const LimitValidator*>(Editor->validator());
    Editor->setValidator(Max > 0 ? new LimitValidator(Max, Editor) : nullptr);
    delete old;
}

int qoTextLimit(const QLineEdit* Editor)
{
    const auto* v = dynamic_cast<const LimitValidator*>(Editor->validator());
    return v ? v->max() : 0;
}

void qoLimitText(QPlainTextEdit* Editor, int Max)
{
    delete Editor->findChild<QObject*>(QLatin1String(MemoLimit::Name), Qt::FindDirectChildrenOnly);
    if (Max > 0)
        new MemoLimit(Editor, Max);
}
