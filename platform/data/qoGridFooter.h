#pragma once
#include <QList>
#include <QWidget>

class QTableView;

// A strip under a grid that keeps totals under their columns: each value at its column's
// right edge, as the amounts above it stand, its caption just left of it. It follows the columns as they are sized,
// moved or scrolled. Hidden while it holds nothing.
class TqoGridFooter : public QWidget {
    Q_OBJECT
public:
    TqoGridFooter(QTableView* Grid, QWidget* Parent);

    // Shows Caption and Value (both taken into the strip) under the grid's Column.
    void Place(int Column, QWidget* Caption, QWidget* Value);
    // Lays the placed labels out anew.
    void Follow();

protected:
    bool event(QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    struct Placed {
        int Column;
        QWidget* Caption;
        QWidget* Value;
    };
    QTableView* grid_;
    QList<Placed> placed_;
};
