// The purchase-order entry window, offscreen with scripted answers, saving through its own
// path: the shared arithmetic typed into its grid, lines drawn from a sales order, the
// maximum-stock question, the supplier's rate, the refused discounts, and four workstations
// saving orders of one month at once.
#include <gtest/gtest.h>

#include <QProcess>
#include <memory>

#include "forms/qoExtEdits.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYMUser.h"
#include "platform/data/qoDecimalText.h"
#include "platform/data/qoMemDataSet.h"
#include "purchasing/qoAPTPOInputForm.h"
#include "tests/purchasing/PurchaseMasters.h"
#include "tests/shell/RightsSupport.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/EntryLines.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/ItemCalcCases.h"
#include "tests/support/SaveAgain.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;

namespace {

constexpr int kMenu = 211;

Currency m(const char* text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

int lastId(const QString& table, const QString& key)
{
    return scalar("SELECT MAX(" + key + ") FROM " + table).toInt();
}

class OrderWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDBMUser(nullptr, &f.global()).GetById(TDBMUser::DeveloperId, user);
        purchaseMasters();
    }

    std::unique_ptr<TFormqoAPTPOInput> open(TTPO& r, int mode)
    {
        std::unique_ptr<TFormqoAPTPOInput> w(CreateForm<TFormqoAPTPOInput>(nullptr, &f.global(), &user, kMenu, &r, mode));
        showActive(w.get());
        return w;
    }
    // A new order of 6 April 2021 with Supplier typed and left.
    std::unique_ptr<TFormqoAPTPOInput> newOrder(TTPO& r, const char* supplier = "SUP-1")
    {
        r.TglTPO = QDateTime(QDate(2021, 4, 6), QTime(0, 0));
        auto w = open(r, 1);
        w->Supplier->Edit->setFocus();
        w->Supplier->Edit->setText(QString::fromLatin1(supplier));
        w->EditCP->setFocus();
        return w;
    }
    Currency cell(TFormqoAPTPOInput& w, const char* field)
    {
        return Currency::fromRaw(w.ClientDataSet->FieldByName(QLatin1String(field)).AsCurrency());
    }

    GlobalFixture f;
    TMUser user;
};

// The shared cases typed into the order's grid and header editors: the window computes as the
// sales documents do.
TEST_F(OrderWindowTest, SharedArithmeticCasesTypedIntoTheWindow)
{
    TTPO r;
    auto w = newOrder(r);
    for (const ItemLineCase& c : kItemLineCases) {
        SCOPED_TRACE(c.why);
        // The amounts as they stand, written as loaded (no arithmetic), then the typed field.
        TypeLine(*w, {{"KdMBrg", "B"}});
        w->Calc->Loading = true;
        TypeCells(*w, {{"Qty", QByteArray::number(c.qty).constData()}});
        w->ClientDataSet->FieldByName("HrgStn").SetAsCurrency(m(c.hrgStn).raw());
        w->ClientDataSet->FieldByName("DiscP").SetAsCurrency(m(c.discP).raw());
        w->ClientDataSet->FieldByName("DiscV").SetAsCurrency(m(c.discV).raw());
        const char* fields[] = {"Qty", "HrgStn", "DiscP", "DiscV"};
        // The typed field from 0, so that typing changes it.
        if (c.field == qoItemCalc::FieldQty)
            w->ClientDataSet->FieldByName("Qty").SetAsInteger(0);
        else
            w->ClientDataSet->FieldByName(fields[c.field]).SetAsCurrency(0);
        // Which of the discounts the clerk typed, as the line keeps it.
        w->ClientDataSet->FieldByName(TItemCalcLink::TypedField()).SetAsInteger(qoItemCalc::TypedWord(c.amountTyped));
        w->Calc->Loading = false;
        const char* typed[] = {"", c.hrgStn, c.discP, c.discV};
        const QString value = c.field == qoItemCalc::FieldQty ? QString::number(c.qty)
                                                              : QString::fromLatin1(typed[c.field]).replace('.', ',');
        w->DataSource->setData(w->DataSource->index(w->ClientDataSet->CurrentRow(), LineColumn(*w, fields[c.field])),
                               value);
        EXPECT_EQ(cell(*w, "DiscP"), m(c.expDiscP));
        EXPECT_EQ(cell(*w, "DiscV"), m(c.expDiscV));
        EXPECT_EQ(cell(*w, "SubTotal"), m(c.expSubTotal));
        w->ClientDataSet->Cancel();
    }
    for (const ItemHeaderStep& s : kItemHeaderSteps) {
        SCOPED_TRACE(s.why);
        if (s.edited == qoItemCalc::EditedBruto) {
            w->Calc->CalcTotal(s.edited, m(s.value));
        } else {
            TqoFloatEdit* editors[] = {w->EditDiscP, w->EditDiscV, w->EditPPNP, w->EditPPNV};
            TqoFloatEdit* e = editors[s.edited - 1];
            e->setFocus();
            e->SetCurrencyValue(m(s.value));
            w->EditCP->setFocus();
        }
        const TItemTotals& t = w->Calc->Totals;
        EXPECT_EQ(t.Bruto, m(s.bruto));
        EXPECT_EQ(t.DiscP, m(s.discP));
        EXPECT_EQ(t.DiscV, m(s.discV));
        EXPECT_EQ(t.DPP, m(s.dpp));
        EXPECT_EQ(t.PPNP, m(s.ppnP));
        EXPECT_EQ(t.PPNV, m(s.ppnV));
        EXPECT_EQ(t.Netto, m(s.netto));
    }
}

