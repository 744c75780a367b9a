#include "platform/ui/qoTextLimit.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTimer>
#include <QValidator>

#include "platform/ui/qoDialogService.h"

namespace {

// Whether Layout or a layout inside it places Editor.
bool holds(const QLayout* Layout, const QWidget* Editor)
{
    if (!Layout) return false;
    if (Layout->indexOf(Editor) >= 0) return true;
    for (int i = 0; i < Layout->count(); ++i)
        if (holds(Layout->itemAt(i)->layout(), Editor)) return true;
    return false;
}

// The caption beside Editor in the layout that holds it (the label left of it in its row, or
// the label given it as buddy), without its ":" and required mark; empty when none.
QString captionIn(const QLayout* Layout, const QWidget* Editor)
{
    if (!Layout) return QString();
    if (const auto* grid = qobject_cast<const QGridLayout*>(Layout)) {
        int index = grid->indexOf(Editor);
        // An editor in a layout of a cell (a number and its unit): its own caption there,
        // else the cell's.
        for (int i = 0; i < grid->count() && index < 0; ++i)
            if (holds(grid->itemAt(i)->layout(), Editor)) {
                const QString inner = captionIn(grid->itemAt(i)->layout(), Editor);
                if (!inner.isEmpty()) return inner;
                index = i;
            }
        if (index >= 0) {
            int row, column, rows, columns;
            grid->getItemPosition(index, &row, &column, &rows, &columns);
            for (int c = column - 1; c >= 0; --c) {
                const QLayoutItem* item = grid->itemAtPosition(row, c);
                if (const auto* label = item ? qobject_cast<const QLabel*>(item->widget()) : nullptr)
                    return label->text();
            }
            return QString();
        }
    }
    // A row of its own: the label just before it.
    if (const auto* row = qobject_cast<const QBoxLayout*>(Layout);
        row && (row->direction() == QBoxLayout::LeftToRight || row->direction() == QBoxLayout::RightToLeft)) {
        const int index = row->indexOf(Editor);
        if (index > 0) {
            const QLayoutItem* item = row->itemAt(index - 1);
            const auto* label = item ? qobject_cast<const QLabel*>(item->widget()) : nullptr;
            return label ? label->text() : QString();
        }
    }
    if (const auto* form = qobject_cast<const QFormLayout*>(Layout)) {
        if (const auto* label = qobject_cast<const QLabel*>(form->labelForField(const_cast<QWidget*>(Editor))))
            return label->text();
        // An editor in a row of its own with a button beside it: the row's label.
        for (int row = 0; row < form->rowCount(); ++row) {
            QLayoutItem* field = form->itemAt(row, QFormLayout::FieldRole);
            if (field && field->layout() && holds(field->layout(), Editor)) {
                const QLayoutItem* item = form->itemAt(row, QFormLayout::LabelRole);
                const auto* label = item ? qobject_cast<const QLabel*>(item->widget()) : nullptr;
                return label ? label->text() : QString();
            }
        }
    }
    for (int i = 0; i < Layout->count(); ++i) {
        const QString caption = captionIn(Layout->itemAt(i)->layout(), Editor);
        if (!caption.isEmpty()) return caption;
    }
    return QString();
}

// "Isian <caption>" for an editor the window names, else "Teks".
QString fieldWords(const QWidget* Editor)
{
    const QString caption = qoFieldCaption(Editor);
    return caption.isEmpty() ? QStringLiteral("Teks") : QStringLiteral("Isian ") + caption;
}

// A paste (or any edit but one typed key) that does not fit keeps as much as fits,
// cut at the limit, and says so: refused whole it was lost, and the field saved without it.
// A single typed character past the limit only beeps.
void tellCut(QObject* Owner, const QWidget* Editor, int Max, int Count, bool* Pending)
{
    if (*Pending)
        return;
    *Pending = true;
    // Owner is a child of Editor: the warning never outlives it.
    QTimer::singleShot(0, Owner, [Editor, Max, Count, Pending] {
        *Pending = false;
        Dialogs().ShowWarning(QStringLiteral("%1 terlalu panjang: %2 karakter, dipotong menjadi %3 karakter.")
                                  .arg(fieldWords(Editor))
                                  .arg(Count)
                                  .arg(Max));
    });
}

// Text with Over characters taken out just before Position (the end of what was put in), a
// character outside the basic plane never split; Position moves with the cut.
QString cutBefore(const QString& Text, int& Position, int Over)
{
    int end = qBound(0, Position, int(Text.size()));
    int start = end;
    for (int n = 0; n < Over && start > 0; ++n) {
        --start;
        if (start > 0 && Text[start].isLowSurrogate() && Text[start - 1].isHighSurrogate()) --start;
    }
    QString cut = Text;
    cut.remove(start, end - start);
    Position = start;
    // What was put in before the text's start: the rest comes off the end.
    const int left = Over - (qoCharCount(Text) - qoCharCount(cut));
    for (int n = 0; n < left && !cut.isEmpty(); ++n)
        cut.chop(cut.size() > 1 && cut.back().isLowSurrogate() && cut[cut.size() - 2].isHighSurrogate() ? 2 : 1);
    Position = qMin(Position, int(cut.size()));
    return cut;
}

// Tells a key typed into an editor from any other edit (a paste, a drop, an input method's
// text): only one character typed at the limit is refused with a beep. Measured by the edit's
// size, a paste one character longer than what it replaced looked typed and was lost.
class TypedKey : public QObject {
public:
    explicit TypedKey(QObject* parent) : QObject(parent) {}

