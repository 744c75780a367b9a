// Workstation processes watched together (TChildren): a test waiting on one of them hears at
// once of another that ended with a fault, instead of waiting on.
#include <QProcess>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <string>

#include "tests/support/ChildProcess.h"

using namespace ombrit::test;

namespace {

// Args[0]: "talk" prints "hello" and "again" at once and waits for its input to end; "end N"
// ends with code N; "crash" aborts; "quiet" waits for its input to end without a word.
const bool kWatched = RegisterChildRole(QStringLiteral("watched"), [](const QStringList& Args) {
    if (!ReadyThenWait())
        return 100;
    const QString what = Args.value(0);
    if (what == QLatin1String("end"))
        return Args.value(1).toInt();
    if (what == QLatin1String("crash"))
        std::abort();
    if (what == QLatin1String("talk")) {
        std::printf("hello\nagain\n");
        std::fflush(stdout);
    }
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    return 0;
});

// Long enough never to be reached: every case ends by an event.
constexpr int kNever = 10 * 60 * 1000;

struct Case {
    QStringList other;
    const char* said;
};

class WatchedChildren : public ::testing::TestWithParam<Case> {};

TEST_P(WatchedChildren, AnotherChildsFaultEndsTheWaitForALine)
{
    TChildren children(StartTogether(QStringLiteral("watched"), {{"quiet"}, GetParam().other}));
    ASSERT_EQ(children.size(), 2u);
    const QString fault = children.WaitForLine(0, "never said", kNever);
    EXPECT_TRUE(fault.contains(QLatin1String(GetParam().said))) << qPrintable(fault);
}

INSTANTIATE_TEST_SUITE_P(Children, WatchedChildren,
                         ::testing::Values(Case{{"end", "3"}, "child 2 ended with 3"},
                                           Case{{"crash"}, "child 2 crashed"}));

TEST(WatchedChildren, ALineComesThroughWhileAnotherRuns)
{
    TChildren children(StartTogether(QStringLiteral("watched"), {{"quiet"}, {"talk"}}));
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children.WaitForLine(1, "hello", kNever), QString());
    // The next line, come in the same read, is still there to wait for.
    EXPECT_EQ(children.WaitForLine(1, "again", kNever), QString());
    // Ending without the line waited for is told too.
    children[1].closeWriteChannel();
    EXPECT_TRUE(children.WaitForLine(1, "goodbye", kNever).contains(QLatin1String("child 2 ended without the line")));
    children[0].closeWriteChannel();
    EXPECT_EQ(children.Finish(kNever), QString());
    EXPECT_EQ(children.Output(1), QStringLiteral("hello\nagain\n"));
}

TEST(WatchedChildren, FinishingTellsTheFirstFaultWhileAnotherStillWaits)
{
    TChildren children(StartTogether(QStringLiteral("watched"), {{"quiet"}, {"end", "7"}}));
    ASSERT_EQ(children.size(), 2u);
    EXPECT_TRUE(children.Finish(kNever).contains(QLatin1String("child 2 ended with 7")));
    // The one still waiting is ended with the watch.
}

TEST(WatchedChildren, AProgramRunMeanwhileIsCutShortByAChildsFault)
{
    TChildren children(StartTogether(QStringLiteral("watched"), {{"end", "5"}}));
    ASSERT_EQ(children.size(), 1u);
    // A program that would not end by itself.
    const QString fault = children.Run(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("read x")}, kNever);
    EXPECT_TRUE(fault.contains(QLatin1String("meanwhile child 1 ended with 5"))) << qPrintable(fault);
}

}  // namespace
