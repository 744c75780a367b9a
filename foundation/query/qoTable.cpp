/*
 * Builds from one table description the SQL that reads, looks up, locks, stamps and deletes its
 * rows. Reads and code checks filter through LiveWhere, which applies the soft-delete flag and the
 * scope, while locks, stamps and hard deletes go through KeyWhere, which finds the row deleted or
 * not. The object is itself the query, so a look-up or in-use check opens its result here and
 * closes it again; rows a caller still has open on the same object are lost. A failed statement is
 * kept apart from an empty answer, and KodeExists and CheckInUse answer yes on failure, so the
 * caller refuses.
 */
#include "foundation/query/qoTable.h"

#include <QStringList>

#include "foundation/qoGLPosting.h"
#include "foundation/qoGlobal.h"

const QString TqoTable::ChangedElsewhereText =
    QStringLiteral("Data ini sudah diubah atau dihapus oleh user lain, data tidak bisa disimpan.");

// Within the initialisers Global is the parameter, so its connection can be read before the member
// is set; it must not be null here.
TqoTable::TqoTable(QObject* Owner, TqoGlobal* Global, TqoTableInfo Info)
    : TqoQuery(Owner, Global->Connection), Info(std::move(Info)), Global(Global)
{
}

// With Global null, CheckInUse cannot ask the posting state and runs its OncePosted rules every
// time.
TqoTable::TqoTable(QObject* Owner, TqoDBMySQL* Connection, TqoTableInfo Info)
    : TqoQuery(Owner, Connection), Info(std::move(Info)), Global(nullptr)
{
}

QString TqoTable::ExistsText(const QString& Kode) const
{
    // Caption and code are joined into a single argument, so a code that itself holds "%1" is not
    // filled in again.
    return QStringLiteral("%1 sudah pernah ada, data tidak bisa disimpan.")
        .arg(Info.KodeCaption + u' ' + Kode);
}

QString TqoTable::SelectSql() const
{
    return QStringLiteral("SELECT ") + Info.Alias + QStringLiteral(".* FROM ") + Info.Table +
           u' ' + Info.Alias;
}

// With SoftDelete, Scope "Periode = 0" and Condition "IdMPrk = 7" this gives "Hapus = 0 AND
// Periode = 0 AND IdMPrk = 7". The parts are joined without parentheses, so a condition holding an
// OR must bring its own.
QString TqoTable::LiveWhere(const QString& Condition) const
{
    QStringList parts;
    if (Info.SoftDelete)
        parts << QStringLiteral("Hapus = 0");
    if (!Info.Scope.isEmpty())
        parts << Info.Scope;
    if (!Condition.isEmpty())
        parts << Condition;
    // Callers put the result straight after WHERE, which needs some condition even when no part
    // applies.
    return parts.isEmpty() ? QStringLiteral("1 = 1") : parts.join(QStringLiteral(" AND "));
}

// The scope stays in because other rows may share the id: without it a stamp or delete would reach
// those too.
QString TqoTable::KeyWhere(int Id) const
{
    const QString key = Info.IdField + QStringLiteral(" = ") + SqlInt(Id);
    return Info.Scope.isEmpty() ? key : Info.Scope + QStringLiteral(" AND ") + key;
}

bool TqoTable::OpenWhere(const QString& Condition, bool Unwaited)
{
    // The read statement becomes a derived table, so the filter can name its output columns
    // unqualified even when several joined tables have a Hapus. An overriding SelectSql must
    // therefore return Hapus and the scope's columns where they apply, and no column name twice.
    const QString select = QStringLiteral("SELECT * FROM ( ") + SelectSql() + QStringLiteral(" ) ") + Info.Alias +
                           QStringLiteral(" WHERE ") + LiveWhere(Condition);
    return OpenSQL(Unwaited ? Connection->Unwaited(select) : select);
}

bool TqoTable::OpenForUpdate(int Id)
{
    // Reads the bare table, not SelectSql, so no joined table's rows are locked. The result stays
    // open for the caller.
    return OpenSQL(QStringLiteral("SELECT * FROM ") + Info.Table + QStringLiteral(" WHERE ") +
                   KeyWhere(Id) + QStringLiteral(" FOR UPDATE"));
}

TqoFind TqoTable::FindKode(const QString& Kode, int ExceptId)
{
    // ExceptId 0 leaves no row out, as for a new record; editing row 7 adds "AND <IdField> <> 7",
    // so the row does not collide with its own code.
    QString condition = Info.KodeField + QStringLiteral(" = ") + SqlStr(Kode);
    if (ExceptId != 0)
        condition += QStringLiteral(" AND ") + Info.IdField + QStringLiteral(" <> ") +
                     SqlInt(ExceptId);
    if (!OpenSQL(QStringLiteral("SELECT ") + Info.IdField + QStringLiteral(" FROM ") + Info.Table +
                 QStringLiteral(" WHERE ") + LiveWhere(condition) + QStringLiteral(" LIMIT 1")))
        return TqoFind::Failed;
    const bool found = !Eof();
    Close();
    return found ? TqoFind::Found : TqoFind::NotFound;
}

bool TqoTable::KodeExists(const QString& Kode, int ExceptId)
{
    return FindKode(Kode, ExceptId) != TqoFind::NotFound;
}

