/*
 * Runs the list window of stock adjustments, from which they are opened, voided, deleted and
 * printed. One TDBTPenyesuaian serves the entry window hookup and the row actions. Voiding or
 * deleting first takes the quantities back out of stock and marks the header only if that worked.
 */
#include "inventory/qoINTPenyesuaianForm.h"

#include "foundation/qoGlobal.h"
#include "forms/qoListParts.h"
#include "inventory/qoINTPenyesuaianInputForm.h"

TFormqoINTPenyesuaian::TFormqoINTPenyesuaian(QWidget* Owner, TqoGlobal* Global, const TMUser& User,
                                             int MenuId, const QString& Name)
    : TFormqoMaster(Owner, Global, User, MenuId, Name),
      DBTPenyesuaian(new TDBTPenyesuaian(this, Global))
{
    setWindowTitle(QStringLiteral("Penyesuaian Stock"));
    LogJenisTrans = TDBTPenyesuaian::JenisTrans;
    // A void one, or one in a posted period, opens for viewing, also from Edit.
    ListOfDocument<TFormqoINTPenyesuaianInput>(DBTPenyesuaian, &TTPenyesuaian::IdTPenyesuaian, QStringLiteral("Penyesuaian Stock No."));
    DataSource->SetColumns({{QStringLiteral("Void"), QStringLiteral("Void"), 2, 60},
                            {QStringLiteral("No. Bukti"), QStringLiteral("BuktiTPenyesuaian"), 1, 120},
                            {QStringLiteral("Tanggal"), QStringLiteral("TglTPenyesuaian"), 9, 80, QStringLiteral("dd/mm/yyyy")},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 350}});
}

void TFormqoINTPenyesuaian::FormShow()
{
    // Set before the base call so that they are in place when the base shows the window.
    AllowVoid = true;
    AllowPrint = true;
    AllowSaveToExcel = true;
    DefaultFilterFieldIdx1 = 1;
    DefaultFilterFieldIdx2 = 1;
    DefaultOrderFieldIdx = 1;
    TFormqoMaster::FormShow();
}

void TFormqoINTPenyesuaian::GetSQL(QStringList& SQL)
{
    QString list;
    // Void adjustments stay in the list, where the Void column tells them apart.
    TDBTPenyesuaian::BuildListSql(false, list);
    SQL.clear();
    SQL << list;
}

bool TFormqoINTPenyesuaian::VoidRow(int Id)
{
    TTPenyesuaian record;
    // The header is marked last, so a failed read or unpost leaves it unmarked.
    return DBTPenyesuaian->GetById(Id, record) && DBTPenyesuaian->UnpostStock(record) &&
           DBTPenyesuaian->SetVoid(Id, ActiveUser.IdMUser);
}

bool TFormqoINTPenyesuaian::DeleteRow(int Id)
{
    TTPenyesuaian record;
    // A void adjustment gave its stock back when it was voided. Unposting it again would take an
    // adjustment of 5 off twice and leave the position 5 too low.
    return DBTPenyesuaian->GetById(Id, record) &&
           (record.Void || DBTPenyesuaian->UnpostStock(record)) &&
           DBTPenyesuaian->SetHapus(Id, ActiveUser.IdMUser);
}

void TFormqoINTPenyesuaian::PrintRecord(int Mode)
{
    TFormqoMaster::PrintRecord(Mode);
    // No current row gives no positive id, and nothing is printed.
    const int id = CurrentField(QStringLiteral("IdTPenyesuaian")).AsInteger();
    if (id <= 0)
        return;
    QString list, lines;
    TDBTPenyesuaian::BuildListSql(false, list);
    TDBTPenyesuaianD::BuildSelectSql(lines);
    if (!OpenSlipQueries(QStringLiteral("TPenyesuaian"), list, lines, id))
        return;
    // The print count rises only when the report returns true.
    if (PrintSlipReport(Mode, QStringLiteral("TPenyesuaian")))
        CountPrint(QStringLiteral("qoINTPenyesuaian"), QStringLiteral("IdTPenyesuaian"), id,
                   TDBTPenyesuaian::JenisTrans);
}
