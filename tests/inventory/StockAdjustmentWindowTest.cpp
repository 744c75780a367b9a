// Stock adjustment windows on the real server: the entry window's lines, amounts, checks,
// stock question and save; void and delete from the list (menu 113); the adjustment's slip.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYGlobalInfo.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoSQLFormat.h"
#include "inventory/qoINMBrg.h"
#include "inventory/qoINTPenyesuaianForm.h"
#include "inventory/qoINTPenyesuaianInputForm.h"
#include "inventory/qoINWindows.h"
#include "platform/data/qoDataGrid.h"
#include "platform/data/qoDataGridModel.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoMemDataSet.h"
#include "tests/support/EntryLines.h"
#include "shell/MainFormRegistry.h"
#include "tests/forms_entry/EntryWindows.h"
#include "tests/shell/RightsSupport.h"
#include "tests/spreadsheet/XlsxReadBack.h"
#include "tests/support/GlobalFixture.h"

using namespace ombrit::test;

namespace {

using Cells = ombrit::test::LineCells;
using Input = TFormqoINTPenyesuaianInput;

class StockAdjustmentWindow : public ::testing::Test {
protected:
    GlobalFixture f;
    TqoGlobal& g = f.global();
    TMUser dev;
    TDBMBrg items{nullptr, &g, 1};
    std::unique_ptr<TFormqoINTPenyesuaian> list;
    int paku = 0, baut = 0;

    void SetUp() override
    {
        clearRightsTables(g);
        seedAll(g);
        for (const char* t : {"qoINMBrg", "qoINTSABrg", "qoINMKategoriBrg", "qoINMStn", "qoGLPosting",
                              "qoSYLogTrans", "qoINTPenyesuaian", "qoINTPenyesuaianD", "qoGLMPrk",
                              "qoSYGlobalInfo"})
            ASSERT_TRUE(exec(QStringLiteral("DELETE FROM ") + QLatin1String(t)));
        ASSERT_TRUE(exec("INSERT INTO qoGLMPrk (Periode, IdMPrk, KdMPrk, NmMPrk, Aktif) VALUES "
                         "(0, 11, '1101', 'Kas', 1), (0, 13, '1301', 'Koreksi Persediaan', 1)"));
        ASSERT_TRUE(exec("INSERT INTO qoSYGlobalInfo (IdGlobalInfo, NmComp) VALUES (1, 'PT Maju Jaya')"));
        ASSERT_TRUE(g.SettingInfo->SetIdMPrkKoreksiPersediaan(13));
        ASSERT_TRUE(exec("INSERT INTO qoINMStn (IdMStn, KdMStn, NmMStn) VALUES (1, 'PCS', 'Pieces')"));
        paku = item("PAKU", "Paku");
        baut = item("BAUT", "Baut");
        item("LAMA", "Barang lama", false);
        ASSERT_TRUE(TDBMUser(nullptr, &g).GetById(TDBMUser::DeveloperId, dev));
        f.dialogs.clear();
        f.dialogs.answers.clear();
        f.dialogs.fileNames.clear();
        list.reset(CreateForm<TFormqoINTPenyesuaian>(nullptr, &g, dev, 113, QString()));
        showActive(list.get());
    }
    void TearDown() override { f.dialogs.answers.clear(); }

    int item(const char* kode, const char* nama, bool aktif = true)
    {
        TMBrg r;
        r.KdMBrg = QString::fromUtf8(kode);
        r.NmMBrg = QString::fromUtf8(nama);
        r.IdMStn = 1;
        r.Aktif = aktif;
        QString message;
        EXPECT_TRUE(items.SaveRow(r, 1, r, 7, message)) << message.toStdString();
        return r.IdMBrg;
    }

    // Opens an adjustment from the list (New, or Edit of the current row) dated Tgl and acts
    // in it; a window left open is closed without saving.
    void inWindow(QAction* action, const std::function<void(Input&)>& act, QDate tgl = QDate(2024, 3, 5))
    {
        bool opened = false;
        whenModalIs<Input>([&](Input* w) {
            opened = true;
            if (w->Mode == 1)
                w->EditTgl->setDateTime(QDateTime(tgl, QTime(10, 0)));
            act(*w);
            f.dialogs.answers.push_back(TqoDialogService::No);
        });
        action->trigger();
        EXPECT_TRUE(opened);
    }

