// The purchase-invoice entry window, offscreen with scripted answers, saving through its own
// path: drawn from a goods receipt and from a partly invoiced order (the amounts of what is
// open), what is left of the source weighed again in the save, an invoice of nothing refused,
// the re-edit of a used invoice within what later documents took, and the cost run's unit
// costs kept by a later edit.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <memory>

#include "forms/qoExtEdits.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYMUser.h"
#include "foundation/query/qoQuery.h"
#include "inventory/qoINMBrg.h"
#include "inventory/qoRunFIFO.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoMemDataSet.h"
#include "deliveries/qoINTLPBInputForm.h"
#include "purchasing/qoAPTBeliInputForm.h"
#include "purchasing/qoAPTPOInputForm.h"
#include "tests/purchasing/PurchaseMasters.h"
#include "tests/shell/RightsSupport.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/EntryLines.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/ReportRun.h"
#include "tests/support/SaveAgain.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;

namespace {

constexpr int kMenu = 212;

Currency m(const char* text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

int lastId(const QString& table, const QString& key)
{
    return scalar("SELECT MAX(" + key + ") FROM " + table).toInt();
}

int item(const char* kode)
{
    return scalar(QString("SELECT IdMBrg FROM qoINMBrg WHERE KdMBrg = '%1'").arg(kode)).toInt();
}

int supplier(const char* kode)
{
    return scalar(QString("SELECT IdMSup FROM qoAPMSup WHERE KdMSup = '%1'").arg(kode)).toInt();
}

class InvoiceWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDBMUser(nullptr, &f.global()).GetById(TDBMUser::DeveloperId, user);
        purchaseMasters();
    }

    std::unique_ptr<TFormqoAPTBeliInput> open(TTBeli& r, int mode)
    {
        std::unique_ptr<TFormqoAPTBeliInput> w(CreateForm<TFormqoAPTBeliInput>(nullptr, &f.global(), &user, kMenu, &r, mode));
        showActive(w.get());
        return w;
    }
    // A new invoice of 10 April 2021.
    std::unique_ptr<TFormqoAPTBeliInput> newInvoice(TTBeli& r)
    {
        r.TglTBeli = QDateTime(QDate(2021, 4, 10), QTime(0, 0));
        return open(r, 1);
    }
    // A typed number left: the source looked up and its lines drawn.
    static void typeSource(TFormqoAPTBeliInput& w, TqoEdit* Edit, const QString& Bukti)
    {
        Edit->setFocus();
        Edit->setText(Bukti);
        w.EditKeterangan->setFocus();
    }
    static void typeSupplier(TFormqoAPTBeliInput& w, const char* Kode)
    {
        w.Supplier->Edit->setFocus();
        w.Supplier->Edit->setText(QString::fromLatin1(Kode));
        w.EditKeterangan->setFocus();
    }
    // An order of 6 April 2021 of Supplier with Header (column = value, ...) and one line of
    // Item (Line: its columns); its line id in orderLine.
    int order(const char* bukti, const char* sup, const QString& header, const char* kode, const QString& line)
    {
        exec(QString("INSERT INTO qoAPTPO (BuktiTPO, TglTPO, IdMSup, NoRef) VALUES ('%1', '2021-04-06', %2, 'REF-9')")
                 .arg(bukti)
                 .arg(supplier(sup)));
        const int id = lastId("qoAPTPO", "IdTPO");
        exec(QString("UPDATE qoAPTPO SET %1 WHERE IdTPO = %2").arg(header).arg(id));
        exec(QString("INSERT INTO qoAPTPOD (IdTPO, IdMBrg) VALUES (%1, %2)").arg(id).arg(item(kode)));
        orderLine = lastId("qoAPTPOD", "IdTPOD");
        exec(QString("UPDATE qoAPTPOD SET %1 WHERE IdTPOD = %2").arg(line).arg(orderLine));
        return id;
    }
    // A purchase already saved of Qty of a source line, of IdTLPB's receipt line or the order's.
    // Figures: the invoice's header amounts ("Bruto = ..., DiscV = ..."), none when empty.
    void invoiced(int idTLPB, int idTLPBD, int idTPO, int idTPOD, const char* kode, int qty, const char* figures = "")
    {
        exec(QString("INSERT INTO qoAPTBeli (BuktiTBeli, TglTBeli, IdTLPB, IdTPO, IdMSup) VALUES ('BL/OLD/%1', "
                     "'2021-04-08', %2, %3, 1)")
                 .arg(++numbers)
                 .arg(idTLPB)
                 .arg(idTPO));
        if (*figures)
            exec(QString("UPDATE qoAPTBeli SET %1 WHERE IdTBeli = %2").arg(QLatin1String(figures)).arg(lastId("qoAPTBeli", "IdTBeli")));
        exec(QString("INSERT INTO qoAPTBeliD (IdTBeli, IdTLPBD, IdTPOD, IdMBrg, Qty) VALUES (%1, %2, %3, %4, %5)")
                 .arg(lastId("qoAPTBeli", "IdTBeli"))
                 .arg(idTLPBD)
                 .arg(idTPOD)
                 .arg(item(kode))
                 .arg(qty));
    }
    Currency cell(TFormqoAPTBeliInput& w, const char* field)
    {
        return Currency::fromRaw(w.ClientDataSet->FieldByName(QLatin1String(field)).AsCurrency());
    }
    QString totals(TFormqoAPTBeliInput& w)
    {
        const TItemTotals& t = w.Calc->Totals;
        QStringList s;
        for (const Currency& c : {t.Bruto, t.DiscP, t.DiscV, t.DPP, t.PPNP, t.PPNV, t.Netto}) s << c.toSql();
        return s.join('|');
    }
    QString warnings() { return f.dialogs.texts(ScriptedDialogs::Warning).join('\n'); }
    // What is left of the goods receipt's lines, read on the connection whose temporary tables
    // the statement reads.
    QString receiptOpen(int IdTLPB)
    {
        TDBTLPBD lines(nullptr, &f.global());
        QString sql;
        EXPECT_TRUE(lines.BuildSaldoSql(QString(), 0, sql));
        TqoQuery q(nullptr, f->Connection);
        EXPECT_TRUE(q.OpenSQL(QString("%1 WHERE TLPBD.IdTLPB = %2 ORDER BY TLPBD.IdTLPBD").arg(sql).arg(IdTLPB)));
        QStringList open;
        for (; !q.Eof(); q.Next()) open << q.FieldByName("QtySaldo").AsString();
        return open.join(',');
    }

