/*
 * Opens entry windows through the registered list windows, as a clerk reaches them, and checks how
 * a read that fails there is reported. A callback set up beforehand acts in the modal entry window
 * while the list's OpenEntry is still running, and closes it so that the call can return. The
 * checks count the messages collected in the scripted dialogs, so these are cleared before a step
 * and examined right after it.
 */
#include "tests/support/EntryReads.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "forms/qoEntryForm.h"
#include "forms/qoMasterForm.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoMemDataSetModel.h"
#include "shell/MainFormRegistry.h"
#include "tests/support/Windows.h"

namespace ombrit::test {

bool InNewEntry(TqoGlobal& Global, TMUser& User, int Menu, const std::function<void(TFormqoEntry*)>& Act)
{
    // Id 0 stands for a new row, for which OpenEntry gets 1 as its second argument instead of 2.
    return InStoredEntry(Global, User, Menu, 0, Act);
}

bool InStoredEntry(TqoGlobal& Global, TMUser& User, int Menu, int Id, const std::function<void(TFormqoEntry*)>& Act,
                   const std::function<void()>& BeforeOpen)
{
    const TMainWindowFactory factory = MainWindowFactory(Menu);
    if (!factory)
        return false;
    std::unique_ptr<QDialog> window(factory({nullptr, &Global, &User, Menu, false}));
    auto* list = qobject_cast<TFormqoMaster*>(window.get());
    // A window that is not a list, or a list with no opener set, gives false like an unregistered
    // menu.
    if (!list || !list->OpenEntry)
        return false;
    bool shown = false;
    // Set up before OpenEntry, which does not come back while the modal window is open; shown
    // stays false when no such window appeared.
    whenModalIs<TFormqoEntry>([&](TFormqoEntry* entry) {
        shown = true;
        Act(entry);
        // Closed without the close question, whatever Act typed.
        entry->done(QDialog::Rejected);
    });
    // The list is already built here, so what BeforeOpen blocks cannot stop the list itself from
    // being made.
    if (BeforeOpen)
        BeforeOpen();
    list->OpenEntry(Id, Id == 0 ? 1 : 2);
    return shown;
}

void ExpectStoredRowToldOnceAsARead(TqoGlobal& Global, TMUser& User, ScriptedDialogs& Dialogs, int Id,
                                    const QString& Kode, const std::function<void()>& Hold)
{
    constexpr int kJournal = 911;
    const TMainWindowFactory factory = MainWindowFactory(kJournal);
    ASSERT_TRUE(factory);
    std::unique_ptr<QDialog> window(factory({nullptr, &Global, &User, kJournal, false}));
    auto* list = qobject_cast<TFormqoMaster*>(window.get());
    ASSERT_TRUE(list && list->OpenEntry);
    Hold();
    // Cleared after Hold, so that the count below starts with the opening of the row.
    Dialogs.clear();
    // Starts at -1, so the check for 0 also shows that OpenEntry returned and its result was
    // stored.
    int opened = -1;
    const QStringList windows = modalsOpenedBy([&] { opened = list->OpenEntry(Id, 2); });
    EXPECT_TRUE(windows.isEmpty()) << "opened " << windows.join(u' ').toStdString();
    EXPECT_EQ(opened, 0);
    // Named as the list's row, or by the list when the row is not the one it shows.
    TqoRef row;
    row.Id = Id;
    row.Kode = Kode;
    ExpectToldOnceAsARead(Dialogs, list->windowTitle() + u'|' + list->RecordLabel(row));
}

void ExpectToldOnceAsARead(const ScriptedDialogs& Dialogs, const QString& Named)
{
    QStringList said;
    for (const ScriptedDialogs::Shown& s : Dialogs.shown)
        said << s.text;
    // Exactly one message is needed before first() is used below. A failed ASSERT returns from
    // this function alone; its caller goes on.
    ASSERT_EQ(said.size(), 1) << "said once: " << said.join(QStringLiteral(" | ")).toStdString();
    // One name out of the list is enough: with "baris baru|Kode barang B-1" a message about either
    // passes.
    bool named = false;
    for (const QString& what : Named.split(u'|'))
        named = named || said.first().contains(QStringLiteral("Data ") + what + QStringLiteral(" tidak dapat dibaca sekarang"));
    EXPECT_TRUE(named) << said.first().toStdString();
    EXPECT_FALSE(said.first().contains(QStringLiteral("tersimpan"))) << "no save was undone";
}

void ExpectEntriesToldOnceAsReads(TqoGlobal& Global, TMUser& User, ScriptedDialogs& Dialogs)
{
    const struct {
        int menu;
        const char* lineField;  // a code typed into a new line, where it needs no header first
        const char* code;
        const char* named;  // what the line's step is told as
    } rows[] = {
        {911, "KdMPrkD", "1-100", "Kode Akun 1-100"},  // journal
        // The stock adjustment: its default account (where one is set and the read waits), then
        // the item; whichever fails first is told.
        {113, "KdMBrg", "B-1", "baris baru|Kode barang B-1"},
        {212, nullptr, nullptr, nullptr},              // purchase
        {313, nullptr, nullptr, nullptr},              // sales invoice
        {322, nullptr, nullptr, nullptr},              // receipt
        {222, nullptr, nullptr, nullptr},              // payment
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.menu);
        Dialogs.clear();
        // An ASSERT that fails in this lambda leaves the lambda alone, so InStoredEntry still
        // closes the window.
        const bool opened = InNewEntry(Global, User, row.menu, [&](TFormqoEntry* w) {
            showActive(w);
            {
                SCOPED_TRACE("opened");
                ExpectToldOnceAsARead(Dialogs, w->windowTitle().section(QStringLiteral(" - "), -1));
            }
            if (!row.lineField)
                return;
            SCOPED_TRACE("a line made");
            Dialogs.clear();
            TqoMemDataSetModel* model = w->DBGrid->LinesModel();
            int column = 0;
            // The lineField of a table row has to be a column of that window's grid, since a match
            // is what ends this search.
            while (model->Columns()[column].FieldName != QLatin1String(row.lineField))
                ++column;
            w->DBGrid->setFocus();  // an empty grid offers a new line
            w->DBGrid->setCurrentIndex(model->index(w->DBGrid->DataSet()->CurrentRow(), column));
            w->DBGrid->edit(w->DBGrid->currentIndex());  // a double click
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(editor, nullptr);
            QTest::keyClicks(editor, QLatin1String(row.code));
            // Tab commits the cell and so sets off the reading of the code; the checks after it
            // want the same editor still focused with its text unchanged.
            QTest::keyClick(editor, Qt::Key_Tab);
            ExpectToldOnceAsARead(Dialogs, QLatin1String(row.named));
            EXPECT_EQ(QApplication::focusWidget(), editor) << "the code stays in its cell";
            EXPECT_EQ(editor->text(), QLatin1String(row.code));
        });
        EXPECT_TRUE(opened) << "no entry window opened";
    }
}

}  // namespace ombrit::test
