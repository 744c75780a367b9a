// The sales invoice entry window, offscreen with scripted answers: drawn from a delivery note
// and from a sales order (open quantities, recomputed amounts), the stock question, the
// re-edit of a used invoice and its limits, a refused save keeping the input, and two
// workstations saving at once through the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QDateTime>
#include <QProcess>
#include <cstdio>
#include <functional>
#include <deque>
#include <memory>

#include "forms/qoExtEdits.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoSYMUser.h"
#include "inventory/qoINBrgLines.h"
#include "platform/data/qoDecimalText.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoMemDataSetModel.h"
#include "platform/data/qoMemDataSet.h"
#include "sales/qoARTJualInputForm.h"
#include "tests/shell/RightsSupport.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/EntryLines.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/SaveAgain.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;

namespace {

constexpr int kClerk = TDBMUser::DeveloperId;
constexpr int kMenu = 313;

const char* const kTables[] = {"qoARTJual", "qoARTJualD", "qoINTSJ", "qoINTSJD", "qoARTSO", "qoARTSOD",
                               "qoARTPenawaran", "qoARTPenawaranD", "qoINTLPB", "qoINTLPBD", "qoARTRJual",
                               "qoARTRJualD", "qoARTBPiut", "qoARTBPiutDI", "qoARMCust", "qoARMSales",
                               "qoINMBrg", "qoINMStn", "qoINTSABrg", "qoSYLogTrans", "qoGLPosting"
                               };

int lastId(const QString& table, const QString& key)
{
    return scalar("SELECT MAX(" + key + ") FROM " + table).toInt();
}

// An item in stock (BRG-1, 5 pieces), a service (JASA), a customer and two salesmen, the
// second the first one's manager.
void masters()
{
    for (const char* t : kTables) exec(QString("DELETE FROM ") + t);
    exec("INSERT INTO qoINMStn (KdMStn, NmMStn, Aktif) VALUES ('PCS', 'Pieces', 1)");
    const QString stn = QString::number(lastId("qoINMStn", "IdMStn"));
    exec("INSERT INTO qoINMBrg (KdMBrg, NmMBrg, IdMStn, HasStock, Aktif) VALUES ('BRG-1', 'Barang satu', " + stn +
         ", 1, 1), ('JASA', 'Jasa pasang', " + stn + ", 0, 1)");
    exec("INSERT INTO qoINTSABrg (IdMBrg, TglTSABrg, Qty) SELECT IdMBrg, '2024-01-01', 5 FROM qoINMBrg WHERE KdMBrg = 'BRG-1'");
    exec("INSERT INTO qoARMCust (KdMCust, NmMCust, CaraBayar, CaraBayarTempo, Aktif) VALUES ('CUS-1', 'Customer satu', 2, 45, 1)");
    exec("INSERT INTO qoARMSales (KdMSales, NmMSales, Aktif) VALUES ('S-2', 'Manager satu', 1)");
    exec("INSERT INTO qoARMSales (KdMSales, NmMSales, IdMSalesManager, Aktif) VALUES ('S-1', 'Sales satu', " +
         QString::number(lastId("qoARMSales", "IdMSales")) + ", 1)");
}

// The first line (lowest id) of a document: Key of Table where Header is Id.
int firstLine(const char* table, const char* key, const char* header, int id)
{
    return scalar(QString("SELECT MIN(%1) FROM %2 WHERE %3 = %4").arg(key, table, header).arg(id)).toInt();
}

int itemId(const char* kode) { return scalar(QString("SELECT IdMBrg FROM qoINMBrg WHERE KdMBrg = '%1'").arg(kode)).toInt(); }
QString cust() { return QString::number(lastId("qoARMCust", "IdMCust")); }
QString sales() { return scalar("SELECT IdMSales FROM qoARMSales WHERE KdMSales = 'S-1'").toString(); }

QStringList lines(TFormqoARTJualInput& w, const QStringList& fields)
{
    QStringList out;
    TqoMemDataSet& ds = *w.ClientDataSet;
    for (int row = 0; row < ds.RecordCount(); ++row) {
        QStringList cells;
        for (const QString& f : fields) {
            const int i = ds.FieldIndex(f);
            const QVariant v = ds.Value(row, i);
            // Money is held in ten-thousandths: shown in whole units (the cases have no cents).
            cells << (ds.Fields()[i].Kind == TqoFieldKind::Currency ? QString::number(v.toLongLong() / 10000) : v.toString());
        }
        out << cells.join('|');
    }
    return out;
}

void leave(TqoEdit* e, const QString& text)
{
    e->setText(text);
    emit e->editingFinished();
}

class InvoiceWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        masters();
        TDBMUser(nullptr, &f.global()).GetById(kClerk, user);
        f.dialogs.clear();
        f.dialogs.answers.clear();
    }
    void TearDown() override { f.dialogs.answers.clear(); }

    std::unique_ptr<TFormqoARTJualInput> open(TTJual& r, int mode = 1)
    {
        std::unique_ptr<TFormqoARTJualInput> w(CreateForm<TFormqoARTJualInput>(nullptr, &f.global(), &user, kMenu, &r, mode));
        w->show();
        return w;
    }
    // A sales order of the customer dated Tgl, 5 % discount and 11 % tax, one line per
    // (item, qty, price, discount per unit); its id.
    int order(const QString& bukti, const QString& tgl, const QList<std::tuple<int, int, int, int>>& l)
    {
        exec(QString("INSERT INTO qoARTSO (BuktiTSO, TglTSO, IdMSales, IdMCust, CaraBayar, CaraBayarDPP, "
                     "CaraBayarTempo, DiscP, PPNP) VALUES ('%1', '%2', %3, %4, 1, 40, 14, 5, 11)")
                 .arg(bukti, tgl, sales(), cust()));
        const int id = lastId("qoARTSO", "IdTSO");
        for (auto [brg, qty, hrg, disc] : l)
            exec(QString("INSERT INTO qoARTSOD (IdTSO, IdMBrg, Qty, HrgStn, DiscV, DiscP, SubTotal) VALUES "
                         "(%1, %2, %3, %4, %5, %6, %7)")
                     .arg(id).arg(brg).arg(qty).arg(hrg).arg(disc).arg(100.0 * disc / hrg).arg(qty * (hrg - disc)));
        return id;
    }
    // A sale's delivery note (of the order IdTSO, 0 for none), one line per (item, qty, price).
    int note(const QString& bukti, int idTSO, const QList<std::tuple<int, int, int>>& l)
    {
        exec(QString("INSERT INTO qoINTSJ (BuktiTSJ, TglTSJ, JenisTSJ, IdTSO, IdMSales, IdMCust) VALUES "
                     "('%1', '2024-03-04', 0, %2, %3, %4)")
                 .arg(bukti).arg(idTSO).arg(sales(), cust()));
        const int id = lastId("qoINTSJ", "IdTSJ");
        for (auto [brg, qty, hrg] : l)
            exec(QString("INSERT INTO qoINTSJD (IdTSJ, IdMBrg, Qty, HrgStnAcuan) VALUES (%1, %2, %3, %4)")
                     .arg(id).arg(brg).arg(qty).arg(hrg));
        return id;
    }
    // A stored invoice without note that took Qty of the order line IdTSOD.
    void invoicedFromOrder(int idTSO, int idTSOD, int qty)
    {
        exec(QString("INSERT INTO qoARTJual (BuktiTJual, TglTJual, IdMCust, IdTSO) VALUES ('INV/OLD/%1', "
                     "'2024-03-02', %2, %3)").arg(idTSOD).arg(cust()).arg(idTSO));
        exec(QString("INSERT INTO qoARTJualD (IdTJual, IdTSOD, IdMBrg, Qty) SELECT %1, IdTSOD, IdMBrg, %2 "
                     "FROM qoARTSOD WHERE IdTSOD = %3").arg(lastId("qoARTJual", "IdTJual")).arg(qty).arg(idTSOD));
    }
    // A stored invoice that took Qty of the note line IdTSJD.
    void invoicedFromNote(int idTSJ, int idTSJD, int qty)
    {
        exec(QString("INSERT INTO qoARTJual (BuktiTJual, TglTJual, IdMCust, IdTSJ) VALUES ('INV/OLD/N%1', "
                     "'2024-03-02', %2, %3)").arg(idTSJD).arg(cust()).arg(idTSJ));
        exec(QString("INSERT INTO qoARTJualD (IdTJual, IdTSJD, IdMBrg, Qty) SELECT %1, IdTSJD, IdMBrg, %2 "
                     "FROM qoINTSJD WHERE IdTSJD = %3").arg(lastId("qoARTJual", "IdTJual")).arg(qty).arg(idTSJD));
    }
    bool save(TFormqoARTJualInput& w)
    {
        w.ActionSave->trigger();
        return !w.isVisible();
    }
    QStringList warnings() const { return f.dialogs.texts(TqoDialogService::Warning); }
    // A new invoice shown active, its salesman and customer taken; none when they were not.
    std::unique_ptr<TFormqoARTJualInput> openForCustomer(TTJual& r)
    {
        auto w = open(r);
        showActive(w.get());
        if (!w->Sales->Take("S-1") || !w->Customer->Take("CUS-1")) return nullptr;
        return w;
    }
    // A new invoice with a service line of 1 whose price cell holds, typed key by key and not
    // yet left, one past the range of money; none when the parties were not taken.
    std::unique_ptr<TFormqoARTJualInput> priceTypedPastTheLimit(TTJual& r)
    {
        auto w = openForCustomer(r);
        if (!w) return nullptr;
        TypeLine(*w, {{"KdMBrg", "JASA"}, {"Qty", "1"}});
        f.dialogs.clear();
        w->DBGrid->setFocus();
        w->DBGrid->setCurrentIndex(w->DataSource->index(0, LineColumn(*w, "HrgStn")));
        for (QChar c : QString("922337203685478"))  // the first key opens the cell's editor
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        return w;
    }
    QStringList questions() const { return f.dialogs.texts(TqoDialogService::Confirmation); }

    GlobalFixture f;
    TMUser user;
};


