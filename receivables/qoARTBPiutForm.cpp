/*
 * Runs the list window for receipts of payment. The constructor ties the shared settlement list to
 * the receipt table and its entry window, GetSQL supplies the rows that the columns read, and
 * PrintRecord hands the receipt side to the shared slip printing.
 */
#include "receivables/qoARTBPiutForm.h"

#include "forms/qoListParts.h"
#include "foundation/query/qoSQLFormat.h"
#include "receivables/qoARTBPiutInputForm.h"

TFormqoARTBPiut::TFormqoARTBPiut(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                                 const QString& Name)
    : TFormqoARSettleList(Owner, Global, User, MenuId, Name),
      DBTBPiut(new TDBTBPiut(this, Global))
{
    setWindowTitle(QStringLiteral("Pembayaran Piutang"));
    ListOfSettlement<TFormqoARTBPiutInput>(DBTBPiut, &TTBPiut::IdTBPiut, QStringLiteral("Pembayaran Piutang No."),
                                           TDBTBPiut::JenisTrans);
    LocksOfSettlement(TqoSettleSide::Receipt());
    // The second entry of a column is a field name, so GetSQL's statement has to yield it.
    DataSource->SetColumns({{QStringLiteral("Void"), QStringLiteral("Void"), 2, 60},
                            {QStringLiteral("No. Bukti"), QStringLiteral("BuktiTBPiut"), 1, 100},
                            {QStringLiteral("Tanggal"), QStringLiteral("TglTBPiut"), 9, 80, QStringLiteral("dd/mm/yyyy")},
                            {QStringLiteral("Customer"), QStringLiteral("NmMCust"), 1, 120},
                            {QStringLiteral("Total"), QStringLiteral("TotalBayar"), 7, 80, QStringLiteral("#,##0.##")},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 200}});
}

void TFormqoARTBPiut::GetSQL(QStringList& SQL)
{
    // False keeps void receipts in the list, where the Void column tells them apart; true adds the
    // joins that NmMCust comes from.
    SQL = QStringList{TDBTBPiut::BuildListSql(false, true)};
}

void TFormqoARTBPiut::PrintRecord(int Mode)
{
    PrintSettleSlip(Mode, TqoSettleSide::Receipt());
}
