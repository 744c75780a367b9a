#include "platform/ui/qoDateSection.h"

#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {

class DaySectionFilter : public QObject {
public:
    explicit DaySectionFilter(QDateTimeEdit* edit) : QObject(edit), edit_(edit) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            if (watched == edit_) {
                enteredByClick_ = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
                if (!enteredByClick_)
                    select(QDateTimeEdit::DaySection);
            }
            break;
        case QEvent::MouseButtonRelease:
            if (watched != edit_) {
                // After the editor has placed its cursor for the click.
                select(enteredByClick_ ? QDateTimeEdit::DaySection : QDateTimeEdit::NoSection);
                enteredByClick_ = false;
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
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
};

}  // namespace

void qoSelectDaySectionOnEntry(QDateTimeEdit* Edit)
{
    auto* filter = new DaySectionFilter(Edit);
    Edit->installEventFilter(filter);
    if (QLineEdit* line = Edit->findChild<QLineEdit*>())
        line->installEventFilter(filter);
}