// From a delivery note: its open quantities (what another invoice took left out) at its
// reference prices, the parties and the order's terms and percents with it; the note and the
// customer then fixed; saved with its links, both numbers drawn.
TEST_F(InvoiceWindowTest, FromANoteTakesItsOpenQuantities)
{
    const int so = order("SO/1", "2024-03-01", {{itemId("BRG-1"), 10, 100000, 0}, {itemId("JASA"), 2, 50000, 5000}});
    const int sj = note("SJ/1", so, {{itemId("BRG-1"), 8, 100000}, {itemId("JASA"), 2, 45000}});
    invoicedFromNote(sj, firstLine("qoINTSJD", "IdTSJD", "IdTSJ", sj), 3);
    TTJual r;
    auto w = open(r);
    w->EditTgl->setDateTime(QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    leave(w->EditBuktiTSJ, "SJ/1");
    EXPECT_TRUE(warnings().isEmpty()) << qPrintable(warnings().join('\n'));
    EXPECT_EQ(lines(*w, {"KdMBrg", "Qty", "HrgStn", "DiscV", "SubTotal"}),
              (QStringList{"BRG-1|5|100000|0|500000", "JASA|2|45000|0|90000"}));
    EXPECT_EQ(w->EditBuktiTSO->text(), "SO/1");
    EXPECT_TRUE(w->EditBuktiTSO->ReadOnly());
    EXPECT_TRUE(w->Customer->Edit->ReadOnly());
    EXPECT_FALSE(w->Sales->Edit->ReadOnly());
    EXPECT_EQ(w->ComboBoxCaraBayar->currentIndex(), 1);
    EXPECT_EQ(w->EditCaraBayarTempo->Value(), 14);
    // 590.000 less 5 % is 560.500; 11 % tax 61.655.
    const TARItemTotals& t = w->Calc->Totals;
    EXPECT_EQ(t.Bruto, Currency(590000));
    EXPECT_EQ(t.DiscV, Currency(29500));
    EXPECT_EQ(t.PPNV, Currency(61655));
    EXPECT_EQ(t.Netto, Currency(622155));

    ASSERT_TRUE(save(*w)) << qPrintable(warnings().join('\n'));
    EXPECT_TRUE(questions().isEmpty()) << "a note moved the goods: no stock question";
    EXPECT_EQ(rows(f.global(), QString("SELECT BuktiTJual, NoKuitansi, IdTSJ = %1, IdTSO = %2, Round(Bruto), Round(Netto) "
                                       "FROM qoARTJual WHERE IdTJual = %3").arg(sj).arg(so).arg(r.IdTJual)),
              QStringList{"2024/QAV-INV/III/0001|2024/QAV-KW/III/0001|1|1|590000|622155"});
    EXPECT_EQ(scalar(QString("SELECT COUNT(*) FROM qoARTJualD WHERE IdTJual = %1 AND IdTSJD <> 0").arg(r.IdTJual)).toInt(), 2);
}

// From a sales order without note: its open quantities at its prices, each line and the
// header recomputed from them with the order's percents (not the whole order's amounts);
// the stock question for the stocked line; an order over a month old is not taken.
TEST_F(InvoiceWindowTest, FromAnOrderBillsOnlyWhatItTakes)
{
    const int so = order("SO/2", "2024-03-01", {{itemId("BRG-1"), 10, 100000, 10000}, {itemId("JASA"), 4, 50000, 0}});
    invoicedFromOrder(so, firstLine("qoARTSOD", "IdTSOD", "IdTSO", so), 4);
    order("SO/3", "2024-02-10", {{itemId("JASA"), 1, 1000, 0}});
    TTJual r;
    auto w = open(r);
    w->EditTgl->setDateTime(QDateTime(QDate(2024, 3, 20), QTime(0, 0)));
    leave(w->EditBuktiTSO, "SO/3");
    EXPECT_EQ(warnings(), QStringList{"No. PO In SO/3 tidak ada."});
    f.dialogs.clear();
    leave(w->EditBuktiTSO, "SO/2");
    EXPECT_EQ(lines(*w, {"KdMBrg", "Qty", "HrgStn", "DiscV", "SubTotal"}),
              (QStringList{"BRG-1|6|100000|10000|540000", "JASA|4|50000|0|200000"}));
    // 740.000 less 5 % is 703.000; 11 % tax 77.330.
    const TARItemTotals& t = w->Calc->Totals;
    EXPECT_EQ(t.Bruto, Currency(740000));
    EXPECT_EQ(t.DiscV, Currency(37000));
    EXPECT_EQ(t.DPP, Currency(703000));
    EXPECT_EQ(t.PPNV, Currency(77330));
    EXPECT_EQ(t.Netto, Currency(780330));

    // Stock 5 less the 4 the other invoice took: 1 left for 6.
    f.dialogs.answers = {TqoDialogService::Yes};
    ASSERT_TRUE(save(*w)) << qPrintable(warnings().join('\n'));
    EXPECT_EQ(questions(), QStringList{"Stock saat ini 1. Stock Barang lebih kecil dari 0. Dilanjutkan ?\n(sisa stock menjadi -5)"});
    EXPECT_EQ(rows(f.global(), QString("SELECT IdTSO = %1, IdTSJ, Round(Netto) FROM qoARTJual WHERE IdTJual = %2").arg(so).arg(r.IdTJual)),
              QStringList{"1|0|780330"});
}

// A new line asked for while the grid's own empty line is still untouched takes that line's
// place: the window keeps working and saves the one line typed.
TEST_F(InvoiceWindowTest, ASecondNewLineReplacesTheUntouchedOne)
{
    TTJual r;
    auto w = open(r);
    ASSERT_TRUE(w->Sales->Take("S-1") && w->Customer->Take("CUS-1"));
    TqoMemDataSet& ds = *w->ClientDataSet;
    w->DBGrid->setFocus();
    ASSERT_TRUE(ds.Append());
    ASSERT_TRUE(ds.Append());
    EXPECT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(w->DataSource->rowCount(), 1);
    ASSERT_TRUE(w->Lines->TakeKode("JASA"));
    ds.FieldByName("Qty").SetAsInteger(3);
    ds.FieldByName("HrgStn").SetAsCurrency(Currency(100).raw());
    ASSERT_TRUE(ds.Post()) << qPrintable(ds.LastError());
    ASSERT_TRUE(save(*w)) << qPrintable(warnings().join('\n'));
    EXPECT_EQ(rowTexts(QString("SELECT IdMBrg, Round(Qty) FROM qoARTJualD WHERE IdTJual = %1").arg(r.IdTJual)),
              QStringList{QString("%1|3").arg(itemId("JASA"))});
}

// The stock question of a typed stocked line on an invoice without note: none while the stock
// holds the quantity, nor for a line that takes nothing however low the stock is; No refuses
// the line. Before, a line of quantity 0 on a stock of -3 was asked "Stock saat ini -3 ...".
TEST_F(InvoiceWindowTest, StockQuestionForTypedLines)
{
    const struct {
        const char* qty;
        int stock;
        const char* asked;  // the question, none when not asked
    } cases[] = {{"5", 5, nullptr},
                 {"6", 5, "Stock saat ini 5. Stock Barang lebih kecil dari 0. Dilanjutkan ?\n(sisa stock menjadi -1)"},
                 {"0", -3, nullptr},
                 {"1", -3, "Stock saat ini -3. Stock Barang lebih kecil dari 0. Dilanjutkan ?\n(sisa stock menjadi -4)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.qty) + " of " + std::to_string(c.stock));
        exec(QString("UPDATE qoINTSABrg SET Qty = %1").arg(c.stock));
        TTJual r;
        auto w = open(r);
        f.dialogs.clear();
        f.dialogs.answers = {TqoDialogService::No};
        TypeLine(*w, {{"KdMBrg", "brg-1"}, {"Qty", c.qty}, {"HrgStn", "1000"}});
        const bool posted = w->ClientDataSet->Post();
        EXPECT_EQ(posted, !c.asked) << c.qty;
        EXPECT_EQ(questions(), c.asked ? QStringList{QString::fromUtf8(c.asked)} : QStringList()) << c.qty;
        EXPECT_EQ(w->ClientDataSet->FieldByName("KdMBrg").AsString(), "BRG-1") << "typed lower case, kept upper";
        f.dialogs.answers.clear();
        w->ClientDataSet->Cancel();
    }
}

// A stocked line taking more than the stock, saved: one question for it in each save, however the
// line came to the save (still being typed, its cell's editor open, or posted before and asked
// then); two lines of the item are asked once for both. A line still typed was asked three times.
TEST_F(InvoiceWindowTest, OneStockQuestionPerLineAndSave)
{
    enum class Way { Pending, InTheEditor, PostedBefore, TwoLines };
    const struct {
        const char* how;
        Way way;
        const char* asked;  // the stock left, as the question says it
    } cases[] = {
        {"the line still being typed", Way::Pending, "-1"},
        {"F2 in the quantity's editor", Way::InTheEditor, "-1"},
        {"the line posted before, asked then", Way::PostedBefore, "-1"},
        {"two lines of the item, the second typed", Way::TwoLines, "-3"},
    };
    const QString question = "Stock saat ini 5. Stock Barang lebih kecil dari 0. Dilanjutkan ?\n(sisa stock menjadi %1)";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        masters();
        TTJual r;
        auto w = openForCustomer(r);
        ASSERT_TRUE(w);
        f.dialogs.answers = std::deque<int>(8, TqoDialogService::Yes);
        if (c.way == Way::TwoLines) {
            TypeLine(*w, {{"KdMBrg", "BRG-1"}, {"Qty", "2"}, {"HrgStn", "1000"}});
            ASSERT_TRUE(w->ClientDataSet->Post());
        }
        TypeLine(*w, {{"KdMBrg", "BRG-1"}, {"Qty", c.way == Way::InTheEditor ? "1" : "6"}, {"HrgStn", "1000"}});
        if (c.way == Way::PostedBefore)
            ASSERT_TRUE(w->ClientDataSet->Post());
        if (c.way == Way::InTheEditor) {
            w->DBGrid->setFocus();
            w->DBGrid->setCurrentIndex(w->DataSource->index(0, LineColumn(*w, "Qty")));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_6);  // the key opens the cell's editor
            ASSERT_TRUE(w->DBGrid->viewport()->isAncestorOf(QApplication::focusWidget()));
        }
        f.dialogs.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        EXPECT_EQ(questions(), QStringList{question.arg(c.asked)});
        EXPECT_FALSE(w->isVisible()) << "saved: " << qPrintable(warnings().join('\n'));
        EXPECT_EQ(scalar("SELECT SUM(Qty) FROM qoARTJualD").toInt(), c.way == Way::TwoLines ? 8 : 6);
        f.dialogs.answers.clear();
    }
}

