// The lease of a long job on its lock row, between workstations (processes of their own, on a
// cluster on other nodes): one holder at a time, a crashed holder's lease running out and
// taken over, renewal, release, and a lease lost to a take-over.
#include <QProcess>
#include <cstdio>
#include <gtest/gtest.h>
#include <iostream>
#include <string>

#include "foundation/query/qoLease.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GlobalFixture.h"

using namespace ombrit::test;

namespace {

const QString kName = QStringLiteral("test lease");

// Another workstation: once let go it takes the lease and prints "taken ME" or "held HOLDER",
// then waits for a line on its input; "release" releases it. Killed, it releases nothing.
const bool kLeaseHolder = RegisterChildRole(QStringLiteral("lease-holder"), [](const QStringList&) {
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

// The child's answer to its take.
QString answer(QProcess& Child)
{
    while (!Child.canReadLine())
        if (!Child.waitForReadyRead(10 * 60 * 1000))
            return QString();
    return QString::fromLocal8Bit(Child.readLine()).trimmed();
}

std::unique_ptr<QProcess> otherWorkstation()
{
    auto children = StartTogether(QStringLiteral("lease-holder"), {{}});
    return children.empty() ? nullptr : std::move(children.front());
}

QString row()
{
    return scalarText(QStringLiteral("SELECT concat(Pemegang, '|', Coalesce(BerlakuSampai > Now() + INTERVAL 200 "
                                     "SECOND, '-')) FROM qoSYLock WHERE NamaLock = ") +
                      QStringLiteral("'test lease'"));
}

TEST(Lease, OneHolderAtATimeAcrossWorkstations)
{
    GlobalFixture f;
    exec("DELETE FROM qoSYLock WHERE NamaLock = 'test lease'");
    TqoLease mine(f->Connection, kName);

    // Another workstation takes it; it holds for this one, also after that one crashed.
    auto other = otherWorkstation();
    ASSERT_TRUE(other);
    const QString taken = answer(*other);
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
    EXPECT_TRUE(mine.Renew(true));
    EXPECT_EQ(row(), mine.Me() + "|1");

    // A second workstation is refused while it holds, and gets it once it is released.
    other = otherWorkstation();
    ASSERT_TRUE(other);
    EXPECT_EQ(answer(*other), "held " + mine.Me());
    other->write("release\n");
    ASSERT_TRUE(other->waitForFinished());
    EXPECT_EQ(row(), mine.Me() + "|1");
    mine.Release();
    EXPECT_EQ(row(), "|-");
    other = otherWorkstation();
    ASSERT_TRUE(other);
    EXPECT_TRUE(answer(*other).startsWith("taken "));
    other->write("release\n");
    ASSERT_TRUE(other->waitForFinished());
    EXPECT_EQ(other->exitCode(), 0);
    EXPECT_EQ(row(), "|-");

    // Taken over meanwhile, the lease is lost: not renewed, and the new holder's row stays.
    ASSERT_EQ(mine.Take(), TqoLease::Taken);
    ASSERT_TRUE(exec("UPDATE qoSYLock SET Pemegang = 'KASIR-3 9.1' WHERE NamaLock = 'test lease'"));
    EXPECT_FALSE(mine.Renew(true));
    EXPECT_FALSE(mine.Holding());
    mine.Release();
    EXPECT_EQ(scalarText("SELECT Pemegang FROM qoSYLock WHERE NamaLock = 'test lease'"), "KASIR-3 9.1");
    EXPECT_TRUE(f.dialogs.errors().isEmpty()) << qPrintable(f.dialogs.errors().join('\n'));
}

}  // namespace
