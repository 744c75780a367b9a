/*
 * Shows the bank list by binding the bank table, its entry window and four columns to the base
 * master form, which takes its query from GetSQL.
 */
#include "cashbank/qoKBMBankForm.h"

#include "cashbank/qoKBMBank.h"
#include "cashbank/qoKBMBankInputForm.h"

TFormqoKBMBank::TFormqoKBMBank(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId)
    : TFormqoMaster(Owner, Global, User, MenuId), DBMBank(new TDBMBank(this, Global))
{
    setWindowTitle(QStringLiteral("Master Bank"));
    ListOf<TFormqoKBMBankInput>(DBMBank, &TMBank::IdMBank, QStringLiteral("Bank"));
    DataSource->SetColumns({{QStringLiteral("Aktif"), QStringLiteral("Aktif"), 2, 50},
                            {QStringLiteral("Kode"), QStringLiteral("KdMBank"), 1, 100},
                            {QStringLiteral("Nama"), QStringLiteral("NmMBank"), 1, 150},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 330}});
    DefaultFilterFieldIdx1 = 2;
}

// Passing false keeps inactive banks in the list, where the "Aktif" column tells them apart;
// clear() drops whatever text the list held before.
void TFormqoKBMBank::GetSQL(QStringList& SQL)
{
    QString list;
    TDBMBank::BuildListSql(false, list);
    SQL.clear();
    SQL << list;
}
