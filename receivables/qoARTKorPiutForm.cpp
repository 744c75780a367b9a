#include "receivables/qoARTKorPiutForm.h"

#include "receivables/qoARTKorPiutInputForm.h"

TFormqoARTKorPiut::TFormqoARTKorPiut(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                                     const QString& Name)
    : TFormqoARSettleList(Owner, Global, User, MenuId, Name), DBTKorPiut(new TDBTKorPiut(this, Global))
{
    setWindowTitle(QStringLiteral("CN/DN Piutang"));
    // Unlike the down payments and receipts, the corrections are not saved to a spreadsheet.
    AllowSaveToExcel = false;
    ListOfSettlement<TFormqoARTKorPiutInput>(DBTKorPiut, &TTKorPiut::IdTKorPiut, QStringLiteral("CN/DN Piutang No."),
                                             TDBTKorPiut::JenisTrans);
    const QString amount = QStringLiteral("#,##0.##");
    DataSource->SetColumns({{QStringLiteral("Void"), QStringLiteral("Void"), 2, 60},
                            {QStringLiteral("No. Bukti"), QStringLiteral("BuktiTKorPiut"), 1, 100},
                            {QStringLiteral("Tanggal"), QStringLiteral("TglTKorPiut"), 9, 80, QStringLiteral("dd/mm/yyyy")},
                            {QStringLiteral("Customer"), QStringLiteral("NmMCust"), 1, 160},
                            {QStringLiteral("Mata Uang"), QStringLiteral("KdMCurrency"), 1, 60},
                            {QStringLiteral("Total"), QStringLiteral("TotalKoreksi"), 7, 90, amount},
                            {QStringLiteral("Saldo"), QStringLiteral("Saldo"), 7, 90, amount},
                            {QStringLiteral("Kurs"), QStringLiteral("Kurs"), 7, 60, amount},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 200}});
}

void TFormqoARTKorPiut::GetSQL(QStringList& SQL)
{
    SQL = QStringList{TDBTKorPiut::BuildListSql(false, true)};
}

void TFormqoARTKorPiut::PrintRecord(int Mode)
{
    PrintCorrectionSlip(Mode, TqoCorrectionSide::Receivable());
}
