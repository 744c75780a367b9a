// Journal template windows: lines that take their account's name, one side per line, the
// account lookup, and the save of header and lines.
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

}  // namespace