// Drawn from a sales order: every line at its whole quantity without prices, the sales
// order's quotation shown and fixed, the header back to a new document's amounts; saved with
// the number drawn and the line references kept.
TEST_F(OrderWindowTest, LinesDrawnFromASalesOrderAndSaved)
{
    exec("INSERT INTO qoARTPenawaran (BuktiTPenawaran, TglTPenawaran, MasaBerlaku) VALUES ('2021-0001', '2021-04-01', 30)");
    const int quotation = lastId("qoARTPenawaran", "IdTPenawaran");
    exec(QString("INSERT INTO qoARTSO (BuktiTSO, TglTSO, IdTPenawaran) VALUES ('SO/21/04/0001', '2021-04-02', %1)").arg(quotation));
    const int so = lastId("qoARTSO", "IdTSO");
    exec(QString("INSERT INTO qoARTSOD (IdTSO, IdMBrg, Qty, HrgStn, SubTotal) SELECT %1, IdMBrg, 4, 500, 2000 FROM qoINMBrg "
                 "ORDER BY KdMBrg").arg(so));
    TTPO r;
    auto w = newOrder(r);
    w->EditDiscP->setFocus();
    w->EditDiscP->SetCurrencyValue(m("10"));
    w->EditCP->setFocus();
    w->EditBuktiTSO->setFocus();
    w->EditBuktiTSO->setText("SO/21/04/0001");
    w->EditCP->setFocus();
    ASSERT_EQ(w->ClientDataSet->RecordCount(), 2);
    EXPECT_EQ(w->EditBuktiTPenawaran->text(), "2021-0001");
    EXPECT_TRUE(w->EditBuktiTPenawaran->ReadOnly());
    EXPECT_EQ(w->Calc->Totals.DiscP, Currency());
    EXPECT_EQ(w->Calc->Totals.PPNP, m("11"));
    EXPECT_EQ(w->ComboBoxCaraBayar->currentIndex(), 2);  // the supplier's terms
    w->ClientDataSet->SetRecNo(2);
    w->DataSource->setData(w->DataSource->index(1, LineColumn(*w, "HrgStn")), "1000");
    ASSERT_TRUE(w->ClientDataSet->Post()) << qPrintable(w->ClientDataSet->LastError());
    w->ActionSave->trigger();
    ASSERT_FALSE(w->isVisible()) << qPrintable(f.dialogs.texts(ScriptedDialogs::Warning).join('\n'));
    EXPECT_EQ(rows(f.global(), QString("SELECT BuktiTPO, IdTSO = %1, IdTPenawaran = %2, Bruto, PPNV, Netto, Kurs, "
                                       "CaraBayar, CaraBayarTempo FROM qoAPTPO")
                                   .arg(so)
                                   .arg(quotation)),
              QStringList{"0001/PO-QAV/IV/21|1|1|4000.0000|440.0000|4440.0000|1.000000|2|30"});
    EXPECT_EQ(rows(f.global(), "SELECT B.KdMBrg, D.Qty, D.HrgStn, D.IdTSOD > 0 FROM qoAPTPOD D JOIN qoINMBrg B ON "
                               "B.IdMBrg = D.IdMBrg ORDER BY D.IdTPOD"),
              (QStringList{"A|4|0.0000|1", "B|4|1000.0000|1"}));
    EXPECT_EQ(rows(f.global(), "SELECT JenisTrans, Activity FROM qoSYLogTrans"), QStringList{"PPO|Create"});
}