    GlobalFixture f;
    TMUser user;
    int orderLine = 0, numbers = 0;
};

// From a goods receipt: the receipt's open quantity at its reference prices, its order's rate,
// terms and header percents, its order and supplier fixed; saved with the unit costs in the
// default currency, after which nothing of the receipt is left open.
TEST_F(InvoiceWindowTest, DrawnFromAReceiptTakesItsOpenPartAndTheOrdersTerms)
{
    const int po = order("0001/PO-QAV/IV/21", "SUP-2",
                         "IdMCurrency = 2, Kurs = 14000, CaraBayar = 1, CaraBayarDPP = 30, CaraBayarTempo = 14, "
                         "DiscP = 10, PPNP = 11",
                         "A", "Qty = 10, HrgStn = 100, SubTotal = 1000");
    exec(QString("INSERT INTO qoINTLPB (BuktiTLPB, TglTLPB, JenisTLPB, IdTPO, IdMSup) VALUES ('LPB/21/04/0001', "
                 "'2021-04-07', 0, %1, %2)")
             .arg(po)
             .arg(supplier("SUP-2")));
    const int lpb = lastId("qoINTLPB", "IdTLPB");
    exec(QString("INSERT INTO qoINTLPBD (IdTLPB, IdTPOD, IdMBrg, Qty, HrgStnAcuan, DiscPAcuan, DiscVAcuan) VALUES "
                 "(%1, %2, %3, 6, 100, 5, 5)")
             .arg(lpb)
             .arg(orderLine)
             .arg(item("A")));
    const int lpbLine = lastId("qoINTLPBD", "IdTLPBD");
    invoiced(lpb, lpbLine, po, orderLine, "A", 2);

    TTBeli r;
    auto w = newInvoice(r);
    typeSource(*w, w->EditBuktiTLPB, "LPB/21/04/0001");
    ASSERT_EQ(w->ClientDataSet->RecordCount(), 1) << qPrintable(warnings());
    EXPECT_EQ(w->ClientDataSet->FieldByName("Qty").AsInteger(), 4);
    EXPECT_EQ(cell(*w, "DiscP"), m("5"));
    EXPECT_EQ(cell(*w, "SubTotal"), m("380"));
    EXPECT_EQ(w->EditBuktiTPO->text(), "0001/PO-QAV/IV/21");
    EXPECT_EQ(w->LabelNoRef->text(), "REF-9");
    EXPECT_TRUE(w->EditBuktiTPO->ReadOnly());
    EXPECT_TRUE(w->Supplier->Edit->ReadOnly());
    EXPECT_EQ(w->Supplier->Edit->text(), "SUP-2");
    EXPECT_EQ(w->EditKurs->Value(), 14000);
    EXPECT_EQ(w->ComboBoxCaraBayar->currentIndex(), 1);
    EXPECT_EQ(totals(*w), "380|10|38|342|11|37.62|379.62");

    w->ActionSave->trigger();
    ASSERT_FALSE(w->isVisible()) << qPrintable(warnings());
    EXPECT_EQ(rows(f.global(), QString("SELECT BuktiTBeli, IdTLPB = %1, IdTPO = %2, IdMCurrency, Kurs, CaraBayar, "
                                       "CaraBayarDPP, CaraBayarTempo, Netto FROM qoAPTBeli WHERE IdTBeli = %3")
                                   .arg(lpb)
                                   .arg(po)
                                   .arg(r.IdTBeli)),
              QStringList{"BL/21/04/0001|1|1|2|14000.000000|1|30|14|379.6200"});
    // 342 net of the header discount: 85.50 a unit, at 14,000.
    EXPECT_EQ(rows(f.global(), QString("SELECT IdTLPBD = %1, IdTPOD = %2, Qty, HPP, HPPTotal FROM qoAPTBeliD WHERE "
                                       "IdTBeli = %3")
                                   .arg(lpbLine)
                                   .arg(orderLine)
                                   .arg(r.IdTBeli)),
              QStringList{"1|1|4|1197000.0000|4788000.0000"});
    EXPECT_EQ(rows(f.global(), "SELECT JenisTrans, Activity FROM qoSYLogTrans"), QStringList{"PBL|Create"});
    EXPECT_EQ(receiptOpen(lpb), "0");
}

