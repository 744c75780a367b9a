// Workstations on the three nodes of a Galera cluster (scripts/test --cluster), each a process
// of its own saving journals and stock adjustments through their entry windows at the same
// time: no number twice, every document whole, also when a node is killed halfway and comes
// back, or stalls halfway and its clerks move to another node.
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <gtest/gtest.h>
#include <memory>

#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoQuery.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/query/qoTimeouts.h"
#include "foundation/qoSYMUser.h"
#include "inventory/qoINTPenyesuaian.h"
#include "inventory/qoINTPenyesuaianInputForm.h"
#include "ledger/qoGLTJurnal.h"
#include "tests/ledger_journals/LedgerTestSupport.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/EntryLines.h"
#include "tests/support/SaveAgain.h"
#include "tests/support/ScriptedDialogs.h"

using namespace ombrit::test;
using namespace ledgertest;

namespace {

constexpr int kSaves = 500;
// The node the test itself reads through; the one killed is another.
constexpr int kOwnNode = 0;
constexpr int kKilledNode = 1;
// Seconds a clerk waits for an answer: the program's default, far longer than the others wait
// while a busy cluster drops a stalled node or lets the killed one catch up again.
constexpr int kReadTimeout = 120;

// A clerk on node Args[2] saving Args[1] documents of May 2019, journals and stock adjustments
// in turn, each tagged with the workstation and the save; with Args[3] "move" the clerk
// answers the reconnect dialog with the next node (and prints "moved"), else with the same
// settings once the test says on the input that the node is back ("back") or closes it. A
// save refused by a conflict with another workstation is saved again, as the message asks
// (SaveAgain); one cut off by a lost node first looks whether it was stored (its COMMIT may
// have gone through). Prints "half" once halfway, then at the end the times the reconnect
// dialog was shown and the conflicts the clerk was told of; the exit code counts the
// documents that could not be saved.
const bool kClusterWorkstation =
    RegisterChildRole(QStringLiteral("cluster-workstation"), [](const QStringList& Args) {
        const QString ws = Args.value(0);
        const int saves = Args.value(1).toInt();
        const int node = Args.value(2).toInt();
        const bool move = Args.value(3) == QLatin1String("move");
        ScriptedDialogs dialogs;
        ConnectionTimeouts().Read = kReadTimeout;
        ConnectionTimeouts().Write = kReadTimeout;
        Workstation w;
        if (!w.connect(node))
            return 100;
        TqoDBMySQL* c = w.global->Connection;
        int prompts = 0;
        int onNode = node;
        bool back = false;
        // The reconnect dialog. A clerk who cannot connect after all gives up: the process ends,
        // and the test with it (a dialog that keeps refusing would be asked again forever).
        c->SetPrompt([&prompts, &onNode, &back, move, c](TqoDBSettingValues& Values) {
            if (++prompts > (move ? 10 : 3000)) {
                std::printf("gave up after %d prompts\n", prompts - 1);
                std::fflush(stdout);
                std::_Exit(102);
            }
            if (move) {
                onNode = (onNode + 1) % clusterNodes();
                const DbParams p = dbParams(onNode);
                c->SetUnixSocket(p.socket);
                Values.Port = p.port;
                std::printf("moved\n");
                std::fflush(stdout);
                return true;
            }
            // Until the test says the node is back, or will say nothing more (its input ends).
            std::string line;
            while (!back && std::getline(std::cin, line))
                back = line == "back";
            back = true;
            return true;
        });
        TqoQuery look(nullptr, w.global->Connection);
        TMUser user;
        if (!TDBMUser(nullptr, w.global.get()).GetById(TDBMUser::DeveloperId, user))
            return 100;
        if (!ReadyThenWait())
            return 101;
        SaveAgain again(w.global->Connection);
        int failures = 0;
        for (int i = 0; i < saves; ++i) {
            if (i == saves / 2) {
                std::printf("half\n");
                std::fflush(stdout);
            }
            const QString tag = QStringLiteral("W%1-%2").arg(ws).arg(i);
            const Line debit{0, 1, 11, 0, "10", "0", tag}, credit{0, 1, 0, 12, "0", "10", tag};
            const QDateTime tgl = at(2019, 5, 1 + i % 28);
            // Journals and stock adjustments (stock in: no stock question) in turn.
            const bool adjustment = i % 2 == 1;
            const auto saveOnce = [&] {
                if (!adjustment) {
                    TTJurnal r;
                    r.BuktiTJurnal = TDBTJurnal::AutoBukti;
                    r.TglTJurnal = tgl;
                    r.Keterangan = tag;
                    return saveInWindow(*w.global, TDBMUser::DeveloperId, r, 1, withLines({debit, credit}));
                }
                TTPenyesuaian r;
                std::unique_ptr<TFormqoINTPenyesuaianInput> win(
                    CreateForm<TFormqoINTPenyesuaianInput>(nullptr, w.global.get(), &user, 113, &r, 1));
                win->show();
                win->EditTgl->setDateTime(tgl);
                win->EditKeterangan->setPlainText(tag);
                const QByteArray line = tag.toUtf8();
                TypeLine(*win, {{"KdMBrg", "PAKU"}, {"Qty", "1"}, {"HrgStn", "1000"}, {"Keterangan", line.constData()}});
                win->ActionSave->trigger();
                return !win->isVisible();
            };
            // One save; one cut off by the lost node is looked for first, then made again.
            const auto save = [&] {
                for (int cut = 0; cut < 20; ++cut) {
                    const int reconnects = w.global->Connection->Reconnects();
                    if (saveOnce())
                        return true;
                    if (w.global->Connection->Reconnects() == reconnects)
                        return false;
                    if (look.OpenSQL(QStringLiteral("SELECT COUNT(*) AS N FROM %1 WHERE Keterangan = ")
                                         .arg(adjustment ? "qoINTPenyesuaian" : "qoGLTJurnal") + SqlStr(tag))) {
                        const bool stored = look.FieldByName(QStringLiteral("N")).AsInteger() > 0;
                        look.Close();
                        if (stored)
                            return true;
                    }
                }
                return false;
            };
            if (!again(save))
                ++failures;
        }
        std::printf("prompts %d told %d\n", prompts, again.Told());
        for (const ScriptedDialogs::Shown& m : dialogs.shown)
            if (m.text != TqoDBMySQL::ConflictText())
                std::printf("%s\n", qPrintable(m.text));
        return failures;
    });

// Waits long enough on a loaded machine; a child that ends with a fault fails the wait at once.
constexpr int kWaitMs = 15 * 60 * 1000;

struct Case {
    int workstations;
    bool killNode;
    const char* why;
    bool stallNode = false;
};

class ClusterTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        ASSERT_GT(clusterNodes(), 2) << "run through scripts/test --cluster";
        ASSERT_FALSE(qgetenv("OMBRIT_CLUSTER_DIR").isEmpty());
        pinNode(kOwnNode);
        exec("DELETE FROM qoGLTJurnal");
        exec("DELETE FROM qoGLTJurnalD");
        exec("DELETE FROM qoSYLogTrans");
        // The stock adjustments' item, unit and counter-account.
        for (const char* t : {"qoINTPenyesuaian", "qoINTPenyesuaianD", "qoINMBrg", "qoINMStn"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        exec("INSERT INTO qoINMStn (IdMStn, KdMStn, NmMStn) VALUES (1, 'PCS', 'Pieces')");
        exec("INSERT INTO qoINMBrg (IdMBrg, KdMBrg, NmMBrg, IdMStn, HasStock, Aktif) VALUES (1, 'PAKU', 'Paku', 1, 1, 1)");
        exec("DELETE FROM qoGLMPrk WHERE IdMPrk = 13");
        exec("INSERT INTO qoGLMPrk (Periode, IdMPrk, KdMPrk, NmMPrk, Aktif) VALUES (0, 13, '1301', 'Koreksi', 1)");
        exec("DELETE FROM qoSYSettingInfo WHERE Item = 'IdMPrkKoreksiPersediaan'");
        exec("INSERT INTO qoSYSettingInfo (Item, Value) VALUES ('IdMPrkKoreksiPersediaan', 13)");
    }
};

TEST_P(ClusterTest, WorkstationsOnEveryNodeNeverShareANumberAndSaveWholeDocuments)
{
    const Case c = GetParam();
    SCOPED_TRACE(c.why);
    const QString dir = QString::fromLocal8Bit(qgetenv("OMBRIT_CLUSTER_DIR"));
    std::vector<QStringList> args;
    for (int i = 0; i < c.workstations; ++i)
        args.push_back({QString::number(i + 1), QString::number(kSaves),
                        QString::number(i % clusterNodes()),
                        c.stallNode ? QStringLiteral("move") : QStringLiteral("stay")});
    TChildren children(StartTogether(QStringLiteral("cluster-workstation"), args));
    ASSERT_EQ(children.size(), size_t(c.workstations));
    const QString script = sourceDir() + QStringLiteral("/scripts/cluster");
    const QString node = QString::number(kKilledNode + 1);
    const auto onOtherNode = [](int i) { return i % clusterNodes() != kKilledNode; };
    if (c.killNode || c.stallNode) {
        // Halfway for every workstation on a node that stays.
        for (int i = 0; i < c.workstations; ++i)
            if (onOtherNode(i))
                ASSERT_EQ(children.WaitForLine(size_t(i), "half", kWaitMs), QString());
    }
    if (c.killNode) {
        ASSERT_EQ(children.Run(script, {QStringLiteral("kill"), dir, node}, kWaitMs), QString());
        ASSERT_EQ(children.Run(script, {QStringLiteral("start"), dir}, kWaitMs), QString());
        for (int i = 0; i < c.workstations; ++i)
            if (!onOtherNode(i))
                children[size_t(i)].write("back\n");
    }
    // Nothing more is said: a clerk who meets the reconnect dialog where the test expects none
    // goes on at once (and the test fails on its count) instead of waiting for a word.
    for (int i = 0; i < c.workstations; ++i)
        children[size_t(i)].closeWriteChannel();
    if (c.stallNode) {
        ASSERT_EQ(children.Run(script, {QStringLiteral("stall"), dir, node}, kWaitMs), QString());
        // Its clerks time out, see the reconnect dialog and move to another node.
        for (int i = 0; i < c.workstations; ++i)
            if (!onOtherNode(i))
                EXPECT_EQ(children.WaitForLine(size_t(i), "moved", kWaitMs), QString());
        ASSERT_EQ(children.Run(script, {QStringLiteral("resume"), dir, node}, kWaitMs), QString());
    }
    ASSERT_EQ(children.Finish(2 * kWaitMs), QString());
    for (int i = 0; i < c.workstations; ++i) {
        const QString out = children.Output(size_t(i));
        std::printf("workstation %d on node %d: %s", i + 1, i % clusterNodes() + 1,
                    qPrintable(out.section(QStringLiteral("prompts"), 1).prepend("prompts")));
        // Only the workstations on the killed node saw the reconnect dialog; those on the
        // stalled node once, and moved on.
        const bool onKilled = c.killNode && !onOtherNode(i);
        const bool onStalled = c.stallNode && !onOtherNode(i);
        EXPECT_EQ(out.contains(QStringLiteral("prompts 0 ")), !onKilled && !onStalled) << qPrintable(out);
        if (onStalled)
            EXPECT_TRUE(out.contains(QStringLiteral("prompts 1 "))) << qPrintable(out);
        // Whatever a clerk was told is in the system's words: no server or driver text.
        static const QRegularExpression raw(QStringLiteral("QMYSQL|WSREP|[Dd]eadlock|[Ll]ock wait|try restarting"));
        EXPECT_FALSE(out.contains(raw)) << qPrintable(out);
    }
    // Every workstation's even saves are journals, its odd ones stock adjustments.
    const int n = c.workstations * ((kSaves + 1) / 2), adjustments = c.workstations * (kSaves / 2);
    // Every node holds the same whole documents.
    for (int node = 0; node < clusterNodes(); ++node) {
        SCOPED_TRACE(node + 1);
        pinNode(node);
        QSqlDatabase db = openConnection(QStringLiteral("node%1").arg(node));
        pinNode(kOwnNode);
        auto number = [&](const char* sql) { return scalar(QString::fromLatin1(sql), db).toInt(); };
        EXPECT_EQ(number("SELECT COUNT(*) FROM qoGLTJurnal"), n);
        EXPECT_EQ(number("SELECT COUNT(DISTINCT BuktiTJurnal) FROM qoGLTJurnal"), n);
        EXPECT_EQ(number("SELECT COUNT(DISTINCT Keterangan) FROM qoGLTJurnal"), n);
        EXPECT_EQ(scalar(QStringLiteral("SELECT Max(BuktiTJurnal) FROM qoGLTJurnal"), db).toString(),
                  QStringLiteral("JR/19/05/%1").arg(n, 4, 10, QChar('0')));
        // Two lines under every header, each under the header it was saved with.
        EXPECT_EQ(number("SELECT COUNT(*) FROM qoGLTJurnalD d JOIN qoGLTJurnal m "
                         "ON d.IdTJurnal = m.IdTJurnal AND d.Keterangan = m.Keterangan"),
                  2 * n);
        EXPECT_EQ(number("SELECT COUNT(*) FROM qoGLTJurnalD"), 2 * n);
        EXPECT_EQ(number("SELECT COUNT(*) FROM qoGLTJurnal m WHERE (SELECT COUNT(*) FROM "
                         "qoGLTJurnalD d WHERE d.IdTJurnal = m.IdTJurnal) <> 2"),
                  0);
        EXPECT_EQ(number("SELECT COUNT(*) FROM qoSYLogTrans l JOIN qoGLTJurnal m ON l.IdTrans = "
                         "m.IdTJurnal AND l.JenisTrans = 'GTJ' AND l.Activity = 'Create'"),
                  n);
        // Each adjustment whole: one line with its own note, its stock in, its number once.
        EXPECT_EQ(number("SELECT COUNT(*) FROM qoINTPenyesuaian"), adjustments);
        EXPECT_EQ(number("SELECT COUNT(DISTINCT BuktiTPenyesuaian) FROM qoINTPenyesuaian"), adjustments);
        EXPECT_EQ(number("SELECT COUNT(DISTINCT Keterangan) FROM qoINTPenyesuaian"), adjustments);
        EXPECT_EQ(number("SELECT COUNT(*) FROM qoINTPenyesuaianD d JOIN qoINTPenyesuaian m "
                         "ON d.IdTPenyesuaian = m.IdTPenyesuaian AND d.Keterangan = m.Keterangan AND d.Qty = 1"),
                  adjustments);
        EXPECT_EQ(number("SELECT COUNT(*) FROM qoINTPenyesuaianD"), adjustments);
        EXPECT_EQ(number("SELECT COUNT(*) FROM qoSYLogTrans l JOIN qoINTPenyesuaian m ON l.IdTrans = "
                         "m.IdTPenyesuaian AND l.Activity = 'Create' AND l.JenisTrans <> 'GTJ'"),
                  adjustments);
        EXPECT_EQ(number("SELECT COUNT(*) FROM qoSYLogTrans"), n + adjustments);
        db.close();
    }
}

// A clerk on node Args[0] saving one journal whose second line goes through the gate (see
// below). Prints whether it saved, how often that line passed the gate (the times the save
// ran), then every message shown.
const bool kGatedClerk = RegisterChildRole(QStringLiteral("gated-clerk"), [](const QStringList& Args) {
    ScriptedDialogs dialogs;
    Workstation w;
    if (!w.connect(Args.value(0).toInt()) || !ReadyThenWait())
        return 100;
    TTJurnal r;
    r.BuktiTJurnal = TDBTJurnal::AutoBukti;
    r.TglTJurnal = at(2019, 6, 3);
    r.Keterangan = QStringLiteral("gated");
    const Line debit{0, 1, 11, 0, "10", "0", "first"}, credit{0, 1, 0, 12, "0", "10", "gate"};
    const bool saved = saveInWindow(*w.global, TDBMUser::DeveloperId, r, 1, withLines({debit, credit}));
    QSqlQuery passes(w.global->Connection->Handle());
    if (!passes.exec(QStringLiteral("SELECT @gatePass")) || !passes.next())
        return 101;
    std::printf("saved %d passes %d\n", int(saved), passes.value(0).toInt());
    for (const ScriptedDialogs::Shown& m : dialogs.shown)
        std::printf("%s\n", qPrintable(m.text));
    return 0;
});

// A line marked "gate" waits, after its statement was given its ids and before its own row is
// written, while a test session on the same node holds the gate row of the save's n-th run.
constexpr int kGateNode = 1;
const char* const kGateTrigger =
    "CREATE TRIGGER tGate BEFORE INSERT ON qoGLTJurnalD FOR EACH ROW "
    "IF NEW.Keterangan = 'gate' THEN "
    "SET @gatePass = IFNULL(@gatePass, 0) + 1; "
    "SELECT k INTO @gateRow FROM tGateRows WHERE k = @gatePass FOR UPDATE; "
    "END IF";

class DuplicateIdTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        ASSERT_GT(clusterNodes(), 2) << "run through scripts/test --cluster";
        pinNode(kOwnNode);
        exec("DELETE FROM qoGLTJurnal");
        exec("DELETE FROM qoGLTJurnalD");
        exec("DROP TRIGGER IF EXISTS tGate");
        exec("CREATE OR REPLACE TABLE tGateRows (k INT NOT NULL PRIMARY KEY)");
        exec("INSERT INTO tGateRows VALUES (1), (2)");
        exec(QString::fromLatin1(kGateTrigger));
    }
    void TearDown() override
    {
        pinNode(kOwnNode);
        exec("DROP TRIGGER IF EXISTS tGate");
        exec("DROP TABLE IF EXISTS tGateRows");
    }
};

