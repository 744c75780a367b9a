// The quotation entry window, offscreen with scripted answers: typed lines with their
// arithmetic saved through the window, the manager following the salesman, the terms
// following the customer, the manager question of an edit, and refused saves keeping the
// input.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <functional>
#include <memory>

#include "forms/qoExtEdits.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoSYMUser.h"
#include "inventory/qoINBrgLines.h"
#include "platform/data/qoMemDataSet.h"
#include "sales/qoARTPenawaranInputForm.h"
#include "tests/support/EntryLines.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;

namespace {

constexpr int kClerk = TDBMUser::DeveloperId;
constexpr int kMenu = 311;

int lastId(const QString& table, const QString& key)
{
    return scalar("SELECT MAX(" + key + ") FROM " + table).toInt();
}

int salesId(const char* kode)
{
    return scalar(QString("SELECT IdMSales FROM qoARMSales WHERE KdMSales = '%1'").arg(kode)).toInt();
}

// An item; a customer paying 40 % down, the rest in 14 days, in USD (id 2) while the
// program's default is IDR (id 1); a salesman S-1 under manager M-1, and a manager M-2.
void masters()
{
    for (const char* t : {"qoARTPenawaran", "qoARTPenawaranD", "qoARMCust", "qoARMSales", "qoINMBrg",
                          "qoINMStn", "qoGLMCurrency", "qoSYLogTrans", "qoGLPosting"})
        exec(QString("DELETE FROM ") + t);
    exec("INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency, IsDefault, Aktif) VALUES "
         "(1, 'IDR', 'Rupiah', 1, 1), (2, 'USD', 'Dollar', 0, 1)");
    exec("INSERT INTO qoINMStn (KdMStn, NmMStn, Aktif) VALUES ('PCS', 'Pieces', 1)");
    exec("INSERT INTO qoINMBrg (KdMBrg, NmMBrg, IdMStn, HasStock, Aktif) VALUES "
         "('BRG-1', 'Barang satu', " + QString::number(lastId("qoINMStn", "IdMStn")) + ", 1, 1), "
         "('BRG-2', 'Barang lama', " + QString::number(lastId("qoINMStn", "IdMStn")) + ", 1, 0)");
    exec("INSERT INTO qoARMCust (KdMCust, NmMCust, CaraBayar, CaraBayarDPP, CaraBayarTempo, "
         "CaraBayarKeterangan, IdMCurrencyDefault, Aktif) VALUES "
         "('CUS-1', 'Customer satu', 1, 40, 14, 'sisa tunai', 2, 1)");
    exec("INSERT INTO qoARMSales (KdMSales, NmMSales, Aktif) VALUES ('M-1', 'Manager satu', 1), "
         "('M-2', 'Manager dua', 1)");
    exec("INSERT INTO qoARMSales (KdMSales, NmMSales, IdMSalesManager, Aktif) VALUES "
         "('S-1', 'Sales satu', " + QString::number(salesId("M-1")) + ", 1)");
}

// Column values of every line in the window, "a|b|c" per line.
QStringList lines(TFormqoARTPenawaranInput& w, const QStringList& fields)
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

class QuotationWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDBMUser(nullptr, &f.global()).GetById(kClerk, user);
        masters();
    }

    std::unique_ptr<TFormqoARTPenawaranInput> open(TTPenawaran& r, int mode = 1)
    {
        std::unique_ptr<TFormqoARTPenawaranInput> w(
            CreateForm<TFormqoARTPenawaranInput>(nullptr, &f.global(), &user, kMenu, &r, mode));
        showActive(w.get());
        return w;
    }

    // Types a code into a lookup field and leaves it, as a clerk does.
    static void leaveWith(TFormqoARTPenawaranInput& w, TqoLookupField* field, const QString& text)
    {
        field->Edit->setFocus();
        field->Edit->setText(text);
        w.EditAttn->setFocus();
    }

    GlobalFixture f;
    TMUser user;
};

