#pragma once
// Driving windows offscreen as a user does. Every wait here waits for the event itself, never
// for a fixed time, with a generous limit (a minute): on a busy machine windows take long.
#include <QStringList>
#include <gtest/gtest.h>
#include <QWidget>

class QLineEdit;
#include <functional>

namespace ombrit::test {

// Shows Window and waits until it is active, as the main window leaves a window it opens.
void showActive(QWidget* Window);
// Makes Window active again (after a modal window closed, as on a desktop) and waits for it.
void activeAgain(QWidget* Window);
// A key on the focused control of Window (on Window itself when none), made active first.
void press(QWidget* Window, int Key, Qt::KeyboardModifiers Mods = Qt::NoModifier);

// A modal window opened with exec() blocks the test until it closes, so the test says
// beforehand what to do in it:

// Runs Act on the next modal window that shows and Matches (any, without Matches), once its
// show event has passed and it is active in its own event loop. A window still open after
// Act is rejected, so that no test hangs. Several waits are served in the order they were
// made; a nested one made inside Act serves the window Act opens.
//
// After a minute without the show event the test fails and the modal window then open, if
// any, is closed; a wait still open when the test ends fails that test.
void whenModal(std::function<void(QWidget*)> Act,
               std::function<bool(QWidget*)> Matches = nullptr);

// The same for the next modal window of class T (windows of other classes are let be).
template <class T>
void whenModalIs(std::function<void(T*)> Act)
{
    whenModal([Act](QWidget* w) { Act(dynamic_cast<T*>(w)); },
              [](QWidget* w) { return dynamic_cast<T*>(w) != nullptr; });
}

// Runs Action, closing at once every modal window it opens that no wait above serves; returns
// their class names in order (empty when it opened none). For actions that must open nothing.
QStringList modalsOpenedBy(const std::function<void()>& Action);

// How the clerk answers a message box.
enum class Answer { YesByReturn, YesByClick, NoByClick, NoByEscape, ClosedBox };
inline bool isYes(Answer A) { return A == Answer::YesByReturn || A == Answer::YesByClick; }
// Answers the next message box so; its text into Said, which must live until it is answered.
void answerNextBox(Answer How, QString& Said);

// Whether Editor, at the width its window gives it, shows Text whole: Text is narrower, in
// the editor's own font, than the room the style leaves inside its frame and text margins,
// less the two pixels each side that a line editor keeps clear (past it, the editor scrolls).
::testing::AssertionResult showsWhole(const QLineEdit* Editor, const QString& Text);

}  // namespace ombrit::test
