// The lease of a long job on its lock row, between workstations (processes of their own, on a
// cluster on other nodes): one holder at a time, a crashed holder's lease running out and
// taken over, renewal, release, and a lease lost to a take-over.
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <cstdio>
#include <gtest/gtest.h>
#include <iostream>
#include <string>

#include "foundation/query/qoLease.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/HeldNode.h"

using namespace ombrit::test;

namespace {

const QString kName = QStringLiteral("test lease");

// Another workstation: once let go it takes the lease and prints "taken ME" or "held HOLDER",
// then waits for a line on its input, as a job waits on a long statement; "release" releases
// it. Killed, it releases nothing. An argument gives the term of its leases.
const bool kLeaseHolder = RegisterChildRole(QStringLiteral("lease-holder"), [](const QStringList& Args) {
    if (!Args.isEmpty())
        TqoLease::SetTerm(Args.front().toInt());
    Workstation w;
    if (!w.connect())
        return 100;
    TqoLease lease(w.global->Connection, kName);
    if (!ReadyThenWait())
        return 101;
    const TqoLease::TTake t = lease.Take();
    std::printf("%s %s\n", t == TqoLease::Taken ? "taken" : t == TqoLease::Held ? "held" : "failed",
                qPrintable(t == TqoLease::Taken ? lease.Me() : lease.Holder()));
    std::fflush(stdout);
    std::string line;
    if (std::getline(std::cin, line) && line == "release")
        lease.Release();
    return 0;
});

std::unique_ptr<QProcess> otherWorkstation(const QStringList& Args = {})
{
    auto children = StartTogether(QStringLiteral("lease-holder"), {Args});
    return children.empty() ? nullptr : std::move(children.front());
}

// The holder, and whether the lease holds for more than Ahead seconds from now (half a term).
QString row(int Ahead = TqoLease::Term() / 2)
{
    return scalarText(QStringLiteral("SELECT concat(Pemegang, '|', Coalesce(BerlakuSampai > Now() + INTERVAL %1 "
                                     "SECOND, '-')) FROM qoSYLock WHERE NamaLock = 'test lease'")
                          .arg(Ahead));
}

// The writes of the lease's row so far.
qlonglong writes()
{
    return scalar("SELECT Dipakai FROM qoSYLock WHERE NamaLock = 'test lease'").toLongLong();
}

TEST(Lease, OneHolderAtATimeAcrossWorkstations)
{
    GlobalFixture f;
    exec("DELETE FROM qoSYLock WHERE NamaLock = 'test lease'");
    // A long term: no renewal of its own comes between the test's writes and its reads, and a
    // busy machine's pauses never reach half of it.
    const ShortLeaseTerm longTerm(600);
    TqoLease mine(f->Connection, kName);

    // Another workstation takes it; it holds for this one, also after that one crashed.
    auto other = otherWorkstation();
    ASSERT_TRUE(other);
    const QString taken = NextLine(*other);
    ASSERT_TRUE(taken.startsWith("taken ")) << qPrintable(taken);
    EXPECT_EQ(mine.Take(), TqoLease::Held);
    EXPECT_EQ(mine.Holder(), taken.mid(6));
    other->kill();
    ASSERT_TRUE(other->waitForFinished());
    EXPECT_EQ(mine.Take(), TqoLease::Held);
    EXPECT_FALSE(mine.Holding());

    // Run out, it is taken over, for a full term.
    ASSERT_TRUE(exec("UPDATE qoSYLock SET BerlakuSampai = Now() - INTERVAL 1 SECOND WHERE NamaLock = 'test lease'"));
    ASSERT_EQ(mine.Take(), TqoLease::Taken);
    EXPECT_EQ(row(), mine.Me() + "|1");
    // Renewed, it holds a full term again.
    ASSERT_TRUE(exec("UPDATE qoSYLock SET BerlakuSampai = Now() + INTERVAL 5 SECOND WHERE NamaLock = 'test lease'"));
    EXPECT_TRUE(mine.Renew());
    EXPECT_EQ(row(), mine.Me() + "|1");

    // A second workstation is refused while it holds, and gets it once it is released.
    other = otherWorkstation();
    ASSERT_TRUE(other);
    EXPECT_EQ(NextLine(*other), "held " + mine.Me());
    other->write("release\n");
    ASSERT_TRUE(other->waitForFinished(10 * 60 * 1000));
    EXPECT_EQ(row(), mine.Me() + "|1");
    mine.Release();
    EXPECT_EQ(row(), "|-");
    other = otherWorkstation();
    ASSERT_TRUE(other);
    EXPECT_TRUE(NextLine(*other).startsWith("taken "));
    other->write("release\n");
    ASSERT_TRUE(other->waitForFinished(10 * 60 * 1000));
    EXPECT_EQ(other->exitCode(), 0);
    EXPECT_EQ(row(), "|-");

    // Taken over meanwhile, the lease is lost: not renewed, and the new holder's row stays.
    ASSERT_EQ(mine.Take(), TqoLease::Taken);
    ASSERT_TRUE(exec("UPDATE qoSYLock SET Pemegang = 'KASIR-3 9.1' WHERE NamaLock = 'test lease'"));
    EXPECT_FALSE(mine.Renew());
    EXPECT_FALSE(mine.Holding());
    mine.Release();
    EXPECT_EQ(scalarText("SELECT Pemegang FROM qoSYLock WHERE NamaLock = 'test lease'"), "KASIR-3 9.1");
    EXPECT_TRUE(f.dialogs.errors().isEmpty()) << qPrintable(f.dialogs.errors().join('\n'));
}

// A holder busy on one long statement keeps its lease renewed past its term; a holder that is
// gone lets it run out within a term, and the refusal till then names it and since when.
TEST(Lease, ABusyHolderKeepsItAndAGoneOneFreesItWithinATerm)
{
    GlobalFixture f;
    exec("DELETE FROM qoSYLock WHERE NamaLock = 'test lease'");
    // Renewed every third of it: a renewal late by two thirds of it (seconds on a busy machine)
    // would let it run out.
    const int term = 10;
    const ShortLeaseTerm shortTerm(term);
    TqoLease mine(f->Connection, kName);

    auto other = otherWorkstation({QString::number(term)});
    ASSERT_TRUE(other);
    const QString taken = NextLine(*other);
    ASSERT_TRUE(taken.startsWith("taken ")) << qPrintable(taken);
    const QString since = scalarText("SELECT DATE_FORMAT(Sejak, '%d/%m/%Y %H:%i:%s') FROM qoSYLock "
                                     "WHERE NamaLock = 'test lease'");
    // Renewed four times while its holder waits on its input: more than a term has passed.
    const qlonglong first = writes();
    ASSERT_TRUE(QTest::qWaitFor([&] { return writes() >= first + 4; }, 20 * term * 1000)) << writes() - first;
    EXPECT_EQ(row(0), taken.mid(6) + "|1");
    EXPECT_EQ(mine.Take(), TqoLease::Held);
    EXPECT_EQ(mine.Holder(), taken.mid(6));
    EXPECT_EQ(mine.Since().toString("dd/MM/yyyy HH:mm:ss"), since);
    QString holder;
    QDateTime at;
    EXPECT_EQ(TqoLease::Peek(f->Connection, kName, holder, at), TqoLease::Held);
    EXPECT_EQ(holder, taken.mid(6));
    EXPECT_EQ(at.toString("dd/MM/yyyy HH:mm:ss"), since);

    // Killed, it renews no more: free within a term or two, by the server's clock.
    other->kill();
    ASSERT_TRUE(other->waitForFinished());
    EXPECT_TRUE(QTest::qWaitFor([&] { return mine.Take() == TqoLease::Taken; }, 3 * term * 1000));
    EXPECT_EQ(TqoLease::Peek(f->Connection, kName, holder, at), TqoLease::Held);
    EXPECT_EQ(holder, mine.Me());
    mine.Release();
    EXPECT_EQ(TqoLease::Peek(f->Connection, kName, holder, at), TqoLease::Taken);
    EXPECT_TRUE(holder.isEmpty());
    EXPECT_TRUE(f.dialogs.errors().isEmpty()) << qPrintable(f.dialogs.errors().join('\n'));
}

// Its connection cut (a server restarted, a node lost), the holder renews on a connection
// opened again, and its release comes through at once, not when the term runs out.
TEST(Lease, ACutConnectionIsOpenedAgainForTheRenewalAndTheRelease)
{
    GlobalFixture f;
    exec("DELETE FROM qoSYLock WHERE NamaLock = 'test lease'");
    // Renewed every third of it: a missed turn (its connection cut) and a late one together
    // stay far inside it.
    const ShortLeaseTerm shortTerm(60);
    for (const bool renewFirst : {false, true}) {
        SCOPED_TRACE(renewFirst ? "renewed, then released" : "released");
        TqoLease mine(f->Connection, kName);
        ASSERT_EQ(mine.Take(), TqoLease::Taken);
        killProgramSessions();
        if (renewFirst) {
            const qlonglong before = writes();
            ASSERT_TRUE(QTest::qWaitFor([&] { return writes() > before; }, 5 * 60 * 1000));
            killProgramSessions();
            EXPECT_TRUE(mine.Renew());
            EXPECT_EQ(row(), mine.Me() + "|1");
            killProgramSessions();
        }
        mine.Release();
        EXPECT_EQ(row(), "|-");
    }
    EXPECT_TRUE(f.dialogs.errors().isEmpty()) << qPrintable(f.dialogs.errors().join('\n'));
}

// The job's last check inside its own transaction: true while the lease holds (its term as it
// stands: the renewal keeps it); false once it ran out, also when nobody took it (it is not
// renewed back to life), or was taken over. The job then rolls back.
TEST(Lease, HeldInTheJobsTransactionOnlyWhileItsTermRuns)
{
    GlobalFixture f;
    exec("DELETE FROM qoSYLock WHERE NamaLock = 'test lease'");
    // No renewal of its own between the test's write and its reads, however slow the machine.
    const ShortLeaseTerm longTerm(600);
    struct Case {
        const char* why;
        const char* meanwhile;  // the test's own write between the take and the check
        bool held;
        const char* after;  // row() after the check, ME for this lease
    } cases[] = {
        {"held", "UPDATE qoSYLock SET BerlakuSampai = Now() + INTERVAL 120 SECOND WHERE NamaLock = 'test lease'", true,
         "ME|0"},
        {"run out", "UPDATE qoSYLock SET BerlakuSampai = Now() - INTERVAL 1 SECOND WHERE NamaLock = 'test lease'",
         false, "ME|0"},
        {"taken over", "UPDATE qoSYLock SET Pemegang = 'KASIR-3 9.1' WHERE NamaLock = 'test lease'", false,
         "KASIR-3 9.1|1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        exec("UPDATE qoSYLock SET Pemegang = '', BerlakuSampai = NULL WHERE NamaLock = 'test lease'");
        TqoLease mine(f->Connection, kName);
        ASSERT_EQ(mine.Take(), TqoLease::Taken);
        ASSERT_TRUE(exec(c.meanwhile));
        ASSERT_TRUE(f->Connection->StartTransaction());
        EXPECT_EQ(mine.HeldIn(f->Connection), c.held);
        ASSERT_TRUE(f->Connection->Commit());
        EXPECT_EQ(row(), QString::fromLatin1(c.after).replace("ME", mine.Me()));
        EXPECT_EQ(mine.Renew(), c.held);
        EXPECT_EQ(mine.Holding(), c.held);
        mine.Release();
    }
    EXPECT_TRUE(f.dialogs.errors().isEmpty()) << qPrintable(f.dialogs.errors().join('\n'));
}

// The job's last check, then a writer of another month referring to the lease's row (on a
// cluster on another node), committed before the job: both go through. A write of the row by
// the check would keep the writer waiting on one server and fail the job's commit on a cluster.
TEST(Lease, AWriterReferringToTheRowBetweenTheJobsCheckAndItsCommitMeetsNeither)
{
    GlobalFixture f;
    exec("DELETE FROM qoSYLock WHERE NamaLock = 'test lease'");
    // The renewal's own write of the row, queued between the check and the commit, would keep
    // the writer waiting: none comes within the test however slow the machine.
    const ShortLeaseTerm longTerm(600);
    TqoLease mine(f->Connection, kName);
    ASSERT_EQ(mine.Take(), TqoLease::Taken);
    QSqlDatabase writer =
        clusterNodes() > 2
            ? nodeConnection((nodeOf(f->Connection->UnixSocket()) + 1) % clusterNodes(), QStringLiteral("lease-writer"), true)
            : openConnection(QStringLiteral("lease-writer"), databaseName());
    QSqlQuery w(writer);
    ASSERT_TRUE(w.exec("SET SESSION innodb_lock_wait_timeout = 5"));
    ASSERT_TRUE(f->Connection->StartTransaction());
    ASSERT_TRUE(mine.HeldIn(f->Connection));
    for (const char* sql : {"START TRANSACTION",
                            "INSERT INTO qoSYLockPakai (NamaLock) SELECT NamaLock FROM qoSYLock WHERE NamaLock = 'test lease'",
                            "DELETE FROM qoSYLockPakai WHERE IdLockPakai = LAST_INSERT_ID()", "COMMIT"})
        ASSERT_TRUE(w.exec(QLatin1String(sql))) << sql << ": " << w.lastError().text().toStdString();
    EXPECT_TRUE(f->Connection->Commit());
    EXPECT_TRUE(mine.Holding());
    mine.Release();
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoSYLockPakai"), "0");
    EXPECT_TRUE(f.dialogs.errors().isEmpty()) << qPrintable(f.dialogs.errors().join('\n'));
}

}  // namespace
