/*
 * Runs the list window that settlement documents share: it guards delete and void, names the lock
 * rows those two take, and prints the slips. A derived list sets Locked through ListOfSettlement
 * and calls LocksOfSettlement or LocksOfDownPayment, which fill EffectLocks and, for receipts and
 * payments, GirosKept. CheckDelete and CheckVoid call Locked without testing it, so it must be set
 * before either runs. The slip methods build their SQL from a side object and hand it as callbacks
 * to PrintSettlementSlip, which opens the queries, prints and counts.
 */
#include "receivables/qoARSettleList.h"

#include "cashbank/qoKBMRef.h"
#include "forms/qoListParts.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "receivables/qoARTBPiut.h"
#include "receivables/qoARTDPCust.h"
#include "receivables/qoARTKorPiut.h"
#include "receivables/qoARTRef.h"

TFormqoARSettleList::TFormqoARSettleList(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                                         const QString& Name)
    : TFormqoMaster(Owner, Global, User, MenuId, Name)
{
    AllowVoid = true;
    AllowPrint = true;
    AllowSaveToExcel = true;
    // Indexes count the grid columns from zero: 0 is Void, 1 "No. Bukti", 2 "Tanggal", 3 the
    // party. A list that orders its columns otherwise must set these again.
    DefaultFilterFieldIdx1 = 1;
    DefaultFilterFieldIdx2 = 3;
    DefaultOrderFieldIdx = 1;
}

bool TFormqoARSettleList::CheckDelete(const TqoRef& Row, QString& Message)
{
    // True refuses. GirosKept answers the other way round (true lets the row pass), hence the
    // negation. An unset one is skipped, and it is not asked once Locked has refused, so the
    // Message of Locked stays.
    return Locked(Row.Id, Row.Kode, true, Message) || (GirosKept && !GirosKept(Row, Message));
}

bool TFormqoARSettleList::CheckVoid(const TqoRef& Row, QString& Message)
{
    // Here void users are not counted, so a document used by void ones alone can be voided but not
    // deleted.
    return Locked(Row.Id, Row.Kode, false, Message) || (GirosKept && !GirosKept(Row, Message));
}

// Both callbacks keep a reference to Side, so it must outlive the window, as the static object of
// TqoSettleSide::Receipt() does.
void TFormqoARSettleList::LocksOfSettlement(const TqoSettleSide& Side)
{
    // Those the save's check (CheckSettlementOf) takes of its means lines.
    EffectLocks = [this, &Side](int Id, QStringList& Names) {
        return TDBMRef::LockNamesOfMeans(*ListTable, Side.MeansSide,
                                         QStringLiteral("SELECT JenisMRef, IdMRef FROM %1DB WHERE %2 = ")
                                                 .arg(Side.Table(), Side.Id()) + SqlInt(Id),
                                         Names);
    };
    // A read that failed refuses, its error shown.
    GirosKept = [this, &Side](const TqoRef& Row, QString& Message) {
        return CheckGirosKeptOf(*ListTable, Global, Side, Row.Id, Message);
    };
}

void TFormqoARSettleList::LocksOfDownPayment(const TqoDPSide& Side)
{
    // The means lookup lists the down payments on the side of the giros they replace.
    EffectLocks = [&Side](int Id, QStringList& Names) {
        // The name is built from the id alone; nothing is read that could fail, hence the plain
        // true.
        Names << TDBMRef::LockNameOf(Side.GantiMK, QStringLiteral("D"), Id);
        return true;
    };
}

bool TFormqoARSettleList::VoidRow(int Id)
{
    return ListTable->SetVoid(Id, ActiveUser.IdMUser);
}

void TFormqoARSettleList::PrintSettlementSlip(int Mode, const QString& ObjectName, const QString& Table,
                                              const QString& IdField, const std::function<QString(int Id)>& Master,
                             const std::function<QString(int Id)>& Detail,
                                              const std::function<bool(int Id)>& Extra)
{
    TFormqoMaster::PrintRecord(Mode);
    const int id = CurrentField(IdField).AsInteger();
    if (id <= 0)
        return;
    // The chain stops at the first failure: a header that is not found ends the print before the
    // detail is read, while a detail without lines does not stop it.
    const bool opened = OpenPrintQuery(QueryMaster, Master(id), QStringLiteral("Master")) && !QueryMaster->Eof() &&
                        OpenPrintQuery(QueryDetail, Detail(id), QStringLiteral("Detail")) && (!Extra || Extra(id));
    if (!opened) {
        QueryMaster->Close();
        QueryDetail->Close();
        return;
    }
    if (PrintSlipReport(Mode, ObjectName))
        CountPrint(Table, IdField, id, LogJenisTrans);
}

