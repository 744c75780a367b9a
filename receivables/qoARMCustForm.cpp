/*
 * Shows the customer master as a list and connects it to its input window. The constructor ties
 * the table, the id member and TFormqoARMCustInput together and sets the columns; GetSQL then
 * supplies the rows those columns read, and PrintRecord adds the export to the base's handling.
 */
#include "receivables/qoARMCustForm.h"

#include "parties/qoARMCust.h"
#include "receivables/qoARMCustInputForm.h"

TFormqoARMCust::TFormqoARMCust(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                               const QString& Name)
    : TFormqoMaster(Owner, Global, User, MenuId, Name), DBMCust(new TDBMCust(this, Global))
{
    setWindowTitle(QStringLiteral("Master Customer"));
    ListOf<TFormqoARMCustInput>(DBMCust, &TMCust::IdMCust, QStringLiteral("Customer"));
    // The second entry of each column is a field of the query in GetSQL. CaraBayarStr, KdMPrkPiut
    // and KdMPrkDP exist only in its joined form.
    DataSource->SetColumns({{QStringLiteral("Aktif"), QStringLiteral("Aktif"), 2, 50},
                            {QStringLiteral("Kode"), QStringLiteral("KdMCust"), 1, 100},
                            {QStringLiteral("Nama"), QStringLiteral("NmMCust"), 1, 150},
                            {QStringLiteral("Cara Bayar"), QStringLiteral("CaraBayarStr"), 1, 100},
                            {QStringLiteral("Akun Piutang"), QStringLiteral("KdMPrkPiut"), 1, 100},
                            {QStringLiteral("Akun Uang Muka"), QStringLiteral("KdMPrkDP"), 1, 100},
                            {QStringLiteral("Alamat"), QStringLiteral("Alamat"), 1, 220},
                            {QStringLiteral("Kota"), QStringLiteral("Kota"), 1, 100},
                            {QStringLiteral("Telp 1"), QStringLiteral("Phone1"), 1, 100},
                            {QStringLiteral("Telp 2"), QStringLiteral("Phone2"), 1, 100},
                            {QStringLiteral("Email"), QStringLiteral("Email"), 1, 100},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 330}});
    AllowSaveToExcel = true;
    DefaultFilterFieldIdx1 = 2;
    DefaultFilterFieldIdx2 = 1;
    DefaultOrderFieldIdx = 1;
}

void TFormqoARMCust::GetSQL(QStringList& SQL)
{
    QString list;
    // False keeps inactive customers in the list, which is what gives the Aktif column a use.
    TDBMCust::BuildListSql(false, true, list);
    SQL.clear();
    SQL << list;
}

void TFormqoARMCust::PrintRecord(int Mode)
{
    // The base handles each mode first; the export follows for mode 2 alone.
    TFormqoMaster::PrintRecord(Mode);
    if (Mode == 2)
        SaveListToExcel(QStringLiteral("qoARLMCust"), QStringLiteral("RMC"));
}
