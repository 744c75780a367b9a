#include "receivables/qoARTBPiutForm.h"

#include "forms/qoListParts.h"
#include "foundation/query/qoSQLFormat.h"
#include "receivables/qoARTBPiutInputForm.h"

TFormqoARTBPiut::TFormqoARTBPiut(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                                 const QString& Name)
    : TFormqoARSettleList(Owner, Global, User, MenuId, Name),
      DBTBPiut(new TDBTBPiut(this, Global)),
      QueryDetailBayar(new TqoGridQuery(this, Global->Connection))
{
    setWindowTitle(QStringLiteral("Pembayaran Piutang"));
    ListOfSettlement<TFormqoARTBPiutInput>(DBTBPiut, &TTBPiut::IdTBPiut, QStringLiteral("Pembayaran Piutang No."),
                                           TDBTBPiut::JenisTrans);
    DataSource->SetColumns({{QStringLiteral("Void"), QStringLiteral("Void"), 2, 60},
                            {QStringLiteral("No. Bukti"), QStringLiteral("BuktiTBPiut"), 1, 100},
                            {QStringLiteral("Tanggal"), QStringLiteral("TglTBPiut"), 9, 80, QStringLiteral("dd/mm/yyyy")},
                            {QStringLiteral("Customer"), QStringLiteral("NmMCust"), 1, 120},
                            {QStringLiteral("Total"), QStringLiteral("TotalBayar"), 7, 80, QStringLiteral("#,##0.##")},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 200}});
}

void TFormqoARTBPiut::GetSQL(QStringList& SQL)
{
    SQL = QStringList{TDBTBPiut::BuildListSql(false, true)};
}

void TFormqoARTBPiut::PrintRecord(int Mode)
{
    const auto master = [this](int Id) {
        return QStringLiteral("SELECT TBPiut.*, DATE_FORMAT(TBPiut.TglTBPiut, \"%d %M %Y\") as TglTBPiutStr, "
                              "Coalesce(MCust.AlamatSurat, '') as AlamatSurat, ") +
               SqlStr(ActiveUser.KdMUser) + QStringLiteral(" as KdMUser, ") + SqlStr(ActiveUser.NmMUser) +
               QStringLiteral(" as NmMUser\nFROM (") + TDBTBPiut::BuildListSql(false, true) +
               QStringLiteral(") TBPiut\nLEFT OUTER JOIN qoARMCust MCust ON (TBPiut.IdMCust = MCust.IdMCust)\n"
                              "WHERE IdTBPiut = ") +
               SqlInt(Id);
    };
    const auto lines = [](const QString& Select, const char* Alias, const char* Key, int Id) {
        return Select + QStringLiteral(" WHERE %1.IdTBPiut = ").arg(QLatin1String(Alias)) + SqlInt(Id) +
               QStringLiteral(" ORDER BY %1 ").arg(QLatin1String(Key));
    };
    PrintSettlementSlip(
        Mode, QStringLiteral("TBPiut"), QStringLiteral("qoARTBPiut"), QStringLiteral("IdTBPiut"), master,
        [&](int Id) { return lines(TDBTBPiutDI::BuildSelectSql(), "TBPiutDI", "IdTBPiutDI", Id); },
        [&](int Id) {
            if (!OpenPrintQuery(QueryDetailBayar,
                                lines(TDBTBPiutDB::BuildSelectSql(), "TBPiutDB", "IdTBPiutDB", Id),
                                QStringLiteral("Detail Bayar")))
                return false;
            QueryDetailBayar->FillDataset(frxDBDatasetDetailBayar);
            QueryDetailBayar->Close();
            frxReportSlip.setDataset(QStringLiteral("frxDBDatasetDetailBayar"), &frxDBDatasetDetailBayar);
            return true;
        });
}
