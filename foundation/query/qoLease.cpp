#include "foundation/query/qoLease.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QSqlQuery>
#include <QSysInfo>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "foundation/query/qoSQLFormat.h"
#include "platform/ui/qoDialogService.h"

namespace {

std::atomic<int> g_term{20};

// "USER@host pid.n": the process and the count keep each lease's holder apart, so they are
// never cut; the user is, where the column would not hold it all.
QString newHolder(const QString& User)
{
    static QAtomicInt counter;
    const QString rest = QStringLiteral("%1 %2.%3")
                             .arg(QSysInfo::machineHostName())
                             .arg(QCoreApplication::applicationPid())
                             .arg(counter.fetchAndAddRelaxed(1) + 1)
                             .right(100);
    const QString user = User.trimmed().simplified().left(99 - rest.size());
    return user.isEmpty() ? rest : user + u'@' + rest;
}

// Only while the term runs: once run out, writers may have taken the month or the job another
// holder's. Dipakai changes with every write, so a renewal in the same second still counts a
// row.
QString renewSql(const QString& Name, const QString& Me, int Seconds)
{
    return QStringLiteral("UPDATE qoSYLock SET BerlakuSampai = Now() + INTERVAL ") + SqlInt(Seconds) +
           QStringLiteral(" SECOND, Dipakai = Dipakai + 1 WHERE NamaLock = ") + SqlStr(Name) +
           QStringLiteral(" AND Pemegang = ") + SqlStr(Me) + QStringLiteral(" AND BerlakuSampai > Now()");
}

}  // namespace

// The renewal while the lease is held: a thread with a connection of its own, so that it
// goes on while the job's thread waits on a long statement. It shows nothing: a failed write
// is tried again at the next turn, on a connection opened again when it was lost; a write
// that finds the lease run out or another's ends it.
class TqoLease::TRenewal {
public:
    TRenewal(const TqoDBMySQL& Main, const QString& Name, const QString& Me, int Seconds)
        : Socket_(Main.UnixSocket()), Database_(Main.DatabaseName()), Host_(Main.HostName()),
          User_(Main.User()), Password_(Main.Password()), Port_(Main.Port()), Sql_(renewSql(Name, Me, Seconds)),
          Every_(std::max(1000, Seconds * 1000 / 3))
    {
        Thread_ = std::thread([this] { run(); });
    }
    ~TRenewal()
    {
        {
            std::lock_guard<std::mutex> lock(Mutex_);
            Stop_ = true;
        }
        Wake_.notify_all();
        Thread_.join();
    }
    bool Lost() const { return Lost_; }

private:
    void run()
    {
        TqoDBMySQL db;
        db.SetUnixSocket(Socket_);
        std::unique_lock<std::mutex> lock(Mutex_);
        while (!Wake_.wait_for(lock, Every_, [this] { return Stop_; })) {
            lock.unlock();
            const bool lost = !renew(db);
            lock.lock();
            if (lost) {
                Lost_ = true;
                return;
            }
        }
    }
    // False only when the lease is no longer this holder's.
    bool renew(TqoDBMySQL& Db)
    {
        QString database = Database_, host = Host_, user = User_, password = Password_;
        int port = Port_;
        if (!Db.Connected() && !Db.Connect(database, host, user, password, port, true))
            return true;
        QSqlQuery q(Db.Handle());
        if (!q.exec(Sql_)) {
            if (TqoDBMySQL::IsConnectionLost(q.lastError()))
                Db.Disconnect();
            return true;
        }
        return q.numRowsAffected() == 1;
    }

    const QString Socket_, Database_, Host_, User_, Password_;
    const int Port_;
    const QString Sql_;
    const std::chrono::milliseconds Every_;
    std::mutex Mutex_;
    std::condition_variable Wake_;
    bool Stop_ = false;
    std::atomic<bool> Lost_{false};
    std::thread Thread_;
};

TqoLease::TqoLease(TqoDBMySQL* Connection, const QString& Name, const QString& User)
    : Main_(Connection), Name_(Name.toLower().left(100)), Me_(newHolder(User))
{
}

TqoLease::~TqoLease()
{
    Release();
}

int TqoLease::Term()
{
    return g_term;
}

void TqoLease::SetTerm(int Seconds)
{
    g_term = std::max(2, Seconds);
}

bool TqoLease::Holding() const
{
    return Holding_ && !(Renewal_ && Renewal_->Lost());
}