// A new quotation: the salesman brings his manager, the customer his terms; typed lines are
// computed as they are typed (10 % of 1.000 off, 3 pieces: 2.700) and the header from them
// (PPN 11 %: 297, Netto 2.997). The save draws a number and writes header, line and log row
// with the customer's currency.
TEST_F(QuotationWindowTest, TypedQuotationSavesThroughTheWindow)
{
    TTPenawaran r;
    r.TglTPenawaran = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
    auto w = open(r);
    EXPECT_EQ(w->EditBukti->text(), "<AUTO GENERATE>");  // the number edit shows upper case
    EXPECT_EQ(w->EditMasaBerlaku->Value(), 30);
    EXPECT_EQ(w->ComboBoxCaraBayar->currentIndex(), 0);
    EXPECT_FALSE(w->EditCaraBayarDPP->isVisible());

    leaveWith(*w, w->SalesManager, "m-2");
    leaveWith(*w, w->Sales, "s-1");
    EXPECT_EQ(w->SalesManager->Edit->text(), "M-1");  // the salesman's manager replaces the typed one
    EXPECT_EQ(w->LabelNmMSalesManager->text(), "Manager satu");
    leaveWith(*w, w->Customer, "cus-1");
    EXPECT_EQ(w->ComboBoxCaraBayar->currentIndex(), 1);
    EXPECT_EQ(w->EditCaraBayarDPP->Value(), 40);
    EXPECT_EQ(w->EditCaraBayarTempo->Value(), 14);
    EXPECT_EQ(w->EditCaraBayarKeterangan->text(), "sisa tunai");
    w->EditAttn->setText("Pak Budi");

    TypeLine(*w, {{"KdMBrg", "brg-1"}, {"Qty", "3"}, {"HrgStn", "1000"}, {"DiscP", "10"},
                  {"DeliveryTime", "2 minggu"}});
    // A line with quantity and price 0 passes.
    TypeLine(*w, {{"KdMBrg", "BRG-1"}});
    ASSERT_TRUE(w->ClientDataSet->Post()) << qPrintable(w->ClientDataSet->LastError());
    EXPECT_EQ(lines(*w, {"KdMBrg", "NmMBrg", "KdMStn", "Qty", "DiscV", "SubTotal"}),
              (QStringList{"BRG-1|Barang satu|PCS|3|1000000|27000000", "BRG-1|Barang satu|PCS|0|0|0"}));
    EXPECT_EQ(w->Calc->Totals.Netto, Currency::fromRaw(29970000));

    w->ActionSave->trigger();
    ASSERT_FALSE(w->isVisible()) << qPrintable(f.dialogs.texts(ScriptedDialogs::Warning).join('\n'));
    EXPECT_EQ(r.BuktiTPenawaran, "2024-0001");
    ASSERT_GT(r.IdTPenawaran, 0);
    const QString id = QString::number(r.IdTPenawaran);
    EXPECT_EQ(rowTexts("SELECT CONCAT_WS('|', StatusPenawaran, IdMSales, IdMSalesManager, Attn, MasaBerlaku, "
                       "CaraBayar, CaraBayarDPP, CaraBayarTempo, CaraBayarKeterangan, IdMCurrency, Bruto, PPNP, "
                       "PPNV, Netto) FROM qoARTPenawaran WHERE IdTPenawaran = " + id),
              QStringList{QString("0|%1|%2|Pak Budi|30|1|40|14|sisa tunai|2|2700.0000|11.0000|297.0000|2997.0000")
                              .arg(salesId("S-1")).arg(salesId("M-1"))});
    EXPECT_EQ(rowTexts("SELECT CONCAT_WS('|', Qty, HrgStn, DiscP, DiscV, SubTotal, DeliveryTime) "
                       "FROM qoARTPenawaranD WHERE IdTPenawaran = " + id + " ORDER BY IdTPenawaranD"),
              (QStringList{"3|1000.0000|10.0000|100.0000|2700.0000|2 minggu", "0|0.0000|0.0000|0.0000|0.0000|"}));
    EXPECT_EQ(scalarText("SELECT Activity FROM qoSYLogTrans WHERE JenisTrans = 'RTW' AND IdTrans = " + id),
              "Create");
    EXPECT_TRUE(f.dialogs.errors().isEmpty()) << qPrintable(f.dialogs.errors().join('\n'));
}

