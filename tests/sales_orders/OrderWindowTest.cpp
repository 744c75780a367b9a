// The sales-order entry window, offscreen with scripted answers, saving through its own path:
// an order drawn from a quotation with the quotation's status set in the same save, lines
// moved with their keys, and the re-edit of an order later documents took from.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "forms/qoExtEdits.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoSYMUser.h"
#include "platform/data/qoMemDataSet.h"
#include "sales/qoARItemCalcLink.h"
#include "sales/qoARTSOInputForm.h"
#include "tests/shell/RightsSupport.h"
#include "tests/support/EntryLines.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/Picker.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;

namespace {

constexpr int kMenu = 312;

int lastId(const QString& table, const QString& key)
{
    return scalar("SELECT MAX(" + key + ") FROM " + table).toInt();
}

// Column values of every line in the window, "a|b|c" per line.
QStringList lines(TFormqoARTSOInput& w, const QStringList& fields)
{
    QStringList out;
    TqoMemDataSet& ds = *w.ClientDataSet;
    for (int row = 0; row < ds.RecordCount(); ++row) {
        QStringList cells;
        for (const QString& f : fields)
            cells << ds.Value(row, ds.FieldIndex(f)).toString();
        out << cells.join('|');
    }
    return out;
}

class OrderWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDBMUser(nullptr, &f.global()).GetById(TDBMUser::DeveloperId, user);
        for (const char* t : {"qoARTPenawaran", "qoARTPenawaranD", "qoARTSO", "qoARTSOD", "qoINTSJ", "qoINTSJD",
                              "qoARTJual", "qoARTJualD", "qoAPTPO", "qoARMCust", "qoARMSales", "qoINMBrg", "qoINMStn",
                              "qoGLMCurrency", "qoSYLogTrans", "qoGLPosting"})
            exec(QString("DELETE FROM ") + t);
        exec("INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency, IsDefault, Aktif) VALUES "
             "(1, 'IDR', 'Rupiah', 1, 1)");
        exec("INSERT INTO qoINMStn (IdMStn, KdMStn, NmMStn, Aktif) VALUES (1, 'PCS', 'Pieces', 1)");
        exec("INSERT INTO qoINMBrg (KdMBrg, NmMBrg, IdMStn, HasStock, Aktif) VALUES "
             "('A', 'Barang A', 1, 1, 1), ('B', 'Barang B', 1, 1, 1), ('C', 'Barang C', 1, 1, 1)");
        exec("INSERT INTO qoARMSales (KdMSales, NmMSales, Aktif) VALUES ('S-1', 'Sales satu', 1)");
        exec("INSERT INTO qoARMCust (KdMCust, NmMCust, IdMCurrencyDefault, Aktif) VALUES ('CUS-1', 'Customer satu', 1, 1)");
        sales = lastId("qoARMSales", "IdMSales");
        cust = lastId("qoARMCust", "IdMCust");
    }

    int item(const char* kode) { return scalar(QString("SELECT IdMBrg FROM qoINMBrg WHERE KdMBrg = '%1'").arg(kode)).toInt(); }

    std::unique_ptr<TFormqoARTSOInput> open(TTSO& r, int mode)
    {
        std::unique_ptr<TFormqoARTSOInput> w(CreateForm<TFormqoARTSOInput>(nullptr, &f.global(), &user, kMenu, &r, mode));
        showActive(w.get());
        return w;
    }

    // A stored order of 6 March 2024 with lines (item, quantity), in this order.
    int order(const QList<std::pair<const char*, int>>& items)
    {
        exec(QString("INSERT INTO qoARTSO (BuktiTSO, TglTSO, IdMSales, IdMCust, IdMCurrency, Bruto, Netto) VALUES "
                     "('SO/24/03/0001', '2024-03-06', %1, %2, 1, 0, 0)")
                 .arg(sales)
                 .arg(cust));
        const int id = lastId("qoARTSO", "IdTSO");
        for (const auto& [kode, qty] : items)
            exec(QString("INSERT INTO qoARTSOD (IdTSO, IdMBrg, Qty, HrgStn, SubTotal) VALUES (%1, %2, %3, 1000, %4)")
                     .arg(id)
                     .arg(item(kode))
                     .arg(qty)
                     .arg(qty * 1000));
        return id;
    }

    GlobalFixture f;
    TMUser user;
    int sales = 0, cust = 0;
};

