#pragma once
#include <QKeySequence>
#include <QString>

#include "platform/ui/qoFormPaint.h"

class QAction;
class QFrame;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QWidget;
struct TqoColorSetting;

// The pieces the entry and report window bases build their frames from.

// An action of the window with its key (window-wide) and hint; named for tests.
QAction* qoNewAction(QWidget* Form, const char* Name, const QString& Text, const QKeySequence& Key,
                     const QString& Hint = QString());
// A tool-bar button that runs its action and follows the action's caption and shown state.
QPushButton* qoNewToolButton(QWidget* Bar, const char* Name, QAction* Action);
// A framed group: a shape with its caption and a thin line, over Content.
QFrame* qoNewGroup(QWidget* Parent, const char* ShapeName, const char* LabelName,
                   const char* LineName, const QString& Caption, QLabel*& CaptionLabel,
                   QFrame*& Line, QLayout* Content);
// The group's shape and line in FormDarkColor (brush and pen), its caption in FormLightColor.
void qoPaintGroup(const TqoColorSetting& Color, QFrame* Shape, QFrame* Line, QLabel* Caption);
// A document number's editor shows its number whole: never narrower than the longest shape
// the numbering draws or Mark (the new document's "<AUTO GENERATE>"), and wider for a longer
// number it is given or typed, up to twice that, so a crowded header cuts none of them.
void qoSizeForNumber(QLineEdit* Edit, const QString& Mark);
