/*
 * Fills the list window for memorial journals and runs void and print on a chosen one. The
 * constructor ties the list to its entry window and sets the columns and the allowed actions.
 * GetSQL supplies the same list statement that PrintRecord uses for the header of the slip, and
 * both actions write through DBTJurnal under the active user's id.
 */
#include "ledger/qoGLTJurnalForm.h"

#include "foundation/qoGlobal.h"
#include "forms/qoListParts.h"
#include "ledger/qoGLTJurnalInputForm.h"

TFormqoGLTJurnal::TFormqoGLTJurnal(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId)
    : TFormqoMaster(Owner, Global, User, MenuId),
      DBTJurnal(new TDBTJurnal(this, Global)),
      DBTJurnalD(new TDBTJurnalD(this, Global))
{
    setWindowTitle(QStringLiteral("Transaksi Jurnal Umum"));
    LogJenisTrans = QStringLiteral("GTJ");
    // A void one, or one in a posted period, opens for viewing, also from Edit.
    ListOfDocument<TFormqoGLTJurnalInput>(DBTJurnal, &TTJurnal::IdTJurnal, QStringLiteral("Transaksi Jurnal Umum No."));
    DataSource->SetColumns({{QStringLiteral("Void"), QStringLiteral("Void"), 2, 60},
                            {QStringLiteral("No. Bukti"), QStringLiteral("BuktiTJurnal"), 1, 100},
                            {QStringLiteral("Tanggal"), QStringLiteral("TglTJurnal"), 9, 80, QStringLiteral("dd/mm/yyyy")},
                            {QStringLiteral("Total"), QStringLiteral("Total"), 7, 80, QStringLiteral("#,##0.##")},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 300}});
    AllowVoid = true;
    AllowPrint = true;
    AllowSaveToExcel = true;
    DefaultFilterFieldIdx1 = 1;
    DefaultFilterFieldIdx2 = 4;
}

void TFormqoGLTJurnal::GetSQL(QStringList& SQL)
{
    QString list;
    TDBTJurnal::BuildListSql(false, true, list);
    SQL.clear();
    SQL << list;
}

bool TFormqoGLTJurnal::VoidRow(int Id)
{
    return DBTJurnal->SetVoid(Id, ActiveUser.IdMUser);
}

void TFormqoGLTJurnal::PrintRecord(int Mode)
{
    TFormqoMaster::PrintRecord(Mode);
    // One id serves the slip queries, the print count and the refresh, so all three concern the
    // same journal; 0 or less ends the method before a slip query is opened.
    const int id = CurrentField(QStringLiteral("IdTJurnal")).AsInteger();
    if (id <= 0)
        return;
    QString list, lines;
    TDBTJurnal::BuildListSql(false, true, list);
    TDBTJurnalD::BuildSelectSql(lines);
    if (!OpenSlipQueries(QStringLiteral("TJurnal"), list, lines, id))
        return;
    const bool printed = PrintSlipReport(Mode, QStringLiteral("TJurnal"));
    // PrintedJurnal runs only after PrintSlipReport returned true, so a false result leaves the
    // print count alone.
    if (printed && DBTJurnal->PrintedJurnal(id, ActiveUser.IdMUser))
        RefreshLocate(QStringLiteral("IdTJurnal"), id);
}
