#include "foundation/qoSYMLevel.h"

#include "foundation/qoSYMUser.h"

#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/qoSYMMenu.h"

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kSep = QStringLiteral(" ,");
}  // namespace

TDBMLevel::TDBMLevel(QObject* Owner, TqoGlobal* Global)
    : TqoQuery(Owner, Global->Connection), Global(Global)
{
}

bool TDBMLevel::InsertRow(const TMLevel& Level)
{
    int id = 0;
    return InsertRow(Level, id);
}

bool TDBMLevel::InsertRow(const TMLevel& Level, int& NewId)
{
    const QString now = SqlDateTime(ServerNow());
    const QStringList values = {SqlStr(Level.KdMLevel),       SqlStr(Level.NmMLevel),
                                SqlInt(Level.OrderBy),        SqlInt(Level.IdMUserCreate),
                                now,                          SqlInt(Level.IdMUserUpdate),
                                now,                          SqlBool(Level.Aktif),
                                SqlBool(Level.Hapus),         SqlStr(Level.Keterangan)};
    return InsertInto(QStringLiteral("qoSYMLevel"),
                      QStringLiteral("KdMLevel, NmMLevel, OrderBy, IdMUserCreate, TglCreate, "
                                     "IdMUserUpdate, TglUpdate, Aktif, Hapus, Keterangan"),
                      values.join(kSep), NewId);
}

bool TDBMLevel::UpdateRow(const TMLevel& Level)
{
    const QStringList set = {
        QStringLiteral("KdMLevel = ") + SqlStr(Level.KdMLevel),
        QStringLiteral("NmMLevel = ") + SqlStr(Level.NmMLevel),
        QStringLiteral("OrderBy = ") + SqlInt(Level.OrderBy),
        QStringLiteral("IdMUserUpdate = ") + SqlInt(Level.IdMUserUpdate),
        QStringLiteral("TglUpdate = ") + SqlDateTime(ServerNow()),
        QStringLiteral("Aktif = ") + SqlBool(Level.Aktif),
        QStringLiteral("Hapus = ") + SqlBool(Level.Hapus),
        QStringLiteral("Keterangan = ") + SqlStr(Level.Keterangan)};
    return UpdateSet(QStringLiteral("qoSYMLevel"), set.join(kSep),
                     QStringLiteral("IdMLevel = ") + SqlInt(Level.IdMLevel));
}

bool TDBMLevel::SetHapus(int Id, int IdMUser)
{
    return UpdateSet(QStringLiteral("qoSYMLevel"),
                     QStringLiteral("IdMUserUpdate = ") + SqlInt(IdMUser) + kSep +
                         QStringLiteral("TglUpdate = ") + SqlDateTime(ServerNow()) + kSep +
                         QStringLiteral("Hapus = ") + SqlBool(true),
                     QStringLiteral("IdMLevel = ") + SqlInt(Id));
}

QString TDBMLevel::ListSQL(bool OnlyActive)
{
    QString sql = QStringLiteral("SELECT MLevel.* ") + kCrLf +
                  QStringLiteral("  FROM qoSYMLevel MLevel ") + kCrLf +
                  QStringLiteral(" WHERE MLevel.Hapus = ") + SqlBool(false) +
                  QStringLiteral(" ") + kCrLf;
    if (OnlyActive)
        sql += QStringLiteral("   AND MLevel.Aktif = ") + SqlBool(true) + QStringLiteral(" ") +
               kCrLf;
    return sql;
}