    // Whether the edit being checked is the one a key typed; asked once per key, since what a
    // key sets off afterwards (an upper-case field's own change) is no longer the typing.
    bool take()
    {
        const bool typed = typed_;
        typed_ = false;
        return typed;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            const QList<uint> code = text.toUcs4();
            // Ctrl+V carries a letter or a control character; either way it is a paste.
            typed_ = code.size() == 1 && !(key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) &&
                     (QChar::isPrint(char32_t(code[0])) || text == u"\r");
            // The key's own edit is checked while the editor takes the key; whatever edit
            // comes after it (a paste from the menu) is no typing.
            if (typed_) QTimer::singleShot(0, this, [this] { typed_ = false; });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool typed_ = false;
};

class LimitValidator : public QValidator {
public:
    LimitValidator(int max, QLineEdit* parent)
        : QValidator(parent), max_(max), editor_(parent), typed_(new TypedKey(this))
    {
        parent->installEventFilter(typed_);
    }
    int max() const { return max_; }
    State validate(QString& input, int& pos) const override
    {
        const int count = qoCharCount(input);
        const bool typed = typed_->take();
        if (count <= max_) return Acceptable;
        if (typed) {
            QApplication::beep();
            return Invalid;
        }
        input = cutBefore(input, pos, count - max_);
        tellCut(const_cast<LimitValidator*>(this), editor_, max_, count, &pending_);
        return Acceptable;
    }

private:
    int max_;
    QLineEdit* editor_;
    TypedKey* typed_;
    mutable bool pending_ = false;
};

// Keeps the text within the limit: an edit that went past it is cut at the limit.
class MemoLimit : public QObject {
public:
    static constexpr const char* Name = "qoTextLimit";

    MemoLimit(QPlainTextEdit* editor, int max) : QObject(editor), editor_(editor), max_(max), typed_(new TypedKey(this))
    {
        setObjectName(QLatin1String(Name));
        editor->installEventFilter(typed_);
        connect(editor, &QPlainTextEdit::textChanged, this, &MemoLimit::check);
    }

private:
    void check()
    {
        const bool typed = typed_->take();
        const QString text = editor_->toPlainText();
        const int count = qoCharCount(text);
        if (count <= max_ || restoring_) return;
        int position = editor_->textCursor().position();
        const QString cut = cutBefore(text, position, count - max_);
        restoring_ = true;
        editor_->setPlainText(cut);
        restoring_ = false;
        QTextCursor c = editor_->textCursor();
        c.setPosition(position);
        editor_->setTextCursor(c);
        // One typed character past the limit is taken back with a beep.
        if (typed)
            QApplication::beep();
        else
            tellCut(this, editor_, max_, count, &pending_);
    }

    QPlainTextEdit* editor_;
    int max_;
    TypedKey* typed_;
    bool restoring_ = false;
    bool pending_ = false;
};

}  // namespace

namespace {
const char* const CaptionProperty = "qoFieldCaption";
}

void qoSetFieldCaption(QWidget* Editor, const QString& Caption) { Editor->setProperty(CaptionProperty, Caption); }

QString qoFieldCaption(const QWidget* Editor)
{
    QString caption = Editor->property(CaptionProperty).toString();
    for (const QWidget* w = Editor; w && caption.isEmpty() && !w->isWindow(); w = w->parentWidget()) {
        for (const QLabel* label : w->window()->findChildren<QLabel*>())
            if (label->buddy() == w) caption = label->text();
        if (caption.isEmpty() && w->parentWidget()) caption = captionIn(w->parentWidget()->layout(), w);
    }
    caption = caption.trimmed();
    if (caption.endsWith(u'*')) caption.chop(1);
    caption = caption.trimmed();
    if (caption.endsWith(u':')) caption.chop(1);
    caption.remove(u'&');
    return caption.trimmed();
}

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
