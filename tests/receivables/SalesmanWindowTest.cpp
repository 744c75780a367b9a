// The salesman windows on the real server, driven offscreen: a new salesman with his manager,
// a code already taken, a manager refused, a salesman named by his own manager's field, and
// deletes refused while something names him.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "forms/qoLookupField.h"
#include "foundation/config/qoSetting.h"
#include "platform/data/qoDataGrid.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYMUser.h"
#include "parties/qoARMSales.h"
#include "receivables/qoARMSalesForm.h"
#include "receivables/qoARMSalesInputForm.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;

namespace {

// Drives the salesman list and its modal input window as a user would, then compares the warnings
// shown and the rows left in the database. One GlobalFixture serves the whole suite, while SetUp
// gives each test fresh tables and an empty dialog record. A test registers its handler with
// whenModalIs first and then triggers the action that opens the window, so results are read once
// that window has closed.
class SalesmanWindow : public ::testing::Test {
protected:
    static GlobalFixture* fx;
    // Bound each time GoogleTest constructs the fixture object for a test, which comes after
    // SetUpTestSuite; fx must already be set by then.
    TqoGlobal& g = fx->global();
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
        for (const char* t : {"qoARMSales", "qoARTJual", "qoSYLogTrans"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // The ids are fixed because later statements refer to them: 1 is active and can be a
        // manager, 2 is inactive and must be refused as one.
        exec("INSERT INTO qoARMSales (IdMSales, KdMSales, NmMSales, Aktif) VALUES "
             "(1, 'BOS', 'Pak Bos', 1), (2, 'OFF', 'Tidak Aktif', 0)");
        TDBMUser(nullptr, &g).GetById(TDBMUser::DeveloperId, dev);
        // The dialog record lives in the shared fixture, so texts and unused answers of an earlier
        // test would otherwise leak into this one.
        fx->dialogs.clear();
        fx->dialogs.answers.clear();
    }

    std::unique_ptr<TFormqoARMSales> openList()
    {
        std::unique_ptr<TFormqoARMSales> list(CreateForm<TFormqoARMSales>(nullptr, &g, dev, 301));
        list->show();
        return list;
    }
    // Selecting everything first makes the typed keys replace the old content. An empty text sends
    // no keys and so leaves the field as it was.
    static void typeInto(QLineEdit* e, const QString& text)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    // Scans the rows for an exact, case-sensitive code. A missing code records a failure but does
    // not stop the test, which goes on with whatever row was current.
    static void select(TFormqoMaster& list, const QString& kode)
    {
        for (int r = 0; r < list.DataSource->rowCount(); ++r)
            if (list.DataSource->Value(r, QStringLiteral("KdMSales")).toString() == kode) {
                list.DBGrid->setCurrentIndex(list.DataSource->index(r, 0));
                return;
            }
        ADD_FAILURE() << qPrintable(kode);
    }
    QStringList warnings() const { return fx->dialogs.texts(TqoDialogService::Warning); }
    // One string for the whole table, ordered by id. CONCAT_WS skips NULL but keeps empty strings,
    // so 'BOS|Pak Bos|0|||0' shows manager 0, empty Kota and Phone1, and Hapus 0.
    static QString salesmen()
    {
        return scalarText("SELECT GROUP_CONCAT(CONCAT_WS('|', KdMSales, NmMSales, IdMSalesManager, "
                          "Kota, Phone1, Hapus) ORDER BY IdMSales SEPARATOR ';') FROM qoARMSales");
    }
};

GlobalFixture* SalesmanWindow::fx = nullptr;

TEST_F(SalesmanWindow, NewSalesmanWithManagerDuplicateCodeAndRefusedManagers)
{
    auto list = openList();
    EXPECT_EQ(list->windowTitle(), "Master Sales");
    // Passes when the action is either hidden or disabled; only one both visible and enabled
    // fails.
    EXPECT_FALSE(list->ActionPrint->isVisible() && list->ActionPrint->isEnabled());
    EXPECT_FALSE(list->ActionSaveToExcel->isVisible() && list->ActionSaveToExcel->isEnabled());
    whenModalIs<TFormqoARMSalesInput>([&](TFormqoARMSalesInput* input) {
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->PageControl->tabText(0), "Informasi Umum");
        EXPECT_EQ(input->PageControl->tabText(1), "Alamat");
        EXPECT_EQ(input->PageControl->tabText(2), "Kontak");
        // A code already taken.
        typeInto(input->EditKode, "bos");
        typeInto(input->EditNama, "Budi");
        input->ActionSave->trigger();
        // The code was typed in lower case yet is reported as BOS. The refused save leaves the
        // window open, so the same input is corrected below.
        EXPECT_EQ(warnings(), QStringList{"Kode Sales BOS sudah pernah ada, data tidak bisa disimpan."});
        EXPECT_TRUE(input->isVisible());
        typeInto(input->EditKode, "budi");
        // Managers refused: an inactive one, an unknown one.
        fx->dialogs.clear();
        typeInto(input->EditKdMSalesManager, "off");
        input->ActionSave->trigger();
        typeInto(input->EditKdMSalesManager, "nobody");
        input->ActionSave->trigger();
        // Both refusals are expected in order, since the record is not cleared between the two
        // saves.
        EXPECT_EQ(warnings(), (QStringList{"Kode Sales OFF tidak aktif.", "Kode Sales NOBODY tidak ada."}));
        EXPECT_TRUE(input->isVisible());
        typeInto(input->EditKdMSalesManager, "bos");
        typeInto(input->EditKota, "Bandung");
        typeInto(input->EditPhone1, "022-123");
        input->ActionSave->trigger();
        EXPECT_FALSE(input->isVisible());
    });
    list->ActionNew->trigger();
    // The 1 in BUDI's row is the id of BOS, stored from the typed manager code.
    EXPECT_EQ(salesmen(), "BOS|Pak Bos|0|||0;OFF|Tidak Aktif|0|||0;BUDI|Budi|1|Bandung|022-123|0");
    EXPECT_EQ(list->CurrentField("KdMSales").AsString(), "BUDI");
    EXPECT_EQ(list->CurrentField("NmMSalesManager").AsString(), "Pak Bos");
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoSYLogTrans"), "0");
}

// He may manage himself; then, as every salesman someone names, he cannot be deleted. One
// nothing names is asked about and deleted.
TEST_F(SalesmanWindow, OwnManagerAndDeletesRefusedWhileNamed)
{
    auto list = openList();
    select(*list, "BOS");
    whenModalIs<TFormqoARMSalesInput>([&](TFormqoARMSalesInput* input) {
        ASSERT_NE(input, nullptr);
        // BOS starts with manager 0, hence no manager name.
        EXPECT_EQ(input->LabelNmMSalesManager->text(), "");
        EXPECT_TRUE(input->EditKode->isReadOnly());
        typeInto(input->EditKdMSalesManager, "bos");
        input->ActionSave->trigger();
        EXPECT_FALSE(input->isVisible());
    });
    list->OpenRecord(2);
    EXPECT_EQ(scalarText("SELECT IdMSalesManager FROM qoARMSales WHERE IdMSales = 1"), "1");
    list->DeleteRecord();
    // The only row naming BOS as manager is his own, and that is enough to refuse the delete.
    EXPECT_EQ(warnings(), QStringList{"Sales Pak Bos merupakan manager dari sales lain."});

    // Only the manager on an invoice: refused, naming it.
    exec("UPDATE qoARMSales SET IdMSalesManager = 0");
    // The invoice's salesman is 2 and only its manager is 1, so the refusal can come from the
    // manager column alone.
    exec("INSERT INTO qoARTJual (BuktiTJual, IdMSales, IdMSalesManager) VALUES ('INV-7', 2, 1)");
    fx->dialogs.clear();
    list->DeleteRecord();
    EXPECT_EQ(warnings(), QStringList{"Sales Pak Bos sudah pernah digunakan pada transaksi invoice INV-7."});
    EXPECT_EQ(scalarText("SELECT Hapus FROM qoARMSales WHERE IdMSales = 1"), "0");

    // Nothing names him any more: the question, then the delete.
    exec("DELETE FROM qoARTJual");
    fx->dialogs.clear();
    // Queued beforehand because the question is asked inside DeleteRecord.
    fx->dialogs.answers = {TqoDialogService::Yes};
    list->Refresh();
    // Selected again so the delete does not depend on which row Refresh leaves current.
    select(*list, "BOS");
    list->DeleteRecord();
    EXPECT_EQ(fx->dialogs.texts(TqoDialogService::Confirmation),
              QStringList{"Apakah anda yakin data Sales 'BOS' akan dihapus ?"});
    // The delete only marks the row: it stays in the table with Hapus 1, while the list drops to
    // the one remaining salesman, OFF.
    EXPECT_EQ(scalarText("SELECT Hapus FROM qoARMSales WHERE IdMSales = 1"), "1");
    EXPECT_EQ(list->DataSource->rowCount(), 1);
}

}  // namespace
