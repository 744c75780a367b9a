#pragma once
#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <functional>

// What the "Database Setting" dialog shows and returns. One Connect call hands the same
// values to each of its asks, so the user's choice about the default password holds for the
// next attempt of that call.
struct TqoDBSettingValues {
    QString HostName;
    QString UserName;
    QString Password;
    int Port = 0;
    QString DatabaseName;
    bool UseDefaultPassword = true;
};

// The program's one connection to the MariaDB server, over Qt's QMYSQL driver.
//
// Every open (the first and every reconnect) runs the session set-up: sql_mode
// STRICT_TRANS_TABLES, NO_BACKSLASH_ESCAPES, NO_ENGINE_SUBSTITUTION (SqlStr relies on the
// second), READ COMMITTED, time zone +7:00 and utf8mb4 with the collation
// utf8mb4_uca1400_ai_ci (case-insensitive, yet every emoji its own character, as in the
// schema). The driver's own automatic reconnect is never enabled: it would come back
// without that set-up.
class TqoDBMySQL : public QObject {
    Q_OBJECT
public:
    explicit TqoDBMySQL(QObject* Owner = nullptr);
    ~TqoDBMySQL() override;

    // Opens the connection. Not Silent: the "Database Setting" dialog comes first. A failed
    // attempt shows the dialog again until the values connect or the user cancels (false).
    // The parameters return the values last tried.
    bool Connect(QString& Database, QString& HostName, QString& User, QString& Password,
                 int& Port, bool Silent);
    // Closes the connection; false when closing failed.
    bool Disconnect();
    // Returns only once the connection is open again (the dialog is shown until it is).
    // An open transaction and the named locks it held are gone: the caller goes on in an
    // empty one that only rolls back (see StartTransaction), told in the words of
    // FaultText(ConnectionLost) unless a save that runs again (RunSave) is quiet. Without a prompt it tries
    // once with the values it had and returns whether that opened the connection.
    bool Reconnect();
    // How often the connection was opened again after it was lost. A window compares it
    // around a step to tell a statement cut off by a lost connection (which the reconnect
    // answers silently) from one that failed with an error shown.
    int Reconnects() const { return Reconnects_; }
    // How many failed statements were handled on this connection (HandleError and
    // HandleErrorText). A look-up compares it around its read to tell "none" from a read
    // that failed with its error shown (LookUp in qoTable.h).
    int Errors() const { return Errors_; }

    bool Connected() const;
    // A unix socket to connect through instead of host and port (empty: host and port).
    void SetUnixSocket(const QString& Socket) { UnixSocket_ = Socket; }
    QString UnixSocket() const { return UnixSocket_; }
    // The values of the open (or last tried) connection.
    QString DatabaseName() const { return Database_; }
    QString HostName() const { return HostName_; }
    QString User() const { return User_; }
    QString Password() const { return Password_; }
    int Port() const { return Port_; }

    // The Qt connection every TqoQuery runs on. Make a fresh QSqlQuery per statement:
    // a reconnect invalidates older ones.
    QSqlDatabase Handle() const;

    // Transactions. Statements outside one commit by themselves. Each returns false after
    // HandleError when its statement failed. Commit and Rollback also release the lock rows
    // taken by LockName inside the transaction.
    //
    // A transaction that met a failed statement (HandleError, HandleErrorText) or lost its
    // connection is rolled back at once, whole: MariaDB would undo only the failed statement
    // of a lock wait timeout, and a reconnect would let the rest run by itself. It goes on as
    // an empty transaction that only ends: Commit then rolls back and answers false, so a
    // caller that went on after the failure stores nothing either.
    //
    // While ConfirmCommits is above 0 (a save run by RunSave), Commit first writes the save's
    // mark, the running number of this connection's saves in its row of qoSYTandaSimpan.
    // When the connection is lost at COMMIT, the COMMIT may have taken: on the new connection
    // the mark is read under a shared lock (which waits while the lost session still ends its
    // transaction). So too on a cluster node for any error at COMMIT but a conflict: a node cut
    // off from the others answers one while they may commit the transaction; the mark is read
    // once the node (or another, through the reconnect) is ready and has applied the
    // cluster's writes. Found: the save took and Commit answers true. Not found: the server undid
    // it whole, told as a lost connection inside the transaction (a save run again may pass).
    // Not readable: nobody can say yet, and the user is told so and to look before saving
    // again. LostCommit tells which it was.
    bool StartTransaction();
    bool Commit();
    bool Rollback();
    bool InTransaction() const { return InTransaction_; }
    int ConfirmCommits = 0;
    enum class TLostCommit { None, Taken, Undone, Unknown };
    // What the last COMMIT cut off by a lost connection came to since ClearConflict.
    TLostCommit LostCommit() const { return LostCommit_; }
    static QString LostCommitUnknownText();
    // Tests cut the connection at a confirmed COMMIT: TestBeforeCommit runs just before it;
    // TestAnswerLost runs once the server has committed and, answering true, makes its answer
    // count as lost with the connection (the server took it, the workstation never heard), or
    // as TestAnswerError when one is set (the server took it and answered that error).
    std::function<void()> TestBeforeCommit;
    std::function<bool()> TestAnswerLost;
    QSqlError TestAnswerError;