// An edit whose manager differs from the stored one asks; No keeps the window and saves
// nothing, Yes saves with the new manager. Switching the terms to Tunai and back shows the
// stored terms again, not what was typed meanwhile.
TEST_F(QuotationWindowTest, EditAsksWhenTheManagerChanged)
{
    exec(QString("INSERT INTO qoARTPenawaran (BuktiTPenawaran, TglTPenawaran, IdMSales, IdMSalesManager, "
                 "IdMCust, CaraBayar, CaraBayarDPP, CaraBayarTempo, Bruto, Netto) VALUES ('2024-0007', "
                 "'2024-03-01', %1, %2, %3, 1, 25, 30, 500, 555)")
             .arg(salesId("S-1")).arg(salesId("M-1")).arg(lastId("qoARMCust", "IdMCust")));
    const QString id = QString::number(lastId("qoARTPenawaran", "IdTPenawaran"));
    exec("INSERT INTO qoARTPenawaranD (IdTPenawaran, IdMBrg, Qty, HrgStn, SubTotal) VALUES (" + id + ", " +
         scalarText("SELECT IdMBrg FROM qoINMBrg WHERE KdMBrg = 'BRG-1'") + ", 5, 100, 500)");
    TTPenawaran r;
    ASSERT_TRUE(TDBTPenawaran(nullptr, &f.global()).GetById(id.toInt(), r));
    auto w = open(r, 2);
    EXPECT_TRUE(w->EditBukti->ReadOnly());
    EXPECT_EQ(lines(*w, {"KdMBrg", "Qty", "IsNew"}), QStringList{"BRG-1|5|0"});
    // The stored amounts are shown as stored.
    EXPECT_EQ(w->Calc->Totals.Netto, Currency(555));
    EXPECT_EQ(w->EditCaraBayarDPP->Value(), 25);

    w->EditCaraBayarDPP->SetValue(60);
    w->ComboBoxCaraBayar->setCurrentIndex(0);
    EXPECT_FALSE(w->EditCaraBayarDPP->isVisible());
    w->ComboBoxCaraBayar->setCurrentIndex(1);
    EXPECT_EQ(w->EditCaraBayarDPP->Value(), 25);

    leaveWith(*w, w->SalesManager, "M-2");
    f.dialogs.answers = {TqoDialogService::No};
    w->ActionSave->trigger();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(f.dialogs.texts(ScriptedDialogs::Confirmation).value(0),
              "Sales Manager saat ini tidak sama dengan sebelumnya. Dilanjutkan ?");
    EXPECT_EQ(scalar("SELECT IdMSalesManager FROM qoARTPenawaran WHERE IdTPenawaran = " + id).toInt(),
              salesId("M-1"));

    f.dialogs.answers = {TqoDialogService::Yes};
    w->ActionSave->trigger();
    ASSERT_FALSE(w->isVisible()) << qPrintable(f.dialogs.texts(ScriptedDialogs::Warning).join('\n'));
    EXPECT_EQ(scalar("SELECT IdMSalesManager FROM qoARTPenawaran WHERE IdTPenawaran = " + id).toInt(),
              salesId("M-2"));
    EXPECT_EQ(scalar("SELECT CountEdit FROM qoARTPenawaran WHERE IdTPenawaran = " + id).toInt(), 1);
    EXPECT_EQ(rowTexts("SELECT CONCAT_WS('|', IdMBrg > 0, Qty, SubTotal) FROM qoARTPenawaranD "
                       "WHERE IdTPenawaran = " + id),
              QStringList{"1|5|500.0000"});
    EXPECT_EQ(scalarText("SELECT Activity FROM qoSYLogTrans WHERE JenisTrans = 'RTW' AND IdTrans = " + id),
              "Edit");
}

