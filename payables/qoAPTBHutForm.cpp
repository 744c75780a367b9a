/*
 * Lists the payments to suppliers and ties the list to its entry window, locks and printed slip.
 * The constructor sets up the shared settlement list with the payment table and its Side, GetSQL
 * supplies the rows, and PrintRecord passes the slip to the base class.
 */
#include "payables/qoAPTBHutForm.h"

#include "payables/qoAPTBHutInputForm.h"

TFormqoAPTBHut::TFormqoAPTBHut(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const QString& Name)
    : TFormqoARSettleList(Owner, Global, User, MenuId, Name), DBTBHut(new TDBTBHut(this, Global))
{
    setWindowTitle(QStringLiteral("Pembayaran Hutang"));
    ListOfSettlement<TFormqoAPTBHutInput>(DBTBHut, &TTBHut::IdTBHut, QStringLiteral("Pembayaran Hutang No."),
                                          TDBTBHut::JenisTrans);
    LocksOfSettlement(TDBTBHut::Side());
    // The second text of each column names a field of the query in GetSQL, so a field renamed
    // there must be renamed here too.
    DataSource->SetColumns({{QStringLiteral("Void"), QStringLiteral("Void"), 2, 60},
                            {QStringLiteral("No. Bukti"), QStringLiteral("BuktiTBHut"), 1, 100},
                            {QStringLiteral("Tanggal"), QStringLiteral("TglTBHut"), 9, 80, QStringLiteral("dd/mm/yyyy")},
                            {QStringLiteral("Supplier"), QStringLiteral("NmMSup"), 1, 120},
                            {QStringLiteral("Mata Uang"), QStringLiteral("KdMCurrency"), 1, 80},
                            {QStringLiteral("Total"), QStringLiteral("TotalBayar"), 7, 80, QStringLiteral("#,##0.##")},
                            {QStringLiteral("Kurs"), QStringLiteral("Kurs"), 7, 80, QStringLiteral("#,##0.##")},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 200}});
}

void TFormqoAPTBHut::GetSQL(QStringList& SQL)
{
    // False keeps void payments in the list, which gives the Void column its use; true adds the
    // supplier and currency names.
    SQL = QStringList{TDBTBHut::BuildListSql(false, true)};
}

void TFormqoAPTBHut::PrintRecord(int Mode)
{
    PrintSettleSlip(Mode, TDBTBHut::Side());
}