    // Locks the row of Name in the lock table (qosylock) for the rest of the current
    // transaction, SELECT ... FOR UPDATE, and writes it: on one server another workstation
    // locking the same name waits up to TimeoutSeconds; on a cluster the later of two such
    // transactions fails at COMMIT (a conflict). No server-wide named lock (GET_LOCK),
    // which a cluster refuses. False outside a transaction, on timeout (with an error box)
    // or on a failed statement.
    bool LockName(const QString& Name, int TimeoutSeconds = 30);

    // The server runs as a cluster node (wsrep_on): then every transaction and read waits
    // until the node has applied what the cluster committed before it.
    bool Cluster() const { return Cluster_; }
    // Select read without that wait on a cluster node, as it is elsewhere: for reads that
    // cannot be late in a way that matters (the connection's probe, the records of the seldom
    // changed reference masters; a save re-reads what it relies on inside its transaction).
    // Each wait costs a round through the cluster while other nodes write. Not for a read
    // that goes before a write outside a transaction: such a write does not wait itself.
    QString Unwaited(const QString& Select) const;
    // A save's reads outside its transaction on a cluster node (TqoOneWait around the save):
    // the first waits for the node, the later ones read the node as that wait left it or
    // newer, as if the save had read them all at that moment; on one server they are as many
    // moments apart. What the save relies on it reads again inside its transaction, whose
    // START TRANSACTION always waits. A reconnect waits again.
    // ReadText: Select as a read runs it now; ReadDone: after that text ran.
    QString ReadText(const QString& Select) const;
    void ReadDone(const QString& Text);

    // What a failed statement means to the clerk. The last three end the transaction whole
    // and a save run again may succeed:
    //  - Conflict: another workstation's write came first, a deadlock or on a cluster a
    //    conflict found when the commit was certified (1213);
    //  - LockTimeout: a row another workstation holds was not let go in time (1205);
    //  - NodeLost: the cluster lost a node while the transaction was written (1180, the
    //    replication's "Primary Component" and WSREP errors).
    // ConnectionLost (IsConnectionLost) is answered by the reconnect; it counts as one of
    // them only where it cut off an open transaction, which the server undid whole (not at
    // COMMIT, which may have taken).
    enum class TFault { Other, ConnectionLost, Conflict, LockTimeout, NodeLost };
    static TFault FaultOf(const QSqlError& Error);
    static TFault FaultOfText(const QString& Message);
    // The clerk's words for a fault that may pass when run again; empty for Other.
    static QString FaultText(TFault Fault);
    // Such a fault met by a look-up outside a transaction (TqoReading: a lock or a cluster
    // node's wait run out): nothing was being stored, so the clerk is told that the data
    // cannot be read now, naming What. Said once, and no save runs again for it.
    static QString ReadFaultText(const QString& What = QString());
    static bool IsConflict(const QSqlError& Error);
    // Whether such a fault (Conflict, LockTimeout, NodeLost) happened since ClearConflict.
    // While QuietConflicts is above 0 it shows no error box: the save that may run again
    // (RunSave) tells the user.
    bool Conflict() const { return Conflict_; }
    // The last such fault met.
    TFault LastFault() const { return LastFault_; }
    void ClearConflict()
    {
        Conflict_ = false;
        LostCommit_ = TLostCommit::None;
    }
    int QuietConflicts = 0;
    // The error box of a save given up after such a fault: the words of the last one met.
    void ShowConflict();
    static QString ConflictText();

    // The characters a text column of Table holds (VARCHAR(n): n), read from the server's
    // information_schema once per table; 0 for no text column or when it could not be read.
    int TextWidth(const QString& Table, const QString& Column);

    // Lost or refused connection, told by the client's error code (2002, 2003, 2006, 2013,
    // 1317, 1927).
    static bool IsConnectionLost(const QSqlError& Error);
    // The same, where only a message text is at hand: the texts the system has always
    // matched ("MySQL server has gone away", ...) and the MariaDB client's words for them,
    // as exact, case-sensitive substrings.
    static bool IsConnectionLostText(const QString& Message);

    // The one error handling of every statement: a lost connection leads to Reconnect and
    // shows nothing (true); a text too long for its column a warning naming the column; a
    // conflict, lock wait timeout or lost node the clerk's words of FaultText; any other
    // error the server's words in the error box (false). Inside a transaction it is rolled
    // back first (see StartTransaction).
    bool HandleError(const QSqlError& Error);
    bool HandleErrorText(const QString& Message);

