#include "platform/ui/qoTypedDate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QValidator>
#include <QWheelEvent>

#include "platform/data/qoDecimalText.h"
#include "platform/ui/qoDialogService.h"
#include "platform/ui/qoTextLimit.h"

QDate qoFirstTypedDate() { return QDate(1900, 1, 1); }
QDate qoLastTypedDate() { return QDate(9999, 12, 31); }

namespace {

QString dayText(const QDate& Day) { return Day.toString(QStringLiteral("dd/MM/yyyy")); }

QString outOfRange(const QString& Text, const QDate& First, const QDate& Last)
{
    return QStringLiteral("Tanggal '%1' di luar %2 s.d. %3.").arg(Text, dayText(First), dayText(Last));
}

}  // namespace

QString qoReadTypedDate(const QString& Text, QDate* Date)
{
    const QString text = Text.trimmed();
    if (text.isEmpty())
        return QStringLiteral("Tanggal harus diisi.");
    static const QRegularExpression iso(QStringLiteral("^([0-9]{4})-([0-9]{1,2})-([0-9]{1,2})$"));
    static const QRegularExpression separated(QStringLiteral("^([0-9]{1,2})([/.-])([0-9]{1,2})\\2([0-9]+)$"));
    static const QRegularExpression packed(QStringLiteral("^([0-9]{2})([0-9]{2})([0-9]+)$"));
    QString day, month, year;
    if (const QRegularExpressionMatch m = iso.match(text); m.hasMatch()) {
        year = m.captured(1);
        month = m.captured(2);
        day = m.captured(3);
    }
    else if (const QRegularExpressionMatch m = separated.match(text); m.hasMatch()) {
        day = m.captured(1);
        month = m.captured(3);
        year = m.captured(4);
    }
    else if (const QRegularExpressionMatch m = packed.match(text); m.hasMatch() && (text.size() == 6 || text.size() == 8)) {
        day = m.captured(1);
        month = m.captured(2);
        year = m.captured(3);
    }
    else
        return QStringLiteral("Tanggal '%1' tidak dapat dibaca: ketik dd/mm/yyyy, misalnya 25/01/2026.").arg(Text);
    if (year.size() != 4)
        return QStringLiteral("Tanggal '%1': tahun diketik 4 angka, dd/mm/yyyy, misalnya 25/01/2026.").arg(Text);
    const QDate date(year.toInt(), month.toInt(), day.toInt());
    if (!date.isValid())
        return QStringLiteral("Tanggal '%1' tidak ada.").arg(Text);
    if (date < qoFirstTypedDate() || date > qoLastTypedDate())
        return outOfRange(Text, qoFirstTypedDate(), qoLastTypedDate());
    *Date = date;
    return QString();
}

namespace {

// Only an editor that shows a day, a month and a year is typed as one text; one of a month
// and year, or a time, keeps the editor's own sections.
bool typedWhole(const QDateTimeEdit* Edit)
{
    const QDateTimeEdit::Sections date =
        QDateTimeEdit::DaySection | QDateTimeEdit::MonthSection | QDateTimeEdit::YearSection;
    return (Edit->displayedSections() & date) == date;
}

QLineEdit* lineOf(const QDateTimeEdit* Edit) { return Edit->findChild<QLineEdit*>(); }

// The text the editor shows for its date.
QString shownText(const QDateTimeEdit* Edit)
{
    return Edit->locale().toString(Edit->dateTime(), Edit->displayFormat());
}

bool typedInto(const QDateTimeEdit* Edit)
{
    const QLineEdit* line = lineOf(Edit);
    return typedWhole(Edit) && line && line->text() != shownText(Edit);
}

// Lets any text stand as typed, never changing it: it is read whole on leaving. The
// editor's own validator took each key against the date shown and made another of it. An
// editor not typed whole is checked as before.
class TypedValidator : public QValidator {
public:
    TypedValidator(QDateTimeEdit* Edit, const QValidator* Former) : QValidator(Edit), edit_(Edit), former_(Former) {}