// On a cluster a save whose line ids, handed out by its node, another node's row takes
// meanwhile meets a duplicate key (1062) at its statement: that is a conflict, so the save runs
// whole once more and saves; meeting it again, the clerk is told to save again and nothing is
// written.
TEST_P(DuplicateIdTest, AnIdTakenOnAnotherNodeMeanwhileRunsTheSaveAgain)
{
    const int taken = GetParam();
    // The gate rows of the runs that meet a taken id are held on the clerk's node.
    std::vector<QSqlDatabase> gates;
    for (int run = 1; run <= taken; ++run) {
        pinNode(kGateNode);
        gates.push_back(openConnection(QStringLiteral("gate%1").arg(run)));
        pinNode(kOwnNode);
        QSqlQuery hold(gates.back());
        ASSERT_TRUE(hold.exec("START TRANSACTION"));
        ASSERT_TRUE(hold.exec(QStringLiteral("SELECT k FROM tGateRows WHERE k = %1 FOR UPDATE").arg(run)));
    }
    pinNode(kGateNode);
    QSqlDatabase dirty = openConnection(QStringLiteral("dirty"));
    pinNode(kOwnNode);
    ASSERT_TRUE(QSqlQuery(dirty).exec("SET SESSION TRANSACTION ISOLATION LEVEL READ UNCOMMITTED"));
    const int step = scalar("SELECT @@auto_increment_increment", dirty).toInt();

    auto children = StartTogether(QStringLiteral("gated-clerk"), {{QString::number(kGateNode)}});
    ASSERT_EQ(children.size(), 1u);
    QProcess& clerk = *children[0];
    QList<int> given;
    for (int run = 1; run <= taken; ++run) {
        // The run's first line is written (not yet committed): its statement holds its ids.
        int first = 0;
        while (first == 0 && clerk.state() == QProcess::Running)
            first = scalar(QStringLiteral("SELECT Coalesce(Max(IdTJurnalD), 0) FROM qoGLTJurnalD "
                                          "WHERE Keterangan = 'first' AND IdTJurnalD > %1")
                               .arg(given.isEmpty() ? 0 : given.last()),
                           dirty)
                        .toInt();
        ASSERT_NE(first, 0) << clerk.readAll().toStdString();
        given << first << first + step;
        // Another node writes a row with the id the gate line was given, reaching every node.
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO qoGLTJurnalD (IdTJurnalD, Keterangan) "
                                        "VALUES (%1, 'another node')")
                             .arg(first + step)));
        ASSERT_TRUE(QSqlQuery(gates[size_t(run - 1)]).exec("ROLLBACK"));
    }
    ASSERT_TRUE(clerk.waitForFinished(5 * 60 * 1000));
    const QString out = QString::fromLocal8Bit(clerk.readAllStandardOutput());
    ASSERT_EQ(clerk.exitCode(), 0) << qPrintable(out) << clerk.readAllStandardError().toStdString();
    const QStringList said = out.split(u'\n', Qt::SkipEmptyParts);
    // Every run passed the gate: the save ran twice.
    if (taken == 1) {
        EXPECT_EQ(said, QStringList{"saved 1 passes 2"});
    } else {
        EXPECT_EQ(said, (QStringList{"saved 0 passes 2", TqoDBMySQL::ConflictText()}));
    }
    for (int node = 0; node < clusterNodes(); ++node) {
        SCOPED_TRACE(node + 1);
        pinNode(node);
        QSqlDatabase db = openConnection(QStringLiteral("node%1").arg(node));
        pinNode(kOwnNode);
        EXPECT_EQ(rowTexts("SELECT CONCAT_WS('|', BuktiTJurnal, Keterangan) FROM qoGLTJurnal", db),
                  taken == 1 ? QStringList{"JR/19/06/0001|gated"} : QStringList{});
        // The lines of the saved journal have ids of their own; the other node's rows stay.
        EXPECT_EQ(rowTexts("SELECT Keterangan FROM qoGLTJurnalD ORDER BY IdTJurnalD", db),
                  (taken == 1 ? QStringList{"another node", "first", "gate"}
                              : QStringList{"another node", "another node"}));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM qoGLTJurnalD d JOIN qoGLTJurnal m "
                                        "ON m.IdTJurnal = d.IdTJurnal"),
                         db)
                      .toInt(),
                  taken == 1 ? 2 : 0);
        db.close();
    }
}

