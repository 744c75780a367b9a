// The stock summary on the real server over a small book of February: the closing of every
// item equals its stock position at the period's end (with and without the open remainders),
// the opening equals the position the day before, each movement lands in its own column
// group, a loan and its return stay out of the closing, and an adjustment line is counted in
// one group only.
#include <gtest/gtest.h>
#include <map>
#include <vector>

#include "foundation/query/qoQuery.h"
#include "inventory/qoINMBrg.h"
#include "tests/inventory_fifo/Book.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;
using namespace ombrit::test::book;

namespace {

const QDate kFrom(2024, 2, 1), kTo(2024, 2, 29);

class StockSummaryTest : public ::testing::Test {
public:
    void SetUp() override
    {
        clear();
        a = item("A");
        b = item("B");
        quiet = item("C");
        opening(a, at(1, 1), 10, "100");
        opening(quiet, at(1, 1), 3, "50");
        doc(Beli, at(1, 15), a, 5, "HPP = 120, HPPTotal = 600");
        // February: a purchase with 10% VAT, an invoice, a sales return, a purchase return.
        doc(Beli, at(2, 10), a, 4, "HPP = 120, HPPTotal = 480, SubTotal = 400", "PPNP = 10");
        doc(Jual, at(2, 12), a, 3, "HPP = 100, HPPTotal = 300, SubTotal = 450");
        doc(RJual, at(2, 13), a, 1, "HPP = 100, HPPTotal = 100, SubTotal = 150");
        doc(RBeli, at(2, 14), a, 2, "HPP = 120, HPPTotal = 240, SubTotal = 200");
        // In with a lower value, a value-only decrease, a plain stock-out.
        doc(Adj, at(2, 15), a, 2, "HPP = 100, HPPTotal = 200, SubTotal = 200, Nilai = -50");
        doc(Adj, at(2, 16), a, 0, "Nilai = -30");
        doc(Adj, at(2, 17), a, -1, "HPP = 100, HPPTotal = -100, SubTotal = -100");
        // A loan of 5 with 2 back inside the period, the note still open.
        const Saved loan = doc(SJ, at(2, 5), a, 5, {}, "JenisTSJ = 2");
        doc(LPB, at(2, 6), a, 2, {}, QStringLiteral("JenisTLPB = 2, IdTSJ = %1").arg(loan.Id));
        // A receipt of 6, 4 of it invoiced by a purchase naming it.
        const Saved receipt = doc(LPB, at(2, 20), a, 6);
        doc(Beli, at(2, 21), a, 4, "HPP = 110, HPPTotal = 440, SubTotal = 440",
            QStringLiteral("IdTLPB = %1").arg(receipt.Id));
        // Void and deleted documents and one after the period count for nothing.
        doc(Beli, at(2, 22), a, 50, "HPPTotal = 5000", "Void = 1");
        doc(Jual, at(2, 22), a, 50, "HPPTotal = 5000", "Hapus = 1");
        doc(Beli, at(3, 1), b, 7, "HPP = 10, HPPTotal = 70");
        doc(Beli, at(2, 2), b, 1, "HPP = 10, HPPTotal = 10, SubTotal = 10", "Kurs = 15000");
    }

    // The summary's rows by item: column name to value text.
    std::map<int, std::map<QString, QString>> summary(bool CountOpen)
    {
        QString sql;
        EXPECT_TRUE(db.BuildRekapStockSql(CountOpen, kFrom, kTo, sql));
        return rows(sql);
    }

    std::map<int, std::map<QString, QString>> rows(const QString& Sql)
    {
        std::map<int, std::map<QString, QString>> out;
        TqoQuery q(nullptr, f->Connection);
        EXPECT_TRUE(q.OpenSQL(Sql));
        for (; !q.Eof(); q.Next()) {
            auto& row = out[q.FieldByName("IdMBrg").AsInteger()];
            for (int i = 0; i < q.FieldCount(); ++i)
                row[q.FieldName(i)] = q.Field(i).AsCurrency().toSql();
        }
        q.Close();
        return out;
    }

    std::map<int, std::map<QString, QString>> position(bool CountOpen, const QDate& AsOf)
    {
        QString sql;
        EXPECT_TRUE(db.BuildPosStockSql(CountOpen, -1, AsOf, kTo, QString(), 0, sql));
        return rows(sql);
    }

