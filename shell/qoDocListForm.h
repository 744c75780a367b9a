#pragma once
#include <QList>
#include <QString>
#include <functional>

#include "forms/qoMasterForm.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYMUser.h"
#include "platform/ui/qoDialogService.h"

class QAction;

// The list windows of documents that other documents are drawn from (goods receipts, delivery
// notes, quotations, orders, invoices): beside the base's actions, the actions that open the
// lists of the documents around the current one with their filter preset to its number (by
// menu number, through the main window's registry), the in-use rules of Void and Delete, and
// Void and Delete under the row's lock with the document's effects taken back first.
class TFormqoDocList : public TFormqoMaster {
    Q_OBJECT
public:
    using TFormqoMaster::TFormqoMaster;

    // One action opening another list (by its menu number) on this row.
    struct TLinkedList {
        QAction* Action = nullptr;
        int MenuId = 0;
        QString Field;    // the other list's filter field
        QString Column;   // this list's column that fills it
        QString Missing;  // "Data ... untuk <noun> ": told when the column is empty; empty: always opens
    };
    QList<TLinkedList> LinkedLists;

    // Takes the document's effects back (its stock hook), inside the void's or delete's
    // transaction; none when empty.
    std::function<bool(int Id)> UnpostStock;
    // The document's in-use rules (posted included): CountVoid before a delete, not before a
    // void. Set by InUseRules; without them the base's checks hold.
    std::function<bool(const TqoRef& Row, bool CountVoid, QString& Message)> DocumentInUse;

    void EnableActions() override;
    void UserChanged() override;
    bool CheckVoid(const TqoRef& Row, QString& Message) override;
    bool CheckDelete(const TqoRef& Row, QString& Message) override;
    // Both take the effects back first, under the row's lock; a void document has none left
    // to take, and one voided meanwhile on another workstation is not voided again.
    bool VoidRow(int Id) override;
    bool DeleteRow(int Id) override;
    // Opens Link's list filtered on this row; with an empty column and a Missing text, tells
    // "<Missing><number> tidak ada." instead. The list reloads on the row afterwards.
    void ShowLinkedList(const TLinkedList& Link);
    // Priced item documents (quotations, orders; purchase orders): the slip of the row with
    // the party's columns, counted after the output succeeded.
    void PrintRecord(int Mode) override;

protected:
    // Before the entry window exists: the rows of Table, the questions' noun, the log code and
    // the in-use rules (ListOfDocument adds the entry window).
    template <class TTable>
    void ItemDocument(TTable* Table, const QString& Noun, const QString& LogCode)
    {
        ListTable = Table;
        RecordNoun = Noun;
        LogJenisTrans = LogCode;
        InUseRules(Table);
        DocumentPosted = [Table](const TqoRef& Row, QString& Message) {
            return Table->CheckPosted(Row.Id, Row.Kode, Message);
        };
    }
    // The slip's alias ("TPenawaran": the template "SlipTPenawaran.fr3", the date column
    // TglTPenawaranStr), the joined list with void rows it reads the header from (empty when
    // it could not be built), the lines' statement, and the party's columns and joins on the
    // alias (%1).
    QString SlipAlias;
    std::function<QString()> SlipListSql;
    QString SlipLinesSql;
    QString SlipPartyColumns;
    QString SlipPartyJoins;

    // Void refuses what a live later document names, Delete also what a void one names.
    // Table's own CheckInUse(Id, Bukti, CountVoid, Message), which may hide the base's.
    template <class TTable>
    void InUseRules(TTable* Table)
    {
        DocumentInUse = [Table](const TqoRef& Row, bool CountVoid, QString& Message) {
            return Table->CheckInUse(Row.Id, Row.Kode, CountVoid, Message);
        };
    }
    // ListOfDocument's Prepare for a document that a user with the re-edit right may still
    // edit once later documents use it: edit asks the in-use message with " Dilanjutkan ?",
    // and a No, or a user without the right, opens it for viewing.
    template <class TTable, class R>
    std::function<bool(R&, int&)> EditUsedAfterQuestion(TTable* Table, int R::*IdMember, QString R::*BuktiMember)
    {
        return [this, Table, IdMember, BuktiMember](R& Record, int& Mode) {
            QString message;
            if (Mode == 2 && Table->CheckInUse(Record.*IdMember, Record.*BuktiMember, true, message) &&
                (!DBUser->CanReedit(ActiveUser, MenuId) ||
                 Global->Confirm(message + QStringLiteral(" Dilanjutkan ?")) == TqoDialogService::No))
                OpenForViewing(Mode, message);
            return true;
        };
    }
    // Void, Print and Save to Excel offered; the first filter and the order on the number's
    // column NumberColumn, the second filter on column SecondFilter.
    void OfferDocumentActions(int NumberColumn, int SecondFilter)
    {
        AllowVoid = true;
        AllowPrint = true;
        AllowSaveToExcel = true;
        DefaultFilterFieldIdx1 = NumberColumn;
        DefaultFilterFieldIdx2 = SecondFilter;
        DefaultOrderFieldIdx = NumberColumn;
    }
    // The slip of a supplier's document (Alias as SlipAlias): the header from the joined list
    // List gives, the lines of Lines, and the supplier's mailing address.
    void SupplierSlip(const QString& Alias, std::function<QString()> List, const QString& Lines)
    {
        SlipAlias = Alias;
        SlipListSql = std::move(List);
        SlipLinesSql = Lines;
        SlipPartyColumns = QStringLiteral("MSup.AlamatSurat, ");
        SlipPartyJoins = QStringLiteral("LEFT OUTER JOIN qoAPMSup MSup ON (%1.IdMSup = MSup.IdMSup)\n");
    }
    // ListOfDocument's Prepare for a document that no right edits once later documents use
    // it: edit opens it for viewing, without a question.
    template <class TTable, class R>
    std::function<bool(R&, int&)> ViewWhenInUse(TTable* Table, int R::*IdMember, QString R::*BuktiMember)
    {
        return [this, Table, IdMember, BuktiMember](R& Record, int& Mode) {
            QString message;
            if (Mode == 2 && Table->CheckInUse(Record.*IdMember, Record.*BuktiMember, true, message))
                OpenForViewing(Mode, message);
            return true;
        };
    }
    // UnpostStock for a document whose hook reads the stored row (whether a delivery note or
    // goods receipt moved the goods instead).
    template <class R, class TTable>
    void UnpostStoredStock(TTable* Table)
    {
        UnpostStock = [Table](int Id) {
            R record;
            return Table->GetById(Id, record) && Table->UnpostStock(record);
        };
    }
    // A separator first when Separated. The action shows for a user with any right on MenuId
    // and is enabled on a row when a window is registered for it.
    void AddLinkedList(const char* Name, const QString& Caption, int MenuId, const QString& Field,
                       const QString& Column, const QString& Missing, bool Separated);

private:
    // The row's Void flag read under its lock. False when it cannot be read.
    bool lockedVoid(int Id, bool& Void);
    int linksUser_ = -1;
};