// From an order of which 4 of 10 were invoiced: the line at the open 6 with its amount, the
// header what the earlier invoice left of the order's Disc and PPN; taking more than is open
// is refused in the save with the input kept.
TEST_F(InvoiceWindowTest, DrawnFromAPartlyInvoicedOrderBillsTheOpenPart)
{
    const int po = order("0001/PO-QAV/IV/21", "SUP-1",
                         "IdMCurrency = 1, Kurs = 1, CaraBayar = 2, CaraBayarTempo = 45, Bruto = 9500, DiscP = 10, "
                         "DiscV = 950, DPP = 8550, PPNP = 11, PPNV = 940.5, Netto = 9490.5",
                         "B", "Qty = 10, HrgStn = 1000, DiscP = 5, DiscV = 50, SubTotal = 9500");
    invoiced(0, 0, po, orderLine, "B", 4, "Bruto = 3800, DiscP = 10, DiscV = 380, DPP = 3420, PPNP = 11, PPNV = 376.2");

    TTBeli r;
    auto w = newInvoice(r);
    typeSource(*w, w->EditBuktiTPO, "0001/PO-QAV/IV/21");
    ASSERT_EQ(w->ClientDataSet->RecordCount(), 1) << qPrintable(warnings());
    EXPECT_EQ(w->ClientDataSet->FieldByName("Qty").AsInteger(), 6);
    EXPECT_EQ(cell(*w, "SubTotal"), m("5700"));
    EXPECT_EQ(totals(*w), "5700|10|570|5130|11|564.3|5694.3");
    EXPECT_EQ(w->ComboBoxCaraBayar->currentIndex(), 2);
    EXPECT_TRUE(w->Supplier->Edit->ReadOnly());

    TypeCells(*w, {{"Qty", "7"}});
    ASSERT_TRUE(w->ClientDataSet->Post()) << qPrintable(w->ClientDataSet->LastError());
    w->ActionSave->trigger();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(warnings(), "Qty Barang B lebih besar dari sisa PO Out 0001/PO-QAV/IV/21 yaitu 6, data tidak bisa disimpan.");
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoAPTBeli"), "1");
    TypeCells(*w, {{"Qty", "6"}});
    ASSERT_TRUE(w->ClientDataSet->Post());
    w->ActionSave->trigger();
    ASSERT_FALSE(w->isVisible()) << qPrintable(warnings());
    EXPECT_EQ(scalarText(QString("SELECT Concat(Bruto, '|', Netto) FROM qoAPTBeli WHERE IdTBeli = %1").arg(r.IdTBeli)),
              "5700.0000|5694.3000");
}

// An invoice needs a line with a quantity; a rate of 0 is refused for a foreign currency.
TEST_F(InvoiceWindowTest, AnInvoiceOfNothingAndARateOfZeroAreRefused)
{
    TTBeli r;
    auto w = newInvoice(r);
    typeSupplier(*w, "SUP-2");
    EXPECT_EQ(w->EditKurs->Value(), 15000);
    struct Case {
        const char* why;
        std::function<void(TFormqoAPTBeliInput&)> change;
        const char* warning;
    } cases[] = {
        {"no line", [](TFormqoAPTBeliInput&) {}, "Field Detail Barang harus diisi."},
        {"a line of 0",
         [](TFormqoAPTBeliInput& w) {
             TypeLine(w, {{"KdMBrg", "B"}, {"Qty", "0"}, {"HrgStn", "10"}});
             w.ClientDataSet->Post();
         },
         "Field Detail Barang harus diisi."},
        {"a rate of 0",
         [](TFormqoAPTBeliInput& w) {
             TypeLine(w, {{"KdMBrg", "B"}, {"Qty", "1"}, {"HrgStn", "10"}});
             w.ClientDataSet->Post();
             w.EditKurs->setFocus();
             w.EditKurs->SetValue(0);
             w.EditKeterangan->setFocus();
         },
         "Kurs harus lebih besar dari 0."},
    };
    for (const Case& c : cases) {
        f.dialogs.clear();
        c.change(*w);
        w->ActionSave->trigger();
        EXPECT_TRUE(w->isVisible()) << c.why;
        EXPECT_EQ(warnings(), QString::fromLatin1(c.warning)) << c.why;
    }
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoAPTBeli"), "0");
}

// Two clerks take the same open order, or the same goods receipt; the second to save finds it
// used up by the first and is told so, not that it does not exist.
TEST_F(InvoiceWindowTest, AnOrderOrReceiptUsedUpMeanwhileIsToldAsUsedByAnotherDocument)
{
    order("PO-1", "SUP-1", "TglTPO = '2021-04-06'", "B", "Qty = 10, HrgStn = 10, SubTotal = 100");
    const int po = order("PO-3", "SUP-1", "TglTPO = '2021-04-06'", "B", "Qty = 10, HrgStn = 10, SubTotal = 100");
    exec(QString("INSERT INTO qoINTLPB (BuktiTLPB, TglTLPB, JenisTLPB, IdTPO, IdMSup) VALUES ('LPB-3', '2021-04-07', "
                 "0, %1, %2)")
             .arg(po)
             .arg(supplier("SUP-1")));
    exec(QString("INSERT INTO qoINTLPBD (IdTLPB, IdTPOD, IdMBrg, Qty, HrgStnAcuan) VALUES (%1, %2, %3, 10, 10)")
             .arg(lastId("qoINTLPB", "IdTLPB"))
             .arg(orderLine)
             .arg(item("B")));
    const struct {
        const char* bukti;
        TqoEdit* TFormqoAPTBeliInput::*edit;
        const char* told;
    } cases[] = {
        // Each named by its caption on the window.
        {"PO-1", &TFormqoAPTBeliInput::EditBuktiTPO, "No. PO PO-1 sudah dipakai oleh transaksi lain."},
        {"LPB-3", &TFormqoAPTBeliInput::EditBuktiTLPB, "No. LPB LPB-3 sudah dipakai oleh transaksi lain."},
    };
    int invoices = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bukti);
        TTBeli first, second;
        auto a = newInvoice(first);
        typeSource(*a, (*a).*c.edit, c.bukti);
        auto b = newInvoice(second);
        typeSource(*b, (*b).*c.edit, c.bukti);
        ASSERT_EQ(a->ClientDataSet->RecordCount(), 1) << qPrintable(warnings());
        ASSERT_EQ(b->ClientDataSet->RecordCount(), 1) << qPrintable(warnings());
        b->ActionSave->trigger();
        ASSERT_FALSE(b->isVisible()) << qPrintable(warnings());
        f.dialogs.clear();
        a->ActionSave->trigger();
        EXPECT_TRUE(a->isVisible());
        EXPECT_EQ(warnings(), c.told);
        EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoAPTBeli").toInt(), ++invoices);
    }
}

