// The account list and entry windows: validation, the type field with its lookup and add
// master, delete with the usage check, and Save to Excel through the chart's template.
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "forms/qoBrowseForm.h"
#include "ledger/qoGLMJenisPrkInputForm.h"
#include "ledger/qoGLMPrkForm.h"
#include "ledger/qoGLMPrkInputForm.h"
#include "ledger/qoGLTipePrkRadioGroup.h"
#include "tests/ledger_windows/AccountWindowFixture.h"
#include "tests/spreadsheet/XlsxReadBack.h"

using namespace ombrit::test;

namespace {

// Exercises the account windows from key press to database: entry and its rules, the type field
// with its lookup and add window, the filtered list, deletion, code change and the Excel export. A
// test usually prepares accounts and types through the fixture, opens a window, queues dialog
// answers or a modal handler, triggers the action, and then compares warnings, grid and tables.
// Handlers and answers have to be queued first, since a modal window holds up the triggering call.
// Period 0 of qoGLMPrk is the live chart; other periods hold copies.
class AccountWindows : public AccountWindowTest {
protected:
    // Without a user the developer account acts. The rights test passes the clerk, and another
    // menu number to show which menu the add right is taken from. r must outlive the window, which
    // receives its address.
    std::unique_ptr<TFormqoGLMPrkInput> openInput(TMPrk& r, int mode, TMUser* user = nullptr,
                                                  int menuId = 906)
    {
        std::unique_ptr<TFormqoGLMPrkInput> w(
            CreateForm<TFormqoGLMPrkInput>(nullptr, &g, user ? user : &dev, menuId, &r, mode));
        showActive(w.get());
        return w;
    }
    std::unique_ptr<TFormqoGLMPrk> openList()
    {
        std::unique_ptr<TFormqoGLMPrk> w(CreateForm<TFormqoGLMPrk>(nullptr, &g, dev, 906, QString()));
        showActive(w.get());
        return w;
    }
};

// The table follows the order of the rules: code empty, code taken, name empty, then type empty,
// unknown or inactive. Account 1100 is created first so that the second row has a code to collide
// with.
TEST_F(AccountWindows, SaveIsRefusedWithTheFirstFailingRuleAndTheFieldFocused)
{
    account("1100", "Kas");
    struct Case {
        const char* kode;
        const char* nama;
        const char* jenis;
        QString warning;
        const char* focused;
    } cases[] = {
        {"", "Bank", "AKT", "Field Kode Akun harus diisi.", "EditKode"},
        {"1100", "Bank", "AKT", "Kode Akun 1100 sudah pernah ada, data tidak bisa disimpan.", "EditKode"},
        {"1200", " ", "AKT", "Field Nama Akun harus diisi.", "EditNama"},
        {"1200", "Bank", "  ", "Field Jenis Akun harus diisi.", "EditKdMJenisPrk"},
        {"1200", "Bank", "XYZ", "Kode Jenis Akun XYZ tidak ada.", "EditKdMJenisPrk"},
        {"1200", "Bank", "OLD", "Kode Jenis Akun OLD tidak aktif.", "EditKdMJenisPrk"},
    };
    for (const Case& c : cases) {
        f.dialogs.clear();
        TMPrk r;
        auto w = openInput(r, 1);
        typeInto(w->EditKode, QString::fromUtf8(c.kode));
        typeInto(w->EditNama, QString::fromUtf8(c.nama));
        // setText and setFocus leave the type unchecked, as leaving the field is what normally
        // looks it up. F2 then has to check the type itself, or the XYZ and OLD rows would be
        // saved.
        w->EditKdMJenisPrk->setText(QString::fromUtf8(c.jenis));  // typed, not yet left
        w->EditKdMJenisPrk->setFocus();
        press(w.get(), Qt::Key_F2);
        EXPECT_EQ(warnings(), QStringList{c.warning}) << c.jenis;
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->focusWidget()->objectName(), QString::fromUtf8(c.focused)) << c.warning.toStdString();
        EXPECT_EQ(r.IdMPrk, 0);
    }
    // Both counts are 1 from account 1100 alone: its chart row and its opening balance. A refused
    // save must add to neither table.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoGLMPrk").toInt(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoGLTSAPrk").toInt(), 1);
}

