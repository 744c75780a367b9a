// The cost lookups on the real server: the last known cost of an item on a date from opening
// stock, purchases and adjustments, the highest cost of an item on an invoice, and a failed
// lookup shown as an error instead of a cost of 0.
#include <gtest/gtest.h>

#include "foundation/query/qoSQLFormat.h"
#include "inventory/qoINMBrg.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;

namespace {

// The text must be a valid amount, because the parse result is dereferenced at once.
Currency money(const char* text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

// The year is fixed at 2024. With the default hour two rows on one day carry the same time, which
// the case of two purchases at one time needs.
QDateTime at(int m, int d, int h = 9, int min = 0)
{
    return QDateTime(QDate(2024, m, d), QTime(h, min));
}

// One cost row of an item: opening stock ('S'), a purchase line ('B') or an adjustment line
// ('A'), with its document void or deleted when asked.
struct Cost {
    char Kind;
    int IdMBrg;
    QDateTime Tgl;
    const char* HPP;
    // May be negative for an adjustment that takes stock out. Quantity 0 matters too: it makes a
    // purchase line count for nothing and an opening stock count only as a last resort.
    int Qty = 1;
    // Used for purchases and adjustments only; an opening stock row is written without these
    // flags.
    bool Void = false;
    bool Hapus = false;
};

// Turns one Cost into rows. Opening stock is a single row, while the other kinds need a document
// that carries the date and flags and a line that carries the item, quantity and cost.
void write(const Cost& c)
{
    const QString tgl = SqlDateTime(c.Tgl), hpp = SqlCurr(money(c.HPP)), item = SqlInt(c.IdMBrg),
                  qty = SqlInt(c.Qty), flags = SqlBool(c.Void) + ", " + SqlBool(c.Hapus);
    switch (c.Kind) {
    case 'S':
        exec("INSERT INTO qoINTSABrg (IdMBrg, TglTSABrg, Qty, HPP, SubTotal) VALUES (" + item + ", " + tgl +
             ", " + qty + ", " + hpp + ", " + qty + " * " + hpp + ")");
        break;
    case 'B':
        exec("INSERT INTO qoAPTBeli (TglTBeli, Kurs, Void, Hapus) VALUES (" + tgl + ", 1, " + flags + ")");
        // LAST_INSERT_ID() ties the line to the document inserted just before. The server keeps it
        // per connection, so both statements must run on the same one with no other insert between
        // them.
        exec("INSERT INTO qoAPTBeliD (IdTBeli, IdMBrg, Qty, HrgStn, SubTotal, HPP, HPPTotal) VALUES "
             "(LAST_INSERT_ID(), " + item + ", " + qty + ", " + hpp + ", " + qty + " * " + hpp + ", " + hpp +
             ", " + qty + " * " + hpp + ")");
        break;
    default:
        // The number is made from the count of documents already there, PY-0, then PY-1, so each
        // adjustment gets its own.
        exec("INSERT INTO qoINTPenyesuaian (BuktiTPenyesuaian, TglTPenyesuaian, Void, Hapus) VALUES "
             "(CONCAT('PY-', (SELECT COUNT(*) FROM qoINTPenyesuaian p)), " + tgl + ", " + flags + ")");
        exec("INSERT INTO qoINTPenyesuaianD (IdTPenyesuaian, IdMBrg, Qty, HrgStn, SubTotal, HPP, HPPTotal) "
             "VALUES (LAST_INSERT_ID(), " + item + ", " + qty + ", " + hpp + ", " + qty + " * " + hpp + ", " +
             hpp + ", " + qty + " * " + hpp + ")");
    }
}

class CostLookupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* t : {"qoINMBrg", "qoINTSABrg", "qoAPTBeli", "qoAPTBeliD", "qoINTPenyesuaian",
                              "qoINTPenyesuaianD", "qoARTJual", "qoARTJualD"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // The sequence table yields the numbers 1 to 20, giving twenty items that hold stock.
        // LastCost uses one item per case, so a list of more than twenty cases needs a longer
        // sequence.
        exec("INSERT INTO qoINMBrg (IdMBrg, KdMBrg, NmMBrg, HasStock, Aktif) "
             "SELECT seq, CONCAT('B', seq), CONCAT('Barang ', seq), 1, 1 FROM seq_1_to_20");
    }

    GlobalFixture f;
    // Declared after the fixture because members are built in order of declaration and this one
    // needs the context object.
    TDBMBrg brg{nullptr, &f.global(), 1};
};

TEST_F(CostLookupTest, LastCost)
{
    const QDate april(2024, 4, 1);
    struct Case {
        const char* what;
        // The item id is left at 0 here and replaced with the case's own item when the rows are
        // written.
        std::vector<Cost> costs;
        const char* expected;  // on 1 April
    };
    // The cases fix an order of preference. A purchase or an opening stock with quantity comes
    // first, even against a newer adjustment; next an adjustment; last an opening stock without
    // quantity. So 60 from January beats 120 from March when the quantity is 5, but 50 loses to
    // 120 when it is 0.
    const std::vector<Case> cases{
        {"a purchase beats a later adjustment", {{'B', 0, at(1, 10), "100"}, {'A', 0, at(3, 1), "120"}}, "100"},
        {"an opening stock without quantity, alone", {{'S', 0, at(1, 1), "50", 0}}, "50"},
        {"an adjustment beats an opening stock without quantity",
         {{'S', 0, at(1, 1), "50", 0}, {'A', 0, at(3, 1), "120", -2}}, "120"},
        {"an opening stock with quantity beats a later adjustment",
         {{'S', 0, at(1, 1), "60", 5}, {'A', 0, at(3, 1), "120"}}, "60"},
        {"the newer of two purchases", {{'B', 0, at(1, 10), "100"}, {'B', 0, at(2, 10), "110"}}, "110"},
        {"a purchase after the date does not count", {{'B', 0, at(1, 10), "100"}, {'B', 0, at(4, 2), "200"}}, "100"},
        {"a purchase late on the day itself counts", {{'B', 0, at(1, 10), "100"}, {'B', 0, at(4, 1, 23, 30), "140"}},
         "140"},
        {"a void purchase does not count", {{'B', 0, at(1, 10), "100"}, {'B', 0, at(2, 10), "150", 1, true}}, "100"},
        {"a deleted purchase does not count",
         {{'B', 0, at(1, 10), "100"}, {'B', 0, at(2, 10), "150", 1, false, true}}, "100"},
        {"a purchase line at cost 0 does not count", {{'B', 0, at(1, 10), "100"}, {'B', 0, at(2, 10), "0"}}, "100"},
        {"a purchase line of quantity 0 does not count", {{'B', 0, at(1, 10), "100"}, {'B', 0, at(2, 10), "90", 0}},
         "100"},
        {"of two purchases at one time the line saved last", {{'B', 0, at(2, 10), "100"}, {'B', 0, at(2, 10), "110"}},
         "110"},
        {"no cost at all", {}, "0"},
    };
    // The rows of all cases are written before the first lookup, so each lookup also has to ignore
    // the costs of the other items.
    for (size_t i = 0; i < cases.size(); ++i) {
        const int item = int(i) + 1;
        for (Cost c : cases[i].costs) {
            c.IdMBrg = item;
            write(c);
        }
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        // Starting at -1 shows that the lookup really wrote a result: having no cost at all must
        // come back as 0 with success.
        Currency hpp = money("-1");
        EXPECT_TRUE(brg.GetLastHPP(int(i) + 1, april, hpp)) << cases[i].what;
        EXPECT_EQ(hpp, money(cases[i].expected)) << cases[i].what;
    }
    EXPECT_TRUE(f.dialogs.errors().isEmpty());
}

TEST_F(CostLookupTest, InvoiceCost)
{
    exec("INSERT INTO qoARTJual (IdTJual, TglTJual, Void) VALUES (1, '2024-02-01 10:00:00', 0), "
         "(2, '2024-02-02 10:00:00', 1)");
    // Item 1 has two lines on invoice 1, at 10 for quantity 2 and at 12 for quantity 1. The
    // expected 12 is the highest cost, not an average weighted by quantity, which would be about
    // 10.67.
    exec("INSERT INTO qoARTJualD (IdTJual, IdMBrg, Qty, HPP) VALUES (1, 1, 2, 10), (1, 1, 1, 12), (1, 2, 1, 30), "
         "(2, 1, 1, 15)");
    // Item 1 on invoice 2 gives 0 despite its line at 15, because that invoice is void. Item 3 is
    // on neither invoice. Both are successful lookups with cost 0.
    const struct {
        int item, invoice;
        const char* expected;
    } cases[] = {{1, 1, "12"}, {2, 1, "30"}, {1, 2, "0"}, {3, 1, "0"}};
    for (const auto& c : cases) {
        Currency hpp = money("-1");
        EXPECT_TRUE(brg.GetInvoiceHPP(c.item, c.invoice, hpp));
        EXPECT_EQ(hpp, money(c.expected)) << c.item << " on " << c.invoice;
    }
}

// A lookup that cannot run says so and leaves the cost alone.
TEST_F(CostLookupTest, FailedLookupIsAnErrorNotZero)
{
    // With a real cost of 100 in place, a lookup that worked could not leave the -1 set below.
    write({'B', 1, at(1, 10), "100"});
    exec("RENAME TABLE qoAPTBeliD TO qoAPTBeliD_away");
    Currency last = money("-1"), invoice = money("-1");
    const bool lastOk = brg.GetLastHPP(1, QDate(2024, 4, 1), last);
    // Each table is put back right after its lookup and before any check, so a failure here cannot
    // spoil the tests that follow.
    exec("RENAME TABLE qoAPTBeliD_away TO qoAPTBeliD");
    exec("RENAME TABLE qoARTJualD TO qoARTJualD_away");
    const bool invoiceOk = brg.GetInvoiceHPP(1, 1, invoice);
    exec("RENAME TABLE qoARTJualD_away TO qoARTJualD");
    EXPECT_FALSE(lastOk);
    EXPECT_FALSE(invoiceOk);
    // The caller's value is untouched on failure, so the result has to be checked before the cost
    // is used.
    EXPECT_EQ(last, money("-1"));
    EXPECT_EQ(invoice, money("-1"));
    // One error box for each failed lookup.
    EXPECT_EQ(f.dialogs.errors().size(), 2);
}

}  // namespace