// The stock question of a line, asked with the program's own box at the line's post (Down from
// its Qty cell) or at a save from that cell (F2), answered every way: the keys stay in the grid,
// on the Qty cell of the line asked about, or on the item code of the new line the post made;
// never in a header field.
TEST_F(InvoiceWindowTest, AfterTheStockQuestionTheKeysStayInTheGrid)
{
    const struct {
        const char* how;
        Qt::Key key;  // Down posts the line, F2 saves
        Answer answer;
        int row;            // the cell the keys go to
        const char* field;
    } cases[] = {
        {"the post answered Yes by Return", Qt::Key_Down, Answer::YesByReturn, 1, "KdMBrg"},
        {"the post answered Yes by a click", Qt::Key_Down, Answer::YesByClick, 1, "KdMBrg"},
        {"the post answered No by a click", Qt::Key_Down, Answer::NoByClick, 0, "Qty"},
        {"the post answered by Escape", Qt::Key_Down, Answer::NoByEscape, 0, "Qty"},
        {"the post's box closed", Qt::Key_Down, Answer::ClosedBox, 0, "Qty"},
        {"the save answered No by a click", Qt::Key_F2, Answer::NoByClick, 0, "Qty"},
        {"the save answered by Escape", Qt::Key_F2, Answer::NoByEscape, 0, "Qty"},
        {"the save's box closed", Qt::Key_F2, Answer::ClosedBox, 0, "Qty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        masters();
        TTJual r;
        auto w = openForCustomer(r);
        ASSERT_TRUE(w);
        TypeLine(*w, {{"KdMBrg", "BRG-1"}, {"HrgStn", "1000"}});
        const int qty = LineColumn(*w, "Qty");
        w->DBGrid->setFocus();
        w->DBGrid->setCurrentIndex(w->DataSource->index(0, qty));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_6);  // the key opens the cell's editor
        ASSERT_TRUE(w->DBGrid->viewport()->isAncestorOf(QApplication::focusWidget()));
        QString said;
        {
            const RealBoxes boxes;
            answerNextBox(c.answer, said);
            QTest::keyClick(QApplication::focusWidget(), c.key);
            ASSERT_TRUE(QTest::qWaitFor([&said] { return !said.isEmpty(); }, 60000)) << "no question came";
        }
        EXPECT_TRUE(said.startsWith("Stock saat ini 5.")) << said.toStdString();
        ASSERT_TRUE(w->isVisible()) << "not saved";
        // The window is given the focus back, as the window manager does once the box is gone.
        activeAgain(w.get());
        QApplication::processEvents();
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused && (focused == w->DBGrid || w->DBGrid->isAncestorOf(focused)))
            << "the focus is on " << (focused ? focused->metaObject()->className() : "nothing") << ' '
            << (focused ? focused->objectName().toStdString() : std::string());
        EXPECT_EQ(w->DBGrid->currentIndex().row(), c.row);
        EXPECT_EQ(w->DBGrid->currentIndex().column(), LineColumn(*w, c.field));
        // The next key goes into that cell.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(w->DBGrid->viewport()->isAncestorOf(editor));
        EXPECT_TRUE(editor->text().endsWith('7')) << editor->text().toStdString();
        EXPECT_EQ(w->DBGrid->currentIndex().row(), c.row);
        EXPECT_EQ(w->DBGrid->currentIndex().column(), LineColumn(*w, c.field));
        w->done(QDialog::Rejected);
    }
}

