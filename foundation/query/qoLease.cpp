#include "foundation/query/qoLease.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QSqlQuery>
#include <QSysInfo>
#include <QVariant>
#include <algorithm>

#include "foundation/query/qoSQLFormat.h"
#include "platform/ui/qoDialogService.h"

namespace {

QString newHolder()
{
    static QAtomicInt counter;
    return QStringLiteral("%1 %2.%3")
        .arg(QSysInfo::machineHostName())
        .arg(QCoreApplication::applicationPid())
        .arg(counter.fetchAndAddRelaxed(1) + 1)
        .left(100);
}

}  // namespace

TqoLease::TqoLease(TqoDBMySQL* Connection, const QString& Name, int Seconds)
    : Main_(Connection), Name_(Name.toLower().left(100)), Me_(newHolder()),
      Seconds_(std::max(3, Seconds))
{
}

TqoLease::~TqoLease()
{
    Release();
}

bool TqoLease::open()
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

TqoLease::TTake TqoLease::Take()
{
    Holder_.clear();
    if (!open())
        return Failed;
    const QString key = SqlStr(Name_);
    if (!exec(QStringLiteral("INSERT IGNORE INTO qoSYLock (NamaLock) VALUES (") + key + QStringLiteral(")")) ||
        !Own_->StartTransaction())
        return Failed;
    QSqlQuery q(Own_->Handle());
    if (!q.exec(QStringLiteral("SELECT Pemegang, Coalesce(BerlakuSampai > Now(), 0) FROM qoSYLock "
                               "WHERE NamaLock = ") +
                key + QStringLiteral(" FOR UPDATE"))) {
        const QSqlError error = q.lastError();
        Own_->Rollback();
        Own_->HandleError(error);
        return Failed;
    }
    if (q.next() && !q.value(0).toString().isEmpty() && q.value(0).toString() != Me_ &&
        q.value(1).toInt() != 0) {
        Holder_ = q.value(0).toString();
        Own_->Rollback();
        return Held;
    }
    Own_->QuietConflicts++;
    Own_->ClearConflict();
    const bool ok = exec(QStringLiteral("UPDATE qoSYLock SET Pemegang = ") + SqlStr(Me_) +
                         QStringLiteral(", Catatan = ") + SqlStr(Note.left(100)) +
                         QStringLiteral(", BerlakuSampai = Now() + INTERVAL ") + SqlInt(Seconds_) +
                         QStringLiteral(" SECOND, Dipakai = Dipakai + 1 WHERE NamaLock = ") + key) &&
                    Own_->Commit();
    Own_->QuietConflicts--;
    if (!ok) {
        if (Own_->InTransaction())
            Own_->Rollback();
        // On a cluster another node's workstation took it at the same moment and came first.
        if (Own_->Conflict()) {
            QSqlQuery h(Own_->Handle());
            if (h.exec(QStringLiteral("SELECT Pemegang FROM qoSYLock WHERE NamaLock = ") + key) && h.next())
                Holder_ = h.value(0).toString();
            return Held;
        }
        return Failed;
    }
    Holding_ = true;
    Written_.start();
    return Taken;
}

bool TqoLease::Renew(bool Force)
{
    if (!Holding_)
        return false;
    if (!Force && Written_.isValid() && Written_.elapsed() < qint64(Seconds_) * 1000 / 3)
        return true;
    const QString write = QStringLiteral("UPDATE qoSYLock SET BerlakuSampai = Now() + INTERVAL ") +
                          SqlInt(Seconds_) +
                          QStringLiteral(" SECOND, Dipakai = Dipakai + 1 WHERE NamaLock = ") +
                          SqlStr(Name_) + QStringLiteral(" AND Pemegang = ") + SqlStr(Me_);
    int affected = 0;
    bool lost = false;
    // Written twice at most: a write cut off by a lost connection comes back through the
    // silent reopen, and renewing twice changes nothing.
    const bool ok = exec(write, &affected, &lost) || (lost && Own_->Connected() && exec(write, &affected));
    Holding_ = ok && affected == 1;
    if (Holding_)
        Written_.start();
    return Holding_;
}

void TqoLease::Release()
{
    if (!Holding_)
        return;
    Holding_ = false;
    if (Own_ && Own_->Connected())
        exec(QStringLiteral("UPDATE qoSYLock SET Pemegang = '', Catatan = '', BerlakuSampai = NULL "
                            "WHERE NamaLock = ") +
             SqlStr(Name_) + QStringLiteral(" AND Pemegang = ") + SqlStr(Me_));
}
