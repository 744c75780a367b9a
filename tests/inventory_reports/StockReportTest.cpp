// The stock position, stock card and stock summary windows on the small stock book: the
// position is the opening plus the movements for every item, the card's rows add up to the
// position, the summary's opening and closing are the positions around its period, the
// filters and check boxes narrow as a clerk expects (an item without category or brand, or
// whose category was deleted, still counts), the minimum-stock reminder's company-wide
// setting needs the edit right, and the automatic mode runs at once below minimum stock.
#include <QCheckBox>
#include <QComboBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "forms/qoBrowseForm.h"
#include "platform/data/qoDataGrid.h"
#include "platform/data/qoDataGridModel.h"
#include "forms/qoStdCtrls.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoSYGlobalInfo.h"
#include "foundation/query/qoSQLFormat.h"
#include "inventory/qoINLKartuStockForm.h"
#include "inventory/qoINLPosStockForm.h"
#include "inventory/qoINLRekapStockForm.h"
#include "inventory/qoRunFIFO.h"
#include "tests/spreadsheet/XlsxReadBack.h"
#include "tests/support/ReportRun.h"
#include "tests/inventory_reports/StockBook.h"
#include "tests/shell/RightsSupport.h"

using namespace ombrit::test;

namespace {

// The book lies in 2024, a leap year, so February ends on the 29th in the periods below.
QDate day(int m, int d)
{
    return QDate(2024, m, d);
}

// Opening, then purchases, an invoice, returns with and without invoice, adjustments in and
// out; BRG-C's category is deleted, BRG-B has neither category nor brand, BRG-X is deleted.
const std::vector<Movement> kBook = {
    {"SA", "BRG-A", day(1, 1), 20, 2000},  {"SA", "BRG-B", day(1, 1), 5, 250},
    {"PBL", "BRG-A", day(2, 3), 10, 1000}, {"IPY", "BRG-C", day(2, 5), 3, 90},
    {"RJL", "BRG-A", day(2, 10), -8, 800}, {"RRJ", "BRG-A", day(2, 10), 1, 100},
    {"RRJ", "BRG-A", day(2, 10), 2, 200, 5}, {"PRB", "BRG-B", day(2, 12), -1, 50},
    {"IPY", "BRG-B", day(2, 20), -2, 100}, {"PBL", "BRG-X", day(2, 1), 4, 400},
    {"RJL", "BRG-A", day(3, 5), -30, 3000},
};

// Googletest builds a new fixture for each test, so the tables are emptied and the book saved
// again each time; changes one test makes to these documents do not reach the next.
class StockReportTest : public ::testing::Test {
protected:
    // The members below are initialised in the order they are declared and each needs an earlier
    // one: g comes from fx, and the book and the developer account need g. Moving them would use
    // an object before it exists.
    GlobalFixture fx;
    TqoGlobal& g = fx.global();
    StockBook book{g};
    TMUser dev = developer(g);
    QTemporaryDir reportDir;

    void SetUp() override
    {
        book.Save(kBook);
        g.Setting->Path.Report = reportDir.path() + "/";  // empty: the built-in layouts
        g.GlobalInfo->NmComp = "PT Gudang Sejahtera";
    }


