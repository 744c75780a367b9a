// The posting run's own node killed halfway (scripts/test --cluster): the run tells its user
// that it did not post, nothing of it is stored, and its lease is free within seconds for
// the workstations on the other nodes.
#include <QComboBox>
#include <QElapsedTimer>
#include <QProcess>
#include <QProgressBar>
#include <QTest>
#include <cstdio>
#include <gtest/gtest.h>
#include <iostream>
#include <string>

#include "forms/qoExtEdits.h"
#include "foundation/query/qoLease.h"
#include "tests/posting_windows/PostingWindowSupport.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScriptedDialogs.h"

using namespace ombrit::test;

namespace {

constexpr int kOwnNode = 0;
constexpr int kRunNode = 1;
// Long enough that a renewal late on a busy machine never lets the held lease lapse.
constexpr int kShortTerm = 10;

// A workstation on kRunNode posting January 2024: halfway through the run it prints
// "running" and waits for a line on its input, as on a long statement. Its reconnect dialog
// is answered with the next node. At the end it prints the errors it was shown, joined by
// " / ".
const bool kPostingOnNode = RegisterChildRole(QStringLiteral("posting-on-node"), [](const QStringList&) {
    const ShortLeaseTerm shortTerm(kShortTerm);
    ScriptedDialogs dialogs;
    Workstation w;
    if (!w.connect(kRunNode))
        return 100;
    TqoDBMySQL* c = w.global->Connection;
    int onNode = kRunNode;
    int prompts = 0;
    c->SetPrompt([&](TqoDBSettingValues& Values) {
        onNode = (onNode + 1) % clusterNodes();
        const DbParams p = dbParams(onNode);
        c->SetUnixSocket(p.socket);
        Values.Port = p.port;
        return ++prompts < 10;
    });
    bool waited = false;
    auto p = openJanuaryRunThatWaits(*w.global, waited);
    if (!ReadyThenWait())
        return 101;
    dialogs.answers = {TqoDialogService::No};
    p->ActionPosting->trigger();
    std::printf("%s\n", qPrintable(dialogs.errors().join(QStringLiteral(" / "))));
    std::fflush(stdout);
    return 0;
});

bool runCluster(const QStringList& Args)
{
    return QProcess::execute(sourceDir() + QStringLiteral("/scripts/cluster"), Args) == 0;
}

TEST(PostingNode, TheRunsNodeKilledSaysItDidNotPostAndFreesTheLease)
{
    ASSERT_GT(clusterNodes(), 2) << "run through scripts/test --cluster";
    const QString dir = QString::fromLocal8Bit(qgetenv("OMBRIT_CLUSTER_DIR"));
    ASSERT_FALSE(dir.isEmpty());
    pinNode(kOwnNode);
    seedCompany();
    insertJournal(1, QDateTime(QDate(2024, 1, 10), QTime(9, 0)), {{Kas, Penjualan, C("250000")}});
    const QString heldNow = QStringLiteral(
        "SELECT COUNT(*) FROM qoSYLock WHERE NamaLock = 'posting' AND Pemegang <> '' AND BerlakuSampai > Now()");

    auto children = StartTogether(QStringLiteral("posting-on-node"), {{}});
    ASSERT_EQ(children.size(), 1u);
    QProcess& run = *children.front();
    ASSERT_EQ(NextLine(run), "running");
    EXPECT_EQ(scalarText(heldNow), "1");

    ASSERT_TRUE(runCluster({QStringLiteral("kill"), dir, QString::number(kRunNode + 1)}));
    QElapsedTimer freed;
    freed.start();
    run.write("go\n");
    EXPECT_EQ(NextLine(run, 5 * 60 * 1000), "Koneksi ke database terputus. Posting periode Januari 2024 dibatalkan, "
                                            "tidak ada yang berubah; jalankan lagi.");
    EXPECT_EQ(FinishedFaults(children, 5 * 60 * 1000), QString());
    // Released from the node it moved to, or else run out within its short term; the bound
    // is far above either on any machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return scalarText(heldNow) == QLatin1String("0"); }, 12 * kShortTerm * 1000));
    std::printf("lease free %lld ms after the node was killed\n", freed.elapsed());
    EXPECT_TRUE(periodRows().isEmpty());
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoGLLJurnalHrn"), "0");
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoSYLogTrans"), "0");

    // The node back for the tests after this one.
    ASSERT_TRUE(runCluster({QStringLiteral("start"), dir}));
}

}  // namespace
