// The goods receipt entry window, offscreen with scripted answers: each kind draws its
// source's lines with their open quantities, a kind switch asks before dropping lines, the
// over-receipt question, a refused save keeping the input, and two workstations saving at
// once through the window.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <memory>

#include "foundation/qoSYMUser.h"
#include "foundation/query/qoDBMySQL.h"
#include "forms/qoStdCtrls.h"
#include "inventory/qoINBrgLines.h"
#include "deliveries/qoINTLPBInputForm.h"
#include "platform/data/qoMemDataSet.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/SaveAgain.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;

namespace {

constexpr int kClerk = TDBMUser::DeveloperId;
constexpr int kMenu = 111;

const char* const kTables[] = {"qoINTLPB", "qoINTLPBD", "qoAPTPO", "qoAPTPOD", "qoAPTBeli",
                               "qoAPTBeliD", "qoARTJual", "qoARTJualD", "qoINTSJ", "qoINTSJD",
                               "qoARTRJual", "qoARTRJualD", "qoAPMSup", "qoARMCust", "qoARMSales",
                               "qoINMBrg", "qoINMStn",
                               "qoSYLogTrans", "qoGLPosting"};

int lastId(const QString& table, const QString& key)
{
    return scalar("SELECT MAX(" + key + ") FROM " + table).toInt();
}

// Masters every receipt names: an item, a supplier, a customer and two salesmen.
void masters()
{
    for (const char* t : kTables) exec(QString("DELETE FROM ") + t);
    exec("INSERT INTO qoINMStn (KdMStn, NmMStn, Aktif) VALUES ('PCS', 'Pieces', 1)");
    exec("INSERT INTO qoINMBrg (KdMBrg, NmMBrg, IdMStn, HasStock, Aktif) VALUES "
         "('BRG-1', 'Barang satu', " + QString::number(lastId("qoINMStn", "IdMStn")) + ", 1, 1)");
    exec("INSERT INTO qoAPMSup (KdMSup, NmMSup, Aktif) VALUES ('SUP-1', 'Supplier satu', 1)");
    exec("INSERT INTO qoARMCust (KdMCust, NmMCust, Aktif) VALUES ('CUS-1', 'Customer satu', 1)");
    exec("INSERT INTO qoARMSales (KdMSales, NmMSales, Aktif) VALUES ('S-1', 'Sales satu', 1), "
         "('S-2', 'Manager satu', 1)");
}

int item() { return lastId("qoINMBrg", "IdMBrg"); }

// Fills a new receipt's window: the kind, then the source number left as a clerk leaves it.
void typeSource(TFormqoINTLPBInput& w, int jenis, const QString& bukti)
{
    w.ComboBoxJenisTLPB->setCurrentIndex(jenis);
    TqoEdit* e = jenis == 0 ? w.EditBuktiTPO : jenis == 1 ? w.EditBuktiTJual : w.EditBuktiTSJ;
    e->setText(bukti);
    emit e->editingFinished();
}

// Column values of every line in the window, "a|b|c" per line.
QStringList lines(TFormqoINTLPBInput& w, const QStringList& fields)
{
    QStringList out;
    TqoMemDataSet& ds = *w.ClientDataSet;
    for (int row = 0; row < ds.RecordCount(); ++row) {
        QStringList cells;
        for (const QString& f : fields) cells << ds.Value(row, ds.FieldIndex(f)).toString();
        out << cells.join('|');
    }
    return out;
}

class GoodsReceiptWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        masters();
        TDBMUser(nullptr, &f.global()).GetById(kClerk, user);
    }

    std::unique_ptr<TFormqoINTLPBInput> open(TTLPB& r, int mode = 1)
    {
        std::unique_ptr<TFormqoINTLPBInput> w(
            CreateForm<TFormqoINTLPBInput>(nullptr, &f.global(), &user, kMenu, &r, mode));
        w->show();
        return w;
    }

    // A purchase order with one line per (Qty, price, discount %).
    void order(const QString& bukti, const QList<std::tuple<int, QString, QString>>& l)
    {
        exec("INSERT INTO qoAPTPO (BuktiTPO, TglTPO, IdMSup) VALUES ('" + bukti + "', '2024-03-01', " +
             QString::number(lastId("qoAPMSup", "IdMSup")) + ")");
        const int id = lastId("qoAPTPO", "IdTPO");
        for (auto [qty, hrg, disc] : l)
            exec(QString("INSERT INTO qoAPTPOD (IdTPO, IdMBrg, Qty, HrgStn, DiscP) VALUES (%1, %2, %3, %4, %5)")
                     .arg(id).arg(item()).arg(qty).arg(hrg, disc));
    }
    // A receipt already stored that took Qty of the order (or note) line; the header names
    // its source (HeaderColumn = id).
    void taken(const char* lineColumn, int idLine, int qty, const QString& headerColumn, int idHeader)
    {
        exec("INSERT INTO qoINTLPB (BuktiTLPB, TglTLPB, " + headerColumn + ") VALUES ('LPB/OLD/" +
             QString::number(idLine) + "', '2024-03-02', " + QString::number(idHeader) + ")");
        exec(QString("INSERT INTO qoINTLPBD (IdTLPB, %1, IdMBrg, Qty) VALUES (%2, %3, %4, %5)")
                 .arg(lineColumn).arg(lastId("qoINTLPB", "IdTLPB")).arg(idLine).arg(item()).arg(qty));
    }

    GlobalFixture f;
    TMUser user;
};