    static void line(Input& w, LineCells cells) { TypeLine(w, cells); }
    static int column(Input& w, const char* field) { return LineColumn(w, field); }
    static QString cell(Input& w, const char* field)
    {
        return w.ClientDataSet->FieldByName(QLatin1String(field)).AsString();
    }
    // A saved adjustment of one line, through the window; its number.
    QString saveOne(Cells cells, QDate tgl = QDate(2024, 3, 5))
    {
        QString bukti;
        inWindow(list->ActionNew, [&](Input& w) {
            line(w, cells);
            w.ActionSave->trigger();
            EXPECT_FALSE(w.isVisible()) << qPrintable(warnings().join("; "));
        }, tgl);
        return list->CurrentField("BuktiTPenyesuaian").AsString();
    }
    void select(const QString& bukti)
    {
        TqoDataGridModel* m = list->DataSource;
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->Value(r, QStringLiteral("BuktiTPenyesuaian")).toString() == bukti) {
                list->DBGrid->setCurrentIndex(m->index(r, 0));
                return;
            }
        ADD_FAILURE() << qPrintable(bukti);
    }
    qint64 stock(int idMBrg)
    {
        qint64 qty = -99;
        EXPECT_TRUE(items.GetStockQty(idMBrg, QString(), 0, qty));
        return qty;
    }
    QStringList warnings() const { return f.dialogs.texts(TqoDialogService::Warning); }
    QStringList questions() const { return f.dialogs.texts(TqoDialogService::Confirmation); }
    // Rows of a SELECT of one column.
    static QStringList scalarRows(const QString& sql)
    {
        QSqlQuery q(openConnection());
        EXPECT_TRUE(q.exec(sql)) << qPrintable(sql);
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    static QStringList headers()
    {
        return scalarRows("SELECT CONCAT_WS('|', BuktiTPenyesuaian, Void, Hapus, CountPrint) AS r "
                          "FROM qoINTPenyesuaian ORDER BY IdTPenyesuaian");
    }
    static QStringList logs()
    {
        return scalarRows("SELECT CONCAT_WS('|', JenisTrans, IdTrans, Activity) AS r FROM qoSYLogTrans "
                          "ORDER BY IdLogTrans");
    }
};

// The main window's menu 113 opens the list; a new adjustment saved on 5 March 2024 gets the
// first PB/24/03/ number, its lines with the stock account of the settings, the stock-in
// cost of its stock-in line, the log row and the stock.
TEST_F(StockAdjustmentWindow, NewAdjustmentSavesWithDrawnNumberLinesStockAndLog)
{
    RegisterInventoryModule();
    const TMainWindowFactory make = MainWindowFactory(113);
    ASSERT_TRUE(make);
    std::unique_ptr<QDialog> fromMenu(make({nullptr, &g, &dev, 113, false}));
    EXPECT_NE(qobject_cast<TFormqoINTPenyesuaian*>(fromMenu.get()), nullptr);

    QStringList shown;
    inWindow(list->ActionNew, [&](Input& w) {
        EXPECT_EQ(w.windowTitle(), "Penyesuaian Stock");
        EXPECT_EQ(w.EditBukti->text(), "<AUTO GENERATE>");
        w.Modified = false;  // the date set above
        line(w, {{"KdMBrg", "paku"}, {"Qty", "3"}, {"HrgStn", "10,01"}, {"Keterangan", "Stock opname"}});
        EXPECT_TRUE(w.Modified) << "a line typed is a change the close question asks about";
        shown << cell(w, "NmMBrg") << cell(w, "KdMStn") << cell(w, "KdMPrk") << cell(w, "SubTotal");
        line(w, {{"KdMBrg", "BAUT"}, {"KdMPrk", "1101"}, {"Nilai", "500"}, {"Keterangan", "Nilai"}});
        EXPECT_EQ(w.LabelNmMPrk->text(), "Nama Akun : Kas");
        w.ClientDataSet->Post();
        shown << w.LabelTotal->text() << w.LabelBruto->text();
        w.ActionSave->trigger();
        EXPECT_FALSE(w.isVisible()) << qPrintable(warnings().join("; "));
    });
    EXPECT_EQ(shown, (QStringList{"Paku", "PCS", "1301", "30.03", "3", "530,03"}));
    EXPECT_EQ(headers(), QStringList{"PB/24/03/0001|0|0|0"});
    const QString id = scalarText("SELECT IdTPenyesuaian FROM qoINTPenyesuaian");
    EXPECT_EQ(scalarRows("SELECT CONCAT_WS('|', IdTPenyesuaian, IdMPrk, IdMBrg, Qty, HrgStn, SubTotal, HPP, "
                         "HPPTotal, Nilai, Keterangan) AS r FROM qoINTPenyesuaianD ORDER BY IdTPenyesuaianD"),
              (QStringList{id + "|13|" + QString::number(paku) + "|3|10.0100|30.0300|10.0100|30.0300|0.0000|Stock opname",
                           id + "|11|" + QString::number(baut) + "|0|0.0000|0.0000|0.0000|0.0000|500.0000|Nilai"}));
    EXPECT_EQ(logs(), QStringList{"IPY|" + id + "|Create"});
    EXPECT_EQ(stock(paku), 3);
    EXPECT_EQ(list->CurrentField("BuktiTPenyesuaian").AsString(), "PB/24/03/0001");
}

// Codes typed while the connection was lost (a node that went down and came back): the
// reconnect brings it back and the item and the account are taken as typed, and the save
// stores the line. Before, the item's look-up failed, the line had no code and the save
// dropped it: the adjustment was stored without its line.
TEST_F(StockAdjustmentWindow, CodesTypedWhileTheConnectionWasLostAreTakenOnceItIsBack)
{
    inWindow(list->ActionNew, [&](Input& w) {
        line(w, {{"Qty", "2"}, {"Keterangan", "Ditemukan"}});
        const int prompts = f.prompts;
        for (const auto& [field, code] : {std::pair{"KdMBrg", "PAKU"}, std::pair{"KdMPrk", "1101"}}) {
            SCOPED_TRACE(field);
            killSession(g.Connection->Handle());
            TypeCells(w, {{field, code}});
            EXPECT_EQ(cell(w, field), code);
        }
        EXPECT_EQ(f.prompts, prompts + 2);
        EXPECT_EQ(cell(w, "NmMBrg"), "Paku");
        EXPECT_TRUE(warnings().isEmpty()) << qPrintable(warnings().join("; "));
        EXPECT_TRUE(f.dialogs.errors().isEmpty()) << qPrintable(f.dialogs.errors().join("; "));
        w.ActionSave->trigger();
        EXPECT_FALSE(w.isVisible()) << qPrintable(warnings().join("; "));
    });
    EXPECT_EQ(scalarRows("SELECT CONCAT_WS('|', IdMPrk, IdMBrg, Qty, Keterangan) AS r FROM qoINTPenyesuaianD"),
              QStringList{"11|" + QString::number(paku) + "|2|Ditemukan"});
    EXPECT_EQ(stock(paku), 2);
}

// A new line whose account from the settings was read just as the connection was lost: the
// reconnect tells the clerk nothing, and the line still gets its account, so the save does not
// refuse it as an account the clerk left out.
TEST_F(StockAdjustmentWindow, ANewLineKeepsItsAccountFromTheSettingsWhenTheConnectionWasLost)
{
    inWindow(list->ActionNew, [&](Input& w) {
        const int prompts = f.prompts;
        killSession(g.Connection->Handle());
        line(w, {{"KdMBrg", "PAKU"}, {"Qty", "2"}, {"HrgStn", "5"}, {"Keterangan", "Ditemukan"}});
        EXPECT_EQ(f.prompts, prompts + 1);
        EXPECT_EQ(cell(w, "KdMPrk"), "1301");
        w.ActionSave->trigger();
        EXPECT_FALSE(w.isVisible()) << qPrintable(warnings().join("; "));
    });
    EXPECT_TRUE(f.dialogs.shown.isEmpty()) << qPrintable(f.dialogs.shown.first().text);
    EXPECT_EQ(scalarRows("SELECT CONCAT_WS('|', IdMPrk, IdMBrg, Qty, Keterangan) AS r FROM qoINTPenyesuaianD"),
              QStringList{"13|" + QString::number(paku) + "|2|Ditemukan"});
}

// An account code typed into the grid whose look-up fails (its error shown) stays in the cell
// being typed, instead of the line going on with the account it had; the save writes the cell
// again, and once the look-up runs the line saves with the account typed.
TEST_F(StockAdjustmentWindow, ACodeWhoseLookUpFailedStaysInItsCellUntilTheSave)
{
    inWindow(list->ActionNew, [&](Input& w) {
        line(w, {{"KdMBrg", "PAKU"}, {"Qty", "2"}, {"HrgStn", "5"}, {"Keterangan", "Ditemukan"}});
        ASSERT_EQ(cell(w, "KdMPrk"), "1301");
        ASSERT_TRUE(exec("RENAME TABLE qoGLMPrk TO qoGLMPrkLama"));
        w.DBGrid->setCurrentIndex(w.Lines->index(0, column(w, "KdMPrk")));
        w.DBGrid->edit(w.DBGrid->currentIndex());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, "1101");
        QTest::keyClick(editor, Qt::Key_Tab);
        ASSERT_TRUE(exec("RENAME TABLE qoGLMPrkLama TO qoGLMPrk"));
        EXPECT_EQ(f.dialogs.errors().size(), 1);
        EXPECT_TRUE(warnings().isEmpty()) << qPrintable(warnings().join("; "));
        EXPECT_EQ(QApplication::focusWidget(), editor);
        EXPECT_EQ(editor->text(), "1101");
        w.ActionSave->trigger();
        EXPECT_FALSE(w.isVisible()) << qPrintable(warnings().join("; "));
    });
    EXPECT_EQ(scalarRows("SELECT CONCAT_WS('|', IdMPrk, Qty) AS r FROM qoINTPenyesuaianD"), QStringList{"11|2"});
}

