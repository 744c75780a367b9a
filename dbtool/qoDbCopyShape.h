#pragma once
#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

#include "dbtool/qoDbSchema.h"

// A table as the server shows it, its names lower case (the server compares them so): what a
// restore's copy must equal after its upgrade, column by column and key by key, with the table
// this build's schema makes.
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

// The tables this build's schema makes, as the server shows them.
using TqoShapes = QMap<QString, TqoTableShape>;

// Where the shapes are kept between commands (a file shared by every server of the user), and
// the record of the scratch database they are made in (made by CREATE DATABASE under a name no
// company's can have, dropped after).
struct TqoShapeCache {
    QString File;
    std::function<void(const QString&)> Making;    // before the scratch database is created
    std::function<void(const QString&)> Dropped;   // once it is dropped
    QString Mark;                                  // its comment: the command's mark
};

// The file the shapes of the schema hashed Hash are kept in: in $XDG_CACHE_HOME/ombrit, or
// ~/.cache/ombrit, a folder made with mode 700.
QString ShapeCacheFile(const QByteArray& Hash);

// The shapes of this build's tables: read from Cache.File when it was made from the same
// schema files on the same server version, else made anew (schema/*.sql run in a scratch
// database, read and dropped) and written there whole.
TqoShapes SchemaShapes(QSqlDatabase& Admin, const TqoDbSchema& Schema, const TqoShapeCache& Cache);

// Before the upgrade: what the loaded copy Stage holds that no database of the program has, in
// words, one part each: a table or column of a name neither the schema nor an upgrade step has;
// another engine than InnoDB, partitions, a check constraint, a sequence, a system-versioned
// table, a view, trigger, routine or event; a foreign key the program's tables do not have; a
// key of repeats under a name the program has unique; the record of the upgrade's steps without
// its primary key (the upgrade could not tell which steps ran). The copy's names are read as
// data, never put into a statement, and said with '?' for each byte but a letter, digit, '_'
// or '.'.
QStringList JudgeCopy(QSqlDatabase& Admin, const QString& Stage, const TqoDbSchema& Schema, const TqoShapes& Program);

// After the upgrade: how each table of the program's in the copy Stage differs from the one
// this build's schema makes, a part each: a column lacking, added or of another type,
// character set, collation, nullability, default, extra, generation or place; a key lacking,
// added or on other columns, prefixes, order, uniqueness or type; a foreign key lacking or
// added; another default collation.
QStringList CompareCopy(QSqlDatabase& Admin, const QString& Stage, const TqoShapes& Program);

// The shapes of Db's base tables as the server shows them.
TqoShapes ShapesOf(QSqlDatabase& Admin, const QString& Db);

// A name read from the copy as it is said: lower case, each byte but a letter, digit, '_' or
// '.' a '?', at most 130: no name read so can be taken for another, or move the terminal.
QString JudgedName(const QString& Name);

// After the upgrade: the tables of the copy Stage whose counter (AUTO_INCREMENT) leaves no
// number its column's type takes for a new row, a part each, naming the table, the counter and
// the type: the program could add no row to them.
QStringList FullCounters(QSqlDatabase& Admin, const QString& Stage);

// Before FullCounters: a counter beyond what its column holds (not merely at its end) is one the
// server may keep only while the table stays open; opened anew it may read the column's highest
// row + 1. Set so at once, so that the outcome is the same whatever the server did meanwhile; a
// sentence each for the command to say where this server still held such a counter.
QStringList SetCountersBeyondTheirColumns(QSqlDatabase& Admin, const QString& Stage, const TqoShapes& Program);
