/*
 * Gives the editors their behaviour: capitals, length limits and a date starting at midnight.
 * TqoEdit corrects its text after each change, while both text editors leave length checks to the
 * shared limit helpers. qoLimitToColumns ties those limits to column widths asked of the
 * connection.
 */
#include "forms/qoStdCtrls.h"

#include <QDate>
#include <QTime>

#include "foundation/query/qoDBMySQL.h"
#include "platform/ui/qoTypedDate.h"
#include "platform/ui/qoTextLimit.h"

TqoEdit::TqoEdit(QWidget* Owner) : TqoReadOnlyControl<QLineEdit>(Owner)
{
    connect(this, &QLineEdit::textChanged, this, &TqoEdit::ToUpper);
}

void TqoEdit::SetUpperCase(bool value)
{
    // Switching on converts the present text at once; switching off leaves it in capitals.
    FUpperCase = value;
    ToUpper();
}

void TqoEdit::ToUpper()
{
    if (!FUpperCase) return;
    const QString upper = text().toUpper();
    // setText below emits textChanged and so calls this again; that second call ends here.
    if (upper == text()) return;
    const int cursor = cursorPosition();
    setText(upper);
    // setText moves the cursor to the end. Typing b into "AC" gives "AbC" with the cursor at 2,
    // and it must return there, not to 3.
    setCursorPosition(cursor);
}

int TqoEdit::MaxLength() const { return qoTextLimit(this); }

void TqoEdit::SetMaxLength(int value) { qoLimitText(this, value); }

TqoMemo::TqoMemo(QWidget* Owner) : TqoReadOnlyControl<QPlainTextEdit>(Owner)
{
    setTabChangesFocus(true);
}

void TqoMemo::SetMaxLength(int value)
{
    // A negative value counts as 0, no limit.
    FMaxLength = qMax(0, value);
    qoLimitText(this, FMaxLength);
}

TqoDateTimePicker::TqoDateTimePicker(QWidget* Owner) : TqoReadOnlyControl<QDateTimeEdit>(Owner)
{
    setCalendarPopup(true);
    // The form a date is typed in, with the year whole.
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
    resize(121, sizeHint().height());
    qoTypeDatesWhole(this);
}

void qoLimitToColumns(TqoDBMySQL* Connection, const QString& Table,
                      const QList<std::pair<QWidget*, QString>>& Editors)
{
    for (const auto& [editor, column] : Editors) {
        const int width = Connection->TextWidth(Table, column);
        // Passing 0 on would lift a limit already set.
        if (width <= 0)
            continue;
        // TqoMemo is tested before its base QPlainTextEdit, so that its own MaxLength keeps up
        // with the limit.
        if (auto* memo = qobject_cast<TqoMemo*>(editor))
            memo->SetMaxLength(width);
        else if (auto* line = qobject_cast<QLineEdit*>(editor))
            qoLimitText(line, width);
        else if (auto* text = qobject_cast<QPlainTextEdit*>(editor))
            qoLimitText(text, width);
    }
}