TEST_F(AccountWindows, LeavingTheTypeFieldShowsTheTypeOrRefusesIt)
{
    TMPrk r;
    auto w = openInput(r, 1);
    // Lower case on purpose: leaving the field turns akt into AKT and fills the name label and
    // JenisPrk.
    typeInto(w->EditKdMJenisPrk, "akt");
    press(w.get(), Qt::Key_Tab);
    EXPECT_TRUE(warnings().isEmpty());
    EXPECT_EQ(w->EditKdMJenisPrk->text(), "AKT");
    EXPECT_EQ(w->LabelNmMJenisPrk->text(), "Harta Lancar");
    EXPECT_EQ(w->JenisPrk->Id(), aktiva.IdMJenisPrk);

    typeInto(w->EditKdMJenisPrk, "OLD");
    press(w.get(), Qt::Key_Tab);
    EXPECT_EQ(warnings(), QStringList{"Kode Jenis Akun OLD tidak aktif."});
    EXPECT_EQ(w->focusWidget(), w->EditKdMJenisPrk);
    // A refused code also clears the type found before. If the id of AKT stayed, the field would
    // show OLD while the window still held another type.
    EXPECT_EQ(w->JenisPrk->Id(), 0);
    EXPECT_TRUE(w->LabelNmMJenisPrk->text().isEmpty());
}