// A line is either a quantity line or a value line; the sub total is the quantity times the
// unit cost rounded half up to two decimals, negative ones alike.
TEST_F(StockAdjustmentWindow, AmountsKeepALineEitherQuantityOrValue)
{
    struct Case {
        Cells typed;
        const char* qty;
        const char* hrg;
        const char* subTotal;
        const char* nilai;
    } cases[] = {
        {{{"Qty", "3"}, {"HrgStn", "10,01"}}, "3", "10.01", "30.03", "0"},
        {{{"Qty", "-3"}, {"HrgStn", "10,01"}}, "-3", "10.01", "-30.03", "0"},
        {{{"Qty", "2"}, {"HrgStn", "7"}, {"Nilai", "500"}}, "0", "0", "0", "500"},
        {{{"Nilai", "500"}, {"Qty", "4"}, {"HrgStn", "2"}}, "4", "2", "8", "0"},
    };
    inWindow(list->ActionNew, [&](Input& w) {
        for (const Case& c : cases) {
            line(w, {{"KdMBrg", "PAKU"}});
            for (const auto& [field, value] : c.typed)
                w.Lines->setData(w.Lines->index(w.ClientDataSet->CurrentRow(), column(w, field)),
                                 QString::fromUtf8(value));
            EXPECT_EQ((QStringList{cell(w, "Qty"), cell(w, "HrgStn"), cell(w, "SubTotal"), cell(w, "Nilai")}),
                      (QStringList{c.qty, c.hrg, c.subTotal, c.nilai}));
            line(w, {{"Keterangan", "x"}});
        }
        // A quantity typed first into a new line stands: the line's defaults come before it.
        line(w, {{"Qty", "3"}, {"HrgStn", "2"}});
        EXPECT_EQ((QStringList{cell(w, "Qty"), cell(w, "HrgStn"), cell(w, "SubTotal"), cell(w, "Nilai")}),
                  (QStringList{"3", "2", "6", "0"}));
    });
}

