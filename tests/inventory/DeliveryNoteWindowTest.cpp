// The delivery note entry window, offscreen with scripted answers: each kind drawn from its
// source with the open quantities, the stock question below zero, the quotation status
// question, and a refused save keeping the input.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <memory>

#include "foundation/qoSYMUser.h"
#include "forms/qoStdCtrls.h"
#include "inventory/qoINBrgLines.h"
#include "inventory/qoINMBrg.h"
#include "deliveries/qoINTSJInputForm.h"
#include "platform/data/qoMemDataSet.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/Picker.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;

namespace {

constexpr int kClerk = TDBMUser::DeveloperId;
constexpr int kMenu = 112;

const char* const kTables[] = {"qoINTSJ", "qoINTSJD", "qoARTSO", "qoARTSOD", "qoARTPenawaran",
                               "qoARTPenawaranD", "qoARTJual", "qoARTJualD", "qoINTLPB",
                               "qoINTLPBD", "qoINTSABrg", "qoAPMSup", "qoARMCust", "qoARMSales",
                               "qoINMBrg", "qoINMStn", "qoSYLogTrans", "qoGLPosting",
                               "qoAPTBeli", "qoAPTBeliD"};

int lastId(const QString& table, const QString& key)
{
    return scalar("SELECT MAX(" + key + ") FROM " + table).toInt();
}

int item() { return lastId("qoINMBrg", "IdMBrg"); }

// An item with Stock pieces, a supplier, a customer, a salesman and his manager.
void masters(int Stock)
{
    for (const char* t : kTables) exec(QString("DELETE FROM ") + t);
    exec("INSERT INTO qoINMStn (KdMStn, NmMStn, Aktif) VALUES ('PCS', 'Pieces', 1)");
    exec("INSERT INTO qoINMBrg (KdMBrg, NmMBrg, IdMStn, HasStock, Aktif) VALUES "
         "('BRG-1', 'Barang satu', " + QString::number(lastId("qoINMStn", "IdMStn")) + ", 1, 1)");
    exec(QString("INSERT INTO qoINTSABrg (IdMBrg, Qty, TglTSABrg, SubTotal) VALUES (%1, %2, "
                 "'2024-01-01', 0)").arg(item()).arg(Stock));
    exec("INSERT INTO qoAPMSup (KdMSup, NmMSup, Aktif) VALUES ('SUP-1', 'Supplier satu', 1)");
    exec("INSERT INTO qoARMCust (KdMCust, NmMCust, Aktif) VALUES ('CUS-1', 'Customer satu', 1)");
    exec("INSERT INTO qoARMSales (KdMSales, NmMSales, Aktif) VALUES ('S-2', 'Manager satu', 1)");
    exec("INSERT INTO qoARMSales (KdMSales, NmMSales, IdMSalesManager, Aktif) VALUES "
         "('S-1', 'Sales satu', " + QString::number(lastId("qoARMSales", "IdMSales")) + ", 1)");
}

QString parties()
{
    return QString("%1, %2, %3")
        .arg(scalar("SELECT IdMSales FROM qoARMSales WHERE KdMSales = 'S-1'").toInt())
        .arg(scalar("SELECT IdMSales FROM qoARMSales WHERE KdMSales = 'S-2'").toInt())
        .arg(lastId("qoARMCust", "IdMCust"));
}

// Column values of every line in the window, "a|b|c" per line.
QStringList lines(TFormqoINTSJInput& w, const QStringList& fields)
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

void typeInto(TqoEdit* e, const QString& text)
{
    e->setText(text);
    emit e->editingFinished();
}

class DeliveryNoteWindowTest : public ::testing::Test {
protected:
    void SetUp() override { TDBMUser(nullptr, &f.global()).GetById(kClerk, user); }

