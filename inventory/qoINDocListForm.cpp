/*
 * Drives the pop-up actions of a document list and guards its voiding and deleting. A derived
 * window registers its close actions, linked lists and UnpostStock hook, and EnableActions then
 * sets the menu from the current row and the user's rights. A click ends in CloseRecord or
 * ShowLinkedList, which take the id from the current row and, on success, reload the list at that
 * id. VoidRow and DeleteRow both start from lockedVoid, whose lock is of use only inside a
 * transaction the caller has opened.
 */
#include "inventory/qoINDocListForm.h"

#include <QAction>
#include <QMenu>

#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/query/qoTransaction.h"
#include "platform/ui/qoDialogService.h"
#include "shell/MainFormRegistry.h"

void TFormqoINDocList::AddCloseActions(const QString& TutupCaption, const QString& BukaCaption,
                                       std::function<bool(int Id, bool Close)> Write)
{
    // CloseRecord does nothing while this function is unset, and EnableActions skips the two
    // actions until they exist.
    writeClose_ = std::move(Write);
    ActionTutup = qoFilter::NewAction(this, "ActionTutup", TutupCaption, {});
    ActionBuka = qoFilter::NewAction(this, "ActionBuka", BukaCaption, {});
    connect(ActionTutup, &QAction::triggered, this, [this] { CloseRecord(true); });
    connect(ActionBuka, &QAction::triggered, this, [this] { CloseRecord(false); });
    PopupMenu->addSeparator();
    PopupMenu->addActions({ActionTutup, ActionBuka});
}

void TFormqoINDocList::AddLinkedList(const char* Name, const QString& Caption, int MenuId,
                                     const QString& Field, const QString& Column,
                                     const QString& Missing, bool Separated)
{
    TLinkedList link{qoFilter::NewAction(this, Name, Caption, {}), MenuId, Field, Column, Missing};
    if (Separated)
        PopupMenu->addSeparator();
    PopupMenu->addAction(link.Action);
    // The action captures the index and not a reference, because a later append may move the
    // list's elements in memory.
    const int index = int(LinkedLists.size());
    connect(link.Action, &QAction::triggered, this, [this, index] { ShowLinkedList(LinkedLists[index]); });
    LinkedLists.append(link);
}

bool TFormqoINDocList::closeAllowed()
{
    if (!Query->Active() || Query->RecordCount() < 1 || !AllowEdit)
        return false;
    if (CurrentField(QStringLiteral("Void")).AsInteger() == 1 ||
        CurrentField(QStringLiteral("IsTerealisasi")).AsInteger() != 0 || !MayClose())
        return false;
    return DBUser->CanReedit(ActiveUser, MenuId);
}

void TFormqoINDocList::EnableActions()
{
    TFormqoMaster::EnableActions();
    if (ActionTutup) {
        const bool open = Query->Active();
        // Just one of the two actions shows while the query is open: with IsTutup = 1 Tutup is
        // hidden and Buka appears, enabled if closeAllowed agrees. With the query closed both are
        // hidden.
        const bool closed = open && CurrentField(QStringLiteral("IsTutup")).AsInteger() == 1;
        const bool may = open && closeAllowed();
        ActionTutup->setVisible(open && !closed);
        ActionTutup->setEnabled(may && !closed);
        ActionBuka->setVisible(open && closed);
        ActionBuka->setEnabled(may && closed);
    }
    // The rights on other menus change only with the acting user: asked once per user.
    if (linksUser_ != ActiveUser.IdMUser) {
        // The linked lists have to be registered before this runs for a user, since the rights of
        // one added later are not asked until linksUser_ differs again.
        linksUser_ = ActiveUser.IdMUser;
        for (const TLinkedList& l : LinkedLists)
            l.Action->setVisible(DBUser->HasAnyRight(ActiveUser, l.MenuId));
    }
    const bool rows = Query->Active() && Query->RecordCount() > 0;
    // A visible link still stays disabled when no window is registered for its menu number.
    for (const TLinkedList& l : LinkedLists)
        l.Action->setEnabled(rows && l.Action->isVisible() && static_cast<bool>(MainWindowFactory(l.MenuId)));
}