// A header discount below 0 (-10 % of 100 gave Netto 122,10) and lines whose every amount is
// 0 (a price the cell refused stays 0) are refused, the input kept and nothing saved.
TEST_F(InvoiceWindowTest, ANegativeHeaderDiscountAndLinesOfZeroAreRefused)
{
    struct Case {
        const char* why;
        const char* price;
        TqoFloatEdit* TFormqoAPTBeliInput::*editor;
        const char* typed;
        const char* warning;
    } cases[] = {
        {"Disc (%) -10", "100", &TFormqoAPTBeliInput::EditDiscP, "-10", "Disc (%) harus lebih besar dari atau sama dengan 0."},
        // The percent follows the amount: the amount typed is named.
        {"Disc -10", "100", &TFormqoAPTBeliInput::EditDiscV, "-10", "Disc (Rp) harus lebih besar dari atau sama dengan 0."},
        {"price 0", "0", nullptr, nullptr, "Nilai Detail Barang masih 0 semua, data tidak bisa disimpan."},
    };
    for (const Case& c : cases) {
        TTBeli r;
        auto w = newInvoice(r);
        typeSupplier(*w, "SUP-1");
        TypeLine(*w, {{"KdMBrg", "B"}, {"Qty", "1"}, {"HrgStn", c.price}});
        ASSERT_TRUE(w->ClientDataSet->Post()) << c.why;
        if (c.editor) {
            ((*w).*c.editor)->setFocus();
            ((*w).*c.editor)->setText(QString::fromLatin1(c.typed));
            w->EditKeterangan->setFocus();
        }
        f.dialogs.clear();
        w->ActionSave->trigger();
        EXPECT_TRUE(w->isVisible()) << c.why;
        EXPECT_EQ(warnings(), QString::fromLatin1(c.warning)) << c.why;
    }
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoAPTBeli"), "0");
}

// An item's stock stays within what its quantity columns hold: a typed purchase taking a stock
// of 140 past 2,147,483,647 is refused inside the save with the figure it would reach, the
// window and its input kept and nothing saved; one reaching the bound exactly is saved.
TEST_F(InvoiceWindowTest, AStockPastTheQuantityRangeIsRefusedAtTheSave)
{
    exec("UPDATE qoINMBrg SET MaxStock = 0 WHERE KdMBrg = 'A'");
    invoiced(0, 0, 0, 0, "A", 140);
    struct Case {
        const char* why;
        const char* qty;
        const char* warning;
        int invoices;
    } cases[] = {
        {"one past the bound", "2147483647",
         "Stock Barang A menjadi 2.147.483.787, lebih besar dari 2.147.483.647, data tidak bisa disimpan.", 1},
        {"the bound itself", "2147483507", "", 2},
    };
    for (const Case& c : cases) {
        TTBeli r;
        auto w = newInvoice(r);
        typeSupplier(*w, "SUP-1");
        TypeLine(*w, {{"KdMBrg", "A"}, {"Qty", c.qty}, {"HrgStn", "1"}});
        f.dialogs.clear();
        w->ActionSave->trigger();
        EXPECT_EQ(warnings(), QString::fromLatin1(c.warning)) << c.why;
        EXPECT_EQ(w->isVisible(), *c.warning != 0) << c.why;
        if (w->isVisible())
            EXPECT_EQ(w->ClientDataSet->FieldByName("Qty").AsString(), c.qty) << c.why;
        EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoAPTBeli").toInt(), c.invoices) << c.why;
    }
    qint64 stock = 0;
    EXPECT_TRUE(TDBMBrg(nullptr, &f.global(), 0).GetStockQty(item("A"), QString(), 0, stock));
    EXPECT_EQ(stock, Q_INT64_C(2147483647));
}