// An order drawn from a quotation in status Baru copies its parties, terms and lines with the
// stored amounts (not computed again: the stored line amount is off on purpose), fixes the
// salesman and customer, and asks whether the quotation is accepted: Yes writes the status in
// the order's own save, No leaves it Baru, and a status that cannot be written rolls the
// order back with the window and its lines kept.
TEST_F(OrderWindowTest, OrderFromAQuotationSetsItsStatusInTheSameSave)
{
    exec(QString("INSERT INTO qoARTPenawaran (BuktiTPenawaran, TglTPenawaran, MasaBerlaku, IdMSales, IdMCust, "
                 "IdMCurrency, CaraBayar, CaraBayarTempo, TempatPenyerahan, GaransiValue, GaransiJangkaWaktu, Bruto, "
                 "DiscP, DiscV, DPP, PPNP, PPNV, Netto) VALUES ('2024-0001', '2024-03-01', 30, %1, %2, 1, 2, 45, "
                 "'Gudang', 2, 1, 3001, 0, 0, 3001, 11, 330, 3331)")
             .arg(sales)
             .arg(cust));
    const int quotation = lastId("qoARTPenawaran", "IdTPenawaran");
    exec(QString("INSERT INTO qoARTPenawaranD (IdTPenawaran, IdMBrg, Qty, HrgStn, SubTotal) VALUES "
                 "(%1, %2, 2, 1000, 2001), (%1, %3, 1, 1000, 1000)")
             .arg(quotation)
             .arg(item("B"))
             .arg(item("A")));
    const struct {
        int answer;
        bool failingUpdate;
        const char* status;
        bool saved;
        const char* why;
    } cases[] = {
        {TqoDialogService::Yes, false, "1", true, "accepted with the order"},
        {TqoDialogService::No, false, "0", true, "left Baru"},
        {TqoDialogService::Yes, true, "0", false, "the status cannot be written: no order either"},
    };
    for (const auto& c : cases) {
        exec("DELETE FROM qoARTSO");
        exec("DELETE FROM qoARTSOD");
        exec("UPDATE qoARTPenawaran SET StatusPenawaran = 0");
        if (c.failingUpdate)
            ASSERT_TRUE(exec("CREATE TRIGGER tNoStatus BEFORE UPDATE ON qoARTPenawaran FOR EACH ROW "
                             "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'status terkunci'"));
        TTSO r;
        r.TglTSO = QDateTime(QDate(2024, 3, 6), QTime(0, 0));
        auto w = open(r, 1);
        w->EditBuktiTPenawaran->setFocus();
        w->EditBuktiTPenawaran->setText("2024-0001");
        w->EditTempatPenyerahan->setFocus();
        EXPECT_EQ(lines(*w, {"KdMBrg", "Qty", "SubTotal", "IsNew"}),
                  (QStringList{"B|2|20010000|1", "A|1|10000000|1"}))
            << c.why;
        EXPECT_EQ(w->Calc->Totals.Netto, Currency::fromRaw(33310000));
        EXPECT_EQ(w->Sales->Edit->text(), "S-1");
        EXPECT_TRUE(w->Sales->Edit->ReadOnly());
        EXPECT_TRUE(w->Customer->Edit->ReadOnly());
        EXPECT_EQ(w->ComboBoxCaraBayar->currentIndex(), 2);
        EXPECT_EQ(w->EditTempatPenyerahan->text(), "Gudang");

        f.dialogs.clear();
        f.dialogs.answers = {c.answer};
        w->ActionSave->trigger();
        EXPECT_EQ(f.dialogs.texts(ScriptedDialogs::Confirmation),
                  QStringList{"Update status penawaran menjadi 'Diterima' ?"})
            << c.why;
        EXPECT_EQ(w->isVisible(), !c.saved) << c.why;
        EXPECT_EQ(scalarText("SELECT StatusPenawaran FROM qoARTPenawaran"), c.status) << c.why;
        if (c.saved) {
            EXPECT_EQ(rows(f.global(), QString("SELECT TSOD.IdTPenawaranD > 0, B.KdMBrg, TSOD.Qty, TSOD.SubTotal FROM qoARTSOD TSOD "
                                   "JOIN qoINMBrg B ON B.IdMBrg = TSOD.IdMBrg WHERE IdTSO = %1 ORDER BY IdTSOD")
                               .arg(r.IdTSO)),
                      (QStringList{"1|B|2|2001.0000", "1|A|1|1000.0000"}))
                << c.why;
            EXPECT_EQ(scalarText(QString("SELECT CONCAT(IdTPenawaran, '|', Netto, '|', TempatPenyerahan) FROM qoARTSO "
                                         "WHERE IdTSO = %1")
                                     .arg(r.IdTSO)),
                      QString("%1|3331.0000|Gudang").arg(quotation));
        } else {
            EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoARTSO"), "0");
            EXPECT_EQ(lines(*w, {"KdMBrg", "Qty"}), (QStringList{"B|2", "A|1"}));
            EXPECT_EQ(w->EditBuktiTPenawaran->text(), "2024-0001");
            exec("DROP TRIGGER tNoStatus");
        }
    }
}