    State validate(QString& Input, int& Pos) const override
    {
        if (!typedWhole(edit_))
            return former_ ? former_->validate(Input, Pos) : Acceptable;
        QDate date;
        return qoReadTypedDate(Input, &date).isEmpty() ? Acceptable : Intermediate;
    }
    void fixup(QString& Input) const override
    {
        if (!typedWhole(edit_) && former_)
            former_->fixup(Input);
    }

private:
    QDateTimeEdit* edit_;
    QPointer<const QValidator> former_;
};

// The date Edit shows stepped by Steps in the part under the cursor (day, month or year, as
// the display format orders them), as the editor's arrows step a section; Edit's date when
// the step would leave the dates it takes.
QDate steppedDate(const QDateTimeEdit* Edit, int Steps)
{
    const QLineEdit* line = lineOf(Edit);
    const int at = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    const QString before = line->text().left(at);
    qsizetype part = 0;
    for (qsizetype i = 1; i < before.size(); ++i)
        if (!before[i].isDigit() && before[i - 1].isDigit())
            ++part;
    QString order;  // the format's parts: d, M and y
    for (const QChar c : Edit->displayFormat())
        if ((c == u'd' || c == u'M' || c == u'y') && !order.contains(c))
            order += c;
    const QChar unit = order.isEmpty() ? u'd' : order[std::min<qsizetype>(part, order.size() - 1)];
    const QDate from = Edit->date();
    const QDate to = unit == u'y' ? from.addYears(Steps) : unit == u'M' ? from.addMonths(Steps) : from.addDays(Steps);
    const QDate first = std::max(qoFirstTypedDate(), Edit->minimumDate());
    const QDate last = std::min(qoLastTypedDate(), Edit->maximumDate());
    return to.isValid() && to >= first && to <= last ? to : from;
}

// The editor whose date the clerk is changing (a typed date taken, a step): an undo gives
// back the date it held before. A date the window sets is the one the editor holds.
const QDateTimeEdit* clerkChanging = nullptr;

class ClerkChange {
public:
    explicit ClerkChange(const QDateTimeEdit* Edit) : former_(clerkChanging) { clerkChanging = Edit; }
    ~ClerkChange() { clerkChanging = former_; }
    ClerkChange(const ClerkChange&) = delete;
    ClerkChange& operator=(const ClerkChange&) = delete;

private:
    const QDateTimeEdit* former_;
};

class TypedDateFilter : public QObject {
public:
    explicit TypedDateFilter(QDateTimeEdit* Edit)
        : QObject(Edit), edit_(Edit), held_(Edit->dateTime()), shown_(held_)
    {
        // The date is read when the editor is left, not at each key.
        Edit->setKeyboardTracking(false);
        QLineEdit* line = lineOf(Edit);
        line->setValidator(new TypedValidator(Edit, line->validator()));
        // The editor says its date again where nothing changed (Enter).
        connect(Edit, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& When) {
            if (When == shown_)
                return;
            shown_ = When;
            if (!byClerk())
                held_ = When;
        });
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Watched != edit_) {
            // A click that entered the editor readies its whole text for typing; a second
            // click places the cursor.
            if (Event->type() == QEvent::MouseButtonRelease && enteredByClick_ && typedWhole(edit_)) {
                enteredByClick_ = false;
                lineOf(edit_)->selectAll();
            }
            else if (Event->type() == QEvent::Wheel && typedWhole(edit_))
                return wheel(static_cast<QWheelEvent*>(Event));
            else if (Event->type() == QEvent::ChildPolished && typedWhole(edit_))
                if (auto* menu = qobject_cast<QMenu*>(static_cast<QChildEvent*>(Event)->child()))
                    offerUndo(menu);
            return false;
        }
        if (!typedWhole(edit_))
            return false;
        if (!cursorOff_) {
            // The editor moves the cursor to its sections and reads the text at each move.
            // (Its format is set after it is made: a format of a month and year, or a time,
            // keeps it.)
            QObject::disconnect(lineOf(edit_), SIGNAL(cursorPositionChanged(int, int)), edit_,
                                SLOT(_q_editorCursorPositionChanged(int, int)));
            cursorOff_ = true;
        }
        switch (Event->type()) {
        case QEvent::FocusIn:
            watchClicks(true);
            return focusIn(static_cast<QFocusEvent*>(Event));
        case QEvent::FocusOut:
            if (const auto reason = static_cast<QFocusEvent*>(Event)->reason();
                reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                watchClicks(false);
            return focusOut(static_cast<QFocusEvent*>(Event));
        case QEvent::ShortcutOverride:
            return shortcut(static_cast<QKeyEvent*>(Event));
        case QEvent::KeyPress:
            return key(static_cast<QKeyEvent*>(Event));
        case QEvent::MouseButtonPress:  // the calendar's button
            return !taken();
        case QEvent::ContextMenu: {  // its Step up and Step down step the date typed
            if (!taken())
                return true;
            const ClerkChange clerk(edit_);
            static_cast<QObject*>(edit_)->event(Event);
            return true;
        }
        case QEvent::Wheel:
            return wheel(static_cast<QWheelEvent*>(Event));
        case QEvent::Hide:  // its page or window hidden: the typed text is read as it leaves
            return typedInto(edit_) && keepingTheText(Event);
        default:
            return false;
        }
    }

private:
    // The editor's own handling of Event, with the typed text kept through it: it would put
    // its date's text back, and on leaving (a menu over the window, the window hidden) first
    // read the typed text by its sections, making "31/04/2026" 30/04/2026. It is shown its
    // date's own text meanwhile.
    bool keepingTheText(QEvent* Event)
    {
        QLineEdit* line = lineOf(edit_);
        const QString typed = line->text();
        const int cursor = line->cursorPosition();
        const int start = line->selectionStart();
        const int length = int(line->selectedText().size());
        if (typed != shownText(edit_))
            line->setText(shownText(edit_));
        static_cast<QObject*>(edit_)->event(Event);
        if (line->text() != typed) {
            line->setText(typed);
            if (start >= 0)
                line->setSelection(start, length);
            else
                line->setCursorPosition(cursor);
        }
        return true;
    }

