// The account-type list and entry windows, driven by keys.
#include <QComboBox>
#include <QRadioButton>

#include "ledger/qoGLMJenisPrkForm.h"
#include "ledger/qoGLMJenisPrkInputForm.h"
#include "ledger/qoGLTipePrkRadioGroup.h"
#include "tests/ledger_windows/AccountWindowFixture.h"

using namespace ombrit::test;

namespace {

// Drives the account-type windows with keys and clicks, then checks the dialogs, the grid and the
// qoGLMJenisPrk rows left behind. The tests start from two types, AKT and OLD, and act as the
// developer account. Dialog answers are queued in f.dialogs before an action, and its texts are
// read afterwards. openInput takes the mode (1 new, 2 edit, 3 view) and the address of the
// caller's record, which must therefore outlive the window.
class AccountTypeWindows : public AccountWindowTest {
protected:
    std::unique_ptr<TFormqoGLMJenisPrkInput> openInput(TMJenisPrk& r, int mode)
    {
        std::unique_ptr<TFormqoGLMJenisPrkInput> w(
            CreateForm<TFormqoGLMJenisPrkInput>(nullptr, &g, &dev, 905, &r, mode));
        showActive(w.get());
        return w;
    }
    std::unique_ptr<TFormqoGLMJenisPrk> openList()
    {
        std::unique_ptr<TFormqoGLMJenisPrk> w(
            CreateForm<TFormqoGLMJenisPrk>(nullptr, &g, dev, 905, QString()));
        showActive(w.get());
        return w;
    }
};

// The rules run in order, code before name, and stop at the first failure. The second row shows
// it: AKT is taken and the name is empty too, yet only the duplicate code is reported. Blanks
// alone count as empty.
TEST_F(AccountTypeWindows, SaveIsRefusedWithTheFirstFailingRuleAndTheFieldFocused)
{
    struct Case {
        const char* kode;
        const char* nama;
        QString warning;
        const char* focused;
    } cases[] = {
        {"  ", "Kas", "Field Kode Jenis Akun harus diisi.", "EditKode"},
        {"AKT", "", "Kode Jenis Akun AKT sudah pernah ada, data tidak bisa disimpan.", "EditKode"},
        {"KAS", "   ", "Field Nama Jenis akun harus diisi.", "EditNama"},
    };
    for (const Case& c : cases) {
        f.dialogs.clear();
        TMJenisPrk r;
        auto w = openInput(r, 1);
        typeInto(w->EditKode, QString::fromUtf8(c.kode));
        typeInto(w->EditNama, QString::fromUtf8(c.nama));
        press(w.get(), Qt::Key_F2);
        EXPECT_EQ(warnings(), QStringList{c.warning}) << c.kode;
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->focusWidget()->objectName(), QString::fromUtf8(c.focused)) << c.kode;
        EXPECT_EQ(r.IdMJenisPrk, 0);
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoGLMJenisPrk").toInt(), 2);
}

TEST_F(AccountTypeWindows, NewTypeIsSavedWithItsTypeCodeAndAuditAndTheIdGoesBack)
{
    TMJenisPrk r;
    auto w = openInput(r, 1);
    EXPECT_EQ(w->windowTitle(), "PT Uji - Master Jenis Akun");
    ASSERT_EQ(w->EditTipePrk->count(), 5);
    EXPECT_EQ(w->EditTipePrk->itemText(0), "Aktiva");
    EXPECT_EQ(w->EditTipePrk->itemText(4), "Biaya");
    typeInto(w->EditKode, "mdl");
    typeInto(w->EditNama, "Modal Disetor");
    // The combo index is one below the stored code: index 2 is saved as TipePrk 3.
    w->EditTipePrk->setCurrentIndex(2);
    press(w.get(), Qt::Key_F2);
    EXPECT_TRUE(warnings().isEmpty());
    EXPECT_FALSE(w->isVisible());
    ASSERT_GT(r.IdMJenisPrk, 0);
    // MDL shows the typed mdl turned to upper case, -1 is the acting developer, and the last 1 is
    // the SQL comparison being true: both times are equal.
    EXPECT_EQ(rows(g, "SELECT KdMJenisPrk, NmMJenisPrk, TipePrk, Aktif, Hapus, IdMUserCreate, "
                      "TglCreate = TglUpdate FROM qoGLMJenisPrk WHERE IdMJenisPrk = " +
                          SqlInt(r.IdMJenisPrk)),
              QStringList{"MDL|Modal Disetor|3|1|0|-1|1"});
}

TEST_F(AccountTypeWindows, ViewModeLocksEveryEditorAndEditKeepsTheCode)
{
    TMJenisPrk r = aktiva;
    auto view = openInput(r, 3);
    EXPECT_TRUE(view->EditKode->ReadOnly());
    EXPECT_TRUE(view->EditNama->ReadOnly());
    EXPECT_FALSE(view->EditTipePrk->isEnabled());
    EXPECT_FALSE(view->CheckBoxAktif->isEnabled());
    EXPECT_EQ(view->EditTipePrk->currentText(), "Aktiva");
    view->close();

    auto edit = openInput(r, 2);
    EXPECT_TRUE(edit->EditKode->ReadOnly());
    // The code is locked in edit mode, so the focus starts on the name.
    EXPECT_EQ(edit->focusWidget(), edit->EditNama);
    typeInto(edit->EditNama, "Harta");
    edit->EditTipePrk->setCurrentIndex(4);
    press(edit.get(), Qt::Key_F2);
    EXPECT_FALSE(edit->isVisible());
    EXPECT_EQ(rows(g, "SELECT KdMJenisPrk, NmMJenisPrk, TipePrk FROM qoGLMJenisPrk WHERE IdMJenisPrk = " +
                          SqlInt(aktiva.IdMJenisPrk)),
              QStringList{"AKT|Harta|5"});
}

// Inactive and deleted differ here: OLD is inactive but stays listed, while DEL has Hapus 1 and is
// left out. ANEH has type 9, outside the codes 1 to 5, so no type button finds it and its type
// name is empty.
TEST_F(AccountTypeWindows, ListFiltersByTypeCodeAndShowsUnknownCodesUnderSemua)
{
    ASSERT_TRUE(exec("INSERT INTO qoGLMJenisPrk (KdMJenisPrk, NmMJenisPrk, TipePrk, Aktif, Hapus) "
                        "VALUES ('ANEH', 'Kode asing', '9', 1, 0), ('DEL', 'Dihapus', '1', 1, 1)"));
    auto w = openList();
    EXPECT_EQ(w->windowTitle(), "PT Uji - Master Jenis Akun");
    ASSERT_EQ(w->RadioGroupTipePrk->Buttons.size(), 6);
    EXPECT_EQ(w->RadioGroupTipePrk->Buttons[0]->text(), "Semua");
    EXPECT_EQ(w->RadioGroupTipePrk->ItemIndex(), 0);
    EXPECT_EQ(gridColumn(w->DataSource, "KdMJenisPrk"), (QStringList{"AKT", "ANEH", "OLD"}));
    EXPECT_EQ(gridColumn(w->DataSource, "TipePrkStr"), (QStringList{"Aktiva", "", "Biaya"}));
    EXPECT_EQ(w->DataSource->data(w->DataSource->index(0, 0)).toString(), "v");  // Aktif

    // Semua takes place 0, so button numbers equal type codes: button 5 gives TipePrk = 5. The SQL
    // check includes leading blanks and the line end, so a changed query layout breaks it too.
    QTest::mouseClick(w->RadioGroupTipePrk->Buttons[5], Qt::LeftButton);
    EXPECT_EQ(gridColumn(w->DataSource, "KdMJenisPrk"), QStringList{"OLD"});
    EXPECT_TRUE(w->Query->SQL().contains("     AND TipePrk = 5\n"));
}

TEST_F(AccountTypeWindows, NewFromTheListTakesTheSelectedTypeCodeAndSelectsTheNewRow)
{
    auto w = openList();
    QTest::mouseClick(w->RadioGroupTipePrk->Buttons[3], Qt::LeftButton);  // Modal
    QString shownType;
    // The handler must be in place before ActionNew is triggered, because the modal window blocks
    // trigger() until the save inside closes it.
    whenModal([&](QWidget* m) {
        auto* input = qobject_cast<TFormqoGLMJenisPrkInput*>(m);
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->Mode, 1);
        shownType = input->EditTipePrk->currentText();
        typeInto(input->EditKode, "MDL");
        typeInto(input->EditNama, "Modal");
        input->ActionSave->trigger();
    });
    w->ActionNew->trigger();
    EXPECT_EQ(shownType, "Modal");
    // The new row passes the Modal filter because the entry window started on that type: button 3,
    // combo index 2, stored TipePrk 3.
    EXPECT_EQ(gridColumn(w->DataSource, "KdMJenisPrk"), QStringList{"MDL"});
    EXPECT_EQ(w->CurrentField("KdMJenisPrk").AsString(), "MDL");
}