// The items of one save are weighed together, each against its own stock: an invoice of
// several items refuses naming the first (by id) its lines take past the bound, with its
// figure, a quantity spread over several lines of one item weighed as their sum; an edit
// moving the quantity from one item onto another is weighed on the item it now takes past the
// bound, the stored invoice left as it was; nothing refused is stored.
TEST_F(InvoiceWindowTest, TheItemsOfASaveAreWeighedEachAgainstItsOwnStock)
{
    exec("UPDATE qoINMBrg SET MaxStock = 0");
    exec("INSERT INTO qoINMBrg (KdMBrg, NmMBrg, IdMStn, HasStock, MaxStock, Aktif) VALUES ('C', 'Barang C', 1, 1, 0, 1)");
    invoiced(0, 0, 0, 0, "A", 140);
    invoiced(0, 0, 0, 0, "C", 2147483000);
    const int before = scalar("SELECT COUNT(*) FROM qoAPTBeli").toInt();
    const QString pastA = "Stock Barang A menjadi 2.147.483.648, lebih besar dari 2.147.483.647, data tidak bisa disimpan.";
    const QString pastC = "Stock Barang C menjadi 2.147.483.700, lebih besar dari 2.147.483.647, data tidak bisa disimpan.";
    struct Case {
        const char* why;
        QList<std::pair<const char*, const char*>> lines;  // (item, qty)
        QString warning;
    } cases[] = {
        {"C of three items past the bound", {{"A", "5"}, {"C", "700"}, {"B", "1"}}, pastC},
        {"A spread over two lines past the bound", {{"A", "2147483000"}, {"C", "1"}, {"A", "508"}}, pastA},
        {"A and C past the bound: A, the first", {{"C", "700"}, {"A", "2147483508"}}, pastA},
    };
    for (const Case& c : cases) {
        TTBeli r;
        auto w = newInvoice(r);
        typeSupplier(*w, "SUP-1");
        for (const auto& [kode, qty] : c.lines) {
            TypeLine(*w, {{"KdMBrg", kode}, {"Qty", qty}, {"HrgStn", "1"}});
            ASSERT_TRUE(w->ClientDataSet->Post()) << c.why << qPrintable(w->ClientDataSet->LastError());
        }
        f.dialogs.clear();
        w->ActionSave->trigger();
        EXPECT_EQ(warnings(), c.warning) << c.why;
        EXPECT_TRUE(w->isVisible()) << c.why;
        EXPECT_EQ(w->ClientDataSet->RecordCount(), c.lines.size()) << c.why;
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoAPTBeli").toInt(), before) << c.why;
    }

    // An invoice of 100 of A and 1 of C, then edited to 1 of A and 700 of C, and to 647 of C.
    TTBeli r;
    {
        auto w = newInvoice(r);
        typeSupplier(*w, "SUP-1");
        TypeLine(*w, {{"KdMBrg", "A"}, {"Qty", "100"}, {"HrgStn", "1"}});
        ASSERT_TRUE(w->ClientDataSet->Post());
        TypeLine(*w, {{"KdMBrg", "C"}, {"Qty", "1"}, {"HrgStn", "1"}});
        ASSERT_TRUE(w->ClientDataSet->Post());
        f.dialogs.clear();
        w->ActionSave->trigger();
        ASSERT_FALSE(w->isVisible()) << qPrintable(warnings());
    }
    const QString stored = QString("SELECT GROUP_CONCAT(Qty ORDER BY IdTBeliD) FROM qoAPTBeliD WHERE IdTBeli = %1").arg(r.IdTBeli);
    ASSERT_EQ(scalarText(stored), "100,1");
    for (const auto& [qtyC, warning] : {std::pair<const char*, QString>{"700", pastC}, {"647", ""}}) {
        auto w = open(r, 2);
        w->ClientDataSet->SetRecNo(1);
        TypeCells(*w, {{"Qty", "1"}});
        ASSERT_TRUE(w->ClientDataSet->Post());
        w->ClientDataSet->SetRecNo(2);
        TypeCells(*w, {{"Qty", qtyC}});
        ASSERT_TRUE(w->ClientDataSet->Post());
        f.dialogs.clear();
        w->ActionSave->trigger();
        EXPECT_EQ(warnings(), warning) << qtyC;
        EXPECT_EQ(w->isVisible(), !warning.isEmpty()) << qtyC;
        EXPECT_EQ(scalarText(stored), warning.isEmpty() ? QString("1,647") : QString("100,1")) << qtyC;
    }
    qint64 a = 0, c = 0;
    EXPECT_TRUE(TDBMBrg(nullptr, &f.global(), 0).GetStockQty(item("A"), QString(), 0, a));
    EXPECT_TRUE(TDBMBrg(nullptr, &f.global(), 0).GetStockQty(item("C"), QString(), 0, c));
    EXPECT_EQ(a, 141);
    EXPECT_EQ(c, Q_INT64_C(2147483647));
}

