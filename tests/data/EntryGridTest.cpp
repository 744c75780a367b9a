#include <QApplication>
#include <QClipboard>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "platform/data/qoDecimalText.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoMemDataSet.h"
#include "platform/data/qoMemDataSetModel.h"
#include "platform/ui/qoTextLimit.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

// A small entry window: an editor above the line grid and one below it. The lines have an
// item code (required), a name filled by the window (read-only in the grid) and a quantity.
class EntryGridFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ds.AddField("KdMBrg", TqoFieldKind::String, 20, true);
        ds.AddField("NmMBrg", TqoFieldKind::String, 50);
        ds.AddField("Qty", TqoFieldKind::Currency);
        model = new TqoMemDataSetModel(&ds, &window);
        model->SetColumns({{"KdMBrg", "Kode", 80}, {"NmMBrg", "Nama", 150, true}, {"Qty", "Qty", 60}});
        auto* layout = new QVBoxLayout(&window);
        before = new QLineEdit(&window);
        grid = new TqoEntryGrid(&window);
        after = new QLineEdit(&window);
        layout->addWidget(before);
        layout->addWidget(grid);
        layout->addWidget(after);
        grid->SetLinesModel(model);
        window.resize(500, 400);
        window.show();
        QApplication::setActiveWindow(&window);
    }

    void addLine(const QString& code, const QString& qty)
    {
        ds.Append();
        ds.FieldByName("KdMBrg").SetAsString(code);
        ds.FieldByName("Qty").SetAsString(qty);
        ASSERT_TRUE(ds.Post());
    }

    void focusGridAt(int row, int column)
    {
        grid->setFocus();
        grid->setCurrentIndex(model->index(row, column));
    }

    // Types into whatever has the focus, as a user does: the first key opens the cell editor.
    void type(const QString& text)
    {
        for (QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }

    void press(Qt::Key key, Qt::KeyboardModifiers mods = {})
    {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
    }

    QPair<int, int> cell() const { return {grid->currentIndex().row(), grid->currentIndex().column()}; }

    TqoMemDataSet ds;
    QWidget window;
    TqoMemDataSetModel* model = nullptr;
    QLineEdit* before = nullptr;
    TqoEntryGrid* grid = nullptr;
    QLineEdit* after = nullptr;
};

}  // namespace

TEST_F(EntryGridFixture, TabMovesOverTheEditableCellsRowByRowAndAppendsOffTheLastCell)
{
    addLine("A", "1");
    addLine("B", "2");
    focusGridAt(0, 0);
    press(Qt::Key_Tab);
    EXPECT_EQ(cell(), qMakePair(0, 2));  // the read-only name column is passed over
    press(Qt::Key_Tab);
    EXPECT_EQ(cell(), qMakePair(1, 0));
    EXPECT_EQ(ds.RecNo(), 2);
    press(Qt::Key_Backtab);
    EXPECT_EQ(cell(), qMakePair(0, 2));
    EXPECT_EQ(ds.RecNo(), 1);

    focusGridAt(1, 2);
    press(Qt::Key_Tab);
    EXPECT_EQ(ds.RecordCount(), 3);
    EXPECT_EQ(ds.state(), TqoMemDataSet::dsInsert);
    EXPECT_EQ(cell(), qMakePair(2, 0));
    EXPECT_TRUE(grid->hasFocus());

    // Typing into the new line, with Tab committing each cell.
    type("C");
    press(Qt::Key_Tab);
    EXPECT_EQ(ds.Value(2, 0).toString(), "C");
    EXPECT_EQ(cell(), qMakePair(2, 2));
    type("2,5");
    press(Qt::Key_Tab);  // off the last cell: the line is posted and another opened
    EXPECT_EQ(ds.Value(2, 2).toLongLong(), 25000);
    EXPECT_EQ(ds.RecordCount(), 4);
    EXPECT_EQ(cell(), qMakePair(3, 0));

    // Off an untouched new line Tab does not open yet another.
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    EXPECT_EQ(ds.RecordCount(), 4);

    // Shift+Tab before the first cell leaves the grid.
    focusGridAt(0, 0);
    EXPECT_EQ(ds.RecordCount(), 3);  // moving to the first line dropped the untouched one
    press(Qt::Key_Backtab);
    EXPECT_TRUE(before->hasFocus());
}

