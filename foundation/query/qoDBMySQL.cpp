#include "foundation/query/qoDBMySQL.h"

#include <QAtomicInt>
#include <algorithm>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

#include "foundation/query/qoColumnCaptions.h"
#include "foundation/query/qoReadStep.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/query/qoTimeouts.h"
#include "platform/ui/qoDialogService.h"

namespace {

const char* const kSessionSetUp[] = {
    "SET SESSION sql_mode = 'STRICT_TRANS_TABLES,NO_BACKSLASH_ESCAPES,NO_ENGINE_SUBSTITUTION'",
    "SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED",
    "SET time_zone = '+7:00'",
    "SET NAMES utf8mb4 COLLATE utf8mb4_uca1400_ai_ci",
    // Month names of DATE_FORMAT's %M on slips and reports: "Januari" ...
    "SET lc_time_names = 'id_ID'",
    // The stock engine keeps its remainder tables in memory; they grow with the open receipts
    // and notes. The server's 16 MB default would fail a large company's stock report.
    "SET SESSION max_heap_table_size = 268435456",
};

// A node cut off from the others, or still taking their state, accepts a connection but
// refuses every statement (1047): such an open fails, so the dialog can name another node.
bool nodeReady(const QSqlDatabase& Db)
{
    QSqlQuery q(Db);
    return q.exec(QStringLiteral("SHOW STATUS LIKE 'wsrep_ready'")) && q.next() &&
           q.value(1).toString().compare(QLatin1String("ON"), Qt::CaseInsensitive) == 0;
}

QString newConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("qoDBMySQL_%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

}  // namespace

TqoDBMySQL::TqoDBMySQL(QObject* Owner)
    : QObject(Owner), ConnectionName_(newConnectionName()), Sesi_(QUuid::createUuid().toString(QUuid::Id128))
{
    setObjectName(QStringLiteral("qoDBMySQL"));
    QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), ConnectionName_);
}

