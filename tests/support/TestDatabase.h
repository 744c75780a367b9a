#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace ombrit::test {

// Where the test command's private server listens (OMBRIT_DB_* in the environment).
struct DbParams {
    QString socket;
    QString host;
    int port = 0;
    QString user;
    QString password;
};

// Reads the server's address from the environment; a missing server fails the test run.
// On a cluster (OMBRIT_DB_NODES, scripts/test --cluster) each call answers the next node,
// or Node (counted from 0) when given, or the node of pinNode.
DbParams dbParams(int Node = -1);
// The nodes of the cluster the tests run on; 0 on one server.
int clusterNodes();
// From now on every new connection of this process goes to Node (counted from 0).
void pinNode(int Node);
// The node (counted from 0) whose socket is Socket; -1 on one server.
int nodeOf(const QString& Socket);

// This test binary's own database, created fresh from schema/ on first use and dropped
// when the binary ends; in a child workstation (OMBRIT_TEST_DATABASE set) its parent's.
QString databaseName();

// A QMYSQL connection to the test database with the system's session set-up.
// The name defaults to the one connection the tests share.
QSqlDatabase openConnection(const QString& connectionName = QStringLiteral("ombrit_test"),
                            const QString& database = databaseName());

// Ends the session of Program (the program's own connection) from a second connection, as a
// server restart or a dropped network would: Program's next statement finds it lost.
void killSession(const QSqlDatabase& Program);
// Ends every session of the program's account on Database, on every node, as a server killed
// and restarted would: the windows' connections and those a lease opened of its own.
void killProgramSessions(const QString& Database = databaseName());

// One statement of the test itself, outside the classes under test, on Db (by default the
// tests' own connection). A failing statement fails the test, naming the statement and the
// server's words, and returns false. On a cluster it returns once every node has applied it.
bool exec(const QString& Sql, const QSqlDatabase& Db = openConnection());
// Empties Table for a test's own rows, as exec does. On one server TRUNCATE (its ids count
// from the start again); on a cluster DELETE: TRUNCATE is DDL there, run in total order on
// every node, and one that meets a transaction on the table committing on its node stalls the
// whole cluster (every node waits for it). Ids then go on where they were.
bool clearTable(const QString& Table, const QSqlDatabase& Db = openConnection());
// The first column of the first row, decimals as exact text; an invalid QVariant when there
// is no row. A failing statement fails the test.
QVariant scalar(const QString& Sql, const QSqlDatabase& Db = openConnection());
// The same as text; "<none>" when there is no row.
QString scalarText(const QString& Sql, const QSqlDatabase& Db = openConnection());
// Every row, its columns joined by '|', decimals as exact text, in the statement's order.
// A failing statement fails the test.
QStringList rowTexts(const QString& Sql, const QSqlDatabase& Db = openConnection());

// Splits an SQL script into statements (quotes and comments respected).
QStringList splitSqlScript(const QString& text);

// Runs every statement of an SQL script; fills error with the failing statement.
bool execSqlScript(QSqlDatabase& db, const QString& text, QString* error = nullptr);

// Drops and recreates this binary's database from schema/ (for tests that need a clean slate).
void resetDatabase();

// Drops this binary's database (called once when the test binary ends).
void dropDatabase();

// The table names of the current test database, lower case.
QStringList tableNames(QSqlDatabase& db);

QString sourceDir();

// The folder of the test server (scripts/db's DIR): the parent of the server's data folder.
QString serverFolder();

// The program's own account on `database`, made by the scripts as the run command makes it
// (scripts/db account): the password through stdin. On the test server, or on the server of
// scripts/db's Folder when given. Empty when done, else the script's words.
QString createProgramAccount(const QString& database, const QString& user, const QString& password,
                             const QString& Folder = QString());

// The account the windows under test connect with: the program's own on Database, with the
// rights the run command gives it and no more, made once by this test binary (a child
// workstation uses its parent's) and dropped when the binary ends.
struct ProgramAccount {
    QString user;
    QString password;
};
ProgramAccount programAccount(const QString& Database = databaseName());

}  // namespace ombrit::test
