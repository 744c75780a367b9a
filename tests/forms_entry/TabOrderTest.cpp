// Tab goes through the fields of every entry window as they stand on screen: it skips none,
// and never goes back up a column or back left along a row.
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

#include "app/qoModules.h"
#include "forms/qoEntryForm.h"
#include "forms/qoMasterForm.h"
#include "forms/qoTabOrder.h"
#include "foundation/qoSYMMenu.h"
#include "foundation/qoSYMUser.h"
#include "shell/MainFormRegistry.h"
#include "shell/qoSYToolForm.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;

namespace {

// The stop a focused widget belongs to (a date editor's line edit: the date editor).
QWidget* stopOf(QWidget* Focused, const QList<QWidget*>& Stops)
{
    for (QWidget* w = Focused; w; w = w->parentWidget())
        if (Stops.contains(w))
            return w;
    return Focused;
}

// What is wrong with visiting B after A: B stands above A in the same column, or left of A
// in the same row. Empty when nothing is.
QString wrongStep(const QRect& A, const QRect& B)
{
    const bool sameColumn = B.left() < A.left() + A.width() && A.left() < B.left() + B.width();
    const bool sameRow = B.top() < A.top() + A.height() && A.top() < B.top() + B.height();
    if (sameColumn && B.top() + B.height() <= A.top())
        return QStringLiteral("above");
    if (sameRow && B.left() + B.width() <= A.left())
        return QStringLiteral("left of");
    return QString();
}

// The controls Tab visits once round from the focused one, each once, as the user presses
// Tab. A grid keeps Tab for its cells: from a grid the window's own Tab goes on, as Tab at its
// last cell does.
QList<QWidget*> walkTabs(QWidget* Window, QWidget* First, const QList<QWidget*>& Stops, QString& Problem)
{
    First->setFocus(Qt::TabFocusReason);
    QList<QWidget*> seen;
    for (int i = 0; i < 4 * Stops.size() + 4; ++i) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused || focused->window() != Window) {
            Problem = QStringLiteral("the focus left the window");
            return seen;
        }
        QWidget* stop = stopOf(focused, Stops);
        if (!seen.isEmpty() && stop == seen.first())
            return seen;
        if (seen.contains(stop)) {
            Problem = QStringLiteral("Tab went round without reaching ") + seen.first()->objectName();
            return seen;
        }
        seen << stop;
        if (qobject_cast<QAbstractItemView*>(stop)) {
            QTest::keyClick(Window, Qt::Key_Tab);
        } else {
            QTest::keyClick(focused, Qt::Key_Tab);
            // A date editor takes Tab to its next part (day, month, year) first.
            for (int part = 0; part < 4 && QApplication::focusWidget() == focused &&
                               qobject_cast<QAbstractSpinBox*>(stop);
                 ++part)
                QTest::keyClick(focused, Qt::Key_Tab);
            if (QApplication::focusWidget() == focused) {
                Problem = QStringLiteral("Tab stays in ") + stop->objectName();
                return seen;
            }
        }
    }
    Problem = QStringLiteral("Tab never came back");
    return seen;
}

// The first wrong step of Order read from each control in turn; empty when Order, read from
// some control, has none (the window starts the round where it puts the focus).
QString orderProblem(const QList<QWidget*>& Order, QWidget* Window)
{
    QString first;
    for (int start = 0; start < Order.size(); ++start) {
        QString problem;
        for (int i = 0; i < Order.size() && problem.isEmpty(); ++i)
            for (int j = i + 1; j < Order.size() && problem.isEmpty(); ++j) {
                QWidget* a = Order[(start + i) % Order.size()];
                QWidget* b = Order[(start + j) % Order.size()];
                const QString how = wrongStep(qoRectIn(a, Window), qoRectIn(b, Window));
                if (!how.isEmpty())
                    problem = b->objectName() + QStringLiteral(" comes after ") + a->objectName() +
                              QStringLiteral(" but stands ") + how + QStringLiteral(" it");
            }
        if (problem.isEmpty())
            return QString();
        if (first.isEmpty())
            first = problem;
    }
    return first;
}

