#pragma once
#include <functional>

#include "forms/qoMasterForm.h"

struct TqoSettleSide;
struct TqoDPSide;
struct TqoCorrectionSide;
namespace qoAR {
struct TRefSide;
}

// The list of a settlement document of either side (down payment, receipt or payment,
// correction): void rows shown; New,
// Edit, Show, Void, Delete, Print and Save to Excel. Edit opens for viewing a void document
// or one the document's lock check refuses (posted, or used by a later document, void ones
// included); Delete is refused by that check, Void by the check that counts only live users.
// Filters start on "No. Bukti" and the party ("Customer", "Supplier"), the order on "No. Bukti".
class TFormqoARSettleList : public TFormqoMaster {
    Q_OBJECT
public:
    // The grid's columns are Void, "No. Bukti", "Tanggal", the party ("Customer"), ...
    TFormqoARSettleList(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const QString& Name);

protected:
    // The table whose rows the list shows, its entry window, the questions' noun and the
    // log code; the lock check is the table's CheckInUse (Id, number, void users count, out
    // message).
    template <class TForm, class R>
    void ListOfSettlement(TqoDocTableOf<R>* Table, int R::*IdMember, const QString& Noun, const QString& LogCode)
    {
        LogJenisTrans = LogCode;
        Locked = [Table](int Id, const QString& Bukti, bool CountVoid, QString& Message) {
            return Table->CheckInUse(Id, Bukti, CountVoid, Message);
        };
        ListOf<TForm>(Table, IdMember, Noun, [this, Table, IdMember](R& Record, int& Mode) {
            QString message;
            if (Mode == 2 && (Record.Void || Locked(Record.*IdMember, Record.*Table->KodeMember(), true, message)))
                OpenForViewing(Mode, message);
            return true;
        });
    }
    std::function<bool(int Id, const QString& Bukti, bool CountVoid, QString& Message)> Locked;
    // Void and Delete take the lock rows the save takes: of a receipt or payment of Side, the
    // giros and down payments it spends; of a down payment of Side, its own.
    void LocksOfSettlement(const TqoSettleSide& Side);
    // A receipt's or payment's check before its void or delete: none of its giros was cleared
    // or bounced meanwhile (CheckGirosKeptOf). Unset for down payments.
    std::function<bool(const TqoRef& Row, QString& Message)> GirosKept;
    void LocksOfDownPayment(const TqoDPSide& Side);

    bool CheckDelete(const TqoRef& Row, QString& Message) override;
    bool CheckVoid(const TqoRef& Row, QString& Message) override;
    bool VoidRow(int Id) override;
    // The slip of the current row: Master and Detail opened, the template "Slip" + ObjectName
    // + ".fr3" (a built-in one when the file is missing), and after a real print the count
    // and the log row. Extra (when given) binds further datasets before the print.
    void PrintSettlementSlip(int Mode, const QString& ObjectName, const QString& Table, const QString& IdField,
                             const std::function<QString(int Id)>& Master,
                             const std::function<QString(int Id)>& Detail,
                             const std::function<bool(int Id)>& Extra = {});
    // The slip of a receipt or payment of Side ("Slip" + its alias + ".fr3"): the header with
    // its party's letter address (Master), the settled items (Detail) and the means
    // (frxDBDatasetDetailBayar).
    void PrintSettleSlip(int Mode, const TqoSettleSide& Side);
    // The slip of a correction of Side ("Slip" + its alias + ".fr3"): the header with its
    // party's letter address (Master) and the corrected items (Detail).
    void PrintCorrectionSlip(int Mode, const TqoCorrectionSide& Side);
    // The slip's header: the document Id from the list ListSql (aliased Alias) with its date
    // as text, the party's letter address and the acting user.
    QString SlipMasterSql(const QString& Alias, const QString& ListSql, const qoAR::TRefSide& Refs, int Id) const;
    // The slip of a down payment of Side ("Slip" + its alias + ".fr3"): the header (Master)
    // and its accounts (Detail).
    void PrintDownPaymentSlip(int Mode, const TqoDPSide& Side);

public:
    TqoGridQuery* QueryDetailBayar = nullptr;
    ReportMemoryDataset frxDBDatasetDetailBayar;
};
