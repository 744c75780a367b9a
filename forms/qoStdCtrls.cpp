#include "forms/qoStdCtrls.h"

#include <QDate>
#include <QLocale>
#include <QTextCursor>
#include <QTime>

TqoEdit::TqoEdit(QWidget* Owner) : TqoReadOnlyControl<QLineEdit>(Owner) {}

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
}