    // Item code -> one column of the window's rows.
    std::map<QString, int> column(TFormqoReport& w, const char* Field)
    {
        // Quantities are added up, not assigned, so an item that wrongly came out in two rows
        // would show a doubled figure instead of passing unnoticed.
        std::map<QString, int> out;
        for (auto& row : openRows(g, statementOf(w, 0)))
            out[row["KdMBrg"]] += row[QLatin1String(Field)].toInt();
        return out;
    }
};

// Checks the position on days chosen around the movements: before the first purchase, on both
// sides of the busy 10 February, at the end of that month and after the last document. BRG-A goes
// from 30 on the 9th to 25 on the 10th and ends the year at -5.
TEST_F(StockReportTest, PositionIsOpeningPlusMovementsForEveryItem)
{
    auto w = openReport<TFormqoINLPosStock>(g, &dev, 151);
    // BRG-C has no stock on 31 January, and the comparison expects it with 0, so the items without
    // stock must be shown.
    w->CheckBoxShowAdaStockSaja->setChecked(false);
    for (const QDate asOf : {day(1, 31), day(2, 9), day(2, 10), day(2, 29), day(12, 31)}) {
        w->EditTglAkhir->setDateTime(asOf.startOfDay());
        std::map<QString, int> expected;
        for (const QString& item : StockBook::StockedItems())
            expected[item] = book.Expected(item, asOf);
        // Whole maps are compared, so an extra item fails too: the deleted BRG-X, despite its
        // purchase of 4, and the cost item JASA-1.
        EXPECT_EQ(column(*w, "Qty"), expected) << asOf.toString().toStdString();
    }
}

TEST_F(StockReportTest, PositionFiltersAndCheckBoxes)
{
    // BRG-C has 3 in stock against a minimum of 5. The order of 5 brings it to 8, which is why it
    // is below minimum in one case and not in the next.
    book.PurchaseOrder("BRG-C", day(2, 1), 5);
    auto w = openReport<TFormqoINLPosStock>(g, &dev, 151);
    struct Case {
        const char* Reason;
        const char *Kat, *Merk, *Brg;
        bool AdaStock, Orders, BelowMin;
        std::vector<QString> Items;
    };
    // The items are listed in the order the report gives them, by category code, and compared as a
    // vector, so a change of sorting fails as well.
    const std::vector<Case> cases = {
        {"stock <> 0 leaves nothing out as of the end of February", "", "", "", true, false, false,
         {"BRG-B", "BRG-A", "BRG-C"}},
        {"a category code narrows; no category filter keeps items without one", "KAT-1", "", "",
         true, false, false, {"BRG-A"}},
        {"a brand name narrows", "", "SATU", "", true, false, false, {"BRG-A"}},
        {"an item code narrows", "", "", "-B", false, false, false, {"BRG-B"}},
        {"below minimum: the item of a deleted category still counts", "", "", "", false, false,
         true, {"BRG-C"}},
        {"with the orders the minimum compares stock plus open orders", "", "", "", false, true,
         true, {}},
    };
    w->EditTglAkhir->setDateTime(day(2, 29).startOfDay());
    // One window serves all the cases, so each sets every filter and box used here; one left out
    // would carry over from the case before.
    for (const Case& c : cases) {
        w->EditKode1->setText(QLatin1String(c.Kat));
        w->EditNama2->setText(QLatin1String(c.Merk));
        w->EditKodeBrg->setText(QLatin1String(c.Brg));
        w->CheckBoxShowAdaStockSaja->setChecked(c.AdaStock);
        w->CheckBoxShowSOPO->setChecked(c.Orders);
        w->CheckBoxShowLowerThanMinStockSaja->setChecked(c.BelowMin);
        std::vector<QString> items;
        for (auto& row : openRows(g, statementOf(*w, 0)))
            items.push_back(row["KdMBrg"]);
        EXPECT_EQ(items, c.Items) << c.Reason;
    }
    // The orders' columns: the stock on hand and the open purchase order beside it.
    w->EditKode1->clear();
    // The window still holds the settings of the last case, so the filters are set again for the
    // one item wanted.
    w->EditNama2->clear();
    w->EditKodeBrg->setText("BRG-C");
    // With the order counted, BRG-C is at 8 and above its minimum, so this box would leave it out
    // and no row would remain.
    w->CheckBoxShowLowerThanMinStockSaja->setChecked(false);
    w->CheckBoxShowSOPO->setChecked(true);
    const Rows rows = openRows(g, statementOf(*w, 0));
    // An assertion, because the lines after it index the first row.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("QtyReal").toInt(), book.Expected("BRG-C", day(2, 29)));
    EXPECT_EQ(rows[0].at("QtyPO").toInt(), 5);
    // 3 on hand plus 5 on order gives 8.
    EXPECT_EQ(rows[0].at("QtyTotal").toInt(), book.Expected("BRG-C", day(2, 29)) + 5);
}

// The two boxes choose among four layouts. Each combination is checked by its template name and
// then by printing it, so a layout that cannot be loaded or filled fails here too.
TEST_F(StockReportTest, PositionTemplateFollowsTheOptions)
{
    auto w = openReport<TFormqoINLPosStock>(g, &dev, 151);
    const struct {
        bool Orders, Min;
        const char* Name;
    } cases[] = {{false, false, "qoINLPosStock"},
                 {false, true, "qoINLPosStockMinStock"},
                 {true, false, "qoINLPosStockSOPO"},
                 {true, true, "qoINLPosStockSOPOMinStock"}};
    // On this day each of the three items has stock (25, 2 and 3), so the same three codes are
    // expected from each layout.
    w->EditTglAkhir->setDateTime(day(2, 29).startOfDay());
    for (const auto& c : cases) {
        w->CheckBoxShowSOPO->setChecked(c.Orders);
        w->CheckBoxShowMinStock->setChecked(c.Min);
        EXPECT_EQ(w->TemplateName(), QLatin1String(c.Name));
        // Cleared in each round, so that a dialog found after printing belongs to this layout.
        fx.dialogs.clear();
        const auto pages = showPages(*w, QLatin1String(c.Name));
        ASSERT_FALSE(pages.empty()) << c.Name;
        EXPECT_TRUE(fx.dialogs.shown.isEmpty()) << c.Name;
        EXPECT_EQ(namedTexts(pages, "MemoCompanyNameTitle"), QStringList{"PT Gudang Sejahtera"});
        EXPECT_EQ(namedTexts(pages, "MemoPeriode"), QStringList{"Per Tanggal 29 Februari 2024"});
        EXPECT_EQ(namedTexts(pages, "MemoKdMBrg"), (QStringList{"BRG-B", "BRG-A", "BRG-C"}))
            << "by category code; an item without category first, as its empty code sorts";
        // The caption must be there when the option is on and missing when it is off; checking one
        // side would not notice a layout that prints it regardless.
        EXPECT_EQ(pageTexts(pages).contains("Min. Stock"), c.Min) << c.Name;
    }
}

// The values rest on the last FIFO cost run, and each report showing them says so: before
// any run that they are not counted yet; after one its day, and that documents since then
// are valued by the next.
TEST_F(StockReportTest, ValuesNameTheLastCostRun)
{
    auto position = openReport<TFormqoINLPosStock>(g, &dev, 151);
    auto summary = openReport<TFormqoINLRekapStock>(g, &dev, 153);
    auto card = openReport<TFormqoINLKartuStock>(g, &dev, 152);
    card->CheckBoxShowHPP->setChecked(true);
    // Plain pointers to the common base class let one loop handle three window types; the unique
    // pointers above keep ownership and outlive this list.
    const std::vector<TFormqoReport*> windows = {position.get(), summary.get(), card.get()};
    for (TFormqoReport* w : windows) {
        // The start date is set on each window through the base class, so the three print for the
        // same month.
        w->EditTglAwal->setDateTime(day(2, 1).startOfDay());
        w->EditTglAkhir->setDateTime(day(2, 29).startOfDay());
    }
    // Prints the three windows in turn and gathers the text of their cost note. The counter gives
    // each printing its own name, such as before1 to before3. Comparing the whole list with three
    // entries also proves that each report prints the note exactly once.
    const auto notes = [&](const QString& when) {
        QStringList out;
        int n = 0;
        for (TFormqoReport* w : windows) {
            activeAgain(w);
            out << namedTexts(showPages(*w, when + QString::number(++n)), "MemoNilaiFIFO");
        }
        return out;
    };
    // The windows are already open when the stored run date is removed, and they stay open through
    // the run below. The note therefore has to be worked out at printing, not when the window
    // opens.
    ASSERT_TRUE(exec("DELETE FROM qoSYSettingInfo WHERE Item = 'TglRunFIFO'"));
    const QString never = "Nilai stock belum dihitung: Repair HPP FIFO belum pernah dijalankan.";
    EXPECT_EQ(notes("before"), QStringList({never, never, never}));

    TRunFIFO run(nullptr, &g);
    // A failed run prints the collected error dialogs, as the return value alone does not tell the
    // cause.
    ASSERT_TRUE(run.Run(QString(), false, false, day(1, 1))) << qPrintable(fx.dialogs.errors().join('\n'));
    // The day is taken from the database server, so a test machine whose clock or time zone
    // differs from the server's does not change the expected text.
    const QDate today = QDate::fromString(scalarText("SELECT DATE_FORMAT(CURDATE(), '%Y-%m-%d')"), Qt::ISODate);
    const QString since = "Nilai menurut Repair HPP FIFO terakhir tanggal " + QLocale().toString(today, "d MMMM yyyy") +
                          "; transaksi sesudahnya dinilai saat Repair HPP FIFO berikutnya.";
    EXPECT_EQ(notes("after"), QStringList({since, since, since}));
}

// Goes through the setting twice: the developer account can switch it both ways, and each click is
// saved at once, without closing the window or running the report. Then an account with fewer
// rights opens the same window.
TEST_F(StockReportTest, ReminderSettingNeedsTheEditRight)
{
    // Set before the window opens, because the box is expected to show the stored value from the
    // start.
    ASSERT_TRUE(g.SettingInfo->SetReminderMinStockAutoShow(0));
    auto w = openReport<TFormqoINLPosStock>(g, &dev, 151);
    EXPECT_FALSE(w->CheckBoxReminderMinStockAutoShow->isChecked());
    // Without this assertion, a disabled box would ignore the clicks and the failure would point
    // at the saving instead.
    ASSERT_TRUE(w->CheckBoxReminderMinStockAutoShow->isEnabled());
    w->CheckBoxReminderMinStockAutoShow->click();
    EXPECT_EQ(g.SettingInfo->GetReminderMinStockAutoShow(), 1);
    w->CheckBoxReminderMinStockAutoShow->click();
    EXPECT_EQ(g.SettingInfo->GetReminderMinStockAutoShow(), 0);
    // The developer's window is destroyed before the rights tables are emptied and filled again.
    w.reset();

    // A clerk who may only read the report sees the setting but cannot change it.
    clearRightsTables(g);
    seedAll(g);
    // The level comes first because both the right and the user refer to its id. The right is
    // given for 151, the number under which the position window is opened.
    const int level = addLevel(g, "GUDANG", 5);
    grant(g, level, 151, 8);
    TMUser clerk;
    const int id = addUser(g, "KERANI", "rahasia", level);
    TDBMUser(nullptr, &g).GetById(id, clerk);
    // Set to 1 so that a click which did get through would show up as 0 below.
    ASSERT_TRUE(g.SettingInfo->SetReminderMinStockAutoShow(1));
    w = openReport<TFormqoINLPosStock>(g, &clerk, 151);
    EXPECT_TRUE(w->CheckBoxReminderMinStockAutoShow->isChecked());
    EXPECT_FALSE(w->CheckBoxReminderMinStockAutoShow->isEnabled());
    // Qt ignores click() on a disabled button, so the stored value must stay as it was.
    w->CheckBoxReminderMinStockAutoShow->click();
    EXPECT_EQ(g.SettingInfo->GetReminderMinStockAutoShow(), 1);
}

// Opens the window in its automatic mode, where it must set its own options and show the preview
// without a key or click from the user. The expected codes are worked out from the book for the
// date the window chose.
TEST_F(StockReportTest, AutomaticModeShowsItemsBelowMinimumAtOnce)
{
    std::vector<ReportPage> pages;
    // Registered before the window exists, because the preview comes up by itself while the test
    // is waiting. The pages are collected outside the handler for the checks after it; a modal
    // window of another type adds none, and the wait then runs out.
    whenModal([&](QWidget* m) {
        if (auto* preview = qobject_cast<ReportPreview*>(m))
            for (int i = 0; i < preview->pageCount(); ++i)
                pages.push_back(preview->page(i));
    });
    // The last argument asks for the automatic mode; the window is created directly here because
    // it must not be shown before the handler is in place.
    std::unique_ptr<TFormqoINLPosStock> w(
        CreateForm<TFormqoINLPosStock>(nullptr, &g, &dev, 151, true));
    w->show();
    // Waiting this way keeps the event loop running, which the report needs in order to start
    // after show(). It ends as soon as a page arrives, or fails after 60 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pages.empty(); }, 60000));
    EXPECT_FALSE(w->CheckBoxShowAdaStockSaja->isChecked());
    EXPECT_TRUE(w->CheckBoxShowMinStock->isChecked());
    EXPECT_TRUE(w->CheckBoxShowLowerThanMinStockSaja->isChecked());
    const QDate end = w->EditTglAkhir->date();
    // The last day of the current month, reached from its first day: for February 2024, 1 February
    // becomes 1 March and then 29 February. This gives the right day for months of any length.
    EXPECT_EQ(end, QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1)
                       .addMonths(1)
                       .addDays(-1));
    QStringList below;
    // Listed in the order expected on the page. Once the whole book lies in the past, BRG-A (-5
    // against 10) and BRG-C (3 against 5) are below minimum; BRG-B has 2 against 0 and is not, so
    // its place in this list does not matter.
    for (const QString& item : {QString("BRG-A"), QString("BRG-C"), QString("BRG-B")}) {
        // These repeat the minimum stocks that the StockBook constructor gives the items and must
        // change with them.
        const int min = item == "BRG-A" ? 10 : item == "BRG-C" ? 5 : 0;
        if (book.Expected(item, end) < min)
            below << item;
    }
    EXPECT_EQ(namedTexts(pages, "MemoKdMBrg"), below);
    EXPECT_TRUE(pageTexts(pages).contains("Min. Stock"));
}