// Moving lines: each line takes its key and IsNew along; the first line does not go up nor
// the last down. Saved, the lines come back in the order shown, under fresh keys, so that a
// provisional key is never stored.
TEST_F(OrderWindowTest, MovedLinesKeepTheirKeysAndTheirOrderSurvivesTheSave)
{
    const int id = order({{"A", 1}, {"B", 2}});
    const int lastStored = lastId("qoARTSOD", "IdTSOD");
    TTSO r;
    ASSERT_TRUE(TDBTSO(nullptr, &f.global()).GetById(id, r));
    auto w = open(r, 2);
    EXPECT_TRUE(w->ButtonUpDetail->isEnabled());
    TypeLine(*w, {{"KdMBrg", "C"}, {"Qty", "3"}, {"HrgStn", "1000"}});
    ASSERT_TRUE(w->ClientDataSet->Post()) << qPrintable(w->ClientDataSet->LastError());
    const QStringList before = lines(*w, {"KdMBrg", "IdTSOD", "IsNew"});
    ASSERT_EQ(before.size(), 3);

    w->ClientDataSet->SetRecNo(3);
    w->ButtonUpDetail->click();
    EXPECT_EQ(lines(*w, {"KdMBrg", "IdTSOD", "IsNew"}), (QStringList{before[0], before[2], before[1]}));
    EXPECT_EQ(w->ClientDataSet->CurrentRow(), 1);  // the cursor follows the moved line
    w->ClientDataSet->SetRecNo(1);
    w->ButtonUpDetail->click();
    w->ClientDataSet->SetRecNo(3);
    w->ButtonDownDetail->click();
    EXPECT_EQ(lines(*w, {"KdMBrg", "IdTSOD", "IsNew"}), (QStringList{before[0], before[2], before[1]}));

    w->ActionSave->trigger();
    ASSERT_FALSE(w->isVisible()) << qPrintable(f.dialogs.texts(ScriptedDialogs::Warning).join('\n'));
    EXPECT_EQ(rows(f.global(), QString("SELECT B.KdMBrg, TSOD.Qty, TSOD.IdTSOD > %1 FROM qoARTSOD TSOD JOIN qoINMBrg B ON "
                           "B.IdMBrg = TSOD.IdMBrg WHERE IdTSO = %2 ORDER BY IdTSOD")
                       .arg(lastStored)
                       .arg(id)),
              (QStringList{"A|1|1", "C|3|1", "B|2|1"}));
    EXPECT_EQ(rows(f.global(), "SELECT Activity FROM qoSYLogTrans"), QStringList{"Edit"});
}