// A used invoice opened again with the re-edit right: the date, receipt number, sources and
// customer stay; a line a sales return names cannot go nor fall below what the return took;
// the total cannot fall below what a receipt paid, and that refused save keeps the input;
// saved within the limits it logs "Edit setelah nota terpakai".
TEST_F(InvoiceWindowTest, ReeditOfAUsedInvoiceKeepsWhatLaterDocumentsHold)
{
    exec(QString("INSERT INTO qoARTJual (BuktiTJual, TglTJual, NoKuitansi, IdMSales, IdMCust, CaraBayar, Bruto, DPP, "
                 "PPNP, PPNV, Netto) VALUES ('2024/QAV-INV/III/0001', '2024-03-05', '2024/QAV-KW/III/0001', %1, %2, 2, "
                 "500000, 500000, 11, 55000, 555000)").arg(sales(), cust()));
    const int id = lastId("qoARTJual", "IdTJual");
    exec(QString("INSERT INTO qoARTJualD (IdTJual, IdMBrg, Qty, HrgStn, SubTotal) VALUES (%1, %2, 4, 100000, 400000), "
                 "(%1, %3, 2, 50000, 100000)").arg(id).arg(itemId("BRG-1")).arg(itemId("JASA")));
    const int returned = firstLine("qoARTJualD", "IdTJualD", "IdTJual", id);
    exec(QString("INSERT INTO qoARTRJual (BuktiTRJual, TglTRJual, IdTJual, IdMCust) VALUES ('RJ/1', '2024-03-08', %1, %2)")
             .arg(id).arg(cust()));
    exec(QString("INSERT INTO qoARTRJualD (IdTRJual, IdTJualD, IdMBrg, Qty) VALUES (%1, %2, %3, 3)")
             .arg(lastId("qoARTRJual", "IdTRJual")).arg(returned).arg(itemId("BRG-1")));
    exec("INSERT INTO qoARTBPiut (BuktiTBPiut, TglTBPiut) VALUES ('BPP/1', '2024-03-09')");
    exec(QString("INSERT INTO qoARTBPiutDI (IdTBPiut, JenisTRef, IdTRef, Jml) VALUES (%1, 'T', %2, 500000)")
             .arg(lastId("qoARTBPiut", "IdTBPiut")).arg(id));

    TTJual r;
    ASSERT_TRUE(TDBTJual(nullptr, &f.global()).GetById(id, r));
    auto w = open(r, 2);
    ASSERT_TRUE(w->InUse);
    for (TqoEdit* fixed : {w->EditNoKuitansi, w->EditBuktiTSJ, w->EditBuktiTSO, w->Customer->Edit})
        EXPECT_TRUE(fixed->ReadOnly()) << qPrintable(fixed->objectName());
    EXPECT_TRUE(w->EditTgl->ReadOnly());
    EXPECT_FALSE(w->Sales->Edit->ReadOnly());
    EXPECT_FALSE(w->EditPPNP->ReadOnly());

    TqoMemDataSet& ds = *w->ClientDataSet;
    // The returned line: not deleted, not below 3.
    ds.First();
    w->DBGrid->DeleteCurrentLine();  // Ctrl+Del
    EXPECT_EQ(warnings(), QStringList{"Barang BRG-1 sudah digunakan pada transaksi berikutnya, tidak bisa dihapus."});
    EXPECT_EQ(ds.RecordCount(), 2);
    f.dialogs.clear();
    ds.Edit();
    ds.FieldByName("Qty").SetAsInteger(2);
    EXPECT_FALSE(ds.Post());
    EXPECT_EQ(ds.LastError(), "Jumlah Barang BRG-1 tidak boleh lebih kecil dari 3 yang sudah digunakan pada transaksi berikutnya.");
    ds.Cancel();

    // The other line goes: 400.000 and tax is 444.000, below the 500.000 paid.
    ds.Last();
    f.dialogs.answers = {TqoDialogService::Yes};
    w->DBGrid->DeleteCurrentLine();  // Ctrl+Del
    ASSERT_EQ(ds.RecordCount(), 1);
    f.dialogs.clear();
    EXPECT_FALSE(save(*w));
    EXPECT_EQ(warnings(), QStringList{"Netto tidak boleh lebih kecil dari 500.000,00 yang sudah dibayar."});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(lines(*w, {"KdMBrg", "Qty"}), QStringList{"BRG-1|4"}) << "the input stays";
    EXPECT_EQ(scalar(QString("SELECT COUNT(*) FROM qoARTJualD WHERE IdTJual = %1").arg(id)).toInt(), 2);

    ds.First();
    ds.Edit();
    ds.FieldByName("Qty").SetAsInteger(5);
    ASSERT_TRUE(ds.Post()) << qPrintable(ds.LastError());
    f.dialogs.clear();
    ASSERT_TRUE(save(*w)) << qPrintable(warnings().join('\n'));
    EXPECT_EQ(rows(f.global(), QString("SELECT IdTJualD = %1, Qty FROM qoARTJualD WHERE IdTJual = %2").arg(returned).arg(id)),
              QStringList{"1|5"}) << "the line keeps its id";
    EXPECT_EQ(rows(f.global(), QString("SELECT Activity FROM qoSYLogTrans WHERE JenisTrans = 'RJL' AND IdTrans = %1").arg(id)),
              QStringList{"Edit setelah nota terpakai"});
}

