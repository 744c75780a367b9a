/*
 * Lines up total labels under table columns by working out each pair's place from the grid's
 * current column geometry. Place stores the labels with their column and sizes the strip, and
 * Follow does all the positioning. Header and scroll bar signals, a filter on the grid's viewport
 * and the strip's own resize and layout events all lead back to Follow, so no label position is
 * stored between calls.
 */
#include "platform/data/qoGridFooter.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

TqoGridFooter::TqoGridFooter(QTableView* Grid, QWidget* Parent) : QWidget(Parent), grid_(Grid)
{
    hide();
    connect(Grid->horizontalHeader(), &QHeaderView::sectionResized, this, &TqoGridFooter::Follow);
    connect(Grid->horizontalHeader(), &QHeaderView::sectionMoved, this, &TqoGridFooter::Follow);
    connect(Grid->horizontalHeader(), &QHeaderView::geometriesChanged, this, &TqoGridFooter::Follow);
    connect(Grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, &TqoGridFooter::Follow);
    Grid->viewport()->installEventFilter(this);
}

void TqoGridFooter::Place(int Column, QWidget* Caption, QWidget* Value)
{
    // Giving a widget a new parent hides it, so each label has to be shown again.
    for (QWidget* w : {Caption, Value}) {
        w->setParent(this);
        w->show();
    }
    placed_.append({Column, Caption, Value});
    int height = 0;
    for (const Placed& p : placed_)
        height = qMax(height, qMax(p.Caption->sizeHint().height(), p.Value->sizeHint().height()));
    // The 4 extra pixels are the 2 above and 2 below the labels that Follow leaves free.
    setFixedHeight(height + 4);
    show();
    Follow();
}

void TqoGridFooter::Follow()
{
    // The cells' own text margin, so a total lines up with the amounts above it.
    const int margin = grid_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid_) + 1;
    for (const Placed& p : placed_) {
        const bool shown = !grid_->isColumnHidden(p.Column);
        p.Caption->setVisible(shown);
        p.Value->setVisible(shown);
        if (!shown)
            continue;
        // The column's right edge in the strip's own coordinates.
        const QPoint columnRight = mapFrom(
            window(), grid_->viewport()->mapTo(window(), QPoint(grid_->columnViewportPosition(p.Column) +
                                                                    grid_->columnWidth(p.Column),
                                                                0)));
        const int valueWidth = p.Value->sizeHint().width();
        // With the column's right edge at 300, a margin of 4 and a value 50 wide, the value runs
        // from 246 to 296. A caption 60 wide then starts at 178, which leaves a gap of two margins
        // before the value.
        const int valueLeft = columnRight.x() - margin - valueWidth;
        p.Value->setGeometry(valueLeft, 2, valueWidth, height() - 4);
        const int captionWidth = p.Caption->sizeHint().width();
        p.Caption->setGeometry(valueLeft - captionWidth - 2 * margin, 2, captionWidth, height() - 4);
    }
}

bool TqoGridFooter::event(QEvent* Event)
{
    // A label's new text asks for room: the strip lays its labels out again.
    if (Event->type() == QEvent::LayoutRequest)
        Follow();
    return QWidget::event(Event);
}

void TqoGridFooter::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    Follow();
}

bool TqoGridFooter::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() == QEvent::Resize || Event->type() == QEvent::Move)
        Follow();
    return QWidget::eventFilter(Watched, Event);
}