// The re-edit of an order a delivery note took 4 of line A from: date, quotation, salesman
// and customer fixed, no moving; line A can be neither deleted, nor given another item, nor
// brought below 4 (each refusal keeps the window and its input); line B, untouched by later
// documents, may go. Line A keeps its key and the log says the order was in use.
TEST_F(OrderWindowTest, ReeditOfAUsedOrderKeepsWhatLaterDocumentsTook)
{
    const int id = order({{"A", 10}, {"B", 5}});
    const int lineA = scalar(QString("SELECT MIN(IdTSOD) FROM qoARTSOD WHERE IdTSO = %1").arg(id)).toInt();
    exec(QString("INSERT INTO qoINTSJ (BuktiTSJ, TglTSJ, IdTSO, IdMCust) VALUES ('SJ/24/III/0001', '2024-03-07', %1, %2)")
             .arg(id)
             .arg(cust));
    exec(QString("INSERT INTO qoINTSJD (IdTSJ, IdTSOD, IdMBrg, Qty) VALUES (%1, %2, %3, 4)")
             .arg(lastId("qoINTSJ", "IdTSJ"))
             .arg(lineA)
             .arg(item("A")));
    const struct {
        std::function<void(TFormqoARTSOInput&)> edit;
        const char* warning;  // empty: saved
        const char* why;
    } cases[] = {
        {[](TFormqoARTSOInput& w) {
             w.DataSource->setData(w.DataSource->index(0, LineColumn(w, "Qty")), "3");
         },
         "Jumlah Barang A tidak boleh lebih kecil dari 4 yang sudah digunakan pada transaksi berikutnya.",
         "below what the note took"},
        {[](TFormqoARTSOInput& w) {
             w.DataSource->setData(w.DataSource->index(0, LineColumn(w, "KdMBrg")), "C");
         },
         "Barang A sudah digunakan pada transaksi berikutnya, tidak bisa diganti.", "another item"},
        {[](TFormqoARTSOInput& w) {
             w.ClientDataSet->SetRecNo(1);
             w.ClientDataSet->Delete();
         },
         "Barang A sudah digunakan pada transaksi berikutnya, tidak bisa dihapus.", "deleted"},
        {[](TFormqoARTSOInput& w) {
             w.DataSource->setData(w.DataSource->index(0, LineColumn(w, "Qty")), "4");
             w.ClientDataSet->Post();
             w.ClientDataSet->SetRecNo(2);
             w.ClientDataSet->Delete();
         },
         "", "down to what was taken, the untaken line deleted"},
    };
    for (const auto& c : cases) {
        TTSO r;
        ASSERT_TRUE(TDBTSO(nullptr, &f.global()).GetById(id, r));
        auto w = open(r, 2);
        ASSERT_TRUE(w->InUse);
        EXPECT_TRUE(w->EditTgl->ReadOnly() || !w->EditTgl->isEnabled());
        EXPECT_TRUE(w->EditBuktiTPenawaran->ReadOnly());
        EXPECT_TRUE(w->Sales->Edit->ReadOnly());
        EXPECT_TRUE(w->Customer->Edit->ReadOnly());
        EXPECT_FALSE(w->ButtonUpDetail->isEnabled());
        EXPECT_FALSE(w->ButtonDownDetail->isEnabled());
        c.edit(*w);
        const QStringList typed = lines(*w, {"KdMBrg", "Qty"});
        f.dialogs.clear();
        w->ActionSave->trigger();
        const QString warning = QString::fromUtf8(c.warning);
        if (!warning.isEmpty()) {
            EXPECT_EQ(f.dialogs.texts(ScriptedDialogs::Warning), QStringList{warning}) << c.why;
            EXPECT_TRUE(w->isVisible()) << c.why;
            EXPECT_EQ(lines(*w, {"KdMBrg", "Qty"}), typed) << c.why;
            EXPECT_EQ(rows(f.global(), QString("SELECT IdTSOD, Qty FROM qoARTSOD WHERE IdTSO = %1 ORDER BY IdTSOD").arg(id)).size(), 2);
        } else {
            EXPECT_FALSE(w->isVisible()) << qPrintable(f.dialogs.texts(ScriptedDialogs::Warning).join('\n'));
            EXPECT_EQ(rows(f.global(), QString("SELECT IdTSOD, Qty FROM qoARTSOD WHERE IdTSO = %1").arg(id)),
                      QStringList{QString("%1|4").arg(lineA)});
            EXPECT_EQ(rows(f.global(), "SELECT Activity FROM qoSYLogTrans"), QStringList{"Edit setelah nota terpakai"});
        }
    }
}