// Each refusal names its cause and keeps what was typed; nothing is written.
TEST_F(QuotationWindowTest, RefusedSavesKeepTheInput)
{
    exec("INSERT INTO qoARTPenawaran (BuktiTPenawaran, TglTPenawaran) VALUES ('PNW-1', '2024-03-01')");
    // February is posted.
    exec("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2024-02-01', 1)");
    TTPenawaran r;
    r.TglTPenawaran = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
    auto w = open(r);
    leaveWith(*w, w->Sales, "S-1");
    TypeLine(*w, {{"KdMBrg", "BRG-1"}, {"Qty", "2"}, {"HrgStn", "50"}});
    ASSERT_TRUE(w->ClientDataSet->Post());

    const struct {
        const char* why;
        std::function<void()> change;
        const char* warning;
    } cases[] = {
        {"no customer", [] {}, "Field Customer harus diisi."},
        {"a customer that does not exist", [&] { w->Customer->Edit->setText("CUS-X"); },
         "Kode Customer CUS-X tidak ada."},
        {"a number a live quotation carries",
         [&] {
             w->Customer->Edit->setText("CUS-1");
             w->EditBukti->setText("PNW-1");
         },
         "No. Bukti PNW-1 sudah pernah ada, data tidak bisa disimpan."},
        {"a date in a posted month",
         [&] {
             w->EditBukti->setText("<auto generate>");
             w->EditTgl->setDateTime(QDateTime(QDate(2024, 2, 20), QTime(0, 0)));
         },
         "Periode Februari 2024 sudah diposting."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        c.change();
        f.dialogs.clear();
        w->ActionSave->trigger();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(f.dialogs.texts(ScriptedDialogs::Warning), QStringList{c.warning});
        EXPECT_EQ(lines(*w, {"KdMBrg", "Qty", "SubTotal"}), QStringList{"BRG-1|2|1000000"});
        EXPECT_EQ(w->Sales->Edit->text(), "S-1");
        EXPECT_EQ(r.IdTPenawaran, 0);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoARTPenawaran").toInt(), 1);
    }

    // Line checks: an inactive item and a negative discount are refused with their messages.
    TqoMemDataSet& ds = *w->ClientDataSet;
    ASSERT_TRUE(ds.Append());
    f.dialogs.clear();
    EXPECT_FALSE(w->Lines->TakeKode("brg-2"));
    EXPECT_EQ(f.dialogs.texts(ScriptedDialogs::Warning), QStringList{"Barang BRG-2 tidak aktif."});
    ASSERT_TRUE(w->Lines->TakeKode("brg-1"));
    ds.FieldByName("DiscP").SetAsCurrency(Currency(-1).raw());
    EXPECT_FALSE(ds.Post());
    EXPECT_EQ(ds.LastError(), "Disc (%) harus lebih besar dari atau sama dengan 0.");
    ds.Cancel();
    EXPECT_EQ(ds.RecordCount(), 1);
}

// A discount takes at most the whole price and the tax is not below 0: beyond that the save is
// refused with the input kept and nothing written; the whole price or the whole Bruto off saves.
// A line's percent above 100 is refused in its cell as it is typed, the line keeping none.
// Three pieces at 1.000: Bruto 3.000.
TEST_F(QuotationWindowTest, DiscountsBeyondThePriceAndNegativeTaxesAreRefused)
{
    const struct {
        const char* why;
        const char* discP;  // typed into the line, or nullptr
        const char* discV;
        int headerDisc;     // typed into the header's Disc, 0 for none
        int ppnP;
        const char* warning;  // nullptr: saved
        const char* asTyped = nullptr;  // the cell's refusal as it is typed
    } cases[] = {
        {"a line percent far above 100", "150000", nullptr, 0, 11, nullptr,
         "Disc (%) harus lebih kecil dari atau sama dengan 100."},
        // Its percent goes above 100 too: the cell typed is named.
        {"a line discount above the unit price, a percent above 100", nullptr, "1001", 0, 11,
         "Disc (Rp) harus lebih kecil dari atau sama dengan Harga Satuan."},
        {"a header discount above Bruto", nullptr, nullptr, 3001, 11, "Disc (Rp) harus lebih kecil dari atau sama dengan Bruto."},
        {"a tax below 0", nullptr, nullptr, 0, -11, "PPN (%) harus lebih besar dari atau sama dengan 0."},
        {"the whole price off", "100", nullptr, 0, 11, nullptr},
        {"the whole Bruto off", nullptr, "0", 3000, 0, nullptr},
    };
    int saved = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TTPenawaran r;
        r.TglTPenawaran = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
        auto w = open(r);
        leaveWith(*w, w->Sales, "S-1");
        leaveWith(*w, w->Customer, "CUS-1");
        TypeLine(*w, {{"KdMBrg", "BRG-1"}, {"Qty", "3"}, {"HrgStn", "1000"}});
        f.dialogs.clear();
        if (c.discP) TypeCells(*w, {{"DiscP", c.discP}});
        EXPECT_EQ(f.dialogs.texts(ScriptedDialogs::Warning), c.asTyped ? QStringList{c.asTyped} : QStringList());
        if (c.discV) TypeCells(*w, {{"DiscV", c.discV}});
        if (c.headerDisc != 0 || c.ppnP != 11) {
            ASSERT_TRUE(w->ClientDataSet->Post()) << qPrintable(w->ClientDataSet->LastError());
            const auto enter = [&](TqoFloatEdit* e, int value) {
                e->setFocus();
                e->SetCurrencyValue(Currency(value));
                w->EditAttn->setFocus();
            };
            if (c.headerDisc != 0) enter(w->EditDiscV, c.headerDisc);
            if (c.ppnP != 11) enter(w->EditPPNP, c.ppnP);
        }
        f.dialogs.clear();
        w->ActionSave->trigger();
        if (!c.warning) {
            EXPECT_FALSE(w->isVisible()) << qPrintable(f.dialogs.texts(ScriptedDialogs::Warning).join('\n'));
            ++saved;
        } else {
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(f.dialogs.texts(ScriptedDialogs::Warning), QStringList{c.warning});
            EXPECT_EQ(w->ClientDataSet->RecordCount(), 1) << "the input stays";
        }
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoARTPenawaran").toInt(), saved);
    }
}

