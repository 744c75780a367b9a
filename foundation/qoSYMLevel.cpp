/*
 * Binds the table of user levels to the generic table class and adds what is special to levels: a
 * rank column, the check for users that still hold a level, and the first level of an empty
 * database. The constructor names the table and its id, code and name fields, and Columns adds the
 * rank to the shared ones. A lower rank number is a stronger level.
 */
#include "foundation/qoSYMLevel.h"

#include "foundation/qoSYMUser.h"

#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/qoSYMMenu.h"

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}  // namespace

TDBMLevel::TDBMLevel(QObject* Owner, TqoGlobal* Global)
    : TqoTableOf(Owner, Global,
                 {.Table = "qoSYMLevel", .Alias = "MLevel", .IdField = "IdMLevel",
                  .KodeField = "KdMLevel", .NamaField = "NmMLevel", .Noun = "level",
                  .KodeCaption = "Kode Level"},
                 &TMLevel::IdMLevel, &TMLevel::KdMLevel, &TMLevel::NmMLevel)
{
}

QList<TqoColumn<TMLevel>> TDBMLevel::Columns() const
{
    return MasterColumns() << Col(QStringLiteral("OrderBy"), &TMLevel::OrderBy);
}

QList<TqoInUse> TDBMLevel::InUse() const
{
    return {{QStringLiteral("Select IdMLevel from qoSYMUser where (Hapus = 0) and (IdMLevel = %1)"),
             QStringLiteral("Level %1 sudah pernah digunakan pada master user.")}};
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

bool TDBMLevel::SeedAdminLevel()
{
    return RunRightsSeed(Connection, [this] {
        // There is no WHERE here: a single row in whatever state, even one marked Hapus, stops the
        // seed.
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
        // One reading of the server clock serves both stamps, so they are equal.
        level.TglCreate = level.TglUpdate = ServerNow();
        return InsertRow(level);
    });
}

TDBMLevel::~TDBMLevel() = default;

int TDBMLevel::RankOf(const TMUser& User)
{
    // Starts at the default rank 10, which is why the result of GetById is not tested.
    TMLevel level;
    GetById(User.IdMLevel, level);
    return level.OrderBy;
}
