// Opening stock on the real server: its list (menu 21) and entry window, editable until the
// first posting and only shown afterwards, however the window is opened; and the session's
// Indonesian month names.
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "forms/qoExtEdits.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "inventory/qoINMBrg.h"
#include "inventory/qoINTSABrg.h"
#include "inventory/qoINTSABrgForm.h"
#include "inventory/qoINTSABrgInputForm.h"
#include "inventory/qoINWindows.h"
#include "platform/data/qoDataGridModel.h"
#include "shell/MainFormRegistry.h"
#include "tests/forms_entry/EntryWindows.h"
#include "tests/shell/RightsSupport.h"
#include "tests/support/GlobalFixture.h"

using namespace ombrit::test;

namespace {

class OpeningStockTest : public ::testing::Test {
protected:
    GlobalFixture f;
    TqoGlobal& g = f.global();
    TMUser dev;
    TDBMBrg items{nullptr, &g, 1};
    TDBTSABrg sa{nullptr, &g};

    void SetUp() override
    {
        clearRightsTables(g);
        seedAll(g);
        g.Setting->Company.Name = QStringLiteral("PT Uji");
        for (const char* t : {"qoINMBrg", "qoINTSABrg", "qoINMKategoriBrg", "qoGLPosting", "qoSYLogTrans"})
            ASSERT_TRUE(exec(QStringLiteral("DELETE FROM ") + QLatin1String(t)));
        ASSERT_TRUE(TDBMUser(nullptr, &g).GetById(TDBMUser::DeveloperId, dev));
        f.dialogs.clear();
    }
    void TearDown() override { f.dialogs.answers.clear(); }

