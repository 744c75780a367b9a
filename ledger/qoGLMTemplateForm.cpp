#include "ledger/qoGLMTemplateForm.h"

#include <memory>

#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "ledger/qoGLMTemplate.h"
#include "ledger/qoGLMTemplateInputForm.h"

TFormqoGLMTemplate::TFormqoGLMTemplate(QWidget* Owner, TqoGlobal* Global, const TMUser& User,
                                       int MenuId)
    : TFormqoMaster(Owner, Global, User, MenuId)
{
    setWindowTitle(QStringLiteral("Master Template"));
    DataSource->SetColumns({{QStringLiteral("Aktif"), QStringLiteral("Aktif"), 2, 50},
                            {QStringLiteral("Kode"), QStringLiteral("KdMTemplate"), 1, 100},
                            {QStringLiteral("Nama"), QStringLiteral("NmMTemplate"), 1, 150},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 330}});
}

void TFormqoGLMTemplate::FormShow()
{
    DefaultFilterFieldIdx1 = 2;
    DefaultFilterFieldIdx2 = 1;
    DefaultOrderFieldIdx = 1;
    TFormqoMaster::FormShow();
}

void TFormqoGLMTemplate::GetSQL(QStringList& SQL)
{
    QString list;
    TDBMTemplate::BuildListSql(list);
    SQL.clear();
    SQL << list;
}

void TFormqoGLMTemplate::NewRecord()
{
    TFormqoMaster::NewRecord();
    TMTemplate record;
    std::unique_ptr<TFormqoGLMTemplateInput> form(
        CreateForm<TFormqoGLMTemplateInput>(this, Global, &ActiveUser, MenuId, &record, 1));
    form->exec();
    if (record.IdMTemplate != 0)
        RefreshLocate(QStringLiteral("IdMTemplate"), record.IdMTemplate);
}

void TFormqoGLMTemplate::OpenRecord(int Mode)
{
    TFormqoMaster::OpenRecord(Mode);
    TMTemplate record;
    TDBMTemplate db(nullptr, Global);
    if (!db.GetById(CurrentField(QStringLiteral("IdMTemplate")).AsInteger(), record))
        return;
    std::unique_ptr<TFormqoGLMTemplateInput> form(
        CreateForm<TFormqoGLMTemplateInput>(this, Global, &ActiveUser, MenuId, &record, Mode));
    form->exec();
    RefreshLocate(QStringLiteral("IdMTemplate"), record.IdMTemplate);
}

void TFormqoGLMTemplate::DeleteRecord()
{
    TFormqoMaster::DeleteRecord();
    TMTemplate record;
    TDBMTemplate db(nullptr, Global);
    if (!db.GetById(CurrentField(QStringLiteral("IdMTemplate")).AsInteger(), record))
        return;
    QString message;
    if (db.CheckInUse(record.IdMTemplate, record.NmMTemplate, message)) {
        Global->ShowWarning(message);
        return;
    }
    if (Global->Confirm(QStringLiteral("Apakah anda yakin data Template '%1' akan dihapus ?")
                            .arg(record.KdMTemplate)) != TqoDialogService::Yes)
        return;
    const QVariant next = NextRowValue(QStringLiteral("IdMTemplate"));
    TqoDBMySQL* connection = Global->Connection;
    if (!connection->StartTransaction())
        return;
    if (!db.SetHapus(record.IdMTemplate, ActiveUser.IdMUser)) {
        connection->Rollback();
        return;
    }
    if (connection->Commit())
        RefreshLocate(QStringLiteral("IdMTemplate"), next.isValid() ? next : QVariant(0));
}