    bool focusIn(QFocusEvent* Event)
    {
        if (typedInto(edit_))
            return keepingTheText(Event);
        const Qt::FocusReason reason = Event->reason();
        if (reason == Qt::MouseFocusReason) {
            enteredByClick_ = true;
            return false;
        }
        QLineEdit* line = lineOf(edit_);
        static_cast<QObject*>(edit_)->event(Event);
        // Coming back to its window, the editor stays as it was left, unless it selected a
        // section of its own (the window opened with the focus in it): the whole text then.
        const bool back = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
        if (!back || (line->hasSelectedText() && line->selectedText() != line->text()))
            line->selectAll();
        return true;
    }

    bool focusOut(QFocusEvent* Event)
    {
        enteredByClick_ = false;
        const Qt::FocusReason reason = Event->reason();
        // A message box or a menu over the window: the typing goes on after it.
        const bool over = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
        if (!typedInto(edit_)) {
            if (!over)
                held_ = edit_->dateTime();  // left: what the clerk did here stands
            return false;
        }
        if (over)
            return keepingTheText(Event);
        const QString refusal = qoTakeTypedDate(edit_);
        if (refusal.isEmpty()) {
            held_ = edit_->dateTime();
            return false;
        }
        keepingTheText(Event);
        // The focus cannot be taken back while it is being handed over: right after, unless
        // it is back already: what the click did (a save) read the text and said why.
        QTimer::singleShot(0, this, [edit = QPointer<QDateTimeEdit>(edit_), refusal] {
            if (!edit || !edit->isVisible() || edit->hasFocus() || !typedInto(edit))
                return;
            Dialogs().ShowWarning(refusal);
            edit->setFocus(Qt::OtherFocusReason);
        });
        return true;
    }