TqoDBMySQL::~TqoDBMySQL()
{
    {
        QSqlDatabase db = QSqlDatabase::database(ConnectionName_, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(ConnectionName_);
}

QSqlDatabase TqoDBMySQL::Handle() const
{
    return QSqlDatabase::database(ConnectionName_, false);
}

bool TqoDBMySQL::Connected() const
{
    return Handle().isOpen();
}

bool TqoDBMySQL::exec(const QString& Text, QSqlError* Error)
{
    QSqlQuery q(Handle());
    if (q.exec(Text))
        return true;
    if (Error)
        *Error = q.lastError();
    return false;
}

bool TqoDBMySQL::sessionSetUp()
{
    for (const char* s : kSessionSetUp)
        if (!exec(QString::fromLatin1(s)))
            return false;
    // On a cluster node a transaction and every read first wait until the node has applied
    // what the cluster committed before, so a save sees the rows another node just wrote.
    QSqlQuery q(Handle());
    if (!q.exec(QStringLiteral("SHOW VARIABLES LIKE 'wsrep_on'")))
        return false;
    Cluster_ = q.next() && q.value(1).toString().compare(QLatin1String("ON"), Qt::CaseInsensitive) == 0;
    CaughtUp_ = false;
    return !Cluster_ || (nodeReady(Handle()) && exec(QStringLiteral("SET SESSION wsrep_sync_wait = 1")));
}

namespace {
const QLatin1String kSetStatement("SET STATEMENT ");
const QLatin1String kNoWait("SET STATEMENT wsrep_sync_wait = 0");
}  // namespace

QString TqoDBMySQL::Unwaited(const QString& Select) const
{
    if (!Cluster_ || Select.startsWith(kNoWait))
        return Select;
    // A statement that sets variables of its own takes the wait's in its list.
    if (Select.startsWith(kSetStatement, Qt::CaseInsensitive))
        return kNoWait + QStringLiteral(", ") + Select.mid(kSetStatement.size());
    return kNoWait + QStringLiteral(" FOR ") + Select;
}

QString TqoDBMySQL::ReadText(const QString& Select) const
{
    return OneWait_ > 0 && CaughtUp_ && !InTransaction_ ? Unwaited(Select) : Select;
}

void TqoDBMySQL::ReadDone(const QString& Text)
{
    if (OneWait_ > 0 && Cluster_ && !InTransaction_ && !Text.startsWith(kNoWait))
        CaughtUp_ = true;
}

TqoTimeouts& ConnectionTimeouts()
{
    static TqoTimeouts timeouts;
    return timeouts;
}

bool TqoDBMySQL::open(const QString& Database, const QString& HostName, const QString& User,
                      const QString& Password, int Port)
{
    QSqlDatabase db = Handle();
    if (db.isOpen())
        db.close();
    Database_ = Database;
    HostName_ = HostName;
    User_ = User;
    Password_ = Password;
    Port_ = Port;
    InTransaction_ = false;
    Failed_ = false;
    Locks_.clear();
    TextWidths_.clear();
    Cluster_ = false;
    db.setDatabaseName(Database);
    // The client library takes the socket only for the host "localhost".
    db.setHostName(UnixSocket_.isEmpty() ? HostName : QStringLiteral("localhost"));
    db.setUserName(User);
    db.setPassword(Password);
    db.setPort(Port > 0 ? Port : -1);
    // A server that stalls answers as a lost connection does, with the reconnect dialog,
    // instead of freezing the window.
    QString options = QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=10;MYSQL_OPT_READ_TIMEOUT=%1;"
                                     "MYSQL_OPT_WRITE_TIMEOUT=%2")
                          .arg(std::max(1, ConnectionTimeouts().Read))
                          .arg(std::max(1, ConnectionTimeouts().Write));
    if (!UnixSocket_.isEmpty())
        options += QStringLiteral(";UNIX_SOCKET=") + UnixSocket_;
    db.setConnectOptions(options);
    if (!db.open())
        return false;
    if (!sessionSetUp()) {
        db.close();
        return false;
    }
    return true;
}

bool TqoDBMySQL::Connect(QString& Database, QString& HostName, QString& User, QString& Password,
                         int& Port, bool Silent)
{
    TqoDBSettingValues values;
    auto ask = [&]() {
        if (!Prompt_)
            return false;
        values.HostName = HostName;
        values.UserName = User;
        values.Password = Password;
        values.Port = Port;
        values.DatabaseName = Database;
        if (!Prompt_(values))
            return false;
        HostName = values.HostName;
        User = values.UserName;
        Password = values.Password;
        Port = values.Port;
        Database = values.DatabaseName;
        return true;
    };

    bool proceed = Silent || ask();
    bool connected = false;
    while (proceed && !connected) {
        connected = open(Database, HostName, User, Password, Port);
        if (!connected)
            proceed = ask();
    }
    return connected;
}

bool TqoDBMySQL::Disconnect()
{
    InTransaction_ = false;
    Failed_ = false;
    Locks_.clear();
    QSqlDatabase db = Handle();
    db.close();
    return !db.isOpen();
}

bool TqoDBMySQL::Reconnect()
{
    // The transaction went with the connection; what its caller writes next must not
    // commit by itself on the new one.
    const bool wasInTransaction = InTransaction_;
    QString database = Database_, host = HostName_, user = User_, password = Password_;
    int port = Port_;
    bool connected = true;
    if (!Prompt_) {
        // Nobody to ask: one more try with the same values, then the caller hears the truth.
        Disconnect();
        connected = Connect(database, host, user, password, port, true);
    } else {
        do {
            Disconnect();
        } while (!Connect(database, host, user, password, port, false));
        ++Reconnects_;
    }
    if (connected && wasInTransaction && exec(QStringLiteral("START TRANSACTION"))) {
        InTransaction_ = true;
        Failed_ = true;
        // The server undid it whole before COMMIT was asked for: safe to run again.
        Conflict_ = true;
        LastFault_ = TFault::ConnectionLost;
        if (QuietConflicts == 0)
            Dialogs().Message(TqoDialogService::Error, QStringLiteral("Error"), FaultText(TFault::ConnectionLost),
                              TqoDialogService::Ok);
    }
    return connected;
}

// Also a server that cannot serve now: a cluster node not ready for application use (1047),
// a server shutting down (1053).
bool TqoDBMySQL::IsConnectionLost(const QSqlError& Error)
{
    static const QStringList codes = {"2002", "2003", "2006", "2013", "1317", "1927", "1047", "1053"};
    return codes.contains(Error.nativeErrorCode().trimmed());
}

bool TqoDBMySQL::IsConnectionLostText(const QString& Message)
{
    static const char* const texts[] = {
        "MySQL server has gone away",
        "Can't connect to MySQL server",
        "Query execution was interrupted",
        "Lost connection to MySQL server during query",
        "Server has gone away",
        "Lost connection to server during query",
        "Can't connect to server",
        "Can't connect to local server",
        "Connection was killed",
        "WSREP has not yet prepared node for application use",
        "Server shutdown in progress",
    };
    for (const char* t : texts)
        if (Message.contains(QLatin1String(t), Qt::CaseSensitive))
            return true;
    return false;
}

TqoDBMySQL::TFault TqoDBMySQL::FaultOf(const QSqlError& Error)
{
    if (IsConnectionLost(Error))
        return TFault::ConnectionLost;
    const QString code = Error.nativeErrorCode().trimmed();
    if (code == QLatin1String("1213"))
        return TFault::Conflict;
    if (code == QLatin1String("1205"))
        return TFault::LockTimeout;
    // "Got error ... during COMMIT": the replication could not take the transaction.
    if (code == QLatin1String("1180"))
        return TFault::NodeLost;
    return FaultOfText(Error.text());
}

TqoDBMySQL::TFault TqoDBMySQL::FaultOfText(const QString& Message)
{
    if (IsConnectionLostText(Message))
        return TFault::ConnectionLost;
    if (Message.contains(QLatin1String("Deadlock found when trying to get lock")) ||
        Message.contains(QLatin1String("WSREP detected deadlock/conflict")))
        return TFault::Conflict;
    if (Message.contains(QLatin1String("Lock wait timeout exceeded")))
        return TFault::LockTimeout;
    if (Message.contains(QLatin1String("Primary Component")) ||
        Message.contains(QLatin1String("streaming replication")) ||
        Message.contains(QLatin1String("WSREP"), Qt::CaseInsensitive))
        return TFault::NodeLost;
    return TFault::Other;
}

QString TqoDBMySQL::FaultText(TFault Fault)
{
    switch (Fault) {
    case TFault::ConnectionLost:
        return QStringLiteral("Hubungan ke server database terputus, proses dibatalkan dan tidak ada yang "
                              "tersimpan. Silakan ulangi.");
    case TFault::Conflict:
        return ConflictText();
    case TFault::LockTimeout:
        return QStringLiteral("Data ini sedang dipakai pemakai lain terlalu lama, proses dibatalkan dan "
                              "tidak ada yang tersimpan. Silakan ulangi beberapa saat lagi.");
    case TFault::NodeLost:
        return QStringLiteral("Hubungan server database dengan server lain di cluster terputus, proses "
                              "dibatalkan dan tidak ada yang tersimpan. Silakan ulangi; bila terulang, "
                              "hubungi administrator database.");
    default:
        return QString();
    }
}

QString TqoDBMySQL::ReadFaultText(const QString& What)
{
    return QStringLiteral("Data %1tidak dapat dibaca sekarang karena sedang dikunci atau ditunggu server database. "
                          "Silakan ulangi beberapa saat lagi.")
        .arg(What.isEmpty() ? QString() : What + u' ');
}

void TqoDBMySQL::failTransaction()
{
    // Nothing of it stays, and its locks go now, not once the clerk has read the box.
    exec(QStringLiteral("ROLLBACK"));
    releaseLocks();
    Failed_ = true;
    exec(QStringLiteral("START TRANSACTION"));
}

bool TqoDBMySQL::handle(TFault Fault, const QString& Message)
{
    ++Errors_;
    if (Fault == TFault::ConnectionLost)
        return Reconnect();
    // A look-up's read outside a transaction stored nothing and is no save to run again.
    const bool read = !InTransaction_ && !Reading_.isNull();
    if (InTransaction_)
        failTransaction();
    if (read && Fault != TFault::Other) {
        if (TqoReadStep::Tell(this))
            Dialogs().Message(TqoDialogService::Error, QStringLiteral("Error"), ReadFaultText(Reading_),
                              TqoDialogService::Ok);
        return false;
    }
    const QString words = FaultText(Fault);
    if (Fault != TFault::Other) {
        Conflict_ = true;
        LastFault_ = Fault;
        // A save that will run again tells the user itself, if at all.
        if (QuietConflicts > 0)
            return false;
    }
    Dialogs().Message(TqoDialogService::Error, QStringLiteral("Error"), words.isEmpty() ? Message : words,
                      TqoDialogService::Ok);
    return false;
}

bool TqoDBMySQL::HandleErrorText(const QString& Message)
{
    return handle(FaultOfText(Message), Message);
}

bool TqoDBMySQL::IsConflict(const QSqlError& Error)
{
    return FaultOf(Error) == TFault::Conflict;
}

void TqoDBMySQL::ShowConflict()
{
    Dialogs().Message(TqoDialogService::Error, QStringLiteral("Error"), FaultText(LastFault_),
                      TqoDialogService::Ok);
}

QString TqoDBMySQL::ConflictText()
{
    return QStringLiteral("Data ini sedang disimpan bersamaan oleh pemakai lain, data belum "
                          "disimpan. Silakan simpan lagi.");
}

bool TqoDBMySQL::HandleError(const QSqlError& Error)
{
    // The server's "Data too long for column 'X' at row n" (1406), in the users' words, the
    // column named as the saving window shows it.
    if (Error.nativeErrorCode() == QLatin1String("1406")) {
        ++Errors_;
        if (InTransaction_)
            failTransaction();
        const QRegularExpressionMatch column =
            QRegularExpression(QStringLiteral("column '([^']*)'")).match(Error.databaseText());
        Dialogs().Message(TqoDialogService::Warning, QStringLiteral("Warning"),
                          QStringLiteral("Isian %1 terlalu panjang, data tidak bisa disimpan.")
                              .arg(column.hasMatch() ? TqoColumnCaptions::Of(column.captured(1)) : QString()),
                          TqoDialogService::Ok);
        return false;
    }
    return handle(FaultOf(Error), Error.text());
}

int TqoDBMySQL::TextWidth(const QString& Table, const QString& Column)
{
    const QString table = Table.toLower();
    auto known = TextWidths_.constFind(table);
    if (known == TextWidths_.constEnd()) {
        // Text types count bytes, four to a character at most: what any text fits in.
        QSqlQuery q(Handle());
        if (!q.exec(QStringLiteral("SELECT COLUMN_NAME, Least(CHARACTER_MAXIMUM_LENGTH, "
                                   "CHARACTER_OCTET_LENGTH DIV 4) FROM information_schema.COLUMNS "
                                   "WHERE TABLE_SCHEMA = Database() AND TABLE_NAME = ") +
                    SqlStr(table) + QStringLiteral(" AND CHARACTER_MAXIMUM_LENGTH IS NOT NULL"))) {
            HandleError(q.lastError());
            return 0;
        }
        QHash<QString, int> widths;
        while (q.next())
            widths.insert(q.value(0).toString().toLower(), q.value(1).toInt());
        known = TextWidths_.insert(table, widths);
    }
    return known->value(Column.toLower(), 0);
}

bool TqoDBMySQL::StartTransaction()
{
    QSqlError error;
    if (!exec(QStringLiteral("START TRANSACTION"), &error)) {
        HandleError(error);
        return false;
    }
    InTransaction_ = true;
    Failed_ = false;
    CaughtUp_ = OneWait_ > 0 && Cluster_;
    // On a cluster START TRANSACTION waited until the node applied what the cluster committed
    // before it; the node does not wait again for the reads inside (wsrep_sync_wait leaves
    // them alone in an open transaction), and need not: a re-check reads under a lock row
    // that a competing save writes too, and a save that read too early meets it at
    // certification and runs again.
    return true;
}

void TqoDBMySQL::releaseLocks()
{
    // The lock rows are released by the transaction's end itself.
    Locks_.clear();
}

bool TqoDBMySQL::writeMark()
{
    QSqlError error;
    if (exec(QStringLiteral("INSERT INTO qoSYTandaSimpan (Sesi, Urut, TglSimpan) VALUES (") + SqlStr(Sesi_) +
                 QStringLiteral(", ") + QString::number(Urut_ + 1) +
                 QStringLiteral(", Now()) ON DUPLICATE KEY UPDATE Urut = VALUES(Urut), TglSimpan = VALUES(TglSimpan)"),
             &error)) {
        ++Urut_;
        return true;
    }
    HandleError(error);
    return false;
}

bool TqoDBMySQL::confirmLost(bool Open)
{
    ++Errors_;
    enum { Read, Unreadable, LostAgain } state = LostAgain;
    bool taken = false;
    const auto read = [&] {
        QSqlQuery q(Handle());
        if (q.exec(QStringLiteral("SET STATEMENT innodb_lock_wait_timeout = ") +
                   QString::number(std::max(1, ConnectionTimeouts().CommitCheck)) +
                   QStringLiteral(" FOR SELECT Urut FROM qoSYTandaSimpan WHERE Sesi = ") + SqlStr(Sesi_) +
                   QStringLiteral(" LOCK IN SHARE MODE"))) {
            state = Read;
            taken = q.next() && q.value(0).toLongLong() == Urut_;
        } else {
            state = IsConnectionLost(q.lastError()) ? LostAgain : Unreadable;
        }
    };
    // Still open, the session reads the mark once its transaction surely ended (a session
    // still inside it would find its own mark); a node that left the cluster's primary
    // component refuses the read as not ready, and the mark is read on a new connection.
    if (Open && exec(QStringLiteral("ROLLBACK")))
        read();
    // Lost again while reading, the mark is read once more on the next connection.
    for (int tries = 0; tries < 3 && state == LostAgain && Reconnect(); ++tries)
        read();
    if (state == Read && taken) {
        LostCommit_ = TLostCommit::Taken;
        return true;
    }
    if (state == Read) {
        // As a transaction cut off before its COMMIT: nothing of it stayed.
        LostCommit_ = TLostCommit::Undone;
        Conflict_ = true;
        LastFault_ = TFault::ConnectionLost;
        if (QuietConflicts == 0)
            ShowConflict();
        return false;
    }
    LostCommit_ = TLostCommit::Unknown;
    Dialogs().Message(TqoDialogService::Error, QStringLiteral("Error"), LostCommitUnknownText(), TqoDialogService::Ok);
    return false;
}

bool TqoDBMySQL::outcomeUnknown(const QSqlError& Error) const
{
    if (IsConnectionLost(Error))
        return true;
    // A cluster node answers an error at COMMIT also when it left the primary component while
    // the others got the transaction (they commit it): only a conflict found at
    // certification, or another node's write of the same key, proves it undone.
    return Cluster_ && FaultOf(Error) != TFault::Conflict && Error.nativeErrorCode().trimmed() != QLatin1String("1062");
}

QString TqoDBMySQL::LostCommitUnknownText()
{
    return QStringLiteral("Koneksi ke database terputus saat data disimpan, dan belum dapat dipastikan data sudah "
                          "tersimpan atau belum. Periksa daftarnya sebelum menyimpan lagi.");
}

bool TqoDBMySQL::Commit()
{
    // Its failure has been told already.
    if (Failed_) {
        Rollback();
        return false;
    }
    const bool confirm = ConfirmCommits > 0;
    if (confirm && !writeMark()) {
        if (InTransaction_)
            Rollback();
        return false;
    }
    if (confirm && TestBeforeCommit)
        TestBeforeCommit();
    QSqlError error;
    bool ok = exec(QStringLiteral("COMMIT"), &error);
    if (ok && confirm && TestAnswerLost && TestAnswerLost()) {
        ok = false;
        error = TestAnswerError.isValid()
                    ? TestAnswerError
                    : QSqlError(QStringLiteral("Lost connection to server during query"), QString(),
                                QSqlError::ConnectionError, QStringLiteral("2013"));
    }
    InTransaction_ = false;
    if (!ok && confirm && outcomeUnknown(error)) {
        releaseLocks();
        return confirmLost(!IsConnectionLost(error));
    }
    // A session's first save clears the rows of sessions gone for long; a failure here (a
    // conflict with another session doing the same) leaves them to the next one.
    if (ok && confirm && Urut_ == 1)
        exec(QStringLiteral("DELETE FROM qoSYTandaSimpan WHERE TglSimpan < Now() - INTERVAL 30 DAY"));
    if (!ok) {
        // A commit that failed leaves nothing half done behind for the next statement.
        if (!IsConnectionLost(error))
            exec(QStringLiteral("ROLLBACK"));
        // On a cluster a duplicate key at COMMIT is a conflict too: every statement passed on
        // its own node, and another node's write of the same key came first.
        if (Cluster_ && error.nativeErrorCode().trimmed() == QLatin1String("1062")) {
            Conflict_ = true;
            LastFault_ = TFault::Conflict;
            if (QuietConflicts > 0)
                ++Errors_;
            else
                HandleErrorText(error.text());
        } else {
            HandleError(error);
        }
    }
    releaseLocks();
    return ok;
}

bool TqoDBMySQL::Rollback()
{
    QSqlError error;
    const bool ok = exec(QStringLiteral("ROLLBACK"), &error);
    InTransaction_ = false;
    Failed_ = false;
    if (!ok)
        HandleError(error);
    releaseLocks();
    return ok;
}

bool TqoDBMySQL::LockName(const QString& Name, int TimeoutSeconds)
{
    if (!InTransaction_) {
        HandleErrorText(QStringLiteral("Penguncian %1 hanya dapat dilakukan di dalam transaksi.")
                            .arg(Name));
        return false;
    }
    const QString name = Name.toLower().left(100);
    if (Locks_.contains(name))
        return true;
    // The row is locked for the rest of the transaction and written: on one server a second
    // transaction waits at the SELECT; on a cluster, where a lock holds on its own node only,
    // the two writes of the same row let only the first to commit through.
    const QString wait = QStringLiteral("SET STATEMENT innodb_lock_wait_timeout = ") +
                         SqlInt(std::max(1, TimeoutSeconds)) + QStringLiteral(" FOR ");
    const QString key = SqlStr(name);
    // 1205 when the wait ran out while another workstation held the row.
    auto refused = [&](const QSqlError& Error) {
        HandleError(Error);
        return false;
    };
    // One statement: the write of an existing row waits for its holder as a read for update
    // would; a new row, written by two at once, lets the second wait for the first's.
    QSqlQuery q(Handle());
    if (!q.exec(wait + QStringLiteral("INSERT INTO qosylock (NamaLock, Dipakai) VALUES (") + key +
                QStringLiteral(", 1) ON DUPLICATE KEY UPDATE Dipakai = Dipakai + 1")))
        return refused(q.lastError());
    Locks_ << name;
    return true;
}