// An inactive row still gives its id, since ref.Aktif is not looked at.
int TqoTable::GetIdByKode(const QString& Kode)
{
    TqoRef ref;
    return FindRef(Kode, ref) == TqoFind::Found ? ref.Id : 0;
}

namespace {
TqoFind readRef(TqoTable& T, bool opened, TqoRef& Ref)
{
    // Cleared before anything else, so after Failed or NotFound the caller holds Id 0 and no
    // leftovers of an earlier look-up.
    Ref = TqoRef();
    if (!opened)
        return TqoFind::Failed;
    if (T.Eof()) {
        T.Close();
        return TqoFind::NotFound;
    }
    Ref.Id = T.FieldByName(T.Info.IdField).AsInteger();
    if (!T.Info.KodeField.isEmpty())
        Ref.Kode = T.FieldByName(T.Info.KodeField).AsString();
    if (!T.Info.NamaField.isEmpty())
        Ref.Nama = T.FieldByName(T.Info.NamaField).AsString();
    // A table without an Aktif column counts as active, and the short circuit keeps that column
    // from being asked for.
    Ref.Aktif = !T.Info.HasAktif || T.FieldByName(QStringLiteral("Aktif")).AsBoolean();
    T.Close();
    return TqoFind::Found;
}
}  // namespace

TqoFind TqoTable::FindRef(const QString& Kode, TqoRef& Ref)
{
    const bool opened = OpenWhere(Info.KodeField + QStringLiteral(" = ") + SqlStr(Kode));
    return readRef(*this, opened, Ref);
}

TqoFind TqoTable::FindRefById(int Id, TqoRef& Ref)
{
    const bool opened = OpenWhere(Info.IdField + QStringLiteral(" = ") + SqlInt(Id));
    return readRef(*this, opened, Ref);
}

void TqoTable::ReadRefById(const std::function<int()>& ReadId, TqoRef& Ref)
{
    // The error count is taken before ReadId, so an error in either read marks the pass as failed.
    // ReadId may run more than once and should only read.
    ReadAgainAfterReconnect(Connection, [&] {
        const int errors = Connection->Errors();
        Ref = TqoRef();
        const int id = ReadId();
        if (id != 0 && FindRefById(id, Ref) != TqoFind::Found)
            Ref = TqoRef();
        return Connection->Errors() == errors;
    });
}

// Flag and stamp go in one UPDATE, so neither is written without the other. Flag is pasted in as a
// column name, unquoted, and must be a fixed word. The time is the server's, so workstation clocks
// play no part.
bool TqoTable::setStampedFlag(int Id, int IdMUser, const QString& Flag)
{
    return UpdateSet(Info.Table,
                     QStringLiteral("IdMUserUpdate = ") + SqlInt(IdMUser) +
                         QStringLiteral(" ,TglUpdate = ") + SqlDateTime(ServerNow()) +
                         QStringLiteral(" ,") + Flag + QStringLiteral(" = 1"),
                     KeyWhere(Id));
}

bool TqoTable::SetHapus(int Id, int IdMUser)
{
    return setStampedFlag(Id, IdMUser, QStringLiteral("Hapus"));
}

bool TqoTable::SetVoid(int Id, int IdMUser)
{
    return setStampedFlag(Id, IdMUser, QStringLiteral("Void"));
}

bool TqoTable::DeleteRow(int Id)
{
    return DeleteFrom(Info.Table, KeyWhere(Id));
}

QString TqoTable::UncheckableText(const QString& Nama) const
{
    return QStringLiteral("Pemakaian ") + Info.Noun + u' ' + Nama +
           QStringLiteral(" tidak dapat diperiksa, data tidak bisa dihapus.");
}

// Message is set only when the answer is true.
bool TqoTable::CheckInUse(int Id, const QString& Nama, QString& Message)
{
    // The booked-opening rules ask the posting state once: booked once a period is posted
    // and while a run works on the first one (then "... sedang diposting."). Inside a delete
    // the run's lock row stays locked shared, so a run that starts waits for the delete. A
    // state that cannot be read counts as booked.
    enum { Unasked, Open, Booked } opening = Unasked;
    QString running;
    for (const TqoInUse& use : InUse()) {
        if (use.OncePosted && Global) {
            // Asked at the first OncePosted rule and kept for the rest, so a call asks at most
            // once, and not at all when no rule needs it.
            if (opening == Unasked)
                opening = Global->DBPosting->StillOpen(QDate(), QString(), running) ? Open : Booked;
            if (opening == Open)
                continue;
        }
        if (!OpenSQL(use.Statement.arg(SqlInt(Id)))) {
            Message = UncheckableText(Nama);
            return true;
        }
        const bool used = !Eof();
        // Taken before Close, which gives up the row.
        const QString found = used ? Field(0).AsString() : QString();
        Close();
        if (used) {
            // Both values go in with one arg call, so a "%2" inside the name is not replaced by
            // the second. "%1 ada di %2" with Kas and B-1 becomes "Kas ada di B-1".
            if (use.OncePosted && !running.isEmpty())
                Message = running;
            else
                Message = use.Message.contains(QLatin1String("%2")) ? use.Message.arg(Nama, found)
                                                                    : use.Message.arg(Nama);
            return true;
        }
    }
    return false;
}