// An item typed takes its last cost as of the header date (0 before any); Ctrl+Del asks
// before a line goes.
TEST_F(StockAdjustmentWindow, ItemsTakeTheirLastCostAndLinesGoOnlyWhenConfirmed)
{
    saveOne({{"KdMBrg", "PAKU"}, {"Qty", "3"}, {"HrgStn", "1250"}, {"Keterangan", "masuk"}});
    QStringList costs;
    for (QDate tgl : {QDate(2024, 3, 10), QDate(2024, 3, 1)})
        inWindow(list->ActionNew, [&](Input& w) {
            line(w, {{"KdMBrg", "PAKU"}});
            costs << cell(w, "HrgStn");
        }, tgl);
    EXPECT_EQ(costs, (QStringList{"1250", "0"}));

    f.dialogs.clear();
    inWindow(list->ActionNew, [&](Input& w) {
        line(w, {{"KdMBrg", "PAKU"}, {"Qty", "1"}, {"Keterangan", "a"}});
        line(w, {{"KdMBrg", "BAUT"}, {"Qty", "1"}, {"Keterangan", "b"}});
        ASSERT_TRUE(w.ClientDataSet->Post());
        w.DBGrid->setFocus();
        w.ActionDeleteDetail->trigger();  // answered No
        EXPECT_EQ(w.ClientDataSet->RecordCount(), 2);
        f.dialogs.answers = {TqoDialogService::Yes};
        w.ActionDeleteDetail->trigger();
        EXPECT_EQ(w.ClientDataSet->RecordCount(), 1);
        EXPECT_EQ(w.LabelTotal->text(), "1");
    });
    EXPECT_EQ(questions().mid(0, 2), (QStringList{"Apakah anda yakin data Detail Barang akan dihapus ?",
                                                  "Apakah anda yakin data Detail Barang akan dihapus ?"}));
}