    bool wheel(QWheelEvent* Event)
    {
        if (!edit_->hasFocus())
            return false;
        wheelDelta_ += Event->angleDelta().y();
        const int steps = wheelDelta_ / 120;
        wheelDelta_ -= steps * 120;
        if (steps)
            step(steps);
        return true;
    }

    // A shortcut pressed in the editor (F2 saves, F5 ...) acts on the date typed: taken
    // first, or refused and the shortcut not run.
    bool shortcut(QKeyEvent* Event)
    {
        // A modifier pressed alone (Ctrl before its A) is no shortcut yet.
        switch (Event->key()) {
        case Qt::Key_Control: case Qt::Key_Shift: case Qt::Key_Alt: case Qt::Key_AltGr: case Qt::Key_Meta:
        case Qt::Key_Super_L: case Qt::Key_Super_R: case Qt::Key_Hyper_L: case Qt::Key_Hyper_R:
        case Qt::Key_CapsLock: case Qt::Key_NumLock: case Qt::Key_ScrollLock: case Qt::Key_unknown:
            return false;
        default:
            break;
        }
        const bool function = Event->key() >= Qt::Key_F1 && Event->key() <= Qt::Key_F35;
        const bool command = Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        const bool enter = Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter;  // a window's default
        if (!(function || command || enter) || editKeyOf(Event) != EditKey::None || !typedInto(edit_))
            return false;
        const QString refusal = qoTakeTypedDate(edit_);
        if (refusal.isEmpty())
            return false;
        swallowed_ = Event->key();
        Event->accept();
        warn(refusal);
        return true;
    }

    // The editing keys of a line editor, by their keys as well: a key sent by another
    // program may carry modifiers the standard sequences do not name.
    enum class EditKey { None, Paste, Cut, Undo, Redo, Other };
    static EditKey editKeyOf(const QKeyEvent* Event)
    {
        const Qt::KeyboardModifiers mods =
            Event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
        const int key = Event->key();
        if (Event->matches(QKeySequence::Paste) || (mods == Qt::ControlModifier && key == Qt::Key_V) ||
            (mods == Qt::ShiftModifier && key == Qt::Key_Insert))
            return EditKey::Paste;
        if (Event->matches(QKeySequence::Cut) || (mods == Qt::ControlModifier && key == Qt::Key_X) ||
            (mods == Qt::ShiftModifier && key == Qt::Key_Delete))
            return EditKey::Cut;
        if (Event->matches(QKeySequence::Redo) || (mods == Qt::ControlModifier && key == Qt::Key_Y))
            return EditKey::Redo;
        if (Event->matches(QKeySequence::Undo) || (mods == Qt::ControlModifier && key == Qt::Key_Z))
            return EditKey::Undo;
        if ((mods & Qt::ControlModifier) && (key == Qt::Key_Z || key == Qt::Key_Y))
            return EditKey::Redo;
        if (Event->matches(QKeySequence::Copy) || Event->matches(QKeySequence::SelectAll) ||
            (mods == Qt::ControlModifier && (key == Qt::Key_A || key == Qt::Key_C || key == Qt::Key_Insert ||
                                             key == Qt::Key_Left || key == Qt::Key_Right ||
                                             key == Qt::Key_Backspace || key == Qt::Key_Delete)))
            return EditKey::Other;
        return EditKey::None;
    }

