#include "forms/qoListPage.h"

#include <QSqlQuery>
#include <QVariant>

QString TqoListPage::ProbeSQL(int Bound) const
{
    return QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM ") + From + QStringLiteral("\nWHERE ") + Where +
           QStringLiteral("\nLIMIT ") + QString::number(Bound) + QStringLiteral(") Probe");
}

namespace {

QString orderOf(const QString& Alias, const QString& Field, bool Descending)
{
    return Alias + u'.' + Field + (Descending ? QStringLiteral(" Desc") : QStringLiteral(" Asc"));
}

}  // namespace

QString TqoListPage::KeysFirstSQL(int Bound) const
{
    // The matches, unordered and bounded, are a table of their own of just the key and the
    // order: no order to walk an index by, no list column computed. The key breaks ties, so
    // the page holds the same rows inside and out.
    const QString columns = QStringLiteral("MasterTable.") + Key +
                            (OrderField == Key ? QString() : QStringLiteral(", MasterTable.") + OrderField);
    const auto order = [this](const QString& Alias) {
        return orderOf(Alias, OrderField, Descending) +
               (OrderField == Key ? QString() : QStringLiteral(", ") + orderOf(Alias, Key, Descending));
    };
    const QString limit = QStringLiteral("\nLIMIT 0, ") + QString::number(Limit);
    return QStringLiteral("SELECT MasterTable.* FROM (SELECT Matches.") + Key + QStringLiteral(" FROM (SELECT ") +
           columns + QStringLiteral(" FROM ") + From + QStringLiteral("\nWHERE ") + Where +
           QStringLiteral("\nLIMIT ") + QString::number(Bound) + QStringLiteral(") Matches\nORDER BY ") +
           order(QStringLiteral("Matches")) + limit + QStringLiteral(") PageKeys\nJOIN ") + From +
           QStringLiteral(" ON (MasterTable.") + Key + QStringLiteral(" = PageKeys.") + Key +
           QStringLiteral(")\nORDER BY ") + order(QStringLiteral("MasterTable")) + limit + u'\n';
}

bool TqoListPage::KeysFirstPays(const QSqlDatabase& Connection, int Bound) const
{
    if (Where.trimmed().isEmpty() || OrderField.isEmpty() || Key.isEmpty() || Limit <= 0)
        return false;
    QSqlQuery probe(Connection);
    return probe.exec(ProbeSQL(Bound)) && probe.next() && probe.value(0).toLongLong() < Bound;
}
