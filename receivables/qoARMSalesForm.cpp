/*
 * Builds the salesman list by configuring the general master list: the constructor ties the
 * salesman table to its entry window and describes the columns, and GetSQL hands over the
 * statement that fills them. The field names in the column list have to agree with the columns
 * that TDBMSales::BuildListSql selects, so the two change together.
 */
#include "receivables/qoARMSalesForm.h"

#include "foundation/qoGlobal.h"
#include "parties/qoARMSales.h"
#include "receivables/qoARMSalesInputForm.h"

TFormqoARMSales::TFormqoARMSales(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId)
    : TFormqoMaster(Owner, Global, User, MenuId), DBMSales(new TDBMSales(this, Global))
{
    setWindowTitle(QStringLiteral("Master Sales"));
    ListOf<TFormqoARMSalesInput>(DBMSales, &TMSales::IdMSales, QStringLiteral("Sales"));
    DataSource->SetColumns({{QStringLiteral("Aktif"), QStringLiteral("Aktif"), 2, 50},
                            {QStringLiteral("Kode"), QStringLiteral("KdMSales"), 1, 100},
                            {QStringLiteral("Nama"), QStringLiteral("NmMSales"), 1, 150},
                            {QStringLiteral("Manager"), QStringLiteral("NmMSalesManager"), 1, 120},
                            {QStringLiteral("Alamat"), QStringLiteral("Alamat"), 1, 220},
                            {QStringLiteral("Kota"), QStringLiteral("Kota"), 1, 100},
                            {QStringLiteral("Telp 1"), QStringLiteral("Phone1"), 1, 100},
                            {QStringLiteral("Telp 2"), QStringLiteral("Phone2"), 1, 100},
                            {QStringLiteral("Email"), QStringLiteral("Email"), 1, 100},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 330}});
    DefaultFilterFieldIdx1 = 2;
    DefaultFilterFieldIdx2 = 1;
    DefaultOrderFieldIdx = 1;
}

void TFormqoARMSales::GetSQL(QStringList& SQL)
{
    QString list;
    TDBMSales::BuildListSql(false, true, list);
    // The list is emptied first because the caller owns it and may pass it in again; afterwards it
    // holds this one statement and nothing from before.
    SQL.clear();
    SQL << list;
}
