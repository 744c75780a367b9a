/*
 * Sets the defaults of a settlement list, refuses delete and void through the Locked callback and
 * prints the current row's slip. Locked must be set before a delete or void is checked, since it
 * is called untested. Printing runs in a fixed order: header, detail, optional extra datasets,
 * report, then the print count.
 */
#include "receivables/qoARSettleListForm.h"

#include "forms/qoListParts.h"
#include "foundation/qoGlobal.h"

TFormqoARSettleList::TFormqoARSettleList(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                                         const QString& Name)
    : TFormqoMaster(Owner, Global, User, MenuId, Name)
{
    AllowVoid = true;
    AllowPrint = true;
    AllowSaveToExcel = true;
    DefaultFilterFieldIdx1 = 1;
    DefaultFilterFieldIdx2 = 3;
    DefaultOrderFieldIdx = 1;
}

bool TFormqoARSettleList::CheckDelete(const TqoRef& Row, QString& Message)
{
    return Locked(Row.Id, Row.Kode, true, Message);
}

bool TFormqoARSettleList::CheckVoid(const TqoRef& Row, QString& Message)
{
    // Passing false leaves void users out of the count, where CheckDelete counts them.
    return Locked(Row.Id, Row.Kode, false, Message);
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
    const bool opened = OpenPrintQuery(QueryMaster, Master(id), QStringLiteral("Master")) && !QueryMaster->Eof() &&
                        OpenPrintQuery(QueryDetail, Detail(id), QStringLiteral("Detail")) && (!Extra || Extra(id));
    // A header without a row also lands here: nothing is printed or counted, and both queries are
    // closed.
    if (!opened) {
        QueryMaster->Close();
        QueryDetail->Close();
        return;
    }
    if (PrintSlipReport(Mode, ObjectName))
        CountPrint(Table, IdField, id, LogJenisTrans);
}