    bool key(QKeyEvent* Event)
    {
        if (swallowed_ && Event->key() == swallowed_) {
            swallowed_ = 0;
            return true;
        }
        swallowed_ = 0;
        QLineEdit* line = lineOf(edit_);
        const bool writable = edit_->isEnabled() && !edit_->isReadOnly();
        const Qt::KeyboardModifiers mods = Event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        switch (editKeyOf(Event)) {
        case EditKey::Paste:
            if (writable)
                line->insert(pastedText());
            return true;
        case EditKey::Cut:
            if (writable)
                line->cut();
            return true;
        case EditKey::Undo:
            if (writable)
                giveBack();
            return true;
        case EditKey::Redo:  // nothing to do again: the line editor's would step through texts the editor set
            return true;
        case EditKey::Other:
        case EditKey::None:
            break;
        }
        switch (Event->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            if (writable && !mods) {
                if (Event->key() == Qt::Key_Backspace)
                    line->backspace();
                else
                    line->del();
                return true;
            }
            return false;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            // Moves in the text as in a line editor, not from section to section.
            QCoreApplication::sendEvent(line, Event);
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // Tab leaves the editor, as it leaves any field, the typed date taken.
            if (Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
                return false;
            if (!taken())
                return true;
            // Given to the window, which moves the focus on; the editor would go to its next
            // section.
            if (QWidget* parent = edit_->parentWidget()) {
                QKeyEvent tab(QEvent::KeyPress, Event->key(), Event->modifiers());
                QCoreApplication::sendEvent(parent, &tab);
                return true;
            }
            return false;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return !taken();
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            if (mods)
                return false;
            step(Event->key() == Qt::Key_Up ? 1 : Event->key() == Qt::Key_Down ? -1 : Event->key() == Qt::Key_PageUp ? 10 : -10);
            return true;
        default:
            break;
        }
        const QString text = Event->text();
        if (!mods && !text.isEmpty() && text.front().isPrint()) {
            if (writable)
                line->insert(text);
            return true;
        }
        return false;
    }

    // A sheet's cell comes with its line break: one line, blanks kept as pasted.
    static QString pastedText()
    {
        QString text = QApplication::clipboard()->text();
        while (text.endsWith(u'\n') || text.endsWith(u'\r'))
            text.chop(1);
        return text.replace(QRegularExpression(QStringLiteral("[\\r\\n\\t]")), QStringLiteral(" "));
    }

    // While the editor has the focus, a click elsewhere in its window acts on the date typed,
    // as a shortcut does: a button that takes no focus (a tool bar's Show or Proses) would
    // otherwise run on the former date, the typed text still shown. A cell editor of a grid is
    // left out: the grid reads it before any cell or save.
    void watchClicks(bool On)
    {
        if (On == watchingClicks_)
            return;
        if (On) {
            for (const QWidget* w = edit_->parentWidget(); w; w = w->parentWidget())
                if (qobject_cast<const QAbstractItemView*>(w))
                    return;
            qApp->installEventFilter(&clicks_);
        }
        else
            qApp->removeEventFilter(&clicks_);
        watchingClicks_ = On;
    }

    // The application's presses, seen apart from the editor's own events.
    class Clicks : public QObject {
    public:
        explicit Clicks(TypedDateFilter* Owner) : owner_(Owner) {}
        bool eventFilter(QObject* Watched, QEvent* Event) override
        {
            return Event->type() == QEvent::MouseButtonPress && Watched->isWidgetType() &&
                   owner_->pressedElsewhere(static_cast<QWidget*>(Watched)) && !owner_->taken();
        }

    private:
        TypedDateFilter* owner_;
    };

    bool pressedElsewhere(const QWidget* Pressed) const
    {
        return Pressed->window() == edit_->window() && Pressed != edit_ && !edit_->isAncestorOf(Pressed) &&
               edit_->hasFocus() && typedInto(edit_);
    }

    // The typed text taken, before a step, the calendar, Tab or Enter; false when refused,
    // said.
    bool taken()
    {
        if (!typedWhole(edit_) || !edit_->isEnabled() || edit_->isReadOnly() || !typedInto(edit_))
            return true;
        const QString refusal = qoTakeTypedDate(edit_);
        if (refusal.isEmpty())
            return true;
        warn(refusal);
        return false;
    }

    // The arrow keys and the wheel step the part of the date under the cursor, the typed date
    // taken first, the cursor left where it stood.
    void step(int Steps)
    {
        if (!taken() || !edit_->isEnabled() || edit_->isReadOnly())
            return;
        QLineEdit* line = lineOf(edit_);
        const int cursor = line->cursorPosition();
        const int start = line->selectionStart();
        const int length = int(line->selectedText().size());
        QDateTime when = edit_->dateTime();
        when.setDate(steppedDate(edit_, Steps));
        {
            const ClerkChange clerk(edit_);
            edit_->setDateTime(when);
        }
        if (start >= 0)
            line->setSelection(start, length);
        else
            line->setCursorPosition(cursor);
    }

    // A change of the date by the clerk: a step, a typed date taken, a day picked in the
    // calendar.
    bool byClerk() const
    {
        if (clerkChanging == edit_)
            return true;
        const QWidget* popup = QApplication::activePopupWidget();
        return popup && popup->parentWidget() == edit_;
    }

    // Undo (Ctrl+Z, or Undo in the editor's menu) gives back the date the editor held before
    // the clerk changed it since he entered it, typed (taken or not), stepped or picked; the
    // line editor's own undo knew only texts and lost them whenever the editor showed a date.
    void giveBack()
    {
        QLineEdit* line = lineOf(edit_);
        if (edit_->dateTime() != held_)
            edit_->setDateTime(held_);
        if (line->text() != shownText(edit_))
            line->setText(shownText(edit_));
        line->selectAll();
    }

    // The editor's menu offers Undo when there is a date to give back, and gives it back.
    void offerUndo(QMenu* Menu)
    {
        QLineEdit* line = lineOf(edit_);
        const bool writable = edit_->isEnabled() && !edit_->isReadOnly();
        for (QAction* action : Menu->actions()) {
            // Known by the line editor's own words, its shortcut after a tab.
            const QString words = action->text().section(u'\t', 0, 0);
            const bool undo = words == QLineEdit::tr("&Undo");
            if (!undo && words != QLineEdit::tr("&Redo"))
                continue;
            QObject::disconnect(action, &QAction::triggered, line, nullptr);
            action->setEnabled(undo && writable && (typedInto(edit_) || edit_->dateTime() != held_));
            if (undo)
                connect(action, &QAction::triggered, this, [this] { giveBack(); });
        }
    }

    // Said at once, over the editor, which keeps the focus and the text.
    void warn(const QString& Text)
    {
        const QPointer<QDateTimeEdit> edit(edit_);
        Dialogs().ShowWarning(Text);
        if (edit && edit->isVisible())
            edit->setFocus(Qt::OtherFocusReason);
    }

    QDateTimeEdit* edit_;
    QDateTime held_;   // the date before the clerk's changes since he entered the editor
    QDateTime shown_;  // the date last heard of
    bool enteredByClick_ = false;
    bool cursorOff_ = false;  // the editor's section cursor is taken off
    bool watchingClicks_ = false;  // the application's presses seen
    Clicks clicks_{this};
    int swallowed_ = 0;   // the key of a shortcut refused: its key press is no key typed
    int wheelDelta_ = 0;  // a wheel's turn short of a step
};

}  // namespace

