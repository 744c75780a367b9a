// Cost items: typed codes unique over the whole item table, no stock columns written, an
// expense account or none, Change Code, and deletes refused while a document names one.
#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>

#include "forms/qoStdCtrls.h"
#include "inventory/qoINMBiayaForm.h"
#include "inventory/qoINMBiayaInputForm.h"
#include "tests/inventory_masters/MastersFixture.h"

using namespace ombrit::test;

namespace {

// Drives the cost item window over qoINMBrg, the table that stocked items share, and compares the
// stored rows afterwards. The fixture adds an active, an inactive and a deleted cost item and one
// stocked item, so the code checks meet rows in different states. The tests save new and opened
// items through the input window, change a code through the input prompt, and delete with a
// document line in the way and then without it; costItem() and direct queries read back the
// result.
class CostItemWindow : public MastersWindow {
protected:
    void SetUp() override
    {
        // Has to run first: it empties qoINMBrg and puts in account 9105, coded 9-6101, which
        // KIRIM refers to.
        MastersWindow::SetUp();
        exec("INSERT INTO qoINMBrg (IdMBrg, KdMBrg, NmMBrg, Barcode, HasStock, IdMPrkBiaya, Aktif, Hapus) VALUES "
             "(1, 'KIRIM', 'Ongkos Kirim', 'KIRIM', 0, 9105, 1, 0), (2, 'LAMA', 'Biaya Lama', 'LAMA', 0, 0, 0, 0), "
             "(3, 'GONE', 'Dihapus', 'GONE', 0, 0, 1, 1), (4, 'TV-1', 'Televisi', 'TV-1', 1, 0, 1, 0)");
    }
    // Where is pasted into the SQL as it stands and should pick one row. A NULL column would
    // vanish from the CONCAT_WS result and shift the rest, whereas the empty TipeBrg shows as two
    // bars in a row.
    static QString costItem(const QString& Where)
    {
        return scalarText(QStringLiteral("SELECT CONCAT_WS('|', KdMBrg, Barcode, NmMBrg, HasStock, IdMStn, "
                                         "IdMKategoriBrg, MinStock, MaxStock, TipeBrg, IdMPrkBiaya, Aktif) "
                                         "FROM qoINMBrg WHERE ") +
                          Where);
    }
};

TEST_F(CostItemWindow, NewCostItemWithTypedCodeAndNoStockColumns)
{
    auto list = openList<TFormqoINMBiaya>(106);
    EXPECT_EQ(list->windowTitle(), "Master Biaya");
    EXPECT_EQ(list->DataSource->rowCount(), 2) << "cost items only, inactive ones included";
    // The base SetUp leaves qoINMKategoriBrg without rows, so this text does not come from a
    // stored category.
    EXPECT_EQ(list->CurrentField("NmMKategoriBrg").AsString(), "Biaya");
    whenModalIs<TFormqoINMBiayaInput>([&](TFormqoINMBiayaInput* input) {
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->PageControl->count(), 1);
        EXPECT_EQ(input->PageControl->tabText(0), "Informasi Umum");
        EXPECT_EQ(input->EditKode->text(), "");
        typeInto(input->EditNama, "Biaya Pasang");
        // An inactive account is in place from the start, yet the first two steps report the code:
        // the code is checked before the account.
        input->EditKdMPrkBiaya->setText("9-1399");
        expectRefusals(input, {
            {input->EditKode, "lama", "Kode Barang LAMA sudah pernah ada, data tidak bisa disimpan."},
            // A stocked item's code is taken as well: one code names one row of the table.
            {input->EditKode, "tv-1", "Kode Barang TV-1 sudah pernah ada, data tidak bisa disimpan."},
            {input->EditKode, "gone", "Kode Akun 9-1399 tidak aktif."},
        });
        typeInto(input->EditKdMPrkBiaya, "9-6101");
        input->ActionSave->trigger();
        EXPECT_FALSE(input->isVisible());
    });
    list->ActionNew->trigger();
    // Hapus = 0 keeps the older deleted GONE out; 9105 is the id behind 9-6101.
    EXPECT_EQ(costItem("KdMBrg = 'GONE' AND Hapus = 0"), "GONE|GONE|Biaya Pasang|0|0|0|0|0||9105|1");
    // A cost item gets its row in qoINTSABrg too, although HasStock is 0.
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoINTSABrg s JOIN qoINMBrg b ON b.IdMBrg = s.IdMBrg "
                         "WHERE b.KdMBrg = 'GONE' AND b.Hapus = 0"),
              "1");

    // Saved without an expense account: 0.
    select(*list, "KdMBrg", "KIRIM");
    whenModalIs<TFormqoINMBiayaInput>([&](TFormqoINMBiayaInput* input) {
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->LabelNmMPrkBiaya->text(), "Biaya Kirim");
        typeInto(input->EditKdMPrkBiaya, "");
        input->ActionSave->trigger();
        EXPECT_FALSE(input->isVisible());
    });
    list->OpenRecord(2);
    EXPECT_EQ(costItem("IdMBrg = 1"), "KIRIM|KIRIM|Ongkos Kirim|0|0|0|0|0||0|1");
}

