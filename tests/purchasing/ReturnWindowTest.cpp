// The purchase-return windows on the real server: drawn from a purchase (nothing goes back
// until typed, the header following the lines) and from a delivery note back to the supplier
// (its open quantities), a return of nothing refused, an over-return refused inside the save
// with the input kept (also when two workstations give back from one purchase at once), the
// date and rate rules, the negative-stock question, what the purchase still has to give back
// after it, and the list's slip, void and linked lists.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <memory>

#include "forms/qoExtEdits.h"
#include "forms/qoItemCalcLink.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/query/qoQuery.h"
#include "platform/data/qoMemDataSet.h"
#include "platform/report/ReportPreview.h"
#include "purchasing/qoAPTBeliForm.h"
#include "purchasing/qoAPTRBeliForm.h"
#include "purchasing/qoAPTRBeliInputForm.h"
#include "deliveries/qoDLWindows.h"
#include "purchasing/qoPUWindows.h"
#include "tests/inventory_lists/ListFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/EntryLines.h"
#include "tests/support/ReportRun.h"
#include "tests/support/SaveAgain.h"

using namespace ombrit::test;

namespace {

constexpr int kMenu = 213;

class PurchaseReturnWindow : public InventoryListFixture {
protected:
    int beli = 0, beliLine = 0;

    void SetUp() override
    {
        InventoryListFixture::SetUp();
        for (const char* t : {"qoAPTRBeli", "qoAPTRBeliD", "qoAPTBHut", "qoAPTBHutDI", "qoAPTKorHut", "qoAPTKorHutD",
                              "qoGLMCurrency", "qoGLTKurs", "qoSYCounter"})
            ASSERT_TRUE(exec(QStringLiteral("DELETE FROM ") + QLatin1String(t)));
        ASSERT_TRUE(exec("INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency, IsDefault, Aktif) VALUES "
                         "(1, 'IDR', 'Rupiah', 1, 1), (2, 'USD', 'Dollar', 0, 1)"));
        ASSERT_TRUE(exec("INSERT INTO qoGLTKurs (IdMCurrency, TglTKurs, IdMCurrencyDefault, Kurs) VALUES "
                         "(2, '2024-01-01', 1, 15000)"));
        ASSERT_TRUE(exec("UPDATE qoAPMSup SET IdMCurrencyDefault = 2, CaraBayar = 2, CaraBayarTempo = 30"));
    }

