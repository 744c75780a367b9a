#include "forms/qoTabOrder.h"

#include <QLayout>
#include <QScrollArea>
#include <QSet>
#include <QStackedWidget>
#include <QWidget>
#include <algorithm>
#include <climits>

namespace {

// A control, or a page control's pages one after the other, where it stands.
struct TPlace {
    QRect Rect;
    QList<QWidget*> Stops;
};

// A widget whose focus goes to a widget inside it (a page control to its tab bar) is looked
// into; the one inside is the stop.
bool isStop(const QWidget* W)
{
    if ((W->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
        return false;
    const QWidget* proxy = W->focusProxy();
    return !(proxy && W->isAncestorOf(proxy));
}

void collectStops(QWidget* Under, QList<QWidget*>& Out)
{
    for (QObject* o : Under->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow())
            continue;
        if (auto* area = qobject_cast<QScrollArea*>(w); area && area->widget())
            collectStops(area->widget(), Out);
        else if (isStop(w))
            Out << w;
        else
            collectStops(w, Out);
    }
}

QList<QWidget*> cut(const QList<TPlace>& Places);
void placeWidget(QWidget* Root, QWidget* W, QList<TPlace>& Out);

// A page not shown yet has not been laid out: it is, top down, as it will stand.
void layOut(QWidget* W)
{
    if (QLayout* l = W->layout()) {
        l->activate();
        l->setGeometry(W->testAttribute(Qt::WA_LayoutOnEntireRect) ? W->rect() : W->contentsRect());
    }
    for (QObject* o : W->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && !w->isHidden())
            layOut(w);
}

QRect layoutRect(const QLayout* L, const QWidget* Root)
{
    const QWidget* owner = L->parentWidget();
    const QRect g = L->geometry();
    return QRect(owner == Root ? g.topLeft() : owner->mapTo(Root, g.topLeft()), g.size());
}

// A nested layout stands as one block (a column of fields beside another), as a widget with
// fields inside does.
void placeLayout(QWidget* Root, QLayout* L, QList<TPlace>& Out, QSet<QWidget*>& Placed)
{
    for (int i = 0; i < L->count(); ++i) {
        QLayoutItem* item = L->itemAt(i);
        if (QWidget* w = item->widget()) {
            Placed.insert(w);
            placeWidget(Root, w, Out);
        } else if (QLayout* nested = item->layout()) {
            QList<TPlace> inner;
            placeLayout(Root, nested, inner, Placed);
            if (!inner.isEmpty())
                Out << TPlace{layoutRect(nested, Root), cut(inner)};
        }
    }
}

// The stops inside W in reading order: its layout's blocks, then widgets it places itself.
QList<QWidget*> orderedIn(QWidget* Root, QWidget* W)
{
    QList<TPlace> places;
    QSet<QWidget*> placed;
    if (W->layout())
        placeLayout(Root, W->layout(), places, placed);
    for (QObject* o : W->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !placed.contains(w))
            placeWidget(Root, w, places);
    return cut(places);
}

void placeWidget(QWidget* Root, QWidget* W, QList<TPlace>& Out)
{
    if (W->isWindow() || !W->isVisibleTo(Root))
        return;
    if (auto* pages = qobject_cast<QStackedWidget*>(W)) {
        TPlace place{qoRectIn(pages, Root), {}};
        for (int i = 0; i < pages->count(); ++i) {
            QWidget* page = pages->widget(i);
            if (page != pages->currentWidget()) {
                page->setGeometry(pages->contentsRect());
                layOut(page);
            }
            place.Stops += orderedIn(page, page);
        }
        Out << place;
    } else if (auto* area = qobject_cast<QScrollArea*>(W); area && area->widget()) {
        // The fields scroll inside it; the area itself is no stop.
        const QList<QWidget*> inner = orderedIn(Root, area->widget());
        if (!inner.isEmpty())
            Out << TPlace{qoRectIn(area, Root), inner};
    } else if (isStop(W)) {
        Out << TPlace{qoRectIn(W, Root), {W}};
    } else {
        const QList<QWidget*> inner = orderedIn(Root, W);
        if (!inner.isEmpty())
            Out << TPlace{qoRectIn(W, Root), inner};
    }
}

// The places in parts that do not overlap along one axis, in order along it.
QList<QList<TPlace>> split(QList<TPlace> Places, bool Vertical)
{
    const auto start = [Vertical](const TPlace& p) { return Vertical ? p.Rect.top() : p.Rect.left(); };
    const auto end = [Vertical](const TPlace& p) {
        return Vertical ? p.Rect.top() + p.Rect.height() : p.Rect.left() + p.Rect.width();
    };
    std::stable_sort(Places.begin(), Places.end(),
                     [&](const TPlace& a, const TPlace& b) { return start(a) < start(b); });
    QList<QList<TPlace>> parts;
    int reach = INT_MIN;
    for (const TPlace& p : Places) {
        if (parts.isEmpty() || start(p) >= reach)
            parts.append(QList<TPlace>());
        parts.last() << p;
        reach = std::max(reach, end(p));
    }
    return parts;
}

QList<QWidget*> cut(const QList<TPlace>& Places)
{
    QList<QWidget*> out;
    if (Places.size() <= 1) {
        for (const TPlace& p : Places)
            out += p.Stops;
        return out;
    }
    for (bool vertical : {true, false}) {
        const QList<QList<TPlace>> parts = split(Places, vertical);
        if (parts.size() > 1) {
            for (const QList<TPlace>& part : parts)
                out += cut(part);
            return out;
        }
    }
    // Every two overlap one way or the other: top to bottom, then left to right.
    QList<TPlace> rest = Places;
    std::stable_sort(rest.begin(), rest.end(), [](const TPlace& a, const TPlace& b) {
        return a.Rect.top() != b.Rect.top() ? a.Rect.top() < b.Rect.top() : a.Rect.left() < b.Rect.left();
    });
    for (const TPlace& p : rest)
        out += p.Stops;
    return out;
}

}  // namespace

QList<QWidget*> qoTabStops(QWidget* Root)
{
    QList<QWidget*> out;
    collectStops(Root, out);
    return out;
}

QRect qoRectIn(const QWidget* Control, const QWidget* Root)
{
    // A scroll box's fields stand where they are laid out in it, however far it is scrolled
    // (Tab scrolls it to the field it reaches).
    QPoint at(0, 0);
    const QWidget* w = Control;
    while (w && w != Root && !w->isWindow()) {
        const QWidget* parent = w->parentWidget();
        const auto* area = parent ? qobject_cast<const QScrollArea*>(parent->parentWidget()) : nullptr;
        if (area && area->widget() == w) {
            at += area->viewport()->pos();
            w = area;
            continue;
        }
        at += w->pos();
        w = parent;
    }
    return QRect(at, Control->size());
}

void qoOrderTabsByPosition(QWidget* Window)
{
    if (Window->layout())
        Window->layout()->activate();
    // A page control hands its focus to its tab bar, wherever it stands in the chain: Tab would
    // jump back to the tab bar from there. The tab bar is the stop, where it stands.
    for (QWidget* w : Window->findChildren<QWidget*>()) {
        const QWidget* proxy = w->focusProxy();
        if (proxy && w->isAncestorOf(proxy) && (w->focusPolicy() & Qt::TabFocus))
            w->setFocusPolicy(Qt::FocusPolicy(w->focusPolicy() & ~Qt::TabFocus));
    }
    // A scroll box of fields is no stop of its own: Tab scrolls it to each field it reaches.
    for (QScrollArea* area : Window->findChildren<QScrollArea*>())
        if (area->widget() && !qoTabStops(area->widget()).isEmpty())
            area->setFocusPolicy(Qt::FocusPolicy(area->focusPolicy() & ~Qt::TabFocus));
    const QList<QWidget*> stops = orderedIn(Window, Window);
    for (int i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);

}
