#include "receivables/qoARTDPCustForm.h"

#include "receivables/qoARTDPCustInputForm.h"

TFormqoARTDPCust::TFormqoARTDPCust(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                                   const QString& Name)
    : TFormqoARSettleList(Owner, Global, User, MenuId, Name), DBTDPCust(new TDBTDPCust(this, Global))
{
    setWindowTitle(QStringLiteral("Penerimaan Pembayaran DP Customer"));
    ListOfSettlement<TFormqoARTDPCustInput>(DBTDPCust, &TTDPCust::IdTDPCust, QStringLiteral("Pembayaran DP Customer No."),
                                            TDBTDPCust::JenisTrans);
    LocksOfDownPayment(TqoDPSide::Customer());
    DataSource->SetColumns({{QStringLiteral("Void"), QStringLiteral("Void"), 2, 60},
                            {QStringLiteral("No. Bukti"), QStringLiteral("BuktiTDPCust"), 1, 100},
                            {QStringLiteral("Tanggal"), QStringLiteral("TglTDPCust"), 9, 80, QStringLiteral("dd/mm/yyyy")},
                            {QStringLiteral("Customer"), QStringLiteral("NmMCust"), 1, 200},
                            {QStringLiteral("Total"), QStringLiteral("Total"), 7, 80, QStringLiteral("#,##0.##")},
                            {QStringLiteral("Saldo"), QStringLiteral("Saldo"), 7, 80, QStringLiteral("#,##0.##")},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 250}});
}

void TFormqoARTDPCust::GetSQL(QStringList& SQL)
{
    SQL = QStringList{TDBTDPCust::BuildListSql(false, true)};
}

void TFormqoARTDPCust::PrintRecord(int Mode)
{
    PrintDownPaymentSlip(Mode, TqoDPSide::Customer());
}
