#include "foundation/query/qoTable.h"

TqoTable::TqoTable(QObject* Owner, TqoDBMySQL* Connection, TqoTableInfo Info)
    : TqoQuery(Owner, Connection), Info(std::move(Info))
{
}

QString TqoTable::SelectSql() const
{
    return QStringLiteral("SELECT ") + Info.Alias + QStringLiteral(".* FROM ") + Info.Table +
           u' ' + Info.Alias;
}

QString TqoTable::LiveCondition() const
{
    return Info.SoftDelete ? Info.Alias + QStringLiteral(".Hapus = 0") : QStringLiteral("1 = 1");
}

bool TqoTable::OpenWhere(const QString& Condition)
{
    return OpenSQL(QStringLiteral("SELECT * FROM ( ") + SelectSql() + QStringLiteral(" ) ") +
                   Info.Alias + QStringLiteral(" WHERE ") + Condition);
}

bool TqoTable::KodeExists(const QString& Kode, int ExceptId)
{
    QString condition = LiveCondition() + QStringLiteral(" AND ") + Info.Alias + u'.' +
                        Info.KodeField + QStringLiteral(" = ") + SqlStr(Kode);
    if (ExceptId != 0)
        condition += QStringLiteral(" AND ") + Info.Alias + u'.' + Info.IdField +
                     QStringLiteral(" <> ") + SqlInt(ExceptId);
    if (!OpenSQL(QStringLiteral("SELECT ") + Info.Alias + u'.' + Info.IdField +
                 QStringLiteral(" FROM ") + Info.Table + u' ' + Info.Alias +
                 QStringLiteral(" WHERE ") + condition + QStringLiteral(" LIMIT 1")))
        return true;  // a check that cannot run refuses
    const bool found = !Eof();
    Close();
    return found;
}

int TqoTable::GetIdByKode(const QString& Kode)
{
    TqoRef ref;
    return FindRef(Kode, ref) == TqoFind::Found ? ref.Id : 0;
}

namespace {
TqoFind readRef(TqoTable& T, bool opened, TqoRef& Ref)
{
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
    Ref.Aktif = !T.Info.HasAktif || T.FieldByName(QStringLiteral("Aktif")).AsBoolean();
    T.Close();
    return TqoFind::Found;
}
}  // namespace

TqoFind TqoTable::FindRef(const QString& Kode, TqoRef& Ref)
{
    const bool opened = OpenSQL(SelectSql() + QStringLiteral(" WHERE ") + LiveCondition() +
                                QStringLiteral(" AND ") + Info.Alias + u'.' + Info.KodeField +
                                QStringLiteral(" = ") + SqlStr(Kode));
    return readRef(*this, opened, Ref);
}

TqoFind TqoTable::FindRefById(int Id, TqoRef& Ref)
{
    const bool opened = OpenSQL(SelectSql() + QStringLiteral(" WHERE ") + LiveCondition() +
                                QStringLiteral(" AND ") + Info.Alias + u'.' + Info.IdField +
                                QStringLiteral(" = ") + SqlInt(Id));
    return readRef(*this, opened, Ref);
}

bool TqoTable::SetHapus(int Id, int IdMUser)
{
    return UpdateSet(Info.Table,
                     QStringLiteral("IdMUserUpdate = ") + SqlInt(IdMUser) +
                         QStringLiteral(" ,TglUpdate = ") + SqlDateTime(ServerNow()) +
                         QStringLiteral(" ,Hapus = 1"),
                     Info.IdField + QStringLiteral(" = ") + SqlInt(Id));
}

bool TqoTable::DeleteRow(int Id)
{
    return DeleteFrom(Info.Table, Info.IdField + QStringLiteral(" = ") + SqlInt(Id));
}

QString TqoTable::UncheckableText(const QString& Nama) const
{
    return QStringLiteral("Pemakaian data ") + Nama +
           QStringLiteral(" tidak dapat diperiksa, data tidak bisa dihapus.");
}

bool TqoTable::CheckInUse(int Id, const QString& Nama, QString& Message)
{
    for (const TqoInUse& use : InUse()) {
        if (!OpenSQL(use.Statement.arg(SqlInt(Id)))) {
            Message = UncheckableText(Nama);
            return true;
        }
        const bool used = !Eof();
        Close();
        if (used) {
            Message = use.Message.arg(Nama);
            return true;
        }
    }
    return false;
}