QString names(const QList<QWidget*>& Widgets)
{
    QStringList out;
    for (QWidget* w : Widgets)
        out << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    return out.join(QStringLiteral(" > "));
}

// Tab through every page of Window; a failure names the window and the page.
void expectTabsFollowTheScreen(QWidget* Window, const QString& Name)
{
    QList<QTabWidget*> pageControls = Window->findChildren<QTabWidget*>();
    QList<std::pair<QTabWidget*, int>> pages{{nullptr, 0}};
    for (QTabWidget* t : pageControls)
        for (int i = 1; i < t->count(); ++i)
            pages.append({t, i});
    for (auto [control, index] : pages) {
        for (QTabWidget* t : pageControls)
            t->setCurrentIndex(t == control ? index : 0);
        QApplication::processEvents();
        const QString where = Name + (control ? QStringLiteral(" page ") + control->tabText(index) : QString());
        QList<QWidget*> stops;
        for (QWidget* w : qoTabStops(Window)) {
            // Of a group of radio buttons Tab stops at the chosen one; arrows move in it.
            auto* radio = qobject_cast<QRadioButton*>(w);
            if (w->isVisible() && w->isEnabled() && !(radio && radio->autoExclusive() && !radio->isChecked()))
                stops << w;
        }
        if (stops.size() < 2)
            continue;
        QString problem;
        const QList<QWidget*> order = walkTabs(Window, stops.first(), stops, problem);
        EXPECT_TRUE(problem.isEmpty()) << where.toStdString() << ": " << problem.toStdString() << " ("
                                       << names(order).toStdString() << ")";
        for (QWidget* w : stops)
            EXPECT_TRUE(order.contains(w)) << where.toStdString() << ": Tab skips " << w->objectName().toStdString()
                                           << " (" << names(order).toStdString() << ")";
        const QString wrong = orderProblem(order, Window);
        EXPECT_TRUE(wrong.isEmpty()) << where.toStdString() << ": " << wrong.toStdString() << " ("
                                     << names(order).toStdString() << ")";
    }
}

}  // namespace

// Fields made in another order than they stand (a module's field after the base's, a page
// not shown yet): Tab reads them as they stand, a block at a time: the fields beside a column
// laid out as one block are read column by column, then the column, then what is below; each
// page in turn.
TEST(TabOrderTest, TabReadsTheFieldsAsTheyStand)
{
    QDialog window;
    auto* grid = new QGridLayout(&window);
    const auto edit = [&window](const char* name) {
        auto* e = new QLineEdit(&window);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    // Made bottom first: two rows of two fields, a column beside them, a wide field below.
    QLineEdit* wide = edit("Wide");
    QLineEdit* column2 = edit("Column2");
    QLineEdit* column1 = edit("Column1");
    QLineEdit* b2 = edit("B2");
    QLineEdit* a2 = edit("A2");
    QLineEdit* b1 = edit("B1");
    QLineEdit* a1 = edit("A1");
    auto* pages = new QTabWidget(&window);
    auto* second = new QWidget;
    auto* first = new QWidget;
    auto* secondLayout = new QGridLayout(second);
    QLineEdit* p2b = edit("Page2Bottom");
    QLineEdit* p2a = edit("Page2Top");
    secondLayout->addWidget(p2a, 0, 0);
    secondLayout->addWidget(p2b, 1, 0);
    auto* firstLayout = new QGridLayout(first);
    QLineEdit* p1 = edit("Page1");
    firstLayout->addWidget(p1, 0, 0);
    pages->addTab(first, QStringLiteral("Satu"));
    pages->addTab(second, QStringLiteral("Dua"));
    grid->addWidget(a1, 0, 0);
    grid->addWidget(b1, 0, 1);
    grid->addWidget(a2, 1, 0);
    grid->addWidget(b2, 1, 1);
    auto* column = new QVBoxLayout;
    column->addWidget(column1);
    column->addWidget(column2);
    grid->addLayout(column, 0, 2, 2, 1);
    grid->addWidget(wide, 2, 0, 1, 3);
    grid->addWidget(pages, 3, 0, 1, 3);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 60000));
    qoOrderTabsByPosition(&window);

    QList<QWidget*> chain;
    for (QWidget* w = a1; chain.size() < 40; w = w->nextInFocusChain()) {
        if (w == a1 && !chain.isEmpty())
            break;
        if (qobject_cast<QLineEdit*>(w) && w->parentWidget() && !qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
            chain << w;
    }
    EXPECT_EQ(names(chain), names({a1, a2, b1, b2, column1, column2, wide, p1, p2a, p2b}));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 60000));
    expectTabsFollowTheScreen(&window, QStringLiteral("test window"));
}

