/*
 * Shows the payable corrections in the shared settlement list window. The constructor ties the
 * table object, the entry window and the grid columns together, GetSQL supplies the rows and
 * PrintRecord hands the slip to the shared printing code with the payable side.
 */
#include "payables/qoAPTKorHutForm.h"

#include "payables/qoAPTKorHutInputForm.h"

TFormqoAPTKorHut::TFormqoAPTKorHut(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                                   const QString& Name)
    : TFormqoARSettleList(Owner, Global, User, MenuId, Name), DBTKorHut(new TDBTKorHut(this, Global))
{
    setWindowTitle(QStringLiteral("CN/DN Hutang"));
    ListOfSettlement<TFormqoAPTKorHutInput>(DBTKorHut, &TTKorHut::IdTKorHut, QStringLiteral("CN/DN hutang No."),
                                            TDBTKorHut::JenisTrans);
    const QString amount = QStringLiteral("#,##0.##");
    DataSource->SetColumns({{QStringLiteral("Void"), QStringLiteral("Void"), 2, 60},
                            {QStringLiteral("No. Bukti"), QStringLiteral("BuktiTKorHut"), 1, 100},
                            {QStringLiteral("Tanggal"), QStringLiteral("TglTKorHut"), 9, 80, QStringLiteral("dd/mm/yyyy")},
                            {QStringLiteral("Supplier"), QStringLiteral("NmMSup"), 1, 120},
                            {QStringLiteral("Mata Uang"), QStringLiteral("KdMCurrency"), 1, 80},
                            {QStringLiteral("Total"), QStringLiteral("TotalKoreksi"), 7, 80, amount},
                            {QStringLiteral("Saldo"), QStringLiteral("Saldo"), 7, 80, amount},
                            {QStringLiteral("Kurs"), QStringLiteral("Kurs"), 7, 80, amount},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 200}});
}

void TFormqoAPTKorHut::GetSQL(QStringList& SQL)
{
    // False keeps void corrections, which the Void column then marks. The joined form is required:
    // NmMSup, KdMCurrency and Saldo exist only there, and the grid has a column for each of them.
    SQL = QStringList{TDBTKorHut::BuildListSql(false, true)};
}

void TFormqoAPTKorHut::PrintRecord(int Mode)
{
    PrintCorrectionSlip(Mode, TqoCorrectionSide::Payable());
}
