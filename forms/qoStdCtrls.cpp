#include "forms/qoStdCtrls.h"

#include <QDate>
#include <QLocale>
#include <QTextCursor>
#include <QTime>

#include "platform/ui/qoDateSection.h"

TqoEdit::TqoEdit(QWidget* Owner) : TqoReadOnlyControl<QLineEdit>(Owner)
{
    connect(this, &QLineEdit::textChanged, this, &TqoEdit::ToUpper);
}

void TqoEdit::SetUpperCase(bool value)
{
    FUpperCase = value;
    ToUpper();
}

void TqoEdit::ToUpper()
{
    if (!FUpperCase) return;
    const QString upper = text().toUpper();
    if (upper == text()) return;
    const int cursor = cursorPosition();
    setText(upper);
    setCursorPosition(cursor);
}

TqoMemo::TqoMemo(QWidget* Owner) : TqoReadOnlyControl<QPlainTextEdit>(Owner)
{
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &TqoMemo::CutToMaxLength);
}

void TqoMemo::SetMaxLength(int value)
{
    FMaxLength = qMax(0, value);
    CutToMaxLength();
}

void TqoMemo::CutToMaxLength()
{
    if (FMaxLength <= 0) return;
    const QString text = toPlainText();
    if (text.size() <= FMaxLength) return;
    const int position = qMin(textCursor().position(), FMaxLength);
    setPlainText(text.left(FMaxLength));
    QTextCursor c = textCursor();
    c.setPosition(position);
    setTextCursor(c);
}

TqoDateTimePicker::TqoDateTimePicker(QWidget* Owner) : TqoReadOnlyControl<QDateTimeEdit>(Owner)
{
    setCalendarPopup(true);
    setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
    resize(121, sizeHint().height());
    qoSelectDaySectionOnEntry(this);
}
