/*
 * Lists the users the acting user may see and guards the deletion of rows. The constructor ties
 * the list to its entry window and columns, GetSQL narrows the query by the acting user's rank,
 * and CheckDelete stops him from removing his own row.
 */
#include "shell/qoSYMUserForm.h"

#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/qoSYMLevel.h"
#include "shell/qoSYMUserInputForm.h"

TFormqoSYMUser::TFormqoSYMUser(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                               const QString& Name)
    : TFormqoMaster(Owner, Global, User, MenuId, Name)
{
    setWindowTitle(QStringLiteral("Master User"));
    DBLevel = new TDBMLevel(this, Global);
    ListOf<TFormqoSYMUserInput>(DBUser, &TMUser::IdMUser, QStringLiteral("User"));
    DataSource->SetColumns({{QStringLiteral("Aktif"), QStringLiteral("Aktif"), 2, 40},
                            {QStringLiteral("User Name"), QStringLiteral("KdMUser"), 1, 100},
                            {QStringLiteral("Nama"), QStringLiteral("NmMUser"), 1, 200},
                            {QStringLiteral("Level"), QStringLiteral("NmMLevel"), 1, 150},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 250}});
    DefaultFilterFieldIdx1 = 2;
}

void TFormqoSYMUser::GetSQL(QStringList& SQL)
{
    SQL.clear();
    SQL << TDBMUser::ListSQL(false, true);
    // A larger OrderBy is a weaker level: rank 3 lists users of levels 3 and up, rank 0 adds no
    // condition. The added line starts with AND and names MLevel, so it depends on how ListSQL
    // ends.
    const int rank = DBLevel->RankOf(ActiveUser);
    if (rank != 0)
        SQL << QStringLiteral("     AND MLevel.OrderBy >= ") + SqlInt(rank);
}

bool TFormqoSYMUser::CheckDelete(const TqoRef& Row, QString& Message)
{
    // Answers true with the reason at once, so the base's checks run only for other users.
    if (Row.Id == ActiveUser.IdMUser) {
        Message = QStringLiteral("User ") + Row.Kode + QStringLiteral(" sedang aktif. User tidak dapat dihapus.");
        return true;
    }
    return TFormqoMaster::CheckDelete(Row, Message);
}
