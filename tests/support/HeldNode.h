#pragma once
// A cluster node held behind the others (scripts/test --cluster): for tests of what a node
// does while it has not yet applied a write another node committed.
#include <QSqlDatabase>
#include <QString>

namespace ombrit::test {

// A connection to Node of the test database; unless Synced, its reads do not wait for the
// node to catch up.
QSqlDatabase nodeConnection(int Node, const QString& Name, bool Synced = false);

// A session of the node's own, outside the cluster's replication, holds a row that the next
// write replicated from Writer changes; the node applies nothing after that write until the
// session lets go (at the end of this object), and meanwhile is desynced, so that the others
// go on without it. Held only while needed: every program reading on the node waits.
class HeldNode {
public:
    HeldNode(int Node, int Writer);
    ~HeldNode();
    HeldNode(const HeldNode&) = delete;
    HeldNode& operator=(const HeldNode&) = delete;
    bool ok() const { return ok_; }
    QString error() const { return error_; }

private:
    QSqlDatabase Holder_;
    bool ok_ = false;
    QString error_;
};

// The node gives up a read's wait for the others after a second instead of the cluster's half
// a minute, while this object lives (for a test that runs alone: every session of the node
// waits so).
class ShortCausalWait {
public:
    explicit ShortCausalWait(int Node);
    ~ShortCausalWait();
    ShortCausalWait(const ShortCausalWait&) = delete;
    ShortCausalWait& operator=(const ShortCausalWait&) = delete;

private:
    void set(const QString& Term);
    QSqlDatabase db_;
};

}  // namespace ombrit::test
