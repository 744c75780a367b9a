#pragma once
#include <QObject>
#include <QRect>
#include <QSize>

class QWidget;

// Installed once on the application: each time a dialog window is shown, it opens centred
// over the program's main window (the top of its owner chain, else the shown main window),
// or over the screen's working area while there is none, as before the first log-in. The
// window always lies inside the working area; one larger than it is made to fit. Maximized
// windows are left to the window manager.
class TqoWindowPlacer : public QObject {
    Q_OBJECT
public:
    explicit TqoWindowPlacer(QObject* parent = nullptr) : QObject(parent) {}

    // Creates the placer as a child of the application and installs it; a second call does
    // nothing.
    static void Install();

    // Where a window whose frame is Frame big goes: centred over Over (the main window's
    // frame; an empty rectangle means none), moved and if need be shrunk to lie inside Area.
    static QRect Place(const QSize& Frame, const QRect& Over, const QRect& Area);
    // Places Window now, as on its showing.
    static void PlaceWindow(QWidget* Window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