// The card lists an opening row and then the movements of the period, so an item's quantities must
// add up to its position on the last day, and its opening row alone to the position on the day
// before the first.
TEST_F(StockReportTest, CardRowsAddUpToThePosition)
{
    auto w = openReport<TFormqoINLKartuStock>(g, &dev, 152);
    // A whole month, a single day, and a period that starts the day after the opening stock, so
    // that the opening stock must come in through the opening row. On the single day BRG-A opens
    // with 30 and moves by -8, 1 and 2 to 25.
    const std::pair<QDate, QDate> periods[] = {
        {day(2, 1), day(2, 29)}, {day(2, 10), day(2, 10)}, {day(1, 2), day(3, 31)}};
    for (const auto& [from, to] : periods) {
        w->EditTglAwal->setDateTime(from.startOfDay());
        w->EditTglAkhir->setDateTime(to.startOfDay());
        std::map<QString, int> sum, opening, expected, expectedOpening;
        for (auto& row : openRows(g, statementOf(*w, 0))) {
            sum[row["KdMBrg"]] += row["Qty"].toInt();
            // The in and out columns must agree with the signed quantity on each row, including
            // the opening row.
            EXPECT_EQ(row["QtyDebit"].toInt() - row["QtyKredit"].toInt(), row["Qty"].toInt());
            // An empty kind marks the opening row; the other rows carry the kind of their
            // document.
            if (row["JenisTrans"].isEmpty())
                opening[row["KdMBrg"]] += row["Qty"].toInt();
        }
        for (const QString& item : StockBook::StockedItems()) {
            // The card may either leave out an item whose balance is 0 or show rows that add up to
            // 0. The item is therefore expected if it has a balance or if the card listed it, and
            // then with the right sum.
            if (const int q = book.Expected(item, to); q != 0 || sum.count(item))
                expected[item] = q;
            // Same allowance for the opening: BRG-C has nothing before February, so a missing
            // opening row is accepted, and one that is present must say 0.
            if (const int q = book.Expected(item, from.addDays(-1)); q != 0 || opening.count(item))
                expectedOpening[item] = q;
        }
        // BRG-X is not among the expected items, so any row of that deleted item fails the
        // comparison.
        EXPECT_EQ(sum, expected) << from.toString().toStdString();
        EXPECT_EQ(opening, expectedOpening) << from.toString().toStdString();
    }
}

