// Item categories: a new one proposes the accounts of the category saved last and every save
// stores its own as the next proposal; the lookups refuse unknown and inactive codes; a
// category an item names cannot be deleted.
#include <QLabel>

#include "forms/qoStdCtrls.h"
#include "inventory/qoINMKategoriBrgForm.h"
#include "inventory/qoINMKategoriBrgInputForm.h"
#include "tests/inventory_masters/MastersFixture.h"

using namespace ombrit::test;

namespace {

// Starts each test with one category written directly by SQL, so no account proposal has been
// stored yet.
class CategoryWindow : public MastersWindow {
protected:
    void SetUp() override
    {
        MastersWindow::SetUp();
        // EX is still active but marked deleted (Hapus = 1), which is why the lookup later reports
        // the code as not existing.
        exec("INSERT INTO qoARMSales (IdMSales, KdMSales, NmMSales, Aktif, Hapus) VALUES "
             "(1, 'BUDI', 'Budi Santoso', 1, 0), (2, 'EX', 'Sudah Keluar', 1, 1)");
        exec("INSERT INTO qoINMKategoriBrg (IdMKategoriBrg, KdMKategoriBrg, NmMKategoriBrg, "
             "IdMSalesManager, IdMPrkPersediaan, IdMPrkHPP, Aktif) VALUES (1, 'ELK', 'Elektronik', 1, 9101, 9102, 1)");
    }
    static QString defaults()
    {
        // Sorted by Item, so the cost account comes before the stock account whichever was stored
        // first.
        return scalarText("SELECT GROUP_CONCAT(CONCAT(Item, '=', Value) ORDER BY Item SEPARATOR ';') "
                          "FROM qoSYSettingInfo WHERE Item IN ('IdMPrkPersediaanDefault', 'IdMPrkHPPDefault')");
    }
    static QString categories()
    {
        // Hapus is the last field, so deleted categories stay visible here. CONCAT_WS skips NULLs,
        // so a NULL column would shorten the text instead of showing as 0.
        return scalarText("SELECT GROUP_CONCAT(CONCAT_WS('|', KdMKategoriBrg, NmMKategoriBrg, IdMSalesManager, "
                          "IdMPrkPersediaan, IdMPrkHPP, Hapus) ORDER BY IdMKategoriBrg SEPARATOR ';') "
                          "FROM qoINMKategoriBrg");
    }
};

// Without stored proposals both accounts are asked for; each refused lookup names its code.
TEST_F(CategoryWindow, NewCategoryRefusalsThenSavedAccountsBecomeTheProposal)
{
    auto list = openList<TFormqoINMKategoriBrg>(103);
    EXPECT_EQ(list->windowTitle(), "Master Kategori Barang");
    EXPECT_EQ(list->CurrentField("KdNmMPrkPersediaan").AsString(), "9-1301 - Persediaan Elektronik");
    EXPECT_EQ(list->CurrentField("NmMSalesManager").AsString(), "Budi Santoso");
    // The handler is set up before the action is triggered, because the modal window holds up the
    // trigger call until it closes.
    whenModalIs<TFormqoINMKategoriBrgInput>([&](TFormqoINMKategoriBrgInput* input) {
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->EditKdMPrkPersediaan->text(), "");
        EXPECT_EQ(input->EditKdMPrkHPP->text(), "");
        typeInto(input->EditNama, "Alat Tulis");
        // Accepted values stay in the window, so each row gets one check further: elk clashes with
        // the existing ELK, atk passes and uncovers the missing stock account, and 9-1302 passes
        // and uncovers the missing cost account. The unknown salesman is reported ahead of the
        // missing account.
        expectRefusals(input, {
            {input->EditKode, "elk", "Kode Kategori Barang ELK sudah pernah ada, data tidak bisa disimpan."},
            {input->EditKode, "atk", "Field Akun Persediaan harus diisi."},
            {input->EditKdMSalesManager, "ex", "Kode Sales EX tidak ada."},
            {input->EditKdMSalesManager, "budi", "Field Akun Persediaan harus diisi."},
            {input->EditKdMPrkPersediaan, "9-1399", "Kode Akun 9-1399 tidak aktif."},
            {input->EditKdMPrkPersediaan, "9-1303", "Kode Akun 9-1303 tidak ada."},
            {input->EditKdMPrkPersediaan, "9-1302", "Field Akun HPP harus diisi."},
        });
        typeInto(input->EditKdMPrkHPP, "9-5102");
        input->ActionSave->trigger();
        EXPECT_FALSE(input->isVisible());
    });
    list->ActionNew->trigger();
    // The code typed as atk is stored in capitals, budi became key 1, and accounts 9-1302 and
    // 9-5102 became keys 9103 and 9104.
    EXPECT_EQ(categories(), "ELK|Elektronik|1|9101|9102|0;ATK|Alat Tulis|1|9103|9104|0");
    EXPECT_EQ(defaults(), "IdMPrkHPPDefault=9104;IdMPrkPersediaanDefault=9103");
    EXPECT_EQ(list->CurrentField("KdMKategoriBrg").AsString(), "ATK");

