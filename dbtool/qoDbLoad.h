#pragma once
#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The load of a backup into its copy, as the account made for it, watched.
struct TqoLoad {
    QString File;        // the backup, judged by CheckBackupText
    QString OwnDb;       // the dump's own database, as CheckBackupText said it
    QString Stage;       // the copy it is loaded into
    QString LoaderUser;  // the account that loads it (localhost), whose rights end at Stage
    QString OptionFile;  // that account's option file: the client reads its password there alone
    QString Client;      // the client program (mariadb)
    int BoundSeconds = 600;
    QString DataDir;     // the server's data: whether its disk is full
};

// The server went away during the load: nothing of the file was judged.
struct TqoLoadGone {};
// The load stopped at a failure of the server's (ServerFailure: a full disk, its memory, a lost
// connection), not at the file's: What says which, Words are the server's own.
struct TqoLoadServerFailure {
    QString What;
    QString Words;
};

// The seconds one statement of a backup may run in its load, and its statements may sleep or
// wait in all: OMBRIT_DB_LOAD_WAIT, 600 when it is not a whole number above 0.
int LoadBoundSeconds();

// Feeds File, rewritten by TqoBackupScan's load, to one client process run as the loader from its
// option file (--binary-mode: the file's bytes go to the server as they are, and a client
// command in it is none; --local-infile=0: the client sends no file of the host), and watches it
// on a connection of its own opened like Admin: a statement seen running BoundSeconds is ended,
// and so is the load once its statements were seen sleeping or waiting, or running other than a
// dump's plain work, BoundSeconds in all. A transaction the load left prepared (XA) is rolled
// back. Throws TqoDbStop with why the file was refused (the words after "is not a whole backup
// of a database: "), TqoLoadGone when the server went away, TqoLoadServerFailure when it failed.
void LoadBackup(const TqoLoad& Load, QSqlDatabase& Admin);

// The server's prepared transactions (XA), each as XA ROLLBACK takes it: its two parts as
// hexadecimal literals and its format's number, made from XA RECOVER's bytes.
QStringList PreparedXa(QSqlDatabase& Admin);

// Why the load of File stopped, from the client's words Errors: the line of File the refused
// statement begins on, the statement's start (a statement of rows can be half a megabyte) and
// the server's words; else the client's last words.
QString LoadError(const QString& File, const QByteArray& Errors);