    // A purchase in dollars at 14,000 of 5 March 2024, 45 days: Qty PAKU at Price less 10 %,
    // 11 % tax. Its first line in beliLine.
    int bought(const QString& bukti, qint64 qty = 10, qint64 price = 100)
    {
        const qint64 sub = qty * price * 9 / 10, ppn = sub * 11 / 100;
        EXPECT_TRUE(exec(QString("INSERT INTO qoAPTBeli (BuktiTBeli, TglTBeli, IdMSup, IdMCurrency, Kurs, CaraBayar, "
                                 "CaraBayarTempo, Bruto, DPP, PPNP, PPNV, Netto) VALUES (%1, '2024-03-05', %2, 2, 14000, "
                                 "2, 45, %3, %3, 11, %4, %5)")
                             .arg(SqlStr(bukti))
                             .arg(sup)
                             .arg(sub)
                             .arg(ppn)
                             .arg(sub + ppn)));
        const int id = last("qoAPTBeli", "IdTBeli");
        EXPECT_TRUE(exec(QString("INSERT INTO qoAPTBeliD (IdTBeli, IdMBrg, Qty, HrgStn, DiscP, DiscV, SubTotal) VALUES "
                                 "(%1, %2, %3, %4, 10, %5, %6)")
                             .arg(id)
                             .arg(paku)
                             .arg(qty)
                             .arg(price)
                             .arg(price / 10)
                             .arg(sub)));
        beliLine = last("qoAPTBeliD", "IdTBeliD");
        return id;
    }
    std::unique_ptr<TFormqoAPTRBeliInput> open(TTRBeli& r, int mode = 1)
    {
        if (mode == 1) r.TglTRBeli = QDateTime(QDate(2024, 3, 6), QTime(0, 0));
        std::unique_ptr<TFormqoAPTRBeliInput> w(CreateForm<TFormqoAPTRBeliInput>(nullptr, &g, &dev, kMenu, &r, mode));
        showActive(w.get());
        return w;
    }
    static void leave(TqoEdit* e, const QString& text)
    {
        e->setText(text);
        emit e->editingFinished();
    }
    static QStringList lines(TFormqoAPTRBeliInput& w)
    {
        QStringList out;
        TqoMemDataSet& ds = *w.ClientDataSet;
        for (int row = 0; row < ds.RecordCount(); ++row)
            out << QStringList{ds.Value(row, ds.FieldIndex("KdMBrg")).toString(),
                               ds.Value(row, ds.FieldIndex("Qty")).toString(),
                               Currency::fromRaw(ds.Value(row, ds.FieldIndex("SubTotal")).toLongLong()).toSql()}
                       .join('|');
        return out;
    }
    static bool setQty(TFormqoAPTRBeliInput& w, int qty)
    {
        TqoMemDataSet& ds = *w.ClientDataSet;
        ds.First();
        ds.Edit();
        ds.FieldByName("Qty").SetAsInteger(qty);
        return ds.Post();
    }
    bool save(TFormqoAPTRBeliInput& w)
    {
        f.dialogs.clear();
        w.ActionSave->trigger();
        return !w.isVisible();
    }
    // What the purchase's lines still have to give back, as its returnable quantity shows it.
    int purchaseOpen(int idTBeli)
    {
        TDBTBeliD d(nullptr, &g);
        QString sql;
        EXPECT_TRUE(d.BuildSaldoSql(QString(), 0, sql));
        return openQty(sql + " WHERE TBeliD.IdTBeli = " + QString::number(idTBeli));
    }
    int openQty(const QString& sql)
    {
        TqoQuery q(nullptr, g.Connection);
        EXPECT_TRUE(q.OpenSQL(sql));
        return q.Eof() ? -1 : int(q.FieldByName("QtySaldo").AsInteger());
    }
    int returnCount() { return scalarText("SELECT COUNT(*) FROM qoAPTRBeli").toInt(); }
};

// From a purchase: its line at Qty 0 and SubTotal 0 and the header following the lines, so an
// untouched return is refused; the quantity typed is what is saved, in the purchase's currency,
// rate and terms; the stock and the purchase's returnable quantity follow. A second return
// over what is left is refused inside the save with its input kept, as are a date before the
// purchase and a rate of 0; the same date passes.
TEST_F(PurchaseReturnWindow, FromAPurchaseOverReturnDateAndRate)
{
    beli = bought("BL/24/03/0001");
    const int line = beliLine;
    bought("BL/24/03/0002");  // more stock of the item: no stock question below
    EXPECT_EQ(stock(), 20);

    TTRBeli r;
    auto w = open(r);
    EXPECT_EQ(w->windowTitle(), "Retur Pembelian");
    // A new return: the number drawn at the save, cash without DP or tempo, rate 1, 11 % tax.
    EXPECT_EQ(w->EditBukti->text().toUpper(), TFormqoTransInput::AutoGenerateText.toUpper());
    EXPECT_EQ(w->ComboBoxCaraBayar->currentIndex(), 0);
    EXPECT_TRUE(w->EditCaraBayarDPP->isHidden() && w->EditCaraBayarTempo->isHidden());
    EXPECT_EQ(w->EditKurs->Value(), 1);
    EXPECT_EQ(w->EditPPNP->CurrencyValue(), Currency(11));
    leave(w->EditBuktiTBeli, "BL/24/03/0001");
    EXPECT_TRUE(warnings().isEmpty()) << qPrintable(warnings().join('\n'));
    EXPECT_EQ(lines(*w), QStringList{"PAKU|0|0"});
    EXPECT_EQ(w->Calc->Totals.Netto, Currency(0)) << "a return of nothing is worth nothing";
    EXPECT_EQ(w->Supplier->Edit->text(), "SUP-1");
    EXPECT_TRUE(w->Supplier->Edit->ReadOnly());
    EXPECT_EQ(w->EditKurs->Value(), 14000);
    EXPECT_EQ(w->ComboBoxCaraBayar->currentIndex(), 2);

    EXPECT_FALSE(save(*w));
    EXPECT_EQ(warnings(), QStringList{"Field Detail Barang harus diisi."});
    EXPECT_EQ(lines(*w), QStringList{"PAKU|0|0"}) << "the input stays";
    EXPECT_EQ(returnCount(), 0);

    ASSERT_TRUE(setQty(*w, 3)) << qPrintable(w->ClientDataSet->LastError());
    // 3 x (100 - 10) and 11 % tax.
    EXPECT_EQ(lines(*w), QStringList{"PAKU|3|270"});
    EXPECT_EQ(w->Calc->Totals.Netto, *Currency::parse(QStringLiteral("299.7")));
    ASSERT_TRUE(save(*w)) << qPrintable(warnings().join('\n'));
    EXPECT_EQ(rows(g, QString("SELECT r.BuktiTRBeli, r.IdTBeli = %1, r.IdTSJ, r.IdMSup = %2, r.IdMCurrency, Round(r.Kurs), "
                              "r.CaraBayar, r.CaraBayarTempo, Round(r.Bruto, 2), Round(r.Netto, 2), d.IdTBeliD = %3, d.Qty "
                              "FROM qoAPTRBeli r JOIN qoAPTRBeliD d ON (d.IdTRBeli = r.IdTRBeli)")
                          .arg(beli)
                          .arg(sup)
                          .arg(line)),
              QStringList{"RB/24/03/0001|1|0|1|2|14000|2|45|270.00|299.70|1|3"});
    EXPECT_EQ(stock(), 17) << "a return without a delivery note sends the goods out";
    EXPECT_EQ(purchaseOpen(beli), 7);

    TTRBeli second;
    auto w2 = open(second);
    leave(w2->EditBuktiTBeli, "BL/24/03/0001");
    ASSERT_TRUE(setQty(*w2, 8));
    EXPECT_FALSE(save(*w2));
    EXPECT_EQ(warnings(), QStringList{"Jumlah Barang PAKU tidak boleh lebih besar dari 7 yang masih bisa diretur."});
    EXPECT_TRUE(w2->isVisible());
    EXPECT_EQ(lines(*w2), QStringList{"PAKU|8|720"}) << "the input stays";
    EXPECT_EQ(w2->EditBukti->text().toUpper(), TFormqoTransInput::AutoGenerateText.toUpper());
    EXPECT_EQ(returnCount(), 1);
    EXPECT_EQ(stock(), 17);

    ASSERT_TRUE(setQty(*w2, 7));
    struct Case {
        const char* why;
        QDate date;
        double kurs;
        const char* warning;
    } cases[] = {
        {"a day before the purchase", QDate(2024, 3, 4), 14000,
         "Tanggal retur harus lebih besar dari atau sama dengan tanggal nota."},
        {"a rate of 0", QDate(2024, 3, 5), 0, "Kurs harus lebih besar dari 0."},
    };
    for (const Case& c : cases) {
        w2->EditTgl->setDateTime(c.date.startOfDay());
        w2->EditKurs->SetValue(c.kurs);
        EXPECT_FALSE(save(*w2)) << c.why;
        EXPECT_EQ(warnings(), QStringList{QString::fromLatin1(c.warning)}) << c.why;
    }
    EXPECT_EQ(returnCount(), 1);
    w2->EditKurs->SetValue(14000);
    ASSERT_TRUE(save(*w2)) << "the purchase's own date passes: " << qPrintable(warnings().join('\n'));
    EXPECT_EQ(purchaseOpen(beli), 0);
    EXPECT_EQ(stock(), 10);
    EXPECT_EQ(logs(), (QStringList{QString("PRB|%1|Create").arg(r.IdTRBeli), QString("PRB|%1|Create").arg(second.IdTRBeli)}));
}

// From a delivery note back to the supplier that names the purchase: the note's open
// quantity (another return took 1 of 4) at its reference price, the purchase, supplier, rate
// and terms with it and fixed; the note moved the goods, so the return moves none; more than
// the note has left is refused; afterwards the note is no longer offered.
TEST_F(PurchaseReturnWindow, FromADeliveryNoteTakesItsOpenQuantity)
{
    beli = bought("BL/24/03/0001");
    const int note = document("qoINTSJ", "TSJ", "SJ/24/03/0001", 1, 4, "IdTBeli, IdMSup",
                              QString("%1, %2").arg(beli).arg(sup), "IdTBeliD, HrgStnAcuan, DiscPAcuan, DiscVAcuan",
                              QString("%1, 100, 10, 10").arg(beliLine));
    const int noteLine = last("qoINTSJD", "IdTSJD");
    ASSERT_TRUE(exec(QString("INSERT INTO qoAPTRBeli (BuktiTRBeli, TglTRBeli, IdTSJ, IdTBeli, IdMSup) VALUES "
                             "('RB/24/03/0001', '2024-03-06', %1, %2, %3)")
                         .arg(note)
                         .arg(beli)
                         .arg(sup)));
    ASSERT_TRUE(exec(QString("INSERT INTO qoAPTRBeliD (IdTRBeli, IdTSJD, IdTBeliD, IdMBrg, Qty) VALUES (%1, %2, %3, %4, 1)")
                         .arg(last("qoAPTRBeli", "IdTRBeli"))
                         .arg(noteLine)
                         .arg(beliLine)
                         .arg(paku)));
    const int before = stock();

    TTRBeli r;
    auto w = open(r);
    leave(w->EditBuktiTSJ, "SJ/24/03/0001");
    EXPECT_TRUE(warnings().isEmpty()) << qPrintable(warnings().join('\n'));
    EXPECT_EQ(lines(*w), QStringList{"PAKU|3|270"});
    EXPECT_EQ(w->EditBuktiTBeli->text(), "BL/24/03/0001") << "the note's purchase comes with it";
    EXPECT_TRUE(w->EditBuktiTBeli->ReadOnly());
    EXPECT_TRUE(w->Supplier->Edit->ReadOnly());
    EXPECT_EQ(w->EditKurs->Value(), 14000);
    EXPECT_EQ(w->ComboBoxCaraBayar->currentIndex(), 2);
    EXPECT_EQ(w->Calc->Totals.Netto, *Currency::parse(QStringLiteral("299.7")));
    EXPECT_TRUE(questions().isEmpty()) << "the note sent the goods: no stock question";

    // The note emptied (the lines' question answered Yes): its purchase, supplier and lines
    // go, the rate and terms fall back; chosen again, all come back.
    f.dialogs.answers = {TqoDialogService::Yes};
    leave(w->EditBuktiTSJ, "");
    EXPECT_EQ(questions(), QStringList{"Apakah anda yakin data Detail Barang akan dihapus ?"});
    EXPECT_TRUE(lines(*w).isEmpty());
    EXPECT_EQ(w->EditBuktiTBeli->text(), "");
    EXPECT_FALSE(w->EditBuktiTBeli->ReadOnly());
    EXPECT_EQ(w->Supplier->Edit->text(), "");
    EXPECT_EQ(w->EditKurs->Value(), 1);
    EXPECT_EQ(w->ComboBoxCaraBayar->currentIndex(), 0);
    leave(w->EditBuktiTSJ, "SJ/24/03/0001");
    EXPECT_EQ(lines(*w), QStringList{"PAKU|3|270"});
    EXPECT_EQ(w->Supplier->Edit->text(), "SUP-1");
    // The window as the clerk sees it, to be looked at (OMBRIT_REPORT_OUT).
    w->resize(1366, 768);
    w->grab().save(reportPdfPath("ReturPembelian").replace(".pdf", ".png"));

    ASSERT_TRUE(setQty(*w, 4));
    EXPECT_FALSE(save(*w));
    EXPECT_EQ(warnings(), QStringList{"Jumlah Barang PAKU tidak boleh lebih besar dari 3 yang masih bisa diretur."});
    ASSERT_TRUE(setQty(*w, 3));
    ASSERT_TRUE(save(*w)) << qPrintable(warnings().join('\n'));
    EXPECT_EQ(rows(g, QString("SELECT r.BuktiTRBeli, r.IdTSJ = %1, r.IdTBeli = %2, Round(r.Netto, 2), d.IdTSJD = %3, "
                              "d.IdTBeliD = %4, d.Qty FROM qoAPTRBeli r JOIN qoAPTRBeliD d ON (d.IdTRBeli = r.IdTRBeli) "
                              "WHERE r.IdTRBeli = %5")
                          .arg(note)
                          .arg(beli)
                          .arg(noteLine)
                          .arg(beliLine)
                          .arg(r.IdTRBeli)),
              QStringList{"RB/24/03/0002|1|1|299.70|1|1|3"});
    EXPECT_EQ(stock(), before) << "the delivery note moved the goods";
    EXPECT_EQ(purchaseOpen(beli), 6);

    TTRBeli again;
    auto w2 = open(again);
    leave(w2->EditBuktiTSJ, "SJ/24/03/0001");
    EXPECT_EQ(warnings(), QStringList{"No. SJ SJ/24/03/0001 tidak ada."}) << "nothing of it is open";
}

// A typed return without delivery note: a stocked line that would take the stock below 0 is
// asked about (No refuses the line), asked again at the save, and saved after two Yes.
TEST_F(PurchaseReturnWindow, NegativeStockIsAskedWithoutADeliveryNote)
{
    bought("BL/24/03/0001", 2);
    TTRBeli r;
    auto w = open(r);
    w->Supplier->Edit->setFocus();
    w->Supplier->Edit->setText("SUP-1");
    w->EditKeterangan->setFocus();
    EXPECT_EQ(w->EditKurs->Value(), 15000) << "the supplier's currency at its newest rate";
    const QString question = "Stock saat ini 2. Stock Barang lebih kecil dari 0. Dilanjutkan ?\n(sisa stock menjadi -3)";
    f.dialogs.clear();
    TypeLine(*w, {{"KdMBrg", "PAKU"}, {"Qty", "5"}, {"HrgStn", "100"}});
    EXPECT_FALSE(w->ClientDataSet->Post());
    EXPECT_EQ(questions(), QStringList{question});
    f.dialogs.clear();
    f.dialogs.answers = {TqoDialogService::Yes, TqoDialogService::Yes};
    ASSERT_TRUE(w->ClientDataSet->Post());
    w->ActionSave->trigger();
    ASSERT_FALSE(w->isVisible()) << qPrintable(warnings().join('\n'));
    EXPECT_EQ(questions(), (QStringList{question, question}));
    EXPECT_EQ(stock(), -3);
}

// A stock summed past 2,147,483,647 (purchases saved before a save weighed the range) is read
// whole, not wrapped to a negative figure: a typed return of the item is no shortage, is
// saved without a question, and the stock follows it back towards the range.
TEST_F(PurchaseReturnWindow, AStockPastTheQuantityRangeIsReadWhole)
{
    bought("BL/24/03/0001", 140);
    bought("BL/24/03/0002", 2147483647);
    EXPECT_EQ(stock(), Q_INT64_C(2147483787));
    TTRBeli r;
    auto w = open(r);
    w->Supplier->Edit->setFocus();
    w->Supplier->Edit->setText("SUP-1");
    w->EditKeterangan->setFocus();
    f.dialogs.clear();
    TypeLine(*w, {{"KdMBrg", "PAKU"}, {"Qty", "10"}, {"HrgStn", "100"}});
    ASSERT_TRUE(w->ClientDataSet->Post());
    w->ActionSave->trigger();
    EXPECT_FALSE(w->isVisible()) << qPrintable(warnings().join('\n'));
    EXPECT_EQ(questions(), QStringList());
    EXPECT_EQ(stock(), Q_INT64_C(2147483777));
}

// The list: the slip of a return of tens of billions (at the rate, over half the range of
// money) printed from the preview, counted once; the lists around it (none for a missing
// delivery note); the void gives the stock and the purchase's quantity back.
TEST_F(PurchaseReturnWindow, ListPrintsLinksAndVoids)
{
    RegisterPurchasingModule();
    RegisterDeliveriesModule();
    ASSERT_TRUE(exec("UPDATE qoAPMSup SET NmMSup = 'PT Pemasok Bahan Bangunan Dan Perkakas Teknik Nusantara Sejahtera'"));
    beli = bought("BL/24/03/0001", 2000, 25000000);
    TTRBeli r;
    auto w = open(r);
    leave(w->EditBuktiTBeli, "BL/24/03/0001");
    ASSERT_TRUE(setQty(*w, 1500));
    ASSERT_TRUE(save(*w)) << qPrintable(warnings().join('\n'));

    auto list = openList<TFormqoAPTRBeli>(kMenu, dev);
    EXPECT_EQ(list->windowTitle(), "Retur Pembelian");
    select(*list, "BuktiTRBeli", "RB/24/03/0001");
    const QString pdf = reportPdfPath("SlipTRBeli");
    whenModalIs<ReportPreview>([&](ReportPreview* preview) { EXPECT_TRUE(preview->exportPdf(pdf)); });
    list->PrintRecord(0);
    const QString out = pdfText(pdf);
    // 1.500 x 22.500.000 = 33.750.000.000 and 11 % tax.
    for (const char* t : {"Retur Pembelian", "RB/24/03/0001", "06 Maret 2024", "BL/24/03/0001", "Nusantara Sejahtera",
                          "Jl. Beli 1", "USD", "PAKU", "25.000.000", "33.750.000.000,00", "3.712.500.000",
                          "37.462.500.000", "PT Maju Jaya"})
        EXPECT_TRUE(out.contains(QString::fromUtf8(t)) || bare(out).contains(bare(QString::fromUtf8(t))))
            << t << "\n" << qPrintable(out);
    EXPECT_EQ(scalarText("SELECT CountPrint FROM qoAPTRBeli"), "1");

    f.dialogs.clear();
    list->findChild<QAction*>("ActionShowTSJ")->trigger();
    EXPECT_EQ(infos(), QStringList{"Data Surat Jalan untuk Retur Pembelian RB/24/03/0001 tidak ada."});
    QStringList shown;
    whenModalIs<TFormqoAPTBeli>([&](TFormqoAPTBeli* beliList) {
        for (int row = 0; row < beliList->DataSource->rowCount(); ++row)
            shown << beliList->DataSource->Value(row, "BuktiTBeli").toString();
        beliList->reject();
    });
    list->findChild<QAction*>("ActionShowTBeli")->trigger();
    EXPECT_EQ(shown, QStringList{"BL/24/03/0001"});

    EXPECT_EQ(purchaseOpen(beli), 500);
    f.dialogs.clear();
    f.dialogs.answers = {TqoDialogService::Yes};
    list->VoidRecord();
    EXPECT_EQ(questions(), QStringList{"Apakah anda yakin data Retur Pembelian No. 'RB/24/03/0001' akan dibatalkan ?"});
    EXPECT_EQ(purchaseOpen(beli), 2000);
    EXPECT_EQ(stock(), 2000);
    EXPECT_EQ(logs(), (QStringList{QString("PRB|%1|Create").arg(r.IdTRBeli), QString("PRB|%1|Print").arg(r.IdTRBeli),
                                   QString("PRB|%1|Void").arg(r.IdTRBeli)}));
}

// ---- two workstations ----------------------------------------------------------------------

// A workstation in a child process, for each purchase "BL-<round>" in turn: "edit" raises
// its stored return "RB-<round>" to 6, "new" enters another return of 5 from it; saved as the
// clerk saves (again after a conflict on a cluster); a refused save is left.
const bool kReturnWorkstation = RegisterChildRole(QStringLiteral("purchase-return-workstation"), [](const QStringList& Args) {
    const QString kind = Args.value(0);
    const bool edit = kind == "edit";
    const int purchases = Args.value(1).toInt();
    ScriptedDialogs dialogs;
    Workstation ws;
    if (!ws.connect() || !ReadyThenWait()) return 100;
    TMUser user;
    TDBMUser(nullptr, ws.global.get()).GetById(TDBMUser::DeveloperId, user);
    TDBTRBeli returns(nullptr, ws.global.get());
    SaveAgain again(ws.global->Connection);
    for (int round = 1; round <= purchases; ++round)
        again([&] {
            TTRBeli r;
            r.TglTRBeli = QDateTime(QDate(2024, 3, 6), QTime(0, 0));
            if (edit) {
                TqoQuery q(nullptr, ws.global->Connection);
                if (!q.OpenSQL("SELECT IdTRBeli FROM qoAPTRBeli WHERE BuktiTRBeli = 'RB-" + QString::number(round) + "'") ||
                    q.Eof() || !returns.GetById(int(q.FieldByName("IdTRBeli").AsInteger()), r))
                    return false;
            }
            std::unique_ptr<TFormqoAPTRBeliInput> w(
                CreateForm<TFormqoAPTRBeliInput>(nullptr, ws.global.get(), &user, kMenu, &r, edit ? 2 : 1));
            showActive(w.get());
            if (!edit) {
                w->EditBuktiTBeli->setText("BL-" + QString::number(round));
                emit w->EditBuktiTBeli->editingFinished();
            }
            TqoMemDataSet& ds = *w->ClientDataSet;
            ds.First();
            ds.Edit();
            ds.FieldByName("Qty").SetAsInteger(edit ? 6 : 5);
            ds.Post();
            // A tax typed on the return, as its editor's leave takes it.
            if (kind == "tax") {
                w->Calc->CalcTotal(qoItemCalc::EditedPPNV, Currency(60));
                w->Calc->ShowTotals(qoItemCalc::EditedPPNV);
            }
            w->ActionSave->trigger();
            return !w->isVisible();
        });
    return 0;
});

// Purchases of 10, each with a return of 1: one workstation raises that return to 6 while
// another enters a new return of 5 from the same purchase, at the same moment, 20 rounds. The
// edit draws no number, so only the purchase's lock row orders the two: one is saved and the
// other refused, 6 given back of each purchase, never 11.
TEST_F(PurchaseReturnWindow, TwoReturnsOfOnePurchaseNeverGiveBackMoreThanWasBought)
{
    constexpr int kRounds = 20;
    for (int round = 1; round <= kRounds; ++round) {
        const int id = bought("BL-" + QString::number(round));
        ASSERT_TRUE(exec(QString("INSERT INTO qoAPTRBeli (BuktiTRBeli, TglTRBeli, IdTBeli, IdMSup, IdMCurrency, Kurs) "
                                 "VALUES ('RB-%1', '2024-03-06', %2, %3, 2, 14000)")
                             .arg(round)
                             .arg(id)
                             .arg(sup)));
        ASSERT_TRUE(exec(QString("INSERT INTO qoAPTRBeliD (IdTRBeli, IdTBeliD, IdMBrg, Qty, HrgStn, SubTotal) VALUES "
                                 "(%1, %2, %3, 1, 100, 90)")
                             .arg(last("qoAPTRBeli", "IdTRBeli"))
                             .arg(beliLine)
                             .arg(paku)));
    }
    auto children = StartTogether(QStringLiteral("purchase-return-workstation"),
                                  {{"edit", QString::number(kRounds)}, {"new", QString::number(kRounds)}});
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(FinishedFaults(children, 15 * 60 * 1000), QString());
    QStringList expected;
    for (int round = 1; round <= kRounds; ++round) expected << "BL-" + QString::number(round) + "|6";
    EXPECT_EQ(rows(g, "SELECT CONCAT(b.BuktiTBeli, '|', Coalesce(SUM(d.Qty), 0)) FROM qoAPTBeli b JOIN qoAPTBeliD bd "
                      "ON (bd.IdTBeli = b.IdTBeli) LEFT JOIN qoAPTRBeliD d ON (d.IdTBeliD = bd.IdTBeliD) "
                      "LEFT JOIN qoAPTRBeli r ON (r.IdTRBeli = d.IdTRBeli) WHERE r.Hapus = 0 OR r.IdTRBeli IS NULL "
                      "GROUP BY b.IdTBeli ORDER BY b.IdTBeli"),
              expected);
}

// Purchases of 10 charged PPN 99: two workstations each enter a return of 5 with PPN 60 typed,
// at the same moment, 20 rounds. Each alone is within what the purchase has left; the save
// weighs it again under the purchase's lock row, so one is saved and the other refused: never
// 120 of tax given back of the 99 charged.
TEST_F(PurchaseReturnWindow, TwoReturnsOfOnePurchaseNeverGiveBackMoreTaxThanWasCharged)
{
    constexpr int kRounds = 20;
    for (int round = 1; round <= kRounds; ++round) bought("BL-" + QString::number(round));
    auto children = StartTogether(QStringLiteral("purchase-return-workstation"),
                                  {{"tax", QString::number(kRounds)}, {"tax", QString::number(kRounds)}});
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(FinishedFaults(children, 15 * 60 * 1000), QString());
    QStringList expected;
    for (int round = 1; round <= kRounds; ++round) expected << "BL-" + QString::number(round) + "|60.0000|1";
    EXPECT_EQ(rows(g, "SELECT CONCAT(b.BuktiTBeli, '|', Coalesce(SUM(r.PPNV), 0), '|', COUNT(r.IdTRBeli)) FROM qoAPTBeli b "
                      "LEFT JOIN qoAPTRBeli r ON (r.IdTBeli = b.IdTBeli AND r.Hapus = 0 AND r.Void = 0) "
                      "GROUP BY b.IdTBeli ORDER BY b.IdTBeli"),
              expected);
}

// The purchase's number drawn into the return stands whole in its field at the window's own
// size: a supplier's invoice number as typed for the purchase, and the purchase's own shape.
TEST_F(PurchaseReturnWindow, ThePurchasesNumberStandsWholeInItsField)
{
    for (const char* bukti : {"2026/SUP-INV/VIII/0001", "BL/24/03/0001"}) {
        SCOPED_TRACE(bukti);
        bought(QString::fromLatin1(bukti));
        TTRBeli r;
        auto w = open(r);
        leave(w->EditBuktiTBeli, QString::fromLatin1(bukti));
        ASSERT_EQ(lines(*w), QStringList{"PAKU|0|0"}) << qPrintable(warnings().join('\n'));
        QCoreApplication::processEvents();
        EXPECT_TRUE(showsWhole(w->EditBuktiTBeli, QString::fromLatin1(bukti)));
        if (qEnvironmentVariableIsSet("OMBRIT_REPORT_OUT"))  // a picture to look at, when asked
            w->grab().save(QDir(qEnvironmentVariable("OMBRIT_REPORT_OUT"))
                               .filePath(QString("ReturPembelian-%1.png").arg(qstrlen(bukti))));
    }
}

}  // namespace