    TMBrg item(const char* kode, const char* nama, bool aktif = true)
    {
        TMBrg r;
        r.KdMBrg = QString::fromUtf8(kode);
        r.NmMBrg = QString::fromUtf8(nama);
        r.Aktif = aktif;
        QString message;
        EXPECT_TRUE(items.SaveRow(r, 1, r, 7, message)) << message.toStdString();
        return r;
    }
    static void postPeriode1()
    {
        ASSERT_TRUE(exec("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2019-03-01', 1)"));
    }
    std::unique_ptr<TFormqoINTSABrg> openList()
    {
        std::unique_ptr<TFormqoINTSABrg> w(CreateForm<TFormqoINTSABrg>(nullptr, &g, dev, 21, QString()));
        showActive(w.get());
        return w;
    }
    // Runs Trigger and Act in the entry window it opens; false when none opened.
    bool inEntryWindow(const std::function<void()>& Trigger,
                       const std::function<void(TFormqoINTSABrgInput*)>& Act)
    {
        bool opened = false;
        whenModalIs<TFormqoINTSABrgInput>([&](TFormqoINTSABrgInput* input) {
            opened = true;
            Act(input);
        });
        Trigger();
        return opened;
    }
    static QString stored(const TMBrg& r)
    {
        return scalarText("SELECT CONCAT_WS('|', Qty, HPP, SubTotal, Keterangan) FROM qoINTSABrg "
                          "WHERE IdMBrg = " + SqlInt(r.IdMBrg));
    }
    static QStringList column(TqoDataGridModel* model, const QString& field)
    {
        QStringList out;
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->Value(r, field).toString();
        return out;
    }
};

// The main window's menu 21 opens the list; it lists the rows of every item that is not
// deleted, active or not, at once with 0, and offers neither New nor Delete.
TEST_F(OpeningStockTest, ListShowsEveryLiveItemAndOffersEditOnly)
{
    RegisterInventoryModule();
    const TMainWindowFactory make = MainWindowFactory(21);
    ASSERT_TRUE(make);
    std::unique_ptr<QDialog> fromMenu(make({nullptr, &g, &dev, 21, false}));
    EXPECT_NE(qobject_cast<TFormqoINTSABrg*>(fromMenu.get()), nullptr);

    item("PAKU", "Paku");
    item("LAMA", "Barang lama", false);
    const TMBrg gone = item("HAPUS", "Dihapus");
    ASSERT_TRUE(items.SetHapus(gone.IdMBrg, 7));
    auto w = openList();
    EXPECT_EQ(w->windowTitle(), "PT Uji - Saldo Awal Barang");
    EXPECT_EQ(column(w->DataSource, "KdMBrg"), (QStringList{"LAMA", "PAKU"}));
    EXPECT_EQ(column(w->DataSource, "Qty"), (QStringList{"0", "0"}));
    EXPECT_FALSE(w->ActionNew->isVisible());
    EXPECT_FALSE(w->ActionDelete->isVisible());
    EXPECT_TRUE(w->ActionEdit->isVisible());
    EXPECT_TRUE(w->ActionEdit->isEnabled());
}

// Qty 3 at 12,5 stores 37,5; the amount is the stored quantity times the stored cost. The
// save writes no log row.
TEST_F(OpeningStockTest, EditStoresQuantityCostAndTheirProduct)
{
    const TMBrg paku = item("PAKU", "Paku");
    struct Case {
        const char* qty;
        const char* hpp;
        const char* stored;
        const char* shown;
    } cases[] = {
        {"3", "12,5", "3|12.5000|37.5000|awal", "37,50"},
        {"7", "1,01", "7|1.0100|7.0700|awal", "7,07"},
        {"0", "0", "0|0.0000|0.0000|awal", "0,00"},
    };
    auto w = openList();
    for (const Case& c : cases) {
        EXPECT_TRUE(inEntryWindow([&] { w->ActionEdit->trigger(); }, [&](TFormqoINTSABrgInput* input) {
            EXPECT_EQ(input->Mode, 2);
            EXPECT_TRUE(input->EditKode->ReadOnly());
            EXPECT_TRUE(input->EditNama->ReadOnly());
            EXPECT_FALSE(input->CheckBoxAktif->isVisible());
            EXPECT_EQ(input->EditNama->text(), "Paku");
            typeInto(input->EditQty, QString::fromUtf8(c.qty));
            typeInto(input->EditHPP, QString::fromUtf8(c.hpp));
            input->EditKeterangan->setFocus();  // leaving the cost shows the amount
            EXPECT_EQ(input->LabelSubTotal->text(), QString::fromUtf8(c.shown));
            input->EditKeterangan->setPlainText("awal");
            input->ActionSave->trigger();
            EXPECT_FALSE(input->isVisible());
        }));
        EXPECT_EQ(stored(paku), QString::fromUtf8(c.stored)) << c.qty << " x " << c.hpp;
    }
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoSYLogTrans").toInt(), 0);
}

// A negative quantity or cost is refused with its warning; the window keeps the input and
// nothing is saved.
TEST_F(OpeningStockTest, NegativeQuantityOrCostIsRefused)
{
    const TMBrg paku = item("PAKU", "Paku");
    struct Case {
        const char* qty;
        const char* hpp;
        const char* warning;
        bool focusQty;
    } cases[] = {
        {"-1", "5", "Jumlah Barang harus lebih besar dari atau sama dengan 0.", true},
        {"2", "-5", "Harga Satuan harus lebih besar dari atau sama dengan 0.", false},
    };
    auto w = openList();
    for (const Case& c : cases) {
        f.dialogs.clear();
        EXPECT_TRUE(inEntryWindow([&] { w->ActionEdit->trigger(); }, [&](TFormqoINTSABrgInput* input) {
            typeInto(input->EditQty, QString::fromUtf8(c.qty));
            typeInto(input->EditHPP, QString::fromUtf8(c.hpp));
            input->ActionSave->trigger();
            EXPECT_TRUE(input->isVisible());
            EXPECT_EQ(input->focusWidget(), c.focusQty ? static_cast<QWidget*>(input->EditQty)
                                                       : static_cast<QWidget*>(input->EditHPP));
            EXPECT_EQ(input->EditQty->Value(), QString::fromUtf8(c.qty).toInt());
            input->Modified = false;  // closes without the question
        }));
        EXPECT_EQ(f.dialogs.texts(TqoDialogService::Warning), QStringList{QString::fromUtf8(c.warning)});
        EXPECT_EQ(stored(paku), "0|0.0000|0.0000|");
    }
}

// Once period 1 is posted the list hides Edit and opens rows for viewing; an entry window
// opened for editing by any other path only shows the row, and a save through the table is
// refused with the row untouched.
TEST_F(OpeningStockTest, AfterTheFirstPostingOpeningStockIsReadOnly)
{
    const TMBrg paku = item("PAKU", "Paku");
    ASSERT_TRUE(exec("UPDATE qoINTSABrg SET Qty = 4, HPP = 2, SubTotal = 8"));
    postPeriode1();
    auto w = openList();
    EXPECT_FALSE(w->ActionEdit->isVisible());
    EXPECT_TRUE(inEntryWindow([&] { w->ActionOnEnter->trigger(); }, [&](TFormqoINTSABrgInput* input) {
        EXPECT_EQ(input->Mode, 3);
        EXPECT_FALSE(input->ButtonSave->isVisible());
        EXPECT_TRUE(input->EditQty->ReadOnly());
        EXPECT_TRUE(input->EditHPP->ReadOnly());
        EXPECT_TRUE(input->EditKeterangan->ReadOnly());
    }));

    TTSABrg record;
    ASSERT_TRUE(sa.GetByIdMBrg(paku.IdMBrg, record));
    EXPECT_EQ(record.NmMBrg, "Paku");
    std::unique_ptr<TFormqoINTSABrgInput> input(
        CreateForm<TFormqoINTSABrgInput>(nullptr, &g, &dev, 21, &record, 2));
    showActive(input.get());
    EXPECT_EQ(input->Mode, 3);
    EXPECT_FALSE(input->ButtonSave->isVisible());
    input->close();

    const TTSABrg loaded = record;
    record.Qty = 9;
    QString message;
    EXPECT_FALSE(sa.SaveRow(record, 2, loaded, 7, message));
    EXPECT_EQ(message, "Saldo awal barang Paku sudah diposting.");
    EXPECT_EQ(stored(paku), "4|2.0000|8.0000|");
}

// The session names months in Indonesian (DATE_FORMAT's %M on slips and reports), also after
// a reconnect.
TEST_F(OpeningStockTest, MonthNamesAreIndonesian)
{
    auto months = [&] {
        QString out;
        if (g.Query->OpenSQL("SELECT CONCAT_WS(',', DATE_FORMAT('2024-01-05', '%M'), "
                             "DATE_FORMAT('2024-08-05', '%M'), DATE_FORMAT('2024-12-05', '%M')) AS m")) {
            out = g.Query->FieldByName("m").AsString();
            g.Query->Close();
        }
        return out;
    };
    const QString expected = QStringLiteral("Januari,Agustus,Desember");
    EXPECT_EQ(months(), expected);
    killSession(g.Connection->Handle());
    EXPECT_FALSE(g.Query->OpenSQL("SELECT 1"));
    EXPECT_EQ(months(), expected);
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

}  // namespace
