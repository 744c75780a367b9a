// The customer windows on the real server, driven offscreen: a new customer with the defaults
// of the last one, its address blocks composed and refreshed, Save As, a code already taken,
// a save whose default-account write fails, deletes refused by each table that names the
// customer, and the list saved to Excel.
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "forms/qoExtEdits.h"
#include "forms/qoInputBoxForm.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYGlobalInfo.h"
#include "foundation/qoSYMUser.h"
#include "platform/data/qoDataGrid.h"
#include "parties/qoARMCust.h"
#include "receivables/qoARMCustForm.h"
#include "receivables/qoARMCustInputForm.h"
#include "receivables/qoARWindows.h"
#include "shell/MainFormRegistry.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;

namespace {

// Drives the customer list and input windows as a user would, then checks the stored rows and the
// dialogs that were recorded. The fixture is shared by the suite, so SetUp resets the tables, the
// default accounts and the dialog queues before each test. An input window opened from the list is
// modal: a test first registers a whenModalIs handler, then triggers the action, and the handler
// types, checks and closes the window. Answers and file names for dialogs are likewise queued
// before the step that asks for them.
class CustomerWindow : public ::testing::Test {
protected:
    static GlobalFixture* fx;
    TqoGlobal& g = fx->global();
    // Loaded again in SetUp. Input windows get its address, so it is a member and outlives the
    // windows a test holds as locals.
    TMUser dev;

    static void SetUpTestSuite() { fx = new GlobalFixture(); }
    static void TearDownTestSuite()
    {
        delete fx;
        fx = nullptr;
    }

