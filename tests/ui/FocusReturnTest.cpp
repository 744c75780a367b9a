#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "platform/ui/qoFocusReturn.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;

namespace {

// A window with a field that has the focus and one key of its own.
struct TKeyWindow {
    QDialog Window;
    QLineEdit* Field;
    int Pressed = 0;

    TKeyWindow(QWidget* Owner, const QKeySequence& Key) : Window(Owner)
    {
        Field = new QLineEdit(&Window);
        (new QVBoxLayout(&Window))->addWidget(Field);
        auto* action = new QAction(&Window);
        action->setShortcut(Key);
        Window.addAction(action);
        QObject::connect(action, &QAction::triggered, &Window, [this] { ++Pressed; });
        Field->setFocus();
    }
};

// Window becomes active without the test making it so.
bool activeBySelf(QWidget* Window)
{
    return QTest::qWaitFor([Window] { return Window->isActiveWindow(); }, 60000);
}

}  // namespace

// A list whose Alt+N opens an entry window, whose F4 opens a picker: once each modal window
// closes, the window below is active again by itself (the test does not make it so), so the
// next key typed in its field is its shortcut, not text in the field.
TEST(FocusReturn, TheWindowBelowTakesItsKeysWhenAModalOneCloses)
{
    TqoFocusReturn::Install();
    TKeyWindow list(nullptr, QKeySequence(Qt::ALT | Qt::Key_N));
    showActive(&list.Window);
    list.Field->setFocus();

    whenModal([](QWidget* w) {
        auto* entry = static_cast<QDialog*>(w);
        auto* field = entry->findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        int saved = 0;
        auto* save = new QAction(entry);
        save->setShortcut(Qt::Key_F2);
        entry->addAction(save);
        QObject::connect(save, &QAction::triggered, entry, [&saved] { ++saved; });
        TKeyWindow picker(entry, QKeySequence(Qt::Key_Return));
        whenModal([](QWidget* p) { static_cast<QDialog*>(p)->accept(); });
        picker.Window.exec();
        EXPECT_TRUE(activeBySelf(entry)) << "the entry window after the picker";
        QTest::keyClick(field, Qt::Key_F2);
        EXPECT_EQ(saved, 1) << "F2 after the picker";
        entry->accept();
    });
    TKeyWindow entry(&list.Window, QKeySequence());
    entry.Window.exec();
    EXPECT_TRUE(activeBySelf(&list.Window)) << "the list after its entry window";
    QTest::keyClick(list.Field, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(list.Pressed, 1);
    EXPECT_TRUE(list.Field->text().isEmpty()) << list.Field->text().toStdString();
}