// A used invoice opened again for edit: sources, supplier and rate stay; a line a return took
// from can be neither deleted nor brought below what was taken, Netto not below what was paid,
// and what a return took meanwhile is weighed again in the save.
TEST_F(InvoiceWindowTest, ReEditOfAUsedInvoiceKeepsWhatLaterDocumentsTook)
{
    TTBeli r;
    {
        auto w = newInvoice(r);
        typeSupplier(*w, "SUP-1");
        TypeLine(*w, {{"KdMBrg", "B"}, {"Qty", "5"}, {"HrgStn", "100"}});
        ASSERT_TRUE(w->ClientDataSet->Post());
        TypeLine(*w, {{"KdMBrg", "B"}, {"Qty", "2"}, {"HrgStn", "10"}});
        ASSERT_TRUE(w->ClientDataSet->Post());
        w->ActionSave->trigger();
        ASSERT_FALSE(w->isVisible()) << qPrintable(warnings());
    }
    const int first = scalar(QString("SELECT MIN(IdTBeliD) FROM qoAPTBeliD WHERE IdTBeli = %1").arg(r.IdTBeli)).toInt();
    const auto returned = [&](int qty) {
        exec(QString("INSERT INTO qoAPTRBeli (BuktiTRBeli, TglTRBeli, IdTBeli) VALUES ('RB/%1', '2021-04-11', %2)")
                 .arg(++numbers)
                 .arg(r.IdTBeli));
        exec(QString("INSERT INTO qoAPTRBeliD (IdTRBeli, IdTBeliD, IdMBrg, Qty) VALUES (%1, %2, %3, %4)")
                 .arg(lastId("qoAPTRBeli", "IdTRBeli"))
                 .arg(first)
                 .arg(item("B"))
                 .arg(qty));
    };
    returned(3);
    exec("INSERT INTO qoAPTBHut (BuktiTBHut, TglTBHut) VALUES ('BH/1', '2021-04-12')");
    exec(QString("INSERT INTO qoAPTBHutDI (IdTBHut, JenisTRef, IdTRef, Jml) VALUES (%1, 'T', %2, 300)")
             .arg(lastId("qoAPTBHut", "IdTBHut"))
             .arg(r.IdTBeli));

    auto w = open(r, 2);
    ASSERT_TRUE(w->InUse);
    EXPECT_TRUE(w->Supplier->Edit->ReadOnly());
    EXPECT_TRUE(w->EditKurs->ReadOnly());
    EXPECT_TRUE(w->EditBuktiTLPB->ReadOnly());
    EXPECT_TRUE(w->EditBuktiTPO->ReadOnly());

    w->ClientDataSet->SetRecNo(1);
    TypeCells(*w, {{"Qty", "2"}});
    EXPECT_FALSE(w->ClientDataSet->Post());
    EXPECT_EQ(w->ClientDataSet->LastError(),
              "Jumlah Barang B tidak boleh lebih kecil dari 3 yang sudah digunakan pada transaksi berikutnya.");
    w->ClientDataSet->Cancel();
    f.dialogs.clear();
    f.dialogs.answers = {TqoDialogService::Yes};
    w->DBGrid->setFocus();
    w->ClientDataSet->SetRecNo(1);
    EXPECT_FALSE(w->DBGrid->DeleteCurrentLine());
    EXPECT_EQ(warnings(), "Barang B sudah digunakan pada transaksi berikutnya, tidak bisa dihapus.");
    EXPECT_EQ(w->ClientDataSet->RecordCount(), 2);

    // Netto: 5 x 10 + 2 x 10 and the tax, below the 300 paid.
    f.dialogs.clear();
    w->ClientDataSet->SetRecNo(1);
    TypeCells(*w, {{"HrgStn", "10"}});
    ASSERT_TRUE(w->ClientDataSet->Post()) << qPrintable(w->ClientDataSet->LastError());
    w->ActionSave->trigger();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(warnings().startsWith("Netto tidak boleh lebih kecil dari ")) << qPrintable(warnings());

    // Back above what was paid, with 4 on the line; a return takes 5 meanwhile.
    f.dialogs.clear();
    w->ClientDataSet->SetRecNo(1);
    TypeCells(*w, {{"Qty", "4"}, {"HrgStn", "100"}});
    ASSERT_TRUE(w->ClientDataSet->Post()) << qPrintable(w->ClientDataSet->LastError());
    returned(2);
    w->ActionSave->trigger();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(warnings(), "Jumlah Barang B tidak boleh lebih kecil dari 5 yang sudah digunakan pada transaksi berikutnya.");
    EXPECT_EQ(scalarText(QString("SELECT Qty FROM qoAPTBeliD WHERE IdTBeliD = %1").arg(first)), "5");

    f.dialogs.clear();
    w->ClientDataSet->SetRecNo(1);
    TypeCells(*w, {{"Qty", "6"}});
    ASSERT_TRUE(w->ClientDataSet->Post()) << qPrintable(w->ClientDataSet->LastError());
    w->ActionSave->trigger();
    ASSERT_FALSE(w->isVisible()) << qPrintable(warnings());
    EXPECT_EQ(scalarText(QString("SELECT Qty FROM qoAPTBeliD WHERE IdTBeliD = %1").arg(first)), "6");
    EXPECT_EQ(rows(f.global(), "SELECT Activity FROM qoSYLogTrans ORDER BY Tgl, Activity"),
              (QStringList{"Create", "Edit"}));
}

// The net amount in the default currency is the net amount times the rate, to the money's own
// places: a net of hundreds of billions at the rate 1 reads as the net itself, no digit of
// floating point behind it.
TEST_F(InvoiceWindowTest, TheNetInTheDefaultCurrencyReadsAsTheNetTimesTheRate)
{
    TTBeli r;
    auto w = newInvoice(r);
    typeSupplier(*w, "SUP-2");
    w->EditKurs->setFocus();
    w->EditKurs->SetValue(1);
    w->EditKeterangan->setFocus();
    TypeLine(*w, {{"KdMBrg", "B"}, {"Qty", "1"}, {"HrgStn", "889778667656,54"}});
    ASSERT_TRUE(w->ClientDataSet->Post()) << qPrintable(w->ClientDataSet->LastError());
    ASSERT_GT(w->Calc->Totals.Netto.toDouble(), 9e11);
    EXPECT_EQ(w->LabelNettoDefault->text(), TFormqoTransInput::AmountText(w->Calc->Totals.Netto));
}

