/*
 * Adds a close and a re-open action to a document list and carries them out through a writer the
 * derived window supplies. AddCloseActions stores that writer and creates both actions;
 * EnableActions then shows the one that fits the row's IsTutup. A click goes to CloseRecord, which
 * asks closeAllowed again before it calls the writer.
 */
#include "deliveries/qoINDocListForm.h"

#include <QAction>
#include <QMenu>

#include "foundation/qoGlobal.h"
#include "foundation/query/qoTransaction.h"
#include "platform/ui/qoDialogService.h"

void TFormqoINDocList::AddCloseActions(const QString& TutupCaption, const QString& BukaCaption,
                                       std::function<bool(int Id, bool Close)> Write)
{
    writeClose_ = std::move(Write);
    ActionTutup = qoFilter::NewAction(this, "ActionTutup", TutupCaption, {});
    ActionBuka = qoFilter::NewAction(this, "ActionBuka", BukaCaption, {});
    connect(ActionTutup, &QAction::triggered, this, [this] { CloseRecord(true); });
    connect(ActionBuka, &QAction::triggered, this, [this] { CloseRecord(false); });
    PopupMenu->addSeparator();
    PopupMenu->addActions({ActionTutup, ActionBuka});
}

bool TFormqoINDocList::closeAllowed()
{
    // Tested first, so that the fields below are read only when there is a row.
    if (!Query->Active() || Query->RecordCount() < 1 || !AllowEdit)
        return false;
    if (CurrentField(QStringLiteral("Void")).AsInteger() == 1 ||
        CurrentField(QStringLiteral("IsTerealisasi")).AsInteger() != 0 || !MayClose())
        return false;
    return DBUser->CanReedit(ActiveUser, MenuId);
}

void TFormqoINDocList::EnableActions()
{
    TFormqoDocList::EnableActions();
    // Both actions are null until AddCloseActions has run, and a window that never calls it keeps
    // just the base actions.
    if (ActionTutup) {
        const bool open = Query->Active();
        const bool closed = open && CurrentField(QStringLiteral("IsTutup")).AsInteger() == 1;
        const bool may = open && closeAllowed();
        // At most one of the two is visible: an open document offers ActionTutup, a closed one
        // ActionBuka, and an inactive query neither.
        ActionTutup->setVisible(open && !closed);
        ActionTutup->setEnabled(may && !closed);
        ActionBuka->setVisible(open && closed);
        ActionBuka->setEnabled(may && closed);
    }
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
    // A row already in the wanted state ends here, so the writer is not called for a change that
    // is none.
    if (closed == Close || !closeAllowed())
        return;
    if (Global->Confirm(QStringLiteral("Apakah anda yakin data %1 akan %2 ?")
                            .arg(RecordLabel(row), Close ? QStringLiteral("ditutup") : QStringLiteral("dibuka"))) !=
        TqoDialogService::Yes)
        return;
    // The list is reloaded only if the transaction reports success; id was read before the
    // question, so the reload looks for the document that was confirmed.
    if (RunInTransaction(Global->Connection, [&] { return writeClose_(id, Close); }))
        RefreshLocate(idField, id);
}
