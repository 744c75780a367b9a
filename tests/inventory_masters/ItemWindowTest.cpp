// Items: the code drawn from the category on "<AUTO GENERATE>", the opening-stock row that
// comes with a new item, the accounts a chosen category hands down (and an opened item's own
// accounts), the refusals of the save, the Aktif box counting as a change, and deletes
// refused while a document names the item.
#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>

#include "forms/qoExtEdits.h"
#include "forms/qoInputBoxForm.h"
#include "forms/qoStdCtrls.h"
#include "inventory/qoINMBrgForm.h"
#include "inventory/qoINMBrgInputForm.h"
#include "inventory/qoINMStnInputForm.h"
#include "tests/inventory_masters/MastersFixture.h"

using namespace ombrit::test;

namespace {

// Exercises the item window against a small catalogue: one salesman, two units, one brand, three
// categories and eight items, one of them deleted. The tests type into the lookup edits and move
// the focus on, which is what makes a category pass its accounts and sales manager to the window,
// then save and compare the stored row through item(). Codes left to the program continue the
// numbering of the category's live items, so the seeded codes decide the expected ELK-00008. The
// remaining tests cover closing with and without a change, deleting, and copying an item.
class ItemWindow : public MastersWindow {
protected:
    void SetUp() override
    {
        MastersWindow::SetUp();
        exec("INSERT INTO qoARMSales (IdMSales, KdMSales, NmMSales, Aktif) VALUES (1, 'BUDI', 'Budi Santoso', 1)");
        exec("INSERT INTO qoINMStn (IdMStn, KdMStn, NmMStn, Aktif) VALUES (1, 'PCS', 'Pieces', 1), "
             "(2, 'OFF', 'Tidak Aktif', 0)");
        exec("INSERT INTO qoINMMerk (IdMMerk, KdMMerk, NmMMerk, Aktif) VALUES (1, 'SONY', 'Sony', 1)");
        // The account ids resolve to codes from the base fixture: ELK gives 9-1301 and 9-5101, ATK
        // gives 9-1302 and 9-5102, and KSG gives none, which lets an item be saved without
        // accounts.
        exec("INSERT INTO qoINMKategoriBrg (IdMKategoriBrg, KdMKategoriBrg, NmMKategoriBrg, "
             "IdMSalesManager, IdMPrkPersediaan, IdMPrkHPP, Aktif) VALUES "
             "(1, 'ELK', 'Elektronik', 1, 9101, 9102, 1), (2, 'ATK', 'Alat Tulis', 0, 9103, 9104, 1), "
             "(3, 'KSG', 'Kosong', 0, 0, 0, 1)");
        // Seven live items of the category, and a deleted one with a higher number.
        for (int i = 1; i <= 7; ++i)
            exec(QStringLiteral("INSERT INTO qoINMBrg (IdMBrg, KdMBrg, NmMBrg, Barcode, IdMStn, IdMKategoriBrg, "
                                "IdMMerk, HasStock, Aktif) VALUES (%1, 'ELK-0000%1', 'Barang %1', 'ELK-0000%1', "
                                "1, 1, 1, 1, 1)")
                     .arg(i));
        // If deleted rows counted, the next code would be ELK-00010; since they do not, it is
        // ELK-00008.
        exec("INSERT INTO qoINMBrg (IdMBrg, KdMBrg, NmMBrg, IdMKategoriBrg, HasStock, Hapus) VALUES "
             "(8, 'ELK-00009', 'Dihapus', 1, 1, 1)");
    }
    // The order of the columns is the order of the expected strings: after the name come unit,
    // category, brand, minimum, maximum, HasStock, HasSN, the two accounts and Aktif.
    static QString item(const QString& Where)
    {
        return scalarText(QStringLiteral("SELECT CONCAT_WS('|', KdMBrg, Barcode, NmMBrg, IdMStn, IdMKategoriBrg, "
                                         "IdMMerk, MinStock, MaxStock, HasStock, HasSN, IdMPrkPersediaan, "
                                         "IdMPrkHPP, Aktif) FROM qoINMBrg WHERE ") +
                          Where);
    }
};

TEST_F(ItemWindow, NewItemDrawsItsCodeFromTheCategoryWithItsOpeningRow)
{
    auto list = openList<TFormqoINMBrg>(105);
    EXPECT_EQ(list->windowTitle(), "Master Barang");
    whenModalIs<TFormqoINMBrgInput>([&](TFormqoINMBrgInput* input) {
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->PageControl->count(), 2);
        EXPECT_EQ(input->PageControl->tabText(0), "Detail Barang");
        EXPECT_EQ(input->PageControl->tabText(1), "Informasi Umum");
        EXPECT_EQ(input->PageControl->currentIndex(), 0);
        EXPECT_EQ(input->EditKode->text(), "<AUTO GENERATE>");
        EXPECT_EQ(input->EditMinStock->Value(), 0);
        EXPECT_EQ(input->EditMaxStock->Value(), 1000);
        EXPECT_EQ(input->EditKdMPrkPersediaan->text(), "");
        typeInto(input->EditNama, "Televisi");
        typeInto(input->EditKdMStn, "pcs");
        // Choosing the category hands its accounts down and shows its sales manager.
        typeAndLeave(input->EditKdMKategoriBrg, "elk", input->EditKdMMerk);
        EXPECT_EQ(input->LabelNmMSalesManager->text(), "Budi Santoso");
        EXPECT_EQ(input->EditKdMPrkPersediaan->text(), "9-1301");
        EXPECT_EQ(input->EditKdMPrkHPP->text(), "9-5101");
        typeInto(input->EditKdMMerk, "sony");
        // Another cost account typed; leaving the category unchanged hands nothing down again.
        input->PageControl->setCurrentWidget(input->TabInformasiUmum);
        // The tab page is switched first because a widget on a hidden page does not take the
        // focus, and the lookup reacts to focus leaving it.
        typeAndLeave(input->EditKdMPrkHPP, "9-5102", input->EditKdMPrkPersediaan);
        input->PageControl->setCurrentWidget(input->TabDetailBarang);
        input->EditKdMKategoriBrg->setFocus(Qt::TabFocusReason);
        // Focus goes in and out with ELK unchanged; a second hand-down would put 9-5101 back over
        // the typed 9-5102.
        input->EditKdMMerk->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(input->EditKdMPrkHPP->text(), "9-5102");
        // Negative limits, the minimum above the maximum: accepted.
        input->EditMinStock->SetValue(-5);
        input->EditMaxStock->SetValue(-10);
        input->ActionSave->trigger();
        EXPECT_TRUE(warnings().isEmpty()) << qPrintable(warnings().join('\n'));
        EXPECT_FALSE(input->isVisible());
    });
    list->ActionNew->trigger();
    // ELK-00001 to ELK-00007 are live, so the next number is 8. Account 9101 came from the
    // category and 9104 is the typed 9-5102; the barcode takes the drawn code.
    EXPECT_EQ(item("NmMBrg = 'Televisi'"), "ELK-00008|ELK-00008|Televisi|1|1|1|-5|-10|1|0|9101|9104|1");
    // The opening row starts at quantity 0 and carries the developer's id as its creator.
    EXPECT_EQ(scalarText("SELECT CONCAT_WS('|', s.Qty, s.IdMUserCreate) FROM qoINTSABrg s JOIN qoINMBrg b "
                         "ON b.IdMBrg = s.IdMBrg WHERE b.KdMBrg = 'ELK-00008'"),
              QStringLiteral("0|%1").arg(TDBMUser::DeveloperId));
    EXPECT_EQ(list->CurrentField("KdMBrg").AsString(), "ELK-00008");
    EXPECT_EQ(list->CurrentField("KdNmMPrkHPP").AsString(), "9-5102 - HPP ATK");
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoSYLogTrans"), "0");
}