// Each kind draws its source's lines: the order's and the lending note's open quantities (what
// stored receipts took left out), the invoice's lines at 0 with what is left of them to
// receive; the source line's prices as they stand (before, as whole numbers: the purchase drawn
// from the receipt did not add up to its order); the party comes with the source; the save
// stores header, lines and log row.
TEST_F(GoodsReceiptWindowTest, EachKindDrawsItsSourcesOpenLinesAndSaves)
{
    order("PO-1", {{10, "1250.5000", "2.5000"}, {5, "3.5000", "0"}});
    const int firstPOD = scalar("SELECT MIN(IdTPOD) FROM qoAPTPOD WHERE IdTPO = " + QString::number(lastId("qoAPTPO", "IdTPO"))).toInt();
    taken("IdTPOD", firstPOD, 4, "IdTPO", lastId("qoAPTPO", "IdTPO"));
    const int sales = scalar("SELECT IdMSales FROM qoARMSales WHERE KdMSales = 'S-1'").toInt();
    const int manager = scalar("SELECT IdMSales FROM qoARMSales WHERE KdMSales = 'S-2'").toInt();
    const int cust = lastId("qoARMCust", "IdMCust");
    exec(QString("INSERT INTO qoARTJual (BuktiTJual, TglTJual, IdMSales, IdMSalesManager, IdMCust) "
                 "VALUES ('INV-1', '2024-03-01', %1, %2, %3)").arg(sales).arg(manager).arg(cust));
    exec(QString("INSERT INTO qoARTJualD (IdTJual, IdMBrg, Qty, HrgStn, DiscP, DiscV) VALUES "
                 "(%1, %2, 3, 2.5000, 3.5000, 0.5000)").arg(lastId("qoARTJual", "IdTJual")).arg(item()));
    exec(QString("INSERT INTO qoINTSJ (BuktiTSJ, TglTSJ, JenisTSJ, IdMSales, IdMSalesManager, IdMCust) "
                 "VALUES ('SJ-1', '2024-03-01', 2, %1, %2, %3)").arg(sales).arg(manager).arg(cust));
    exec(QString("INSERT INTO qoINTSJD (IdTSJ, IdMBrg, Qty, HrgStnAcuan) VALUES (%1, %2, 7, 99.5000)")
             .arg(lastId("qoINTSJ", "IdTSJ")).arg(item()));
    taken("IdTSJD", lastId("qoINTSJD", "IdTSJD"), 3, "IdTSJ", lastId("qoINTSJ", "IdTSJ"));

    const struct {
        int jenis;
        const char* bukti;
        QStringList drawn;  // Qty|QtySaldo|HrgStnAcuan|DiscPAcuan|DiscVAcuan
        int idMSup, idMCust;
    } cases[] = {
        {0, "PO-1", {"6|6|1250.5|2.5|0", "5|5|3.5|0|0"}, lastId("qoAPMSup", "IdMSup"), 0},
        {1, "INV-1", {"0|3|2.5|3.5|0.5"}, 0, cust},
        {2, "SJ-1", {"4|4|99.5|0|0"}, 0, cust},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bukti);
        TTLPB r;
        auto w = open(r);
        typeSource(*w, c.jenis, c.bukti);
        QStringList got = lines(*w, {"Qty", "QtySaldo", "HrgStnAcuan", "DiscPAcuan", "DiscVAcuan"});
        for (QString& s : got) {
            QStringList cells = s.split('|');
            for (int i = 2; i < 5; ++i) cells[i] = Currency::fromRaw(cells[i].toLongLong()).toSql();
            s = cells.join('|');
        }
        EXPECT_EQ(got, c.drawn);
        EXPECT_EQ(w->Supplier->Id(), c.idMSup);
        EXPECT_EQ(w->Customer->Id(), c.idMCust);
        if (c.jenis != 0) EXPECT_EQ(w->LabelNmMSales->text(), "Sales satu");
        w->ActionSave->trigger();
        ASSERT_FALSE(w->isVisible()) << qPrintable(f.dialogs.texts(ScriptedDialogs::Warning).join('\n'));
        EXPECT_TRUE(r.BuktiTLPB.startsWith("LPB/"));
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoINTLPBD WHERE IdTLPB = " + QString::number(r.IdTLPB)).toInt(),
                  c.drawn.size());
        EXPECT_EQ(scalarText("SELECT Activity FROM qoSYLogTrans WHERE JenisTrans = 'IPB' AND IdTrans = " +
                             QString::number(r.IdTLPB)),
                  "Create");
    }
    EXPECT_TRUE(f.dialogs.errors().isEmpty()) << qPrintable(f.dialogs.errors().join('\n'));
}