    GlobalFixture f;
    TDBMBrg db{nullptr, &f.global(), 0};
    int a = 0, b = 0, quiet = 0;
};

TEST_F(StockSummaryTest, OpeningAndClosingAreThePositionsAtBothEnds)
{
    for (bool countOpen : {true, false}) {
        SCOPED_TRACE(countOpen ? "with open remainders" : "invoiced only");
        const auto rekap = summary(countOpen);
        const auto before = position(countOpen, kFrom.addDays(-1));
        const auto after = position(countOpen, kTo);
        ASSERT_EQ(rekap.size(), after.size());
        for (const auto& [id, row] : rekap) {
            SCOPED_TRACE(id);
            EXPECT_EQ(row.at("QtySaldoAwal"), before.at(id).at("Qty"));
            EXPECT_EQ(row.at("TotalSaldoAwal"), before.at(id).at("Total"));
            // The position's Qty is physical with the remainders, invoiced without.
            EXPECT_EQ(row.at("QtySaldoAkhir"), after.at(id).at(countOpen ? "Qty" : "QtyReal"));
            EXPECT_EQ(row.at("TotalSaldoAkhir"), after.at(id).at("Total"));
        }
    }
}

struct Column {
    const char* Name;
    const char* WithOpen;
    const char* InvoicedOnly;
    const char* Reason;
};

TEST_F(StockSummaryTest, EachMovementInItsOwnGroup)
{
    const std::vector<Column> cases = {
        {"QtySaldoAwal", "15", "15", "opening 10 and January's purchase of 5"},
        {"TotalSaldoAwal", "1600", "1600", "their costs"},
        {"QtyBeli", "8", "8", "two live purchases; void, deleted and March's left out"},
        {"TotalBeli", "920", "920", "the purchases' costs"},
        {"TotalRealBeli", "880", "880", "net plus 10% VAT on the first, 440 on the second"},
        {"QtyJual", "-3", "-3", "an invoice goes out"},
        {"TotalRealJual", "-450", "-450", "its amount, negative"},
        {"QtyRJual", "1", "1", "a sales return comes in"},
        {"QtyRBeli", "-2", "-2", "a purchase return goes out"},
        {"TotalRBeli", "-240", "-240", "at its cost"},
        {"QtyPenyesuaianMasuk", "2", "2", "the line with a positive quantity only"},
        {"TotalPenyesuaianMasuk", "200", "200", "its cost, though its value is negative"},
        {"QtyPenyesuaianKeluar", "-1", "-1", "the stock-out line"},
        {"TotalPenyesuaianKeluar", "-130", "-130", "its cost and the value-only decrease"},
        {"QtyLPB", "2", "0", "the receipt's remainder after the purchase naming it"},
        {"QtySJ", "-3", "0", "the loan's part neither back nor invoiced"},
        {"QtyPinjam", "-2", "0", "the part that came back, as out"},
        {"QtyKembali", "2", "0", "the return of the loan"},
        {"QtySaldoAkhir", "19", "20", "15 + 8 - 3 + 1 - 2 + 2 - 1, the open remainders 2 and -3"},
    };
    const auto open = summary(true), invoiced = summary(false);
    for (const Column& c : cases) {
        SCOPED_TRACE(c.Reason);
        EXPECT_EQ(open.at(a).at(c.Name), c.WithOpen) << c.Name;
        EXPECT_EQ(invoiced.at(a).at(c.Name), c.InvoicedOnly) << c.Name;
    }
    // A foreign-currency purchase's real amount in base currency; its cost as stored.
    EXPECT_EQ(open.at(b).at("TotalRealBeli"), "150000");
    EXPECT_EQ(open.at(b).at("QtySaldoAkhir"), "1");
    // An item without movements: one line, its opening its closing.
    EXPECT_EQ(open.at(quiet).at("QtySaldoAwal"), "3");
    EXPECT_EQ(open.at(quiet).at("QtySaldoAkhir"), "3");
    EXPECT_EQ(open.at(quiet).at("TotalSaldoAkhir"), "150");
}

TEST_F(StockSummaryTest, LoanBeforeThePeriodReturnedInside)
{
    clear();
    a = item("A");
    const Saved loan = doc(SJ, at(1, 20), a, 5, {}, "JenisTSJ = 2");
    doc(LPB, at(2, 6), a, 2, {}, QStringLiteral("JenisTLPB = 2, IdTSJ = %1").arg(loan.Id));
    const auto rekap = summary(true);
    const auto after = position(true, kTo);
    EXPECT_EQ(rekap.at(a).at("QtySaldoAwal"), "-5");
    EXPECT_EQ(rekap.at(a).at("QtyKembali"), "2");
    // The return is not in the closing, while the position at the period's end counts it.
    EXPECT_EQ(rekap.at(a).at("QtySaldoAkhir"), "-5");
    EXPECT_EQ(after.at(a).at("Qty"), "-3");
}

}  // namespace