    std::unique_ptr<TFormqoINTSJInput> open(TTSJ& r, int mode = 1)
    {
        std::unique_ptr<TFormqoINTSJInput> w(
            CreateForm<TFormqoINTSJInput>(nullptr, &f.global(), &user, kMenu, &r, mode));
        w->show();
        return w;
    }
    // A new sale's note with its salesman and customer typed.
    std::unique_ptr<TFormqoINTSJInput> openSale(TTSJ& r)
    {
        auto w = open(r);
        typeInto(w->Sales->Edit, "S-1");
        typeInto(w->Customer->Edit, "CUS-1");
        return w;
    }

    GlobalFixture f;
    TMUser user;
};


// A sales order draws its open quantities (a stored note's delivery left out, a fully
// delivered line at 0) and its lines' prices as they stand (before, as whole numbers: the
// invoice drawn from the note did not add up to its order); a quotation draws
// its quantities and asks, before the save, whether it becomes accepted; a purchase return
// names its supplier, or draws a purchase's lines at 0 with its supplier. Each saves header,
// lines and its log row.
TEST_F(DeliveryNoteWindowTest, EachKindDrawnFromItsSourceSaves)
{
    masters(1000);
    exec("INSERT INTO qoARTPenawaran (BuktiTPenawaran, TglTPenawaran, MasaBerlaku, IdMSales, "
         "IdMSalesManager, IdMCust) VALUES ('PNW-1', '2024-03-01', 30, " + parties() + ")");
    const int idQ = lastId("qoARTPenawaran", "IdTPenawaran");
    exec(QString("INSERT INTO qoARTPenawaranD (IdTPenawaran, IdMBrg, Qty, HrgStn) VALUES "
                 "(%1, %2, 7, 3.5)").arg(idQ).arg(item()));
    exec("INSERT INTO qoARTSO (BuktiTSO, TglTSO, IdMSales, IdMSalesManager, IdMCust) VALUES "
         "('SO-1', '2024-03-01', " + parties() + ")");
    const int idSO = lastId("qoARTSO", "IdTSO");
    exec(QString("INSERT INTO qoARTSOD (IdTSO, IdMBrg, Qty, HrgStn, DiscP, DiscV) VALUES "
                 "(%1, %2, 10, 2.5, 3.5, 0), (%1, %2, 2, 1250.5, 0, 0.5)").arg(idSO).arg(item()));
    const QStringList sod = rowTexts(QString("SELECT IdTSOD FROM qoARTSOD WHERE IdTSO = %1 ORDER BY IdTSOD").arg(idSO));
    ASSERT_EQ(sod.size(), 2);
    // A stored note delivered 4 of the first line and all of the second.
    exec("INSERT INTO qoINTSJ (BuktiTSJ, TglTSJ, IdTSO) VALUES ('SJ/OLD', '2024-03-02', " +
         QString::number(idSO) + ")");
    exec(QString("INSERT INTO qoINTSJD (IdTSJ, IdTSOD, IdMBrg, Qty) VALUES (%1, %2, %4, 4), "
                 "(%1, %3, %4, 2)").arg(lastId("qoINTSJ", "IdTSJ")).arg(sod[0], sod[1]).arg(item()));

    exec("INSERT INTO qoAPTBeli (BuktiTBeli, TglTBeli, IdMSup) VALUES ('BL/1', '2024-03-01', " +
         QString::number(lastId("qoAPMSup", "IdMSup")) + ")");
    const int idBeli = lastId("qoAPTBeli", "IdTBeli");
    exec(QString("INSERT INTO qoAPTBeliD (IdTBeli, IdMBrg, Qty, HrgStn, DiscP) VALUES "
                 "(%1, %2, 9, 1250.5, 3.5)").arg(idBeli).arg(item()));

    const struct {
        int jenis;
        const char* so;
        const char* quotation;
        const char* purchase;
        QStringList drawn;  // Qty|HrgStnAcuan|DiscPAcuan|DiscVAcuan
        bool asksStatus;
    } cases[] = {
        {0, "SO-1", "", "", {"6|2.5|3.5|0", "0|1250.5|0|0.5"}, false},
        {3, "", "PNW-1", "", {"7|3.5|0|0"}, true},
        {1, "", "", "", {}, false},
        {1, "", "", "BL/1", {"0|1250.5|3.5|0"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jenis);
        TTSJ r;
        auto w = open(r);
        w->ComboBoxJenisTSJ->setCurrentIndex(c.jenis);
        if (*c.so) typeInto(w->EditBuktiTSO, c.so);
        if (*c.quotation) typeInto(w->EditBuktiTPenawaran, c.quotation);
        if (*c.purchase) typeInto(w->EditBuktiTBeli, c.purchase);
        QStringList got = lines(*w, {"Qty", "HrgStnAcuan", "DiscPAcuan", "DiscVAcuan"});
        for (QString& s : got) {
            QStringList cells = s.split('|');
            for (int i = 1; i < 4; ++i) cells[i] = Currency::fromRaw(cells[i].toLongLong()).toSql();
            s = cells.join('|');
        }
        EXPECT_EQ(got, c.drawn);
        if (c.jenis != 1) {
            EXPECT_EQ(w->Sales->Edit->text(), "S-1");
            EXPECT_EQ(w->LabelNmMSalesManager->text(), "Manager satu");
            EXPECT_EQ(w->Customer->Edit->text(), "CUS-1");
        } else if (*c.purchase) {
            EXPECT_EQ(w->Supplier->Edit->text(), "SUP-1");
            EXPECT_TRUE(w->Supplier->Edit->ReadOnly());
        } else {
            typeInto(w->Supplier->Edit, "sup-1");
        }
        const int asked = f.dialogs.texts(ScriptedDialogs::Confirmation).size();
        f.dialogs.answers = {TqoDialogService::Yes};
        w->ActionSave->trigger();
        ASSERT_FALSE(w->isVisible()) << qPrintable(f.dialogs.texts(ScriptedDialogs::Warning).join('\n'));
        const QStringList confirms = f.dialogs.texts(ScriptedDialogs::Confirmation).mid(asked);
        EXPECT_EQ(confirms.contains("Update status penawaran menjadi 'Diterima' ?"), c.asksStatus);
        EXPECT_TRUE(r.BuktiTSJ.startsWith("SJ/"));
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoINTSJD WHERE IdTSJ = " + QString::number(r.IdTSJ)).toInt(),
                  c.drawn.size());
        EXPECT_EQ(scalar("SELECT IdMSup <> 0 FROM qoINTSJ WHERE IdTSJ = " + QString::number(r.IdTSJ)).toInt(),
                  c.jenis == 1 ? 1 : 0);
        EXPECT_EQ(scalar("SELECT IdTBeli FROM qoINTSJ WHERE IdTSJ = " + QString::number(r.IdTSJ)).toInt(),
                  *c.purchase ? idBeli : 0);
        if (*c.purchase)
            EXPECT_EQ(scalar("SELECT IdTBeliD FROM qoINTSJD WHERE IdTSJ = " + QString::number(r.IdTSJ)).toInt(),
                      lastId("qoAPTBeliD", "IdTBeliD"));
        EXPECT_EQ(scalarText("SELECT Activity FROM qoSYLogTrans WHERE JenisTrans = 'ISJ' AND IdTrans = " +
                             QString::number(r.IdTSJ)),
                  "Create");
    }
    EXPECT_EQ(scalar("SELECT StatusPenawaran FROM qoARTPenawaran WHERE IdTPenawaran = " +
                     QString::number(idQ)).toInt(),
              1);
    EXPECT_TRUE(f.dialogs.errors().isEmpty()) << qPrintable(f.dialogs.errors().join('\n'));
}

// Stock 3: a line of 5 asks with the stock read now, No keeps the line in edit; 3 passes
// without a question; a saved note's own lines are not counted against it.
TEST_F(DeliveryNoteWindowTest, StockBelowZeroAsks)
{
    masters(3);
    TTSJ r;
    auto w = openSale(r);
    TqoMemDataSet& ds = *w->ClientDataSet;
    ASSERT_TRUE(ds.Append());
    ASSERT_TRUE(w->Lines->TakeKode("brg-1"));
    EXPECT_EQ(ds.FieldByName("HasStock").AsInteger(), 1);
    ds.FieldByName("Qty").SetAsInteger(5);
    f.dialogs.answers = {TqoDialogService::No};
    EXPECT_FALSE(ds.Post());
    EXPECT_NE(ds.state(), TqoMemDataSet::dsBrowse);
    ASSERT_EQ(f.dialogs.texts(ScriptedDialogs::Confirmation).size(), 1);
    EXPECT_EQ(f.dialogs.texts(ScriptedDialogs::Confirmation).last(),
              "Stock saat ini 3. Stock Barang lebih kecil dari 0. Dilanjutkan ?\n(sisa stock menjadi -2)");
    ds.FieldByName("Qty").SetAsInteger(3);
    EXPECT_TRUE(ds.Post());
    EXPECT_EQ(f.dialogs.texts(ScriptedDialogs::Confirmation).size(), 1);
    w->ActionSave->trigger();
    ASSERT_FALSE(w->isVisible()) << qPrintable(f.dialogs.texts(ScriptedDialogs::Warning).join('\n'));

    // Edited again, its own 3 are left out: 3 still fits, 4 asks with stock 3.
    auto again = open(r, 2);
    ASSERT_TRUE(again->ClientDataSet->First());
    ASSERT_TRUE(again->ClientDataSet->Edit());
    again->ClientDataSet->FieldByName("Qty").SetAsInteger(4);
    f.dialogs.answers = {TqoDialogService::Yes};
    EXPECT_TRUE(again->ClientDataSet->Post());
    EXPECT_EQ(f.dialogs.texts(ScriptedDialogs::Confirmation).last(),
              "Stock saat ini 3. Stock Barang lebih kecil dari 0. Dilanjutkan ?\n(sisa stock menjadi -1)");
    // At the save the stock is weighed again: a No there keeps the window and its line.
    f.dialogs.answers = {TqoDialogService::No};
    again->ActionSave->trigger();
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(lines(*again, {"KdMBrg", "Qty"}), QStringList{"BRG-1|4"});
}

// Two lines of one item, each within its stock of 3 but 4 together: the save asks with the
// item's whole quantity; No keeps the window, Yes saves it below 0.
TEST_F(DeliveryNoteWindowTest, StockIsWeighedPerItemOverAllLines)
{
    masters(3);
    TTSJ r;
    auto w = openSale(r);
    TqoMemDataSet& ds = *w->ClientDataSet;
    for (int line = 0; line < 2; ++line) {
        ASSERT_TRUE(ds.Append());
        ASSERT_TRUE(w->Lines->TakeKode("BRG-1"));
        ds.FieldByName("Qty").SetAsInteger(2);
        ASSERT_TRUE(ds.Post()) << qPrintable(ds.LastError());
    }
    EXPECT_TRUE(f.dialogs.texts(ScriptedDialogs::Confirmation).isEmpty());
    f.dialogs.answers = {TqoDialogService::No};
    w->ActionSave->trigger();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(f.dialogs.texts(ScriptedDialogs::Confirmation),
              QStringList{"Stock saat ini 3. Stock Barang lebih kecil dari 0. Dilanjutkan ?\n(sisa stock menjadi -1)"});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoINTSJ").toInt(), 0);

    f.dialogs.answers = {TqoDialogService::Yes};
    w->ActionSave->trigger();
    ASSERT_FALSE(w->isVisible()) << qPrintable(f.dialogs.texts(ScriptedDialogs::Warning).join('\n'));
    qint64 stock = 0;
    ASSERT_TRUE(TDBMBrg(nullptr, &f.global(), 1).GetStockQty(item(), QString(), 0, stock));
    EXPECT_EQ(stock, -1);
}

// A refused save keeps what was typed and leaves the record without an id.
TEST_F(DeliveryNoteWindowTest, RefusedSaveKeepsTheInput)
{
    masters(100);
    TTSJ r;
    auto w = open(r);
    TqoMemDataSet& ds = *w->ClientDataSet;
    ASSERT_TRUE(ds.Append());
    ASSERT_TRUE(w->Lines->TakeKode("brg-1"));
    ds.FieldByName("Qty").SetAsInteger(2);
    ASSERT_TRUE(ds.Post());
    w->ActionSave->trigger();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(f.dialogs.texts(ScriptedDialogs::Warning).value(0), "Field Sales harus diisi.");
    EXPECT_EQ(lines(*w, {"KdMBrg", "NmMBrgShow", "KdMStn", "Qty"}),
              QStringList{"BRG-1|Barang satu|PCS|2"});
    EXPECT_EQ(r.IdTSJ, 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoINTSJ").toInt(), 0);
    // A negative quantity is refused with its message.
    ASSERT_TRUE(ds.Append());
    ASSERT_TRUE(w->Lines->TakeKode("BRG-1"));
    ds.FieldByName("Qty").SetAsInteger(-1);
    EXPECT_FALSE(ds.Post());
    EXPECT_EQ(ds.LastError(), "Qty harus lebih besar dari atau sama dengan 0.");  // its column's title
}

// Within the sales side a kind switch keeps lines and links; crossing to the purchase return
// asks once, No keeps everything, Yes empties the lines and every link.
TEST_F(DeliveryNoteWindowTest, KindSwitchAcrossSidesClearsAfterTheConfirm)
{
    masters(100);
    exec("INSERT INTO qoARTSO (BuktiTSO, TglTSO, IdMSales, IdMSalesManager, IdMCust) VALUES "
         "('SO-2', '2024-03-01', " + parties() + ")");
    exec(QString("INSERT INTO qoARTSOD (IdTSO, IdMBrg, Qty) VALUES (%1, %2, 5)")
             .arg(lastId("qoARTSO", "IdTSO")).arg(item()));
    TTSJ r;
    auto w = open(r);
    typeInto(w->EditBuktiTSO, "SO-2");
    ASSERT_EQ(w->ClientDataSet->RecordCount(), 1);
    w->ComboBoxJenisTSJ->setCurrentIndex(2);
    EXPECT_EQ(w->ClientDataSet->RecordCount(), 1);
    EXPECT_EQ(w->TSO.BuktiTSO, "SO-2");
    EXPECT_TRUE(f.dialogs.texts(ScriptedDialogs::Confirmation).isEmpty());
    f.dialogs.answers = {TqoDialogService::No};
    w->ComboBoxJenisTSJ->setCurrentIndex(1);
    // The switch within the sales side did not touch the note: a refusal returns to its kind.
    EXPECT_EQ(w->ComboBoxJenisTSJ->currentIndex(), 0);
    EXPECT_EQ(w->ClientDataSet->RecordCount(), 1);
    f.dialogs.answers = {TqoDialogService::Yes};
    w->ComboBoxJenisTSJ->setCurrentIndex(1);
    EXPECT_EQ(w->ClientDataSet->RecordCount(), 0);
    EXPECT_EQ(w->TSO.IdTSO, 0);
    EXPECT_EQ(w->Customer->Id(), 0);
    EXPECT_TRUE(w->GroupBoxTRBeli->isVisible());
    EXPECT_FALSE(w->GroupBoxTJual->isVisible());
    EXPECT_EQ(f.dialogs.texts(ScriptedDialogs::Confirmation),
              QStringList(2, "Apakah anda yakin data Detail Barang akan dihapus ?"));
    EXPECT_TRUE(w->Modified);
}

// An edit logs "Edit", of a printed note "Edit setelah cetak", of a note an invoice uses
// "Edit setelah nota terpakai" whatever its print count.
TEST_F(DeliveryNoteWindowTest, EditLogSaysWhatWasEdited)
{
    masters(100);
    const QString cust = QString::number(lastId("qoARMCust", "IdMCust"));
    const struct {
        int countPrint;
        bool invoiced;
        const char* logged;
    } cases[] = {{0, false, "Edit"}, {2, false, "Edit setelah cetak"}, {2, true, "Edit setelah nota terpakai"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        exec("INSERT INTO qoINTSJ (BuktiTSJ, TglTSJ, IdMSales, IdMSalesManager, IdMCust, CountPrint) VALUES "
             "('SJ/" + QString::number(c.countPrint) + QString::number(c.invoiced) + "', '2024-03-01', " +
             parties() + ", " + QString::number(c.countPrint) + ")");
        const int id = lastId("qoINTSJ", "IdTSJ");
        exec(QString("INSERT INTO qoINTSJD (IdTSJ, IdMBrg, Qty) VALUES (%1, %2, 1)").arg(id).arg(item()));
        if (c.invoiced)
            exec("INSERT INTO qoARTJual (BuktiTJual, TglTJual, IdTSJ, IdMCust) VALUES ('INV-9', "
                 "'2024-03-05', " + QString::number(id) + ", " + cust + ")");
        TTSJ r;
        ASSERT_TRUE(TDBTSJ(nullptr, &f.global()).GetById(id, r));
        auto w = open(r, 2);
        EXPECT_EQ(w->UsedFlag, c.invoiced);
        w->ActionSave->trigger();
        ASSERT_FALSE(w->isVisible()) << qPrintable(f.dialogs.texts(ScriptedDialogs::Warning).join('\n'));
        EXPECT_EQ(scalarText("SELECT Activity FROM qoSYLogTrans WHERE JenisTrans = 'ISJ' AND IdTrans = " +
                             QString::number(id)),
                  c.logged);
    }
}

// A stored note keeps the manager it was saved with; the salesman picked again brings the
// manager his master names now, and the save asks before it replaces the stored one. A typed
// code, as the same salesman, leaves the manager alone.
TEST_F(DeliveryNoteWindowTest, SameSalesmanPickedAgainBringsHisCurrentManager)
{
    masters(100);
    exec("INSERT INTO qoINTSJ (BuktiTSJ, TglTSJ, IdMSales, IdMSalesManager, IdMCust) VALUES "
         "('SJ/MGR', '2024-03-01', " + parties() + ")");
    const int id = lastId("qoINTSJ", "IdTSJ");
    exec(QString("INSERT INTO qoINTSJD (IdTSJ, IdMBrg, Qty) VALUES (%1, %2, 1)").arg(id).arg(item()));
    exec("INSERT INTO qoARMSales (KdMSales, NmMSales, Aktif) VALUES ('S-3', 'Manager baru', 1)");
    const int newManager = lastId("qoARMSales", "IdMSales");
    exec("UPDATE qoARMSales SET IdMSalesManager = " + QString::number(newManager) + " WHERE KdMSales = 'S-1'");

    TTSJ r;
    ASSERT_TRUE(TDBTSJ(nullptr, &f.global()).GetById(id, r));
    auto w = open(r, 2);
    EXPECT_EQ(w->LabelNmMSalesManager->text(), "Manager satu");
    typeInto(w->Sales->Edit, "S-1");
    EXPECT_EQ(w->LabelNmMSalesManager->text(), "Manager satu");
    PickNext("KdMSales", "S-1");
    w->Sales->ButtonBrowse->click();
    EXPECT_EQ(w->Sales->Edit->text(), "S-1");
    EXPECT_EQ(w->LabelNmMSalesManager->text(), "Manager baru");

    const QString question = "Sales Manager saat ini tidak sama dengan sebelumnya. Dilanjutkan ?";
    f.dialogs.answers = {TqoDialogService::No};
    w->ActionSave->trigger();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(f.dialogs.texts(ScriptedDialogs::Confirmation), QStringList{question});
    EXPECT_EQ(scalar("SELECT IdMSalesManager FROM qoINTSJ WHERE IdTSJ = " + QString::number(id)).toInt(),
              scalar("SELECT IdMSales FROM qoARMSales WHERE KdMSales = 'S-2'").toInt());
    f.dialogs.answers = {TqoDialogService::Yes};
    w->ActionSave->trigger();
    ASSERT_FALSE(w->isVisible()) << qPrintable(f.dialogs.texts(ScriptedDialogs::Warning).join('\n'));
    EXPECT_EQ(scalar("SELECT IdMSalesManager FROM qoINTSJ WHERE IdTSJ = " + QString::number(id)).toInt(), newManager);
}

}  // namespace