// Looks at 10 February, when BRG-A has an invoice and two returns, all saved with the same time.
// The invoice was saved before both returns, so the order wanted follows neither the clock nor the
// order of saving.
TEST_F(StockReportTest, CardOrderWithinADayAndSearch)
{
    auto w = openReport<TFormqoINLKartuStock>(g, &dev, 152);
    w->EditTglAwal->setDateTime(day(2, 10).startOfDay());
    w->EditTglAkhir->setDateTime(day(2, 10).startOfDay());
    w->EditKodeBrg->setText("BRG-A");
    QStringList kinds;
    // The suffix tells the two returns apart: a non-zero reference means the return names its
    // invoice.
    for (auto& row : openRows(g, statementOf(*w, 0)))
        kinds << row["JenisTrans"] + (row["IdTransRef"].toInt() ? "+ref" : "");
    EXPECT_EQ(kinds, (QStringList{"", "RRJ", "RJL", "RRJ+ref"}))
        << "opening first; a return without invoice before the invoice, one with it after";

    // The search keeps the rows whose number matches; the opening row has none.
    w->EditKeterangan->setText("rjl-");
    QStringList numbers;
    for (auto& row : openRows(g, statementOf(*w, 0)))
        numbers << row["BuktiTrans"];
    // The text typed in lower case must find the number in capitals. RJL-011, the other invoice of
    // this item, is dated in March and stays outside the period.
    EXPECT_EQ(numbers, QStringList{"RJL-005"});

    // The search would otherwise still narrow the printed card.
    w->EditKeterangan->clear();
    fx.dialogs.clear();
    const auto pages = showPages(*w, "qoINLKartuStock");
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(fx.dialogs.shown.isEmpty());
    // When both dates are the same, the heading names one day instead of a range.
    EXPECT_EQ(namedTexts(pages, "MemoPeriode"), QStringList{"Periode 10 Februari 2024"});
    // This option switches to the layout with costs, recognised by a caption for the incoming
    // value.
    w->CheckBoxShowHPP->setChecked(true);
    const auto hpp = showPages(*w, "qoINLKartuStockHPP");
    EXPECT_TRUE(pageTexts(hpp).contains("Nilai Masuk"));
}

