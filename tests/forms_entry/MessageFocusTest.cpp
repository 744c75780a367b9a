// After a message box (a refusal, a paste cut and told, a question answered No) the clerk types on
// where he was: in the line's cell with its editor open and his text, or in the header's field.
// The boxes here are the program's own, modal over the window, as on a desktop.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <iostream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "app/qoModules.h"
#include "foundation/qoSYMMenu.h"
#include "foundation/qoSYMUser.h"
#include "forms/qoLookupField.h"
#include "inventory/qoINTPenyesuaianInputForm.h"
#include "ledger/qoGLTJurnalInputForm.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoMemDataSetModel.h"
#include "platform/ui/qoDialogService.h"
#include "platform/ui/qoTextLimit.h"
#include "receivables/qoARTBPiutInputForm.h"
#include "tests/forms_entry/EntryWindows.h"
#include "tests/support/EntryReads.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;

namespace {

using Opened = OpenedOnRecord<TFormqoTransInput>;

template <class TForm, class TRecord>
const auto newDocument = &NewRecordWindow<TFormqoTransInput, TForm, TRecord>;

enum class Kind { Refusal, CutPaste, Question };

// Where the clerk is when the message comes, and what brings it.
struct Place {
    const char* grid = nullptr;   // a line grid's name, or null for a header field
    const char* field = nullptr;  // the grid's column, or the header editor's name
    const char* typed = "";       // typed there before the message
};

QLineEdit* headerEditor(TFormqoTransInput& W, const char* Name)
{
    if (auto* lookup = W.findChild<TqoLookupField*>(QLatin1String(Name)))
        return lookup->Edit;
    return W.findChild<QLineEdit*>(QLatin1String(Name));
}

int columnOf(const TqoMemDataSetModel& Model, const char* Field)
{
    for (int c = 0; c < Model.Columns().size(); ++c)
        if (Model.Columns()[c].FieldName == QLatin1String(Field))
            return c;
    ADD_FAILURE() << "no column " << Field;
    return 0;
}

// The first column of Grid typed as text, where a key opens a line editor.
int firstTextColumn(const TqoEntryGrid& Grid)
{
    const TqoMemDataSetModel& model = *Grid.LinesModel();
    const QList<TqoFieldDef>& fields = Grid.DataSet()->Fields();
    for (int c = 0; c < model.columnCount(); ++c) {
        const int f = model.FieldOf(c);
        if (model.IsColumnEditable(c) && !Grid.isColumnHidden(c) && f >= 0 && fields[f].Kind == TqoFieldKind::String)
            return c;
    }
    return -1;
}

// The first column of Grid the clerk types into.
int firstTypedColumn(const TqoEntryGrid& Grid)
{
    const TqoMemDataSetModel& model = *Grid.LinesModel();
    for (int c = 0; c < model.columnCount(); ++c)
        if (model.IsColumnEditable(c) && !Grid.isColumnHidden(c))
            return c;
    return -1;
}

// Lines stand in Grid as loaded, whatever a line's check would ask of them.
void standLines(TqoEntryGrid& Grid, int Column, int Count)
{
    TqoMemDataSet& ds = *Grid.DataSet();
    ds.Cancel();
    ds.EmptyDataSet();
    const auto check = std::exchange(ds.BeforePost, nullptr);
    const int field = Grid.LinesModel()->FieldOf(Column);
    for (int i = 0; i < Count; ++i) {
        ASSERT_TRUE(ds.Append());
        ds.SetValue(field, QStringLiteral("L%1").arg(i + 1));
        ASSERT_TRUE(ds.Post()) << ds.LastError().toStdString();
    }
    ds.BeforePost = check;
}

QString focusName()
{
    const QWidget* w = QApplication::focusWidget();
    return !w ? QStringLiteral("nothing")
              : QLatin1String(w->metaObject()->className()) + u' ' + w->objectName() +
                    (w->parentWidget() ? u'/' + w->parentWidget()->objectName() : QString());
}

}  // namespace

