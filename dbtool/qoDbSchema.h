#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One schema the upgrade knows: the statements that made a database of that build (this
// build's schema/*.sql, or an earlier build's kept in schema/earlier/), and the collation that
// build created its database in (a column made without one of its own takes it).
struct TqoKnownSchema {
    QString Name;  // "this build", or the earlier build's list (202612131331-5884220)
    QString Collation;
    QString Sql;
};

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
    // This build's schema first, then each earlier build's, newest first.
    QList<TqoKnownSchema> Known;
    // Of every file read: what a cache of what the known schemas make is keyed by.
    QByteArray Hash;
};

// Reads Folder (the project's schema/); a file that cannot be read stops the command.
TqoDbSchema ReadDbSchema(const QString& Folder);

// The statements of an SQL script of the program's own (schema files): split at each ';'
// outside quotes and comments, comments left out. No DELIMITER: the program's schema has none.
QStringList SplitSqlScript(const QString& Text);
