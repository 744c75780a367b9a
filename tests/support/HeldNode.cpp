/*
 * Opens sessions on chosen cluster nodes and changes how those nodes keep up with the others. A
 * HeldNode locks a row on one node, then has another node update it, so applying that write stalls
 * until the destructor rolls back. ShortCausalWait changes a node-wide setting through its own
 * connection and sets it to 30 seconds at the end.
 */
#include "tests/support/HeldNode.h"

#include <QSqlError>
#include <QSqlQuery>

#include "tests/support/TestDatabase.h"

namespace ombrit::test {

QSqlDatabase nodeConnection(int Node, const QString& Name, bool Synced)
{
    pinNode(Node);
    QSqlDatabase db = openConnection(Name + QString::number(Node), databaseName());
    pinNode(-1);
    if (!Synced)
        QSqlQuery(db).exec(QStringLiteral("SET SESSION wsrep_sync_wait = 0"));
    return db;
}

HeldNode::HeldNode(int Node, int Writer)
{
    // The row goes back to 0 so that the writer's 1 is a real change; an update to the value
    // already there would replicate nothing.
    exec("INSERT INTO qoSYSettingInfo (Item, Value) VALUES ('UjiNodeTertahan', 0) "
         "ON DUPLICATE KEY UPDATE Value = 0");
    Holder_ = nodeConnection(Node, QStringLiteral("held-node"), true);
    // Each statement runs only if those before it succeeded, so h keeps the failing one's error.
    QSqlQuery h(Holder_);
    // The row first reached the node, then the session leaves the cluster's replication.
    ok_ = h.exec(QStringLiteral("SELECT COUNT(*) FROM qoSYSettingInfo WHERE Item = 'UjiNodeTertahan'")) &&
          h.exec(QStringLiteral("SET GLOBAL wsrep_desync = ON")) && h.exec(QStringLiteral("SET SESSION wsrep_on = OFF")) &&
          h.exec(QStringLiteral("START TRANSACTION")) &&
          h.exec(QStringLiteral("SELECT Value FROM qoSYSettingInfo WHERE Item = 'UjiNodeTertahan' FOR UPDATE"));
    QSqlQuery w(nodeConnection(Writer, QStringLiteral("held-node-writer"), true));
    ok_ = ok_ && w.exec(QStringLiteral("UPDATE qoSYSettingInfo SET Value = 1 WHERE Item = 'UjiNodeTertahan'"));
    error_ = h.lastError().text() + w.lastError().text();
}

HeldNode::~HeldNode()
{
    // The rollback comes first: it frees the row, so the node can apply the write that waited.
    QSqlQuery h(Holder_);
    h.exec(QStringLiteral("ROLLBACK"));
    h.exec(QStringLiteral("SET SESSION wsrep_on = ON"));
    h.exec(QStringLiteral("SET GLOBAL wsrep_desync = OFF"));
}

ShortCausalWait::ShortCausalWait(int Node) : db_(nodeConnection(Node, QStringLiteral("causal-timeout"), true))
{
    set(QStringLiteral("PT1S"));
}

ShortCausalWait::~ShortCausalWait()
{
    set(QStringLiteral("PT30S"));
}

void ShortCausalWait::set(const QString& Term)
{
    QSqlQuery(db_).exec(QStringLiteral("SET GLOBAL wsrep_provider_options = 'repl.causal_read_timeout=%1'").arg(Term));
}

}  // namespace ombrit::test