    // The next new category proposes them; saved with another cost account, that one becomes
    // the proposal, and no item's account changes with it.
    whenModalIs<TFormqoINMKategoriBrgInput>([&](TFormqoINMKategoriBrgInput* input) {
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->EditKdMPrkPersediaan->text(), "9-1302");
        EXPECT_EQ(input->LabelNmMPrkHPP->text(), "HPP ATK");
        typeInto(input->EditKode, "KRT");
        typeInto(input->EditNama, "Kertas");
        // Only the cost account is overtyped; the stock account is saved as proposed.
        typeInto(input->EditKdMPrkHPP, "9-5101");
        input->ActionSave->trigger();
        EXPECT_FALSE(input->isVisible());
    });
    list->ActionNew->trigger();
    // The cost proposal moves from 9104 to 9102 while the stock proposal stays at 9103.
    EXPECT_EQ(defaults(), "IdMPrkHPPDefault=9102;IdMPrkPersediaanDefault=9103");
    // Two categories have been saved by now, and neither save wrote a log row.
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoSYLogTrans"), "0");
}

TEST_F(CategoryWindow, EditClearsTheSalesManagerAndDeleteRefusedWhileAnItemNamesIt)
{
    auto list = openList<TFormqoINMKategoriBrg>(103);
    whenModalIs<TFormqoINMKategoriBrgInput>([&](TFormqoINMKategoriBrgInput* input) {
        ASSERT_NE(input, nullptr);
        EXPECT_TRUE(input->EditKode->isReadOnly());
        EXPECT_EQ(input->LabelNmMSalesManager->text(), "Budi Santoso");
        // Emptying the lookup is allowed, unlike for the two accounts, and stores 0 as the sales
        // manager.
        typeInto(input->EditKdMSalesManager, "");
        typeInto(input->EditNama, "Elektronika");
        input->ActionSave->trigger();
        EXPECT_FALSE(input->isVisible());
    });
    list->OpenRecord(2);
    EXPECT_EQ(categories(), "ELK|Elektronika|0|9101|9102|0");
    // An edit stores the proposals as well, even though neither account was touched.
    EXPECT_EQ(defaults(), "IdMPrkHPPDefault=9102;IdMPrkPersediaanDefault=9101");

    // The item is inactive (Aktif = 0), yet it still counts as using the category.
    exec("INSERT INTO qoINMBrg (KdMBrg, NmMBrg, IdMKategoriBrg, Aktif) VALUES ('ELK-00001', 'Radio', 1, 0)");
    list->DeleteRecord();
    EXPECT_EQ(warnings(), QStringList{"Kategori Elektronika sudah pernah digunakan pada master barang."});
    // The use check runs before the confirmation, so a refused delete asks nothing.
    EXPECT_TRUE(questions().isEmpty());
    // Once the item is marked deleted it no longer holds the category, and the same delete goes
    // through to the question.
    exec("UPDATE qoINMBrg SET Hapus = 1");
    fx->dialogs.answers = {TqoDialogService::Yes};
    list->DeleteRecord();
    EXPECT_EQ(questions(), QStringList{"Apakah anda yakin data Kategori 'ELK' akan dihapus ?"});
    // Deleting only sets Hapus to 1: the row remains in the table while the list, checked next, no
    // longer shows it.
    EXPECT_EQ(categories(), "ELK|Elektronika|0|9101|9102|1");
    EXPECT_EQ(list->DataSource->rowCount(), 0);
}

}  // namespace