bool TqoLease::open(bool Quiet)
{
    if (Own_ && Own_->Connected())
        return true;
    Own_ = std::make_unique<TqoDBMySQL>();
    Own_->SetUnixSocket(Main_->UnixSocket());
    QString database = Main_->DatabaseName(), host = Main_->HostName(), user = Main_->User(),
            password = Main_->Password();
    int port = Main_->Port();
    if (Own_->Connect(database, host, user, password, port, true))
        return true;
    if (!Quiet)
        Dialogs().Message(TqoDialogService::Error, QStringLiteral("Error"),
                          Own_->Handle().lastError().text(), TqoDialogService::Ok);
    return false;
}

bool TqoLease::exec(const QString& Sql, int* Affected, bool* Lost)
{
    QSqlQuery q(Own_->Handle());
    if (!q.exec(Sql)) {
        if (Lost)
            *Lost = TqoDBMySQL::IsConnectionLost(q.lastError());
        // Without a prompt of its own the connection tries once more to open, silently.
        Own_->HandleError(q.lastError());
        return false;
    }
    if (Affected)
        *Affected = q.numRowsAffected();
    return true;
}

bool TqoLease::execAgain(const QString& Sql, int* Affected)
{
    bool lost = !Own_ || !Own_->Connected();
    if (!lost && exec(Sql, Affected, &lost))
        return true;
    // Writing twice changes nothing: a write cut off by a lost connection comes back on a
    // connection opened again (a server restarted meanwhile, another node of a cluster).
    if (!lost)
        return false;
    Own_.reset();
    return open(true) && exec(Sql, Affected);
}

TqoLease::TTake TqoLease::Peek(TqoDBMySQL* Connection, const QString& Name, QString& Holder, QDateTime& Since)
{
    Holder.clear();
    Since = QDateTime();
    QSqlQuery q;
    const auto read = [&] {
        q = QSqlQuery(Connection->Handle());
        if (q.exec(QStringLiteral("SELECT Pemegang, Sejak FROM qoSYLock WHERE NamaLock = ") +
                   SqlStr(Name.toLower().left(100)) + QStringLiteral(" AND Pemegang <> '' AND BerlakuSampai > Now()")))
            return true;
        Connection->HandleError(q.lastError());
        return false;
    };
    if (!ReadAgainAfterReconnect(Connection, read))
        return Failed;
    if (!q.next())
        return Taken;
    Holder = q.value(0).toString();
    Since = q.value(1).toDateTime();
    return Held;
}

TqoLease::TTake TqoLease::Take()
{
    Holder_.clear();
    Renewal_.reset();
    if (!open())
        return Failed;
    // A writer that referred to the row in a transaction this take did not see came first
    // (a save on another node of a cluster): the take runs again and sees it.
    for (int attempt = 0;; ++attempt) {
        bool writerFirst = false;
        const TTake took = takeOnce(writerFirst);
        if (!writerFirst)
            return took;
        if (attempt == kTakeAttempts - 1) {
            Own_->ShowConflict();
            return Failed;
        }
    }
}

