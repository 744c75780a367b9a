#include "shell/qoSYMLevelForm.h"

#include <memory>

#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/qoSYMLevel.h"
#include "shell/qoSYMLevelInputForm.h"

TFormqoSYMLevel::TFormqoSYMLevel(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                                 const QString& Name)
    : TFormqoMaster(Owner, Global, User, MenuId, Name)
{
    setWindowTitle(QStringLiteral("Level Manager"));
    DBLevel = new TDBMLevel(this, Global);
    DataSource->SetColumns({{QStringLiteral("Aktif"), QStringLiteral("Aktif"), 2, 40},
                            {QStringLiteral("Kode"), QStringLiteral("KdMLevel"), 1, 100},
                            {QStringLiteral("Nama"), QStringLiteral("NmMLevel"), 1, 200},
                            {QStringLiteral("Urutan"), QStringLiteral("OrderBy"), 3, 60},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 250}});
}

void TFormqoSYMLevel::FormShow()
{
    DefaultFilterFieldIdx1 = 2;
    DefaultFilterFieldIdx2 = 1;
    DefaultOrderFieldIdx = 3;
    TFormqoMaster::FormShow();
}

void TFormqoSYMLevel::GetSQL(QStringList& SQL)
{
    SQL.clear();
    SQL << TDBMLevel::ListSQL(false);
}

void TFormqoSYMLevel::NewRecord()
{
    TFormqoMaster::NewRecord();
    TMLevel level;
    std::unique_ptr<TFormqoSYMLevelInput> form(
        CreateForm<TFormqoSYMLevelInput>(this, Global, &ActiveUser, MenuId, &level, 1));
    form->exec();
    form.reset();
    if (level.IdMLevel != 0)
        RefreshLocate(QStringLiteral("IdMLevel"), level.IdMLevel);
}

void TFormqoSYMLevel::OpenRecord(int Mode)
{
    TFormqoMaster::OpenRecord(Mode);
    TMLevel level;
    if (!DBLevel->GetById(CurrentField(QStringLiteral("IdMLevel")).AsInteger(), level))
        return;
    if (Mode == 2 && !TFormqoSYMLevelInput::MayChange(Global, *DBLevel, ActiveUser, level, false))
        return;
    std::unique_ptr<TFormqoSYMLevelInput> form(
        CreateForm<TFormqoSYMLevelInput>(this, Global, &ActiveUser, MenuId, &level, Mode));
    form->exec();
    form.reset();
    RefreshLocate(QStringLiteral("IdMLevel"), level.IdMLevel);
}

void TFormqoSYMLevel::DeleteRecord()
{
    TFormqoMaster::DeleteRecord();
    TMLevel level;
    if (!DBLevel->GetById(CurrentField(QStringLiteral("IdMLevel")).AsInteger(), level))
        return;
    if (!TFormqoSYMLevelInput::MayChange(Global, *DBLevel, ActiveUser, level, true))
        return;
    QString message;
    if (DBLevel->CheckInUse(level.IdMLevel, level.NmMLevel, message)) {
        Global->ShowWarning(message);
        return;
    }
    if (Global->Confirm(QStringLiteral("Apakah anda yakin data %1 akan dihapus ?")
                            .arg(QStringLiteral("Level '") + level.KdMLevel + QStringLiteral("'"))) !=
        TqoDialogService::Yes)
        return;
    const QVariant next = NextRowValue(QStringLiteral("IdMLevel"));
    TqoDBMySQL* db = Global->Connection;
    if (!db->StartTransaction())
        return;
    if (!DBLevel->SetHapus(level.IdMLevel, ActiveUser.IdMUser) || !db->Commit()) {
        db->Rollback();
        return;
    }
    RefreshLocate(QStringLiteral("IdMLevel"), next.isValid() ? next : QVariant(0));
}
