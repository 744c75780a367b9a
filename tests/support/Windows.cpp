/*
 * Test helpers that show and activate windows, send them keys, and act inside modal windows whose
 * exec() blocks the test. A test queues a wait before it opens the window; an event filter on the
 * application sees the window show, takes the wait off the queue and posts its action, which runs
 * inside the window's own event loop. The queue and the stack of recorders live in one shared
 * watcher, so the wait must be made before the call that blocks. Windows that no wait takes are
 * recorded and rejected only while a recorder is active.
 */
#include "tests/support/Windows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTimer>
#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace ombrit::test {

namespace {

// Applies to each step by itself: first to the window showing, then again to it becoming active.
constexpr int kLimitMs = 60000;

// Shared between the queue and the posted call, so it outlives its removal from the queue until
// its action has run.
struct Wait {
    std::function<void(QWidget*)> act;
    std::function<bool(QWidget*)> matches;
    QTimer deadline;
};

// One application-wide filter that hands each modal window, as it shows, to the oldest wait
// it matches; the wait's action then runs from the window's own event loop.
class ModalWatcher : public QObject {
public:
    static ModalWatcher& instance();

    void add(std::function<void(QWidget*)> Act, std::function<bool(QWidget*)> Matches)
    {
        auto wait = std::make_shared<Wait>();
        wait->act = std::move(Act);
        wait->matches = std::move(Matches);
        wait->deadline.setSingleShot(true);
        // The wait owns the timer, and the timer's connection owns the lambda: a shared pointer
        // captured there would be a cycle, and the wait would never be freed.
        std::weak_ptr<Wait> weak = wait;
        QObject::connect(&wait->deadline, &QTimer::timeout, this, [this, weak] { expire(weak.lock()); });
        wait->deadline.start(kLimitMs);
        waits_.push_back(std::move(wait));
    }

protected:
    // Returns false on every path, so the window still receives its own show event.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || !window->isModal())
            return false;
        for (auto it = waits_.begin(); it != waits_.end(); ++it) {
            if ((*it)->matches && !(*it)->matches(window))
                continue;
            // Copied before the erase, which destroys the queue's own pointer. The wait leaves the
            // queue before its action runs, so a wait made inside the action can serve the next
            // window.
            std::shared_ptr<Wait> wait = *it;
            waits_.erase(it);
            // The posted call keeps the wait alive, so a timer left running could still fire
            // during a long action and fail the test.
            wait->deadline.stop();
            // The show event comes before the window entered its event loop and before its
            // own showEvent ran: act once that loop runs.
            QPointer<QWidget> guard(window);
            QMetaObject::invokeMethod(this, [wait, guard] { run(*wait, guard); }, Qt::QueuedConnection);
            return false;
        }
        // Reached only when no wait took the window. With nested recordings the innermost one gets
        // the name.
        if (!recorders_.empty()) {
            recorders_.back()->append(QString::fromLatin1(window->metaObject()->className()));
            if (auto* dialog = qobject_cast<QDialog*>(window)) {
                QPointer<QDialog> guard(dialog);
                QMetaObject::invokeMethod(this, [guard] { if (guard) guard->reject(); }, Qt::QueuedConnection);
            }
        }
        return false;
    }

public:
    void testEnded()
    {
        if (waits_.empty())
            return;
        ADD_FAILURE() << waits_.size() << " modal window(s) the test waited for never showed";
        // Destroys the timers too, so none of them can expire during the next test.
        waits_.clear();
    }

    // Keeps a plain pointer: the list must live until the matching stopRecording, and the calls
    // must pair up like a stack.
    void record(QStringList* Shown) { recorders_.push_back(Shown); }
    void stopRecording() { recorders_.pop_back(); }

private:
    std::deque<std::shared_ptr<Wait>> waits_;
    std::vector<QStringList*> recorders_;

