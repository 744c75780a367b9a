// Rows in every table of a database of any build, for tests that carry them through an
// upgrade, a backup or a restore.
#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "tests/support/TestDatabase.h"

namespace ombrit::test {

// A table's rows as text over the columns it had, and the statement that reads them so.
struct TableRows {
    QString select;
    QStringList rows;
};
// Two rows in every table of Db's database but the record of upgrade steps, each column given
// a value of its type; every table's rows.
QHash<QString, TableRows> fillTables(const QSqlDatabase& Db);

}  // namespace ombrit::test