// Amounts past what money holds: a price that would take a total past it is refused in its
// cell naming the total (nothing stored, the lines before kept); a price or quantity typed
// past its limit is refused in its cell, stays there as typed, and refuses the save again
// rather than saving 0.
TEST_F(InvoiceWindowTest, AmountsPastTheLimitRefuseTheSaveNamingTheField)
{
    struct Case {
        const char* what;
        QList<std::pair<const char*, const char*>> lines;  // (qty, price) of JASA lines, the last refused
        const char* total;
    } cases[] = {
        {"DPP + PPN (11 %)", {{"1", "900.000.000.000.000"}}, "Netto"},
        {"two lines", {{"1", "500.000.000.000.000"}, {"1", "500.000.000.000.000"}}, "Bruto"},
    };
    for (const Case& c : cases) {
        TTJual r;
        auto w = open(r);
        showActive(w.get());
        ASSERT_TRUE(w->Sales->Take("S-1"));
        ASSERT_TRUE(w->Customer->Take("CUS-1"));
        f.dialogs.clear();
        for (const auto& [qty, price] : c.lines) {
            TypeLine(*w, {{"KdMBrg", "JASA"}, {"Qty", qty}, {"HrgStn", price}});
            if (&price == &c.lines.back().second) break;
            ASSERT_TRUE(w->ClientDataSet->Post()) << c.what << qPrintable(w->ClientDataSet->LastError());
        }
        EXPECT_EQ(warnings(), QStringList{qoDecimalText::FieldRefusal("Harga Satuan", Currency::RangeText(c.total))})
            << c.what;
        EXPECT_EQ(w->ClientDataSet->FieldByName("HrgStn").AsCurrency(), 0) << c.what;
        EXPECT_EQ(w->ClientDataSet->RecordCount(), c.lines.size()) << c.what;
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoARTJual").toInt(), 0) << c.what;
    }

    // Typed into the cells as a clerk does: the price one past the limit, then a quantity past
    // the 32-bit column.
    TTJual r;
    auto w = priceTypedPastTheLimit(r);
    ASSERT_TRUE(w);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    const QString priceRange = qoDecimalText::FieldRefusal("Harga Satuan", qoDecimalText::MoneyRangeText(QLocale()));
    EXPECT_EQ(warnings(), QStringList{priceRange});
    auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(), "922337203685478") << "the typed price stays in its cell";
    EXPECT_EQ(w->DBGrid->currentIndex().column(), LineColumn(*w, "HrgStn")) << "Disc (%) gets nothing";
    f.dialogs.clear();
    EXPECT_FALSE(save(*w));
    EXPECT_EQ(warnings(), QStringList{priceRange});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoARTJual").toInt(), 0);
    cell->setText("1000");
    QTest::keyClick(cell, Qt::Key_Tab);

    f.dialogs.clear();
    EXPECT_FALSE(w->DataSource->setData(w->DataSource->index(0, LineColumn(*w, "Qty")), QString("2147483648")));
    EXPECT_EQ(warnings(), QStringList{qoDecimalText::FieldRefusal("Qty", qoDecimalText::IntegerRangeText(QLocale()))});
    EXPECT_EQ(w->ClientDataSet->FieldByName("Qty").AsInteger(), 1);
    f.dialogs.clear();
    ASSERT_TRUE(save(*w)) << qPrintable(warnings().join('\n'));
    EXPECT_EQ(rows(f.global(), "SELECT Qty, HrgStn FROM qoARTJualD"), QStringList{"1|1000.0000"});
}

