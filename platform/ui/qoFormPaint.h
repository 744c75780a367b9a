#pragma once
#include <QColor>
#include <QList>

class QFrame;
class QWidget;

// Colours are kept as the configured Windows values: red in the low byte.
QColor qoWindowsColor(qint32 value);
qint32 qoWindowsColorValue(const QColor& color);

// A thin filled line of a window's frame, named for tests to find.
QFrame* qoNewLineShape(QWidget* parent, const char* name);
// The form's background, and brush and pen of its lines.
void qoPaintForm(QWidget* form, qint32 formColor, const QList<QFrame*>& lines, qint32 lineColor);
