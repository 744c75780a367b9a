#pragma once
#include <QString>

class QDateTimeEdit;

// Makes a date editor ready for typing however it is entered: entering it (also by a click)
// selects the day section, so a whole date typed from there fills day, month and year; a
// click in an editor that already has the focus selects the whole section clicked. Without
// it a click leaves the cursor inside a section, where typed digits are refused.
//
// It also refuses an impossible date (31 February, month 0) with a message, where the editor
// would quietly make another day of it: a typed month or year that cuts a typed day short is
// taken back, and leaving with a half-typed date says so and returns the focus.
void qoSelectDaySectionOnEntry(QDateTimeEdit* Edit);

// Why the date the editor's text shows is no date (empty when it is one): a section left
// empty or an impossible day, month or year. Read before a save, since the editor would
// otherwise give the last date it held.
QString qoDateTextRefusal(const QDateTimeEdit* Edit);
