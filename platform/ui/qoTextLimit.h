#pragma once
#include <QString>
#include <QStringView>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Text limits in characters as the database counts them: a character outside the basic plane
// (two UTF-16 units, an emoji) is one character, and a limit never splits it. A typed
// character past the limit is refused; a paste that goes past it keeps what fits, cut at the
// limit, and is told, naming the field ("Isian Keterangan terlalu panjang: 300 karakter,
// dipotong menjadi 255 karakter."), so that nothing pasted is lost unseen.
int qoCharCount(QStringView Text);

// Limits a line editor to Max characters; 0 or less takes the limit away. Uses the
// editor's validator.
void qoLimitText(QLineEdit* Editor, int Max);
// The limit set with qoLimitText; 0 when there is none.
int qoTextLimit(const QLineEdit* Editor);

// Limits a multi-line editor to Max characters; 0 or less takes the limit away.
void qoLimitText(QPlainTextEdit* Editor, int Max);

// The caption a window shows for Editor (or the control holding it): the one given it with
// qoSetFieldCaption, the label given it as buddy, or the label left of it in its row, without
// " :" and the required mark; empty when there is none.
QString qoFieldCaption(const QWidget* Editor);
// Names an editor that stands beside no label: a grid's cell editor by its column's caption.
void qoSetFieldCaption(QWidget* Editor, const QString& Caption);
