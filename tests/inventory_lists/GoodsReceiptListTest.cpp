// The goods receipt list (menu 111): closing and re-opening by hand and what that changes,
// who may do it, the open, void and delete rules, the lists it opens, and the receipt's slip.
#include <QAction>
#include <QTemporaryDir>

#include "inventory/qoINTLPB.h"
#include "deliveries/qoINTLPBForm.h"
#include "deliveries/qoINTLPBInputForm.h"
#include "deliveries/qoINTSJForm.h"
#include "deliveries/qoDLWindows.h"
#include "inventory/qoINWindows.h"
#include "shell/MainFormRegistry.h"
#include "tests/inventory_lists/ListFixture.h"

using namespace ombrit::test;

namespace {

class GoodsReceiptList : public InventoryListFixture {
protected:
    int receipt(const QString& bukti, int jenis, int qty, const QString& columns = QString(),
                const QString& values = QString())
    {
        const bool supplier = jenis == 0;
        return document("qoINTLPB", "TLPB", bukti, jenis, qty,
                        supplier ? "IdMSup" + (columns.isEmpty() ? QString() : ", " + columns)
                                 : "IdMCust" + (columns.isEmpty() ? QString() : ", " + columns),
                        QString::number(supplier ? sup : cust) + (values.isEmpty() ? QString() : ", " + values));
    }
    // The receipts the pickers of purchases and sales returns offer.
    QStringList offered()
    {
        TDBTLPB db(nullptr, &g);
        QString sql;
        EXPECT_TRUE(db.BuildListSql(true, true, true, -1, QString(), -1, true, QDate(), sql));
        return column(g, "SELECT BuktiTLPB FROM (" + sql + ") o ORDER BY BuktiTLPB");
    }
    QString status(int id) { return scalarText(QString("SELECT StatusTLPB FROM qoINTLPB WHERE IdTLPB = %1").arg(id)); }
};

// Closing a receipt takes its open remainder out of the stock and out of the pickers; opening
// it again brings both back. Each asks first, a No changes nothing, and neither writes a log row.
TEST_F(GoodsReceiptList, ClosingAndReopeningChangeTheOpenFigures)
{
    const int id = receipt("LPB/24/03/0001", 0, 5);
    receipt("LPB/24/03/0002", 0, 2);
    auto list = openList<TFormqoINTLPB>(111, dev);
    select(*list, "BuktiTLPB", "LPB/24/03/0001");
    EXPECT_TRUE(list->ActionTutup->isVisible() && list->ActionTutup->isEnabled());
    EXPECT_FALSE(list->ActionBuka->isVisible());
    EXPECT_EQ(stock(), 7);
    EXPECT_EQ(offered(), (QStringList{"LPB/24/03/0001", "LPB/24/03/0002"}));

    list->ActionTutup->trigger();  // answered No
    EXPECT_EQ(questions(), QStringList{"Apakah anda yakin data Penerimaan Barang No. 'LPB/24/03/0001' akan ditutup ?"});
    EXPECT_EQ(status(id), "0");

    f.dialogs.answers = {TqoDialogService::Yes};
    list->ActionTutup->trigger();
    EXPECT_EQ(status(id), "1");
    EXPECT_EQ(list->CurrentField("BuktiTLPB").AsString(), "LPB/24/03/0001");
    EXPECT_EQ(list->CurrentField("IsTutup").AsInteger(), 1);
    EXPECT_EQ(stock(), 2) << "a closed receipt's remainder no longer counts";
    EXPECT_EQ(offered(), QStringList{"LPB/24/03/0002"});
    EXPECT_FALSE(list->ActionTutup->isVisible());
    EXPECT_TRUE(list->ActionBuka->isVisible() && list->ActionBuka->isEnabled());

    f.dialogs.clear();
    f.dialogs.answers = {TqoDialogService::Yes};
    list->ActionBuka->trigger();
    EXPECT_EQ(questions(), QStringList{"Apakah anda yakin data Penerimaan Barang No. 'LPB/24/03/0001' akan dibuka ?"});
    EXPECT_EQ(status(id), "0");
    EXPECT_EQ(stock(), 7);
    EXPECT_EQ(offered(), (QStringList{"LPB/24/03/0001", "LPB/24/03/0002"}));
    EXPECT_TRUE(logs().isEmpty());
}

// Only a user with the re-edit right closes, and only a receipt that is live, not realised
// and not lent goods coming back; the rule is asked again when the action runs.
TEST_F(GoodsReceiptList, WhoMayCloseWhichReceipt)
{
    receipt("LPB/A-OPEN", 0, 5);
    purchase("BL/1", receipt("LPB/B-REALISED", 0, 4), 4);
    receipt("LPB/C-LENT", 2, 3);
    exec(QString("UPDATE qoINTLPB SET Void = 1 WHERE IdTLPB = %1").arg(receipt("LPB/D-VOID", 0, 1)));
    const TMUser noReedit = clerk(111, {1, 2, 3, 4, 5});
    const struct {
        const char* bukti;
        bool developer;
        bool enabled;
    } cases[] = {
        {"LPB/A-OPEN", true, true},
        {"LPB/B-REALISED", true, false},  // realised: its state is the purchases'
        {"LPB/C-LENT", true, false},      // lent goods back never by hand
        {"LPB/D-VOID", true, false},
        {"LPB/A-OPEN", false, false},     // no re-edit right
    };
    for (const auto& c : cases) {
        auto list = openList<TFormqoINTLPB>(111, c.developer ? dev : noReedit);
        select(*list, "BuktiTLPB", c.bukti);
        EXPECT_EQ(list->ActionTutup->isEnabled(), c.enabled) << c.bukti << c.developer;
        EXPECT_FALSE(list->ActionBuka->isEnabled()) << c.bukti;
    }

    // Enabled for the Developer; another user took over since: nothing is asked or written.
    auto list = openList<TFormqoINTLPB>(111, dev);
    select(*list, "BuktiTLPB", "LPB/A-OPEN");
    ASSERT_TRUE(list->ActionTutup->isEnabled());
    list->ActiveUser = noReedit;
    f.dialogs.answers = {TqoDialogService::Yes};
    list->CloseRecord(true);
    EXPECT_TRUE(questions().isEmpty());
    EXPECT_EQ(scalarText("SELECT StatusTLPB FROM qoINTLPB WHERE BuktiTLPB = 'LPB/A-OPEN'"), "0");
}

// Edit opens a closed, void or used receipt for viewing; a purchase, even a void one, keeps a
// receipt from being deleted while a void one lets it be voided; deleting a void receipt
// leaves the stock alone; the selection moves to the previous row after the last one.
TEST_F(GoodsReceiptList, OpenVoidAndDeleteRules)
{
    const int used = receipt("LPB/1", 0, 5);
    purchase("BL/VOID", used, 2, true);
    const int closed = receipt("LPB/2", 0, 3);
    exec(QString("UPDATE qoINTLPB SET StatusTLPB = 1 WHERE IdTLPB = %1").arg(closed));
    const int plain = receipt("LPB/3", 0, 4);
    auto list = openList<TFormqoINTLPB>(111, dev);

    for (const auto& [bukti, mode] : QList<std::pair<QString, int>>{{"LPB/1", 3}, {"LPB/2", 3}, {"LPB/3", 2}}) {
        int opened = 0;
        whenModalIs<TFormqoINTLPBInput>([&](TFormqoINTLPBInput* w) { opened = w->Mode; });
        select(*list, "BuktiTLPB", bukti);
        list->OpenRecord(2);
        EXPECT_EQ(opened, mode) << qPrintable(bukti);
    }

    select(*list, "BuktiTLPB", "LPB/1");
    f.dialogs.clear();
    list->DeleteRecord();
    EXPECT_EQ(warnings(), QStringList{"Penerimaan barang LPB/1 sudah pernah digunakan pada transaksi pembelian BL/VOID."});
    EXPECT_TRUE(questions().isEmpty());

    f.dialogs.clear();
    f.dialogs.answers = {TqoDialogService::Yes};
    const int before = stock();
    list->VoidRecord();
    EXPECT_EQ(questions(), QStringList{"Apakah anda yakin data Penerimaan Barang No. 'LPB/1' akan dibatalkan ?"});
    EXPECT_EQ(scalarText(QString("SELECT Void FROM qoINTLPB WHERE IdTLPB = %1").arg(used)), "1");
    EXPECT_EQ(stock(), before - 5);
    EXPECT_EQ(list->CurrentField("BuktiTLPB").AsString(), "LPB/1");

    // The void receipt, now without its purchase, is deleted without taking stock back again.
    exec("DELETE FROM qoAPTBeli");
    exec("DELETE FROM qoAPTBeliD");
    list->RefreshLocate("IdTLPB", used);
    f.dialogs.answers = {TqoDialogService::Yes};
    list->DeleteRecord();
    EXPECT_EQ(stock(), before - 5);
    EXPECT_EQ(list->CurrentField("BuktiTLPB").AsString(), "LPB/2");

    select(*list, "BuktiTLPB", "LPB/3");
    f.dialogs.answers = {TqoDialogService::Yes};
    list->DeleteRecord();
    EXPECT_EQ(list->CurrentField("BuktiTLPB").AsString(), "LPB/2") << "after the last row, the one before it";
    EXPECT_EQ(stock(), before - 5 - 4);
    EXPECT_EQ(logs(), (QStringList{QString("IPB|%1|Void").arg(used), QString("IPB|%1|Delete").arg(used),
                                   QString("IPB|%1|Delete").arg(plain)}));
}

// The lists around a receipt: shown by the user's rights on their menus, enabled only where
// the window exists; the lending note's list opens on the receipt's note, and a receipt
// without one is told so.
TEST_F(GoodsReceiptList, LinkedListsOpenOnTheReceiptsDocuments)
{
    RegisterInventoryModule();
    RegisterDeliveriesModule();
    document("qoINTSJ", "TSJ", "SJ/24/III/0007", 2, 6, "IdMCust", QString::number(cust));
    const int note = last("qoINTSJ", "IdTSJ");
    document("qoINTSJ", "TSJ", "SJ/24/III/0008", 2, 1, "IdMCust", QString::number(cust));
    receipt("LPB/LENT", 2, 6, "IdTSJ", QString::number(note));
    receipt("LPB/PLAIN", 0, 1);

    const TMUser clerkUser = clerk(111, {1, 2});
    grant(g, clerkUser.IdMLevel, 112, 8);
    auto list = openList<TFormqoINTLPB>(111, clerkUser);
    select(*list, "BuktiTLPB", "LPB/LENT");
    QAction* showTSJ = list->findChild<QAction*>("ActionShowTSJ");
    QAction* showTPO = list->findChild<QAction*>("ActionShowTPO");
    ASSERT_TRUE(showTSJ && showTPO);
    EXPECT_TRUE(showTSJ->isVisible() && showTSJ->isEnabled());
    EXPECT_FALSE(showTPO->isVisible()) << "no right on the purchase-order menu";
    auto devList = openList<TFormqoINTLPB>(111, dev);
    QAction* devTPO = devList->findChild<QAction*>("ActionShowTPO");
    EXPECT_TRUE(devTPO->isVisible());
    EXPECT_EQ(devTPO->isEnabled(), static_cast<bool>(MainWindowFactory(211)));

    QStringList shown;
    whenModalIs<TFormqoINTSJ>([&](TFormqoINTSJ* sj) {
        EXPECT_EQ(sj->PresetField1, "BuktiTSJ");
        for (int r = 0; r < sj->DataSource->rowCount(); ++r)
            shown << sj->DataSource->Value(r, "BuktiTSJ").toString();
        sj->reject();
    });
    showTSJ->trigger();
    EXPECT_EQ(shown, QStringList{"SJ/24/III/0007"});
    EXPECT_EQ(list->CurrentField("BuktiTLPB").AsString(), "LPB/LENT");

    select(*list, "BuktiTLPB", "LPB/PLAIN");
    showTSJ->trigger();
    EXPECT_EQ(infos(), QStringList{"Data Surat Jalan untuk Penerimaan Barang LPB/PLAIN tidak ada."});
}

// The slip on half a page: the receipt's kind decides its reference and party rows; a look in
// the preview counts nothing, an export counts one print with its log row.
TEST_F(GoodsReceiptList, SlipOnHalfAPageAndOnlyAPrintCounts)
{
    const int id = receipt("LPB/24/03/0009", 0, 1250, "Keterangan", "'Datang pagi'");
    exec(QString("INSERT INTO qoAPTPO (BuktiTPO, TglTPO, IdMSup) VALUES ('PO/77', '2024-03-01', %1)").arg(sup));
    exec(QString("UPDATE qoINTLPB SET IdTPO = %1 WHERE IdTLPB = %2").arg(last("qoAPTPO", "IdTPO")).arg(id));
    auto list = openList<TFormqoINTLPB>(111, dev);
    select(*list, "BuktiTLPB", "LPB/24/03/0009");
    QStringList texts;
    QSizeF page;
    whenModal([&](QWidget*) {
        const auto& pages = list->frxReportSlip.pages();
        if (!pages.empty()) {
            texts = pages[0].texts();
            page = QSizeF(pages[0].width, pages[0].height);
        }
    });
    list->PrintRecord(1);
    EXPECT_EQ(page, QSizeF(210, 148.5));
    for (const char* t : {"Bukti Penerimaan Barang", "PT Maju Jaya", ": LPB/24/03/0009", ": 05 Maret 2024", "No. PO",
                          ": PO/77", "Supplier", ": Supplier Satu", "Kode", "Nama Barang", "Qty", "Stn", "PAKU", "Paku",
                          "1.250", "PCS", "Total Qty :", "Datang pagi", "Halaman 1 dari 1"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t << "\n" << qPrintable(texts.join(" | "));
    EXPECT_EQ(scalarText("SELECT CountPrint FROM qoINTLPB WHERE BuktiTLPB = 'LPB/24/03/0009'"), "0");
    EXPECT_TRUE(logs().isEmpty());

    QTemporaryDir dir;
    f.dialogs.fileNames = {dir.filePath("lpb.xlsx")};
    list->ActionSaveToExcel->trigger();
    EXPECT_TRUE(QFile::exists(dir.filePath("lpb.xlsx")));
    EXPECT_EQ(scalarText("SELECT CountPrint FROM qoINTLPB WHERE BuktiTLPB = 'LPB/24/03/0009'"), "1");
    EXPECT_EQ(logs(), QStringList{QString("IPB|%1|Print").arg(id)});
}

}  // namespace