// In view mode nothing is writable.
TEST_F(QuotationWindowTest, ViewModeWritesNothing)
{
    exec("INSERT INTO qoARTPenawaran (BuktiTPenawaran, TglTPenawaran, Void) VALUES ('PNW-2', '2024-03-01', 1)");
    TTPenawaran r;
    ASSERT_TRUE(TDBTPenawaran(nullptr, &f.global()).GetById(lastId("qoARTPenawaran", "IdTPenawaran"), r));
    auto w = open(r, 3);
    EXPECT_FALSE(w->ButtonSave->isVisible());
    EXPECT_TRUE(w->LabelVoid1->isVisible());
    for (TqoEdit* e : {w->Sales->Edit, w->SalesManager->Edit, w->Customer->Edit, w->EditAttn,
                       w->EditNoPermintaanPenawaran, w->EditTempatPenyerahan})
        EXPECT_TRUE(e->ReadOnly()) << qPrintable(e->objectName());
    for (TqoNumberEdit* e : std::initializer_list<TqoNumberEdit*>{w->EditMasaBerlaku, w->EditGaransiValue,
                                                                   w->EditDiscP, w->EditPPNV})
        EXPECT_TRUE(e->ReadOnly()) << qPrintable(e->objectName());
    for (QWidget* c : {static_cast<QWidget*>(w->ComboBoxCaraBayar), static_cast<QWidget*>(w->ComboBoxStatusPenawaran),
                       static_cast<QWidget*>(w->ComboBoxGaransiJangkaWaktu), static_cast<QWidget*>(w->EditTgl)})
        EXPECT_FALSE(c->isEnabled()) << qPrintable(c->objectName());
    EXPECT_TRUE(w->Lines->IsReadOnly());
}

}  // namespace