TEST_F(AccountWindows, NewAccountIsSavedWithItsTypeAndAnOpeningBalanceOfZero)
{
    TMPrk r;
    auto w = openInput(r, 1);
    EXPECT_EQ(w->windowTitle(), "PT Uji - Master Akun");
    typeInto(w->EditKode, "1100.01");
    typeInto(w->EditNama, "Kas Besar");
    typeInto(w->EditKdMJenisPrk, "AKT");
    w->EditKeterangan->setPlainText("kas kantor");
    press(w.get(), Qt::Key_F2);
    EXPECT_TRUE(warnings().isEmpty());
    EXPECT_FALSE(w->isVisible());
    ASSERT_GT(r.IdMPrk, 0);
    EXPECT_EQ(rows(g, "SELECT Periode, KdMPrk, NmMPrk, IdMJenisPrk, Keterangan, IdMUserCreate, Aktif "
                      "FROM qoGLMPrk WHERE IdMPrk = " + SqlInt(r.IdMPrk)),
              QStringList{"0|1100.01|Kas Besar|" + QString::number(aktiva.IdMJenisPrk) + "|kas kantor|-1|1"});
    // The opening balance is dated the first day of the current month, whatever day the test runs:
    // on the 17th it is still the 1st.
    const QDate first(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    EXPECT_EQ(rows(g, "SELECT Jml, DATE(TglTSAPrk) FROM qoGLTSAPrk WHERE IdMPrk = " + SqlInt(r.IdMPrk)),
              QStringList{"0.0000|" + first.toString("yyyy-MM-dd")});
}

// Code, name and remark take no more than their columns hold (VARCHAR(100), (100), (255)),
// so a long name is stopped where it is typed, never met with the server's "Data too long".
TEST_F(AccountWindows, EditorsTakeNoMoreThanTheirColumnsHold)
{
    TMPrk r;
    auto w = openInput(r, 1);
    EXPECT_EQ(w->EditKode->MaxLength(), 100);
    EXPECT_EQ(w->EditNama->MaxLength(), 100);
    EXPECT_EQ(w->EditKeterangan->MaxLength(), 255);
    typeInto(w->EditKode, "1100");
    // One character more than the column holds: 101 typed, 100 kept, and the save below stores
    // exactly those 100.
    typeInto(w->EditNama, QString(101, u'n'));
    EXPECT_EQ(w->EditNama->text(), QString(100, u'n'));
    typeInto(w->EditKdMJenisPrk, "AKT");
    press(w.get(), Qt::Key_F2);
    // Looks at every kind of dialog, not just warnings, so a server error shown as an error dialog
    // fails here too.
    EXPECT_TRUE(f.dialogs.shown.isEmpty()) << qPrintable(warnings().join("; "));
    ASSERT_GT(r.IdMPrk, 0);
    EXPECT_EQ(rows(g, "SELECT NmMPrk FROM qoGLMPrk WHERE IdMPrk = " + SqlInt(r.IdMPrk)),
              QStringList{QString(100, u'n')});
}

TEST_F(AccountWindows, EditKeepsTheCodeAndAnotherWorkstationsChangeIsNotOverwritten)
{
    TMPrk kas = account("1100", "Kas");
    TMPrk r;
    // r is a fresh read of the row, so the window starts from the values that were current before
    // the UPDATE below.
    ASSERT_TRUE(prk.GetById(kas.IdMPrk, r));
    auto w = openInput(r, 2);
    EXPECT_TRUE(w->EditKode->ReadOnly());
    EXPECT_EQ(w->EditKdMJenisPrk->text(), "AKT");
    EXPECT_EQ(w->LabelNmMJenisPrk->text(), "Harta Lancar");
    ASSERT_TRUE(exec("UPDATE qoGLMPrk SET NmMPrk = 'Kas Kecil', TglUpdate = '2025-01-01 10:00:00' "
                        "WHERE IdMPrk = " + SqlInt(kas.IdMPrk)));
    typeInto(w->EditNama, "Kas Besar");
    press(w.get(), Qt::Key_F2);
    EXPECT_EQ(warnings().size(), 1);
    EXPECT_TRUE(w->isVisible());
    // The other workstation's name survives: the save was refused as a whole and did not write Kas
    // Besar over it.
    EXPECT_EQ(scalar("SELECT NmMPrk FROM qoGLMPrk WHERE IdMPrk = " + SqlInt(kas.IdMPrk)).toString(),
              "Kas Kecil");
}

TEST_F(AccountWindows, TypeLookupOffersActiveTypesAndFillsThePickedOne)
{
    type("PSV", "Hutang Dagang", 2, true);
    TMPrk r;
    auto w = openInput(r, 1);
    QStringList offered;
    // Runs inside the lookup opened by F4. The offered codes are copied out here, while the browse
    // window is open, and triggering ActionOnEnter picks PSV and closes it.
    whenModal([&](QWidget* m) {
        auto* b = qobject_cast<TFormqoBrowse*>(m);
        ASSERT_NE(b, nullptr);
        offered = gridColumn(b->DataSource, "KdMJenisPrk");
        selectRow(b->DBGrid, b->DataSource, "KdMJenisPrk", "PSV");
        b->ActionOnEnter->trigger();
    });
    w->EditKdMJenisPrk->setFocus();
    press(w.get(), Qt::Key_F4);
    // Sorted so that the comparison does not depend on the order in which the lookup lists the
    // types.
    offered.sort();
    EXPECT_EQ(offered, (QStringList{"AKT", "PSV"}));  // not the inactive OLD
    EXPECT_EQ(w->EditKdMJenisPrk->text(), "PSV");
    EXPECT_EQ(w->LabelNmMJenisPrk->text(), "Hutang Dagang");
    EXPECT_EQ(w->focusWidget(), w->EditKdMJenisPrk);
}

TEST_F(AccountWindows, AddTypeNeedsTheAddRightOnTheTypesMenuAndLeavesTheFieldAlone)
{
    // The clerk may add accounts but not account types: neither button nor key opens one.
    grantClerk(906, {1, 2});
    // The types menu gets a right other than 1 (add), so the add right on accounts, menu 906, must
    // not be enough to open a new type.
    grantClerk(905, {2});
    TMPrk r;
    auto w = openInput(r, 1, &clerk);
    EXPECT_FALSE(w->ButtonAddMJenisPrk->isVisible());
    w->EditKdMJenisPrk->setFocus();
    // The shortcut is tried separately because hiding the button alone would not stop the key.
    EXPECT_EQ(modalsOpenedBy([&] { press(w.get(), Qt::Key_F3, Qt::ShiftModifier); }), QStringList());
    w->close();

    // With the right, also from an account window opened under another menu number.
    grantClerk(905, {1});
    // The window runs under menu 301, yet the add right is looked up on the types menu, 905, where
    // the clerk now holds it.
    auto w2 = openInput(r, 1, &clerk, 301);
    EXPECT_TRUE(w2->ButtonAddMJenisPrk->isVisible());
    int menu = 0, mode = 0;
    whenModal([&](QWidget* m) {
        auto* input = qobject_cast<TFormqoGLMJenisPrkInput*>(m);
        ASSERT_NE(input, nullptr);
        menu = input->MenuId;
        mode = input->Mode;
        typeInto(input->EditKode, "BYA");
        typeInto(input->EditNama, "Biaya Umum");
        input->ActionSave->trigger();
    });
    w2->EditKdMJenisPrk->setFocus();
    press(w2.get(), Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(menu, TFormqoGLMPrkInput::JenisPrkMenuId);  // the types' rights govern its save
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoGLMJenisPrk WHERE KdMJenisPrk = 'BYA'").toInt(), 1);
    // The new type is stored but not filled in: the user still has to enter or pick it.
    EXPECT_TRUE(w2->EditKdMJenisPrk->text().isEmpty());
}

TEST_F(AccountWindows, ListFiltersByTypeCodeAndSelectsANewAccount)
{
    const TMJenisPrk hutang = type("HUT", "Hutang Dagang", 2, true);
    account("1100", "Kas");
    TMPrk h;
    h.KdMPrk = "2100";
    h.NmMPrk = "Hutang Usaha";
    h.IdMJenisPrk = hutang.IdMJenisPrk;
    ASSERT_TRUE(save(prk, h, 1));
    auto w = openList();
    EXPECT_EQ(w->windowTitle(), "PT Uji - Master Akun");
    EXPECT_EQ(gridColumn(w->DataSource, "KdMPrk"), (QStringList{"1100", "2100"}));
    EXPECT_EQ(gridColumn(w->DataSource, "TipePrkStr"), (QStringList{"Aktiva", "Hutang"}));
    // Button 2 stands for type code 2, Hutang. The account has no type code of its own, so the
    // filter goes through its type, MJenisPrk.TipePrk.
    QTest::mouseClick(w->RadioGroupTipePrk->Buttons[2], Qt::LeftButton);
    EXPECT_EQ(gridColumn(w->DataSource, "KdMPrk"), QStringList{"2100"});
    EXPECT_TRUE(w->Query->SQL().contains("     AND MJenisPrk.TipePrk = 2\n"));
    // Back to Semua, because the account added next is of type AKT and the Hutang filter would
    // hide it from the grid.
    QTest::mouseClick(w->RadioGroupTipePrk->Buttons[0], Qt::LeftButton);

    whenModal([&](QWidget* m) {
        auto* input = qobject_cast<TFormqoGLMPrkInput*>(m);
        ASSERT_NE(input, nullptr);
        typeInto(input->EditKode, "1200");
        typeInto(input->EditNama, "Bank");
        typeInto(input->EditKdMJenisPrk, "AKT");
        input->ActionSave->trigger();
    });
    w->ActionNew->trigger();
    EXPECT_EQ(gridColumn(w->DataSource, "KdMPrk"), (QStringList{"1100", "1200", "2100"}));
    EXPECT_EQ(w->CurrentField("KdMPrk").AsString(), "1200");
    EXPECT_EQ(scalar("SELECT CAST(Jml AS CHAR) FROM qoGLTSAPrk SA JOIN qoGLMPrk P ON P.IdMPrk = SA.IdMPrk "
                     "WHERE P.KdMPrk = '1200'").toString(), "0.0000");
}

TEST_F(AccountWindows, DeleteIsRefusedForAPostedAccountAndAskedForAnUnusedOne)
{
    const TMPrk kas = account("1100", "Kas");
    account("1200", "Bank");
    // A journal row in period 3 is enough to make 1100 posted. The refusal then comes before any
    // question, and its text names the account, Kas, not the code.
    ASSERT_TRUE(exec("INSERT INTO qoGLLJurnalHrn (Periode, IdMPrk, Jml) VALUES (3, " +
                        SqlInt(kas.IdMPrk) + ", 100)"));
    auto w = openList();
    selectRow(w->DBGrid, w->DataSource, "KdMPrk", "1100");
    w->ActionDelete->trigger();
    EXPECT_EQ(warnings(), QStringList{"Akun Kas sudah terposting."});
    EXPECT_TRUE(f.dialogs.texts(TqoDialogService::Confirmation).isEmpty());

    selectRow(w->DBGrid, w->DataSource, "KdMPrk", "1200");
    f.dialogs.answers = {TqoDialogService::Yes};
    w->ActionDelete->trigger();
    EXPECT_EQ(f.dialogs.texts(TqoDialogService::Confirmation),
              QStringList{"Apakah anda yakin data akun '1200' akan dihapus ?"});
    EXPECT_EQ(gridColumn(w->DataSource, "KdMPrk"), QStringList{"1100"});
    // The account leaves the grid but not the table: deletion sets Hapus to 1.
    EXPECT_EQ(scalar("SELECT Hapus FROM qoGLMPrk WHERE KdMPrk = '1200'").toInt(), 1);
}

TEST_F(AccountWindows, ChangeCodeTouchesOnlyTheLiveRow)
{
    const TMPrk kas = account("1100", "Kas");
    // The copy gives the same IdMPrk a row in period 1 as well. An update by id alone would rename
    // both; the expected result keeps 1100 in period 1.
    ASSERT_TRUE(prk.CopyPeriode(0, 1));
    auto w = openList();
    selectRow(w->DBGrid, w->DataSource, "KdMPrk", "1100");
    w->ChangeCode("1101");
    EXPECT_TRUE(warnings().isEmpty());
    EXPECT_EQ(rows(g, "SELECT Periode, KdMPrk FROM qoGLMPrk WHERE IdMPrk = " + SqlInt(kas.IdMPrk) +
                          " ORDER BY Periode"),
              (QStringList{"0|1101", "1|1100"}));
    EXPECT_EQ(w->CurrentField("KdMPrk").AsString(), "1101");
}

// The chart read back from the written file: the company and title, a typed line number,
// the texts of each account and the typed number of accounts; the export is logged.
TEST_F(AccountWindows, SaveToExcelWritesTheChartWithTypedCellsAndLogsIt)
{
    const TMJenisPrk hutang = type("HUT", "Hutang Dagang", 2, true);
    account("1100", "Kas");
    account("1200", "Bank", false);
    TMPrk h;
    h.KdMPrk = "2100";
    h.NmMPrk = "Hutang Usaha";
    h.IdMJenisPrk = hutang.IdMJenisPrk;
    ASSERT_TRUE(save(prk, h, 1));
    g.Setting->Path.Report = QDir::tempPath() + "/no-such-report-folder/";  // the built-in layout
    QTemporaryDir dir;
    const QString file = dir.filePath("Master Akun.xlsx");
    auto w = openList();
    // Triggering a disabled QAction does nothing, so without this check a disabled export would
    // show up only as confusing failures further down.
    ASSERT_TRUE(w->ActionSaveToExcel->isEnabled());
    f.dialogs.fileNames = {file};
    w->ActionSaveToExcel->trigger();
    EXPECT_EQ(f.dialogs.texts(TqoDialogService::Information), QStringList{"Save To Excel selesai."});
    EXPECT_TRUE(f.dialogs.errors().isEmpty());
    // The fixture empties qoSYLogTrans, so exactly one matching row means that this export was
    // logged once.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoSYLogTrans WHERE JenisTrans = 'GMP' AND IdTrans = 0 "
                     "AND IdMUser = -1 AND Activity = 'SaveToFile'").toInt(), 1);

    XlsxReadBack x(file);
    ASSERT_TRUE(x.ok());
    // A text that occurs more than once, such as Aktiva, keeps only its last cell, because insert
    // replaces the value of an existing key. Positions are therefore taken only from texts
    // expected once: 2100 and Jumlah Akun.
    QMap<QString, QString> at;  // shown text -> cell
    for (const QString& ref : x.refs())
        at.insert(x.cell(ref).text, ref);
    for (const char* text : {"PT Sumber Makmur", "DAFTAR AKUN (CHART OF ACCOUNTS)", "Kode Akun", "Nama Akun",
                             "Jenis Akun", "Tipe", "1100", "Kas", "Bank", "Hutang Usaha", "Harta Lancar",
                             "Hutang Dagang", "Aktiva", "Hutang", "Tidak", "Jumlah Akun"})
        EXPECT_TRUE(at.contains(QString::fromUtf8(text))) << text;
    // "2100" stays a text cell (an account code, not a number), as every code does.
    ASSERT_TRUE(at.contains("2100"));
    EXPECT_NE(x.cell(at["2100"]).type, "");
    // The row of account 2100: line number 3 as a number in the column left of the code.
    const QString row = QString(at["2100"]).remove(QRegularExpression("^[A-Z]+"));
    // Stripping the letters from a reference leaves its row, so B7 would give 7 and the line
    // number would be read from A7. An empty type marks a number cell; the value is 3 because 2100
    // comes after 1100 and 1200.
    const XlsxReadBack::Cell no = x.cell("A" + row);
    EXPECT_EQ(no.type, "");
    EXPECT_EQ(no.value, "3");
    // The number of accounts: a number cell right of its label.
    const QString label = at["Jumlah Akun"];
    const QString sumRow = QString(label).remove(QRegularExpression("^[A-Z]+"));
    // The total counts all three accounts, in column C of the label's row.
    const XlsxReadBack::Cell total = x.cell("C" + sumRow);
    EXPECT_EQ(total.type, "");
    EXPECT_EQ(total.value, "3");
}

TEST_F(AccountWindows, SaveToExcelOfAnEmptyListWritesNothing)
{
    account("1100", "Kas");
    auto w = openList();
    QTest::mouseClick(w->RadioGroupTipePrk->Buttons[4], Qt::LeftButton);  // Pendapatan: none
    // The test means nothing unless the filter really leaves the list empty, so it stops here
    // otherwise.
    ASSERT_EQ(w->DataSource->rowCount(), 0);
    QTemporaryDir dir;
    // A file name is queued although it should not be used: if the export did ask for one, the
    // dialog title, the file or the log row would reveal it.
    f.dialogs.fileNames = {dir.filePath("x.xlsx")};
    w->PrintRecord(2);
    EXPECT_TRUE(f.dialogs.fileTitles().isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath("x.xlsx")));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoSYLogTrans").toInt(), 0);
}

}  // namespace