QString TFormqoARSettleList::SlipMasterSql(const QString& Alias, const QString& ListSql, const qoAR::TRefSide& Refs,
                                           int Id) const
{
    // With Alias "TBPiut" and Party "Cust" this gives TglTBPiutStr, MCust.AlamatSurat and WHERE
    // IdTBPiut = Id. Each arg() works on its own literal before the parts are joined, so % signs
    // in ListSql or in the user's name are not taken for place markers.
    const QString party = Refs.Party;
    return QStringLiteral("SELECT %1.*, DATE_FORMAT(%1.Tgl%1, \"%d %M %Y\") as Tgl%1Str, "
                          "Coalesce(M%2.AlamatSurat, '') as AlamatSurat, ")
               .arg(Alias, party) +
           SqlStr(ActiveUser.KdMUser) + QStringLiteral(" as KdMUser, ") + SqlStr(ActiveUser.NmMUser) +
           QStringLiteral(" as NmMUser\nFROM (") + ListSql +
           QStringLiteral(") %1\nLEFT OUTER JOIN %2 M%3 ON (%1.IdM%3 = M%3.IdM%3)\nWHERE Id%1 = ")
               .arg(Alias, Refs.PartyTable, party) +
           SqlInt(Id);
}

void TFormqoARSettleList::PrintCorrectionSlip(int Mode, const TqoCorrectionSide& Side)
{
    const QString a = Side.Alias();
    PrintSettlementSlip(
        Mode, a, Side.Table(), Side.Id(),
        [&](int Id) { return SlipMasterSql(a, CorrectionListSql(Side, false, true), *Side.Refs, Id); },
        [&](int Id) {
            // The line key is the header key's name with D added, and the lines print in its
            // order.
            return QStringLiteral("SELECT * FROM (") + CorrectionSelectSql(Side) +
                   QStringLiteral(") %1D WHERE %2 = ").arg(a, Side.Id()) + SqlInt(Id) +
                   QStringLiteral(" ORDER BY %1D").arg(Side.Id());
        });
}

void TFormqoARSettleList::PrintSettleSlip(int Mode, const TqoSettleSide& Side)
{
    if (!QueryDetailBayar)
        QueryDetailBayar = new TqoGridQuery(this, Global->Connection);
    const QString a = Side.Alias();
    const auto master = [&](int Id) { return SlipMasterSql(a, SettleListSql(Side, false, true), *Side.Refs, Id); };
    // For alias TBPiutDB and document 7 this ends in WHERE TBPiutDB.IdTBPiut = 7 ORDER BY
    // IdTBPiutDB.
    const auto lines = [&](const QString& Select, const QString& Alias, int Id) {
        return Select + QStringLiteral(" WHERE %1.%2 = ").arg(Alias, Side.Id()) + SqlInt(Id) +
               QStringLiteral(" ORDER BY Id%1 ").arg(Alias);
    };
    PrintSettlementSlip(
        Mode, a, Side.Table(), Side.Id(), master,
        [&](int Id) { return lines(SettleItemSelectSql(Side), a + QStringLiteral("DI"), Id); },
        [&](int Id) {
            if (!OpenPrintQuery(QueryDetailBayar, lines(SettleMeansSelectSql(Side), a + QStringLiteral("DB"), Id),
                                QStringLiteral("Detail Bayar")))
                return false;
            // The report reads the memory dataset, so the query can be closed before the print.
            QueryDetailBayar->FillDataset(frxDBDatasetDetailBayar);
            QueryDetailBayar->Close();
            frxReportSlip.setDataset(QStringLiteral("frxDBDatasetDetailBayar"), &frxDBDatasetDetailBayar);
            return true;
        });
}

void TFormqoARSettleList::PrintDownPaymentSlip(int Mode, const TqoDPSide& Side)
{
    const QString a = Side.Alias();
    PrintSettlementSlip(
        Mode, a, Side.Table(), Side.Id(),
        [&](int Id) {
            // This header has no party address, so it wraps the list itself instead of using
            // SlipMasterSql.
            return QStringLiteral("SELECT %1.*, DATE_FORMAT(%1.Tgl%1, \"%d %M %Y\") as Tgl%1Str, ").arg(a) +
                   SqlStr(ActiveUser.KdMUser) + QStringLiteral(" as KdMUser, ") + SqlStr(ActiveUser.NmMUser) +
                   QStringLiteral(" as NmMUser\nFROM (") + DownPaymentListSql(Side, false, true) +
                   QStringLiteral(") %1\nWHERE %2 = ").arg(a, Side.Id()) + SqlInt(Id);
        },
        [&](int Id) {
            return DownPaymentLineSql(Side) + QStringLiteral(" WHERE %1D.%2 = ").arg(a, Side.Id()) + SqlInt(Id) +
                   QStringLiteral(" ORDER BY Id%1D ").arg(a);
        });
}
