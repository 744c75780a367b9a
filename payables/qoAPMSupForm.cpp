/*
 * Shows the supplier master list and opens TFormqoAPMSupInput for its entries. The constructor
 * sets up the grid and its default filter and order, and GetSQL supplies the rows; the two meet in
 * the field names, which the statement must return under the names the columns use.
 */
#include "payables/qoAPMSupForm.h"

#include "parties/qoAPMSup.h"
#include "payables/qoAPMSupInputForm.h"

TFormqoAPMSup::TFormqoAPMSup(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const QString& Name)
    : TFormqoMaster(Owner, Global, User, MenuId, Name), DBMSup(new TDBMSup(this, Global))
{
    setWindowTitle(QStringLiteral("Master Supplier"));
    ListOf<TFormqoAPMSupInput>(DBMSup, &TMSup::IdMSup, QStringLiteral("Supplier"));
    // The second value of each column is a field of the statement from GetSQL, including derived
    // ones such as CaraBayarStr and the account codes.
    DataSource->SetColumns({{QStringLiteral("Aktif"), QStringLiteral("Aktif"), 2, 50},
                            {QStringLiteral("Kode"), QStringLiteral("KdMSup"), 1, 100},
                            {QStringLiteral("Nama"), QStringLiteral("NmMSup"), 1, 150},
                            {QStringLiteral("Cara Bayar"), QStringLiteral("CaraBayarStr"), 1, 100},
                            {QStringLiteral("Mata Uang"), QStringLiteral("KdMCurrencyDefault"), 1, 100},
                            {QStringLiteral("Akun Hutang"), QStringLiteral("KdMPrkHut"), 1, 100},
                            {QStringLiteral("Akun Uang Muka"), QStringLiteral("KdMPrkDP"), 1, 100},
                            {QStringLiteral("Alamat Kantor"), QStringLiteral("Alamat"), 1, 220},
                            {QStringLiteral("Kota"), QStringLiteral("Kota"), 1, 100},
                            {QStringLiteral("Telp 1"), QStringLiteral("Phone1"), 1, 100},
                            {QStringLiteral("Telp 2"), QStringLiteral("Phone2"), 1, 100},
                            {QStringLiteral("Email"), QStringLiteral("Email"), 1, 100},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 330}});
    // Counted from zero in the columns above, 2 is the name and 1 the code, so inserting a column
    // before them calls for new numbers here.
    DefaultFilterFieldIdx1 = 2;
    DefaultFilterFieldIdx2 = 1;
    DefaultOrderFieldIdx = 1;
}

// Replaces whatever SQL held, so calling it again does not pile up statements.
void TFormqoAPMSup::GetSQL(QStringList& SQL)
{
    QString list;
    TDBMSup::BuildListSql(false, true, list);
    SQL.clear();
    SQL << list;
}