// Change Code: refused for a live code (inactive or a stocked item's), taken for a deleted
// one's; the barcode keeps the old code until the entry window saves the cost item again.
TEST_F(CostItemWindow, ChangeCode)
{
    auto list = openList<TFormqoINMBiaya>(106);
    select(*list, "KdMBrg", "KIRIM");
    EXPECT_TRUE(list->ActionChangeCode->isEnabled());
    // Order matters: the first two codes are refused and leave KIRIM in place, while the third is
    // accepted and changes the row's code for the checks after the loop.
    const struct {
        const char* code;
        const char* warning;
        const char* row;
    } cases[] = {
        {"LAMA", "Kode LAMA sudah pernah ada, data tidak bisa disimpan.", "KIRIM|KIRIM"},
        {"TV-1", "Kode TV-1 sudah pernah ada, data tidak bisa disimpan.", "KIRIM|KIRIM"},
        {"GONE", "", "GONE|KIRIM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        fx->dialogs.clear();
        // Answers the code prompt, which opens inside the trigger below, so it is queued first.
        fx->dialogs.inputs = {QLatin1String(c.code)};
        list->ActionChangeCode->trigger();
        EXPECT_EQ(warnings(), QLatin1String(c.warning).isEmpty() ? QStringList{} : QStringList{QLatin1String(c.warning)});
        EXPECT_EQ(scalarText("SELECT CONCAT_WS('|', KdMBrg, Barcode) FROM qoINMBrg WHERE IdMBrg = 1"),
                  QLatin1String(c.row));
    }
    EXPECT_EQ(list->CurrentField("KdMBrg").AsString(), "GONE");
    whenModalIs<TFormqoINMBiayaInput>([&](TFormqoINMBiayaInput* input) {
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->EditKode->text(), "GONE");
        // Nothing is edited here; the save alone brings the barcode from KIRIM to GONE.
        input->ActionSave->trigger();
        EXPECT_FALSE(input->isVisible());
    });
    list->OpenRecord(2);
    EXPECT_EQ(scalarText("SELECT CONCAT_WS('|', KdMBrg, Barcode) FROM qoINMBrg WHERE IdMBrg = 1"), "GONE|GONE");
}

TEST_F(CostItemWindow, DeleteRefusedWhileADocumentNamesTheCostItem)
{
    exec("INSERT INTO qoINTSJ (IdTSJ, BuktiTSJ, Hapus) VALUES (1, 'SJ-0002', 0)");
    exec("INSERT INTO qoINTSJD (IdTSJ, IdMBrg) VALUES (1, 1)");
    auto list = openList<TFormqoINMBiaya>(106);
    select(*list, "KdMBrg", "KIRIM");
    list->DeleteRecord();
    EXPECT_EQ(warnings(), QStringList{"Barang Ongkos Kirim sudah pernah digunakan pada transaksi surat jalan SJ-0002."});
    // The line is what names the item; with it gone the note's header no longer blocks the delete.
    exec("DELETE FROM qoINTSJD");
    fx->dialogs.clear();
    fx->dialogs.answers = {TqoDialogService::Yes};
    list->DeleteRecord();
    EXPECT_EQ(questions(), QStringList{"Apakah anda yakin data Biaya 'KIRIM' akan dihapus ?"});
    EXPECT_EQ(scalarText("SELECT Hapus FROM qoINMBrg WHERE IdMBrg = 1"), "1");
}

}  // namespace
