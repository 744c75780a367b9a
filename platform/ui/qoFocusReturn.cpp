#include "platform/ui/qoFocusReturn.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

void TqoFocusReturn::Install()
{
    if (qApp->findChild<TqoFocusReturn*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    qApp->installEventFilter(new TqoFocusReturn(qApp));
}

QWidget* TqoFocusReturn::activeShown()
{
    QWidget* active = QApplication::activeWindow();
    return active && active->isVisible() ? active : nullptr;
}

bool TqoFocusReturn::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::WindowActivate) {
        returning_ = nullptr;
        return QObject::eventFilter(watched, event);
    }
    if ((type != QEvent::Show && type != QEvent::Hide) || event->spontaneous())
        return QObject::eventFilter(watched, event);
    auto* window = qobject_cast<QWidget*>(watched);
    if (!window || !window->isWindow() || !window->isModal())
        return QObject::eventFilter(watched, event);
    if (type == QEvent::Show) {
        // Shown before it is active: it opens over the active window; over the one given
        // back a moment ago (a question right after a picker closed, before the window below
        // is active again); else over its owner.
        QWidget* opener = activeShown();
        if (!opener || opener == window)
            opener = returning_ ? returning_.data()
                                : window->parentWidget() ? window->parentWidget()->window() : nullptr;
        openers_.insert(window, opener);
        return QObject::eventFilter(watched, event);
    }
    const QPointer<QWidget> opener = openers_.take(window);
    // A window the user went to meanwhile keeps the focus.
    const QWidget* active = activeShown();
    if (opener && opener->isVisible() && (!active || active == window)) {
        returning_ = opener;
        opener->activateWindow();
    }
    return QObject::eventFilter(watched, event);
}