// The card's search takes % and _ as typed, as every other filter of the reports does: read
// as a pattern, "50%" found every note with 50 in it and "k_1" any letter between.
TEST_F(StockReportTest, CardSearchTakesPercentAndUnderscoreAsTyped)
{
    // The notes of the two adjustments' lines: BRG-C's on 5 February, BRG-B's on the 20th.
    const auto note = [&](size_t Move, const char* Keterangan) {
        // Text is compared by making one side a string; two char pointers would compare addresses.
        // A failed assertion leaves this lambda, not the whole test, and so skips the update. It
        // guards the indexes used below, which point at the wrong line if kBook is reordered.
        ASSERT_EQ(kBook[Move].Kind, std::string("IPY"));
        EXPECT_TRUE(exec(QStringLiteral("UPDATE qoINTPenyesuaianD SET Keterangan = %1 WHERE IdTPenyesuaian = %2")
                             .arg(SqlStr(QLatin1String(Keterangan)), SqlInt(book.DocIds.at(Move)))));
    };
    // Indexes 3 and 8 of kBook are the adjustments of BRG-C and BRG-B, and DocIds has their
    // document ids at the same places.
    note(3, "rak_1 sisa 50%");
    // Differs from the first note just where a pattern would be lenient: read as wildcards, "k_1"
    // would match "kA1" and "50%" a plain "50", and BRG-B would be found as well.
    note(8, "rakA1 sisa 50");
    auto w = openReport<TFormqoINLKartuStock>(g, &dev, 152);
    w->EditTglAwal->setDateTime(day(2, 1).startOfDay());
    w->EditTglAkhir->setDateTime(day(2, 29).startOfDay());
    const struct {
        const char* typed;
        QStringList items;
    } cases[] = {
        {"50%", {"BRG-C"}},           // the per cent sign is a character of the note
        {"k_1", {"BRG-C"}},           // so is the underscore
        {"sisa 50", {"BRG-B", "BRG-C"}},  // plain text still finds every note holding it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        typeFilter(w->EditKeterangan, QLatin1String(c.typed));
        QStringList items;
        for (auto& row : openRows(g, statementOf(*w, 0)))
            items << row["KdMBrg"];
        // Sorted because this test is about which notes are found, not about the order of the
        // rows.
        items.sort();
        EXPECT_EQ(items, c.items);
    }
}

