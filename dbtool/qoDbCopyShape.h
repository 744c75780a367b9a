#pragma once
#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

#include "dbtool/qoDbSchema.h"

// A table as the server shows it, its names lower case (the server compares them so): what a
// restore's copy must match, column by column and key by key, with one of the shapes a schema
// of the program gave that table.
struct TqoColumnShape {
    QString Name, Type, Charset, Collation, Nullable, Default, Extra, Generation;
    bool operator==(const TqoColumnShape&) const = default;
};
struct TqoKeyShape {
    QString Name, Type;
    bool Unique = false;
    QStringList Parts;  // column, (prefix) and DESC, in the key's order
    bool operator==(const TqoKeyShape&) const = default;
};
struct TqoTableShape {
    QString Table, Collation;
    QList<TqoColumnShape> Columns;  // in their order
    QList<TqoKeyShape> Keys;        // by name
    QStringList ForeignKeys;        // column>table.column own|other delete update, sorted
    bool operator==(const TqoTableShape&) const = default;
};

// Every shape each table had in a schema the upgrade knows, on this server.
struct TqoKnownShapes {
    QMap<QString, QList<TqoTableShape>> Tables;
};

// Where the shapes are kept between commands, and the record of the scratch databases they are
// made in (each made by CREATE DATABASE under a name no company's can have, dropped after).
struct TqoShapeCache {
    QString File;                                  // in the server's folder
    std::function<void(const QString&)> Making;    // before a scratch database is created
    std::function<void(const QString&)> Dropped;   // once it is dropped
};

// The shapes of the known schemas: read from Cache.File when it was made from the same schema
// files on the same server version, else made anew (each schema loaded into a scratch
// database, as a database of that build was made, read and dropped) and written there.
TqoKnownShapes KnownShapes(QSqlDatabase& Admin, const TqoDbSchema& Schema, const TqoShapeCache& Cache);

// What the loaded copy Stage holds that no database of the program has, in words, one part
// each: a table or column of a name no schema has; another engine than InnoDB, partitions, a
// check constraint, a sequence, a system-versioned table, a view, trigger, routine or event; a
// foreign key the program's tables do not have; a key of repeats under a name the program has
// unique; and a table that matches no shape the program gave it (the closest one's
// differences: a column lacking or of another type, character set, collation, nullability,
// default, generation or place; a key lacking, added or on other columns, prefixes, order or
// uniqueness). The copy's names are read as data, never put into a statement, and said with
// '?' for each byte but a letter, digit, '_' or '.'.
QStringList JudgeCopy(QSqlDatabase& Admin, const QString& Stage, const TqoKnownShapes& Known);

// The shapes of Db's base tables as the server shows them.
QMap<QString, TqoTableShape> ShapesOf(QSqlDatabase& Admin, const QString& Db);

// A name read from the copy as it is said: lower case, each byte but a letter, digit, '_' or
// '.' a '?', at most 130: no name read so can be taken for another, or move the terminal.
QString JudgedName(const QString& Name);