// Each refusal of the save, in the order the checks run, with the window left open.
TEST_F(ItemWindow, SaveRefusals)
{
    auto list = openList<TFormqoINMBrg>(105);
    whenModalIs<TFormqoINMBrgInput>([&](TFormqoINMBrgInput* input) {
        ASSERT_NE(input, nullptr);
        // Each step mends the previous complaint and runs into the next check, with earlier
        // entries kept. The new code tv-1 passes, so the name is reported; the name passes, so the
        // unit is; ksg is accepted, so the brand is.
        expectRefusals(input, {
            {input->EditKode, "elk-00003", "Kode Barang ELK-00003 sudah pernah ada, data tidak bisa disimpan."},
            {input->EditKode, "tv-1", "Field Nama Barang harus diisi."},
            {input->EditNama, "Televisi", "Field Satuan harus diisi."},
            {input->EditKdMStn, "off", "Kode Satuan OFF tidak aktif."},
            {input->EditKdMStn, "pcs", "Field Kategori Barang harus diisi."},
            {input->EditKdMKategoriBrg, "zzz", "Kode Kategori Barang ZZZ tidak ada."},
            {input->EditKdMKategoriBrg, "ksg", "Field Merk harus diisi."},
        });
        // After the category, whose taking (F2 leaves its field as Tab does) gives the accounts.
        input->EditKdMPrkPersediaan->setText("9-1399");
        // With the brand filled in, the account is the one thing left to refuse, which shows that
        // it is checked last of these.
        expectRefusals(input, {{input->EditKdMMerk, "sony", "Kode Akun 9-1399 tidak aktif."}});
        // The refused account shows its page; emptied, the item is saved without accounts.
        EXPECT_EQ(input->PageControl->currentWidget(), input->TabInformasiUmum);
        typeInto(input->EditKdMPrkPersediaan, "");
        // Drops the warning of the last refusal, which the empty check below would otherwise see.
        fx->dialogs.clear();
        input->ActionSave->trigger();
        EXPECT_TRUE(warnings().isEmpty()) << qPrintable(warnings().join('\n'));
        EXPECT_FALSE(input->isVisible());
    });
    list->ActionNew->trigger();
    EXPECT_EQ(item("KdMBrg = 'TV-1'"), "TV-1|TV-1|Televisi|1|3|1|0|1000|1|0|0|0|1");
}

