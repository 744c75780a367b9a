// The purchase and sales line lists and the invoice lines with their consumed cost, on the real
// server over a small February: open receipts and notes less what invoiced them by the period's
// end, returns negative, a foreign-currency purchase with and without base currency, and the
// cost of the pieces by their source.
#include <gtest/gtest.h>
#include <vector>

#include "foundation/query/qoQuery.h"
#include "inventory/qoINMBrg.h"
#include "tests/inventory_fifo/Book.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;
using namespace ombrit::test::book;

namespace {

// Builds small sets of documents, runs the SQL that TDBMBrg returns for them and compares the
// result with figures worked out by hand. SetUp stores the parties, the salesperson and the item,
// and keeps their ids in fixture fields that the tests put into documents through partyOf and doc.
// The two line-list tests read their results through rows, and kinds reduces these to a short text
// list whose order also fixes the row indexes used afterwards. The two cost tests read the query's
// fields directly, and one of them first writes the consumed pieces itself. The tests share this
// period, and a few documents are dated outside it on purpose.
const QDate kFrom(2024, 2, 1), kTo(2024, 2, 29);

// A row of a list: its columns by name, numbers as exact currency text.
using Row = std::map<QString, QString>;

class TransLinesTest : public ::testing::Test {
public:
    void SetUp() override
    {
        clear();
        // Emptying these tables matters beyond tidiness: the supplier insert below makes one row
        // per currency, and the supplier and customer ids are read back without a WHERE, so each
        // of those tables must hold exactly one row.
        for (const char* t : {"qoAPMSup", "qoARMCust", "qoARMSales", "qoGLMCurrency"})
            ASSERT_TRUE(exec(QStringLiteral("DELETE FROM ") + QLatin1String(t)));
        ASSERT_TRUE(exec("INSERT INTO qoGLMCurrency (KdMCurrency, NmMCurrency) VALUES ('USD', 'Dollar')"));
        ASSERT_TRUE(exec("INSERT INTO qoAPMSup (KdMSup, NmMSup, IdMCurrencyDefault) "
                         "SELECT 'S1', 'Pemasok Satu', IdMCurrency FROM qoGLMCurrency"));
        ASSERT_TRUE(exec("INSERT INTO qoARMCust (KdMCust, NmMCust) VALUES ('C1', 'Pelanggan Satu')"));
        ASSERT_TRUE(exec("INSERT INTO qoARMSales (KdMSales, NmMSales) VALUES ('M', 'Manajer')"));
        // The manager has to exist before this insert, because the SELECT takes its id from the
        // same table; without that row no 'S' would be stored.
        ASSERT_TRUE(exec("INSERT INTO qoARMSales (KdMSales, NmMSales, IdMSalesManager) "
                         "SELECT 'S', 'Sales', IdMSales FROM qoARMSales WHERE KdMSales = 'M'"));
        sup = scalar("SELECT IdMSup FROM qoAPMSup").toInt();
        cust = scalar("SELECT IdMCust FROM qoARMCust").toInt();
        sales = scalar("SELECT IdMSales FROM qoARMSales WHERE KdMSales = 'S'").toInt();
        a = item("A");
    }

    // Gives the party as comma-separated column assignments, so a test can append more header
    // columns such as Kurs or IdTSJ. The customer form also carries the salesperson.
    QString partyOf(bool Supplier) const
    {
        return Supplier ? QStringLiteral("IdMSup = %1").arg(sup)
                        : QStringLiteral("IdMCust = %1, IdMSales = %2").arg(cust).arg(sales);
    }

    // Appends its own ORDER BY, so Sql must not end in one and must expose JenisTrans and IdTrans.
    // EXPECT is used because the fatal ASSERT macros cannot stand in a function that returns a
    // value.
    std::vector<Row> rows(const QString& Sql)
    {
        std::vector<Row> out;
        TqoQuery q(nullptr, f->Connection);
        EXPECT_TRUE(q.OpenSQL(Sql + QStringLiteral(" ORDER BY JenisTrans, IdTrans")));
        for (; !q.Eof(); q.Next()) {
            Row r;
            for (int i = 0; i < q.FieldCount(); ++i) {
                const TqoField v = q.Field(i);
                // Text that parses as a number is rewritten in one canonical form, so expectations
                // need not follow the scale the server returns; other text, such as a code, stays
                // as it is.
                r[q.FieldName(i)] = Currency::parse(v.AsString()) ? v.AsCurrency().toSql() : v.AsString();
            }
            out.push_back(r);
        }
        return out;
    }

