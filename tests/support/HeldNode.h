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

}  // namespace ombrit::test
