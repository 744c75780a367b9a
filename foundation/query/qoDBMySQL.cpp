#include "foundation/query/qoDBMySQL.h"

#include <QAtomicInt>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariant>

#include "foundation/query/qoSQLFormat.h"
#include "platform/ui/qoDialogService.h"

namespace {

const char* const kSessionSetUp[] = {
    "SET SESSION sql_mode = 'STRICT_TRANS_TABLES,NO_BACKSLASH_ESCAPES,NO_ENGINE_SUBSTITUTION'",
    "SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED",
    "SET time_zone = '+7:00'",
    "SET NAMES utf8mb4 COLLATE utf8mb4_uca1400_ai_ci",
    // Month names of DATE_FORMAT's %M on slips and reports: "Januari" ...
    "SET lc_time_names = 'id_ID'",
};

QString newConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("qoDBMySQL_%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

}  // namespace

TqoDBMySQL::TqoDBMySQL(QObject* Owner) : QObject(Owner), ConnectionName_(newConnectionName())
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
    return true;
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
    Locks_.clear();
    TextWidths_.clear();
    db.setDatabaseName(Database);
    // The client library takes the socket only for the host "localhost".
    db.setHostName(UnixSocket_.isEmpty() ? HostName : QStringLiteral("localhost"));
    db.setUserName(User);
    db.setPassword(Password);
    db.setPort(Port > 0 ? Port : -1);
    db.setConnectOptions(UnixSocket_.isEmpty() ? QString()
                                               : QStringLiteral("UNIX_SOCKET=") + UnixSocket_);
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
    Locks_.clear();
    QSqlDatabase db = Handle();
    db.close();
    return !db.isOpen();
}

bool TqoDBMySQL::Reconnect()
{
    QString database = Database_, host = HostName_, user = User_, password = Password_;
    int port = Port_;
    if (!Prompt_) {
        // Nobody to ask: one more try with the same values, then the caller hears the truth.
        Disconnect();
        return Connect(database, host, user, password, port, true);
    }
    do {
        Disconnect();
    } while (!Connect(database, host, user, password, port, false));
    ++Reconnects_;
    return true;
}

bool TqoDBMySQL::IsConnectionLost(const QSqlError& Error)
{
    static const QStringList codes = {"2002", "2003", "2006", "2013", "1317", "1927"};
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
    };
    for (const char* t : texts)
        if (Message.contains(QLatin1String(t), Qt::CaseSensitive))
            return true;
    return false;
}

bool TqoDBMySQL::HandleErrorText(const QString& Message)
{
    if (IsConnectionLostText(Message))
        return Reconnect();
    Dialogs().Message(TqoDialogService::Error, QStringLiteral("Error"), Message,
                      TqoDialogService::Ok);
    return false;
}

bool TqoDBMySQL::HandleError(const QSqlError& Error)
{
    if (IsConnectionLost(Error))
        return Reconnect();
    // The server's "Data too long for column 'X' at row n" (1406), in the users' words.
    if (Error.nativeErrorCode() == QLatin1String("1406")) {
        const QRegularExpressionMatch column =
            QRegularExpression(QStringLiteral("column '([^']*)'")).match(Error.databaseText());
        Dialogs().Message(TqoDialogService::Warning, QStringLiteral("Warning"),
                          QStringLiteral("Isian %1 terlalu panjang, data tidak bisa disimpan.")
                              .arg(column.hasMatch() ? column.captured(1) : QString()),
                          TqoDialogService::Ok);
        return false;
    }
    return HandleErrorText(Error.text());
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
    return true;
}

void TqoDBMySQL::releaseLocks()
{
    // Releasing is best effort: the server drops them with the session anyway.
    for (const QString& name : std::as_const(Locks_))
        exec(QStringLiteral("SELECT RELEASE_LOCK(") + SqlStr(name) + QStringLiteral(")"));
    Locks_.clear();
}

bool TqoDBMySQL::Commit()
{
    QSqlError error;
    const bool ok = exec(QStringLiteral("COMMIT"), &error);
    InTransaction_ = false;
    if (!ok) {
        // A commit that failed leaves nothing half done behind for the next statement.
        if (!IsConnectionLost(error))
            exec(QStringLiteral("ROLLBACK"));
        HandleError(error);
    }
    releaseLocks();
    return ok;
}

bool TqoDBMySQL::Rollback()
{
    QSqlError error;
    const bool ok = exec(QStringLiteral("ROLLBACK"), &error);
    InTransaction_ = false;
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
    // Lock names are at most 64 characters and global to the server: qualify by database.
    const QString full = (Database_ + u'.' + Name.toLower()).left(64);
    if (Locks_.contains(full))
        return true;
    QSqlQuery q(Handle());
    if (!q.exec(QStringLiteral("SELECT GET_LOCK(") + SqlStr(full) + QStringLiteral(", ") +
                SqlInt(TimeoutSeconds) + QStringLiteral(") AS Locked"))) {
        HandleError(q.lastError());
        return false;
    }
    if (!q.next() || q.value(0).isNull() || q.value(0).toInt() != 1) {
        HandleErrorText(QStringLiteral("Data %1 sedang disimpan oleh pemakai lain, "
                                       "silakan coba simpan lagi.")
                            .arg(Name));
        return false;
    }
    Locks_ << full;
    return true;
}
