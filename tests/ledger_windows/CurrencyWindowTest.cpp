// Currency and exchange-rate windows: a new currency, the base currency kept, Save As, and a
// rate entered through the rate list, its history and the entry window.
#include <QLabel>
#include <QTest>
#include <memory>

#include "forms/qoBrowseForm.h"
#include "forms/qoExtEdits.h"
#include "forms/qoInputBoxForm.h"
#include "forms/qoStdCtrls.h"
#include "ledger/qoGLMCurrency.h"
#include "ledger/qoGLMCurrencyForm.h"
#include "ledger/qoGLMCurrencyInputForm.h"
#include "ledger/qoGLTKursDetailForm.h"
#include "ledger/qoGLTKursForm.h"
#include "ledger/qoGLTKursInputForm.h"
#include "ledger/qoGLWindows.h"
#include "shell/MainFormRegistry.h"
#include "platform/data/qoDataGrid.h"
#include "tests/ledger_windows/LedgerWindowSupport.h"

using namespace ledgerwin;

namespace {

// Fixture for the currency and rate windows. A test opens a list window, arms handlers with
// whenModal for the windows that will open over it, then triggers the action; the checks
// afterwards read both the list and the database.
class CurrencyWindow : public LedgerWindowTest {
protected:
    template <class TList>
    std::unique_ptr<TList> openList(int MenuId)
    {
        std::unique_ptr<TList> list(CreateForm<TList>(nullptr, &g, dev, MenuId));
        list->show();
        return list;
    }
    // Makes the first row whose field reads as value the current one, which is the row OpenRecord
    // and DeleteRecord then act on. A value that is not found fails the test without stopping it,
    // and the selection stays where it was.
    static void select(TFormqoMaster& list, const char* field, const QString& value)
    {
        for (int r = 0; r < list.DataSource->rowCount(); ++r)
            if (list.DataSource->Value(r, QLatin1String(field)).toString() == value) {
                list.DBGrid->setCurrentIndex(list.DataSource->index(r, 0));
                return;
            }
        ADD_FAILURE() << field << " " << qPrintable(value);
    }
    // Types with key events over the selected old text, so the edit handles each key as it would a
    // user's: "eur" typed here is stored as "EUR". Setting the text directly would pass over that
    // key handling.
    static void typeInto(QLineEdit* e, const QString& text)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    // Ordered by id, so the currency added last is also the last row.
    QStringList currencies() { return rows("SELECT KdMCurrency, NmMCurrency, IsDefault, Hapus FROM qoGLMCurrency ORDER BY IdMCurrency"); }
};

TEST_F(CurrencyWindow, NewCurrencyBaseCurrencyKeptAndItsCopyIsNoBase)
{
    auto list = openList<TFormqoGLMCurrency>(903);
    EXPECT_EQ(list->DataSource->rowCount(), 2);
    // The handler must be armed before ActionNew is triggered, because the entry window is modal
    // and the trigger does not return until it has closed.
    whenModal([&](QWidget* w) {
        auto* input = qobject_cast<TFormqoGLMCurrencyInput*>(w);
        ASSERT_NE(input, nullptr);
        typeInto(input->EditKode, "eur");
        input->ActionSave->trigger();  // no name yet
        EXPECT_EQ(warnings(), QStringList{"Field Nama Mata Uang harus diisi."});
        typeInto(input->EditNama, "Euro");
        input->ActionSave->trigger();
        EXPECT_FALSE(input->isVisible());
    });
    list->ActionNew->trigger();
    EXPECT_EQ(currencies().last(), "EUR|Euro|0|0");
    // After the save the list stands on the new record.
    EXPECT_EQ(list->CurrentField("KdMCurrency").AsString(), "EUR");

    // The base currency cannot be deleted.
    fx->dialogs.clear();
    select(*list, "KdMCurrency", "IDR");
    list->DeleteRecord();
    EXPECT_EQ(warnings(), QStringList{"Mata Uang Rupiah adalah mata uang utama."});
    // No question was asked, so the refusal comes before the user is asked to confirm.
    EXPECT_TRUE(questions().isEmpty());

    // A copy of the base currency made with Save As is an ordinary currency.
    whenModal([&](QWidget* w) {
        auto* input = qobject_cast<TFormqoGLMCurrencyInput*>(w);
        ASSERT_NE(input, nullptr);
        EXPECT_TRUE(input->ActionSaveAs->isVisible());
        // Save As asks for the new code in a modal box of its own, so a second handler is armed
        // from inside the first, before the action runs.
        whenModal([](QWidget* m) {
            auto* box = qobject_cast<TFormqoInputBox*>(m);
            ASSERT_NE(box, nullptr);
            box->EditResult->setText("IDR2");
            box->ButtonOkClick();
        });
        input->ActionSaveAs->trigger();
    });
    // IDR is still the current row from the refused delete, so this opens the base currency.
    list->OpenRecord(2);
    // The copy takes the name Rupiah but has IsDefault 0, while IDR keeps its 1. With two rows
    // marked as default, the default code asked for below would be ambiguous.
    EXPECT_EQ(currencies(), (QStringList{"IDR|Rupiah|1|0", "USD|US Dollar|0|0", "EUR|Euro|0|0",
                                         "IDR2|Rupiah|0|0"}));
    TDBMCurrency db(nullptr, &g);
    EXPECT_EQ(db.DefaultCode(), "IDR");

    // The lookup offers the active currencies.
    exec("UPDATE qoGLMCurrency SET Aktif = 0 WHERE KdMCurrency = 'USD'");
    QStringList offered;
    whenModal([&](QWidget* w) {
        auto* b = qobject_cast<TFormqoBrowse*>(w);
        ASSERT_NE(b, nullptr);
        for (int r = 0; r < b->DataSource->rowCount(); ++r)
            offered << b->DataSource->Value(r, QStringLiteral("KdMCurrency")).toString();
    });
    TDBMCurrency lookup(list.get(), &g);
    lookup.Browse()->exec();
    // Repeated calls give the same window, so the one executed above is the one the lookup keeps.
    EXPECT_EQ(lookup.Browse(), lookup.Browse());
    offered.sort();
    EXPECT_EQ(offered, (QStringList{"EUR", "IDR", "IDR2"}));
}

TEST_F(CurrencyWindow, RateEnteredThroughListHistoryAndEntry)
{
    auto list = openList<TFormqoGLTKurs>(904);
    // Passes when the action is hidden or disabled; it only must not be both visible and enabled.
    EXPECT_FALSE(list->ActionNew->isVisible() && list->ActionNew->isEnabled());
    // Opening the base currency shows nothing.
    select(*list, "KdMCurrency", "IDR");
    list->OpenRecord(2);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    QStringList first;
    // Only arms a handler; the entry itself happens when the caller triggers ActionNew. kurs and
    // expectClosed are captured by value because the handler runs after enterRate has returned,
    // when references to its parameters would dangle.
    auto enterRate = [&](const QString& kurs, bool expectClosed) {
        whenModal([&, kurs, expectClosed](QWidget* w) {
            auto* input = qobject_cast<TFormqoGLTKursInput*>(w);
            ASSERT_NE(input, nullptr);
            EXPECT_EQ(input->LabelNmMCurrency->text(), "US Dollar");
            EXPECT_EQ(input->LabelNmMCurrencyDefault->text(), "Rupiah");
            // Each entry uses the same day, so the third one meets the rate saved by the second.
            input->EditTglKurs->setDate(QDate(2019, 3, 15));
            typeInto(input->EditKurs, kurs);
            input->ActionSave->trigger();
            EXPECT_EQ(input->isVisible(), !expectClosed) << qPrintable(kurs);
            // Answers the question that may come when a window left open, as after the rate 0, is
            // closed unsaved.
            fx->dialogs.answers.push_back(TqoDialogService::No);
        });
    };
    whenModal([&](QWidget* w) {
        auto* history = qobject_cast<TFormqoGLTKursDetail*>(w);
        ASSERT_NE(history, nullptr);
        EXPECT_EQ(history->LabelNmMCurrency->text(), "US Dollar");
        enterRate("0", false);
        history->ActionNew->trigger();
        EXPECT_EQ(warnings(), QStringList{"Kurs harus lebih besar dari 0."});
        enterRate("14235,57", true);
        history->ActionNew->trigger();
        // One row: the refused 0 left nothing behind.
        EXPECT_EQ(history->DataSource->rowCount(), 1);
        first = rows("SELECT IdTKurs, Kurs FROM qoGLTKurs");
        // A second rate for the day asks, then overwrites the first.
        fx->dialogs.answers = {TqoDialogService::Yes};
        enterRate("15000", true);
        history->ActionNew->trigger();
        EXPECT_EQ(history->DataSource->rowCount(), 1);
    });
    select(*list, "KdMCurrency", "USD");
    // The history and its three entries all run inside this call, so first and the questions are
    // filled once it returns.
    list->OpenRecord(2);
    EXPECT_TRUE(questions().contains("Kurs tanggal '15 Mar 2019' sudah ada. Dilanjutkan ?"))
        << qPrintable(questions().join("; "));
    EXPECT_EQ(rows("SELECT IdMCurrency, TglTKurs, IdMCurrencyDefault, Kurs, Hapus FROM qoGLTKurs"),
              QStringList{"2|2019-03-15T00:00:00.000|1|15000.000000|0"});
    // The overwrite keeps the row.
    ASSERT_EQ(first.size(), 1);
    // The row was read as "id|rate": section 1 onwards is the rate, and section 0 is the id that
    // must survive the overwrite.
    EXPECT_EQ(first[0].section('|', 1), "14235.570000");
    EXPECT_EQ(rows("SELECT IdTKurs FROM qoGLTKurs"), QStringList{first[0].section('|', 0, 0)});
    EXPECT_EQ(list->CurrentField("KdMCurrency").AsString(), "USD");
}

// The rate list shows a rate with the decimals it has (up to two), its history always two;
// both centre the rate's date.
TEST_F(CurrencyWindow, RateColumnsShowTheirFormatsAndCentreTheDate)
{
    // One decimal tells the two formats apart: 15000.5 reads "15.000,5" in the list and
    // "15.000,50" in the history. A rate with two decimals would look the same in both.
    exec("INSERT INTO qoGLTKurs (IdTKurs, IdMCurrency, TglTKurs, IdMCurrencyDefault, Kurs, Hapus) VALUES "
         "(1, 2, '2019-03-15', 1, 15000.5, 0)");
    auto list = openList<TFormqoGLTKurs>(904);
    select(*list, "KdMCurrency", "USD");
    // Reads a field of the current row through the model's data roles, as the grid does, so it
    // sees the formatted text and not the stored value. Taking TFormqoMaster lets it serve both
    // the list and the history.
    const auto cell = [](TFormqoMaster& l, const char* field, int role = Qt::DisplayRole) {
        const QModelIndex i = l.DataSource->index(l.CurrentRow(), l.DataSource->ColumnByField(field));
        return l.DataSource->data(i, role);
    };
    EXPECT_EQ(cell(*list, "Kurs").toString(), "15.000,5");
    EXPECT_EQ(cell(*list, "TglTKurs").toString(), "15/03/2019");
    EXPECT_EQ(cell(*list, "TglTKurs", Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    whenModal([&](QWidget* w) {
        auto* history = qobject_cast<TFormqoGLTKursDetail*>(w);
        ASSERT_NE(history, nullptr);
        ASSERT_EQ(history->DataSource->rowCount(), 1);
        EXPECT_EQ(cell(*history, "Kurs").toString(), "15.000,50");
        EXPECT_EQ(cell(*history, "TglTKurs", Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    });
    list->OpenRecord(2);
}

}  // namespace

namespace {

TEST_F(CurrencyWindow, MainWindowActionsOpenTheLedgerWindows)
{
    // The factories are looked up by menu number below, so the module has to be registered first.
    RegisterLedgerModule();
    const std::pair<int, const char*> windows[] = {{903, "TFormqoGLMCurrency"}, {904, "TFormqoGLTKurs"},
                                                   {908, "TFormqoGLMTemplate"}, {911, "TFormqoGLTJurnal"}};
    for (const auto& [menu, name] : windows) {
        TMainWindowFactory factory = MainWindowFactory(menu);
        ASSERT_TRUE(factory) << menu;
        std::unique_ptr<QDialog> w(factory({nullptr, &g, &dev, menu}));
        ASSERT_NE(w, nullptr);
        // The factory returns a plain QDialog, so the meta object is asked for the class actually
        // built.
        EXPECT_STREQ(w->metaObject()->className(), name);
        // This cast is not checked at run time, so a window added to the table above must derive
        // from TFormqoMaster.
        EXPECT_EQ(static_cast<TFormqoMaster*>(w.get())->MenuId, menu);
    }
}

}  // namespace