// The cost run writes each purchase line's cost in the default currency; an edit that leaves a
// line, the header discount and the rate as they were keeps it; a changed line is costed again.
TEST_F(InvoiceWindowTest, CostRunWritesTheCostsAndALaterEditKeepsThem)
{
    TTBeli r;
    {
        auto w = newInvoice(r);
        typeSupplier(*w, "SUP-2");
        w->EditKurs->setFocus();
        w->EditKurs->SetValue(15000.5);
        w->EditKeterangan->setFocus();
        // A unit price of a third of 100 stands in the line as a worked-out one would (a clerk
        // types no more than two decimals); the quantity typed makes the line 100.
        TypeLine(*w, {{"KdMBrg", "B"}});
        w->ClientDataSet->FieldByName("HrgStn").SetAsCurrency(333333);
        TypeCells(*w, {{"Qty", "3"}});
        ASSERT_TRUE(w->ClientDataSet->Post());
        TypeLine(*w, {{"KdMBrg", "B"}, {"Qty", "1"}, {"HrgStn", "10"}});
        ASSERT_TRUE(w->ClientDataSet->Post());
        // 110 and 11 % tax at 15,000.50, following the lines.
        EXPECT_EQ(bare(w->LabelNettoDefault->text()), "183156105");
        w->ActionSave->trigger();
        ASSERT_FALSE(w->isVisible()) << qPrintable(warnings());
    }
    const QString costs = QString("SELECT Concat(Qty, ' ', SubTotal, ' ', HPP, ' ', HPPTotal) FROM qoAPTBeliD WHERE "
                                  "IdTBeli = %1 ORDER BY IdTBeliD")
                              .arg(r.IdTBeli);
    // The window: 33.33 a unit at 15,000.50.
    EXPECT_EQ(rows(f.global(), costs),
              (QStringList{"3 100.0000 499966.6700 1500050.0000", "1 10.0000 150005.0000 150005.0000"}));
    QProgressBar bar;
    QLabel label;
    TRunFIFO run(nullptr, &f.global(), &bar, &label);
    ASSERT_TRUE(run.Run(QString::number(item("B")), false, true, QDate(2021, 4, 1))) << qPrintable(f.dialogs.errors().join('\n'));
    // The run: 100 x 15,000.50 / 3.
    const QStringList byRun{"3 100.0000 500016.6700 1500050.0000", "1 10.0000 150005.0000 150005.0000"};
    EXPECT_EQ(rows(f.global(), costs), byRun);

    TTBeli again;
    ASSERT_TRUE(TDBTBeli(nullptr, &f.global()).GetById(r.IdTBeli, again));
    {
        auto w = open(again, 2);
        w->EditKeterangan->setPlainText("diperiksa");
        w->ActionSave->trigger();
        ASSERT_FALSE(w->isVisible()) << qPrintable(warnings());
    }
    EXPECT_EQ(rows(f.global(), costs), byRun);
    ASSERT_TRUE(TDBTBeli(nullptr, &f.global()).GetById(r.IdTBeli, again));
    {
        auto w = open(again, 2);
        w->ClientDataSet->SetRecNo(2);
        TypeCells(*w, {{"Qty", "2"}});
        ASSERT_TRUE(w->ClientDataSet->Post());
        w->ActionSave->trigger();
        ASSERT_FALSE(w->isVisible()) << qPrintable(warnings());
    }
    EXPECT_EQ(rows(f.global(), costs),
              (QStringList{"3 100.0000 500016.6700 1500050.0000", "2 20.0000 150005.0000 300010.0000"}));
}

// Order -> goods receipt -> invoice through their windows: the order's open quantity after
// the receipt, the receipt's after the invoice drawn from it (the order's stays: the receipt
// took it), and the order's rest billed by an invoice drawn from the order.
TEST_F(InvoiceWindowTest, OrderReceiptInvoiceChainThroughTheWindows)
{
    const auto orderOpen = [] {
        return scalarText(QString("SELECT Group_Concat(QtySaldo) FROM (%1 WHERE TPOD.IdTPO = (SELECT MAX(IdTPO) FROM "
                                  "qoAPTPO)) x")
                              .arg(TDBTPOD::BuildSaldoSql(QString(), 0)));
    };
    TTPO po;
    {
        po.TglTPO = QDateTime(QDate(2021, 4, 6), QTime(0, 0));
        std::unique_ptr<TFormqoAPTPOInput> w(CreateForm<TFormqoAPTPOInput>(nullptr, &f.global(), &user, 211, &po, 1));
        showActive(w.get());
        w->Supplier->Edit->setFocus();
        w->Supplier->Edit->setText("SUP-1");
        w->EditCP->setFocus();
        TypeLine(*w, {{"KdMBrg", "B"}, {"Qty", "10"}, {"HrgStn", "100"}});
        ASSERT_TRUE(w->ClientDataSet->Post());
        w->ActionSave->trigger();
        ASSERT_FALSE(w->isVisible()) << qPrintable(warnings());
    }
    EXPECT_EQ(orderOpen(), "10");
    TTLPB lpb;
    {
        lpb.TglTLPB = QDateTime(QDate(2021, 4, 7), QTime(0, 0));
        std::unique_ptr<TFormqoINTLPBInput> w(CreateForm<TFormqoINTLPBInput>(nullptr, &f.global(), &user, 111, &lpb, 1));
        showActive(w.get());
        w->ComboBoxJenisTLPB->setCurrentIndex(0);
        w->EditBuktiTPO->setText(po.BuktiTPO);
        emit w->EditBuktiTPO->editingFinished();
        ASSERT_EQ(w->ClientDataSet->RecordCount(), 1) << qPrintable(warnings());
        w->ClientDataSet->SetRecNo(1);
        TypeCells(*w, {{"Qty", "6"}});
        ASSERT_TRUE(w->ClientDataSet->Post()) << qPrintable(w->ClientDataSet->LastError());
        w->ActionSave->trigger();
        ASSERT_FALSE(w->isVisible()) << qPrintable(warnings());
    }
    EXPECT_EQ(orderOpen(), "4");
    EXPECT_EQ(receiptOpen(lpb.IdTLPB), "6");
    {
        TTBeli r;
        auto w = newInvoice(r);
        typeSource(*w, w->EditBuktiTLPB, lpb.BuktiTLPB);
        ASSERT_EQ(w->ClientDataSet->RecordCount(), 1) << qPrintable(warnings());
        EXPECT_EQ(w->EditBuktiTPO->text(), po.BuktiTPO);
        w->ActionSave->trigger();
        ASSERT_FALSE(w->isVisible()) << qPrintable(warnings());
    }
    EXPECT_EQ(receiptOpen(lpb.IdTLPB), "0");
    EXPECT_EQ(orderOpen(), "4");
    {
        TTBeli r;
        auto w = newInvoice(r);
        typeSource(*w, w->EditBuktiTPO, po.BuktiTPO);
        ASSERT_EQ(w->ClientDataSet->RecordCount(), 1) << qPrintable(warnings());
        EXPECT_EQ(w->ClientDataSet->FieldByName("Qty").AsInteger(), 4);
        w->ActionSave->trigger();
        ASSERT_FALSE(w->isVisible()) << qPrintable(warnings());
    }
    EXPECT_EQ(orderOpen(), "0");
    EXPECT_EQ(rows(f.global(), "SELECT Concat(BuktiTBeli, ' ', Netto) FROM qoAPTBeli ORDER BY IdTBeli"),
              (QStringList{"BL/21/04/0001 666.0000", "BL/21/04/0002 444.0000"}));
}