TEST_F(EntryGridFixture, AHalfTypedLineIsDroppedWhenTheFocusLeavesTheGrid)
{
    addLine("A", "1");
    focusGridAt(0, 2);
    press(Qt::Key_Tab);
    ASSERT_EQ(ds.RecordCount(), 2);
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    type("7");  // a quantity but no item code
    after->setFocus();
    EXPECT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(ds.state(), TqoMemDataSet::dsBrowse);

    // A line with its code stays pending for the window's check.
    focusGridAt(0, 2);
    press(Qt::Key_Tab);
    type("B");
    before->setFocus();
    EXPECT_EQ(ds.RecordCount(), 2);
    EXPECT_EQ(ds.Value(1, 0).toString(), "B");

    // Another window taking the focus (a picker, a message) leaves a new line alone.
    focusGridAt(1, 2);
    press(Qt::Key_Tab);
    ASSERT_EQ(ds.RecordCount(), 3);
    QLineEdit picker;
    picker.show();
    QApplication::setActiveWindow(&picker);
    picker.setFocus();
    EXPECT_EQ(ds.RecordCount(), 3);
}

TEST_F(EntryGridFixture, AnEmptyGridOffersOneLineToTypeInto)
{
    grid->setFocus();
    ASSERT_EQ(ds.RecordCount(), 1);
    type("X");
    press(Qt::Key_Tab);
    EXPECT_EQ(ds.Value(0, 0).toString(), "X");
}

TEST_F(EntryGridFixture, CtrlDelDeletesTheCurrentLineAfterTheQuestion)
{
    addLine("A", "1");
    addLine("B", "2");
    addLine("C", "3");
    bool answer = false;
    int asked = 0;
    grid->ConfirmDelete = [&] { ++asked; return answer; };
    focusGridAt(1, 0);
    press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(ds.RecordCount(), 3);
    answer = true;
    press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(ds.RecordCount(), 2);
    EXPECT_EQ(ds.Value(1, 0).toString(), "C");
    EXPECT_EQ(cell().first, 1);

    // Also while a cell is being typed: the typing is dropped with the line.
    type("ZZ");
    ASSERT_NE(QApplication::focusWidget(), grid);
    press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(ds.Value(0, 0).toString(), "A");

    grid->SetReadOnly(true);
    focusGridAt(0, 0);
    press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(ds.RecordCount(), 1);
}

TEST_F(EntryGridFixture, EscCancelsTheEditOfTheLine)
{
    addLine("A", "1");
    focusGridAt(0, 0);
    type("Q");
    press(Qt::Key_Tab);
    ASSERT_EQ(ds.Value(0, 0).toString(), "Q");
    ASSERT_EQ(ds.state(), TqoMemDataSet::dsEdit);
    press(Qt::Key_Escape);
    EXPECT_EQ(ds.Value(0, 0).toString(), "A");
    EXPECT_EQ(ds.state(), TqoMemDataSet::dsBrowse);

    // On a new line Esc drops it.
    focusGridAt(0, 2);
    press(Qt::Key_Tab);
    type("N");
    press(Qt::Key_Tab);
    press(Qt::Key_Escape);
    EXPECT_EQ(ds.RecordCount(), 1);
}

TEST_F(EntryGridFixture, ARefusedPostKeepsTheCursorOnTheLineAndSaysWhy)
{
    ds.BeforePost = [](TqoMemDataSet& d, QString& message) {
        if (d.FieldByName("Qty").AsCurrency() <= 0) {
            message = "Qty harus diisi.";
            return false;
        }
        return true;
    };
    addLine("A", "1");
    QSignalSpy refused(grid, &TqoEntryGrid::Refused);
    focusGridAt(0, 2);
    press(Qt::Key_Tab);
    type("B");
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);  // no quantity: the post is refused, nothing new is opened
    EXPECT_EQ(ds.RecordCount(), 2);
    ASSERT_GE(refused.count(), 1);
    EXPECT_EQ(refused.last().at(0).toString(), "Qty harus diisi.");
    grid->setCurrentIndex(model->index(0, 0));  // neither may the user click away
    EXPECT_EQ(cell(), qMakePair(1, 2));
    EXPECT_EQ(ds.RecNo(), 2);

    refused.clear();
    type("abc");
    press(Qt::Key_Tab);
    QStringList messages;
    for (const auto& args : refused)
        messages << args.at(0).toString();
    EXPECT_TRUE(messages.contains("Qty: 'abc' bukan angka yang sah.")) << messages.join(" | ").toStdString();
    EXPECT_TRUE(ds.FieldByName("Qty").IsNull());
}