// Checks the summary against two sources: the figures from the book, and the position report for
// the same day. An error in how the two reports count the same document shows up as a difference
// between them.
TEST_F(StockReportTest, SummaryClosingIsThePositionAtItsEnd)
{
    auto pos = openReport<TFormqoINLPosStock>(g, &dev, 151);
    pos->CheckBoxShowAdaStockSaja->setChecked(false);
    auto w = openReport<TFormqoINLRekapStock>(g, &dev, 153);
    // Both windows must show items without stock, since the expected maps hold an entry for each
    // stocked item even when it is 0.
    w->CheckBoxShowAdaStockSaja->setChecked(false);
    // The third period begins on the day of the opening stock, which is what the correction of the
    // expected opening below is for.
    const std::pair<QDate, QDate> periods[] = {
        {day(2, 1), day(2, 29)}, {day(2, 10), day(2, 10)}, {day(1, 1), day(12, 31)}};
    for (const auto& [from, to] : periods) {
        w->EditTglAwal->setDateTime(from.startOfDay());
        w->EditTglAkhir->setDateTime(to.startOfDay());
        pos->EditTglAkhir->setDateTime(to.startOfDay());
        std::map<QString, int> opening, closing, expectedOpening, expectedClosing;
        for (auto& row : openRows(g, statementOf(*w, 0))) {
            opening[row["KdMBrg"]] = row["QtySaldoAwal"].toInt();
            closing[row["KdMBrg"]] = row["QtySaldoAkhir"].toInt();
        }
        for (const QString& item : StockBook::StockedItems()) {
            // For the period from 1 January this looks at the day before and gives 0; the opening
            // stocks dated that day then bring BRG-A to 20 and BRG-B to 5.
            expectedOpening[item] = book.Expected(item, from.addDays(-1));
            expectedClosing[item] = book.Expected(item, to);
        }
        // An opening-stock row dated inside the period belongs to the opening balance.
        for (const Movement& m : book.Moves)
            if (QLatin1String(m.Kind) == QLatin1String("SA") && m.Tgl >= from && m.Tgl <= to)
                expectedOpening[QLatin1String(m.Item)] += m.Qty;
        EXPECT_EQ(closing, expectedClosing) << to.toString().toStdString();
        // The position window was set to the same end date above; its end date has to move along
        // with each period.
        EXPECT_EQ(closing, column(*pos, "Qty")) << "the position report as of the same day";
        EXPECT_EQ(opening, expectedOpening) << from.toString().toStdString();
    }
}

TEST_F(StockReportTest, SummaryLeavesOutItemsWithOnlyReceiptsWhenAskedForStock)
{
    // BRG-C has nothing before February but an open goods receipt and a delivery note of the
    // same quantity in January, counted with "Termasuk LPB && SJ yg belum Terealisasi".
    EXPECT_TRUE(exec("INSERT INTO qoINTLPB SET BuktiTLPB = 'LPB-1', TglTLPB = '2024-01-20 09:00:00'"));
    // The line finds its header by the highest key, so it has to be inserted right after it.
    EXPECT_TRUE(exec(QStringLiteral("INSERT INTO qoINTLPBD SET IdTLPB = (SELECT MAX(IdTLPB) FROM "
                                    "qoINTLPB), IdMBrg = %1, Qty = 5")
                         .arg(book.Id("BRG-C"))));
    EXPECT_TRUE(exec("INSERT INTO qoINTSJ SET BuktiTSJ = 'SJ-1', TglTSJ = '2024-01-22 09:00:00'"));
    EXPECT_TRUE(exec(QStringLiteral("INSERT INTO qoINTSJD SET IdTSJ = (SELECT MAX(IdTSJ) FROM "
                                    "qoINTSJ), IdMBrg = %1, Qty = 5")
                         .arg(book.Id("BRG-C"))));
    auto w = openReport<TFormqoINLRekapStock>(g, &dev, 153);
    w->EditTglAwal->setDateTime(day(1, 1).startOfDay());
    w->EditTglAkhir->setDateTime(day(1, 31).startOfDay());
    // Without this box the two documents are not asked for, and the case under test would not
    // arise.
    w->CheckBoxShowIncludeLPBSJ->setChecked(true);
    // The first round proves that BRG-C has a row with both movements; the second that it is gone
    // when stock is asked for. Without the first, a summary that missed the two documents
    // altogether would pass.
    for (const bool adaStock : {false, true}) {
        w->CheckBoxShowAdaStockSaja->setChecked(adaStock);
        std::map<QString, std::pair<int, int>> moved;
        for (auto& row : openRows(g, statementOf(*w, 0)))
            moved[row["KdMBrg"]] = {row["QtyLPB"].toInt(), row["QtySJ"].toInt()};
        EXPECT_EQ(moved.count("BRG-C"), adaStock ? 0u : 1u);
        // The delivery note comes out as -5, so 5 and -5 leave the item with no stock at the end
        // of the month.
        if (!adaStock)
            EXPECT_EQ(moved["BRG-C"], std::make_pair(5, -5));
        // BRG-A has its opening stock of 20 and must stay in both rounds, which shows that the box
        // does not empty the report.
        EXPECT_EQ(moved.count("BRG-A"), 1u);
    }
}

