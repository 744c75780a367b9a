#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

struct TqoDbSetup;

// The connections to a database on another node of the cluster the server is a node of.
struct TqoNodeConnections {
    QString Node;             // "node2 (127.0.0.1:3306)": its name when asked, and its address
    QStringList Connections;  // as ConnectionsTo names them
    QString Unreached;        // why the node could not be asked (its workstations are not seen)
};

// Every other node of the cluster in its present view (wsrep_incoming_addresses), each asked as
// the administrator through its socket on this computer, which DIR/nodes names: one line
// "ADDRESS SOCKET" a node, as scripts/cluster writes it. A node DIR/nodes does not name, or that
// does not answer in seconds, is said unreached, as is a node DIR/nodes names that the view
// lacks (one frozen or cut off leaves it). Empty on a server that is no node of a cluster of
// several.
QList<TqoNodeConnections> OtherNodesConnections(const TqoDbSetup& Setup, QSqlDatabase& Admin, const QString& Database);
// The other nodes' connections and those not seen, a line each, After said of those seen.
QStringList OtherNodesSaid(const QList<TqoNodeConnections>& Nodes, const QString& Database, const QString& After);
