#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>

class QWidget;

// Installed once on the application: when a modal window (an entry window, a picker, a
// question) closes while it is still the active one, the window that was active when it
// opened is made active again, its focus where it was. A window manager does that for a
// window's owner; without one (a bare X display) no window was active after the modal one
// closed, and the keys of the window below went nowhere (F2) or into its focused field as
// text (a list's Alt+N).
class TqoFocusReturn : public QObject {
    Q_OBJECT
public:
    // Creates the filter as a child of the application and installs it; a second call does
    // nothing.
    static void Install();

private:
    explicit TqoFocusReturn(QObject* parent) : QObject(parent) {}
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The active window while it is shown (a closed one may stay active a moment).
    static QWidget* activeShown();

    // Each modal window shown, with the window active when it opened.
    QHash<const QObject*, QPointer<QWidget>> openers_;
    // The window made active again, until some window is activated.
    QPointer<QWidget> returning_;
};
