#include "platform/ui/qoWheelFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QWidget>

void TqoWheelFilter::Install()
{
    if (qApp->findChild<TqoWheelFilter*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    qApp->installEventFilter(new TqoWheelFilter(qApp));
}

bool TqoWheelFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    const auto* wheel = static_cast<QWheelEvent*>(event);
    const QPoint delta = wheel->angleDelta();
    QWidget* focus = QApplication::focusWidget();
    if (!focus || (delta.y() == 0 && delta.x() != 0))
        return false;
    const int key = delta.y() > 0 ? Qt::Key_Up : Qt::Key_Down;
    // A key press only, as a key held down for one repeat: controls act on the press.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(focus, &press);
    return true;  // the wheel itself scrolls nothing
}