// A remark pasted past its column (300 characters into 255) keeps what fits, cut at the limit
// and told with its length, and is saved so: refused whole it was lost, and the order saved
// without it.
TEST_F(OrderWindowTest, ARemarkPastedPastItsColumnIsCutAndKept)
{
    TTPO r;
    auto w = newOrder(r);
    TypeLine(*w, {{"KdMBrg", "B"}, {"Qty", "1"}, {"HrgStn", "10"}});
    ASSERT_TRUE(w->ClientDataSet->Post()) << qPrintable(w->ClientDataSet->LastError());
    const QString pasted = QString(250, u'a') + "BCDEF" + QString(45, u'z');
    w->EditKeterangan->setFocus();
    f.dialogs.clear();
    w->EditKeterangan->insertPlainText(pasted);
    QApplication::processEvents();
    EXPECT_EQ(w->EditKeterangan->toPlainText(), pasted.left(255));
    EXPECT_EQ(f.dialogs.texts(ScriptedDialogs::Warning),
              QStringList{"Isian Keterangan terlalu panjang: 300 karakter, dipotong menjadi 255 karakter."});
    f.dialogs.clear();
    w->ActionSave->trigger();
    ASSERT_FALSE(w->isVisible()) << qPrintable(f.dialogs.texts(ScriptedDialogs::Warning).join('\n'));
    EXPECT_EQ(scalarText("SELECT Keterangan FROM qoAPTPO"), pasted.left(255));
}

// A stocked item with a maximum asks before the order brings it above; No keeps the line in
// edit. An item without stock, or at the maximum, is not asked about.
TEST_F(OrderWindowTest, StockMaximumQuestion)
{
    TTPO r;
    auto w = newOrder(r);
    struct Case {
        const char* item;
        const char* qty;
        int answer;
        bool asked, posted;
    } cases[] = {
        {"A", "10", TqoDialogService::Yes, false, true},
        {"A", "11", TqoDialogService::No, true, false},
        {"A", "11", TqoDialogService::Yes, true, true},
        {"B", "50", TqoDialogService::No, false, true},
    };
    for (const Case& c : cases) {
        f.dialogs.clear();
        f.dialogs.answers = {c.answer};
        TypeLine(*w, {{"KdMBrg", c.item}, {"Qty", c.qty}});
        EXPECT_EQ(w->ClientDataSet->Post(), c.posted) << c.item << c.qty;
        EXPECT_EQ(f.dialogs.texts(ScriptedDialogs::Confirmation),
                  c.asked ? QStringList{"Dengan order ini, stock saat ini 11. \r\nMaksimal stock barang 10. \r\nTotal "
                                        "stock lebih besar dari maksimal stock barang. Dilanjutkan ?"}
                          : QStringList{})
            << c.item << c.qty;
        if (!c.posted) w->ClientDataSet->Cancel();
    }
}

// The rate: the supplier's currency brings its rate on the order's date; the default
// currency's is 1 and fixed; a foreign rate of 0 and discounts beyond the price or Bruto are
// refused with the input kept.
TEST_F(OrderWindowTest, RateAndDiscountsAreChecked)
{
    TTPO r;
    auto w = newOrder(r, "SUP-2");
    EXPECT_EQ(w->EditKurs->Value(), 15000);
    EXPECT_FALSE(w->EditKurs->ReadOnly());
    EXPECT_EQ(w->LabelKdMCurrency->text(), "USD");
    TypeLine(*w, {{"KdMBrg", "B"}, {"Qty", "2"}, {"HrgStn", "10"}, {"DiscV", "11"}});
    EXPECT_FALSE(w->ClientDataSet->Post());
    // The amount typed is named, not the percent that follows it above 100.
    EXPECT_EQ(w->ClientDataSet->LastError(), "Disc (Rp) harus lebih kecil dari atau sama dengan Harga Satuan.");
    TypeCells(*w, {{"DiscP", "100"}, {"HrgStn", "9"}});  // the amount stays 10, above the price
    w->Calc->Loading = true;
    TypeCells(*w, {{"DiscV", "10"}});
    w->Calc->Loading = false;
    EXPECT_FALSE(w->ClientDataSet->Post());
    EXPECT_EQ(w->ClientDataSet->LastError(), "Disc (Rp) harus lebih kecil dari atau sama dengan Harga Satuan.");
    TypeCells(*w, {{"HrgStn", "10"}});
    TypeCells(*w, {{"DiscP", "50"}});
    ASSERT_TRUE(w->ClientDataSet->Post()) << qPrintable(w->ClientDataSet->LastError());
    w->EditDiscV->setFocus();
    w->EditDiscV->SetCurrencyValue(m("11"));
    w->EditCP->setFocus();
    w->ActionSave->trigger();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(f.dialogs.texts(ScriptedDialogs::Warning),
              QStringList{"Disc (Rp) harus lebih kecil dari atau sama dengan Bruto."});
    w->EditDiscV->setFocus();
    w->EditDiscV->SetCurrencyValue(m("0"));
    w->EditKurs->setFocus();
    w->EditKurs->SetValue(0);
    w->EditCP->setFocus();
    f.dialogs.clear();
    w->ActionSave->trigger();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(f.dialogs.texts(ScriptedDialogs::Warning), QStringList{"Kurs harus lebih besar dari 0."});
    // A rate that values the document past the range of money is named; before, the amount at
    // the rate wrapped.
    w->EditKurs->SetValue(15000);
    TypeCells(*w, {{"HrgStn", "100000000000000"}});
    ASSERT_TRUE(w->ClientDataSet->Post()) << qPrintable(w->ClientDataSet->LastError());
    f.dialogs.clear();
    w->ActionSave->trigger();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(f.dialogs.texts(ScriptedDialogs::Warning),
              QStringList{qoDecimalText::FieldRefusal("Kurs", Currency::RangeText("Netto dalam IDR"))});
    EXPECT_EQ(QApplication::focusWidget(), w->EditKurs);
    TypeCells(*w, {{"HrgStn", "10"}});
    ASSERT_TRUE(w->ClientDataSet->Post()) << qPrintable(w->ClientDataSet->LastError());
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoAPTPO"), "0");
    w->EditKurs->SetValue(14500.5);
    w->ActionSave->trigger();
    ASSERT_FALSE(w->isVisible()) << qPrintable(f.dialogs.texts(ScriptedDialogs::Warning).join('\n'));
    EXPECT_EQ(scalarText("SELECT CONCAT(IdMCurrency, '|', Kurs, '|', Netto) FROM qoAPTPO"), "2|14500.500000|11.1000");
}