void qoTypeDatesWhole(QDateTimeEdit* Edit)
{
    auto* filter = new TypedDateFilter(Edit);
    Edit->installEventFilter(filter);
    lineOf(Edit)->installEventFilter(filter);
}

QString qoTakeTypedDate(QDateTimeEdit* Edit)
{
    if (!typedInto(Edit))
        return QString();
    const QString text = lineOf(Edit)->text();
    QDate date;
    QString refusal = qoReadTypedDate(text, &date);
    // An editor held to fewer dates would quietly make the nearest of one past them.
    const QDate first = std::max(qoFirstTypedDate(), Edit->minimumDate());
    const QDate last = std::min(qoLastTypedDate(), Edit->maximumDate());
    if (refusal.isEmpty() && (date < first || date > last))
        refusal = outOfRange(text, first, last);
    if (!refusal.isEmpty())
        return qoDecimalText::FieldRefusal(qoFieldCaption(Edit), refusal);
    QDateTime when = Edit->dateTime();
    when.setDate(date);
    {
        const ClerkChange clerk(Edit);
        Edit->setDateTime(when);
    }
    // The same date typed otherwise ("1/2/2026") is shown as the editor shows it.
    if (QLineEdit* line = lineOf(Edit); line->text() != shownText(Edit))
        line->setText(shownText(Edit));
    return QString();
}
