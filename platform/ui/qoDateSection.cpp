#include "platform/ui/qoDateSection.h"

#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>

#include "platform/ui/qoDialogService.h"

namespace {

// The day, month and year the text shows, in the display format's order; 0 for a section
// that is empty or absent.
struct ShownDate {
    int Day = 0, Month = 0, Year = 0, DayDigits = 0, YearDigits = 0;
};

ShownDate shownDate(const QString& Text, const QString& Format)
{
    QList<QChar> order;  // the format's sections: d, M, y and the time letters
    for (qsizetype i = 0; i < Format.size(); ++i) {
        const QChar c = Format[i];
        if (c == u'\'') {
            const qsizetype close = Format.indexOf(u'\'', i + 1);
            i = close < 0 ? Format.size() : close;
            continue;
        }
        if (QStringLiteral("dMyhHmszaAt").contains(c) && (order.isEmpty() || Format[i - 1] != c))
            order << c;
    }
    // Sections are told apart by the separators; adjacent separators leave an empty one.
    const QStringList numbers = Text.trimmed().split(QRegularExpression(QStringLiteral("[^0-9]")));
    ShownDate d;
    for (qsizetype i = 0; i < order.size() && i < numbers.size(); ++i) {
        const int n = numbers[i].toInt();
        if (order[i] == u'd') {
            d.Day = n;
            d.DayDigits = int(numbers[i].size());
        }
        else if (order[i] == u'M')
            d.Month = n;
        else if (order[i] == u'y') {
            d.Year = n;
            d.YearDigits = int(numbers[i].size());
        }
    }
    return d;
}

QString dayText(int Day, int Month, int Year)
{
    return QStringLiteral("%1/%2/%3").arg(Day, 2, 10, QLatin1Char('0')).arg(Month, 2, 10, QLatin1Char('0')).arg(Year);
}

class DaySectionFilter : public QObject {
public:
    explicit DaySectionFilter(QDateTimeEdit* edit) : QObject(edit), edit_(edit)
    {
        typedDay_ = edit->date().day();
        shown_ = edit->date();
        connect(edit, &QDateTimeEdit::dateChanged, this, [this](const QDate& d) {
            if (!keying_) {
                typedDay_ = d.day();
                shown_ = d;
                typed_ = {};
            }
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            if (watched == edit_) {
                typedDay_ = edit_->date().day();
                // The date a refused entry goes back to: the one held before the typing.
                shown_ = edit_->date();
                typed_ = {};
                pendingDay_ = 0;
                enteredByClick_ = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
                if (!enteredByClick_)
                    select(QDateTimeEdit::DaySection);
            }
            break;
        case QEvent::FocusOut:
            if (watched == edit_) {
                pendingDay_ = 0;
                leave(static_cast<QFocusEvent*>(event)->reason());
            }
            break;
        case QEvent::MouseButtonRelease:
            if (watched != edit_) {
                // After the editor has placed its cursor for the click.
                select(enteredByClick_ ? QDateTimeEdit::DaySection : QDateTimeEdit::NoSection);
                enteredByClick_ = false;
            }
            break;
        case QEvent::KeyPress: {
            // Only a digit changes a section's number.
            const QString typed = static_cast<QKeyEvent*>(event)->text();
            if (watched != edit_ || keying_ || !(edit_->displayedSections() & QDateTimeEdit::DaySection))
                break;
            if (typed.size() == 1 && typed.front().isDigit())
                return key(event);
            const bool advanced = advanced_;
            advanced_ = false;
            pendingDay_ = 0;
            yearHeld_.clear();
            // A separator typed after a section the editor ended itself: it already stands in
            // the next one, which the separator would skip ("15/06" put 06 in the year).
            if (advanced && typed.size() == 1 && typed.front().isPunct()) {
                settle();
                return true;
            }
            break;
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The editor takes the key first. What it would not show as typed is refused with the
    // message and the editor goes back to the date it last showed whole: a digit it would
    // not take (a day of 32, a month of 13), a whole text that is no date (30/02/2024), a
    // typed day the month or year then typed cuts short. A day the month shown cuts while
    // it is typed (31 in June) is kept as typed until the month is typed.
    bool key(QEvent* event)
    {
        QLineEdit* line = edit_->findChild<QLineEdit*>();
        if (!line)
            return false;
        advanced_ = false;
        const QString digit = static_cast<QKeyEvent*>(event)->text();
        if (pendingDay_ > 0) {
            const int day = pendingDay_ * 10 + digit.toInt();
            pendingDay_ = 0;
            return secondDayDigit(day);
        }
        if (!yearHeld_.isEmpty()) {
            yearHeld_ += digit;
            if (yearHeld_.size() < 4)
                return true;
            const QString told = heldText();
            yearHeld_.clear();
            restore(QDateTimeEdit::YearSection);
            warn(QStringLiteral("Tanggal %1 tidak ada.").arg(told));
            return true;
        }
        // A four-digit year begun with 0 is none the editor takes: it would show 0000 and
        // take no more digits. Held here, the year is told as typed.
        if (digit == u"0" && edit_->currentSection() == QDateTimeEdit::YearSection && line->hasSelectedText() &&
            line->selectedText() == edit_->sectionText(QDateTimeEdit::YearSection) &&
            edit_->displayFormat().contains(QStringLiteral("yyyy"))) {
            yearHeld_ = digit;
            return true;
        }
        if (!line->hasSelectedText() && !overTheCursor(*line))
            return true;
        const QDateTimeEdit::Section section = edit_->currentSection();
        const QString textBefore = line->text();
        QString attempted = textBefore;
        if (line->hasSelectedText())
            attempted.replace(line->selectionStart(), line->selectedText().size(), digit);
        else
            attempted.insert(line->cursorPosition(), digit);
        keying_ = true;
        QCoreApplication::sendEvent(edit_, event);
        keying_ = false;
        advanced_ = edit_->currentSection() != section;
        const QString text = line->text();
        const auto refuse = [&](const QString& shownText) {
            restore(section);
            warn(QStringLiteral("Tanggal %1 tidak ada.").arg(shownText.trimmed()));
            return true;
        };
        if (text == textBefore)
            return refuse(attempted);
        const bool possible = qoDateTextRefusal(edit_).isEmpty();
        if (!possible && wholeText() && sectionDone(section))
            return refuse(text);
        const QString day = edit_->sectionText(QDateTimeEdit::DaySection);
        typed_ |= section;
        if (section == QDateTimeEdit::DaySection) {
            const ShownDate typed = shownDate(attempted, edit_->displayFormat());
            if (typed.Day > 0)
                typedDay_ = typed.Day;
            // The editor ends a day of one digit that begins no day of the month shown (3 in
            // February: 30 and 31 are none) and moves on, while the clerk may be typing 30 or
            // 32: the next digit is still the day's.
            if (edit_->currentSection() != QDateTimeEdit::DaySection && typed.DayDigits == 1 && typed.Day >= 1 &&
                typed.Day * 10 <= 31)
                pendingDay_ = typed.Day;
            settle();
            return true;
        }
        const QDate now = edit_->date();
        if (!day.isEmpty() && day.toInt() != typedDay_ && possible && sectionDone(section)) {
            if (typedDay_ > now.daysInMonth())
                return refuse(dayText(typedDay_, now.month(), now.year()));
            // The day as typed, which the month shown while it was typed had cut.
            keying_ = true;
            edit_->setDate(QDate(now.year(), now.month(), typedDay_));
            keying_ = false;
            if (edit_->currentSection() != section)
                edit_->setSelectedSection(edit_->currentSection());
        }
        settle();
        return true;
    }

    // The second digit of a day the editor ended at its first: refused past 31; else the day
    // as typed, cut by the month shown until the month is typed, as a day typed whole.
    bool secondDayDigit(int day)
    {
        const QDate now = edit_->date();
        if (day > 31) {
            restore(QDateTimeEdit::DaySection);
            warn(QStringLiteral("Tanggal %1 tidak ada.").arg(dayText(day, now.month(), now.year())));
            return true;
        }
        typedDay_ = day;
        keying_ = true;
        edit_->setDate(QDate(now.year(), now.month(), std::min(day, now.daysInMonth())));
        keying_ = false;
        edit_->setSelectedSection(QDateTimeEdit::MonthSection);
        advanced_ = true;
        settle();
        return true;
    }

public:
    // The text with a year held back as typed ("01/01/00"); empty when none is held.
    QString heldText() const
    {
        if (yearHeld_.isEmpty())
            return QString();
        QString text = edit_->findChild<QLineEdit*>()->text();
        const QString year = edit_->sectionText(QDateTimeEdit::YearSection);
        const qsizetype at = text.lastIndexOf(year);
        return at < 0 ? text : text.replace(at, year.size(), yearHeld_);
    }

private:

    // The date shown becomes the one a refusal goes back to once it is wholly what the clerk
    // typed: every section typed since entering, the day as typed, a possible date.
    void settle()
    {
        const QDateTimeEdit::Sections all =
            edit_->displayedSections() & (QDateTimeEdit::DaySection | QDateTimeEdit::MonthSection |
                                          QDateTimeEdit::YearSection);
        if ((typed_ & all) == all && wholeText() && qoDateTextRefusal(edit_).isEmpty() &&
            sectionDone(QDateTimeEdit::YearSection) &&
            edit_->sectionText(QDateTimeEdit::DaySection).toInt() == typedDay_)
            shown_ = edit_->date();
    }

    // A digit typed where the cursor stands, not over a selection, replaces the digits from
    // there to the section's end, as a selected section is replaced: inserted, it made a
    // date no one typed ("016/12/2026"). At a separator after a whole section it goes on in
    // the next one; past the last digit nothing is replaced, and the message names the form
    // the editor takes. False when the key is refused so.
    bool overTheCursor(QLineEdit& line)
    {
        const QString text = line.text();
        int at = line.cursorPosition();
        if (at >= text.size() || !text[at].isDigit()) {
            // A section still being typed takes the next digit itself.
            if (at > 0 && text[at - 1].isDigit() && !sectionDone(edit_->currentSection()))
                return true;
            while (at < text.size() && !text[at].isDigit())
                ++at;
        }
        if (at >= text.size()) {
            warn(QStringLiteral("Tanggal diketik dalam bentuk %1.").arg(edit_->displayFormat().toLower()));
            return false;
        }
        int end = at;
        while (end < text.size() && text[end].isDigit())
            ++end;
        // The cursor moved first: the editor then types into the section it stands in.
        line.setCursorPosition(at);
        line.setSelection(at, end - at);
        return true;
    }

    // Every section of the text holds digits.
    bool wholeText() const
    {
        const QLineEdit* line = edit_->findChild<QLineEdit*>();
        if (!line)
            return false;
        const QStringList parts = line->text().trimmed().split(QRegularExpression(QStringLiteral("[^0-9]+")));
        return parts.size() >= edit_->sectionCount() && !parts.contains(QString());
    }

    // Section holds all the digits it takes, or a number no date has there.
    bool sectionDone(QDateTimeEdit::Section section) const
    {
        const QString typed = edit_->sectionText(section);
        const int n = typed.toInt();
        if ((section == QDateTimeEdit::DaySection && n > 31) || (section == QDateTimeEdit::MonthSection && n > 12))
            return true;
        const QChar letter = section == QDateTimeEdit::DaySection     ? u'd'
                             : section == QDateTimeEdit::MonthSection ? u'M'
                             : section == QDateTimeEdit::YearSection  ? u'y'
                                                                      : QChar();
        if (letter.isNull())
            return false;
        const QString format = edit_->displayFormat();
        const qsizetype at = format.indexOf(letter);
        if (at < 0)
            return false;
        qsizetype width = 0;
        while (at + width < format.size() && format[at + width] == letter)
            ++width;
        return typed.size() >= (letter == u'y' ? width : std::max<qsizetype>(width, 2));
    }

    // Back to the date last shown whole, Section selected.
    void restore(QDateTimeEdit::Section section)
    {
        keying_ = true;
        // The same date set again would leave the typed text standing; the step aside is
        // not told.
        {
            const QSignalBlocker quiet(edit_);
            edit_->setDate(shown_.addDays(1));
        }
        edit_->setDate(shown_);
        keying_ = false;
        typedDay_ = shown_.day();
        typed_ = {};
        pendingDay_ = 0;
        yearHeld_.clear();
        if (edit_->hasFocus())
            edit_->setSelectedSection(section);
    }

    void leave(Qt::FocusReason reason)
    {
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return;
        QString refused = qoDateTextRefusal(edit_);
        yearHeld_.clear();
        const int day = edit_->sectionText(QDateTimeEdit::DaySection).toInt();
        if (refused.isEmpty() && day != typedDay_)
            refused = QStringLiteral("Tanggal %1 tidak ada.")
                          .arg(dayText(typedDay_, edit_->date().month(), edit_->date().year()));
        if (refused.isEmpty())
            return;
        // Before the editor, left, makes another day of what it shows: the last date shown
        // whole stays.
        restore(QDateTimeEdit::DaySection);
        // Focus cannot be taken back while it is being handed over; right after.
        QTimer::singleShot(0, this, [edit = QPointer<QDateTimeEdit>(edit_), refused] {
            if (!edit || !edit->isVisible())
                return;
            Dialogs().ShowWarning(refused);
            edit->setFocus(Qt::OtherFocusReason);
        });
    }

    void warn(const QString& text)
    {
        QTimer::singleShot(0, this, [text] { Dialogs().ShowWarning(text); });
    }

    // NoSection: the section the cursor stands in.
    void select(QDateTimeEdit::Section section)
    {
        QTimer::singleShot(0, this, [edit = QPointer<QDateTimeEdit>(edit_), section] {
            if (!edit || !edit->hasFocus())
                return;
            const QDateTimeEdit::Section s = section == QDateTimeEdit::NoSection ? edit->currentSection() : section;
            if (edit->displayedSections() & s)
                edit->setSelectedSection(s);
        });
    }

    QDateTimeEdit* edit_;
    bool enteredByClick_ = false;
    bool keying_ = false;
    int typedDay_ = 0;  // the day as last typed or set
    QDate shown_;       // what a refused entry goes back to: the former date, or one typed whole
    QDateTimeEdit::Sections typed_;  // the sections typed since entering
    int pendingDay_ = 0;  // the one digit of a day the editor ended early; 0: none
    bool advanced_ = false;  // the last digit made the editor move on to the next section
    QString yearHeld_;       // the digits of a year begun with 0, held from the editor
};

}  // namespace

void qoSelectDaySectionOnEntry(QDateTimeEdit* Edit)
{
    auto* filter = new DaySectionFilter(Edit);
    Edit->installEventFilter(filter);
    if (QLineEdit* line = Edit->findChild<QLineEdit*>())
        line->installEventFilter(filter);
}

QString qoDateTextRefusal(const QDateTimeEdit* Edit)
{
    const QLineEdit* line = Edit->findChild<QLineEdit*>();
    if (!line || !(Edit->displayedSections() & QDateTimeEdit::DaySection))
        return QString();
    // A year held back as typed stands for what the clerk sees typed.
    for (QObject* child : Edit->children())
        if (const auto* filter = dynamic_cast<const DaySectionFilter*>(child))
            if (const QString held = filter->heldText(); !held.isEmpty())
                return QStringLiteral("Tanggal '%1' tidak valid.").arg(held);
    const QString text = line->text();
    // Month and day names are not typed as numbers: the editor holds them whole.
    if (Edit->displayFormat().contains(QStringLiteral("MMM")) || Edit->displayFormat().contains(QStringLiteral("ddd")))
        return QString();
    const ShownDate d = shownDate(text, Edit->displayFormat());
    // A two-digit year is in this century; the leap years agree either way. A format without
    // a year (or month) leaves it to the editor's own.
    const QString format = Edit->displayFormat();
    const bool hasYear = format.contains(u'y'), hasMonth = format.contains(u'M');
    // A four-digit year typed in part ("20") is half-typed, not this century's.
    const bool yearWhole = !format.contains(QStringLiteral("yyyy")) || d.YearDigits >= 4;
    const int year = !hasYear ? Edit->date().year() : d.YearDigits <= 2 ? 2000 + d.Year : d.Year;
    const int month = hasMonth ? d.Month : Edit->date().month();
    if (d.Day > 0 && month > 0 && (!hasYear || (d.YearDigits > 0 && yearWhole)) && QDate(year, month, d.Day).isValid())
        return QString();
    return QStringLiteral("Tanggal '%1' tidak valid.").arg(text);
}
