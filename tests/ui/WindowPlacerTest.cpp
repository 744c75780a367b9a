// Where windows open: centred over the main window, or the screen before there is one, and
// always inside the screen's working area.
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/ui/qoWindowPlacer.h"

namespace {

TEST(WindowPlacer, CentredOverTheMainWindowInsideTheWorkingArea)
{
    const QRect area(0, 0, 1366, 738);
    const struct {
        const char* why;
        QSize frame;
        QRect over;
        QRect placed;
    } cases[] = {
        {"a level entry over the maximized main window", {760, 584}, area, {303, 77, 760, 584}},
        {"a small dialog", {300, 150}, area, {533, 294, 300, 150}},
        {"before log-in: the working area's centre", {300, 150}, QRect(), {533, 294, 300, 150}},
        {"a main window moved right: held at the right edge", {760, 584}, {900, 100, 800, 600}, {606, 108, 760, 584}},
        {"a main window moved up and left: held at the top left", {760, 584}, {-500, -400, 800, 600}, {0, 0, 760, 584}},
        {"larger than the working area: made to fit", {1500, 900}, area, area},
        {"a working area below a top panel", {760, 584}, QRect(0, 30, 1366, 738), {303, 107, 760, 584}},
    };
    for (const auto& c : cases) {
        const QRect inside = c.over.top() == 30 ? c.over : area;
        const QRect placed = TqoWindowPlacer::Place(c.frame, c.over, inside);
        EXPECT_EQ(placed, c.placed) << c.why;
        EXPECT_TRUE(inside.contains(placed)) << c.why;
    }
}

// Windows shown through the placer: an entry window opened from a list opened from the main
// window, a window without owner while the main window shows, and one before there is a
// main window, each centred and inside the screen.
TEST(WindowPlacer, ShownWindowsOpenCentred)
{
    TqoWindowPlacer::Install();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const auto centredOn = [](const QWidget& w, const QPoint& centre) {
        return (w.frameGeometry().center() - centre).manhattanLength() <= 2;
    };

    QDialog first;  // as the first log-in: no main window yet
    first.resize(400, 200);
    first.show();
    EXPECT_TRUE(centredOn(first, area.center()));
    first.hide();

    QMainWindow main;
    main.setGeometry(area.adjusted(100, 60, -20, -10));  // its centre is not the screen's
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main, 60000));
    QDialog list(&main);
    list.resize(500, 300);
    list.show();
    QDialog entry(&list);
    entry.resize(600, 400);
    entry.show();
    QDialog alone;
    alone.resize(200, 100);
    alone.show();
    for (const QDialog* w : {&list, &entry, &alone}) {
        EXPECT_TRUE(centredOn(*w, main.frameGeometry().center())) << w->width();
        EXPECT_TRUE(area.contains(w->frameGeometry())) << w->width();
    }
    QDialog big(&main);  // taller and wider than the screen
    big.resize(area.size() + QSize(100, 100));
    big.show();
    EXPECT_TRUE(area.contains(big.frameGeometry()));

    // Shown again after the main window moved: centred anew.
    list.hide();
    main.move(main.pos() + QPoint(20, 10));
    list.show();
    EXPECT_TRUE(centredOn(list, main.frameGeometry().center()));
}

}  // namespace