INSTANTIATE_TEST_SUITE_P(Cluster, DuplicateIdTest, ::testing::Values(1, 2));

// A duplicate of a key the user typed (a code) is no conflict, also on a cluster: it shows the
// server's words once and is not run again.
TEST(DuplicateCode, IsTheUsersNotAConflict)
{
    ASSERT_GT(clusterNodes(), 2) << "run through scripts/test --cluster";
    pinNode(kOwnNode);
    exec("DELETE FROM qoSYMLevel WHERE KdMLevel = 'DUA'");
    ScriptedDialogs dialogs;
    Workstation w;
    ASSERT_TRUE(w.connect(kOwnNode));
    TqoQuery q(nullptr, w.global->Connection);
    int id = 0;
    ASSERT_TRUE(q.InsertInto("qoSYMLevel", "KdMLevel, NmMLevel", "'DUA', 'Level dua'", id));
    w.global->Connection->ClearConflict();
    EXPECT_FALSE(q.InsertInto("qoSYMLevel", "KdMLevel, NmMLevel", "'DUA', 'Level dua lagi'", id));
    EXPECT_TRUE(q.DuplicateKey());
    EXPECT_FALSE(w.global->Connection->Conflict());
    ASSERT_EQ(dialogs.errors().size(), 1);
    EXPECT_TRUE(dialogs.errors()[0].contains("Duplicate entry 'DUA'")) << qPrintable(dialogs.errors()[0]);
    exec("DELETE FROM qoSYMLevel WHERE KdMLevel = 'DUA'");
}

INSTANTIATE_TEST_SUITE_P(
    Cluster, ClusterTest,
    ::testing::Values(Case{2, false, "two workstations on two nodes"},
                      Case{4, false, "four workstations over the three nodes"},
                      Case{2, true, "two, the second one's node killed and restarted halfway"},
                      Case{4, true, "four, the second one's node killed and restarted halfway"},
                      Case{4, false, "four, the second one's node stalled halfway", true}));

}  // namespace