// Each kind of message, in a line's cell and in a header field, in the receipt (two grids), the
// memorial journal and the stock adjustment. A paste cut and told in the receipt's Keterangan
// of Pembayaran closed the cell's editor, its text gone into the line, and the next keys went to
// the header's No. Bukti.
TEST(MessageFocus, AfterAMessageTheClerkTypesOnWhereHeWas)
{
    GlobalFixture f;
    for (const char* t : {"qoARMCust", "qoGLMCurrency", "qoARTBPiut", "qoARTBPiutDI", "qoARTBPiutDB"})
        clearTable(QLatin1String(t));
    exec("INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency, IsDefault) VALUES (1, 'IDR', 'Rupiah', 1)");
    exec("INSERT INTO qoARMCust (IdMCust, KdMCust, NmMCust, IdMCurrencyDefault, Aktif) VALUES "
         "(1, 'C-1', 'Toko Satu', 1, 1), (2, 'C-2', 'Toko Dua', 1, 1)");
    TMUser user;
    ASSERT_TRUE(TDBMUser(nullptr, &f.global()).GetById(TDBMUser::DeveloperId, user));
    const auto receipt = newDocument<TFormqoARTBPiutInput, TTBPiut>(322);
    const auto journal = newDocument<TFormqoGLTJurnalInput, TTJurnal>(911);
    const auto adjustment = newDocument<TFormqoINTPenyesuaianInput, TTPenyesuaian>(113);
    const QString pasted(3000, u'p');
    const struct {
        const char* why;
        std::function<Opened(TqoGlobal&, TMUser&)> open;
        Place at;
        Kind kind;
    } rows[] = {
        {"the receipt's Pembayaran Keterangan, a paste cut", receipt, {"DBGridBayar", "Keterangan", "tunai "}, Kind::CutPaste},
        {"the receipt's notes' Keterangan, a paste cut", receipt, {"DBGrid", "Keterangan", "sebagian "}, Kind::CutPaste},
        {"the receipt's Pembayaran, a line's delete asked and declined", receipt,
         {"DBGridBayar", "Keterangan", "tunai"}, Kind::Question},
        {"the journal's Keterangan, a paste cut", journal, {"DBGrid", "Keterangan", "biaya "}, Kind::CutPaste},
        {"the journal's Akun Debit, a code of no account refused", journal, {"DBGrid", "KdMPrkD", "zz-9"}, Kind::Refusal},
        {"the journal, a line's delete asked and declined", journal, {"DBGrid", "Keterangan", "biaya"}, Kind::Question},
        {"the adjustment's Keterangan, a paste cut", adjustment, {"DBGrid", "Keterangan", "rusak "}, Kind::CutPaste},
        {"the adjustment's Kode, a code of no item refused", adjustment, {"DBGrid", "KdMBrg", "zz-9"}, Kind::Refusal},
        {"the receipt's No. Bukti, a paste cut", receipt, {nullptr, "EditBukti", ""}, Kind::CutPaste},
        {"the journal's No. Bukti, a paste cut", journal, {nullptr, "EditBukti", ""}, Kind::CutPaste},
        {"the receipt's Customer, a code of no customer refused", receipt, {nullptr, "LookupMCust", "zz-9"}, Kind::Refusal},
        {"the receipt's Customer changed while lines stand, clearing them declined", receipt,
         {nullptr, "LookupMCust", "c-2"}, Kind::Question},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        Opened opened = row.open(f.global(), user);
        TFormqoTransInput& w = *opened.window;
        showActive(&w);
        if (auto* customer = w.findChild<TqoLookupField*>(QStringLiteral("LookupMCust"))) {
            ASSERT_TRUE(customer->Take(QStringLiteral("C-1")));
            customer->Edit->setText(QStringLiteral("C-1"));
        }
        if (!row.at.grid && row.kind == Kind::Question) {
            // A line of Pembayaran stands, being typed.
            auto* bayar = w.findChild<TqoEntryGrid*>(QStringLiteral("DBGridBayar"));
            ASSERT_NE(bayar, nullptr);
            bayar->setFocus();
            TqoMemDataSetModel* model = bayar->LinesModel();
            ASSERT_TRUE(model->setData(model->index(0, columnOf(*model, "Keterangan")), QStringLiteral("tunai")));
        }

        // The clerk at his place, with his text typed.
        QLineEdit* editor = nullptr;
        TqoEntryGrid* grid = nullptr;
        QModelIndex cell;
        if (row.at.grid) {
            grid = w.findChild<TqoEntryGrid*>(QLatin1String(row.at.grid));
            ASSERT_NE(grid, nullptr);
            grid->setFocus();  // an empty grid offers a new line
            cell = grid->LinesModel()->index(grid->DataSet()->CurrentRow(), columnOf(*grid->LinesModel(), row.at.field));
            grid->setCurrentIndex(cell);
            grid->edit(cell);  // a double click
            editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(editor, nullptr) << "the cell's editor opens";
        } else {
            editor = headerEditor(w, row.at.field);
            ASSERT_NE(editor, nullptr) << row.at.field;
            editor->setFocus();
            editor->selectAll();
        }
        QTest::keyClicks(editor, QLatin1String(row.at.typed));

        // The message, answered as the clerk does: a question with No, any other with OK.
        QString said;
        auto boxes = std::make_unique<RealBoxes>();
        whenModalIs<QMessageBox>([&said, &row](QMessageBox* box) {
            said = box->text();
            QAbstractButton* button = box->button(row.kind == Kind::Question ? QMessageBox::No : QMessageBox::Ok);
            ASSERT_NE(button, nullptr) << "a box of " << box->text().toStdString();
            button->click();
        });
        switch (row.kind) {
        case Kind::CutPaste:
            QApplication::clipboard()->setText(pasted);
            QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
            break;
        case Kind::Refusal:
            QTest::keyClick(editor, Qt::Key_Tab);
            break;
        case Kind::Question:
            if (grid)
                QTest::keyClick(editor, Qt::Key_Delete, Qt::ControlModifier);
            else
                QTest::keyClick(editor, Qt::Key_Tab);
            break;
        }
        ASSERT_TRUE(QTest::qWaitFor([&said] { return !said.isEmpty(); }, 60000)) << "no message came";
        boxes.reset();
        const QString kept = editor->text();
        if (row.kind == Kind::CutPaste)
            EXPECT_TRUE(said.contains(QStringLiteral("dipotong menjadi"))) << said.toStdString();
        // The window is given the focus back, as the window manager does once the box is gone.
        activeAgain(&w);
        QApplication::processEvents();

        ASSERT_EQ(QApplication::focusWidget(), editor)
            << "after \"" << said.toStdString() << "\" the focus is on "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing") << ' '
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string());
        EXPECT_EQ(editor->text(), kept);
        if (row.kind == Kind::CutPaste)
            EXPECT_EQ(kept.toLower(), (QLatin1String(row.at.typed) + pasted).left(qoTextLimit(editor)).toLower());
        if (grid) {
            EXPECT_TRUE(editor->isVisible() && grid->viewport()->isAncestorOf(editor)) << "the cell's editor is open";
            EXPECT_EQ(grid->currentIndex(), cell);
        }
        // The next keys go on the text where it stands.
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClick(editor, Qt::Key_Backspace);
        EXPECT_EQ(editor->text(), kept.chopped(kept.isEmpty() ? 0 : 1));
        w.done(QDialog::Rejected);
    }
}