// A kind switch with lines asks once: No keeps the kind, the order and the lines; Yes drops them.
TEST_F(GoodsReceiptWindowTest, KindSwitchClearsTheLinesOnlyAfterTheConfirm)
{
    order("PO-2", {{3, "10", "0"}});
    TTLPB r;
    auto w = open(r);
    typeSource(*w, 0, "PO-2");
    ASSERT_EQ(w->ClientDataSet->RecordCount(), 1);
    f.dialogs.answers = {TqoDialogService::No};
    w->ComboBoxJenisTLPB->setCurrentIndex(1);
    EXPECT_EQ(w->ComboBoxJenisTLPB->currentIndex(), 0);
    EXPECT_EQ(w->ClientDataSet->RecordCount(), 1);
    EXPECT_EQ(w->EditBuktiTPO->text(), "PO-2");
    f.dialogs.answers = {TqoDialogService::Yes};
    w->ComboBoxJenisTLPB->setCurrentIndex(1);
    EXPECT_EQ(w->ClientDataSet->RecordCount(), 0);
    EXPECT_EQ(w->TPO.IdTPO, 0);
    EXPECT_EQ(w->Supplier->Id(), 0);
    EXPECT_TRUE(w->GroupRetur->isVisible());
    EXPECT_EQ(f.dialogs.texts(ScriptedDialogs::Confirmation).size(), 2);
    EXPECT_TRUE(w->Modified);
}

// In a new receipt a quantity above the open one asks; No keeps the line in edit and stops
// the save, Yes saves it.
TEST_F(GoodsReceiptWindowTest, OverReceiptAsksAndNoKeepsTheLineInEdit)
{
    order("PO-3", {{6, "10", "0"}});
    TTLPB r;
    auto w = open(r);
    typeSource(*w, 0, "PO-3");
    TqoMemDataSet& ds = *w->ClientDataSet;
    ASSERT_TRUE(ds.First());
    ASSERT_TRUE(ds.Edit());
    ds.FieldByName("Qty").SetAsInteger(8);
    f.dialogs.answers = {TqoDialogService::No};
    w->ActionSave->trigger();
    EXPECT_TRUE(w->isVisible());
    EXPECT_NE(ds.state(), TqoMemDataSet::dsBrowse);
    const QStringList asked = f.dialogs.texts(ScriptedDialogs::Confirmation);
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.last(), "Qty yang diterima lebih besar dari Qty PO In yaitu 6. Dilanjutkan ?");
    EXPECT_TRUE(f.dialogs.texts(ScriptedDialogs::Warning).isEmpty());
    f.dialogs.answers = {TqoDialogService::Yes};
    w->ActionSave->trigger();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(scalar("SELECT Qty FROM qoINTLPBD WHERE IdTLPB = " + QString::number(r.IdTLPB)).toInt(), 8);
}

