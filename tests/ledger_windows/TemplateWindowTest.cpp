// Journal template windows: lines that take their account's name, one side per line, the
// account lookup, and the save of header and lines.
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <memory>

#include "forms/qoBrowseForm.h"
#include "forms/qoStdCtrls.h"
#include "ledger/qoGLMTemplateForm.h"
#include "ledger/qoGLMTemplateInputForm.h"
#include "ledger/qoGLPrkLines.h"
#include "platform/data/qoDataGrid.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoMemDataSet.h"
#include "tests/ledger_windows/LedgerWindowSupport.h"

using namespace ledgerwin;

namespace {

using TemplateWindow = LedgerWindowTest;

TEST_F(TemplateWindow, NewTemplateWithLinesFromCodesAndTheLookup)
{
    std::unique_ptr<TFormqoGLMTemplate> list(CreateForm<TFormqoGLMTemplate>(nullptr, &g, dev, 908));
    list->show();
    QStringList offered;
    whenModal([&](QWidget* w) {
        auto* input = qobject_cast<TFormqoGLMTemplateInput*>(w);
        ASSERT_NE(input, nullptr);
        input->EditKode->setText("sewa");
        input->EditNama->setText("Bayar sewa");
        TqoMemDataSet* ds = input->ClientDataSet;
        TqoGLPrkLines* lines = input->Lines;
        input->DBGrid->setFocus();
        ASSERT_EQ(ds->RecordCount(), 1);
        // A debit code fills the note; a credit code on the same line empties the debit side.
        lines->setData(lines->index(0, 0), "1101");
        EXPECT_EQ(ds->FieldByName("Keterangan").AsString(), "Kas");
        lines->setData(lines->index(0, 1), "1102");
        EXPECT_EQ(ds->FieldByName("IdMPrkD").AsInteger(), 0);
        EXPECT_EQ(ds->FieldByName("IdMPrkK").AsInteger(), 12);
        EXPECT_EQ(ds->FieldByName("Keterangan").AsString(), "Bank");
        // The second line's debit account comes from the lookup (F4 in the "Debit" column),
        // which offers only active accounts.
        QTest::keyClick(input->DBGrid, Qt::Key_Down);
        ASSERT_EQ(ds->RecordCount(), 2);
        input->DBGrid->setCurrentIndex(lines->index(1, 0));
        whenModal([&](QWidget* m) {
            auto* b = qobject_cast<TFormqoBrowse*>(m);
            ASSERT_NE(b, nullptr);
            for (int r = 0; r < b->DataSource->rowCount(); ++r) {
                const QString kode = b->DataSource->Value(r, QStringLiteral("KdMPrk")).toString();
                offered << kode;
                if (kode == "4101")
                    b->DBGrid->setCurrentIndex(b->DataSource->index(r, 1));
            }
            b->SelectRecord();
        });
        input->ActionBrowse->trigger();
        EXPECT_EQ(ds->FieldByName("IdMPrkD").AsInteger(), 41);
        EXPECT_EQ(input->LabelNmMPrk->text(), "Nama Akun : Pendapatan");
        input->ActionSave->trigger();
        EXPECT_FALSE(input->isVisible()) << qPrintable(warnings().join("; "));
    });
    list->ActionNew->trigger();
    offered.sort();
    EXPECT_EQ(offered, (QStringList{"1101", "1102", "4101"}));
    EXPECT_EQ(rows("SELECT KdMTemplate, NmMTemplate, Aktif FROM qoGLMTemplate"), QStringList{"SEWA|Bayar sewa|1"});
    EXPECT_EQ(rows("SELECT IdMPrkD, IdMPrkK, Keterangan FROM qoGLMTemplateD ORDER BY IdMTemplateD"),
              (QStringList{"0|12|Bank", "41|0|Pendapatan"}));
    EXPECT_EQ(list->CurrentField("KdMTemplate").AsString(), "SEWA");
}

// Captions join the company name and the window's caption, or are the window's own while no
// company name is set.
TEST_F(TemplateWindow, CaptionsLeaveOutTheSeparatorWithoutACompanyName)
{
    for (const QString company : {QStringLiteral("PT Maju Jaya"), QString()}) {
        g.Setting->Company.Name = company;
        const QString prefix = company.isEmpty() ? QString() : company + " - ";
        std::unique_ptr<TFormqoGLMTemplate> list(CreateForm<TFormqoGLMTemplate>(nullptr, &g, dev, 908));
        list->show();
        EXPECT_EQ(list->windowTitle(), prefix + "Master Template");
        QString entryCaption;
        whenModal([&](QWidget* w) { entryCaption = w->windowTitle(); });
        list->ActionNew->trigger();
        EXPECT_EQ(entryCaption, prefix + "Master Template");
    }
}

// Keys as the clerk presses them, each to the control that has the focus.
void press(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
}
void type(const QString& text)
{
    for (const QChar c : text)
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
}

// A line is checked when it is left or saved, not while the clerk moves within it; the arrow
// keys that leave a cell being edited end the edit and move.
TEST_F(TemplateWindow, ALineIsCheckedWhenLeftAndArrowsEndAnEdit)
{
    std::unique_ptr<TFormqoGLMTemplate> list(CreateForm<TFormqoGLMTemplate>(nullptr, &g, dev, 908));
    list->show();
    whenModal([&](QWidget* w) {
        auto* input = qobject_cast<TFormqoGLMTemplateInput*>(w);
        ASSERT_NE(input, nullptr);
        TqoMemDataSet* ds = input->ClientDataSet;
        TqoEntryGrid* grid = input->DBGrid;
        const auto at = [&](int row, int column) { return input->Lines->index(row, column); };
        const auto kode = [&](int row, const char* field) {
            return ds->Value(row, ds->FieldIndex(QString::fromLatin1(field))).toString();
        };
        grid->setFocus();
        ASSERT_EQ(ds->RecordCount(), 1);
        // Tab, then a click, into the credit cell of the empty new line: no question yet.
        press(Qt::Key_Tab);
        EXPECT_EQ(grid->currentIndex(), at(0, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at(0, 0)).center());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at(0, 1)).center());
        EXPECT_EQ(grid->currentIndex(), at(0, 1));
        EXPECT_TRUE(warnings().isEmpty()) << qPrintable(warnings().join("; "));
        EXPECT_EQ(ds->state(), TqoMemDataSet::dsInsert);

        // A debit code typed, then Down: the code goes in, the line is posted, a new one opens.
        grid->setCurrentIndex(at(0, 0));
        type("1101");
        press(Qt::Key_Down);
        EXPECT_EQ(ds->RecordCount(), 2);
        EXPECT_EQ(kode(0, "KdMPrkD"), "1101");
        EXPECT_EQ(grid->currentIndex(), at(1, 0));
        // A credit code typed, then Right at its end: the next cell.
        grid->setCurrentIndex(at(1, 1));
        type("1102");
        press(Qt::Key_Right);
        EXPECT_EQ(kode(1, "KdMPrkK"), "1102");
        EXPECT_EQ(grid->currentIndex(), at(1, 2));
        EXPECT_TRUE(warnings().isEmpty()) << qPrintable(warnings().join("; "));

        // A third line with only a note: leaving it asks for the account and keeps it.
        press(Qt::Key_Tab);
        ASSERT_EQ(ds->RecordCount(), 3);
        grid->setCurrentIndex(at(2, 2));
        type("Catatan");
        press(Qt::Key_Up);
        EXPECT_EQ(warnings(), QStringList{"Field Kode Akun harus diisi."});
        EXPECT_EQ(grid->currentIndex().row(), 2);
        EXPECT_EQ(ds->state(), TqoMemDataSet::dsInsert);
        input->Closing = true;
    });
    list->ActionNew->trigger();
}

}  // namespace
