/*
 * Adds to the master list the links to other lists, the in-use checks, the void and delete steps,
 * and the slip printing of a document. Derived windows fill the hooks and slip fields, and an
 * unset hook falls back to the base's check or is skipped. The linked actions follow the acting
 * user's rights, the current rows and the registry of windows.
 */
#include "shell/qoDocListForm.h"

#include <QAction>
#include <QMenu>

#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "shell/MainFormRegistry.h"

void TFormqoDocList::AddLinkedList(const char* Name, const QString& Caption, int MenuId, const QString& Field,
                                   const QString& Column, const QString& Missing, bool Separated)
{
    TLinkedList link{qoFilter::NewAction(this, Name, Caption, {}), MenuId, Field, Column, Missing};
    if (Separated)
        PopupMenu->addSeparator();
    PopupMenu->addAction(link.Action);
    // The index is captured and not a reference to the entry, because a later append may move the
    // list's storage.
    const int index = int(LinkedLists.size());
    connect(link.Action, &QAction::triggered, this, [this, index] { ShowLinkedList(LinkedLists[index]); });
    LinkedLists.append(link);
}

void TFormqoDocList::EnableActions()
{
    TFormqoMaster::EnableActions();
    // The rights on other menus change only with the acting user: asked once per user.
    if (linksUser_ != ActiveUser.IdMUser) {
        linksUser_ = ActiveUser.IdMUser;
        for (const TLinkedList& l : LinkedLists)
            l.Action->setVisible(DBUser->HasAnyRight(ActiveUser, l.MenuId));
    }
    const bool rows = Query->Active() && Query->RecordCount() > 0;
    // The registry is asked on each call, so a window registered or removed later is noticed,
    // unlike the rights, which are cached.
    for (const TLinkedList& l : LinkedLists)
        l.Action->setEnabled(rows && l.Action->isVisible() && static_cast<bool>(MainWindowFactory(l.MenuId)));
}

void TFormqoDocList::UserChanged()
{
    // Drops the cached id so that the rights are asked again even if the id is unchanged.
    linksUser_ = -1;
    EnableActions();
}

void TFormqoDocList::ShowLinkedList(const TLinkedList& Link)
{
    if (!ListTable)
        return;
    const QString idField = ListTable->Info.IdField;
    const int id = CurrentField(idField).AsInteger();
    if (id == 0)
        return;
    // Trimmed only for the test: a column holding just spaces counts as empty, but the filter gets
    // the text as stored.
    const QString text = CurrentField(Link.Column).AsString();
    if (!Link.Missing.isEmpty() && text.trimmed().isEmpty()) {
        Global->ShowInfo(QStringLiteral("%1 tidak ada.").arg(Link.Missing + CurrentField(ListTable->Info.KodeField).AsString()));
        return;
    }
    if (OpenListWindow(this, Global, ActiveUser, Link.MenuId, Link.Field, text))
        RefreshLocate(idField, id);
}

bool TFormqoDocList::CheckVoid(const TqoRef& Row, QString& Message)
{
    return DocumentInUse ? DocumentInUse(Row, false, Message) : TFormqoMaster::CheckVoid(Row, Message);
}

bool TFormqoDocList::CheckDelete(const TqoRef& Row, QString& Message)
{
    return DocumentInUse ? DocumentInUse(Row, true, Message) : TFormqoMaster::CheckDelete(Row, Message);
}

bool TFormqoDocList::lockedVoid(int Id, bool& Void)
{
    const TqoTableInfo& info = ListTable->Info;
    // FOR UPDATE holds the row until the surrounding transaction ends, so the flag read here stays
    // true for the steps that follow in it.
    if (!ListTable->OpenSQL(QStringLiteral("SELECT Void FROM ") + info.Table + QStringLiteral(" WHERE ") +
                            info.IdField + QStringLiteral(" = ") + SqlInt(Id) + QStringLiteral(" FOR UPDATE")))
        return false;
    const bool found = !ListTable->Eof();
    // A row that is gone leaves Void false and returns false, which stops both callers.
    Void = found && ListTable->FieldByName(QStringLiteral("Void")).AsInteger() == 1;
    ListTable->Close();
    return found;
}

bool TFormqoDocList::VoidRow(int Id)
{
    bool isVoid = false;
    // The order matters: lock, refuse a row already void, take the stock back, then set the flag.
    // The first step that fails skips the rest and returns false.
    return lockedVoid(Id, isVoid) && !isVoid && (!UnpostStock || UnpostStock(Id)) &&
           ListTable->SetVoid(Id, ActiveUser.IdMUser);
}

bool TFormqoDocList::DeleteRow(int Id)
{
    bool isVoid = false;
    // A void row goes straight to the delete, since its stock was taken back when it was voided;
    // doing it again would count it twice.
    return lockedVoid(Id, isVoid) && (isVoid || !UnpostStock || UnpostStock(Id)) &&
           ListTable->SetHapus(Id, ActiveUser.IdMUser);
}

void TFormqoDocList::PrintRecord(int Mode)
{
    if (!ListTable || !SlipListSql)
        return;
    const QString idField = ListTable->Info.IdField;
    const int id = CurrentField(idField).AsInteger();
    if (id <= 0)
        return;
    const QString list = SlipListSql();
    if (list.isEmpty())
        return;
    // Puts the alias into the joins: with TPenawaran, "%1.IdMSup" becomes "TPenawaran.IdMSup".
    const QString joins = SlipPartyJoins.isEmpty() ? QString() : SlipPartyJoins.arg(SlipAlias);
    if (!OpenSlipQueries(SlipAlias, list, SlipLinesSql, id, SlipPartyColumns, joins))
        return;
    if (PrintSlipReport(Mode, SlipAlias))
        CountPrint(ListTable->Info.Table, idField, id, LogJenisTrans);
}
