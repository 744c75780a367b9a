// Databases of any build, and rows in every table of one, for tests that carry them through
// an upgrade, a backup or a restore.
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

// The schemas of earlier builds (tests/upgrade/make-fixture), a list of files each.
QString fixtureDir();
// The schema files of one earlier build, in their order.
QString fixtureSql(const QString& List);


// What each earlier build's scripts made, from the build on (by the fixture's date and time):
// the database's collation and the program account's rights, %1 the database. The first
// build had no account of its own.
struct BuildScripts {
    const char* from;
    QString collation;
    QStringList grants;
};
inline const QString kGeneral = QStringLiteral("utf8mb4_general_ci");
inline const QString kUca = QStringLiteral("utf8mb4_uca1400_ai_ci");
inline const BuildScripts kBuildScripts[] = {
    {"000000000000", kGeneral, {QStringLiteral("ALL PRIVILEGES ON `%1`.*")}},
    {"202612131758", kUca, {QStringLiteral("ALL PRIVILEGES ON `%1`.*")}},
    {"202612131937", kUca,
     {QStringLiteral("SELECT, INSERT, UPDATE, DELETE, LOCK TABLES ON `%1`.*"), QStringLiteral("ALTER ON `%1`.`qoinmbrg`")}},
    {"202612141611", kUca,
     {QStringLiteral("SELECT, INSERT, UPDATE, DELETE, CREATE TEMPORARY TABLES, LOCK TABLES ON `%1`.*"),
      QStringLiteral("ALTER ON `%1`.`qoinmbrg`")}},
    {"202612150027", kUca,
     {QStringLiteral("SELECT, INSERT, UPDATE, DELETE, CREATE TEMPORARY TABLES, LOCK TABLES ON `%1`.*"),
      QStringLiteral("ALTER ON `%1`.`qoinmbrg`"), QStringLiteral("ALTER ON `%1`.`qokbgirotutup`")}},
    {"202612150707", kUca,
     {QStringLiteral("SELECT, INSERT, UPDATE, DELETE, CREATE TEMPORARY TABLES, LOCK TABLES ON `%1`.*")}},
};

const BuildScripts& buildScripts(const QString& List);

}  // namespace ombrit::test
