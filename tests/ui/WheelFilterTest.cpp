#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "platform/ui/qoWheelFilter.h"

namespace {

// A window with the controls the wheel meets most: a number box, a drop-down list and a grid.
class WheelFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        TqoWheelFilter::Install();
        auto* layout = new QVBoxLayout(&window);
        spin = new QSpinBox(&window);
        spin->setValue(5);
        combo = new QComboBox(&window);
        combo->addItems({"Asc", "Desc", "Lain"});
        table = new QTableWidget(4, 2, &window);
        for (QWidget* w : std::initializer_list<QWidget*>{spin, combo, table})
            layout->addWidget(w);
        window.show();
        QApplication::setActiveWindow(&window);
    }

    // One wheel event on a control, as the mouse over it gives it; true when it was eaten.
    static bool wheel(QWidget* target, QPoint angle)
    {
        QWheelEvent event(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), angle,
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
        return event.isAccepted();
    }

    QWidget window;
    QSpinBox* spin = nullptr;
    QComboBox* combo = nullptr;
    QTableWidget* table = nullptr;
};

}  // namespace

TEST_F(WheelFixture, ANotchIsOneArrowPressOnTheFocusedControl)
{
    spin->setFocus();
    wheel(spin, {0, 120});
    EXPECT_EQ(spin->value(), 6);
    wheel(spin, {0, 360});  // one event, one press, however far it turned
    EXPECT_EQ(spin->value(), 7);
    wheel(spin, {0, -120});
    EXPECT_EQ(spin->value(), 6);
    wheel(spin, {0, 0});  // no turn counts as Down
    EXPECT_EQ(spin->value(), 5);

    // The wheel over another control still acts on the focused one.
    wheel(combo, {0, -120});
    EXPECT_EQ(spin->value(), 4);
    EXPECT_EQ(combo->currentIndex(), 0);

    combo->setFocus();
    wheel(combo, {0, -120});
    EXPECT_EQ(combo->currentIndex(), 1);
    wheel(table, {0, 120});
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(spin->value(), 4);
}

TEST_F(WheelFixture, InAGridTheWheelMovesOneRowAlsoFromACellEditor)
{
    table->setFocus();
    table->setCurrentCell(1, 1);
    wheel(table->viewport(), {0, -120});
    EXPECT_EQ(table->currentRow(), 2);
    wheel(table->viewport(), {0, 120});
    wheel(table->viewport(), {0, 120});
    EXPECT_EQ(table->currentRow(), 0);

    table->setItem(0, 0, new QTableWidgetItem("x"));
    table->editItem(table->item(0, 0));
    ASSERT_TRUE(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    wheel(table->viewport(), {0, -120});
    EXPECT_EQ(table->currentRow(), 1);
}

TEST_F(WheelFixture, SidewaysTurnsPassUntouched)
{
    spin->setFocus();
    wheel(spin, {120, 0});
    EXPECT_EQ(spin->value(), 5);
}
