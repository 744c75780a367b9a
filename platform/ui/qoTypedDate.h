#pragma once
#include <QString>

class QDate;
class QDateTimeEdit;

// The dates a clerk may type: 30/12/1899 stands for "no date" in the program, and the
// server keeps no date before the year 1000.
QDate qoFirstTypedDate();
QDate qoLastTypedDate();

// Reads Text as a clerk types a date: dd/mm/yyyy with "/", "-" or "." (day and month of one
// or two digits), ddmmyyyy, or yyyy-mm-dd as a sheet gives it; blanks around it are no part
// of it. Empty when it is a date (Date set to it), else why it is none, quoting Text as typed
// (Date untouched). A year of two digits is refused rather than given a century.
QString qoReadTypedDate(const QString& Text, QDate* Date);

// Makes a date editor (day, month and year shown) take what is typed into it as one text, as
// a line editor does, read whole when it is left (Tab, a click elsewhere, Enter), when a
// shortcut is pressed in it, or by qoTakeTypedDate before a save. The editor's own section
// by section typing made dates nobody typed of digits typed over the date it showed. Entered,
// the whole text is selected; Tab leaves it. The arrow keys, the wheel and the calendar step
// or set a whole date as before, once the typed text is taken. A text refused stays in the
// editor, said once, with the focus there, and the editor keeps its former date. Undo (Ctrl+Z,
// or Undo in its menu) gives back the date it held before the clerk changed it since he
// entered it; a date the window sets is the one it holds.
void qoTypeDatesWhole(QDateTimeEdit* Edit);

// Takes the text typed into Edit when it shows other than its date: the date as typed, its
// time kept, and the answer is empty; or the answer is the refusal naming the field by its
// caption, Edit keeping its date and the typed text. Empty too when nothing was typed.
QString qoTakeTypedDate(QDateTimeEdit* Edit);
