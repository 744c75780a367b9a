#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// What scripts/db knows of the server of DIR and hands to ombrit-db in its environment: the
// folder, the socket, the client tools, the source tree (schema/), the words that name the
// command to the administrator.
struct TqoDbSetup {
    QString Dir;           // DIR, absolute
    QString Socket;        // the server's socket
    QString AdminUser;     // the OS user: the administrator over the socket
    QString Client;        // mariadb
    QString Dump;          // mariadb-dump
    QString Source;        // the source tree: schema/, scripts/db
    QString Script;        // how the administrator runs scripts/db ($0)
    QString BackupFolder;  // $OMBRIT_BACKUP_DIR, else BackUp/ beside DIR
    QString LoaderPrefix;  // the names of this server's restores' accounts begin so
    QString CommandPid;    // the pid the command's lock names (scripts/db's, which execs us)
    QString RecordsDir() const { return Dir + QStringLiteral("/records"); }
    QString TmpDir() const { return Dir + QStringLiteral("/tmp"); }
};

// Read from the environment scripts/db sets; a setting missing stops the command.
TqoDbSetup DbSetupFromEnvironment(const QString& Dir);

// "db: Words" on stderr, as every line of the commands is said.
void Say(const QString& Words);

// The administrator's session over the socket, NO_BACKSLASH_ESCAPES added to its sql_mode (a
// text is quoted the one way SqlStr does, whatever it holds). Stops the command when the
// server does not answer.
QSqlDatabase AdminConnection(const TqoDbSetup& Setup, const QString& Name = QStringLiteral("admin"));
// A session of Account from its option file's password (a restore's loader).
QSqlDatabase AccountConnection(const TqoDbSetup& Setup, const QString& Name, const QString& User,
                               const QString& Password, const QString& Database);
// The server answers no more: killed or stopped under a command. A new session is tried.
bool ServerGone(const TqoDbSetup& Setup);

// A database's name as the server keeps it, in its tables of databases and grants: lower case
// where the server takes names so (lower_case_table_names), else as given. Compared by its bytes
// with what those tables hold, as the server tells databases apart.
QString ServerName(QSqlDatabase& Db, const QString& Database);
// Whether the server has the database Database (by its exact name, as the server compares it).
bool HasDatabase(QSqlDatabase& Db, const QString& Database);
// The base tables of Db, lower case.
QStringList TablesOf(QSqlDatabase& Admin, const QString& Db);
// Db dropped when it holds no table, view, routine or event; false (and Db kept) otherwise.
bool DropEmpty(QSqlDatabase& Admin, const QString& Db);
// The seconds a command waits for the workstations, or for a session, to let go of what it
// drops or locks: OMBRIT_DB_LOCK_WAIT, else 60.
int LockWaitSeconds();
// The sessions of this server that use Database: "user@host (connection N)".
QStringList SessionsIn(QSqlDatabase& Admin, const QString& Database);
// The database Db dropped (IF EXISTS), waiting at most LockWaitSeconds() for the sessions that
// hold its tables, said with their names; a wait that ends unfinished stops the command in
// words, Db left.
void DropDatabase(QSqlDatabase& Admin, const QString& Db);
// The account User@localhost dropped, its sessions ended first: a session outlives its account
// otherwise, and keeps the rights on its database that it read when it chose it.
void DropAccount(QSqlDatabase& Admin, const QString& User);
// The character set and collation every database of the program gets.
QString ProgramCharset();
// Size random letters and digits (lower case): a name of the command's own, or a password.
QString RandomWord(int Size);
// The last line of File that is not empty (a dump's closing line); empty when there is none.
QByteArray LastLineOf(const QString& File);
// The first five of Items on one line, and how many more there are.
QString Few(const QStringList& Items);
// Runs Program with Args, stdin inherited, stdout into Output and stderr into Errors when
// given (else inherited): its exit code, -1 when it did not run or was killed.
int RunTool(const QString& Program, const QStringList& Args, QByteArray* Output = nullptr, QByteArray* Errors = nullptr);
// What of the server, not of the statement, stopped a statement that ended in the error Code
// with the server's words Message: "the disk is full", "the server ran out of memory", "the
// connection to the server was lost"; empty when it is the statement's own. A table found
// full is the disk's only while the file system of DataDir (the server's data) is nearly full:
// a MEMORY table of a file's own fills up by itself.
QString ServerFailure(int Code, const QString& Message, const QString& DataDir);
// Whether the file system of Path has less than 64 MiB or a hundredth left.
bool DiskNearlyFull(const QString& Path);