    void SetUp() override
    {
        g.Setting->Developer = {"dev", "devpass"};
        // The document tables are emptied too, because tests reuse customer id 1 and one leftover
        // row naming it would refuse its delete.
        for (const char* t : {"qoARMCust", "qoGLMCurrency", "qoGLMPrk", "qoSYSettingInfo", "qoSYLogTrans",
                              "qoARTSACust", "qoINTSJ", "qoINTLPB", "qoARTPenawaran", "qoARTSO", "qoARTJual",
                              "qoARTRJual", "qoARTDPCust", "qoARTBPiut", "qoARTKorPiut", "qoKBMGiroM"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // IDR, id 7, is the default a new customer should get. USD, id 8, lets a copied currency
        // be told from a default one.
        exec("INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency, IsDefault, Aktif) VALUES "
             "(7, 'IDR', 'Rupiah', 1, 1), (8, 'USD', 'US Dollar', 0, 1)");
        // Accounts 11 and 12 serve as the stored defaults, 13 is an active alternative, and 14 is
        // inactive so that a save can be refused for it.
        exec("INSERT INTO qoGLMPrk (Periode, IdMPrk, KdMPrk, NmMPrk, Aktif) VALUES "
             "(0, 11, '1301', 'Piutang Dagang', 1), (0, 12, '2201', 'Uang Muka Customer', 1), "
             "(0, 13, '1302', 'Piutang Lain', 1), (0, 14, '1399', 'Piutang Lama', 0)");
        // The accounts of the customer saved last.
        exec("INSERT INTO qoSYSettingInfo (Item, Value) VALUES ('IdMPrkPiutDefault', 11), "
             "('IdMPrkDPCustDefault', 12)");
        TDBMUser(nullptr, &g).GetById(TDBMUser::DeveloperId, dev);
        fx->dialogs.clear();
        // An answer or file name queued by an earlier test but never used would otherwise be given
        // to a dialog of this one.
        fx->dialogs.answers.clear();
        fx->dialogs.fileNames.clear();
    }

    std::unique_ptr<TFormqoARMCust> openList()
    {
        // 302 is the menu number under which the customer list is registered, as the last test
        // shows. The caller owns the window.
        std::unique_ptr<TFormqoARMCust> list(CreateForm<TFormqoARMCust>(nullptr, &g, dev, 302));
        list->show();
        return list;
    }
    static void typeInto(QLineEdit* e, const QString& text)
    {
        // Selecting the old text first makes the keys replace it, so 1399 typed over 1301 gives
        // 1399. Key events also emit textEdited, which setText does not.
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    static void select(TFormqoMaster& list, const QString& kode)
    {
        // Looks for an exact match, case included, and makes that row current for the action that
        // follows.
        for (int r = 0; r < list.DataSource->rowCount(); ++r)
            if (list.DataSource->Value(r, QStringLiteral("KdMCust")).toString() == kode) {
                list.DBGrid->setCurrentIndex(list.DataSource->index(r, 0));
                return;
            }
        // Marks the test as failed but does not stop it; the current row then stays where it was.
        ADD_FAILURE() << qPrintable(kode);
    }
    // Fills the office page as the Toko Maju of the examples.
    static void typeTokoMaju(TFormqoARMCustInput* w, const QString& kode)
    {
        typeInto(w->EditKode, kode);
        typeInto(w->EditNama, "Toko Maju");
        // This editor holds several lines and is no QLineEdit, so typeInto does not fit it.
        w->EditAlamat->setPlainText("Jalan Raya 1");
        typeInto(w->EditKel, "Mawar");
        typeInto(w->EditKec, "Melati");
        typeInto(w->EditKota, "Bandung");
        typeInto(w->EditKodePos, "123");
        typeInto(w->EditPhone1, "022-123");
    }
    // Returns the warnings recorded since the last clear, so comparing with a list of one also
    // proves that no second warning came. The same goes for questions().
    QStringList warnings() const { return fx->dialogs.texts(TqoDialogService::Warning); }
    QStringList questions() const { return fx->dialogs.texts(TqoDialogService::Confirmation); }
    static QString setting(const char* item)
    {
        return scalarText(QStringLiteral("SELECT Value FROM qoSYSettingInfo WHERE Item = '%1'").arg(QLatin1String(item)));
    }
    static QString customers()
    {
        // Puts the whole table in one string, rows in id order. In C1|Toko Satu|2|0|45|8|11|12|0
        // the 2 is credit, 0 the down payment, 45 the days, 8 the currency, 11 and 12 the
        // accounts, and the last 0 means not deleted. Deleted rows are listed as well, with a 1 at
        // the end.
        return scalarText("SELECT GROUP_CONCAT(CONCAT_WS('|', KdMCust, NmMCust, CaraBayar, CaraBayarDPP, "
                          "CaraBayarTempo, IdMCurrencyDefault, IdMPrkPiut, IdMPrkDP, Hapus) ORDER BY IdMCust "
                          "SEPARATOR ';') FROM qoARMCust");
    }
};

GlobalFixture* CustomerWindow::fx = nullptr;

TEST_F(CustomerWindow, NewCustomerTakesTheDefaultsComposesItsBlocksAndLeavesItsAccounts)
{
    auto list = openList();
    whenModalIs<TFormqoARMCustInput>([&](TFormqoARMCustInput* w) {
        // A failed ASSERT inside a handler leaves the lambda only; the test body goes on after the
        // trigger.
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->PageControl->count(), 5);
        EXPECT_EQ(w->ComboBoxCaraBayar->currentText(), "Tunai");
        EXPECT_FALSE(w->EditCaraBayarDPP->isVisible());
        EXPECT_FALSE(w->EditCaraBayarTempo->isVisible());
        // Accounts 11 and 12, which SetUp stored as the defaults, shown here by code and by name.
        EXPECT_EQ(w->EditKdMPrkPiut->text(), "1301");
        EXPECT_EQ(w->LabelNmMPrkDP->text(), "Uang Muka Customer");
        w->ComboBoxCaraBayar->setCurrentIndex(1);
        // isVisibleTo(w) asks whether the editor would show along with the window, so the answer
        // does not depend on the window being on screen.
        EXPECT_TRUE(w->EditCaraBayarDPP->isVisibleTo(w));
        // Choosing a down payment proposes 50 percent and 30 days.
        EXPECT_EQ(w->EditCaraBayarDPP->Value(), 50);
        EXPECT_EQ(w->EditCaraBayarTempo->Value(), 30);
        // Credit has no percentage but keeps the days.
        w->ComboBoxCaraBayar->setCurrentIndex(2);
        EXPECT_FALSE(w->EditCaraBayarDPP->isVisibleTo(w));
        EXPECT_EQ(w->EditCaraBayarTempo->Value(), 30);
        // Back to cash: what the DP editors held is not stored.
        w->ComboBoxCaraBayar->setCurrentIndex(1);
        w->EditCaraBayarKeterangan->setText("sisa giro");
        w->ComboBoxCaraBayar->setCurrentIndex(0);
        typeTokoMaju(w, "c-001");
        // Another receivable account; an inactive one is refused on save.
        typeInto(w->EditKdMPrkPiut, "1399");
        // The refused save leaves the window open, so the same handler can correct the account and
        // save again.
        w->ActionSave->trigger();
        EXPECT_EQ(warnings(), QStringList{"Kode Akun 1399 tidak aktif."});
        typeInto(w->EditKdMPrkPiut, "1302");
        w->CheckBoxAutoRefreshAlamatSurat->setChecked(false);
        w->CheckBoxAutoRefreshAlamatGudang->setChecked(false);
        w->EditAlamatGudang->setPlainText("Gudang seperti diketik");
        w->ActionSave->trigger();
        // The successful save closes the window, which lets the trigger below return.
        EXPECT_FALSE(w->isVisible());
    });
    list->ActionNew->trigger();
    // The zeros after the name are cash, with the 50 percent and 30 days dropped. 7 is the default
    // currency, 13 is account 1302 typed over the default, and 12 is the untouched down-payment
    // default. The code typed as c-001 is stored in capitals.
    EXPECT_EQ(customers(), "C-001|Toko Maju|0|0|0|7|13|12|0");
    // A blank mailing block is composed even with Auto Refresh off; a typed one stays.
    EXPECT_EQ(scalarText("SELECT AlamatSurat FROM qoARMCust"),
              "Toko Maju\nJalan Raya 1\nKel.Mawar, Kec.Melati\nBandung 123\nPhone : 022-123\n");
    EXPECT_EQ(scalarText("SELECT AlamatGudang FROM qoARMCust"), "Gudang seperti diketik");
    // The first two digits are the Auto Refresh flags, stored as switched off; the third is Aktif,
    // which is on for a new customer.
    EXPECT_EQ(scalarText("SELECT CONCAT(AutoRefreshAlamatSurat, AutoRefreshAlamatGudang, Aktif) FROM qoARMCust"), "001");
    // The account just saved replaces 11 as the default for the next new customer.
    EXPECT_EQ(setting("IdMPrkPiutDefault"), "13");
    // After the save the list already holds the new row and stands on it.
    EXPECT_EQ(list->CurrentField("KdMCust").AsString(), "C-001");
    EXPECT_EQ(list->CurrentField("CaraBayarStr").AsString(), "Tunai");
    EXPECT_EQ(list->CurrentField("KdMPrkPiut").AsString(), "1302");
    // Nothing is logged for a customer.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoSYLogTrans").toInt(), 0);
}

TEST_F(CustomerWindow, AddressBlocksLeaveOutWhatIsBlank)
{
    // The cases below keep pointers to these phone texts, so they must live as long as the table.
    // An empty text is a phone not filled in; the shipping case passes nullptr for both.
    const QString none, phone1 = "022-1", phone2 = "022-2";
    const struct {
        QString kel, kec, kota, pos;
        const QString *p1, *p2;
        const char* block;
        const char* why;
    } cases[] = {
        {"Mawar", "Melati", "Bandung", "123", &phone1, &none,
         "Toko\nJl. A\nKel.Mawar, Kec.Melati\nBandung 123\nPhone : 022-1\n", "all filled, one phone"},
        {"", "Melati", "", "123", &none, &phone2, "Toko\nJl. A\nKec.Melati\n123\nPhone : 022-2\n",
         "no comma before Kec, no blank before the postal code, the second phone alone"},
        {" ", "", "Bandung", "", &phone1, &phone2, "Toko\nJl. A\nBandung\nPhone : 022-1 - 022-2\n",
         "a blank Kel is no line; both phones"},
        {"", "", "", "", nullptr, nullptr, "Toko\nJl. A\n", "the shipping block has no phone line"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TFormqoARMCustInput::AlamatBlock(" Toko ", "Jl. A\n", c.kel, c.kec, c.kota, c.pos, c.p1, c.p2),
                  QLatin1String(c.block))
            << c.why;
}

TEST_F(CustomerWindow, RefreshAsksBeforeReplacingATypedBlock)
{
    // Declared before the window, which gets its address: locals are destroyed in reverse order,
    // so the record outlives the window.
    TMCust record;
    // The last argument, 1, opens the window for a new customer without going through the list.
    std::unique_ptr<TFormqoARMCustInput> w(CreateForm<TFormqoARMCustInput>(nullptr, &g, &dev, 302, &record, 1));
    w->show();
    typeTokoMaju(w.get(), "C-002");
    // A blank block is composed without a question.
    w->ActionRefreshAlamatSurat->trigger();
    EXPECT_TRUE(questions().isEmpty());
    EXPECT_TRUE(w->EditAlamatSurat->toPlainText().startsWith("Toko Maju\nJalan Raya 1\n"));
    w->EditAlamatSurat->setPlainText("diketik");
    fx->dialogs.answers = {TqoDialogService::No};
    w->ActionRefreshAlamatSurat->trigger();
    EXPECT_EQ(questions(), QStringList{"Alamat surat sudah ada. Dilanjutkan ?"});
    // Answering No must leave the typed text as it was.
    EXPECT_EQ(w->EditAlamatSurat->toPlainText(), "diketik");
    fx->dialogs.answers = {TqoDialogService::Yes};
    w->ActionRefreshAlamatSurat->trigger();
    // The beginning of the composed text was checked literally above, so comparing with the
    // window's own builder is enough here.
    EXPECT_EQ(w->EditAlamatSurat->toPlainText(), w->BuildAlamatSurat());

    // The warehouse block takes the office name but the delivery address. Kel, Kec, postal code
    // and phone are filled on the office page only, and none of them may appear in the result.
    w->EditAlamatKirim->setPlainText("Jalan Gudang 9");
    typeInto(w->EditKotaKirim, "Cimahi");
    w->EditAlamatGudang->setPlainText("lama");
    // Forgets the questions about the mailing block, so the check below sees only the one about
    // the warehouse.
    fx->dialogs.clear();
    fx->dialogs.answers = {TqoDialogService::Yes};
    w->ActionRefreshAlamatGudang->trigger();
    EXPECT_EQ(questions(), QStringList{"Alamat gudang sudah ada. Dilanjutkan ?"});
    EXPECT_EQ(w->EditAlamatGudang->toPlainText(), "Toko Maju\nJalan Gudang 9\nCimahi\n");
    // Auto Refresh composes the block anew at the save, over what was typed.
    w->EditAlamatGudang->setPlainText("lama lagi");
    w->CheckBoxAutoRefreshAlamatGudang->setChecked(true);
    w->ActionSave->trigger();
    EXPECT_EQ(scalarText("SELECT AlamatGudang FROM qoARMCust"), "Toko Maju\nJalan Gudang 9\nCimahi\n");
}

TEST_F(CustomerWindow, SaveAsCopiesAndATakenCodeIsRefused)
{
    // Credit of 45 days in currency 8 differs from what a new customer gets, so a Save As that
    // fell back on the defaults would be noticed.
    exec("INSERT INTO qoARMCust (IdMCust, KdMCust, NmMCust, CaraBayar, CaraBayarTempo, IdMCurrencyDefault, "
         "IdMPrkPiut, IdMPrkDP, Aktif, AutoRefreshAlamatSurat, AutoRefreshAlamatGudang) VALUES "
         "(1, 'C1', 'Toko Satu', 2, 45, 8, 11, 12, 1, 1, 1)");
    auto list = openList();
    // A new customer under a code that a live one has.
    whenModalIs<TFormqoARMCustInput>([&](TFormqoARMCustInput* w) {
        ASSERT_NE(w, nullptr);
        typeInto(w->EditKode, "c1");
        typeInto(w->EditNama, "Toko Kembar");
        w->ActionSave->trigger();
        // The code typed as c1 is reported in capitals, and it clashes with the live C1.
        EXPECT_EQ(warnings(), QStringList{"Kode Customer C1 sudah pernah ada, data tidak bisa disimpan."});
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->EditNama->text(), "Toko Kembar");
        // The refused save keeps the window open with its data, so the handler has to cancel it or
        // ActionNew would not return.
        w->ActionCancel->trigger();
    });
    list->ActionNew->trigger();
    EXPECT_EQ(customers(), "C1|Toko Satu|2|0|45|8|11|12|0");

    // Save As stores the shown data under the new code; the original stays.
    fx->dialogs.clear();
    select(*list, "C1");
    whenModalIs<TFormqoARMCustInput>([&](TFormqoARMCustInput* w) {
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->ActionSaveAs->isVisible());
        // Passes when the code editor is disabled or read-only; either way the code of an existing
        // customer cannot be typed over.
        EXPECT_FALSE(w->EditKode->isEnabled() && !w->EditKode->isReadOnly());
        typeInto(w->EditNama, "Toko Dua");
        // Save As asks for the new code in a modal box of its own, so a second handler is
        // registered just before the action that opens it.
        whenModalIs<TFormqoInputBox>([](TFormqoInputBox* box) {
            ASSERT_NE(box, nullptr);
            box->EditResult->setText("C2");
            box->ButtonOkClick();
        });
        w->ActionSaveAs->trigger();
        EXPECT_FALSE(w->isVisible());
    });
    // Mode 2 opens the current row for editing, and the call returns once the handler's window is
    // closed.
    list->OpenRecord(2);
    // The changed name goes to C2 only; C1 keeps Toko Satu although its own window was the one
    // edited.
    EXPECT_EQ(customers(), "C1|Toko Satu|2|0|45|8|11|12|0;C2|Toko Dua|2|0|45|8|11|12|0");
    EXPECT_TRUE(warnings().isEmpty()) << qPrintable(warnings().join("; "));
}

TEST_F(CustomerWindow, AFailedWriteOfTheDefaultAccountsFailsTheSave)
{
    // Makes the server refuse the default-account write while a customer row can still be
    // inserted, so the save fails halfway. The trigger fires on INSERT alone, so the test relies
    // on the defaults being written that way even though their rows already exist.
    exec("CREATE TRIGGER trg_refuse_setting BEFORE INSERT ON qoSYSettingInfo FOR EACH ROW "
         "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'setting refused'");
    TMCust record;
    std::unique_ptr<TFormqoARMCustInput> w(CreateForm<TFormqoARMCustInput>(nullptr, &g, &dev, 302, &record, 1));
    w->show();
    typeTokoMaju(w.get(), "C-009");
    const bool saved = w->SaveData();
    // Dropped before any check, because a trigger stays in the schema and would also refuse the
    // INSERT that SetUp makes for later tests.
    exec("DROP TRIGGER trg_refuse_setting");
    EXPECT_FALSE(saved);
    EXPECT_FALSE(fx->dialogs.errors().isEmpty());
    // The customer row must be undone together with the refused setting.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoARMCust").toInt(), 0);
    // An id kept from the undone insert would name a row that does not exist, and the second save
    // below has to insert anew.
    EXPECT_EQ(record.IdMCust, 0);
    EXPECT_EQ(w->EditKode->text(), "C-009");
    EXPECT_EQ(setting("IdMPrkPiutDefault"), "11");
    // With the settings writable again the same window saves.
    fx->dialogs.clear();
    EXPECT_TRUE(w->SaveData());
    // One row only: the first attempt left nothing behind that could block the same code.
    EXPECT_EQ(customers(), "C-009|Toko Maju|0|0|0|7|11|12|0");
    EXPECT_NE(record.IdMCust, 0);
}

TEST_F(CustomerWindow, DeleteIsRefusedByEachTableThatNamesTheCustomer)
{
    const struct {
        const char* insert;
        const char* message;
    } cases[] = {
        {"INSERT INTO qoARTSACust (BuktiTSACust, IdMCust) VALUES ('SA-1', 1)",
         "Customer Toko Satu sudah mempunyai saldo awal dp / piutang."},
        {"INSERT INTO qoINTSJ (BuktiTSJ, IdMCust) VALUES ('SJ-1', 1)",
         "Customer Toko Satu sudah pernah digunakan pada transaksi surat jalan SJ-1."},
        {"INSERT INTO qoINTLPB (BuktiTLPB, IdMCust) VALUES ('LPB-1', 1)",
         "Customer Toko Satu sudah pernah digunakan pada transaksi penerimaan barang LPB-1."},
        {"INSERT INTO qoARTPenawaran (BuktiTPenawaran, IdMCust) VALUES ('PN-1', 1)",
         "Customer Toko Satu sudah pernah digunakan pada transaksi penawaran harga PN-1."},
        {"INSERT INTO qoARTSO (BuktiTSO, IdMCust) VALUES ('SO-1', 1)",
         "Customer Toko Satu sudah pernah digunakan pada transaksi PO In SO-1."},
        {"INSERT INTO qoARTJual (BuktiTJual, IdMCust, Void) VALUES ('INV-1', 1, 1)",
         "Customer Toko Satu sudah pernah digunakan pada transaksi invoice INV-1."},
        {"INSERT INTO qoARTRJual (BuktiTRJual, IdMCust) VALUES ('RJ-1', 1)",
         "Customer Toko Satu sudah pernah digunakan pada transaksi retur penjualan RJ-1."},
        {"INSERT INTO qoARTDPCust (BuktiTDPCust, IdMCust) VALUES ('DP-1', 1)",
         "Customer Toko Satu sudah pernah digunakan pada transaksi penerimaan DP customer DP-1."},
        {"INSERT INTO qoARTBPiut (BuktiTBPiut, IdMCust) VALUES ('BP-1', 1)",
         "Customer Toko Satu sudah pernah digunakan pada transaksi penerimaan pembayaran piutang customer BP-1."},
        {"INSERT INTO qoARTKorPiut (BuktiTKorPiut, IdMCust) VALUES ('KP-1', 1)",
         "Customer Toko Satu sudah pernah digunakan pada transaksi CN/DN piutang customer KP-1."},
        {"INSERT INTO qoKBMGiroM (KdMGiroM, IdMCust) VALUES ('GM-1', 1)",
         "Customer Toko Satu sudah pernah digunakan pada master giro masuk GM-1."},
    };
    // The ids are given explicitly because every insert above names customer 1. C2 is named by
    // none of them and serves the delete that succeeds.
    exec("INSERT INTO qoARMCust (IdMCust, KdMCust, NmMCust, Aktif) VALUES (1, 'C1', 'Toko Satu', 1), "
         "(2, 'C2', 'Toko Dua', 1)");
    auto list = openList();
    for (const auto& c : cases) {
        // Leaves only the dialogs of this case to be compared.
        fx->dialogs.clear();
        // Stops the test on failure: without this row nothing would name the customer, and the
        // delete would no longer be refused.
        ASSERT_TRUE(exec(QLatin1String(c.insert))) << c.insert;
        select(*list, "C1");
        list->DeleteRecord();
        EXPECT_EQ(warnings(), QStringList{QLatin1String(c.message)});
        // The rules are asked before the user is, so a refused delete shows no confirmation.
        EXPECT_TRUE(questions().isEmpty()) << c.insert;
        // The third word of the statement is the table: INSERT INTO qoINTSJ (... gives qoINTSJ.
        // Each insert above must keep that shape.
        const QString table = QString::fromLatin1(c.insert).section(u' ', 2, 2);
        // Removes the document again, so the next case is refused by its own table and not by this
        // one.
        exec(QStringLiteral("DELETE FROM ") + table);
    }
    // Named by nothing, it goes after the question, and the list moves to the row before it.
    fx->dialogs.clear();
    fx->dialogs.answers = {TqoDialogService::Yes};
    select(*list, "C2");
    list->DeleteRecord();
    EXPECT_EQ(questions(), QStringList{"Apakah anda yakin data Customer 'C2' akan dihapus ?"});
    // The last field of C2 has become 1: the row is flagged as deleted and stays in the table.
    EXPECT_EQ(customers(), "C1|Toko Satu|0|0|0|0|0|0|0;C2|Toko Dua|0|0|0|0|0|0|1");
    EXPECT_EQ(list->CurrentField("KdMCust").AsString(), "C1");
}

TEST_F(CustomerWindow, SaveToExcelLogsOnlyAFileWritten)
{
    exec("INSERT INTO qoARMCust (IdMCust, KdMCust, NmMCust, Alamat, Kota, Phone1, Phone2, Aktif) VALUES "
         "(1, 'C1', 'Toko Satu', 'Jalan 1', 'Bandung', '022-1', '022-2', 1)");
    auto list = openList();
    EXPECT_FALSE(list->ActionPrint->isVisible());
    // The save dialog cancelled: no file, no log row.
    list->PrintRecord(2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoSYLogTrans").toInt(), 0);

    // Removes itself and the written file when the test ends.
    QTemporaryDir dir;
    const QString file = dir.filePath("customer.xlsx");
    fx->dialogs.fileNames = {file};
    list->PrintRecord(2);
    EXPECT_TRUE(QFileInfo::exists(file));
    // The cancelled call left no row, so this one comes from the file just written.
    EXPECT_EQ(scalarText("SELECT CONCAT_WS('|', JenisTrans, IdTrans, Activity) FROM qoSYLogTrans"),
              "RMC|0|SaveToFile");
}

TEST_F(CustomerWindow, MainWindowActionsOpenTheReceivablesLists)
{
    // Must come first: it registers the factories that MainWindowFactory looks up by menu number.
    RegisterReceivablesModule();
    const std::pair<int, const char*> windows[] = {{301, "TFormqoARMSales"}, {302, "TFormqoARMCust"}};
    for (const auto& [menu, name] : windows) {
        TMainWindowFactory factory = MainWindowFactory(menu);
        ASSERT_TRUE(factory) << menu;
        // The factory gives back a plain pointer, and the unique_ptr takes over deleting the
        // window.
        std::unique_ptr<QDialog> w(factory({nullptr, &g, &dev, menu}));
        ASSERT_NE(w, nullptr);
        // The meta object gives the class the window was really made as, even through a QDialog
        // pointer.
        EXPECT_STREQ(w->metaObject()->className(), name);
    }
}

}  // namespace