TqoLease::TTake TqoLease::takeOnce(bool& WriterFirst)
{
    const QString key = SqlStr(Name_);
    if (!exec(QStringLiteral("INSERT IGNORE INTO qoSYLock (NamaLock) VALUES (") + key + QStringLiteral(")")) ||
        !Own_->StartTransaction())
        return Failed;
    QSqlQuery q(Own_->Handle());
    if (!q.exec(QStringLiteral("SELECT Pemegang, Coalesce(BerlakuSampai > Now(), 0), Sejak, Now(), Dipakai FROM qoSYLock "
                               "WHERE NamaLock = ") +
                key + QStringLiteral(" FOR UPDATE"))) {
        const QSqlError error = q.lastError();
        Own_->Rollback();
        Own_->HandleError(error);
        return Failed;
    }
    // The row was made above; a server that answers without it has failed the statement.
    if (!q.next()) {
        Own_->Rollback();
        return Failed;
    }
    if (!q.value(0).toString().isEmpty() && q.value(0).toString() != Me_ && q.value(1).toInt() != 0) {
        Holder_ = q.value(0).toString();
        Since_ = q.value(2).toDateTime();
        Own_->Rollback();
        return Held;
    }
    // Taken again by its own holder, it keeps the time it was first taken.
    const QDateTime since = q.value(0).toString() == Me_ && Holding_ ? Since_ : q.value(3).toDateTime();
    const qint64 writes = q.value(4).toLongLong() + 1;
    Own_->QuietConflicts++;
    Own_->ClearConflict();
    // Written anew, deleted and inserted (the writers' references go with it), not updated:
    // on a cluster a writer's reference to the row conflicts with the take at COMMIT.
    const bool ok = exec(QStringLiteral("REPLACE INTO qoSYLock (NamaLock, Dipakai, Pemegang, Catatan, Sejak, "
                                        "BerlakuSampai) VALUES (") +
                         key + QStringLiteral(", ") + QString::number(writes) + QStringLiteral(", ") + SqlStr(Me_) +
                         QStringLiteral(", ") + SqlStr(Note.left(100)) + QStringLiteral(", ") + SqlDateTime(since) +
                         QStringLiteral(", Now() + INTERVAL ") + SqlInt(Term()) + QStringLiteral(" SECOND)")) &&
                    Own_->Commit();
    Own_->QuietConflicts--;
    if (!ok) {
        if (Own_->InTransaction())
            Own_->Rollback();
        // On a cluster another node's workstation took it at the same moment and came first,
        // or a writer's reference did.
        if (Own_->Conflict()) {
            QSqlQuery h(Own_->Handle());
            if (h.exec(QStringLiteral("SELECT Pemegang, Sejak, Coalesce(BerlakuSampai > Now(), 0) FROM qoSYLock "
                                      "WHERE NamaLock = ") +
                       key) &&
                h.next()) {
                Holder_ = h.value(0).toString();
                Since_ = h.value(1).toDateTime();
                WriterFirst = Holder_.isEmpty() || h.value(2).toInt() == 0;
            }
            return Held;
        }
        return Failed;
    }
    Holding_ = true;
    Since_ = since;
    Renewal_ = std::make_unique<TRenewal>(*Own_, Name_, Me_, Term());
    return Taken;
}

bool TqoLease::Renew()
{
    if (!Holding())
        return Holding_ = false;
    int affected = 0;
    Holding_ = execAgain(renewSql(Name_, Me_, Term()), &affected) && affected == 1;
    if (!Holding_)
        Renewal_.reset();
    return Holding_;
}

bool TqoLease::HeldIn(TqoDBMySQL* Connection)
{
    if (!Holding() || !Refer(Connection, Name_))
        return false;
    QSqlQuery q(Connection->Handle());
    if (!q.exec(QStringLiteral("SELECT 1 FROM qoSYLock WHERE NamaLock = ") + SqlStr(Name_) +
                QStringLiteral(" AND Pemegang = ") + SqlStr(Me_) + QStringLiteral(" AND BerlakuSampai > Now()"))) {
        Connection->HandleError(q.lastError());
        return false;
    }
    return q.next();
}

bool TqoLease::Refer(TqoDBMySQL* Connection, const QString& Name)
{
    QSqlQuery q(Connection->Handle());
    if (!q.exec(QStringLiteral("INSERT INTO qoSYLockPakai (NamaLock) SELECT NamaLock FROM qoSYLock WHERE NamaLock = ") +
                SqlStr(Name.toLower().left(100)))) {
        Connection->HandleError(q.lastError());
        return false;
    }
    // The insert made the reference (the lock and the key); its row would only make the table
    // grow by one a save.
    if (q.numRowsAffected() > 0 &&
        !q.exec(QStringLiteral("DELETE FROM qoSYLockPakai WHERE IdLockPakai = LAST_INSERT_ID()"))) {
        Connection->HandleError(q.lastError());
        return false;
    }
    return true;
}

QString TqoLease::Who(const QString& Holder, const QDateTime& Since)
{
    // The process ("4711.1") follows the last blank; a host name holds neither blank nor '@'.
    const qsizetype blank = Holder.lastIndexOf(u' ');
    const QString where = blank < 0 ? Holder : Holder.left(blank);
    const qsizetype at = where.lastIndexOf(u'@');
    const QString host = QStringLiteral("komputer ") + where.mid(at + 1);
    const QString who = at <= 0 ? host : QStringLiteral("user ") + where.left(at) + QStringLiteral(" di ") + host;
    return Since.isValid() ? who + QStringLiteral(" sejak ") + Since.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : who;
}

void TqoLease::Release()
{
    // The renewal ends first: it must not write the row again once it is cleared.
    Renewal_.reset();
    if (!Holding_)
        return;
    Holding_ = false;
    execAgain(QStringLiteral("UPDATE qoSYLock SET Pemegang = '', Catatan = '', Sejak = NULL, BerlakuSampai = NULL "
                             "WHERE NamaLock = ") +
              SqlStr(Name_) + QStringLiteral(" AND Pemegang = ") + SqlStr(Me_));
}