// Follows one summary through the Excel export by F5, reading the saved file back cell by cell,
// then through the preview, and last through an export for a period without data.
TEST_F(StockReportTest, SummaryWorkbookAndPreview)
{
    auto w = openReport<TFormqoINLRekapStock>(g, &dev, 153);
    // The run date is stored as one number, year, month and day: 20240305 must be printed as 5
    // Maret 2024 in A3.
    ASSERT_TRUE(g.SettingInfo->SetValue("TglRunFIFO", 20240305));
    w->EditTglAwal->setDateTime(day(2, 1).startOfDay());
    w->EditTglAkhir->setDateTime(day(2, 29).startOfDay());
    QTemporaryDir out;
    const QString file = out.filePath("rekap.xlsx");
    fx.dialogs.clear();
    // The answer for the save dialog is queued before the key is pressed, because the export asks
    // for the name while the key is being handled.
    fx.dialogs.fileNames.push_back(file);
    activeAgain(w.get());
    QTest::keyClick(w.get(), Qt::Key_F5);
    EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Information), QStringList{"Save To Excel selesai."});
    ASSERT_EQ(fx.dialogs.files.size(), 1);
    EXPECT_TRUE(fx.dialogs.files[0].FileName.startsWith("Rekapitulasi Stock - "));
    // Read from disk after the export reported that it was finished; an unreadable file stops the
    // test before the cells are looked at.
    XlsxReadBack x(file);
    ASSERT_TRUE(x.ok());
    EXPECT_EQ(x.cell("A1").text, "Rekapitulasi Stock");
    EXPECT_EQ(x.cell("A2").text, "Periode 1 Februari 2024 s/d 29 Februari 2024");
    EXPECT_EQ(x.cell("A3").text, "Nilai menurut Repair HPP FIFO terakhir tanggal 5 Maret 2024; transaksi sesudahnya "
                                 "dinilai saat Repair HPP FIFO berikutnya.")
        << "what the values rest on, as the printed report says";
    // The header row after a blank one: the 25 captions in order, A to Y.
    QStringList captions;
    // Titles and note take rows 1 to 3 and row 4 is blank, so the captions are in row 5 and the
    // first item in row 6.
    for (char c = 'A'; c <= 'Y'; ++c)
        captions << x.cell(QString(QChar(c)) + "5").text;
    EXPECT_EQ(captions, (QStringList{"Kode", "Nama", "Merk", "Kategori", "Stn", "Qty S.Aw",
                                     "Total S.Aw", "Qty LPB", "Qty SJ", "Qty Pinjam", "Qty Kembali",
                                     "Qty Beli", "Total Beli", "Qty RBeli", "Total RBeli",
                                     "Qty Jual", "Total Jual", "Qty RJual", "Total RJual",
                                     "Qty Peny Masuk", "Total Peny Masuk", "Qty Peny Keluar",
                                     "Total Peny Keluar", "Qty S.Ak", "Total S.Ak"}));
    // Rows by category code: BRG-B (none), BRG-A, BRG-C; then the totals.
    EXPECT_EQ((QStringList{x.cell("A6").text, x.cell("A7").text, x.cell("A8").text}),
              (QStringList{"BRG-B", "BRG-A", "BRG-C"}));
    // The outgoing columns turned positive by formulas over the row's values.
    EXPECT_EQ(x.cell("P7").formula, "-1 * -8");
    EXPECT_EQ(x.cell("Q7").formula, "-1 * -800");
    // The sum is 2500: opening 2000, purchase 1000, invoice -800, and returns of 100 and 200. The
    // March invoice is outside the period.
    EXPECT_EQ(x.cell("Y7").value.toInt(), 2000 + 1000 - 800 + 100 + 200)
        << "a money column as a number: BRG-A's costs in and out of the book";
    EXPECT_EQ(x.cell("X7").value.toInt(), book.Expected("BRG-A", day(2, 29)));
    // Three items fill rows 6 to 8, so the totals are in row 9. The total must be a formula, so
    // that it follows when a user edits a row.
    EXPECT_TRUE(x.cell("X9").formula.startsWith("SUM(")) << x.cell("X9").formula.toStdString();
    int closing = 0;
    for (const QString& item : StockBook::StockedItems())
        closing += book.Expected(item, day(2, 29));
    // 25 for BRG-A, 2 for BRG-B and 3 for BRG-C make 30.
    EXPECT_EQ(x.cell("X9").value.toInt(), closing);
    EXPECT_EQ(x.style("Q7").numberFormat, "#,##0;(#,##0)") << "amounts without decimals";
    EXPECT_EQ(x.style("Y7").numberFormat, "#,##0.00;(#,##0.00)") << "the balance keeps two";

    // The export left its message and file in the recorder; they are removed so that the preview
    // can be checked for showing no dialog.
    fx.dialogs.clear();
    const auto pages = showPages(*w, "qoINLRekapStock");
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(fx.dialogs.shown.isEmpty());
    EXPECT_EQ(namedTexts(pages, "MemoPeriode"),
              QStringList{"Periode 1 Februari 2024 s/d 29 Februari 2024"});

    // Nothing in the period: the information, and no workbook.
    w->EditTglAwal->setDateTime(QDate(2020, 1, 1).startOfDay());
    // This month lies before the first document of the book, so there is no opening stock either.
    w->EditTglAkhir->setDateTime(QDate(2020, 1, 31).startOfDay());
    fx.dialogs.clear();
    activeAgain(w.get());
    QTest::keyClick(w.get(), Qt::Key_F5);
    EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Information), QStringList{"Data tidak ada."});
    // No file name was queued this time, and none may be asked for: the window has to find that
    // there is no data before it opens the save dialog.
    EXPECT_TRUE(fx.dialogs.files.isEmpty());
}