// A discount below 0 would raise the amount above what the lines sell (header -10 % of 100
// gave Netto 122,10), and lines that are all 0 a document of nothing: each refused with the
// input kept, nothing saved. The header is typed and left as the clerk does.
TEST_F(InvoiceWindowTest, NegativeDiscountsAndLinesOfZeroAreRefused)
{
    const auto header = [](TFormqoARTJualInput& w, TqoFloatEdit* e, const char* text) {
        e->setFocus();
        e->setText(QString::fromLatin1(text));
        w.DBGrid->setFocus();
    };
    struct Case {
        const char* what;
        std::function<void(TFormqoARTJualInput&)> type;
        QString refusal;
    } cases[] = {
        {"header Disc (%) -10",
         [&](TFormqoARTJualInput& w) {
             TypeLine(w, {{"KdMBrg", "JASA"}, {"Qty", "1"}, {"HrgStn", "100"}});
             ASSERT_TRUE(w.ClientDataSet->Post());
             header(w, w.EditDiscP, "-10");
         },
         "Disc (%) harus lebih besar dari atau sama dengan 0."},
        {"header Disc -10",
         [&](TFormqoARTJualInput& w) {
             TypeLine(w, {{"KdMBrg", "JASA"}, {"Qty", "1"}, {"HrgStn", "100"}});
             ASSERT_TRUE(w.ClientDataSet->Post());
             header(w, w.EditDiscV, "-10");
         },
         "Disc (Rp) harus lebih besar dari atau sama dengan 0."},  // the percent follows: the amount typed is named
        {"the only line of quantity 0",
         [](TFormqoARTJualInput& w) {
             TypeLine(w, {{"KdMBrg", "JASA"}, {"Qty", "0"}, {"HrgStn", "100"}});
             ASSERT_TRUE(w.ClientDataSet->Post());
         },
         "Field Detail Barang harus diisi."},
        {"every line at price 0",
         [](TFormqoARTJualInput& w) {
             TypeLine(w, {{"KdMBrg", "JASA"}, {"Qty", "2"}});
             ASSERT_TRUE(w.ClientDataSet->Post());
             TypeLine(w, {{"KdMBrg", "JASA"}, {"Qty", "1"}, {"HrgStn", "0"}});
             ASSERT_TRUE(w.ClientDataSet->Post());
         },
         "Nilai Detail Barang masih 0 semua, data tidak bisa disimpan."},
    };
    for (const Case& c : cases) {
        TTJual r;
        auto w = open(r);
        showActive(w.get());
        ASSERT_TRUE(w->Sales->Take("S-1"));
        ASSERT_TRUE(w->Customer->Take("CUS-1"));
        c.type(*w);
        f.dialogs.clear();
        EXPECT_FALSE(save(*w)) << c.what;
        EXPECT_EQ(warnings(), QStringList{c.refusal}) << c.what;
        EXPECT_TRUE(w->isVisible()) << c.what;
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoARTJual").toInt(), 0) << c.what;
    }

    // A line's discount below 0, percent or amount, is refused as it is posted, naming the
    // column typed (the other follows it below 0).
    for (const auto& [field, caption] : {std::pair{"DiscP", "Disc (%)"}, std::pair{"DiscV", "Disc (Rp)"}}) {
        TTJual r;
        auto w = open(r);
        TypeLine(*w, {{"KdMBrg", "JASA"}, {"Qty", "1"}, {"HrgStn", "100"}, {field, "-5"}});
        EXPECT_FALSE(w->ClientDataSet->Post()) << field;
        EXPECT_EQ(w->ClientDataSet->LastError(),
                  QString::fromUtf8(caption) + " harus lebih besar dari atau sama dengan 0.")
            << field;
    }
}