void TDBMLevel::ReadRecord(const TqoQuery& Dataset, TMLevel& Level) const
{
    Level.IdMLevel = Dataset.FieldByName(QStringLiteral("IdMLevel")).AsInteger();
    Level.KdMLevel = Dataset.FieldByName(QStringLiteral("KdMLevel")).AsString();
    Level.NmMLevel = Dataset.FieldByName(QStringLiteral("NmMLevel")).AsString();
    Level.OrderBy = Dataset.FieldByName(QStringLiteral("OrderBy")).AsInteger();
    Level.IdMUserCreate = Dataset.FieldByName(QStringLiteral("IdMUserCreate")).AsInteger();
    Level.TglCreate = Dataset.FieldByName(QStringLiteral("TglCreate")).AsDateTime();
    Level.IdMUserUpdate = Dataset.FieldByName(QStringLiteral("IdMUserUpdate")).AsInteger();
    Level.TglUpdate = Dataset.FieldByName(QStringLiteral("TglUpdate")).AsDateTime();
    Level.Aktif = Dataset.FieldByName(QStringLiteral("Aktif")).AsInteger() == 1;
    Level.Hapus = Dataset.FieldByName(QStringLiteral("Hapus")).AsInteger() == 1;
    Level.Keterangan = Dataset.FieldByName(QStringLiteral("Keterangan")).AsString();
}

bool TDBMLevel::getWhere(const QString& Condition, TMLevel& Level)
{
    if (!OpenSQL(QStringLiteral("SELECT * FROM (") + ListSQL(false) +
                 QStringLiteral(") MLevel WHERE ") + Condition))
        return false;
    const bool found = !Eof();
    if (found)
        ReadRecord(*this, Level);
    Close();
    return found;
}

bool TDBMLevel::GetById(int Id, TMLevel& Level)
{
    return getWhere(QStringLiteral("IdMLevel = ") + SqlInt(Id), Level);
}

bool TDBMLevel::GetByKode(const QString& Kode, TMLevel& Level)
{
    return getWhere(QStringLiteral("KdMLevel = ") + SqlStr(Kode), Level);
}

QString TDBMLevel::kodeCondition(const QString& Kode)
{
    return QStringLiteral("KdMLevel = ") + SqlStr(Kode) + QStringLiteral(" AND Hapus = ") +
           SqlBool(false);
}

bool TDBMLevel::KodeExists(const QString& Kode)
{
    return RecordExists(QStringLiteral("qoSYMLevel"), kodeCondition(Kode));
}

int TDBMLevel::GetIdByKode(const QString& Kode)
{
    if (!OpenSQL(QStringLiteral("SELECT * FROM qoSYMLevel WHERE ") + kodeCondition(Kode)))
        return 0;
    const int id = Eof() ? 0 : FieldByName(QStringLiteral("IdMLevel")).AsInteger();
    Close();
    return id;
}

bool TDBMLevel::CheckInUse(int Id, const QString& Name, QString& Message)
{
    if (!OpenSQL(QStringLiteral("Select IdMLevel from qoSYMUser where (Hapus = ") +
                 SqlBool(false) + QStringLiteral(") and (IdMLevel = ") + SqlInt(Id) +
                 QStringLiteral(")"))) {
        Message = QStringLiteral("Pemakaian level ") + Name +
                  QStringLiteral(" tidak dapat diperiksa, data tidak bisa dihapus.");
        return true;
    }
    const bool used = !Eof();
    Close();
    if (used)
        Message = QStringLiteral("Level ") + Name +
                  QStringLiteral(" sudah pernah digunakan pada master user.");
    return used;
}

bool TDBMLevel::SeedAdminLevel()
{
    return RunRightsSeed(Connection, [this] {
        if (!OpenSQL(QStringLiteral("SELECT IdMLevel FROM qoSYMLevel")))
            return false;
        const bool any = !Eof();
        Close();
        if (any)
            return true;
        TMLevel level;
        level.KdMLevel = QStringLiteral("ADMIN");
        level.NmMLevel = QStringLiteral("Administrator");
        level.OrderBy = 1;
        level.IdMUserCreate = -1;
        level.IdMUserUpdate = -1;
        return InsertRow(level);
    });
}

TDBMLevel::~TDBMLevel() = default;

int TDBMLevel::RankOf(const TMUser& User)
{
    TMLevel level;
    GetById(User.IdMLevel, level);
    return level.OrderBy;
}
