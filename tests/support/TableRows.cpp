// Rows of every kind of column in every table of a database (TableRows.h).
#include "tests/support/TableRows.h"

#include <QFile>
#include <QMap>

namespace ombrit::test {

namespace {

struct Column {
    QString name, type;
    qint64 length = 0;
    int scale = 0;
    bool nullable = false;
};

// A value of a column's type that fits it, different for each row.
QString valueFor(const Column& c, int Row, const QString& Table)
{
    const QString t = c.type;
    if (t.endsWith(QLatin1String("int"))) return QString::number(Row);
    if (t == QLatin1String("decimal")) return c.scale > 0 ? QStringLiteral("%1.25").arg(Row) : QString::number(Row);
    if (t == QLatin1String("double") || t == QLatin1String("float")) return QStringLiteral("%1.5").arg(Row);
    if (t == QLatin1String("datetime") || t == QLatin1String("timestamp"))
        return QStringLiteral("'2024-01-31 14:30:0%1'").arg(Row);
    if (t == QLatin1String("date")) return QStringLiteral("'2024-01-%1'").arg(29 + Row);
    if (t == QLatin1String("time")) return QStringLiteral("'10:00:0%1'").arg(Row);
    if (t.endsWith(QLatin1String("blob"))) return c.nullable ? QStringLiteral("NULL") : QStringLiteral("''");
    if (t.endsWith(QLatin1String("text"))) return QStringLiteral("'teks %1'").arg(Row);
    // char and varchar: the row first, so that a short column still differs between rows
    const QString text = (QString::number(Row) + Table + c.name).left(int(qMax<qint64>(1, c.length)));
    return u'\'' + text + u'\'';
}

}  // namespace

QHash<QString, TableRows> fillTables(const QSqlDatabase& db)
{
    QMap<QString, QList<Column>> tables;
    const QStringList columns = rowTexts(QStringLiteral(
        "SELECT LOWER(c.TABLE_NAME), c.COLUMN_NAME, c.DATA_TYPE, IFNULL(c.CHARACTER_MAXIMUM_LENGTH, 0), "
        "IFNULL(c.NUMERIC_SCALE, 0), c.IS_NULLABLE = 'YES' FROM information_schema.COLUMNS c "
        "JOIN information_schema.TABLES t ON (t.TABLE_SCHEMA = c.TABLE_SCHEMA AND t.TABLE_NAME = c.TABLE_NAME "
        "AND t.TABLE_TYPE = 'BASE TABLE') WHERE c.TABLE_SCHEMA = '%1' AND c.EXTRA NOT LIKE '%GENERATED%' "
        "AND c.EXTRA NOT LIKE '%INVISIBLE%' ORDER BY c.TABLE_NAME, c.ORDINAL_POSITION").arg(db.databaseName()), db);
    for (const QString& line : columns) {
        const QStringList f = line.split(u'|');
        tables[f[0]].append(Column{f[1], f[2], f[3].toLongLong(), f[4].toInt(), f[5] == QLatin1String("1")});
    }
    QHash<QString, TableRows> rows;
    // Made-up values refer to no row of the table a foreign key names.
    exec(QStringLiteral("SET SESSION foreign_key_checks = 0"), db);
    for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
        // The steps the database has been through: a made-up row would skip a step.
        if (it.key() == QLatin1String("qosyupgrade")) continue;
        QStringList names, values;
        for (const Column& c : it.value()) names << u'`' + c.name + u'`';
        for (int row = 1; row <= 2; ++row) {
            QStringList v;
            for (const Column& c : it.value()) v << valueFor(c, row, it.key());
            values << u'(' + v.join(u',') + u')';
        }
        exec(QStringLiteral("INSERT INTO `%1` (%2) VALUES %3").arg(it.key(), names.join(u','), values.join(u',')), db);
        const QString select = QStringLiteral("SELECT %1 FROM `%2` ORDER BY %1").arg(names.join(u','), it.key());
        rows.insert(it.key(), TableRows{select, rowTexts(select, db)});
    }
    exec(QStringLiteral("SET SESSION foreign_key_checks = 1"), db);
    return rows;
}

QString fixtureDir()
{
    return sourceDir() + QStringLiteral("/tests/upgrade/fixtures");
}

// The schema files of one earlier build, in their order.
QString fixtureSql(const QString& List)
{
    QFile list(fixtureDir() + u'/' + List);
    if (!list.open(QIODevice::ReadOnly)) return {};
    QString sql;
    for (const QByteArray& name : list.readAll().split('\n')) {
        if (name.trimmed().isEmpty()) continue;
        QFile blob(fixtureDir() + QStringLiteral("/blobs/") + QString::fromUtf8(name.trimmed()));
        if (!blob.open(QIODevice::ReadOnly)) return {};
        sql += QString::fromUtf8(blob.readAll()) + u'\n';
    }
    return sql;
}

const BuildScripts& buildScripts(const QString& List)
{
    const BuildScripts* build = &kBuildScripts[0];
    for (const BuildScripts& b : kBuildScripts)
        if (List >= QLatin1String(b.from)) build = &b;
    return *build;
}

}  // namespace ombrit::test
