#pragma once
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

// The administrator's database commands stop by throwing: the first error ends the command,
// wherever it happens, with the words it is said in and the command's exit code. Words are
// said as they are, after "db: ".
struct TqoDbStop {
    QString Words;
    int ExitCode = 1;
    // The server's number of the error that stopped a statement (DbExec); 0 for none.
    int ServerError = 0;
};

// Statement run on Q's database. Every statement of the commands runs in autocommit, so one the
// server ends in a deadlock left nothing behind: it runs again, a few times (on a cluster's node
// another node's change of an account or a table, first in the cluster's order, ends a
// statement of this node that meets it so). False when it failed otherwise or every time.
bool DbRun(QSqlQuery& Q, const QString& Statement);
// Statement run on Db; a statement the server refuses stops the command with Why (when given)
// and the server's words. Only the command's own statements go here: every name in them has
// passed SqlName and every text SqlStr.
QSqlQuery DbExec(QSqlDatabase& Db, const QString& Statement, const QString& Why = QString());
// The first column of every row of Statement, as text.
QStringList DbColumn(QSqlDatabase& Db, const QString& Statement);
// The first column of the first row; empty when there is none.
QString DbValue(QSqlDatabase& Db, const QString& Statement);
