#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// What schema/ declares, read from its files once. Names of tables and columns lower case, as
// the server (lower_case_table_names=1) shows tables and compares columns.
struct TqoDbSchema {
    // The tables every database of this build has (schema/*.sql).
    QStringList Tables;
    // Those with the tables an upgrade step makes when a database of an earlier build lacks
    // them: the names a statement on a copy's tables may take.
    QStringList TablesWithUpgrade;
    // The tables an upgrade step makes: a backup of an earlier build may lack them.
    QStringList UpgradeTables;
    // table.column of this build's tables and of those the upgrade steps add, change, rename or
    // drop (a table made LIKE another has the other's).
    QStringList Columns;
    // The tables schema/ fills as it makes a database: rows in them alone are no company's data.
    QStringList Bookkeeping;
    // The statements of schema/*.sql, which make a database of this build.
    QString Sql;
    // Of schema/*.sql alone: what a cache of the shapes they make is keyed by.
    QByteArray Hash;
};

// Reads Folder (the project's schema/); a file that cannot be read stops the command.
TqoDbSchema ReadDbSchema(const QString& Folder);

// The statements of an SQL script of the program's own (schema files): split at each ';'
// outside quotes and comments, comments left out. No DELIMITER: the program's schema has none.
QStringList SplitSqlScript(const QString& Text);
