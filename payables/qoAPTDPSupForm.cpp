/*
 * Lists the suppliers' down payments with the balance left on each, and connects them to their
 * entry window, locks and slip. The setup follows the payments list, but uses the down-payment
 * versions of the locking and printing calls.
 */
#include "payables/qoAPTDPSupForm.h"

#include "payables/qoAPTDPSupInputForm.h"

TFormqoAPTDPSup::TFormqoAPTDPSup(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const QString& Name)
    : TFormqoARSettleList(Owner, Global, User, MenuId, Name), DBTDPSup(new TDBTDPSup(this, Global))
{
    setWindowTitle(QStringLiteral("Pembayaran DP Supplier"));
    ListOfSettlement<TFormqoAPTDPSupInput>(DBTDPSup, &TTDPSup::IdTDPSup, QStringLiteral("Pembayaran DP Supplier No."),
                                           TDBTDPSup::JenisTrans);
    LocksOfDownPayment(TDBTDPSup::Side());
    // Saldo, NmMSup and KdMCurrency exist only in the joined form of the list query, so these
    // columns rely on the second argument in GetSQL staying true.
    DataSource->SetColumns({{QStringLiteral("Void"), QStringLiteral("Void"), 2, 60},
                            {QStringLiteral("No. Bukti"), QStringLiteral("BuktiTDPSup"), 1, 100},
                            {QStringLiteral("Tanggal"), QStringLiteral("TglTDPSup"), 9, 80, QStringLiteral("dd/mm/yyyy")},
                            {QStringLiteral("Supplier"), QStringLiteral("NmMSup"), 1, 120},
                            {QStringLiteral("Mata Uang"), QStringLiteral("KdMCurrency"), 1, 80},
                            {QStringLiteral("Total"), QStringLiteral("Total"), 7, 80, QStringLiteral("#,##0.##")},
                            {QStringLiteral("Saldo"), QStringLiteral("Saldo"), 7, 80, QStringLiteral("#,##0.##")},
                            {QStringLiteral("Kurs"), QStringLiteral("Kurs"), 7, 80, QStringLiteral("#,##0.##")},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 250}});
}

void TFormqoAPTDPSup::GetSQL(QStringList& SQL)
{
    // Void down payments stay in the list, marked by the Void column.
    SQL = QStringList{TDBTDPSup::BuildListSql(false, true)};
}

void TFormqoAPTDPSup::PrintRecord(int Mode)
{
    PrintDownPaymentSlip(Mode, TDBTDPSup::Side());
}