// A price past the range of money is refused in its cell, and a click on another cell keeps
// the cell, its editor and the typed text (the price stays 0 underneath, which the save would
// otherwise have written).
TEST_F(InvoiceWindowTest, ARefusedPriceKeepsItsTextWhenAnotherCellIsClicked)
{
    TTJual r;
    auto w = priceTypedPastTheLimit(r);
    ASSERT_TRUE(w);
    const int price = LineColumn(*w, "HrgStn");
    const QModelIndex other = w->DataSource->index(0, LineColumn(*w, "Qty"));
    QTest::mouseClick(w->DBGrid->viewport(), Qt::LeftButton, {}, w->DBGrid->visualRect(other).center());
    const QString priceRange = qoDecimalText::FieldRefusal("Harga Satuan", qoDecimalText::MoneyRangeText(QLocale()));
    EXPECT_EQ(warnings(), QStringList{priceRange}) << "told once";
    EXPECT_EQ(w->DBGrid->currentIndex().column(), price);
    auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(), "922337203685478");
    f.dialogs.clear();
    EXPECT_FALSE(save(*w));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoARTJual").toInt(), 0);
    cell->setText("1000");
    QTest::keyClick(cell, Qt::Key_Tab);
    f.dialogs.clear();
    ASSERT_TRUE(save(*w)) << qPrintable(warnings().join('\n'));
    EXPECT_EQ(rows(f.global(), "SELECT Qty, HrgStn FROM qoARTJualD"), QStringList{"1|1000.0000"});
}

