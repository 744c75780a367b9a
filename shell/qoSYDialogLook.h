#pragma once
#include <QColor>

class QFrame;
class QWidget;

// The look the small shell dialogs share: a light window with a dark 3-pixel line at the
// top and bottom edge, coloured from the configured Windows colour values.

// Windows colour values keep red in the low byte.
QColor WindowsColor(qint32 Value);
QFrame* NewLineShape(QWidget* Parent, const char* Name);
void PaintBackground(QWidget* Widget, qint32 Color);
// An edit's field colour.
void PaintField(QWidget* Widget, qint32 Color);
// A widget's text (foreground) colour.
void PaintText(QWidget* Widget, qint32 Color);
