// A journal saved into January at the very moment a posting run of January starts on another
// workstation (on a cluster, on another node): the save held between its check of the month
// and its commit while the run takes its lease, then the two commit in either order. The
// journal ends in the posted ledger or its save is refused; never beside the ledger.
#include <QComboBox>
#include <QDate>
#include <QProgressBar>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <cstdio>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <string>

#include "forms/qoExtEdits.h"
#include "foundation/qoGLPosting.h"
#include "tests/ledger_journals/LedgerTestSupport.h"
#include "tests/posting_windows/PostingWindowSupport.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/HeldNode.h"
#include "tests/support/ScriptedDialogs.h"

using namespace ombrit::test;

namespace {

// On a cluster: the save's node, the run's node, and the node that writes past the save's.
constexpr int kSaveNode = 0;
constexpr int kRunNode = 1;
constexpr int kWriterNode = 2;

int nodeFor(int Node)
{
    return clusterNodes() > 0 ? Node : -1;
}

// A clerk saving a journal of 20 January 2024 through its window. Its first check of the month
// inside the save prints "checked" and waits for a line on its input before the save goes on
// to its commit. At the end it prints "saved" or "refused", then the warnings and errors it
// was shown.
const bool kHeldSave = RegisterChildRole(QStringLiteral("held-save"), [](const QStringList&) {
    ScriptedDialogs dialogs;
    Workstation w;
    if (!w.connect(nodeFor(kSaveNode)))
        return 100;
    bool held = false;
    w.global->DBPosting->Checked = [&] {
        if (held)
            return;
        held = true;
        SayThenWait("checked");
    };
    if (!ReadyThenWait())
        return 101;
    TTJurnal j;
    j.BuktiTJurnal = TDBTJurnal::AutoBukti;
    j.TglTJurnal = QDateTime(QDate(2024, 1, 20), QTime(10, 0));
    j.IdMCurrency = 1;
    const bool saved = ledgertest::saveInWindow(*w.global, TDBMUser::DeveloperId, j, 1,
                                                ledgertest::withLines({{0, 1, Kas, 0, "5", "0", "d"},
                                                                       {0, 1, 0, Penjualan, "0", "5", "k"}}));
    std::printf("%s\n%s\n", saved ? "saved" : "refused",
                qPrintable((dialogs.texts(TqoDialogService::Warning) + dialogs.errors()).join(QStringLiteral(" / "))));
    std::fflush(stdout);
    return held ? 0 : 102;
});

// The posting run of January 2024, its window open: it posts at the line "post". Halfway,
// before its commit, it prints "running" and waits for a line on its input. At the end it
// prints the errors it was shown.
const bool kPostingRun = RegisterChildRole(QStringLiteral("posting-run"), [](const QStringList&) {
    ScriptedDialogs dialogs;
    Workstation w;
    if (!w.connect(nodeFor(kRunNode)))
        return 100;
    bool waited = false;
    auto p = openJanuaryRunThatWaits(*w.global, waited);
    std::string line;
    if (!ReadyThenWait() || !std::getline(std::cin, line) || line != "post")
        return 101;
    dialogs.answers = {TqoDialogService::No};
    p->ActionPosting->trigger();
    std::printf("%s\n", qPrintable(dialogs.errors().join(QStringLiteral(" / "))));
    std::fflush(stdout);
    return waited ? 0 : 102;
});

QString valueOn(QSqlDatabase Db, const QString& Sql)
{
    QSqlQuery q(Db);
    return q.exec(Sql) && q.next() ? q.value(q.record().count() - 1).toString() : QString();
}

// The run's take stands on this server at its read of the lease's row, which the held save
// locks shared. The wait shows in the statement's process, not always in the transaction list:
// a locking read by the key waits while it is still being planned.
bool runWaitsForALock()
{
    return scalarText(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB = '%1' AND "
                                     "COMMAND = 'Query' AND INFO LIKE '%FROM qoSYLock WHERE NamaLock = %FOR UPDATE'")
                          .arg(databaseName())) != QLatin1String("0");
}