// A line's delete in every grid of every entry window, asked and answered as the clerk answers
// (Yes by Return or a click, No by a click or Escape, the box closed), with lines left after it
// and without, from the cell's editor or from the grid: the focus stays in the grid, on the same
// cell, on the nearest line when its line went; the next keys go into that cell, or, no line
// left, start a new one. Answered Yes, the keys went to the header's No. Bukti.
TEST(MessageFocus, AfterALineDeleteIsAnsweredTheKeysStayInTheGrid)
{
    RegisterEveryModule();
    GlobalFixture f;
    TMUser user;
    ASSERT_TRUE(TDBMUser(nullptr, &f.global()).GetById(TDBMUser::DeveloperId, user));
    const struct {
        const char* how;
        Answer answer;
        int lines;     // before the delete; the last one is deleted
        bool editing;  // the cell's editor open, text typed in it
    } cases[] = {
        {"Yes by Return, a line left, from the editor", Answer::YesByReturn, 2, true},
        {"Yes by a click, a line left, from the grid", Answer::YesByClick, 3, false},
        {"Yes by a click, the last line, from the editor", Answer::YesByClick, 1, true},
        {"Yes by Return, the last line, from the grid", Answer::YesByReturn, 1, false},
        {"No by a click, from the editor", Answer::NoByClick, 2, true},
        {"No by Escape, from the editor", Answer::NoByEscape, 1, true},
        {"No by Escape, from the grid", Answer::NoByEscape, 2, false},
        {"the box closed, from the editor", Answer::ClosedBox, 2, true},
    };
    QStringList checked;
    for (const TMenuItemSeed& m : MenuItemSeeds()) {
        const QString window = QString::number(m.IdMMenuItem) + u' ' + QLatin1String(m.NmMMenuItem);
        // Another window opened on the way (a picker, a question) is closed, so that the walk goes on.
        modalsOpenedBy([&] { InNewEntry(f.global(), user, m.IdMMenuItem, [&](TFormqoEntry* w) {
            showActive(w);
            for (TqoEntryGrid* grid : w->findChildren<TqoEntryGrid*>()) {
                if (grid->window() != w || grid->IsReadOnly() || !grid->ConfirmDelete || !grid->isVisible())
                    continue;
                const int column = firstTextColumn(*grid);
                if (column < 0)
                    continue;
                checked << window + u' ' + grid->objectName();
                TqoMemDataSet& ds = *grid->DataSet();
                for (const auto& c : cases) {
                    SCOPED_TRACE((window + u' ' + grid->objectName() + QStringLiteral(": ") + QLatin1String(c.how)).toStdString());
                    standLines(*grid, column, c.lines);
                    grid->setFocus();
                    const QModelIndex cell = grid->LinesModel()->index(c.lines - 1, column);
                    grid->setCurrentIndex(cell);
                    ASSERT_EQ(ds.CurrentRow(), c.lines - 1);
                    QString kept;
                    if (c.editing) {
                        grid->edit(cell);  // a double click
                        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                        ASSERT_NE(editor, nullptr) << "the cell's editor opens";
                        QTest::keyClicks(editor, QStringLiteral("ab"));
                        kept = editor->text();
                    }
                    QString said;
                    {
                        const RealBoxes boxes;
                        answerNextBox(c.answer, said);
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete, Qt::ControlModifier);
                        ASSERT_TRUE(QTest::qWaitFor([&said] { return !said.isEmpty(); }, 60000)) << "no question came";
                    }
                    // The window is given the focus back, as the window manager does once the box is gone.
                    activeAgain(w);
                    QApplication::processEvents();

                    QWidget* focused = QApplication::focusWidget();
                    ASSERT_TRUE(focused && (focused == grid || grid->isAncestorOf(focused)))
                        << "after \"" << said.toStdString() << "\" the focus is on " << focusName().toStdString();
                    const int left = isYes(c.answer) ? c.lines - 1 : c.lines;
                    // No line left, the grid may offer its new line as it does when entered.
                    if (left == 0 && ds.RecordCount() == 1)
                        EXPECT_TRUE(ds.IsHalfTyped());
                    else
                        EXPECT_EQ(ds.RecordCount(), left);
                    const int row = isYes(c.answer) ? std::max(c.lines - 2, 0) : c.lines - 1;
                    // No line left, what is typed starts one, from its first cell.
                    const int typedColumn = left > 0 ? column : firstTypedColumn(*grid);
                    if (left > 0) {
                        EXPECT_EQ(grid->currentIndex().row(), row);
                        EXPECT_EQ(grid->currentIndex().column(), column);
                    }
                    if (!isYes(c.answer) && c.editing) {
                        auto* editor = qobject_cast<QLineEdit*>(focused);
                        ASSERT_NE(editor, nullptr) << "the editor stays open";
                        EXPECT_EQ(editor->text(), kept);
                    }
                    // The next keys go into the cell.
                    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
                    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                    ASSERT_NE(editor, nullptr) << "typing opens the cell's editor, the focus on " << focusName().toStdString();
                    EXPECT_TRUE(grid->viewport()->isAncestorOf(editor));
                    EXPECT_TRUE(editor->text().endsWith(u'7')) << editor->text().toStdString();
                    EXPECT_EQ(grid->currentIndex().row(), row);
                    EXPECT_EQ(grid->currentIndex().column(), typedColumn);
                    EXPECT_EQ(ds.RecordCount(), std::max(left, 1));
                }
                standLines(*grid, column, 0);
            }
        }); });
    }
    // The windows the clerks found it in are among those checked.
    for (const char* named : {"322 ", "222 ", "911 ", "113 ", "313 ", "811 "})
        EXPECT_TRUE(checked.filter(QRegularExpression(QStringLiteral("^") + QLatin1String(named))).size() > 0)
            << named << " not checked: " << checked.join(QStringLiteral(", ")).toStdString();
    for (const char* grid : {"322 .* DBGridBayar$", "222 .* DBGridBayar$"})
        EXPECT_FALSE(checked.filter(QRegularExpression(QLatin1String(grid))).isEmpty()) << grid;
    std::cout << "checked: " << checked.join(QStringLiteral(", ")).toStdString() << std::endl;
}