    // LIMIT 0 yields the column names in order without fetching a row, so two statements can be
    // compared by shape even where their rows differ.
    QStringList columns(const QString& Sql)
    {
        TqoQuery q(nullptr, f->Connection);
        EXPECT_TRUE(q.OpenSQL(Sql + QStringLiteral(" LIMIT 0")));
        QStringList names;
        for (int i = 0; i < q.FieldCount(); ++i)
            names << q.FieldName(i);
        return names;
    }

    GlobalFixture f;
    // Must stay below f: members are constructed in declaration order, and this one takes a
    // pointer from f.global().
    TDBMBrg db{nullptr, &f.global(), 0};
    int sup = 0, cust = 0, sales = 0, a = 0;
};

// "JenisTrans Qty" of each row, in code and document order.
QStringList kinds(const std::vector<Row>& Rows)
{
    QStringList out;
    // at() throws when a column is missing, so a renamed column fails the test instead of reading
    // as empty text.
    for (const Row& r : Rows)
        out << r.at("JenisTrans") + u' ' + r.at("Qty");
    return out;
}

TEST_F(TransLinesTest, PurchaseSide)
{
    const QString s = partyOf(true);
    const Saved receipt = doc(LPB, at(2, 3), a, 10, {}, s);
    // Invoices 4 of the 10 received within the period, which leaves the receipt open for 6.
    doc(Beli, at(2, 10), a, 4, "HrgStn = 5, SubTotal = 20", s + QStringLiteral(", IdTLPB = %1").arg(receipt.Id));
    const Saved late = doc(LPB, at(2, 4), a, 10, {}, s);
    // Dated after kTo, so it must not reduce its receipt: that one stays open for the full 10, and
    // this invoice itself is not listed.
    doc(Beli, at(3, 5), a, 4, {}, s + QStringLiteral(", IdTLPB = %1").arg(late.Id));
    doc(Beli, at(2, 11), a, 10, "HrgStn = 2, SubTotal = 20, HPP = 27000",
        s + QStringLiteral(", Kurs = 15000, DiscP = 10, PPNP = 10"));
    doc(RBeli, at(2, 12), a, 2, "HrgStn = 5, SubTotal = 10, HPP = 5", s);
    const Saved note = doc(SJ, at(2, 13), a, 5, {}, s + QStringLiteral(", JenisTSJ = 1"));
    // Takes 2 of the 5 on the supplier note, leaving 3, shown as ISJ -3 because the goods go back
    // to the supplier.
    doc(RBeli, at(2, 14), a, 2, "HrgStn = 5, SubTotal = 10", s + QStringLiteral(", IdTSJ = %1").arg(note.Id));
    doc(Beli, at(2, 15), a, 50, {}, s + QStringLiteral(", Void = 1"));

    const auto open = rows(db.BuildBeliTransSql(true, true, kFrom, kTo));
    // The voided purchase of 50 must be absent. The indexes used below rest on this order: 0 is
    // the partly invoiced receipt, 4 the foreign purchase and 5 the return made without a note.
    EXPECT_EQ(kinds(open), (QStringList{"IPB 6", "IPB 10", "ISJ -3", "PBL 4", "PBL 10", "PRB -2", "PRB -2"}));
    EXPECT_EQ(kinds(rows(db.BuildBeliTransSql(false, true, kFrom, kTo))),
              (QStringList{"PBL 4", "PBL 10", "PRB -2", "PRB -2"}));
    // Leaving out the open rows must not change the column names or their order.
    EXPECT_EQ(columns(db.BuildBeliTransSql(false, true, kFrom, kTo)), columns(db.BuildBeliTransSql(true, true, kFrom, kTo)));

    struct Column {
        const char* Name;
        const char* Base;
        const char* Own;
    };
    // The foreign purchase: 20 less 10%, plus 10% VAT, at 15000.
    const std::vector<Column> foreign = {
        {"Kurs", "15000", "15000"},         {"HrgStn", "30000", "2"},        {"SubTotal", "300000", "20"},
        {"Total", "270000", "18"},          {"TotalwPPN", "297000", "19.8"}, {"HrgBersih", "27000", "1.8"},
        {"HrgBersihwPPN", "29700", "1.98"}, {"HPP", "27000", "27000"},       {"DiscPMaster", "10", "10"},
        {"KdMSup", "S1", "S1"},             {"KdMCurrency", "USD", "USD"},   {"KdMStn", "PCS", "PCS"},
        {"KdMKategoriBrg", "-", "-"},
    };
    const auto own = rows(db.BuildBeliTransSql(true, false, kFrom, kTo));
    for (const Column& c : foreign) {
        EXPECT_EQ(open[4].at(c.Name), c.Base) << c.Name;
        EXPECT_EQ(own[4].at(c.Name), c.Own) << c.Name;
    }
    // A return: amounts negative, price as stored; open rows carry no money.
    EXPECT_EQ(open[5].at("SubTotal"), "-10");
    EXPECT_EQ(open[5].at("HrgStn"), "5");
    EXPECT_EQ(open[0].at("Kurs"), "0");
    EXPECT_EQ(open[0].at("Total"), "0");
    EXPECT_EQ(open[0].at("KdMSup"), "S1");
}

TEST_F(TransLinesTest, SalesSide)
{
    const QString c = partyOf(false);
    const Saved note = doc(SJ, at(2, 5), a, 10, {}, c);
    // With JenisTLPB = 2 and a note's id, this receipt lowers that note's open quantity and gets
    // no row of its own.
    doc(LPB, at(2, 6), a, 3, {}, c + QStringLiteral(", JenisTLPB = 2, IdTSJ = %1").arg(note.Id));
    doc(Jual, at(2, 7), a, 5, "HrgStn = 10, SubTotal = 50", c + QStringLiteral(", IdTSJ = %1").arg(note.Id));
    const Saved full = doc(SJ, at(2, 8), a, 10, {}, c);
    // Here 10 less 2 back less 10 invoiced would come to -2; the expected list has no such row, so
    // an over-covered note must drop out and not turn negative.
    doc(LPB, at(2, 9), a, 2, {}, c + QStringLiteral(", JenisTLPB = 2, IdTSJ = %1").arg(full.Id));
    doc(Jual, at(2, 10), a, 10, {}, c + QStringLiteral(", IdTSJ = %1").arg(full.Id));
    // JenisTLPB = 1 makes a receipt that is listed itself, as a negative quantity, until a sales
    // return invoices it.
    const Saved back = doc(LPB, at(2, 11), a, 4, {}, c + QStringLiteral(", JenisTLPB = 1"));
    doc(RJual, at(2, 12), a, 1, "HrgStn = 10, SubTotal = 10", c + QStringLiteral(", IdTLPB = %1").arg(back.Id));

    const auto open = rows(db.BuildJualTransSql(true, true, kFrom, kTo));
    // 10 less 3 back less 5 invoiced; the fully invoiced note gives none; 4 back less 1.
    EXPECT_EQ(kinds(open), (QStringList{"IPB -3", "ISJ 2", "RJL 5", "RJL 10", "RRJ -1"}));
    EXPECT_EQ(open[1].at("KdMCust"), "C1");
    EXPECT_EQ(open[1].at("KdMSales"), "S");
    EXPECT_EQ(open[4].at("Total"), "-10");
    // Without the open rows, the invoices and the return remain with unchanged quantities.
    EXPECT_EQ(kinds(rows(db.BuildJualTransSql(false, false, kFrom, kTo))), (QStringList{"RJL 5", "RJL 10", "RRJ -1"}));
}

TEST_F(TransLinesTest, InvoiceLinesWithTheirConsumedCost)
{
    const QString c = partyOf(false);
    const int isa = opening(a, at(1, 1), 10, "50");
    // Dated before kFrom on purpose: the period selects the invoices, while the purchase that
    // supplied their pieces may be older.
    const Saved buy = doc(Beli, at(1, 10), a, 10, "HrgStn = 100, DiscP = 10, SubTotal = 900, HPP = 90",
                          partyOf(true));
    const Saved fromOpening = doc(Jual, at(2, 3), a, 2, "HPP = 50", c + QStringLiteral(", Kurs = 2"));
    const Saved fromBoth = doc(Jual, at(2, 4), a, 5, "HrgStn = 200, SubTotal = 1000", c);
    doc(RJual, at(2, 20), a, 1, {}, c + QStringLiteral(", IdTJual = %1").arg(fromBoth.Id));
    // Writes one consumed piece: the invoice line it belongs to, then its source as document id,
    // line id and kind. Opening stock is passed with line id 0.
    const auto piece = [](const Saved& Line, int Trans, int TransD, const char* Kind, int Qty, const char* HPP) {
        return exec(QStringLiteral("INSERT INTO qoARTJualDF (IdTJual, IdTJualD, IdMBrg, IdTrans, IdTransD, JenisTrans, "
                                   "Qty, HPP) SELECT %1, %2, 0, %3, %4, '%5', %6, %7")
                        .arg(Line.Id)
                        .arg(Line.IdD)
                        .arg(Trans)
                        .arg(TransD)
                        .arg(QLatin1String(Kind))
                        .arg(Qty)
                        .arg(QLatin1String(HPP)));
    };
    ASSERT_TRUE(piece(fromOpening, isa, 0, "ISA", 2, "50"));
    ASSERT_TRUE(piece(fromBoth, isa, 0, "ISA", 2, "50"));
    // Together with the 2 from opening stock, these 3 make up the 5 sold on the line.
    ASSERT_TRUE(piece(fromBoth, buy.Id, buy.IdD, "PBL", 3, "90"));

    TqoQuery q(nullptr, f->Connection);
    ASSERT_TRUE(q.OpenSQL(db.BuildHPPJualSql(kFrom, kTo) + QStringLiteral(" ORDER BY IdTJualD")));
    // Two invoice lines give two rows: the second line's two pieces are merged into one row, and
    // the sales return adds none.
    ASSERT_EQ(q.RecordCount(), 2);
    // Pieces of opening stock only: no cost, no source.
    EXPECT_EQ(q.FieldByName("TotalHPPwPPN").AsCurrency(), Currency());
    EXPECT_EQ(q.FieldByName("BuktiTrans").AsString(), "-");
    EXPECT_EQ(q.FieldByName("KdMRef").AsString(), "-");
    EXPECT_EQ(q.FieldByName("HPP").AsCurrency().toSql(), "50");
    EXPECT_EQ(q.FieldByName("KdMSalesManager").AsString(), "M");
    q.Next();
    // 3 from the purchase: 90 with VAT, 100 less 10% without.
    EXPECT_EQ(q.FieldByName("TotalHPPwPPN").AsCurrency().toSql(), "270");
    EXPECT_EQ(q.FieldByName("TotalHPPwoPPN").AsCurrency().toSql(), "270");
    // The purchase cost is spread over the whole invoiced quantity, 270 / 5 = 54, although the 2
    // opening pieces added nothing to it.
    EXPECT_EQ(q.FieldByName("HPPwoPPN").AsCurrency().toSql(), "54");
    EXPECT_EQ(q.FieldByName("BuktiTrans").AsString(),
              scalarText(QStringLiteral("SELECT BuktiTBeli FROM qoAPTBeli WHERE IdTBeli = %1").arg(buy.Id)));
    EXPECT_EQ(q.FieldByName("KdMRef").AsString(), "S1");
    // Comes from the sales return that names this invoice through IdTJual.
    EXPECT_EQ(q.FieldByName("QtyRetur").AsInteger(), 1);
    EXPECT_EQ(q.FieldByName("Total").AsCurrency().toSql(), "1000");
}

// With a foreign-currency invoice every amount of the cost-of-sales list is in the default
// currency: the invoice's figures at its rate beside the cost.
TEST_F(TransLinesTest, CostOfSalesAmountsInDefaultCurrency)
{
    // No pieces are stored for this invoice, yet its row must still appear. At rate 3 the subtotal
    // 20 becomes 60, with 10% VAT 66, and over 2 pieces the net prices are 30 and 33.
    doc(Jual, at(2, 3), a, 2, "HrgStn = 10, SubTotal = 20", partyOf(false) + QStringLiteral(", Kurs = 3, PPNP = 10"));
    TqoQuery q(nullptr, f->Connection);
    ASSERT_TRUE(q.OpenSQL(db.BuildHPPJualSql(kFrom, kTo)));
    ASSERT_EQ(q.RecordCount(), 1);
    const std::vector<std::pair<const char*, const char*>> amounts = {
        {"HrgStn", "30"}, {"SubTotal", "60"}, {"Total", "60"}, {"TotalwPPN", "66"},
        {"HrgBersih", "30"}, {"HrgBersihwPPN", "33"}};
    for (const auto& [name, value] : amounts)
        EXPECT_EQ(q.FieldByName(name).AsCurrency().toSql(), value) << name;
}

}  // namespace
