// The input box: the question as shown, and OK and Cancel by keys and buttons.
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "forms/qoInputBoxForm.h"
#include "tests/support/Windows.h"

using ombrit::test::whenModalIs;

TEST(InputBox, ShowsThePromptAndTheDefaultText)
{
    TFormqoInputBox box;
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Input Box"));
    for (const char* name : {"LabelCaption", "EditResult", "ButtonOk", "ButtonCancel", "ShapeLineTop",
                             "ShapeLineBottom"})
        EXPECT_NE(box.findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(box.ButtonOk->text(), QStringLiteral("OK"));
    EXPECT_EQ(box.ButtonCancel->text(), QStringLiteral("Cancel"));

    // The checks are armed before Execute because Execute returns only with the answer, so code
    // that looks at the open window has to be in place beforehand.
    whenModalIs<TFormqoInputBox>([](TFormqoInputBox* b) {
        // Execute is given "Kode baru"; the box adds the space and colon itself, so callers pass
        // the bare prompt.
        EXPECT_EQ(b->LabelCaption->text(), QStringLiteral("Kode baru :"));
        EXPECT_EQ(b->EditResult->text(), QStringLiteral("BRG-01"));
        EXPECT_TRUE(b->EditResult->hasFocus());
        EXPECT_EQ(b->height(), 140);
        // The default text is in the editor by now, yet nothing counts as a result until the user
        // answers.
        EXPECT_FALSE(b->Accepted);
        EXPECT_TRUE(b->ResultText.isEmpty());
    });
    QString result;
    box.Execute(QStringLiteral("Kode baru"), QStringLiteral("BRG-01"), result);
}

TEST(InputBox, OkAndCancel)
{
    struct Case {
        const char* how;
        std::function<void(TFormqoInputBox*)> answer;
        bool accepted;
        const char* result;
    };
    const Case cases[] = {
        {"Enter in the editor",
         [](TFormqoInputBox* b) {
             // The cursor stands after the default text, so "BRG-01" and "-2" give "BRG-01-2".
             QTest::keyClicks(b->EditResult, QStringLiteral("-2"));
             QTest::keyClick(b->EditResult, Qt::Key_Return);
         },
         true, "BRG-01-2"},
        {"Enter on the keypad",
         [](TFormqoInputBox* b) { QTest::keyClick(b->EditResult, Qt::Key_Enter, Qt::KeypadModifier); },
         true, "BRG-01"},
        {"OK button", [](TFormqoInputBox* b) { QTest::mouseClick(b->ButtonOk, Qt::LeftButton); }, true,
         "BRG-01"},
        {"Esc",
         [](TFormqoInputBox* b) {
             // An edit made before Esc must be dropped: the editor holds "BRG-01X", but the caller
             // gets an empty text.
             QTest::keyClicks(b->EditResult, QStringLiteral("X"));
             QTest::keyClick(b->EditResult, Qt::Key_Escape);
         },
         false, ""},
        {"Cancel button", [](TFormqoInputBox* b) { QTest::mouseClick(b->ButtonCancel, Qt::LeftButton); },
         false, ""},
        {"Enter on the focused Cancel button",
         [](TFormqoInputBox* b) {
             // Return has to follow the focus here: if it went to OK instead, the case would come
             // back accepted with "BRG-01".
             b->ButtonCancel->setFocus();
             QTest::keyClick(b->ButtonCancel, Qt::Key_Return);
         },
         false, ""},
        {"closing the window", [](TFormqoInputBox* b) { b->close(); }, false, ""},
    };
    for (const Case& c : cases) {
        TFormqoInputBox box;
        whenModalIs<TFormqoInputBox>([&](TFormqoInputBox* b) {
            b->EditResult->end(false);  // typing appends to the default text
            c.answer(b);
        });
        // Filled beforehand so that the cancelled cases prove Execute empties the caller's text;
        // an untouched "left over" would fail the comparison.
        QString result = QStringLiteral("left over");
        EXPECT_EQ(box.Execute(QStringLiteral("Kode baru"), QStringLiteral("BRG-01"), result), c.accepted)
            << c.how;
        EXPECT_EQ(result, QString::fromUtf8(c.result)) << c.how;
        EXPECT_FALSE(box.isVisible()) << c.how;
    }
}

// One box serves both calls: after "A" was accepted, the second call must show "B" and, once
// cancelled, return false with an empty result, not the earlier "A".
TEST(InputBox, AskedTwiceStartsAfresh)
{
    TFormqoInputBox box;
    QString result;
    whenModalIs<TFormqoInputBox>([](TFormqoInputBox* b) { QTest::keyClick(b->EditResult, Qt::Key_Return); });
    ASSERT_TRUE(box.Execute(QStringLiteral("Kode baru"), QStringLiteral("A"), result));
    whenModalIs<TFormqoInputBox>([](TFormqoInputBox* b) {
        EXPECT_EQ(b->EditResult->text(), QStringLiteral("B"));
        QTest::keyClick(b->EditResult, Qt::Key_Escape);
    });
    EXPECT_FALSE(box.Execute(QStringLiteral("Kode baru"), QStringLiteral("B"), result));
    EXPECT_TRUE(result.isEmpty());
}

TEST(InputBox, Colours)
{
    TFormqoInputBox box;
    // The first colour goes to the window's background, the second to both lines.
    box.SetColors(16183271, 10040064);
    EXPECT_EQ(box.palette().color(QPalette::Window), qoWindowsColor(16183271));
    for (QFrame* line : {box.ShapeLineTop, box.ShapeLineBottom}) {
        EXPECT_EQ(line->palette().color(QPalette::Window), qoWindowsColor(10040064));
        // A plain frame fills itself with its Window colour only when this flag is set; the
        // palette alone would not show.
        EXPECT_TRUE(line->autoFillBackground());
    }
}