// A receipt of a customer's return drawn from an invoice made without a sales order weighs
// its quantities against what is left of the invoice's lines: the line's quantity less the
// live receipts drawn from it and the live returns drawn from it without a receipt (which
// brought their goods back themselves); a void or deleted one, or a return through a receipt,
// takes nothing more. Within it nothing is asked, at a line or at F2; above it the question
// names what is left of the invoice's, and No keeps the line in edit. The save weighs it again
// under the invoice's lock. Before, every line asked "... Qty PO In yaitu 0" of an order the
// invoice never had, at each line and at F2.
TEST_F(GoodsReceiptWindowTest, AReturnFromAnInvoiceIsWeighedAgainstTheInvoice)
{
    const int cust = lastId("qoARMCust", "IdMCust");
    // An invoice of two lines, 5 and 4, and what took from them before.
    const auto invoice = [&](const QString& bukti) {
        exec(QString("INSERT INTO qoARTJual (BuktiTJual, TglTJual, IdMCust) VALUES ('%1', '2024-03-01', %2)")
                 .arg(bukti).arg(cust));
        const int id = lastId("qoARTJual", "IdTJual");
        exec(QString("INSERT INTO qoARTJualD (IdTJual, IdMBrg, Qty, HrgStn) VALUES (%1, %2, 5, 100), (%1, %2, 4, 100)")
                 .arg(id).arg(item()));
        const int first = scalar("SELECT MIN(IdTJualD) FROM qoARTJualD WHERE IdTJual = " + QString::number(id)).toInt();
        // Ids of a cluster node step by the node count: the second line's is read, not reckoned.
        const int second = scalar("SELECT MAX(IdTJualD) FROM qoARTJualD WHERE IdTJual = " + QString::number(id)).toInt();
        const auto receipt = [&](int line, int qty, const char* state) {
            exec(QString("INSERT INTO qoINTLPB (BuktiTLPB, TglTLPB, JenisTLPB, IdTJual, IdMCust, %1) "
                         "VALUES ('LPB/OLD/%2', '2024-03-02', 1, %3, %4, 1)")
                     .arg(state).arg(lastId("qoINTLPB", "IdTLPB") + 1).arg(id).arg(cust));
            exec(QString("INSERT INTO qoINTLPBD (IdTLPB, IdTJualD, IdMBrg, Qty) VALUES (%1, %2, %3, %4)")
                     .arg(lastId("qoINTLPB", "IdTLPB")).arg(line).arg(item()).arg(qty));
            return lastId("qoINTLPBD", "IdTLPBD");
        };
        const auto salesReturn = [&](int line, int receiptLine, int qty, const char* state) {
            exec(QString("INSERT INTO qoARTRJual (BuktiTRJual, TglTRJual, IdTJual, IdMCust, %1) "
                         "VALUES ('RJ/%2', '2024-03-03', %3, %4, 1)")
                     .arg(state).arg(lastId("qoARTRJual", "IdTRJual") + 1).arg(id).arg(cust));
            exec(QString("INSERT INTO qoARTRJualD (IdTRJual, IdTLPBD, IdTJualD, IdMBrg, Qty) VALUES (%1, %2, %3, %4, %5)")
                     .arg(lastId("qoARTRJual", "IdTRJual")).arg(receiptLine).arg(line).arg(item()).arg(qty));
        };
        const int received = receipt(first, 2, "CountEdit");  // live: takes 2 of the first
        receipt(first, 3, "Void");
        receipt(second, 3, "Hapus");
        salesReturn(second, 0, 1, "CountEdit");  // live, without a receipt: takes 1 of the second
        salesReturn(second, 0, 2, "Void");
        salesReturn(first, received, 2, "CountEdit");  // through the receipt already counted
        return std::pair{first, second};
    };
    const struct {
        const char* why;
        int first, second;         // typed: the first line posted, the second left in edit for F2
        int takenMeanwhile;        // of the first line, by another receipt before the save
        std::deque<int> answers;
        QStringList asked;
        const char* refusal;       // empty: saved as typed
    } cases[] = {
        {"within what is left", 3, 3, 0, {}, {}, ""},
        {"less than is left", 1, 2, 0, {}, {}, ""},
        {"nothing received of a line", 0, 3, 0, {}, {}, ""},
        {"above what is left of the first line, Yes", 4, 3, 0, {TqoDialogService::Yes},
         {"Qty yang diterima lebih besar dari Qty Invoice yaitu 3. Dilanjutkan ?"}, ""},
        {"above what is left of the second line at F2, No", 3, 4, 0, {TqoDialogService::No},
         {"Qty yang diterima lebih besar dari Qty Invoice yaitu 3. Dilanjutkan ?"}, "no"},
        {"another receipt took of it since it was drawn", 3, 3, 1, {}, {},
         "Qty Barang BRG-1 lebih besar dari sisa Invoice INV-%1 yaitu 2, data tidak bisa disimpan."},
        {"agreed past it: held only to what it showed", 5, 3, 0, {TqoDialogService::Yes},
         {"Qty yang diterima lebih besar dari Qty Invoice yaitu 3. Dilanjutkan ?"}, ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const QString bukti = "INV-" + QString::number(++n);
        const auto [first, second] = invoice(bukti);
        TTLPB r;
        auto w = open(r);
        typeSource(*w, 1, bukti);
        ASSERT_EQ(lines(*w, {"IdTJualD", "Qty", "QtySaldo"}),
                  (QStringList{QString("%1|0|3").arg(first), QString("%1|0|3").arg(second)}));
        TqoMemDataSet& ds = *w->ClientDataSet;
        f.dialogs.clear();
        f.dialogs.answers = c.answers;
        ASSERT_TRUE(ds.First());
        ASSERT_TRUE(ds.Edit());
        ds.FieldByName("Qty").SetAsInteger(c.first);
        ASSERT_TRUE(ds.Post());
        ASSERT_TRUE(ds.Next());
        ASSERT_TRUE(ds.Edit());
        ds.FieldByName("Qty").SetAsInteger(c.second);
        if (c.takenMeanwhile) {
            exec(QString("INSERT INTO qoINTLPB (BuktiTLPB, TglTLPB, JenisTLPB, IdTJual) VALUES ('LPB/OTHER/%1', "
                         "'2024-03-02', 1, %2)").arg(n).arg(scalar("SELECT IdTJual FROM qoARTJualD WHERE IdTJualD = " +
                                                                   QString::number(first)).toInt()));
            exec(QString("INSERT INTO qoINTLPBD (IdTLPB, IdTJualD, IdMBrg, Qty) VALUES (%1, %2, %3, %4)")
                     .arg(lastId("qoINTLPB", "IdTLPB")).arg(first).arg(item()).arg(c.takenMeanwhile));
        }
        const int before = scalar("SELECT COUNT(*) FROM qoINTLPB").toInt();
        w->ActionSave->trigger();
        EXPECT_EQ(f.dialogs.texts(ScriptedDialogs::Confirmation), c.asked);
        const QString refusal = QString::fromLatin1(c.refusal).arg(n);
        if (refusal.isEmpty()) {
            ASSERT_FALSE(w->isVisible()) << qPrintable(f.dialogs.texts(ScriptedDialogs::Warning).join('\n'));
            EXPECT_EQ(rowTexts("SELECT CONCAT(IdTJualD, '|', Qty) FROM qoINTLPBD WHERE IdTLPB = " +
                               QString::number(r.IdTLPB) + " ORDER BY IdTJualD"),
                      (QStringList{QString("%1|%2").arg(first).arg(c.first), QString("%1|%2").arg(second).arg(c.second)}));
        } else {
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoINTLPB").toInt(), before);
            EXPECT_EQ(lines(*w, {"Qty"}), (QStringList{QString::number(c.first), QString::number(c.second)}))
                << "the input stays";
            if (refusal == "no") {
                EXPECT_NE(ds.state(), TqoMemDataSet::dsBrowse) << "the line stays in edit";
                EXPECT_TRUE(f.dialogs.texts(ScriptedDialogs::Warning).isEmpty());
            } else {
                EXPECT_EQ(f.dialogs.texts(ScriptedDialogs::Warning), QStringList{refusal});
            }
        }
    }
    EXPECT_TRUE(f.dialogs.errors().isEmpty()) << qPrintable(f.dialogs.errors().join('\n'));
}

// A line typed by hand into a receipt of a customer's return drawn from an invoice is weighed
// against the invoice too: against what the drawn lines of its item leave of it (the invoice's
// 5, 1 of them received on the drawn line). Before, it asked "... Qty PO In yaitu 0" of an
// order the invoice never had.
TEST_F(GoodsReceiptWindowTest, ALineTypedByHandInAReturnFromAnInvoiceIsWeighedAgainstTheInvoice)
{
    const struct {
        int typed;
        QStringList asked;
    } cases[] = {
        {4, {}},
        {5, {"Qty yang diterima lebih besar dari Qty Invoice yaitu 4. Dilanjutkan ?"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString bukti = "INV-H" + QString::number(++n);
        exec(QString("INSERT INTO qoARTJual (BuktiTJual, TglTJual, IdMCust) VALUES ('%1', '2024-03-01', %2)")
                 .arg(bukti).arg(lastId("qoARMCust", "IdMCust")));
        exec(QString("INSERT INTO qoARTJualD (IdTJual, IdMBrg, Qty, HrgStn) VALUES (%1, %2, 5, 100)")
                 .arg(lastId("qoARTJual", "IdTJual")).arg(item()));
        TTLPB r;
        auto w = open(r);
        typeSource(*w, 1, bukti);
        TqoMemDataSet& ds = *w->ClientDataSet;
        ASSERT_EQ(ds.RecordCount(), 1);
        ASSERT_TRUE(ds.First());
        ASSERT_TRUE(ds.Edit());
        ds.FieldByName("Qty").SetAsInteger(1);
        ASSERT_TRUE(ds.Post());
        ASSERT_TRUE(ds.Append());
        ASSERT_TRUE(w->Lines->TakeKode("BRG-1"));
        ds.FieldByName("Qty").SetAsInteger(c.typed);
        f.dialogs.clear();
        f.dialogs.answers = {TqoDialogService::Yes};
        w->ActionSave->trigger();
        EXPECT_EQ(f.dialogs.texts(ScriptedDialogs::Confirmation), c.asked);
        EXPECT_FALSE(w->isVisible()) << qPrintable(f.dialogs.texts(ScriptedDialogs::Warning).join('\n'));
    }
}

// A refused save keeps what was typed and leaves the record without an id.
TEST_F(GoodsReceiptWindowTest, RefusedSaveKeepsTheInput)
{
    TTLPB r;
    auto w = open(r);
    TqoMemDataSet& ds = *w->ClientDataSet;
    ASSERT_TRUE(ds.Append());
    ASSERT_TRUE(w->Lines->TakeKode("brg-1"));
    ds.FieldByName("Qty").SetAsInteger(0);
    ASSERT_TRUE(ds.Post());
    w->ActionSave->trigger();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(f.dialogs.texts(ScriptedDialogs::Warning).value(0), "Field Supplier harus diisi.");
    EXPECT_EQ(lines(*w, {"KdMBrg", "NmMBrg", "KdMStn"}), QStringList{"BRG-1|Barang satu|PCS"});
    EXPECT_EQ(r.IdTLPB, 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoINTLPB").toInt(), 0);
    // An unknown code is refused with its message and leaves the line as it was.
    ASSERT_TRUE(ds.Append());
    EXPECT_FALSE(w->Lines->TakeKode("NONE"));
    EXPECT_EQ(f.dialogs.texts(ScriptedDialogs::Warning).last(), "Kode barang NONE tidak ada.");
}

// The save reads what is left of the order or lending note again under its lock: another
// receipt that took from it since the lines were drawn makes it refuse the excess, the input
// kept. A line the clerk agreed to take past what it showed open is held only to what it
// showed; with nothing taken meanwhile it saves.
TEST_F(GoodsReceiptWindowTest, SaveReadsWhatIsLeftOfItsSourceAgain)
{
    const int cust = lastId("qoARMCust", "IdMCust");
    const struct {
        int jenis;
        const char* bukti;
        int qty;          // typed over the drawn 10; 0 keeps it
        int takenMeanwhile;
        const char* refusal;  // empty: saved
    } cases[] = {
        {0, "PO-9", 0, 4, "Qty Barang BRG-1 lebih besar dari sisa PO Out PO-9 yaitu 6, data tidak bisa disimpan."},
        {0, "PO-10", 12, 4, "Qty Barang BRG-1 lebih besar dari sisa PO Out PO-10 yaitu 6, data tidak bisa disimpan."},
        {0, "PO-11", 12, 0, ""},
        {2, "SJ-9", 0, 4, "Qty Barang BRG-1 lebih besar dari sisa Surat Jalan SJ-9 yaitu 6, data tidak bisa disimpan."},
        {2, "SJ-10", 12, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bukti);
        const char* lineColumn = c.jenis == 0 ? "IdTPOD" : "IdTSJD";
        const char* headerColumn = c.jenis == 0 ? "IdTPO" : "IdTSJ";
        if (c.jenis == 0) {
            order(c.bukti, {{10, "10", "0"}});
        } else {
            exec(QString("INSERT INTO qoINTSJ (BuktiTSJ, TglTSJ, JenisTSJ, IdMCust) VALUES ('%1', '2024-03-01', 2, %2)")
                     .arg(c.bukti).arg(cust));
            exec(QString("INSERT INTO qoINTSJD (IdTSJ, IdMBrg, Qty) VALUES (%1, %2, 10)")
                     .arg(lastId("qoINTSJ", "IdTSJ")).arg(item()));
        }
        const int idLine = c.jenis == 0 ? lastId("qoAPTPOD", "IdTPOD") : lastId("qoINTSJD", "IdTSJD");
        const int idHeader = c.jenis == 0 ? lastId("qoAPTPO", "IdTPO") : lastId("qoINTSJ", "IdTSJ");
        TTLPB r;
        auto w = open(r);
        typeSource(*w, c.jenis, c.bukti);
        TqoMemDataSet& ds = *w->ClientDataSet;
        ASSERT_EQ(lines(*w, {"Qty", "QtySaldo"}), QStringList{"10|10"});
        if (c.qty) {
            ASSERT_TRUE(ds.First());
            ASSERT_TRUE(ds.Edit());
            ds.FieldByName("Qty").SetAsInteger(c.qty);
            f.dialogs.answers = {TqoDialogService::Yes};
            ASSERT_TRUE(ds.Post());
        }
        if (c.takenMeanwhile) taken(lineColumn, idLine, c.takenMeanwhile, headerColumn, idHeader);
        const int before = scalar("SELECT COUNT(*) FROM qoINTLPB").toInt();
        f.dialogs.clear();
        w->ActionSave->trigger();
        const QString mine = QString("SELECT COUNT(*) FROM qoINTLPBD WHERE %1 = %2 AND IdTLPB NOT IN "
                                     "(SELECT IdTLPB FROM qoINTLPB WHERE BuktiTLPB LIKE 'LPB/OLD/%')")
                                 .arg(lineColumn).arg(idLine);
        if (*c.refusal) {
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(f.dialogs.texts(ScriptedDialogs::Warning), QStringList{c.refusal});
            EXPECT_EQ(lines(*w, {"Qty"}), QStringList{QString::number(c.qty ? c.qty : 10)}) << "the input stays";
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoINTLPB").toInt(), before);
            EXPECT_EQ(scalar(mine).toInt(), 0);
        } else {
            EXPECT_FALSE(w->isVisible()) << qPrintable(f.dialogs.texts(ScriptedDialogs::Warning).join('\n'));
            EXPECT_EQ(scalar(mine).toInt(), 1);
        }
    }
}

// A workstation drawing a receipt from each of the orders PO-1 .. PO-<Args[0]> in turn and
// saving it as drawn; again when told to. With Args[1] "invoice", from the invoices INV-1 ..
// instead, each line's Qty typed as what it showed left of the invoice's. It prints what it was
// shown; 0 unless it could not start.
const bool kOrderReceiptWorkstation =
    RegisterChildRole(QStringLiteral("order-receipt-workstation"), [](const QStringList& Args) {
        const int orders = Args.value(0).toInt();
        const bool invoices = Args.value(1) == QStringLiteral("invoice");
        ScriptedDialogs dialogs;
        Workstation ws;
        TMUser user;
        if (!ws.connect() || !TDBMUser(nullptr, ws.global.get()).GetById(kClerk, user) || !ReadyThenWait())
            return 100;
        SaveAgain again(ws.global->Connection);
        for (int round = 1; round <= orders; ++round)
            again([&] {
                TTLPB r;
                std::unique_ptr<TFormqoINTLPBInput> w(
                    CreateForm<TFormqoINTLPBInput>(nullptr, ws.global.get(), &user, kMenu, &r, 1));
                w->show();
                typeSource(*w, invoices ? 1 : 0, (invoices ? "INV-" : "PO-") + QString::number(round));
                TqoMemDataSet& ds = *w->ClientDataSet;
                for (int row = 1; invoices && row <= ds.RecordCount(); ++row) {
                    if (!ds.SetRecNo(row) || !ds.Edit()) return false;
                    ds.FieldByName("Qty").SetAsInteger(ds.FieldByName("QtySaldo").AsInteger());
                    if (!ds.Post()) return false;
                }
                w->ActionSave->trigger();
                return !w->isVisible();
            });
        for (const ScriptedDialogs::Shown& m : dialogs.shown) std::printf("%s\n", qPrintable(m.text));
        return 0;
    });

// Two workstations drawing receipts at the same moment from the same sources of 10 each,
// <Prefix>1 .. <Prefix><Rounds> (Kind as the workstation takes it): Totals answers
// "<number>|<received>" per source in order, every source received 10, never more.
void receiveTogether(int Rounds, const QString& Kind, const QString& Prefix, const QString& Totals)
{
    auto children = StartTogether(QStringLiteral("order-receipt-workstation"),
                                  {{QString::number(Rounds), Kind}, {QString::number(Rounds), Kind}});
    ASSERT_EQ(children.size(), 2u);
    for (auto& child : children) {
        ASSERT_TRUE(child->waitForFinished(15 * 60 * 1000));
        EXPECT_EQ(child->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child->exitCode(), 0) << child->readAllStandardError().right(2000).toStdString();
    }
    QStringList expected;
    for (int round = 1; round <= Rounds; ++round) expected << Prefix + QString::number(round) + "|10";
    EXPECT_EQ(rowTexts(Totals), expected);
}

// Two workstations drawing receipts from the same orders of 10 at the same moment, 20 rounds:
// every order is received 10, never more.
TEST_F(GoodsReceiptWindowTest, TwoReceiptsFromOneOrderNeverTakeMoreThanIsOpen)
{
    constexpr int kRounds = 20;
    for (int round = 1; round <= kRounds; ++round) order("PO-" + QString::number(round), {{10, "10", "0"}});
    receiveTogether(kRounds, QString(), "PO-",
                    "SELECT CONCAT(o.BuktiTPO, '|', Coalesce(SUM(d.Qty), 0)) FROM qoAPTPO o "
                    "JOIN qoAPTPOD od ON (od.IdTPO = o.IdTPO) LEFT JOIN qoINTLPBD d ON (d.IdTPOD = od.IdTPOD) "
                    "GROUP BY o.IdTPO ORDER BY o.IdTPO");
}

// The same for invoices of 10 a customer returns goods of, each line typed as what it showed
// left: each invoice is received back 10, never more, whichever workstation saves first.
TEST_F(GoodsReceiptWindowTest, TwoReceiptsFromOneInvoiceNeverTakeMoreThanItSold)
{
    constexpr int kRounds = 20;
    const int cust = lastId("qoARMCust", "IdMCust");
    for (int round = 1; round <= kRounds; ++round) {
        exec(QString("INSERT INTO qoARTJual (BuktiTJual, TglTJual, IdMCust) VALUES ('INV-%1', '2024-03-01', %2)")
                 .arg(round).arg(cust));
        exec(QString("INSERT INTO qoARTJualD (IdTJual, IdMBrg, Qty, HrgStn) VALUES (%1, %2, 10, 100)")
                 .arg(lastId("qoARTJual", "IdTJual")).arg(item()));
    }
    receiveTogether(kRounds, "invoice", "INV-",
                    "SELECT CONCAT(j.BuktiTJual, '|', Coalesce(SUM(d.Qty), 0)) FROM qoARTJual j "
                    "JOIN qoARTJualD jd ON (jd.IdTJual = j.IdTJual) LEFT JOIN qoINTLPBD d ON (d.IdTJualD = jd.IdTJualD) "
                    "GROUP BY j.IdTJual ORDER BY j.IdTJual");
}

// A workstation in a child process: saves receipts through the window, each with one line
// whose quantity names it; again when told to. The exit code counts the failed saves.
const bool kReceiptWorkstation =
    RegisterChildRole(QStringLiteral("receipt-workstation"), [](const QStringList& Args) {
        const int base = Args.value(0).toInt();
        const int saves = Args.value(1).toInt();
        ScriptedDialogs dialogs;
        Workstation ws;
        if (!ws.connect() || !ReadyThenWait()) return 100;
        TMUser user;
        TDBMUser(nullptr, ws.global.get()).GetById(kClerk, user);
        SaveAgain again(ws.global->Connection);
        int failures = 0;
        for (int i = 0; i < saves; ++i) {
            const bool ok = again([&] {
                TTLPB r;
                std::unique_ptr<TFormqoINTLPBInput> w(CreateForm<TFormqoINTLPBInput>(
                    nullptr, ws.global.get(), &user, kMenu, &r, 1));
                w->show();
                if (!w->Supplier->Take("SUP-1")) return false;
                TqoMemDataSet& ds = *w->ClientDataSet;
                if (!ds.Append() || !w->Lines->TakeKode("BRG-1")) return false;
                ds.FieldByName("Qty").SetAsInteger(base + i);
                dialogs.answers.push_back(TqoDialogService::Yes);  // over-receipt: typed lines
                if (!ds.Post()) return false;
                w->ActionSave->trigger();
                return !w->isVisible();
            });
            if (!ok) ++failures;
        }
        for (const ScriptedDialogs::Shown& m : dialogs.shown)
            if (m.kind != ScriptedDialogs::Confirmation) std::printf("%s\n", qPrintable(m.text));
        return failures;
    });

// Two workstations saving receipts at the same moment draw different numbers, and each line
// stays under its own header.
TEST_F(GoodsReceiptWindowTest, TwoWorkstationsSavingAtOnceGetDifferentNumbers)
{
    constexpr int kSaves = 15;
    auto children = StartTogether(QStringLiteral("receipt-workstation"),
                                  {{"1000", QString::number(kSaves)}, {"2000", QString::number(kSaves)}});
    ASSERT_EQ(children.size(), 2u);
    for (auto& child : children) {
        ASSERT_TRUE(child->waitForFinished(15 * 60 * 1000));
        EXPECT_EQ(child->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child->exitCode(), 0) << child->readAllStandardOutput().toStdString()
                                        << child->readAllStandardError().right(2000).toStdString();
    }
    EXPECT_EQ(scalar("SELECT COUNT(DISTINCT BuktiTLPB) FROM qoINTLPB").toInt(), 2 * kSaves);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoINTLPB").toInt(), 2 * kSaves);
    // One line per header, and the log row of each.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM (SELECT IdTLPB FROM qoINTLPBD GROUP BY IdTLPB "
                     "HAVING COUNT(*) = 1) x").toInt(),
              2 * kSaves);
    EXPECT_EQ(scalar("SELECT COUNT(DISTINCT IdTrans) FROM qoSYLogTrans WHERE JenisTrans = 'IPB'").toInt(),
              2 * kSaves);
}

}  // namespace