// ---- two workstations ----------------------------------------------------------------------

// A workstation in a child process: an invoice drawn from each order "PO-<round>" in turn,
// saved as the clerk saves it (again after a conflict on a cluster); a refused save is left.
const bool kInvoiceWorkstation = RegisterChildRole(QStringLiteral("order-invoice-workstation"), [](const QStringList& Args) {
    const int orders = Args.value(0).toInt();
    ScriptedDialogs dialogs;
    Workstation ws;
    if (!ws.connect() || !ReadyThenWait()) return 100;
    TMUser user;
    TDBMUser(nullptr, ws.global.get()).GetById(TDBMUser::DeveloperId, user);
    SaveAgain again(ws.global->Connection);
    for (int round = 1; round <= orders; ++round)
        again([&] {
            TTBeli r;
            std::unique_ptr<TFormqoAPTBeliInput> w(
                CreateForm<TFormqoAPTBeliInput>(nullptr, ws.global.get(), &user, kMenu, &r, 1));
            showActive(w.get());
            w->EditBuktiTPO->setText("PO-" + QString::number(round));
            emit w->EditBuktiTPO->editingFinished();
            w->ActionSave->trigger();
            return !w->isVisible();
        });
    return 0;
});

// Two workstations drawing invoices from the same orders of 10 at the same moment, 20 rounds:
// every order is billed 10, never more.
TEST_F(InvoiceWindowTest, TwoInvoicesFromOneOrderNeverBillMoreThanIsOpen)
{
    constexpr int kRounds = 20;
    for (int round = 1; round <= kRounds; ++round)
        order(qPrintable("PO-" + QString::number(round)), "SUP-1", "TglTPO = CURDATE()", "B",
              "Qty = 10, HrgStn = 10, SubTotal = 100");
    auto children = StartTogether(QStringLiteral("order-invoice-workstation"),
                                  {{QString::number(kRounds)}, {QString::number(kRounds)}});
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(FinishedFaults(children, 15 * 60 * 1000), QString());
    QStringList expected;
    for (int round = 1; round <= kRounds; ++round) expected << "PO-" + QString::number(round) + "|10";
    EXPECT_EQ(rows(f.global(), "SELECT CONCAT(o.BuktiTPO, '|', Coalesce(SUM(d.Qty), 0)) FROM qoAPTPO o JOIN qoAPTPOD od "
                               "ON (od.IdTPO = o.IdTPO) LEFT JOIN qoAPTBeliD d ON (d.IdTPOD = od.IdTPOD) GROUP BY o.IdTPO "
                               "ORDER BY o.IdTPO"),
              expected);
}

}  // namespace

// An order's number drawn into the invoice stands whole in its field at the window's own
// size, the longest shape the numbering draws ("0001/PO-QAV/VIII/21") and one typed longer.
TEST_F(InvoiceWindowTest, TheOrdersNumberStandsWholeInItsField)
{
    for (const char* bukti : {"0001/PO-QAV/VIII/21", "0001/PO-QAV/VIII/21-REVISI-2"}) {
        SCOPED_TRACE(bukti);
        exec("DELETE FROM qoAPTPO");
        order(bukti, "SUP-1", "IdMCurrency = 1, Kurs = 1", "B", "Qty = 1, HrgStn = 1000, SubTotal = 1000");
        exec(QString("UPDATE qoAPTPO SET TglTPO = '2021-04-06'"));
        TTBeli r;
        auto w = newInvoice(r);
        typeSource(*w, w->EditBuktiTPO, QString::fromLatin1(bukti));
        ASSERT_EQ(w->ClientDataSet->RecordCount(), 1) << qPrintable(warnings());
        QCoreApplication::processEvents();
        EXPECT_TRUE(showsWhole(w->EditBuktiTPO, QString::fromLatin1(bukti)));
        if (qEnvironmentVariableIsSet("OMBRIT_REPORT_OUT"))  // a picture to look at, when asked
            w->grab().save(QDir(qEnvironmentVariable("OMBRIT_REPORT_OUT"))
                               .filePath(QString("NotaPembelian-%1.png").arg(qstrlen(bukti))));
    }
}
