#include "ledger/qoGLMCurrencyForm.h"

#include <memory>

#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "ledger/qoGLMCurrency.h"
#include "ledger/qoGLMCurrencyInputForm.h"

TFormqoGLMCurrency::TFormqoGLMCurrency(QWidget* Owner, TqoGlobal* Global, const TMUser& User,
                                       int MenuId)
    : TFormqoMaster(Owner, Global, User, MenuId)
{
    setWindowTitle(QStringLiteral("Master Mata Uang"));
    DataSource->SetColumns({{QStringLiteral("Aktif"), QStringLiteral("Aktif"), 2, 50},
                            {QStringLiteral("Kode"), QStringLiteral("KdMCurrency"), 1, 100},
                            {QStringLiteral("Nama"), QStringLiteral("NmMCurrency"), 1, 150},
                            {QStringLiteral("Default"), QStringLiteral("IsDefault"), 2, 60},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 250}});
}

void TFormqoGLMCurrency::FormShow()
{
    DefaultFilterFieldIdx1 = 2;
    DefaultFilterFieldIdx2 = 1;
    DefaultOrderFieldIdx = 1;
    TFormqoMaster::FormShow();
}

void TFormqoGLMCurrency::GetSQL(QStringList& SQL)
{
    QString list;
    TDBMCurrency::BuildListSql(false, list);
    SQL.clear();
    SQL << list;
}

void TFormqoGLMCurrency::NewRecord()
{
    TFormqoMaster::NewRecord();
    TMCurrency record;
    std::unique_ptr<TFormqoGLMCurrencyInput> form(
        CreateForm<TFormqoGLMCurrencyInput>(this, Global, &ActiveUser, MenuId, &record, 1));
    form->exec();
    if (record.IdMCurrency != 0)
        RefreshLocate(QStringLiteral("IdMCurrency"), record.IdMCurrency);
}

void TFormqoGLMCurrency::OpenRecord(int Mode)
{
    TFormqoMaster::OpenRecord(Mode);
    TMCurrency record;
    TDBMCurrency db(nullptr, Global);
    if (!db.GetById(CurrentField(QStringLiteral("IdMCurrency")).AsInteger(), record))
        return;
    std::unique_ptr<TFormqoGLMCurrencyInput> form(
        CreateForm<TFormqoGLMCurrencyInput>(this, Global, &ActiveUser, MenuId, &record, Mode));
    form->exec();
    RefreshLocate(QStringLiteral("IdMCurrency"), record.IdMCurrency);
}

void TFormqoGLMCurrency::DeleteRecord()
{
    TFormqoMaster::DeleteRecord();
    TMCurrency record;
    TDBMCurrency db(nullptr, Global);
    if (!db.GetById(CurrentField(QStringLiteral("IdMCurrency")).AsInteger(), record))
        return;
    QString message;
    if (db.CheckInUse(record.IdMCurrency, record.NmMCurrency, message)) {
        Global->ShowWarning(message);
        return;
    }
    if (Global->Confirm(QStringLiteral("Apakah anda yakin data Mata Uang '%1' akan dihapus ?")
                            .arg(record.KdMCurrency)) != TqoDialogService::Yes)
        return;
    const QVariant next = NextRowValue(QStringLiteral("IdMCurrency"));
    TqoDBMySQL* connection = Global->Connection;
    if (!connection->StartTransaction())
        return;
    if (!db.SetHapus(record.IdMCurrency, ActiveUser.IdMUser)) {
        connection->Rollback();
        return;
    }
    if (connection->Commit())
        RefreshLocate(QStringLiteral("IdMCurrency"), next.isValid() ? next : QVariant(0));
}