    // How the settings are asked: receives the values last tried, answers whether the user
    // accepted them (then with the user's values). The connection knows no window: the
    // program installs one that shows the "Database Setting" dialog. Without a prompt every
    // ask counts as cancelled.
    using TPrompt = std::function<bool(TqoDBSettingValues& Values)>;
    void SetPrompt(TPrompt Prompt) { Prompt_ = std::move(Prompt); }

private:
    bool open(const QString& Database, const QString& HostName, const QString& User,
              const QString& Password, int Port);
    bool sessionSetUp();
    bool exec(const QString& Text, QSqlError* Error = nullptr);
    void releaseLocks();
    // The transaction met a failure: rolled back now, the session left in an empty one.
    void failTransaction();
    bool handle(TFault Fault, const QString& Message);
    // The save's mark, inside the transaction; false after HandleError.
    bool writeMark();
    // The COMMIT of mark Urut_ lost its answer with the connection, or got an answer that
    // proves nothing (Open: the connection is still open): what became of it.
    bool confirmLost(bool Open);
    // Whether the failed COMMIT may have taken all the same.
    bool outcomeUnknown(const QSqlError& Error) const;

    QString ConnectionName_;
    QString UnixSocket_;
    QString Database_, HostName_, User_, Password_;
    int Port_ = 0;
    bool InTransaction_ = false;
    QStringList Locks_;
    TPrompt Prompt_;
    // Table (lower case) -> column (lower case) -> width.
    QHash<QString, QHash<QString, int>> TextWidths_;
    int Reconnects_ = 0;
    int Errors_ = 0;
    bool Cluster_ = false;
    // TqoOneWait scopes open, and whether a read or START TRANSACTION waited in them.
    int OneWait_ = 0;
    bool CaughtUp_ = false;
    friend class TqoOneWait;
    // What the look-up running now reads (TqoReading); null outside one.
    QString Reading_;
    friend class TqoReading;
    bool Conflict_ = false;
    bool Failed_ = false;
    TFault LastFault_ = TFault::Conflict;
    TLostCommit LostCommit_ = TLostCommit::None;
    // This connection's row of qoSYTandaSimpan and the mark of its last save.
    QString Sesi_;
    qint64 Urut_ = 0;
};


// One save of a window on a cluster node waits for the node once (see TqoDBMySQL::ReadText).
class TqoOneWait {
public:
    explicit TqoOneWait(TqoDBMySQL* Connection) : Connection_(Connection) { ++Connection_->OneWait_; }
    ~TqoOneWait()
    {
        if (--Connection_->OneWait_ == 0)
            Connection_->CaughtUp_ = false;
    }
    TqoOneWait(const TqoOneWait&) = delete;
    TqoOneWait& operator=(const TqoOneWait&) = delete;

private:
    TqoDBMySQL* Connection_;
};

// A look-up of what the clerk typed names what it reads, as its refusals name it ("Customer
// C001"): should its read time out on a lock or on the cluster node's wait, the clerk is told
// that this look-up cannot be done now (TqoDBMySQL::ReadFaultText), and the caller keeps
// the typed code.
class TqoReading {
public:
    TqoReading(TqoDBMySQL* Connection, const QString& What) : Connection_(Connection), Former_(Connection->Reading_)
    {
        Connection_->Reading_ = What.isNull() ? QStringLiteral("") : What;
    }
    ~TqoReading() { Connection_->Reading_ = Former_; }
    TqoReading(const TqoReading&) = delete;
    TqoReading& operator=(const TqoReading&) = delete;

private:
    TqoDBMySQL* Connection_;
    QString Former_;
};

// Runs a read again once when it failed because the connection was lost and came back
// meanwhile (the reconnect shows nothing, so the caller could not tell it from "none"):
// reading twice changes nothing. Never for writes, whose lost commit may have taken.
inline bool ReadAgainAfterReconnect(TqoDBMySQL* Connection, const std::function<bool()>& Read)
{
    const int reconnects = Connection->Reconnects();
    return Read() || (Connection->Reconnects() != reconnects && Read());
}

// A code typed into a line, taken again when its look-up was cut off by a lost connection that
// came back meanwhile: the typed line is not lost. A take reads before it changes the line.
// Its look-up is named Subject and the code, as its refusals name it ("Kode barang B01").
inline std::function<bool(const QString&)> TakenAgainAfterReconnect(TqoDBMySQL* Connection, const QString& Subject,
                                                                    std::function<bool(const QString&)> Take)
{
    return [Connection, Subject, Take = std::move(Take)](const QString& Kode) {
        const TqoReading reading(Connection, Subject + u' ' + Kode.trimmed().toUpper());
        return ReadAgainAfterReconnect(Connection, [&] { return Take(Kode); });
    };
}
