#pragma once
#include <QObject>

// Installed once on the application: every mouse-wheel event becomes one press of the Up
// arrow key (wheel turned away from the user) or the Down arrow key (towards the user, or
// no vertical turn) on the control that has the focus, so the wheel moves one row or item
// per notch in every window. Sideways-only wheel events pass untouched, as does every wheel
// event while no control has the focus.
class TqoWheelFilter : public QObject {
    Q_OBJECT
public:
    explicit TqoWheelFilter(QObject* parent = nullptr) : QObject(parent) {}

    // Creates the filter as a child of the application and installs it; a second call
    // does nothing.
    static void Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