TEST(PostingStartRace, ASaveAtTheRunsStartIsInThePostedLedgerOrRefused)
{
    const bool cluster = clusterNodes() > 2;
    struct Case {
        const char* why;
        bool runFirst;  // on one server the run's start waits for the save: the save commits first
    };
    const QList<Case> cases{{"the save commits first", false}, {"the run commits first", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        seedCompany();
        insertJournal(1, QDateTime(QDate(2024, 1, 10), QTime(9, 0)), {{Kas, Penjualan, C("250000")}});

        TChildren save(StartTogether(QStringLiteral("held-save"), {{}}));
        ASSERT_EQ(save.size(), 1u);
        ASSERT_EQ(save.WaitForLine(0, "checked", 5 * 60 * 1000), QString());
        TChildren run(StartTogether(QStringLiteral("posting-run"), {{}}));
        ASSERT_EQ(run.size(), 1u);
        // Held only while the two meet: other programs reading on the node wait meanwhile.
        std::unique_ptr<HeldNode> held;
        if (cluster) {
            held = std::make_unique<HeldNode>(kSaveNode, kWriterNode);
            ASSERT_TRUE(held->ok()) << held->error().toStdString();
        }
        QSqlDatabase saveNode = cluster ? nodeConnection(kSaveNode, QStringLiteral("race-save-node")) : QSqlDatabase();
        QSqlDatabase runNode = cluster ? nodeConnection(kRunNode, QStringLiteral("race-run-node")) : QSqlDatabase();
        // The save loses either at its certification or, when its node applies the run's
        // start while the save still waits, to that write (a brute-force abort, which may come
        // as soon as the run starts): counted from before the run's start.
        const auto certFailures = [&] {
            return valueOn(saveNode, QStringLiteral("SHOW GLOBAL STATUS LIKE 'wsrep_local_cert_failures'")).toLongLong() +
                   valueOn(saveNode, QStringLiteral("SHOW GLOBAL STATUS LIKE 'wsrep_local_bf_aborts'")).toLongLong();
        };
        const qlonglong failures = cluster ? certFailures() : 0;
        run[0].write("post\n");
        if (cluster) {
            ASSERT_EQ(run.WaitForLine(0, "running", 5 * 60 * 1000), QString());
            if (c.runFirst) {
                run[0].write("go\n");
                ASSERT_EQ(run.Finish(5 * 60 * 1000), QString());
            }
        } else {
            ASSERT_TRUE(QTest::qWaitFor(runWaitsForALock, 60000));
        }

        save[0].write("commit\n");
        if (cluster) {
            // The save's commit decided (passed, as the run's node then has it, or lost to the
            // run's start) while its node still has not committed the run's start.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    return certFailures() > failures ||
                           valueOn(runNode, QStringLiteral("SELECT COUNT(*) FROM qoGLTJurnal WHERE DATE(TglTJurnal) = "
                                                           "'2024-01-20'")) != QLatin1String("0");
                },
                5 * 60 * 1000));
            held.reset();
        } else {
            ASSERT_EQ(run.WaitForLine(0, "running", 5 * 60 * 1000), QString());
        }
        if (!cluster || !c.runFirst)
            run[0].write("go\n");
        ASSERT_EQ(save.Finish(5 * 60 * 1000), QString());
        ASSERT_EQ(run.Finish(5 * 60 * 1000), QString());

        const QStringList said = save.Output(0).split(u'\n');
        const QString outcome = said.value(said.indexOf(QStringLiteral("checked")) + 1);
        const QStringList ran = run.Output(0).split(u'\n');
        EXPECT_EQ(ran.value(ran.indexOf(QStringLiteral("running")) + 1), QString()) << run.Output(0).toStdString();
        EXPECT_EQ(periodRows(), QStringList{"1|2024-01-01|0|1"});
        const QString saved = scalarText("SELECT COUNT(*) FROM qoGLTJurnal WHERE DATE(TglTJurnal) = '2024-01-20'");
        if (outcome == QLatin1String("saved")) {
            EXPECT_EQ(saved, "1");
        } else {
            EXPECT_EQ(outcome, "refused") << save.Output(0).toStdString();
            EXPECT_EQ(saved, "0");
            EXPECT_TRUE(said.value(said.indexOf(outcome) + 1).startsWith(QStringLiteral("Periode Januari 2024 s")))
                << save.Output(0).toStdString();
        }
        // Every live journal of January is in the posted ledger.
        EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoGLTJurnal j WHERE j.Void = 0 AND j.Hapus = 0 AND "
                             "j.TglTJurnal < '2024-02-01' AND NOT EXISTS (SELECT 1 FROM qoGLLJurnalHrn h "
                             "WHERE h.JenisTrans = 'GTJ' AND h.IdTrans = j.IdTJurnal)"),
                  "0");
        // On one server the run waited for the save, which went in whole.
        if (!cluster) {
            EXPECT_EQ(outcome, "saved");
        }
    }
}

}  // namespace