// ---- four workstations ----------------------------------------------------------------------

const bool registered = RegisterChildRole(QStringLiteral("po-workstation"), [](const QStringList& Args) {
    const QString ws = Args.value(0);
    const int saves = Args.value(1).toInt();
    ScriptedDialogs dialogs;
    Workstation w;
    if (!w.connect() || !ReadyThenWait()) return 100;
    TMUser user;
    TDBMUser(nullptr, w.global.get()).GetById(TDBMUser::DeveloperId, user);
    SaveAgain again(w.global->Connection);
    int failures = 0;
    for (int i = 0; i < saves; ++i) {
        const QString tag = QStringLiteral("W%1-%2").arg(ws).arg(i);
        if (!again([&] {
                TTPO r;
                r.TglTPO = QDateTime(QDate(2021, 4, 1 + i % 28), QTime(0, 0));
                std::unique_ptr<TFormqoAPTPOInput> win(
                    CreateForm<TFormqoAPTPOInput>(nullptr, w.global.get(), &user, kMenu, &r, 1));
                showActive(win.get());
                win->Supplier->Edit->setText(QStringLiteral("SUP-1"));
                win->EditKeterangan->setPlainText(tag);
                TypeLine(*win, {{"KdMBrg", "B"}, {"Qty", "1"}, {"HrgStn", "100"}});
                TypeLine(*win, {{"KdMBrg", "B"}, {"Qty", "2"}, {"HrgStn", "100"}});
                win->ActionSave->trigger();
                return !win->isVisible();
            }))
            ++failures;
    }
    for (const ScriptedDialogs::Shown& m : dialogs.shown) std::printf("%s\n", qPrintable(m.text));
    return failures;
});

// Four workstations save 250 orders each in one month at the same moment: no number is drawn
// twice, the month's counters run from 1 without a gap, and every order keeps its own lines.
TEST_F(OrderWindowTest, FourWorkstationsSavingAtOnceNeverShareANumber)
{
    constexpr int kSaves = 250;
    std::vector<QStringList> args;
    for (int ws = 1; ws <= 4; ++ws) args.push_back({QString::number(ws), QString::number(kSaves)});
    auto children = StartTogether(QStringLiteral("po-workstation"), args);
    ASSERT_EQ(children.size(), 4u);
    for (auto& child : children) {
        ASSERT_TRUE(child->waitForFinished(30 * 60 * 1000));
        EXPECT_EQ(child->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child->exitCode(), 0) << child->readAllStandardOutput().toStdString()
                                        << child->readAllStandardError().right(2000).toStdString();
    }
    EXPECT_EQ(scalarText("SELECT CONCAT(COUNT(*), '|', COUNT(DISTINCT BuktiTPO), '|', "
                         "MAX(CAST(LEFT(BuktiTPO, 4) AS UNSIGNED))) FROM qoAPTPO WHERE BuktiTPO LIKE '%/PO-QAV/IV/21'"),
              "1000|1000|1000");
    // Every order whole: its two lines and its amounts, under its own header.
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoAPTPO P WHERE P.Bruto <> 300 OR (SELECT COUNT(*) FROM qoAPTPOD D "
                         "WHERE D.IdTPO = P.IdTPO) <> 2 OR (SELECT SUM(Qty) FROM qoAPTPOD D WHERE D.IdTPO = P.IdTPO) <> 3"),
              "0");
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoAPTPOD D LEFT JOIN qoAPTPO P ON P.IdTPO = D.IdTPO WHERE P.IdTPO IS NULL"),
              "0");
}

}  // namespace