TEST_F(EntryGridFixture, ViewModeSelectsWholeRowsAndEditsNothing)
{
    addLine("A", "1");
    grid->SetReadOnly(true);
    focusGridAt(0, 0);
    type("Z");
    EXPECT_EQ(ds.Value(0, 0).toString(), "A");
    EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectRows);
    press(Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    EXPECT_EQ(ds.RecordCount(), 1);
}

// A text cell takes no more characters than its field keeps (a character beyond the basic
// plane counts once), and a refused value says why instead of being cut or wrapped.
TEST_F(EntryGridFixture, CellsTakeNoMoreThanTheFieldKeeps)
{
    addLine("X", "1");
    QSignalSpy refused(grid, &TqoEntryGrid::Refused);
    focusGridAt(0, 0);
    type("A");
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(qoTextLimit(editor), 20);
    type("BCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(editor->text(), "ABCDEFGHIJKLMNOPQRST");
    // A paste past the limit is cut and told, naming the cell by its column as a field is
    // named by its label.
    {
        ombrit::test::ScriptedDialogs dialogs;
        editor->clear();
        editor->insert(QString(25, u'P'));
        EXPECT_EQ(editor->text(), QString(20, u'P'));
        QApplication::processEvents();
        EXPECT_EQ(dialogs.texts(TqoDialogService::Warning),
                  QStringList{"Isian Kode terlalu panjang: 25 karakter, dipotong menjadi 20 karakter."});
    }
    press(Qt::Key_Escape);
    press(Qt::Key_Escape);

    const QString emoji = QString::fromUtf8("\xF0\x9F\x8E\x89");
    struct Case {
        int column;
        QString typed;
        QString refusal;  // empty: taken
    } cases[] = {
        {0, QString(19, u'K') + emoji, {}},
        {0, QString(21, u'K'), "Kode paling banyak 20 karakter."},
        {2, "922337203685477,58", {}},
        {2, "922337203685477,5808", qoDecimalText::FieldRefusal("Qty", qoDecimalText::MoneyRangeText(QLocale()))},
    };
    for (const Case& c : cases) {
        refused.clear();
        const bool taken = model->setData(model->index(0, c.column), c.typed, Qt::EditRole);
        EXPECT_EQ(taken, c.refusal.isEmpty()) << c.typed.toStdString();
        if (!c.refusal.isEmpty()) {
            ASSERT_EQ(refused.count(), 1) << c.typed.toStdString();
            EXPECT_EQ(refused.last().at(0).toString(), c.refusal);
        }
    }
    EXPECT_EQ(ds.FieldByName("KdMBrg").AsString(), QString(19, u'K') + emoji);
}

// A paste into a text cell that does not fit is cut at the field's size and told, naming the
// column, whatever the cell held: over a full cell, one character too many was dropped with a
// beep as a typed key would be.
TEST_F(EntryGridFixture, APasteIntoAFullCellIsCutAndTold)
{
    const QString full(20, u'K');
    const struct {
        const char* reason;
        QString start;
        bool overAll;  // into the whole text selected, else at its end
        QString pasted;
        QString kept;
        int told;
    } cases[] = {
        {"one character past a full cell", full, false, "Z", full, 21},
        {"a text one longer over the whole full cell", full, true, QString(21, u'P'), QString(20, u'P'), 21},
        {"over a shorter text", "AB", false, QString(20, u'P'), "AB" + QString(18, u'P'), 22},
        {"a paste that fits", "AB", true, QString(20, u'P'), QString(20, u'P'), 0},
    };
    addLine("X", "1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        ds.SetRecNo(1);
        ds.Edit();
        ds.FieldByName("KdMBrg").SetAsString(c.start);
        ASSERT_TRUE(ds.Post());
        ombrit::test::ScriptedDialogs dialogs;
        focusGridAt(0, 0);
        press(Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(editor->text(), c.start);
        if (c.overAll)
            editor->selectAll();
        else
            editor->setCursorPosition(editor->text().size());
        QApplication::clipboard()->setText(c.pasted);
        press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(editor->text(), c.kept);
        QApplication::processEvents();
        EXPECT_EQ(dialogs.texts(TqoDialogService::Warning),
                  c.told ? QStringList{QStringLiteral("Isian Kode terlalu panjang: %1 karakter, dipotong menjadi 20 karakter.")
                                           .arg(c.told)}
                         : QStringList());
        if (QApplication::focusWidget() == editor) press(Qt::Key_Return);
        EXPECT_EQ(ds.FieldByName("KdMBrg").AsString(), c.kept);
    }
}

// A number is typed as the clerk's locale writes it. One that does not read stays in its
// cell as typed, with the cursor, after the message; Tab does not carry on to the next cell,
// and the focus leaving the cell refuses it again and comes back.
TEST_F(EntryGridFixture, TypedNumbersReadInTheLocaleAndARefusedOneStaysInItsCell)
{
    addLine("A", "1");
    QSignalSpy refused(grid, &TqoEntryGrid::Refused);
    const std::pair<const char*, qint64> good[] = {{"1.234,56", 12345600}, {"1.234", 12340000}, {"12,5", 125000}};
    for (const auto& [typed, raw] : good) {
        focusGridAt(0, 2);
        type(typed);
        press(Qt::Key_Return);
        EXPECT_EQ(ds.FieldByName("Qty").AsCurrency(), raw) << typed;
    }
    EXPECT_EQ(refused.count(), 0);

    for (const char* typed : {"l00000", "1e5", "1.2345.6"}) {
        refused.clear();
        focusGridAt(0, 2);
        const qint64 kept = ds.FieldByName("Qty").AsCurrency();
        type(typed);
        press(Qt::Key_Tab);
        ASSERT_EQ(refused.count(), 1) << typed;
        EXPECT_EQ(refused.last().at(0).toString(),
                  qoDecimalText::FieldRefusal("Qty", qoDecimalText::NotANumberText(QString::fromLatin1(typed))));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << typed;
        EXPECT_EQ(editor->text(), QString::fromLatin1(typed));
        EXPECT_EQ(cell(), qMakePair(0, 2));
        // Leaving for another control (a click on Save) refuses it again and comes back.
        after->setFocus();
        EXPECT_EQ(refused.count(), 2) << typed;
        EXPECT_EQ(QApplication::focusWidget(), editor) << typed;
        EXPECT_EQ(editor->text(), QString::fromLatin1(typed));
        EXPECT_EQ(ds.FieldByName("Qty").AsCurrency(), kept) << typed;
        // Typing on corrects the same cell.
        editor->selectAll();
        type("7");
        press(Qt::Key_Tab);
        // Tab past the last cell opens a new line; the corrected value is on the first.
        ASSERT_TRUE(ds.SetRecNo(1));
        EXPECT_EQ(ds.FieldByName("Qty").AsCurrency(), 70000) << typed;
        EXPECT_EQ(refused.count(), 2);
    }
}

// A number takes no more decimals than its column keeps (two unless the column says): a
// third would be rounded away on the way in, so it is refused naming the column and stays in
// its cell. A value the cell holds already with more (worked out by the window) is taken back
// unchanged when its cell is left.
TEST_F(EntryGridFixture, DecimalsPastTheColumnsPlacesAreRefusedNamingIt)
{
    addLine("A", "1");
    QSignalSpy refused(grid, &TqoEntryGrid::Refused);
    struct Case {
        const char* typed;
        qint64 raw;  // afterwards
        const char* refusal;
    } cases[] = {
        {"0,01", 100, ""},
        {"0,001", 100, "Qty: Nilai paling banyak 2 angka di belakang koma."},
        {"0,005", 100, "Qty: Nilai paling banyak 2 angka di belakang koma."},
        {"-1,2345", 100, "Qty: Nilai paling banyak 2 angka di belakang koma."},
        {"1,50", 15000, ""},  // zeros past the places lose nothing
    };
    for (const Case& c : cases) {
        refused.clear();
        focusGridAt(0, 2);
        type(c.typed);
        press(Qt::Key_Return);
        EXPECT_EQ(ds.FieldByName("Qty").AsCurrency(), c.raw) << c.typed;
        const QString refusal = QString::fromUtf8(c.refusal);
        ASSERT_EQ(refused.count(), refusal.isEmpty() ? 0 : 1) << c.typed;
        if (refusal.isEmpty()) continue;
        EXPECT_EQ(refused.last().at(0).toString(), refusal);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << c.typed;
        EXPECT_EQ(editor->text(), QString::fromUtf8(c.typed));
        EXPECT_EQ(cell(), qMakePair(0, 2));
        editor->selectAll();
        type("0,01");
        press(Qt::Key_Return);
        ASSERT_EQ(refused.count(), 1) << c.typed;
    }
    ASSERT_TRUE(ds.SetRecNo(1));
    ASSERT_TRUE(ds.Edit());
    ds.FieldByName("Qty").SetAsCurrency(12345);
    ASSERT_TRUE(ds.Post());
    refused.clear();
    EXPECT_TRUE(model->setData(model->index(0, 2), model->data(model->index(0, 2), Qt::EditRole), Qt::EditRole));
    EXPECT_EQ(refused.count(), 0);
    EXPECT_EQ(ds.FieldByName("Qty").AsCurrency(), 12345);
}

// A stretched name column takes the room the window leaves, and gives it back on a
// narrower window; the quantity keeps its width at the right edge.
TEST_F(EntryGridFixture, StretchedNameColumnTakesTheRoomLeft)
{
    grid->SetStretchField("NmMBrg");
    const int qty = grid->columnWidth(2);
    window.resize(900, 400);
    QApplication::processEvents();
    const int wide = grid->columnWidth(1);
    EXPECT_GT(wide, 150);
    EXPECT_EQ(grid->columnWidth(2), qty);
    window.resize(600, 400);
    QApplication::processEvents();
    EXPECT_LT(grid->columnWidth(1), wide);
    EXPECT_EQ(grid->columnWidth(2), qty);
}

// A date cell's editor takes the date typed as one text when Tab writes the cell, in any form
// a clerk types it; one that is no date is refused naming the column and quoting the text,
// the cell keeping its date and the editor the text, with the focus.
TEST(EntryGridDates, ADateCellTakesTheTypedDateOrRefusesItAsTyped)
{
    TqoMemDataSet ds;
    ds.AddField("Tgl", TqoFieldKind::DateTime);
    ds.AddField("Ket", TqoFieldKind::String, 20);
    QWidget window;
    auto* model = new TqoMemDataSetModel(&ds, &window);
    model->SetColumns({{"Tgl", "Tgl JT", 90}, {"Ket", "Keterangan", 100}});
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new TqoEntryGrid(&window);
    layout->addWidget(grid);
    grid->SetLinesModel(model);
    window.resize(400, 300);
    window.show();
    QApplication::setActiveWindow(&window);
    ds.Append();
    ds.FieldByName("Tgl").SetAsDateTime(QDateTime(QDate(2026, 2, 1), QTime(0, 0)));
    ds.FieldByName("Ket").SetAsString("a");
    ASSERT_TRUE(ds.Post());
    QSignalSpy refused(grid, &TqoEntryGrid::Refused);
    const struct {
        const char* typed;
        QDate cell;            // the cell's date afterwards
        const char* refusal;  // none: taken
    } cases[] = {
        {"2026-01-01", QDate(2026, 1, 1), nullptr},
        {"31/04/2026", QDate(2026, 1, 1), "Tgl JT: Tanggal '31/04/2026' tidak ada."},
        {"5.3.2026", QDate(2026, 3, 5), nullptr},
        {"1/2/26", QDate(2026, 3, 5), "Tgl JT: Tanggal '1/2/26': tahun diketik 4 angka, dd/mm/yyyy, misalnya 25/01/2026."},
    };
    for (const auto& c : cases) {
        grid->setFocus();
        grid->setCurrentIndex(model->index(0, 0));
        refused.clear();
        for (const char k : std::string(c.typed))
            QTest::keyClick(QApplication::focusWidget(), k);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(ds.Value(0, 0).toDateTime().date(), c.cell) << c.typed;
        EXPECT_EQ(ds.Value(0, 0).toDateTime().time(), QTime(0, 0)) << c.typed;
        auto* editor = qobject_cast<QDateTimeEdit*>(QApplication::focusWidget());
        if (c.refusal) {
            ASSERT_EQ(refused.size(), 1) << c.typed;
            EXPECT_EQ(refused[0][0].toString(), QString::fromUtf8(c.refusal));
            ASSERT_NE(editor, nullptr) << c.typed;
            EXPECT_EQ(editor->findChild<QLineEdit*>()->text(), QString::fromLatin1(c.typed));
            QTest::keyClick(editor, Qt::Key_Escape);  // the typing taken back
        }
        else {
            EXPECT_EQ(refused.size(), 0) << c.typed;
            EXPECT_EQ(editor, nullptr) << c.typed;
            if (ds.state() != TqoMemDataSet::dsBrowse)
                ASSERT_TRUE(ds.Post());
        }
    }
}
