#pragma once
#include <QString>
#include <QStringView>

class QLineEdit;
class QPlainTextEdit;

// Text limits in characters as the database counts them: a character outside the basic plane
// (two UTF-16 units, an emoji) is one character, and a limit never splits it. An edit that
// would go past the limit, typed or pasted, is refused whole: nothing is cut.
int qoCharCount(QStringView Text);

// Limits a line editor to Max characters; 0 or less takes the limit away. Uses the
// editor's validator.
void qoLimitText(QLineEdit* Editor, int Max);
// The limit set with qoLimitText; 0 when there is none.
int qoTextLimit(const QLineEdit* Editor);

// Limits a multi-line editor to Max characters; 0 or less takes the limit away.
void qoLimitText(QPlainTextEdit* Editor, int Max);
