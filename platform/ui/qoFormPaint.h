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
// A widget's background (panels, forms).
void qoPaintPanel(QWidget* panel, qint32 color);
// An editor's field colour.
void qoPaintField(QWidget* widget, qint32 color);
// A widget's text colour.
void qoPaintText(QWidget* widget, qint32 color);
// The form's background, and brush and pen of its lines.
void qoPaintForm(QWidget* form, qint32 formColor, const QList<QFrame*>& lines, qint32 lineColor);