// On a laptop's screen the new order's "<AUTO GENERATE>" and its warranty show whole, however
// the header is crowded.
TEST_F(OrderWindowTest, NumberAndWarrantyShowWholeOnALaptopScreen)
{
    TTSO r;
    auto w = open(r, 1);
    w->resize(1366, 700);
    QCoreApplication::processEvents();  // the layout follows the new size
    ASSERT_EQ(w->EditBukti->text(), "<AUTO GENERATE>");
    for (QLineEdit* e : {static_cast<QLineEdit*>(w->EditBukti), static_cast<QLineEdit*>(w->EditGaransiValue)}) {
        SCOPED_TRACE(e->objectName().toStdString());
        EXPECT_FALSE(e->text().isEmpty());
        EXPECT_GE(e->width(), e->fontMetrics().horizontalAdvance(e->text()) + 8);
    }
}

// Down on a finished line opens the next one with the cursor in its item code, wherever the
// finished line was left.
TEST_F(OrderWindowTest, NewLineByDownStartsInTheItemCode)
{
    TTSO r;
    auto w = open(r, 1);
    TypeLine(*w, {{"KdMBrg", "A"}, {"Qty", "2"}, {"HrgStn", "1000"}, {"DiscP", "5"}});
    const int disc = LineColumn(*w, "DiscP");
    w->DBGrid->setFocus();
    w->DBGrid->setCurrentIndex(w->DataSource->index(0, disc));
    QTest::keyClick(w->DBGrid, Qt::Key_Down);
    EXPECT_EQ(w->ClientDataSet->RecordCount(), 2);
    EXPECT_EQ(w->DBGrid->currentIndex().row(), 1);
    EXPECT_EQ(w->DBGrid->currentIndex().column(), LineColumn(*w, "KdMBrg"));
}

// A stored order keeps the manager it was saved with; its salesman picked again brings the
// manager his master names now, and the save asks before it replaces the stored one.
TEST_F(OrderWindowTest, SameSalesmanPickedAgainBringsHisCurrentManager)
{
    exec("INSERT INTO qoARMSales (KdMSales, NmMSales, Aktif) VALUES ('M-1', 'Manager lama', 1), "
         "('M-2', 'Manager baru', 1)");
    const int oldManager = scalar("SELECT IdMSales FROM qoARMSales WHERE KdMSales = 'M-1'").toInt();
    const int newManager = scalar("SELECT IdMSales FROM qoARMSales WHERE KdMSales = 'M-2'").toInt();
    const int id = order({{"A", 1}});
    exec(QString("UPDATE qoARTSO SET IdMSalesManager = %1 WHERE IdTSO = %2").arg(oldManager).arg(id));
    exec(QString("UPDATE qoARMSales SET IdMSalesManager = %1 WHERE IdMSales = %2").arg(newManager).arg(sales));
    TTSO r;
    ASSERT_TRUE(TDBTSO(nullptr, &f.global()).GetById(id, r));
    auto w = open(r, 2);
    EXPECT_EQ(w->LabelNmMSalesManager->text(), "Manager lama");
    PickNext("KdMSales", "S-1");
    w->Sales->ButtonBrowse->click();
    EXPECT_EQ(w->LabelNmMSalesManager->text(), "Manager baru");

    const QString question = "Sales Manager saat ini tidak sama dengan sebelumnya. Dilanjutkan ?";
    f.dialogs.answers = {TqoDialogService::No};
    w->ActionSave->trigger();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(f.dialogs.texts(ScriptedDialogs::Confirmation), QStringList{question});
    f.dialogs.answers = {TqoDialogService::Yes};
    w->ActionSave->trigger();
    ASSERT_FALSE(w->isVisible()) << qPrintable(f.dialogs.texts(ScriptedDialogs::Warning).join('\n'));
    EXPECT_EQ(scalar("SELECT IdMSalesManager FROM qoARTSO WHERE IdTSO = " + QString::number(id)).toInt(), newManager);
}

}  // namespace
