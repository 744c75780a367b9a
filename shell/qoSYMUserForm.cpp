#include "shell/qoSYMUserForm.h"

#include <memory>

#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/qoSYMLevel.h"
#include "shell/qoSYMUserInputForm.h"

TFormqoSYMUser::TFormqoSYMUser(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                               const QString& Name)
    : TFormqoMaster(Owner, Global, User, MenuId, Name)
{
    setWindowTitle(QStringLiteral("Master User"));
    DBLevel = new TDBMLevel(this, Global);
    DataSource->SetColumns({{QStringLiteral("Aktif"), QStringLiteral("Aktif"), 2, 40},
                            {QStringLiteral("User Name"), QStringLiteral("KdMUser"), 1, 100},
                            {QStringLiteral("Nama"), QStringLiteral("NmMUser"), 1, 200},
                            {QStringLiteral("Level"), QStringLiteral("NmMLevel"), 1, 150},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 250}});
}

void TFormqoSYMUser::FormShow()
{
    DefaultFilterFieldIdx1 = 2;
    DefaultFilterFieldIdx2 = 1;
    DefaultOrderFieldIdx = 1;
    TFormqoMaster::FormShow();
}

void TFormqoSYMUser::GetSQL(QStringList& SQL)
{
    SQL.clear();
    SQL << TDBMUser::ListSQL(false, true);
    const int rank = DBLevel->RankOf(ActiveUser);
    if (rank != 0)
        SQL << QStringLiteral("     AND MLevel.OrderBy >= ") + SqlInt(rank);
}

void TFormqoSYMUser::NewRecord()
{
    TFormqoMaster::NewRecord();
    TMUser user;
    std::unique_ptr<TFormqoSYMUserInput> form(
        CreateForm<TFormqoSYMUserInput>(this, Global, &ActiveUser, MenuId, &user, 1));
    form->exec();
    form.reset();
    if (user.IdMUser != 0)
        RefreshLocate(QStringLiteral("IdMUser"), user.IdMUser);
}

void TFormqoSYMUser::OpenRecord(int Mode)
{
    TFormqoMaster::OpenRecord(Mode);
    TMUser user;
    if (!DBUser->GetById(CurrentField(QStringLiteral("IdMUser")).AsInteger(), user))
        return;
    std::unique_ptr<TFormqoSYMUserInput> form(
        CreateForm<TFormqoSYMUserInput>(this, Global, &ActiveUser, MenuId, &user, Mode));
    form->exec();
    form.reset();
    RefreshLocate(QStringLiteral("IdMUser"), user.IdMUser);
}

void TFormqoSYMUser::DeleteRecord()
{
    TFormqoMaster::DeleteRecord();
    TMUser user;
    if (!DBUser->GetById(CurrentField(QStringLiteral("IdMUser")).AsInteger(), user))
        return;
    if (user.IdMUser == ActiveUser.IdMUser) {
        Global->ShowWarning(QStringLiteral("User ") + user.KdMUser +
                            QStringLiteral(" sedang aktif. User tidak dapat dihapus."));
        return;
    }
    QString message;
    if (DBUser->CheckInUse(user.IdMUser, user.NmMUser, message)) {
        Global->ShowWarning(message);
        return;
    }
    if (Global->Confirm(QStringLiteral("Apakah anda yakin data %1 akan dihapus ?")
                            .arg(QStringLiteral("User '") + user.KdMUser + QStringLiteral("'"))) !=
        TqoDialogService::Yes)
        return;
    const QVariant next = NextRowValue(QStringLiteral("IdMUser"));
    TqoDBMySQL* db = Global->Connection;
    if (!db->StartTransaction())
        return;
    if (!DBUser->SetHapus(user.IdMUser, ActiveUser.IdMUser) || !db->Commit()) {
        db->Rollback();
        return;
    }
    RefreshLocate(QStringLiteral("IdMUser"), next.isValid() ? next : QVariant(0));
}