TEST_F(AccountTypeWindows, DeleteRefusesATypeUsedInAnyChartPeriodAndAsksBeforeTheOthers)
{
    const TMPrk kas = account("1100", "Kas");  // type AKT
    // Period 0 is the live chart. The account is copied to period 1 before it is deleted from
    // period 0, so the copy is the one remaining use of AKT.
    ASSERT_TRUE(prk.ClearPeriode(1));
    ASSERT_TRUE(prk.CopyPeriode(0, 1));
    ASSERT_TRUE(prk.SetHapus(kas.IdMPrk, -1));  // gone from the live chart, still in period 1
    auto w = openList();

    selectRow(w->DBGrid, w->DataSource, "KdMJenisPrk", "AKT");
    w->ActionDelete->trigger();
    EXPECT_EQ(warnings(), QStringList{"Jenis akun Harta Lancar sudah pernah digunakan pada master akun."});
    EXPECT_TRUE(f.dialogs.texts(TqoDialogService::Confirmation).isEmpty());

    f.dialogs.clear();
    selectRow(w->DBGrid, w->DataSource, "KdMJenisPrk", "OLD");
    f.dialogs.answers = {TqoDialogService::No};
    w->ActionDelete->trigger();
    EXPECT_EQ(f.dialogs.texts(TqoDialogService::Confirmation),
              QStringList{"Apakah anda yakin data Jenis Akun 'OLD' akan dihapus ?"});
    EXPECT_EQ(gridColumn(w->DataSource, "KdMJenisPrk"), (QStringList{"AKT", "OLD"}));

    // The No left OLD in place and current, so the action is repeated without selecting again.
    f.dialogs.answers = {TqoDialogService::Yes};
    w->ActionDelete->trigger();
    EXPECT_EQ(gridColumn(w->DataSource, "KdMJenisPrk"), QStringList{"AKT"});
    EXPECT_EQ(w->CurrentField("KdMJenisPrk").AsString(), "AKT");  // the previous row after the last
    EXPECT_EQ(rows(g, "SELECT Hapus, IdMUserUpdate FROM qoGLMJenisPrk WHERE KdMJenisPrk = 'OLD'"),
              QStringList{"1|-1"});
}