    static void run(Wait& wait, QPointer<QWidget> window)
    {
        if (!window) {
            ADD_FAILURE() << "the modal window closed before the test could act in it";
            return;
        }
        // Active, and the focus arrived where the window put it: keys typed now reach it.
        const auto ready = [&window] {
            // A window that is gone counts as ready, which ends the wait at once; the check after
            // it then returns.
            return !window || (window->isActiveWindow()
                               && (!window->focusWidget() || QApplication::focusWidget() == window->focusWidget()));
        };
        if (!ready()) {
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitFor(ready, kLimitMs)) << "the modal window never became active";
        }
        if (!window)
            return;
        wait.act(window);
        // The action may have deleted the window, in which case the guarded pointer is null and so
        // is the cast. A dialog the action accepted is no longer visible and keeps its result.
        if (auto* dialog = qobject_cast<QDialog*>(window.data()); dialog && dialog->isVisible())
            dialog->reject();
    }

    // The pointer is null when the wait was already freed; otherwise it keeps the wait and its
    // timer alive until this returns.
    void expire(const std::shared_ptr<Wait>& wait)
    {
        if (!wait)
            return;
        for (auto it = waits_.begin(); it != waits_.end(); ++it)
            if (*it == wait) {
                // Taken out here so that the end of the test does not report the same wait again.
                waits_.erase(it);
                break;
            }
        ADD_FAILURE() << "no modal window showed within " << kLimitMs / 1000 << " s";
        // Whatever modal window holds the test instead is closed, so that the test ends.
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    }
};

// A wait left over would act in the next test's windows: each test ends with none.
class TestEndListener : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { ModalWatcher::instance().testEnded(); }
};

ModalWatcher& ModalWatcher::instance()
{
    // Runs once, on first use, and needs the QApplication to exist: the application becomes the
    // watcher's parent. Google Test takes ownership of the listener.
    static ModalWatcher* watcher = [] {
        auto* w = new ModalWatcher;
        w->setParent(qApp);
        qApp->installEventFilter(w);
        ::testing::UnitTest::GetInstance()->listeners().Append(new TestEndListener);
        return w;
    }();
    return *watcher;
}

}  // namespace

void showActive(QWidget* Window)
{
    Window->show();
    activeAgain(Window);
}

void activeAgain(QWidget* Window)
{
    if (Window->isActiveWindow())
        return;
    Window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(Window, kLimitMs)) << "the window never became active";
}

void press(QWidget* Window, int Key, Qt::KeyboardModifiers Mods)
{
    activeAgain(Window);
    // Sent straight to the control that holds the window's focus, as the key of a real keyboard
    // would arrive.
    QTest::keyClick(Window->focusWidget() ? Window->focusWidget() : Window, Qt::Key(Key), Mods);
}

void whenModal(std::function<void(QWidget*)> Act, std::function<bool(QWidget*)> Matches)
{
    ModalWatcher::instance().add(std::move(Act), std::move(Matches));
}

// Only windows that show while Action runs are noted, because the list is local and leaves the
// recorder stack before it is returned.
QStringList modalsOpenedBy(const std::function<void()>& Action)
{
    QStringList shown;
    ModalWatcher& watcher = ModalWatcher::instance();
    watcher.record(&shown);
    Action();
    watcher.stopRecording();
    return shown;
}

::testing::AssertionResult showsWhole(const QLineEdit* Editor, const QString& Text)
{
    // The frame as the line editor paints it.
    QStyleOptionFrame frame;
    frame.initFrom(Editor);
    frame.rect = Editor->contentsRect();
    // An editor without a frame gets width 0, so the style takes nothing off for a border.
    frame.lineWidth = Editor->hasFrame() ? Editor->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, Editor) : 0;
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    const QRect contents = Editor->style()->subElementRect(QStyle::SE_LineEditContents, &frame, Editor)
                               .marginsRemoved(Editor->textMargins());
    const int room = contents.width() - 2 * 2;
    const int text = Editor->fontMetrics().horizontalAdvance(Text);
    // Strictly less: with contents 100 px wide the room is 96, so a text of 95 px passes and one
    // of 96 fails.
    if (text < room) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Editor->objectName().toStdString() << " \"" << Text.toStdString() << "\" is "
                                         << text << " px wide in " << room << " px (editor " << Editor->width() << " px)";
}

void answerNextBox(Answer How, QString& Said)
{
    whenModalIs<QMessageBox>([How, &Said](QMessageBox* box) {
        // Read before the answer, which closes the box.
        Said = box->text();
        switch (How) {
        case Answer::YesByReturn: QTest::keyClick(box, Qt::Key_Return); break;
        case Answer::NoByEscape: QTest::keyClick(box, Qt::Key_Escape); break;
        case Answer::ClosedBox: box->close(); break;
        case Answer::YesByClick:
        case Answer::NoByClick: {
            // Null when the box lacks that button. The assertion then leaves only this lambda, and
            // the watcher rejects the box that is still open.
            QAbstractButton* button = box->button(How == Answer::YesByClick ? QMessageBox::Yes : QMessageBox::No);
            ASSERT_NE(button, nullptr) << "a box of " << box->text().toStdString();
            QTest::mouseClick(button, Qt::LeftButton);
            break;
        }
        }
    });
}

}  // namespace ombrit::test
