/*
 * Runs one SQL statement, again after a deadlock, and hands back its query, first column or first
 * value; DbColumn and DbValue go through DbExec, which throws TqoDbStop when DbRun gives up.
 */
#include "dbtool/qoDbStop.h"

#include <QSqlError>
#include <QThread>
#include <QVariant>

bool DbRun(QSqlQuery& Q, const QString& Statement)
{
    constexpr int kRuns = 5;
    for (int run = 1;; ++run) {
        if (Q.exec(Statement)) return true;
        // 1213 is the server's deadlock error. Five failing runs pause 50, 100, 150 and 200 ms
        // between them, half a second in all.
        if (Q.lastError().nativeErrorCode() != QLatin1String("1213") || run == kRuns) return false;
        // The change that came first is applied meanwhile: a moment is enough.
        QThread::msleep(50 * run);
    }
}

QSqlQuery DbExec(QSqlDatabase& Db, const QString& Statement, const QString& Why)
{
    QSqlQuery q(Db);
    if (!DbRun(q, Statement)) {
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
    // A NULL comes back empty too, just as no row does.
    return q.next() ? q.value(0).toString() : QString();
}
