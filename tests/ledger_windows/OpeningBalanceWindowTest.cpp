// The opening-balance list and entry windows, and their lock once period 1 is posted.
#include <QStyle>
#include <QTest>

#include "forms/qoExtEdits.h"
#include "platform/data/qoDecimalText.h"
#include "ledger/qoGLMJenisPrkForm.h"
#include "ledger/qoGLMPrkForm.h"
#include "ledger/qoGLTSAPrkForm.h"
#include "ledger/qoGLTSAPrkInputForm.h"
#include "ledger/qoGLWindows.h"
#include "shell/MainFormRegistry.h"
#include "tests/ledger_windows/AccountWindowFixture.h"

using namespace ombrit::test;

namespace {

// Adds the steps these tests share: open the list, open its current row in the entry window, and
// read an account's stored amount back from the database.
class OpeningBalanceWindows : public AccountWindowTest {
protected:
    std::unique_ptr<TFormqoGLTSAPrk> openList()
    {
        std::unique_ptr<TFormqoGLTSAPrk> w(CreateForm<TFormqoGLTSAPrk>(nullptr, &g, dev, 28, QString()));
        showActive(w.get());
        return w;
    }
    // Opens the current row by Edit; Act sees the entry window.
    void edit(TFormqoGLTSAPrk* w, const std::function<void(TFormqoGLTSAPrkInput*)>& act)
    {
        // The handler is set before the trigger because the entry window runs while the action is
        // still being triggered. If no window came up, or one of another class, act would never
        // run and its checks would be skipped unnoticed; the flag turns that into a failure.
        bool opened = false;
        whenModal([&](QWidget* m) {
            auto* input = qobject_cast<TFormqoGLTSAPrkInput*>(m);
            ASSERT_NE(input, nullptr);
            opened = true;
            act(input);
        });
        w->ActionEdit->trigger();
        EXPECT_TRUE(opened);
    }
    // The server turns the amount into text itself, so the comparison sees all four stored
    // decimals, such as "0.0000", with no rounding on the client.
    QString jml(const TMPrk& a)
    {
        return scalar("SELECT CAST(Jml AS CHAR) FROM qoGLTSAPrk WHERE IdMPrk = " + SqlInt(a.IdMPrk))
            .toString();
    }
};

TEST_F(OpeningBalanceWindows, ListOffersEditAndViewOnlyAndLeavesDeletedAccountsOut)
{
    account("1100", "Kas");
    const TMPrk bank = account("1200", "Bank");
    // Bank is marked deleted before the list opens, so the grid check at the end expects 1100
    // alone.
    ASSERT_TRUE(prk.SetHapus(bank.IdMPrk, -1));
    auto w = openList();
    EXPECT_EQ(w->windowTitle(), "PT Uji - Saldo Awal Akun");
    EXPECT_FALSE(w->ButtonNew->isVisible());
    EXPECT_FALSE(w->ButtonDelete->isVisible());
    EXPECT_FALSE(w->ActionNew->isEnabled());
    EXPECT_FALSE(w->ActionDelete->isEnabled());
    EXPECT_TRUE(w->ActionEdit->isEnabled());
    EXPECT_EQ(gridColumn(w->DataSource, "KdMPrk"), QStringList{"1100"});
}

// Amounts as typed and as stored: negative ones are kept, with their two decimals.
TEST_F(OpeningBalanceWindows, EditStoresTheTypedAmountWithTwoDecimals)
{
    const TMPrk kas = account("1100", "Kas");
    struct Case {
        const char* typed;
        const char* stored;
    } cases[] = {{"1250000,5", "1250000.5000"}, {"-1234,57", "-1234.5700"}, {"0", "0.0000"}};
    auto w = openList();
    // All cases save to the same account, each over the one before. The last one therefore also
    // shows that a typed 0 replaces -1234.5700 and is not taken for an empty input.
    for (const Case& c : cases) {
        edit(w.get(), [&](TFormqoGLTSAPrkInput* input) {
            // Mode 2 is the editing mode; the same action gives mode 3, viewing, once period 1 is
            // posted.
            EXPECT_EQ(input->Mode, 2);
            EXPECT_TRUE(input->EditKode->ReadOnly());
            EXPECT_TRUE(input->EditNama->ReadOnly());
            EXPECT_FALSE(input->EditJml->ReadOnly());
            EXPECT_FALSE(input->CheckBoxAktif->isVisible());
            EXPECT_EQ(input->EditNama->text(), "Kas");
            EXPECT_EQ(input->focusWidget(), input->EditJml);
            typeInto(input->EditJml, QString::fromUtf8(c.typed));
            input->EditKeterangan->setFocus();  // leaving the amount reads it
            input->EditKeterangan->setPlainText("saldo pembukaan");
            input->ActionSave->trigger();
            EXPECT_FALSE(input->isVisible());
        });
        EXPECT_EQ(jml(kas), QString::fromUtf8(c.stored)) << c.typed;
    }
    EXPECT_TRUE(warnings().isEmpty());
    // The two user columns differ after the save, -1 as updater and 7 as creator, so a save that
    // stamped both with the current user would fail here.
    EXPECT_EQ(rows(g, "SELECT Keterangan, IdMUserUpdate, IdMUserCreate FROM qoGLTSAPrk WHERE IdMPrk = " +
                          SqlInt(kas.IdMPrk)),
              QStringList{"saldo pembukaan|-1|7"});
    EXPECT_EQ(w->CurrentField("KdMPrk").AsString(), "1100");
}

// A save with the focus still in the amount (F2 or the button) takes what was typed, read as
// leaving the editor would read it; what is not a number, or more than money holds, is
// refused with a message and the window keeps the input.
TEST_F(OpeningBalanceWindows, SavingWhileTypingTakesTheTypedAmount)
{
    const TMPrk kas = account("1100", "Kas");
    // Starts from 7, an amount no case expects, so a first save that wrote nothing cannot pass.
    ASSERT_TRUE(g.Query->ExecSQL("UPDATE qoGLTSAPrk SET Jml = 7 WHERE IdMPrk = " + SqlInt(kas.IdMPrk)));
    const QString range = qoDecimalText::FieldRefusal("Jumlah", Currency::RangeText());
    // The order of the cases matters: a refused one expects the amount of the last accepted one.
    // 922337203685477,58 is stored, then 999999999999999 and "-" are refused and must both leave
    // 922337203685477.5800 in place. "1.5" shows that a point typed here is read as a decimal
    // sign, giving 1.5000 and not 15.
    struct Case {
        const char* typed;
        bool byKey;          // F2, else a click on Save
        const char* stored;  // the amount afterwards
        QString warning;     // empty: saved and closed
    } cases[] = {
        {"2500000,00", true, "2500000.0000", {}},
        {"1500,50", false, "1500.5000", {}},
        {"0500", true, "500.0000", {}},
        {"1.5", false, "1.5000", {}},
        {"922337203685477,58", true, "922337203685477.5800", {}},
        {"999999999999999", true, "922337203685477.5800", range},
        {"-", false, "922337203685477.5800", "Jumlah: '-' bukan angka yang sah."},
    };
    auto w = openList();
    for (const Case& c : cases) {
        // warnings() returns every warning since the last clear, so without this a refused case
        // would still show up in the next one.
        f.dialogs.clear();
        edit(w.get(), [&](TFormqoGLTSAPrkInput* input) {
            ASSERT_EQ(input->focusWidget(), input->EditJml);
            typeInto(input->EditJml, QString::fromUtf8(c.typed));
            if (c.byKey)
                QTest::keyClick(input->EditJml, Qt::Key_F2);
            else
                QTest::mouseClick(input->ButtonSave, Qt::LeftButton);
            // Exactly the cases with an expected warning stay open. A saved one has closed
            // already, so the handler returns before it queues an answer that nothing would use
            // up.
            EXPECT_EQ(input->isVisible(), !c.warning.isEmpty()) << c.typed;
            if (!input->isVisible())
                return;
            EXPECT_EQ(input->EditJml->text(), QString::fromUtf8(c.typed));  // the input stays
            EXPECT_TRUE(input->EditJml->hasFocus());
            // Rejecting with a changed amount asks whether to save. No drops the input and closes
            // the window, which lets edit() return and the next case begin.
            f.dialogs.answers = {TqoDialogService::No};  // "Simpan data ini ke database ?"
            input->reject();
        });
        EXPECT_EQ(warnings(), c.warning.isEmpty() ? QStringList() : QStringList{c.warning}) << c.typed;
        EXPECT_EQ(jml(kas), QString::fromUtf8(c.stored)) << c.typed;
    }
}

TEST_F(OpeningBalanceWindows, AfterPeriodOneIsPostedEditOpensForViewingWithoutAMessage)
{
    const TMPrk kas = account("1100", "Kas");
    // Posted before the list opens, so the lock is already in force when Edit chooses the mode.
    // The test below posts while the window is open instead.
    postPeriode(1, QDate(2024, 1, 1));
    auto w = openList();
    edit(w.get(), [&](TFormqoGLTSAPrkInput* input) {
        EXPECT_EQ(input->Mode, 3);
        EXPECT_TRUE(input->EditJml->ReadOnly());
        EXPECT_FALSE(input->ButtonSave->isVisible());
        input->reject();  // looked at only: closes without the save question
        EXPECT_FALSE(input->isVisible());
    });
    // Collects the texts of every dialog kind, not just warnings, so a save question on closing
    // would fail the test too. Comparing lists also prints the unexpected text.
    QStringList shown;
    for (const ScriptedDialogs::Shown& m : f.dialogs.shown)
        shown << m.text;
    EXPECT_EQ(shown, QStringList());
}

// A window opened before period 1 was posted cannot save after it.
TEST_F(OpeningBalanceWindows, ASaveAfterPeriodOneWasPostedMeanwhileIsRefused)
{
    const TMPrk kas = account("1100", "Kas");
    auto w = openList();
    edit(w.get(), [&](TFormqoGLTSAPrkInput* input) {
        ASSERT_EQ(input->Mode, 2);
        typeInto(input->EditJml, "500");
        input->EditKeterangan->setFocus();
        // The window is already open in mode 2 and its amount has been read, so its own state
        // still allows saving. The refusal can only come from a check made during the save.
        postPeriode(1, QDate(2024, 1, 1));
        input->ActionSave->trigger();
        EXPECT_TRUE(input->isVisible());
        EXPECT_EQ(warnings(), QStringList{"Saldo awal akun Kas sudah diposting."});
        f.dialogs.answers = {TqoDialogService::No};  // "Simpan data ini ke database ?"
        input->reject();
        EXPECT_FALSE(input->isVisible());
    });
    // The typed 500 was dropped both by the refused save and by the No, leaving the amount the
    // account started with.
    EXPECT_EQ(jml(kas), "0.0000");
}

// An amount reads the same in the list and in the entry window (entered or left), and the
// list's column is wide enough for it.
TEST_F(OpeningBalanceWindows, AnAmountReadsAlikeInListAndEntryAndFitsItsColumn)
{
    const TMPrk kas = account("1100", "Kas");
    const TMPrk bank = account("1200", "Bank");
    // Written by SQL before the list opens, so the list reads the amount from the database and not
    // from an entry window. Bank is left at zero as the second case.
    ASSERT_TRUE(g.Query->ExecSQL("UPDATE qoGLTSAPrk SET Jml = -10000000 WHERE IdMPrk = " + SqlInt(kas.IdMPrk)));
    const struct {
        TMPrk account;
        const char* listed;
        const char* entered;
    } cases[] = {{kas, "-10.000.000", "-10000000"}, {bank, "0", "0"}};
    auto w = openList();
    const int column = w->DataSource->ColumnByField("Jml");
    ASSERT_GE(column, 0);
    // Qt's styles pad an item's text on each side by the focus frame margin plus one pixel. The
    // text width alone would pass for a column that still cuts the amount short.
    const int margins = 2 * (w->DBGrid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    for (const auto& c : cases) {
        w->RefreshLocate("IdMPrk", c.account.IdMPrk);
        ASSERT_EQ(w->CurrentField("IdMPrk").AsInteger(), c.account.IdMPrk);
        const int row = w->DBGrid->currentIndex().row();
        // Takes the display text from the model, which is what the grid paints, with its grouping
        // points.
        const QString listed = w->DataSource->index(row, column).data().toString();
        EXPECT_EQ(listed, c.listed);
        EXPECT_LE(w->DBGrid->fontMetrics().horizontalAdvance(listed) + margins, w->DBGrid->columnWidth(column))
            << c.listed;
        edit(w.get(), [&](TFormqoGLTSAPrkInput* input) {
            EXPECT_EQ(input->focusWidget(), input->EditJml);
            EXPECT_EQ(input->EditJml->text(), c.entered);
            // The amount shows bare digits while it has the focus and is grouped once it is left:
            // -10000000 becomes -10.000.000, the same text as in the list.
            input->EditKeterangan->setFocus();
            EXPECT_EQ(input->EditJml->text(), listed);
            input->reject();
        });
    }
}

// Stands outside the window fixture and builds its own context. The ledger module has to be
// registered before the factories are looked up by menu number.
TEST(LedgerAccountMenu, TheMainWindowOpensTheThreeListsUnderTheirMenuNumbers)
{
    GlobalFixture fx;
    TMUser dev;
    ASSERT_TRUE(TDBMUser(nullptr, &fx.global()).GetById(TDBMUser::DeveloperId, dev));
    RegisterLedgerModule();
    struct Case {
        int menu;
        const char* className;
    } cases[] = {{905, "TFormqoGLMJenisPrk"}, {906, "TFormqoGLMPrk"}, {28, "TFormqoGLTSAPrk"}};
    for (const Case& c : cases) {
        const TMainWindowFactory make = MainWindowFactory(c.menu);
        ASSERT_TRUE(make) << c.menu;
        std::unique_ptr<QDialog> w(make({nullptr, &fx.global(), &dev, c.menu, false}));
        ASSERT_NE(w, nullptr);
        // The meta object gives the name of the actual class, so a window of a shared base class
        // would not pass. The cast below then reaches the menu number through that base.
        EXPECT_STREQ(w->metaObject()->className(), c.className);
        auto* list = qobject_cast<TFormqoMaster*>(w.get());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->MenuId, c.menu);
    }
}

}  // namespace