TEST_F(ItemWindow, OpenedItemShowsItsOwnAccountsAndACategoryChangeHandsDownNewOnes)
{
    // Account 9105 differs from the category's 9101 and the cost account is 0, so the window would
    // show 9-1301 and 9-5101 if it took the category's accounts on opening.
    exec("UPDATE qoINMBrg SET IdMPrkPersediaan = 9105, IdMPrkHPP = 0 WHERE IdMBrg = 2");
    auto list = openList<TFormqoINMBrg>(105);
    select(*list, "KdMBrg", "ELK-00002");
    whenModalIs<TFormqoINMBrgInput>([&](TFormqoINMBrgInput* input) {
        ASSERT_NE(input, nullptr);
        EXPECT_TRUE(input->EditKode->isReadOnly());
        EXPECT_EQ(input->EditKdMKategoriBrg->text(), "ELK");
        EXPECT_EQ(input->LabelNmMSalesManager->text(), "Budi Santoso");
        EXPECT_EQ(input->EditKdMPrkPersediaan->text(), "9-6101");
        EXPECT_EQ(input->EditKdMPrkHPP->text(), "");
        // Both accounts are replaced, the item's own 9-6101 included, and the sales manager goes
        // blank because ATK has none.
        typeAndLeave(input->EditKdMKategoriBrg, "atk", input->EditKdMMerk);
        EXPECT_EQ(input->LabelNmMSalesManager->text(), "");
        EXPECT_EQ(input->EditKdMPrkPersediaan->text(), "9-1302");
        EXPECT_EQ(input->EditKdMPrkHPP->text(), "9-5102");
        input->ActionSave->trigger();
        EXPECT_FALSE(input->isVisible());
    });
    list->OpenRecord(2);
    EXPECT_EQ(item("IdMBrg = 2"), "ELK-00002|ELK-00002|Barang 2|1|2|1|0|0|1|0|9103|9104|1");
}

// Ticking Aktif alone is a change: closing asks; nothing changed asks nothing.
TEST_F(ItemWindow, AktifBoxMarksTheWindowModified)
{
    auto list = openList<TFormqoINMBrg>(105);
    select(*list, "KdMBrg", "ELK-00001");
    // The untouched round comes first. Item 1 is active, so the click in the second round unticks
    // the box.
    for (bool tick : {false, true}) {
        SCOPED_TRACE(tick);
        fx->dialogs.clear();
        whenModalIs<TFormqoINMBrgInput>([&](TFormqoINMBrgInput* input) {
            ASSERT_NE(input, nullptr);
            if (tick)
                QTest::mouseClick(input->CheckBoxAktif, Qt::LeftButton, {},
                                  input->CheckBoxAktif->rect().center());
            EXPECT_EQ(input->CheckBoxAktif->isChecked(), !tick);
            EXPECT_EQ(input->Modified, tick);
            // No discards the change, which is why Aktif is still 1 at the end; in the untouched
            // round nothing asks and the answer goes unused.
            fx->dialogs.answers = {TqoDialogService::No};
            input->close();
        });
        list->OpenRecord(2);
        EXPECT_EQ(questions(), tick ? QStringList{"Simpan data ini ke database ?"} : QStringList{});
    }
    EXPECT_EQ(scalarText("SELECT Aktif FROM qoINMBrg WHERE IdMBrg = 1"), "1");
}

