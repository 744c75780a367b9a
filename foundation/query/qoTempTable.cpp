/*
 * Builds temporary tables for a query and remembers their names per connection, so that a
 * statement reading them can be recognised later. BuildTempTables records a name only after its
 * drop and create have both succeeded, and NamesTempTable searches a statement for the recorded
 * names. One mutex guards the register that all connections share.
 */
#include "foundation/query/qoTempTable.h"

#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoQuery.h"

#include <QHash>
#include <QMutex>
#include <QSet>

namespace {

// The temporary tables each connection was given, by name (a session keeps them until it ends).
QMutex g_madeLock;
QHash<const TqoDBMySQL*, QSet<QString>> g_made;

}  // namespace

const QString TempTablesInTransactionText = QStringLiteral(
    "Data tidak dapat disusun selama transaksi penyimpanan masih berjalan.");

bool BuildTempTables(TqoQuery& Query, const QList<TqoTempTable>& Tables)
{
    if (Query.Connection->InTransaction()) {
        Query.HandleQueryError(TempTablesInTransactionText);
        return false;
    }
    for (const TqoTempTable& t : Tables)
        if (!Query.ExecSQL(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + t.Name) ||
            !Query.ExecSQL(TempTableCreateText(t)))
            return false;
        else {
            QMutexLocker l(&g_madeLock);
            // Stored in lower case because NamesTempTable lowers the statement before it searches.
            g_made[Query.Connection].insert(t.Name.toLower());
        }
    return true;
}

bool NamesTempTable(const TqoDBMySQL* Connection, const QString& Text)
{
    QMutexLocker l(&g_madeLock);
    const auto it = g_made.constFind(Connection);
    if (it == g_made.constEnd())
        return false;
    const QString text = Text.toLower();
    // A plain substring search: a name also matches inside a longer word.
    for (const QString& name : *it)
        if (text.contains(name))
            return true;
    return false;
}

QString TempTableCreateText(const TqoTempTable& Table)
{
    // Name t1, index column IdA and engine Aria give "CREATE TEMPORARY TABLE t1 (INDEX index1
    // (IdA)) ENGINE=Aria " and then the SELECT.
    return QStringLiteral("CREATE TEMPORARY TABLE ") + Table.Name +
           QStringLiteral(" (INDEX index1 (") + Table.IndexColumns + QStringLiteral(")) ") +
           (Table.Engine.isEmpty() ? QString() : QStringLiteral("ENGINE=") + Table.Engine + u' ') +
           Table.Select;
}
