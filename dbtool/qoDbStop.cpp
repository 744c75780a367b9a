#include "dbtool/qoDbStop.h"

#include <QSqlError>
#include <QVariant>

QSqlQuery DbExec(QSqlDatabase& Db, const QString& Statement, const QString& Why)
{
    QSqlQuery q(Db);
    if (!q.exec(Statement)) {
        const QString server = q.lastError().databaseText().isEmpty() ? q.lastError().text() : q.lastError().databaseText();
        throw TqoDbStop{Why.isEmpty() ? server : Why + QStringLiteral(": ") + server, 1,
                        q.lastError().nativeErrorCode().toInt()};
    }
    return q;
}

QStringList DbColumn(QSqlDatabase& Db, const QString& Statement)
{
    QSqlQuery q = DbExec(Db, Statement);
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

QString DbValue(QSqlDatabase& Db, const QString& Statement)
{
    QSqlQuery q = DbExec(Db, Statement);
    return q.next() ? q.value(0).toString() : QString();
}