// A workstation in a child process: saves invoices through the window, each with one typed
// service line whose quantity names it. The exit code counts the failed saves.
const bool kInvoiceWorkstation = RegisterChildRole(QStringLiteral("invoice-workstation"), [](const QStringList& Args) {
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
            TTJual r;
            std::unique_ptr<TFormqoARTJualInput> w(
                CreateForm<TFormqoARTJualInput>(nullptr, ws.global.get(), &user, kMenu, &r, 1));
            w->show();
            if (!w->Sales->Take("S-1") || !w->Customer->Take("CUS-1")) return false;
            TqoMemDataSet& ds = *w->ClientDataSet;
            if (!ds.Append() || !w->Lines->TakeKode("JASA")) return false;
            ds.FieldByName("Qty").SetAsInteger(base + i);
            ds.FieldByName("HrgStn").SetAsCurrency(Currency(100).raw());
            if (!ds.Post()) return false;
            w->ActionSave->trigger();
            return !w->isVisible();
        });
        if (!ok) ++failures;
    }
    for (const ScriptedDialogs::Shown& m : dialogs.shown) std::printf("%s\n", qPrintable(m.text));
    return failures;
});

// Two workstations saving invoices at the same moment draw different invoice and receipt
// numbers, and each line stays under its own header.
TEST_F(InvoiceWindowTest, TwoWorkstationsSavingAtOnceGetDifferentNumbers)
{
    constexpr int kSaves = 10;
    auto children = StartTogether(QStringLiteral("invoice-workstation"),
                                  {{"1000", QString::number(kSaves)}, {"2000", QString::number(kSaves)}});
    ASSERT_EQ(children.size(), 2u);
    for (auto& child : children) {
        ASSERT_TRUE(child->waitForFinished(15 * 60 * 1000));
        EXPECT_EQ(child->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child->exitCode(), 0) << child->readAllStandardOutput().toStdString()
                                        << child->readAllStandardError().right(2000).toStdString();
    }
    EXPECT_EQ(scalar("SELECT COUNT(DISTINCT BuktiTJual) FROM qoARTJual").toInt(), 2 * kSaves);
    EXPECT_EQ(scalar("SELECT COUNT(DISTINCT NoKuitansi) FROM qoARTJual").toInt(), 2 * kSaves);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoARTJual").toInt(), 2 * kSaves);
    // Each header holds the one line its workstation typed for it: the quantity names it.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM (SELECT IdTJual FROM qoARTJualD GROUP BY IdTJual HAVING COUNT(*) = 1) x").toInt(),
              2 * kSaves);
    EXPECT_EQ(scalar("SELECT COUNT(DISTINCT Qty) FROM qoARTJualD").toInt(), 2 * kSaves);
}

}  // namespace
