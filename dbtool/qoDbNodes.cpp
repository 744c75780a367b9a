/*
 * Finds who is connected to a database through the other nodes of a cluster. The Admin connection
 * gives the cluster's view, the nodes file gives a socket for each address, and each node found in
 * both is asked over a short-lived connection of its own. A node that cannot be asked becomes an
 * entry with its reason in Unreached, so it does not stop the others from being asked.
 * OtherNodesSaid then turns the entries into lines for the user.
 */
#include "dbtool/qoDbNodes.h"

#include <algorithm>

#include <QFile>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QUuid>

#include "dbtool/qoDbServer.h"
#include "dbtool/qoDbStop.h"
#include "dbtool/qoDbUpgrade.h"
#include "foundation/query/qoSQLName.h"

namespace {

// DIR/nodes: each node's address for clients and its socket.
QHash<QString, QString> nodeSockets(const TqoDbSetup& Setup)
{
    QHash<QString, QString> sockets;
    QFile f(Setup.Dir + QStringLiteral("/nodes"));
    // Without the file the map is empty, and the other nodes of the view are then reported as
    // unreached.
    if (!f.open(QIODevice::ReadOnly)) return sockets;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        // A line that does not split into exactly two parts at single spaces is skipped, so two
        // spaces between address and socket lose the line. Of two lines for one address the later
        // counts.
        if (parts.size() == 2 && !parts[0].isEmpty() && !parts[1].isEmpty())
            sockets.insert(QString::fromUtf8(parts[0]), QString::fromUtf8(parts[1]));
    }
    return sockets;
}

// The connections to Database on the node of Socket, or why it could not be asked.
TqoNodeConnections askNode(const TqoDbSetup& Setup, const QString& Address, const QString& Socket, const QString& Database)
{
    // Node holds the bare address until the server has told its name, so a node that fails early
    // is still named.
    TqoNodeConnections n{Address, {}, {}};
    // Qt keeps connections by name for the whole process; a fresh name keeps this one from
    // replacing another.
    const QString name = QStringLiteral("node-") + QUuid::createUuid().toString(QUuid::Id128);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        // The client library uses the socket only for the host localhost.
        db.setHostName(QStringLiteral("localhost"));
        db.setUserName(Setup.AdminUser);
        // A node that hangs keeps its socket open and answers nothing: not waited for long.
        db.setConnectOptions(QStringLiteral("UNIX_SOCKET=%1;MYSQL_OPT_CONNECT_TIMEOUT=5;MYSQL_OPT_READ_TIMEOUT=10;"
                                            "MYSQL_OPT_WRITE_TIMEOUT=10").arg(Socket));
        if (!db.open()) {
            n.Unreached = VisibleText(db.lastError().text());
        } else {
            try {
                // Adds to the node's modes instead of replacing them. NULLIF turns an empty mode
                // into NULL, which CONCAT_WS leaves out: '' gives 'NO_BACKSLASH_ESCAPES', and
                // 'ANSI_QUOTES' gives 'ANSI_QUOTES,NO_BACKSLASH_ESCAPES'. With it a backslash in a
                // string literal is an ordinary character.
                DbExec(db, QStringLiteral("SET SESSION sql_mode = CONCAT_WS(',', NULLIF(@@sql_mode, ''), 'NO_BACKSLASH_ESCAPES')"));
                n.Node = QStringLiteral("%1 (%2)").arg(VisibleText(DbValue(db, QStringLiteral("SELECT @@wsrep_node_name"))), Address);
                n.Connections = ConnectionsTo(db, Database);
            } catch (const TqoDbStop& e) {
                // Caught here so that the connection is still closed and removed, and the loop of
                // the caller goes on to the next node.
                n.Unreached = VisibleText(e.Words);
            }
            db.close();
        }
    }
    // Must stay outside the block above: Qt wants no QSqlDatabase object of a connection alive
    // when it is removed.
    QSqlDatabase::removeDatabase(name);
    return n;
}

}  // namespace

QList<TqoNodeConnections> OtherNodesConnections(const TqoDbSetup& Setup, QSqlDatabase& Admin, const QString& Database)
{
    QList<TqoNodeConnections> out;
    if (DbValue(Admin, QStringLiteral("SELECT @@wsrep_on")) != QLatin1String("1")) return out;
    const auto status = [&](const char* Name) {
        QSqlQuery q = DbExec(Admin, QStringLiteral("SHOW STATUS LIKE '%1'").arg(QLatin1String(Name)));
        // The second column is the value; a status the server does not have reads as empty.
        return q.next() ? q.value(1).toString() : QString();
    };
    // In the order of the view's members, of which this node is the one at wsrep_local_index.
    const QStringList addresses = status("wsrep_incoming_addresses").split(u',', Qt::SkipEmptyParts);
    const qsizetype own = status("wsrep_local_index").toLongLong();
    const QHash<QString, QString> sockets = nodeSockets(Setup);
    for (qsizetype i = 0; i < addresses.size(); ++i) {
        const QString address = addresses[i].trimmed();
        const QString socket = sockets.value(address);
        // Either sign is enough to know this server itself. The test comes before the address is
        // judged, so an own address of AUTO is not reported as an unknown node.
        if (i == own || socket == Setup.Socket) continue;
        if (address.isEmpty() || address == QLatin1String("AUTO")) {
            // The words count from 1: index 2 is "number 3".
            out << TqoNodeConnections{QStringLiteral("number %1 of the cluster's view").arg(i + 1), {},
                                      QStringLiteral("its address for clients is not known: set wsrep_node_incoming_address")};
            continue;
        }
        if (socket.isEmpty()) {
            out << TqoNodeConnections{VisibleText(address), {},
                                      QStringLiteral("%1/nodes names no socket of it on this computer").arg(Setup.Dir)};
            continue;
        }
        out << askNode(Setup, VisibleText(address), socket, Database);
    }
    // A node listed that the view lacks (frozen, cut off, stopped) is not asked: its
    // workstations are not seen, whatever they hold open there.
    QStringList listed = sockets.keys();
    // A hash gives its keys in no fixed order; sorted, the entries come out alike on each run.
    listed.sort();
    for (const QString& address : listed) {
        const bool inView = std::any_of(addresses.cbegin(), addresses.cend(),
                                        [&](const QString& a) { return a.trimmed() == address; });
        // With A, B and C listed and A and B in the view, C gets an entry. This server is passed
        // over by its socket even when the view writes its address differently from the file.
        if (!inView && sockets.value(address) != Setup.Socket)
            out << TqoNodeConnections{VisibleText(address), {},
                                      QStringLiteral("it is listed in %1/nodes but is not in the cluster's view now")
                                          .arg(Setup.Dir)};
    }
    return out;
}

QStringList OtherNodesSaid(const QList<TqoNodeConnections>& Nodes, const QString& Database, const QString& After)
{
    QStringList out;
    for (const TqoNodeConnections& n : Nodes) {
        // Unreached is tested first, because an empty Connections there means unknown, not none. A
        // node that answered and has no connections adds no line.
        if (!n.Unreached.isEmpty())
            out << QStringLiteral("the node %1 could not be asked (%2): its workstations' connections to %3 are not seen")
                       .arg(n.Node, n.Unreached, Database);
        else if (!n.Connections.isEmpty())
            out << QStringLiteral("connections to %1 on the node %2: %3; %4").arg(Database, n.Node, Few(n.Connections), After);
    }
    return out;
}
