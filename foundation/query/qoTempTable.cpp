#include "foundation/query/qoTempTable.h"

#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoQuery.h"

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
    return true;
}

QString TempTableCreateText(const TqoTempTable& Table)
{
    return QStringLiteral("CREATE TEMPORARY TABLE ") + Table.Name +
           QStringLiteral(" (INDEX index1 (") + Table.IndexColumns + QStringLiteral(")) ") +
           (Table.Engine.isEmpty() ? QString() : QStringLiteral("ENGINE=") + Table.Engine + u' ') +
           Table.Select;
}