// The pickers of the filter groups, by their buttons and by F4 in the focused editor: the
// code editors search the first column and take the code, the name editors the name (in
// upper case, as the editors hold text); a read-only editor keeps its text.
TEST_F(StockReportTest, FilterPickersByButtonAndF4)
{
    auto w = openReport<TFormqoINLPosStock>(g, &dev, 151);
    struct Case {
        const char* Reason;
        TqoEdit* Edit;
        QPushButton* Button;  // nullptr: F4 in the editor
        const char* Typed;
        int FilterIdx;
        // What the editor must hold afterwards, which can differ from the typed text: "MRK"
        // becomes the full code MRK-1.
        const char* Taken;
    };
    const std::vector<Case> cases = {
        {"item code by its button", w->EditKodeBrg, w->ButtonBrowseKodeBrg, "BRG-B", 0, "BRG-B"},
        {"item name by F4", w->EditNamaBrg, nullptr, "BRG-C", 1, "BARANG BRG-C"},
        {"category name by its button", w->EditNama1, w->ButtonBrowseNama1, "SATU", 1,
         "KATEGORI SATU"},
        {"brand code by F4", w->EditKode2, nullptr, "MRK", 0, "MRK-1"},
    };
    for (const Case& c : cases) {
        c.Edit->setText(QLatin1String(c.Typed));
        // Starts at -1, which is not a column, so a picker that did not open is told apart from
        // one that opened on column 0.
        int filterIdx = -1;
        QString filterText;
        // Registered before the click or key, because the browse window is modal and control does
        // not come back until it is closed. The handler notes what the window was opened with,
        // selects the first row found and accepts it, which closes the window.
        whenModalIs<TFormqoBrowse>([&](TFormqoBrowse* b) {
            filterIdx = b->DefaultFilterFieldIdx;
            filterText = b->FilterText;
            b->DBGrid->setCurrentIndex(b->DataSource->index(0, 0));
            b->ActionOnEnter->trigger();
        });
        if (c.Button) {
            c.Button->click();
        } else {
            // The key acts on the editor in use, so the window is made active and the editor given
            // the focus first.
            activeAgain(w.get());
            c.Edit->setFocus();
            QTest::keyClick(c.Edit, Qt::Key_F4);
        }
        EXPECT_EQ(filterIdx, c.FilterIdx) << c.Reason;
        EXPECT_EQ(filterText, QLatin1String(c.Typed)) << c.Reason;
        // The name cases show the change to capitals: "Barang BRG-C" in the table is "BARANG
        // BRG-C" in the editor.
        EXPECT_EQ(c.Edit->text(), QLatin1String(c.Taken)) << c.Reason;
    }
    w->EditKodeBrg->setText("BRG-A");
    w->EditKodeBrg->SetReadOnly(true);
    // If the picker opens, this accepts a row so that the test does not hang on a modal window;
    // the editor's text is what gets checked.
    whenModalIs<TFormqoBrowse>([](TFormqoBrowse* b) {
        b->DBGrid->setCurrentIndex(b->DataSource->index(0, 0));
        b->ActionOnEnter->trigger();
    });
    w->ButtonBrowseKodeBrg->click();
    EXPECT_EQ(w->EditKodeBrg->text(), "BRG-A");
}

}  // namespace