// Each refused save warns, keeps the window open with what was typed and writes nothing.
TEST_F(StockAdjustmentWindow, RefusedSavesWarnKeepTheInputAndWriteNothing)
{
    saveOne({{"KdMBrg", "PAKU"}, {"Qty", "1"}, {"Keterangan", "a"}});
    ASSERT_EQ(headers(), QStringList{"PB/24/03/0001|0|0|0"});
    f.dialogs.clear();
    struct Case {
        const char* name;
        std::function<void(Input&)> fill;
        QStringList warnings;
    } cases[] = {
        {"line without remark", [](Input& w) { line(w, {{"KdMBrg", "PAKU"}, {"Qty", "1"}}); },
         {"Field Keterangan harus diisi."}},
        {"line without account",
         [](Input& w) { line(w, {{"KdMBrg", "PAKU"}, {"KdMPrk", ""}, {"Qty", "1"}, {"Keterangan", "a"}}); },
         {"Field Kode Akun harus diisi."}},
        {"unknown and inactive items are refused where typed",
         [](Input& w) {
             line(w, {{"KdMBrg", "NONE"}});
             TypeCells(w, {{"KdMBrg", "LAMA"}});
             TypeCells(w, {{"KdMBrg", "PAKU"}, {"KdMPrk", "9999"}, {"Qty", "1"}});
         },
         {"Kode barang NONE tidak ada.", "Barang LAMA tidak aktif.", "Kode Akun 9999 tidak ada.",
          "Field Keterangan harus diisi."}},
        {"number taken",
         [](Input& w) {
             w.EditBukti->setText("PB/24/03/0001");
             line(w, {{"KdMBrg", "PAKU"}, {"Qty", "1"}, {"Keterangan", "a"}});
         },
         {"No. Bukti PB/24/03/0001 sudah pernah ada, data tidak bisa disimpan."}},
        {"posted period",
         [](Input& w) {
             exec("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2024-03-01', 1)");
             line(w, {{"KdMBrg", "PAKU"}, {"Qty", "1"}, {"Keterangan", "a"}});
         },
         {"Periode Maret 2024 sudah diposting."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM qoGLPosting");
        f.dialogs.clear();
        bool open = false;
        QString keterangan;
        int lines = 0;
        inWindow(list->ActionNew, [&](Input& w) {
            w.EditKeterangan->setPlainText("Catatan");
            c.fill(w);
            w.ActionSave->trigger();
            open = w.isVisible();
            keterangan = w.EditKeterangan->toPlainText();
            lines = w.ClientDataSet->RecordCount();
        });
        EXPECT_TRUE(open);
        EXPECT_EQ(warnings(), c.warnings);
        EXPECT_EQ(keterangan, "Catatan");
        EXPECT_GE(lines, 1);
        EXPECT_EQ(headers(), QStringList{"PB/24/03/0001|0|0|0"});
        EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoINTPenyesuaianD"), "1");
    }
}

// A stored line without a note (stored so before the line check asked for one) is refused at
// the save of an edit as the line being typed is: the check's words, and the grid on the
// line's note. Before, F2 stopped there without a word. Given its note, the edit saves.
TEST_F(StockAdjustmentWindow, AStoredLineWithoutANoteIsToldAtTheSaveOfItsEdit)
{
    inWindow(list->ActionNew, [&](Input& w) {
        line(w, {{"KdMBrg", "PAKU"}, {"Qty", "1"}, {"Keterangan", "a"}});
        line(w, {{"KdMBrg", "BAUT"}, {"Qty", "2"}, {"Keterangan", "b"}});
        w.ActionSave->trigger();
        EXPECT_FALSE(w.isVisible()) << qPrintable(warnings().join("; "));
    });
    ASSERT_TRUE(exec("UPDATE qoINTPenyesuaianD SET Keterangan = '' WHERE IdMBrg = " + QString::number(baut)));
    f.dialogs.clear();
    inWindow(list->ActionEdit, [&](Input& w) {
        ASSERT_EQ(w.Mode, 2);
        ASSERT_EQ(w.ClientDataSet->RecordCount(), 2);
        w.EditKeterangan->setFocus();
        press(&w, Qt::Key_F2);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(warnings(), QStringList{"Field Keterangan harus diisi."});
        EXPECT_TRUE(w.DBGrid->hasFocus());
        EXPECT_EQ(w.DBGrid->currentIndex().row(), 1);
        EXPECT_EQ(w.DBGrid->currentIndex().column(), column(w, "Keterangan"));
        w.Lines->setData(w.Lines->index(1, column(w, "Keterangan")), "diisi");
        f.dialogs.clear();
        press(&w, Qt::Key_F2);
        EXPECT_FALSE(w.isVisible()) << qPrintable(warnings().join("; "));
    });
    EXPECT_EQ(scalarRows("SELECT Keterangan FROM qoINTPenyesuaianD ORDER BY IdTPenyesuaianD"),
              (QStringList{"a", "diisi"}));
}

// A line whose insert waits past the lock wait (another workstation holds a row it needs; the
// server undoes only that statement) ends the whole save: it runs once more, then the clerk
// is told in the system's words and keeps the window and the input, and nothing is stored,
// no header, line, log or stock. Saved again once the row is let go, it is stored whole.
TEST_F(StockAdjustmentWindow, ALineInsertThatTimesOutLeavesNothingAndSaysSo)
{
    struct Gate {
        Gate()
        {
            exec("CREATE OR REPLACE TABLE tGateRows (k INT NOT NULL PRIMARY KEY)");
            exec("INSERT INTO tGateRows VALUES (1)");
            exec("DROP TRIGGER IF EXISTS tGate");
            exec("CREATE TRIGGER tGate BEFORE INSERT ON qoINTPenyesuaianD FOR EACH ROW "
                 "SELECT k INTO @gate FROM tGateRows WHERE k = 1 FOR UPDATE");
        }
        ~Gate()
        {
            exec("DROP TRIGGER IF EXISTS tGate");
            exec("DROP TABLE IF EXISTS tGateRows");
        }
    } gate;
    // On a cluster a row lock holds on its own node: the gate is held on the window's.
    const int node = nodeOf(g.Connection->UnixSocket());
    pinNode(node);
    QSqlQuery hold(openConnection(QStringLiteral("gate%1").arg(node)));
    pinNode(-1);
    ASSERT_TRUE(hold.exec("START TRANSACTION"));
    ASSERT_TRUE(hold.exec("SELECT k FROM tGateRows WHERE k = 1 FOR UPDATE"));
    ASSERT_TRUE(QSqlQuery(g.Connection->Handle()).exec("SET SESSION innodb_lock_wait_timeout = 1"));
    bool open = false, savedLater = false;
    QStringList told;
    int lines = 0;
    inWindow(list->ActionNew, [&](Input& w) {
        line(w, {{"KdMBrg", "PAKU"}, {"Qty", "3"}, {"Keterangan", "Stock opname"}});
        w.ActionSave->trigger();
        open = w.isVisible();
        told = f.dialogs.errors();
        lines = w.ClientDataSet->RecordCount();
        EXPECT_EQ(scalarText("SELECT (SELECT COUNT(*) FROM qoINTPenyesuaian) + (SELECT COUNT(*) FROM "
                             "qoINTPenyesuaianD) + (SELECT COUNT(*) FROM qoSYLogTrans)"),
                  "0");
        EXPECT_EQ(stock(paku), 0);
        hold.exec("ROLLBACK");
        w.ActionSave->trigger();
        savedLater = !w.isVisible();
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(told, QStringList{TqoDBMySQL::FaultText(TqoDBMySQL::TFault::LockTimeout)});
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(savedLater) << qPrintable(f.dialogs.errors().join("; "));
    EXPECT_EQ(headers(), QStringList{"PB/24/03/0001|0|0|0"});
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoINTPenyesuaianD"), "1");
    EXPECT_EQ(stock(paku), 3);
}

// Stock going below 0 is asked about as the line is posted and again, freshly read, at the
// save; No keeps the input. An edited adjustment's own quantity is left out of the stock.
TEST_F(StockAdjustmentWindow, StockBelowZeroIsAskedPerLineAndAtTheSave)
{
    const QString first = saveOne({{"KdMBrg", "PAKU"}, {"Qty", "3"}, {"Keterangan", "masuk"}});
    f.dialogs.clear();
    const QString question = "Stock saat ini 3. Stock Barang lebih kecil dari 0. Dilanjutkan ?\n(sisa stock menjadi -1)";
    inWindow(list->ActionNew, [&](Input& w) {
        line(w, {{"KdMBrg", "PAKU"}, {"Qty", "-2"}, {"Keterangan", "a"}});
        line(w, {{"KdMBrg", "PAKU"}, {"Qty", "-2"}, {"Keterangan", "b"}});
        f.dialogs.answers = {TqoDialogService::No};
        EXPECT_FALSE(w.ClientDataSet->Post());  // the second line takes the stock below 0
        EXPECT_EQ(questions(), QStringList{question});
        EXPECT_TRUE(warnings().isEmpty());
        f.dialogs.answers = {TqoDialogService::No};
        w.ActionSave->trigger();  // the line is posted with the save, which asks once: No
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(questions(), (QStringList{question, question}));
        EXPECT_EQ(w.ClientDataSet->RecordCount(), 2);
        EXPECT_EQ(headers().size(), 1);
        f.dialogs.answers = {TqoDialogService::Yes};
        w.ActionSave->trigger();
        EXPECT_FALSE(w.isVisible()) << qPrintable(warnings().join("; "));
    });
    EXPECT_EQ(stock(paku), -1);
    // Edited, the first adjustment's own 3 are left out: the stock it sees is -4.
    f.dialogs.clear();
    select(first);
    inWindow(list->ActionEdit, [&](Input& w) {
        EXPECT_EQ(w.Mode, 2);
        EXPECT_EQ(w.ClientDataSet->RecordCount(), 1);
        w.DBGrid->setFocus();
        w.Lines->setData(w.Lines->index(0, column(w, "Qty")), "5");
        f.dialogs.answers = {TqoDialogService::Yes};
        w.ActionSave->trigger();
        EXPECT_FALSE(w.isVisible()) << qPrintable(warnings().join("; "));
    });
    EXPECT_TRUE(questions().isEmpty()) << "5 - 4 is not below 0";
    EXPECT_EQ(stock(paku), 1);
    EXPECT_EQ(headers()[0], first + "|0|0|0");
}

// Void takes the stock back; a void adjustment opens for viewing, and Delete skips the stock
// it no longer has. Each asks, writes its log row and moves the selection.
TEST_F(StockAdjustmentWindow, VoidThenDeleteFromTheList)
{
    const QString a = saveOne({{"KdMBrg", "PAKU"}, {"Qty", "3"}, {"Keterangan", "a"}});
    const QString b = saveOne({{"KdMBrg", "PAKU"}, {"Qty", "2"}, {"Keterangan", "b"}});
    ASSERT_EQ(stock(paku), 5);
    f.dialogs.clear();
    select(a);
    list->VoidRecord();  // answered No
    EXPECT_EQ(questions(), QStringList{"Apakah anda yakin data Penyesuaian Stock No. '" + a + "' akan dibatalkan ?"});
    EXPECT_EQ(stock(paku), 5);
    f.dialogs.answers = {TqoDialogService::Yes};
    list->VoidRecord();
    EXPECT_EQ(headers()[0], a + "|1|0|0");
    EXPECT_EQ(stock(paku), 2);
    EXPECT_EQ(list->DataSource->Value(0, "Void").toString(), "1");
    int mode = 0;
    whenModalIs<Input>([&](Input* w) { mode = w->Mode; });
    select(a);
    list->OpenRecord(2);
    EXPECT_EQ(mode, 3);

    f.dialogs.clear();
    f.dialogs.answers = {TqoDialogService::Yes};
    select(a);
    list->DeleteRecord();
    EXPECT_EQ(questions(), QStringList{"Apakah anda yakin data Penyesuaian Stock No. '" + a + "' akan dihapus ?"});
    EXPECT_EQ(headers()[0], a + "|1|1|0");
    EXPECT_EQ(stock(paku), 2) << "a void adjustment has no stock left to take back";
    f.dialogs.answers = {TqoDialogService::Yes};
    select(b);
    list->DeleteRecord();
    EXPECT_EQ(stock(paku), 0);
    const QString ida = scalarText("SELECT IdTPenyesuaian FROM qoINTPenyesuaian WHERE BuktiTPenyesuaian = '" + a + "'");
    const QString idb = scalarText("SELECT IdTPenyesuaian FROM qoINTPenyesuaian WHERE BuktiTPenyesuaian = '" + b + "'");
    EXPECT_EQ(logs(), (QStringList{"IPY|" + ida + "|Create", "IPY|" + idb + "|Create", "IPY|" + ida + "|Void",
                                   "IPY|" + ida + "|Delete", "IPY|" + idb + "|Delete"}));
    EXPECT_EQ(list->DataSource->rowCount(), 0);

    // One in a posted period is neither voided nor deleted.
    const QString c = saveOne({{"KdMBrg", "PAKU"}, {"Qty", "1"}, {"Keterangan", "c"}});
    exec("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2024-04-01', 1)");
    for (bool isVoid : {true, false}) {
        f.dialogs.clear();
        select(c);
        isVoid ? list->VoidRecord() : list->DeleteRecord();
        EXPECT_EQ(warnings(), QStringList{"Penyesuaian stock " + c + " sudah diposting."});
        EXPECT_TRUE(questions().isEmpty());
    }
    EXPECT_EQ(headers().last(), c + "|0|0|0");
}

// The slip shows the adjustment; a look in the preview counts nothing, a saved Excel file
// counts one print with its log row.
TEST_F(StockAdjustmentWindow, SlipIsLaidOutAndOnlyAPrintOrExportCounts)
{
    inWindow(list->ActionNew, [&](Input& w) {
        w.EditKeterangan->setPlainText("Opname Maret");
        line(w, {{"KdMBrg", "PAKU"}, {"Qty", "3"}, {"HrgStn", "1250"}, {"Keterangan", "Rak A"}});
        line(w, {{"KdMBrg", "BAUT"}, {"Nilai", "500"}, {"Keterangan", ""}});
        w.Lines->setData(w.Lines->index(1, column(w, "Keterangan")), "Nilai");
        w.ActionSave->trigger();
        EXPECT_FALSE(w.isVisible()) << qPrintable(warnings().join("; "));
    });
    QStringList texts;
    whenModal([&](QWidget*) {
        if (!list->frxReportSlip.pages().empty()) texts = list->frxReportSlip.pages()[0].texts();
    });
    // The acting user's name stands in the slip's statement as a value, quote and all.
    list->ActiveUser.NmMUser = QStringLiteral("D'Arcy \\ \"Dev\"");
    list->PrintRecord(1);
    EXPECT_EQ(list->frxDBDatasetMaster.value(0, "NmMUser").toString(), list->ActiveUser.NmMUser);
    for (const char* t : {"Bukti Penyesuaian Stock", ": PB/24/03/0001", ": 05 Maret 2024", "PT Maju Jaya",
                          "Kode", "Nama Barang", "Qty", "Stn", "Hrg Stn", "SubTotal", "PAKU", "Paku", "3",
                          "PCS", "1.250", "3.750", "Keterangan : Rak A", "BAUT", "500", "Total Qty : ",
                          "Nilai Penyesuaian : ", "4.250", "Opname Maret", "Halaman 1 dari 1"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t << "\n" << qPrintable(texts.join(" | "));
    EXPECT_EQ(headers(), QStringList{"PB/24/03/0001|0|0|0"});

    list->ActionSaveToExcel->trigger();  // the file question cancelled
    EXPECT_EQ(headers(), QStringList{"PB/24/03/0001|0|0|0"});
    QTemporaryDir dir;
    f.dialogs.fileNames = {dir.filePath("penyesuaian.xlsx")};
    list->ActionSaveToExcel->trigger();
    EXPECT_TRUE(QFile::exists(dir.filePath("penyesuaian.xlsx")));
    EXPECT_EQ(headers(), QStringList{"PB/24/03/0001|0|0|1"});
    ombrit::test::XlsxReadBack book(dir.filePath("penyesuaian.xlsx"));
    ASSERT_TRUE(book.ok());
    QStringList cells;
    for (const QString& ref : book.refs())
        cells << book.cell(ref).text;
    for (const char* t : {"Bukti Penyesuaian Stock", ": PB/24/03/0001", "PAKU", "Paku", "Keterangan : Rak A"})
        EXPECT_TRUE(cells.contains(QString::fromUtf8(t))) << t << "\n" << qPrintable(cells.join(" | "));
    const QString id = scalarText("SELECT IdTPenyesuaian FROM qoINTPenyesuaian");
    EXPECT_EQ(logs(), (QStringList{"IPY|" + id + "|Create", "IPY|" + id + "|Print"}));
    EXPECT_EQ(list->CurrentField("BuktiTPenyesuaian").AsString(), "PB/24/03/0001");
}

}  // namespace
