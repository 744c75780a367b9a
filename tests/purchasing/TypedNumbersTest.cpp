// Numbers typed or pasted into the fields of entry windows and saved with F2 while the cursor
// is still in the field, as a clerk does: each is stored as typed, or refused in words that
// name the field, with the input left in the window and nothing stored. A field that takes
// no negatives refuses a pasted minus as it refuses the typed one; a field takes no more
// decimals than its column keeps.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "forms/qoExtEdits.h"
#include "forms/qoLookupField.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYMUser.h"
#include "inventory/qoINTSABrgForm.h"
#include "inventory/qoINTSABrgInputForm.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoMemDataSet.h"
#include "purchasing/qoAPTPOInputForm.h"
#include "tests/purchasing/PurchaseMasters.h"
#include "tests/shell/RightsSupport.h"
#include "tests/support/EntryLines.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;

namespace {

enum class Field {
    Tempo,  // the purchase order's term in days: a whole number, no negatives
    Kurs,   // the purchase order's rate: six decimals, as its column keeps
    DiscP,  // a purchase order line's discount percent, a grid cell of two decimals
    HPP,    // the opening stock's cost, an amount of two decimals
};

struct Case {
    const char* why;
    Field field;
    const char* text;
    bool paste;           // through the clipboard and Ctrl+V, else typed key by key
    const char* warning;  // empty: stored
    const char* stored;   // what the field's column holds afterwards; "<none>": no order saved
};

class TypedNumbersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clearRightsTables(f.global());
        seedAll(f.global());
        TDBMUser(nullptr, &f.global()).GetById(TDBMUser::DeveloperId, user);
        f.dialogs.clear();
    }
    void TearDown() override { f.dialogs.answers.clear(); }

    // Over the editor's whole text, as the clerk puts it in.
    static void enter(QLineEdit* editor, const Case& c)
    {
        editor->setFocus();
        editor->selectAll();
        if (c.paste) {
            QApplication::clipboard()->setText(QString::fromUtf8(c.text));
            QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClick(editor, Qt::Key_Backspace);
            QTest::keyClicks(editor, QString::fromUtf8(c.text));
        }
    }
    // F2 in the editor; a refused save leaves the input in the editor, with the cursor.
    void saveIn(QWidget* window, QLineEdit* editor, const Case& c)
    {
        QTest::keyClick(editor, Qt::Key_F2);
        const QString warning = QString::fromUtf8(c.warning);
        EXPECT_EQ(f.dialogs.texts(TqoDialogService::Warning), warning.isEmpty() ? QStringList() : QStringList{warning})
            << c.why;
        EXPECT_EQ(window->isVisible(), !warning.isEmpty()) << c.why;
        if (warning.isEmpty()) return;
        EXPECT_EQ(editor->text(), QString::fromUtf8(c.text)) << c.why;
        EXPECT_EQ(QApplication::focusWidget(), editor) << c.why;
    }

    // A new order of SUP-1 (credit, 30 days) or SUP-2 (dollars) with one line typed.
    void inOrder(const Case& c)
    {
        TTPO r;
        r.TglTPO = QDateTime(QDate(2021, 4, 6), QTime(0, 0));
        std::unique_ptr<TFormqoAPTPOInput> w(CreateForm<TFormqoAPTPOInput>(nullptr, &f.global(), &user, 211, &r, 1));
        showActive(w.get());
        w->Supplier->Edit->setFocus();
        w->Supplier->Edit->setText(c.field == Field::Kurs ? QStringLiteral("SUP-2") : QStringLiteral("SUP-1"));
        w->EditCP->setFocus();
        TypeLine(*w, {{"KdMBrg", "B"}, {"Qty", "1"}, {"HrgStn", "10"}});
        QLineEdit* editor = nullptr;
        if (c.field == Field::DiscP) {
            w->DBGrid->setCurrentIndex(w->DataSource->index(w->ClientDataSet->CurrentRow(), LineColumn(*w, "DiscP")));
            w->DBGrid->edit(w->DBGrid->currentIndex());
            editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(editor, nullptr);
        } else {
            ASSERT_TRUE(w->ClientDataSet->Post()) << qPrintable(w->ClientDataSet->LastError());
            editor = c.field == Field::Tempo ? static_cast<QLineEdit*>(w->EditCaraBayarTempo) : w->EditKurs;
            ASSERT_TRUE(editor->isEnabled() && !editor->isReadOnly()) << c.why;
        }
        enter(editor, c);
        saveIn(w.get(), editor, c);
    }

    // Item A's opening stock, opened from its list.
    void inOpeningStock(const Case& c)
    {
        std::unique_ptr<TFormqoINTSABrg> list(CreateForm<TFormqoINTSABrg>(nullptr, &f.global(), user, 21, QString()));
        showActive(list.get());
        bool opened = false;
        whenModalIs<TFormqoINTSABrgInput>([&](TFormqoINTSABrgInput* w) {
            opened = true;
            enter(w->EditHPP, c);
            saveIn(w, w->EditHPP, c);
            if (!w->isVisible()) return;
            f.dialogs.answers = {TqoDialogService::No};  // "Simpan data ini ke database ?"
            w->reject();
        });
        list->ActionEdit->trigger();
        EXPECT_TRUE(opened) << c.why;
    }

    static QString stored(Field field)
    {
        switch (field) {
        case Field::Tempo: return scalarText("SELECT CaraBayarTempo FROM qoAPTPO");
        case Field::Kurs: return scalarText("SELECT Kurs FROM qoAPTPO");
        case Field::DiscP: return scalarText("SELECT DiscP FROM qoAPTPOD");
        case Field::HPP: break;
        }
        return scalarText("SELECT HPP FROM qoINTSABrg s JOIN qoINMBrg b ON b.IdMBrg = s.IdMBrg WHERE b.KdMBrg = 'A'");
    }

    GlobalFixture f;
    TMUser user;
};

TEST_F(TypedNumbersTest, StoredAsTypedOrRefusedNamingTheField)
{
    const Case cases[] = {
        {"a pasted minus where the term takes none", Field::Tempo, "-1", true,
         "Tempo: Nilai tidak boleh lebih kecil dari 0.", "<none>"},
        {"a pasted term", Field::Tempo, "45", true, "", "45"},
        {"the typed minus is refused by the key, the digit taken", Field::Tempo, "-7", false, "", "7"},
        {"a rate takes the six decimals its column keeps", Field::Kurs, "14500,123456", false, "",
         "14500.123456"},
        {"a third decimal in a percent of two", Field::DiscP, "0,005", false,
         "Disc (%): Nilai paling banyak 2 angka di belakang koma.", "<none>"},
        {"a discount of two decimals", Field::DiscP, "2,5", false, "", "2.5000"},
        {"a third decimal pasted into the cost", Field::HPP, "0,001", true,
         "HPP: Nilai paling banyak 2 angka di belakang koma.", "0.0000"},
        {"a cost of two decimals, typed", Field::HPP, "1,25", false, "", "1.2500"},
    };
    for (const Case& c : cases) {
        purchaseMasters();
        // Item A's opening row, as saving the item makes it.
        ASSERT_TRUE(exec("DELETE FROM qoINTSABrg"));
        ASSERT_TRUE(exec("INSERT INTO qoINTSABrg (IdMBrg) SELECT IdMBrg FROM qoINMBrg WHERE KdMBrg = 'A'"));
        f.dialogs.clear();
        if (c.field == Field::HPP)
            inOpeningStock(c);
        else
            inOrder(c);
        EXPECT_EQ(stored(c.field), QString::fromUtf8(c.stored)) << c.why;
    }
}

}  // namespace
