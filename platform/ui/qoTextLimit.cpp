#include "platform/ui/qoTextLimit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTimer>
#include <QValidator>

#include "platform/ui/qoDialogService.h"

namespace {

// A paste (or any edit of more than one character) that does not fit is refused whole and
// said so: unseen, it would leave the field as it was, empty perhaps, and be saved so. A
// single typed character past the limit only beeps.
void refuse(QObject* Owner, int Max, qsizetype Added, bool* Pending)
{
    if (Added <= 1) {
        QApplication::beep();
        return;
    }
    if (*Pending)
        return;
    *Pending = true;
    QTimer::singleShot(0, Owner, [Max, Pending] {
        *Pending = false;
        Dialogs().ShowWarning(QStringLiteral("Teks terlalu panjang: paling banyak %1 karakter.").arg(Max));
    });
}

class LimitValidator : public QValidator {
public:
    LimitValidator(int max, QObject* parent) : QValidator(parent), max_(max) {}
    int max() const { return max_; }
    State validate(QString& input, int&) const override
    {
        // The line edit already holds the edited text when it asks, so the size of the edit
        // is measured from the last text that was taken.
        const int count = qoCharCount(input);
        if (count <= max_) {
            accepted_ = count;
            return Acceptable;
        }
        refuse(const_cast<LimitValidator*>(this), max_, count - accepted_, &pending_);
        return Invalid;
    }

private:
    int max_;
    mutable int accepted_ = 0;
    mutable bool pending_ = false;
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
        refuse(this, max_, qoCharCount(text) - qoCharCount(accepted_), &pending_);
    }

    QPlainTextEdit* editor_;
    int max_;
    QString accepted_;
    bool restoring_ = false;
    bool pending_ = false;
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
