#include "platform/ui/qoTextLimit.h"

#include <QApplication>
#include <QBoxLayout>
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

// A paste (or any edit of more than one character) that does not fit keeps as much as fits,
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

class LimitValidator : public QValidator {
public:
    LimitValidator(int max, QLineEdit* parent) : QValidator(parent), max_(max), editor_(parent) {}
    int max() const { return max_; }
    State validate(QString& input, int& pos) const override
    {
        // The line edit already holds the edited text when it asks, so the size of the edit
        // is measured from the last text that was taken.
        const int count = qoCharCount(input);
        if (count <= max_) {
            accepted_ = count;
            return Acceptable;
        }
        if (count - accepted_ <= 1) {
            QApplication::beep();
            return Invalid;
        }
        input = cutBefore(input, pos, count - max_);
        accepted_ = qoCharCount(input);
        tellCut(const_cast<LimitValidator*>(this), editor_, max_, count, &pending_);
        return Acceptable;
    }

private:
    int max_;
    QLineEdit* editor_;
    mutable int accepted_ = 0;
    mutable bool pending_ = false;
};

// Keeps the text within the limit: an edit that went past it is cut at the limit.
class MemoLimit : public QObject {
public:
    static constexpr const char* Name = "qoTextLimit";

    MemoLimit(QPlainTextEdit* editor, int max)
        : QObject(editor), editor_(editor), max_(max), accepted_(qoCharCount(editor->toPlainText()))
    {
        setObjectName(QLatin1String(Name));
        connect(editor, &QPlainTextEdit::textChanged, this, &MemoLimit::check);
    }

private:
    void check()
    {
        const QString text = editor_->toPlainText();
        const int count = qoCharCount(text);
        if (count <= max_ || restoring_) {
            accepted_ = count;
            return;
        }
        const bool typed = count - accepted_ <= 1;
        int position = editor_->textCursor().position();
        const QString cut = cutBefore(text, position, count - max_);
        restoring_ = true;
        editor_->setPlainText(cut);
        restoring_ = false;
        accepted_ = qoCharCount(cut);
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
    int accepted_;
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