TEST_F(ItemWindow, DeleteRefusedWhileADocumentNamesTheItem)
{
    exec("INSERT INTO qoINTSJ (IdTSJ, BuktiTSJ, Hapus) VALUES (1, 'SJ-0001', 0)");
    exec("INSERT INTO qoINTSJD (IdTSJ, IdMBrg) VALUES (1, 4)");
    auto list = openList<TFormqoINMBrg>(105);
    select(*list, "KdMBrg", "ELK-00004");
    list->DeleteRecord();
    EXPECT_EQ(warnings(), QStringList{"Barang Barang 4 sudah pernah digunakan pada transaksi surat jalan SJ-0001."});
    EXPECT_TRUE(questions().isEmpty());

    // The line still names item 4; marking the note's header deleted is enough to free the item.
    exec("UPDATE qoINTSJ SET Hapus = 1");
    fx->dialogs.clear();
    fx->dialogs.answers = {TqoDialogService::Yes};
    list->DeleteRecord();
    EXPECT_EQ(questions(), QStringList{"Apakah anda yakin data Barang 'ELK-00004' akan dihapus ?"});
    EXPECT_EQ(scalarText("SELECT Hapus FROM qoINMBrg WHERE IdMBrg = 4"), "1");
    EXPECT_EQ(list->CurrentField("KdMBrg").AsString(), "ELK-00005");
}

}  // namespace

namespace {

// Save As under "<auto generate>" (any case) draws the next code of the item's category; a
// unit added from the item window is saved but not put into the item's unit field.
TEST_F(ItemWindow, CopyUnderADrawnCodeAndAUnitAddedOnTheSide)
{
    auto list = openList<TFormqoINMBrg>(105);
    select(*list, "KdMBrg", "ELK-00003");
    whenModalIs<TFormqoINMBrgInput>([&](TFormqoINMBrgInput* input) {
        ASSERT_NE(input, nullptr);
        ASSERT_TRUE(input->MStn->ButtonAdd->isVisible());
        // Registered inside the outer callback, because the unit window opens on top of the item
        // window that is already showing.
        whenModalIs<TFormqoINMStnInput>([&](TFormqoINMStnInput* unit) {
            ASSERT_NE(unit, nullptr);
            EXPECT_EQ(unit->Mode, 1);
            typeInto(unit->EditKode, "DUS");
            typeInto(unit->EditNama, "Dus");
            unit->ActionSave->trigger();
            EXPECT_FALSE(unit->isVisible());
        });
        input->MStn->ButtonAdd->click();
        EXPECT_EQ(input->EditKdMStn->text(), "PCS");
        typeInto(input->EditNama, "Barang 3 Salinan");
        // Save As asks for the new code in this box, so its callback must stand before the
        // trigger.
        whenModalIs<TFormqoInputBox>([](TFormqoInputBox* box) {
            ASSERT_NE(box, nullptr);
            box->EditResult->setText("<auto generate>");
            box->ButtonOkClick();
        });
        input->ActionSaveAs->trigger();
        EXPECT_FALSE(input->isVisible());
    });
    list->OpenRecord(2);
    EXPECT_EQ(scalarText("SELECT NmMStn FROM qoINMStn WHERE KdMStn = 'DUS'"), "Dus");
    // The limits are the source item's 0 and 0, not the 0 and 1000 of a new item, and the accounts
    // stay 0: copying does not hand down ELK's accounts.
    EXPECT_EQ(item("NmMBrg = 'Barang 3 Salinan'"), "ELK-00008|ELK-00008|Barang 3 Salinan|1|1|1|0|0|1|0|0|0|1");
    // The source keeps its name although Barang 3 Salinan was typed into its window.
    EXPECT_EQ(item("IdMBrg = 3"), "ELK-00003|ELK-00003|Barang 3|1|1|1|0|0|1|0|0|0|1");
    // The copy gets its own opening row, just as a new item does.
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoINTSABrg s JOIN qoINMBrg b ON b.IdMBrg = s.IdMBrg "
                         "WHERE b.KdMBrg = 'ELK-00008'"),
              "1");
}

}  // namespace