void TFormqoINDocList::UserChanged()
{
    // Forgetting the user makes EnableActions ask the link rights again, even if the same id comes
    // back.
    linksUser_ = -1;
    EnableActions();
}

void TFormqoINDocList::CloseRecord(bool Close)
{
    if (!ListTable || !writeClose_)
        return;
    const QString idField = ListTable->Info.IdField;
    const int id = CurrentField(idField).AsInteger();
    TqoRef row;
    if (id == 0 || ListTable->FindRefById(id, row) != TqoFind::Found)
        return;
    // The action may have been enabled for another user or row state: the rules hold now.
    const bool closed = CurrentField(QStringLiteral("IsTutup")).AsInteger() == 1;
    // A row already in the wanted state needs no question: with IsTutup = 1, Tutup stops here and
    // Buka goes on.
    if (closed == Close || !closeAllowed())
        return;
    if (Global->Confirm(QStringLiteral("Apakah anda yakin data %1 akan %2 ?")
                            .arg(RecordLabel(row), Close ? QStringLiteral("ditutup") : QStringLiteral("dibuka"))) !=
        TqoDialogService::Yes)
        return;
    // The list is reloaded only after a successful transaction, so a failed write leaves the
    // display untouched.
    if (RunInTransaction(Global->Connection, [&] { return writeClose_(id, Close); }))
        RefreshLocate(idField, id);
}

void TFormqoINDocList::ShowLinkedList(const TLinkedList& Link)
{
    if (!ListTable)
        return;
    const QString idField = ListTable->Info.IdField;
    const int id = CurrentField(idField).AsInteger();
    if (id == 0)
        return;
    const QString text = CurrentField(Link.Column).AsString();
    // An empty Missing skips this test, so the other list opens even with a blank filter text.
    // Otherwise a column holding only spaces counts as empty, and the message names this row's own
    // document number.
    if (!Link.Missing.isEmpty() && text.trimmed().isEmpty()) {
        Global->ShowInfo(QStringLiteral("%1 tidak ada.").arg(Link.Missing + CurrentField(ListTable->Info.KodeField).AsString()));
        return;
    }
    if (OpenListWindow(this, Global, ActiveUser, Link.MenuId, Link.Field, text))
        RefreshLocate(idField, id);
}

bool TFormqoINDocList::lockedVoid(int Id, bool& Void)
{
    const TqoTableInfo& info = ListTable->Info;
    // The lock lasts until the transaction ends. A second workstation waits here and then reads
    // the flag as the first one left it.
    if (!ListTable->OpenSQL(QStringLiteral("SELECT Void FROM ") + info.Table + QStringLiteral(" WHERE ") +
                            info.IdField + QStringLiteral(" = ") + SqlInt(Id) + QStringLiteral(" FOR UPDATE")))
        return false;
    const bool found = !ListTable->Eof();
    Void = found && ListTable->FieldByName(QStringLiteral("Void")).AsInteger() == 1;
    ListTable->Close();
    return found;
}

bool TFormqoINDocList::VoidRow(int Id)
{
    bool isVoid = false;
    // The chain stops at the first failure: lock and read, refuse a void row, take the stock back,
    // and only then set the flag. Without the UnpostStock hook nothing is read or changed and the
    // answer is false.
    return UnpostStock && lockedVoid(Id, isVoid) && !isVoid && UnpostStock(Id) && ListTable->SetVoid(Id, ActiveUser.IdMUser);
}

bool TFormqoINDocList::DeleteRow(int Id)
{
    bool isVoid = false;
    // Unlike VoidRow this accepts a void row. With Void = 1 the stock step is skipped and the row
    // is marked at once; with Void = 0 the stock must come back first.
    return UnpostStock && lockedVoid(Id, isVoid) && (isVoid || UnpostStock(Id)) && ListTable->SetHapus(Id, ActiveUser.IdMUser);
}
