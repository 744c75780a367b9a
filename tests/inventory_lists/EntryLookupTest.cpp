// What the receipt's and note's entry windows look up: the item picker's stock leaves the
// document being edited out, and a source number whose look-up fails says only its error.
#include <QSqlQuery>

#include "forms/qoBrowseForm.h"
#include "forms/qoStdCtrls.h"
#include "inventory/qoINBrgLines.h"
#include "deliveries/qoINTLPBInputForm.h"
#include "deliveries/qoINTSJInputForm.h"
#include "tests/inventory_lists/ListFixture.h"

using namespace ombrit::test;

namespace {

class EntryLookup : public InventoryListFixture {
protected:
    // The stock the item picker of Window shows for PAKU.
    template <class TWindow>
    int pickerStock(TWindow& Window)
    {
        int qty = -99;
        whenModalIs<TFormqoBrowse>([&](TFormqoBrowse* b) {
            for (int r = 0; r < b->DataSource->rowCount(); ++r)
                if (b->DataSource->Value(r, "KdMBrg").toString() == "PAKU")
                    qty = b->DataSource->Value(r, "PosQty").toInt();
        });
        Window.Lines->Pick();
        return qty;
    }
};

// A receipt of 5 and a note of 4 stand: each one's window leaves its own lines out of the
// picker's stock (a new one leaves nothing out).
TEST_F(EntryLookup, ItemPickerLeavesTheDocumentBeingEditedOut)
{
    const int receipt = document("qoINTLPB", "TLPB", "LPB/1", 0, 5, "IdMSup", QString::number(sup));
    const int note = document("qoINTSJ", "TSJ", "SJ/1", 0, 4, "IdMCust", QString::number(cust));
    ASSERT_EQ(stock(), 1);
    const struct {
        int id;  // 0: a new document
        int stock;
    } receipts[] = {{receipt, -4}, {0, 1}}, notes[] = {{note, 5}, {0, 1}};
    for (const auto& c : receipts) {
        TTLPB r;
        if (c.id) ASSERT_TRUE(TDBTLPB(nullptr, &g).GetById(c.id, r));
        std::unique_ptr<TFormqoINTLPBInput> w(CreateForm<TFormqoINTLPBInput>(nullptr, &g, &dev, 111, &r, c.id ? 2 : 1));
        w->show();
        EXPECT_EQ(pickerStock(*w), c.stock) << c.id;
    }
    for (const auto& c : notes) {
        TTSJ r;
        if (c.id) ASSERT_TRUE(TDBTSJ(nullptr, &g).GetById(c.id, r));
        std::unique_ptr<TFormqoINTSJInput> w(CreateForm<TFormqoINTSJInput>(nullptr, &g, &dev, 112, &r, c.id ? 2 : 1));
        w->show();
        EXPECT_EQ(pickerStock(*w), c.stock) << c.id;
    }
    EXPECT_TRUE(f.dialogs.errors().isEmpty()) << qPrintable(f.dialogs.errors().join('\n'));
}

// A purchase order number that is missing is told so; one whose look-up cannot run shows the
// server's error and nothing after it; either way the number is not taken.
TEST_F(EntryLookup, AFailedSourceLookUpShowsOnlyItsError)
{
    exec(QString("INSERT INTO qoAPTPO (BuktiTPO, TglTPO, IdMSup) VALUES ('PO-1', '2024-03-01', %1)").arg(sup));
    exec(QString("INSERT INTO qoAPTPOD (IdTPO, IdMBrg, Qty) VALUES (%1, %2, 3)").arg(last("qoAPTPO", "IdTPO")).arg(paku));
    const struct {
        const char* bukti;
        bool broken;  // the order table cannot be read
        QStringList warnings;
        int errors;
        bool taken;
    } cases[] = {
        {"PO-1", false, {}, 0, true},
        {"PO-9", false, {"No. PO Supplier PO-9 tidak ada."}, 0, false},  // by its caption
        {"PO-1", true, {}, 1, false},
    };
    for (const auto& c : cases) {
        if (c.broken) ASSERT_TRUE(exec("RENAME TABLE qoAPTPO TO qoAPTPO_away"));
        TTLPB r;
        std::unique_ptr<TFormqoINTLPBInput> w(CreateForm<TFormqoINTLPBInput>(nullptr, &g, &dev, 111, &r, 1));
        w->show();
        f.dialogs.clear();
        w->EditBuktiTPO->setText(c.bukti);
        emit w->EditBuktiTPO->editingFinished();
        if (c.broken) ASSERT_TRUE(exec("RENAME TABLE qoAPTPO_away TO qoAPTPO"));
        EXPECT_EQ(warnings(), c.warnings) << c.bukti << c.broken;
        EXPECT_EQ(f.dialogs.errors().size(), c.errors) << qPrintable(f.dialogs.errors().join('\n'));
        EXPECT_EQ(w->TPO.BuktiTPO, c.taken ? QString(c.bukti) : QString()) << c.bukti << c.broken;
        EXPECT_EQ(w->ClientDataSet->RecordCount(), c.taken ? 1 : 0) << c.bukti << c.broken;
    }
}

}  // namespace