// Every list of masters and documents of every module opens its entry window for a new row,
// and every tool window of the menu shows; Tab goes through their fields as they stand. A
// window that opens another on its way (a question, a picker) has that one closed and named,
// so that the walk goes on.
TEST(TabOrderTest, EveryEntryWindowTabsThroughItsFieldsAsTheyStand)
{
    RegisterEveryModule();
    GlobalFixture f;
    TMUser user;
    user.IdMUser = TDBMUser::DeveloperId;
    user.KdMUser = QStringLiteral("Developer");
    user.IsDeveloper = true;

    QStringList checked;
    QList<int> walked;
    for (const TMenuItemSeed& m : MenuItemSeeds()) {
        const TMainWindowFactory factory = MainWindowFactory(m.IdMMenuItem);
        if (!factory)
            continue;
        std::unique_ptr<QDialog> window(factory({nullptr, &f.global(), &user, m.IdMMenuItem, false}));
        const QString name = QString::number(m.IdMMenuItem) + u' ' + QLatin1String(m.NmMMenuItem);
        // A tool window (the posting windows, the company profile) is where its fields are typed.
        if (auto* tool = qobject_cast<TFormqoSYTool*>(window.get())) {
            const QStringList opened = modalsOpenedBy([&] { showActive(tool); });
            EXPECT_TRUE(opened.isEmpty()) << name.toStdString() << ": showing it opened "
                                          << opened.join(u' ').toStdString();
            checked << name;
            walked << m.IdMMenuItem;
            const QStringList others = modalsOpenedBy([&] { expectTabsFollowTheScreen(tool, name); });
            EXPECT_TRUE(others.isEmpty()) << name.toStdString() << ": Tab opened " << others.join(u' ').toStdString();
            continue;
        }
        auto* list = qobject_cast<TFormqoMaster*>(window.get());
        if (!list || !list->OpenEntry)
            continue;
        bool shown = false;
        whenModalIs<TFormqoEntry>([&](TFormqoEntry* entry) {
            shown = true;
            checked << name;
            walked << m.IdMMenuItem;
            // Keys typed at once go into a field: the window gave one the focus.
            QWidget* focused = QApplication::focusWidget();
            const QList<QWidget*> stops = qoTabStops(entry);
            EXPECT_TRUE(focused && stops.contains(stopOf(focused, stops)) && focused->isEnabled())
                << name.toStdString() << ": on show the focus is on "
                << (focused ? focused->objectName().toStdString() : std::string("nothing"));
            const QStringList others = modalsOpenedBy([&] {
                expectTabsFollowTheScreen(entry, name + QStringLiteral(" (") +
                                                     QLatin1String(entry->metaObject()->className()) + u')');
            });
            EXPECT_TRUE(others.isEmpty()) << name.toStdString() << ": Tab opened " << others.join(u' ').toStdString();
            // Closed without the close question, whatever the walk typed.
            entry->done(QDialog::Rejected);
        });
        const QStringList opened = modalsOpenedBy([&] { list->OpenEntry(0, 1); });
        ASSERT_TRUE(shown) << name.toStdString() << ": no entry window opened for a new row";
        EXPECT_TRUE(opened.isEmpty()) << name.toStdString() << ": the new entry window opened "
                                      << opened.join(u' ').toStdString() << " on its way";
    }
    // The registrations reached the menu's lists and the posting window.
    EXPECT_TRUE(walked.contains(111) && walked.contains(201) && walked.contains(901))
        << checked.join(u'\n').toStdString();
}
