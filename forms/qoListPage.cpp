#include "forms/qoListPage.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include "foundation/query/qoSQLFormat.h"

namespace {

QString orderOf(const QString& Prefix, const QString& Field, bool Descending)
{
    return Prefix + Field + (Descending ? QStringLiteral(" Desc") : QStringLiteral(" Asc"));
}

// The server's warning that a statement stopped at its LIMIT ROWS EXAMINED.
constexpr int ExaminedWarning = 1931;

}  // namespace

QString TqoListPage::KeysSQL(int Bound) const
{
    // COALESCE keeps the column's type, collation and NULLs, so the order is the column's
    // own; the key breaks ties, so the page holds the same rows inside and out.
    const QString limit = QStringLiteral("\nLIMIT 0, ") + QString::number(Limit);
    return QStringLiteral("SELECT MasterTable.") + Key + QStringLiteral(" FROM ") + From + QStringLiteral("\nWHERE ") +
           Where + QStringLiteral("\nORDER BY ") +
           orderOf(QStringLiteral("COALESCE(MasterTable."), OrderField + u')', Descending) +
           (OrderField == Key ? QString() : QStringLiteral(", ") + orderOf(QStringLiteral("COALESCE(MasterTable."), Key + u')', Descending)) +
           limit +
           QStringLiteral(" ROWS EXAMINED ") + QString::number(Bound);
}

QString TqoListPage::PageSQL(const QStringList& Keys) const
{
    const QString order = orderOf(QStringLiteral("MasterTable."), OrderField, Descending) +
                          (OrderField == Key ? QString() : QStringLiteral(", ") + orderOf(QStringLiteral("MasterTable."), Key, Descending));
    // No key: an empty page with the list's columns.
    return QStringLiteral("SELECT * FROM ") + From + QStringLiteral("\nWHERE (") + Where + QStringLiteral(") AND MasterTable.") +
           Key + QStringLiteral(" IN (") + (Keys.isEmpty() ? QStringLiteral("NULL") : Keys.join(QStringLiteral(", "))) +
           QStringLiteral(")\nORDER BY ") + order + QStringLiteral("\nLIMIT 0, ") + QString::number(Limit) + u'\n';
}

QString TqoListPage::KeysFirstSQL(const QSqlDatabase& Connection, int Bound) const
{
    if (Where.trimmed().isEmpty() || OrderField.isEmpty() || Key.isEmpty() || Limit <= 0)
        return QString();
    QSqlQuery keys(Connection);
    keys.setForwardOnly(true);
    // The plan's first table holds more rows than the bound allows (a filter no index serves,
    // a long range): the keys would be read only to be given up. The estimate comes from the
    // optimiser alone, before a row is read.
    if (!keys.exec(QStringLiteral("EXPLAIN ") + KeysSQL(Bound)) || !keys.next() ||
        keys.value(keys.record().indexOf(QStringLiteral("rows"))).toLongLong() > Bound)
        return QString();
    // Past the bound the server stops: a sort fails, a read ends early with a warning.
    if (!keys.exec(KeysSQL(Bound)))
        return QString();
    QStringList literals;
    while (keys.next()) {
        const QVariant key = keys.value(0);
        bool number = false;
        const qint64 n = key.toLongLong(&number);
        literals << (number && key.toString() == QString::number(n) ? QString::number(n) : SqlStr(key.toString()));
    }
    QSqlQuery warnings(Connection);
    if (!warnings.exec(QStringLiteral("SHOW WARNINGS")))
        return QString();
    while (warnings.next())
        if (warnings.value(1).toInt() == ExaminedWarning)
            return QString();
    return PageSQL(literals);
}
