#pragma once
// Entry windows opened for a new row, and a line made in them, while their reads cannot be done
// (another session holds the tables, or a cluster node waits for the others): for the tests
// that each is told once in a read's words, never in a save's.
#include <QDialog>
#include <functional>

#include "foundation/qoGlobal.h"
#include "foundation/qoSYMUser.h"
#include "tests/support/ScriptedDialogs.h"

class TFormqoEntry;

namespace ombrit::test {

// Opens the list of Menu (its module registered) and its entry window for a new row, as the
// clerk's New does; Act runs in that window once it shows, which is closed after it. False
// when the menu has no list or no entry window opened.
bool InNewEntry(TqoGlobal& Global, TMUser& User, int Menu, const std::function<void(TFormqoEntry*)>& Act);
// The same for the stored row Id, opened for editing; BeforeOpen runs once the list stands,
// before the row is read.
bool InStoredEntry(TqoGlobal& Global, TMUser& User, int Menu, int Id, const std::function<void(TFormqoEntry*)>& Act,
                   const std::function<void()>& BeforeOpen = nullptr);

// What the messages since Dialogs was cleared said: once, in a read's words naming Named (or
// one of its names between "|"), never as a save undone.
void ExpectToldOnceAsARead(const ScriptedDialogs& Dialogs, const QString& Named);

// The stored journal Id (number Kode) opened from its list for editing while Hold (run once the list stands)
// keeps the journal's row from being read: told once as a read naming the list, and no window
// opens.
void ExpectStoredRowToldOnceAsARead(TqoGlobal& Global, TMUser& User, ScriptedDialogs& Dialogs, int Id,
                                    const QString& Kode, const std::function<void()>& Hold);

// The journal, stock adjustment, purchase, sales invoice, receipt and payment, each opened for a
// new row (the widths of the text columns, the empty lines), and in the journal and the
// adjustment a line made by a typed code (the adjustment reads the line's default account
// first, where the settings name one): each told once that the data cannot be read now, naming
// the window or what was typed; the code stays in its cell. Dialogs is the service installed.
void ExpectEntriesToldOnceAsReads(TqoGlobal& Global, TMUser& User, ScriptedDialogs& Dialogs);

}  // namespace ombrit::test
