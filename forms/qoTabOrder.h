#pragma once
#include <QList>
#include <QRect>

class QWidget;

// The controls Tab stops at inside Root: every widget under it that takes the focus by Tab,
// as one control with what it is made of (a date editor with its line edit, a memo with its
// viewport), in the order of the widget tree. Other windows are not looked into.
QList<QWidget*> qoTabStops(QWidget* Root);

// Where Control stands in Root's coordinates.
QRect qoRectIn(const QWidget* Control, const QWidget* Root);

// Orders the Tab chain of Window's controls as they stand on screen, in reading order a block
// at a time: the blocks (a control, a widget or nested layout with controls inside, such as a
// column of fields beside another) are parted into bands one above the other, each band into
// columns side by side, each column again into bands, and so on, until each part holds one
// block, whose controls are ordered the same way inside it. So a row of fields is read left to
// right, a column top to bottom. The pages of a page control follow each other where it
// stands, each ordered on its own. Controls hidden now keep their place after the one before.
void qoOrderTabsByPosition(QWidget* Window);