TEST_F(AccountTypeWindows, ChangeCodeRefusesALiveCodeAndTakesOneOfADeletedType)
{
    // Deleting OLD frees its code, while PSV is added as a live type, so both outcomes can be
    // tried on AKT.
    ASSERT_TRUE(jenis.SetHapus(inactive.IdMJenisPrk, -1));
    const TMJenisPrk other = type("PSV", "Pasiva", 2, true);
    auto w = openList();
    selectRow(w->DBGrid, w->DataSource, "KdMJenisPrk", "AKT");
    w->ChangeCode("PSV");
    EXPECT_EQ(warnings(), QStringList{"Kode PSV sudah pernah ada, data tidak bisa disimpan."});
    w->ChangeCode("OLD");
    // Still 1 because the PSV warning was not cleared; a second entry would mean that OLD had been
    // refused.
    EXPECT_EQ(warnings().size(), 1);
    EXPECT_EQ(w->CurrentField("KdMJenisPrk").AsString(), "OLD");
    EXPECT_EQ(rows(g, "SELECT KdMJenisPrk, NmMJenisPrk FROM qoGLMJenisPrk WHERE IdMJenisPrk = " +
                          SqlInt(aktiva.IdMJenisPrk)),
              QStringList{"OLD|Harta Lancar"});
    EXPECT_GT(other.IdMJenisPrk, 0);
}

}  // namespace
