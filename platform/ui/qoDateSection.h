#pragma once

class QDateTimeEdit;

// Makes a date editor ready for typing however it is entered: entering it (also by a click)
// selects the day section, so a whole date typed from there fills day, month and year; a
// click in an editor that already has the focus selects the whole section clicked. Without
// it a click leaves the cursor inside a section, where typed digits are refused.
void qoSelectDaySectionOnEntry(QDateTimeEdit* Edit);
