/*
 * Centres dialogs as they open. An event filter on the application catches each dialog's Show
 * event and passes the dialog to PlaceWindow, which finds the window to centre over and its
 * screen. Place does the arithmetic on frame rectangles alone, and PlaceWindow turns its answer
 * back into a client size and a position.
 */
#include "platform/ui/qoWindowPlacer.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QScreen>
#include <QStyle>

namespace {

// The window the program's windows centre over: the top of the owner chain, else the
// main window while it is shown.
QWidget* mainWindowFor(QWidget* window)
{
    QWidget* top = nullptr;
    // Each pass overwrites top, so the outermost owner is the one left at the end.
    for (QWidget* w = window->parentWidget(); w; w = w->parentWidget())
        top = w->window();
    if (top && top->isVisible())
        return top;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != window && w->isVisible() && qobject_cast<QMainWindow*>(w))
            return w;
    return nullptr;
}

}  // namespace

void TqoWindowPlacer::Install()
{
    if (qApp->findChild<TqoWindowPlacer*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    qApp->installEventFilter(new TqoWindowPlacer(qApp));
}

QRect TqoWindowPlacer::Place(const QSize& Frame, const QRect& Over, const QRect& Area)
{
    const QSize size = Frame.boundedTo(Area.size());
    QRect placed(QPoint(), size);
    // A 400 x 300 frame over a 1000 x 800 window at 0,0 lands at 300,250.
    placed.moveCenter(Over.isEmpty() ? Area.center() : Over.center());
    if (placed.right() > Area.right())
        placed.moveRight(Area.right());
    if (placed.bottom() > Area.bottom())
        placed.moveBottom(Area.bottom());
    if (placed.left() < Area.left())
        placed.moveLeft(Area.left());
    if (placed.top() < Area.top())
        placed.moveTop(Area.top());
    return placed;
}

void TqoWindowPlacer::PlaceWindow(QWidget* Window)
{
    if (Window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    QWidget* main = mainWindowFor(Window);
    const QScreen* screen = main ? main->screen() : Window->screen();
    if (!screen)
        return;
    // The frame the window manager adds is known once the window has been shown; before
    // that, count a title bar.
    QSize border = Window->frameGeometry().size() - Window->size();
    if (border.isEmpty())
        border = QSize(0, Window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, Window));
    const QRect frame = Place(Window->size() + border, main ? main->frameGeometry() : QRect(),
                              screen->availableGeometry());
    // resize counts without the frame, so the border is taken off again; move below counts with
    // it.
    if (frame.size() != Window->size() + border)
        Window->resize(frame.size() - border);
    Window->move(frame.topLeft());
}

bool TqoWindowPlacer::eventFilter(QObject* watched, QEvent* event)
{
    // A spontaneous show comes from the window system, such as a restore after minimizing, and
    // must not pull back a dialog the user has moved.
    if (event->type() == QEvent::Show && !event->spontaneous())
        if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isWindow())
            PlaceWindow(dialog);
    return QObject::eventFilter(watched, event);
}
